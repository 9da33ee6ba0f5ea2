// Ready-made code the code editor inserts on F3: small zone and model codes
// an author starts from. Words in capitals (OTHER_LEVEL, GATE_MODEL) are the
// names the author fills in; docs/scripting.md shows each snippet as it is.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct CodeSnippet {
    std::string title;                  // what the list shows
    std::string kind;                   // "zone code" or "model code"
    std::string text;                   // inserted at the cursor
    // Each name to fill in, with an example value that works in a small world.
    std::vector<std::pair<std::string, std::string>> names;
};

const std::vector<CodeSnippet>& codeSnippets();

// The snippet's text with every name replaced by the given value.
std::string fillSnippet(const CodeSnippet& snippet, const std::vector<std::pair<std::string, std::string>>& values);
