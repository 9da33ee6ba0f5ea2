/*
 * Holds the fixed list of ready-made script snippets and fills their capitalised placeholder names
 * with values. codeSnippets builds the list once, on its first call, as a function-local static
 * and returns it by reference, so every caller shares one copy; fillSnippet copies a snippet's
 * text and substitutes each name in turn.
 */
#include "code_snippets.h"

const std::vector<CodeSnippet>& codeSnippets() {
    // Each entry is title, kind, text and the placeholder names with example values; the code
    // editor numbers them in this order.
    static const std::vector<CodeSnippet> snippets = {
        {"teleport to a receiver", "zone code",
         "level_select(\"OTHER_LEVEL\")\n"
         "receiver_select(1)\n"
         "player_teleport()\n"
         "disable_me()\n",
         {{"OTHER_LEVEL", "mist_01"}}},
        {"refill the fuel once", "zone code",
         "player_fuel(player_max_fuel())\n"
         "se_play(\"fuel\")\n"
         "disable_me()\n",
         {}},
        {"a switch that opens a gate", "model code",
         "init = function (this)\n"
         "  this.moved = 0\n"
         "end,\n"
         "update = function (this)\n"
         "  if this.on and this.moved < 200 and actor_select_by_model_tag(\"GATE_MODEL\") then\n"
         "    actor_y(actor_y() - 2)\n"
         "    this.moved = this.moved + 2\n"
         "  end\n"
         "  actor_select_me()\n"
         "end,\n"
         "frame = function (this)\n"
         "end,\n"
         "collision = function (this)\n"
         "  this.on = true\n"
         "end\n",
         {{"GATE_MODEL", "gate"}}},
        {"a caption on an actor", "zone code",
         "if actor_select_by_model_tag(\"SIGN_MODEL\") then\n"
         "  actor_text(\"CAPTION\", 255, 220, 120)\n"
         "end\n"
         "disable_me()\n",
         {{"SIGN_MODEL", "sign"}, {"CAPTION", "mind the gap"}}},
        {"a moving hazard", "model code",
         "init = function (this)\n"
         "  this.home = actor_x()\n"
         "end,\n"
         "update = function (this)\n"
         "  actor_x(this.home + 100 * math.sin(time() / 1000))\n"
         "end,\n"
         "frame = function (this)\n"
         "end,\n"
         "collision = function (this)\n"
         "end\n",
         {}},
    };
    return snippets;
}

std::string fillSnippet(const CodeSnippet& snippet, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string text = snippet.text;
    for (const auto& value : values) {
        size_t at = text.find(value.first);
        while (at != std::string::npos) {
            text.replace(at, value.first.size(), value.second);
            // Searching resumes after the inserted value, so a value containing its own name is
            // not replaced again: name X with value "XX" turns "X X" into "XX XX".
            at = text.find(value.first, at + value.second.size());
        }
    }
    return text;
}
