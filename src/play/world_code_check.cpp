#include "world_code_check.h"

#include <cctype>

#include "script_host.h"
#include "script_names.h"
#include "script_sandbox.h"

namespace {

// Compiles `source` in `host`; adds Lua's message under `origin` when it fails.
void compile(ScriptHost& host, const std::string& source, const std::string& origin,
             std::vector<morlin::WorldProblem>& problems) {
    host.defineGlobalChunk("orva_compiled_chunk", source);
    if (!host.lastError().empty()) problems.push_back({origin, host.lastError()});
    host.clearStack();
}

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads Lua source text token by token, far enough to find names outside
// strings and comments, counting lines.
class NameScanner {
public:
    explicit NameScanner(const std::string& code) : code_(code) {}

    // Calls `found(line, name)` for every name written as "name" or
    // "name.field" that the sandbox leaves out, unless it is itself a field
    // ("t.io") or a method ("t:io").
    template <typename Found>
    void scan(Found found) {
        bool afterDot = false;
        while (at_ < code_.size()) {
            char c = code_[at_];
            if (c == '\n') ++line_;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (startsWith("--")) {
                at_ += 2;
                if (!skipLongBracket()) skipToLineEnd();
                afterDot = false;
            } else if (c == '[' && skipLongBracket()) {
                afterDot = false;
            } else if (c == '"' || c == '\'') {
                skipQuoted(c);
                afterDot = false;
            } else if (isNameStart(c)) {
                const int line = line_;
                const std::string name = readName();
                if (!afterDot) {
                    const std::string field = fieldAfter();
                    if (sandboxLeavesOut(name, field)) found(line, sandboxLeavesOut(name, "") ? name : name + "." + field);
                }
                afterDot = false;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                while (at_ < code_.size() && (isNameChar(code_[at_]) || (code_[at_] == '.' && !startsWith(".."))))
                    ++at_;
                afterDot = false;
            } else {
                afterDot = (c == '.' && !startsWith("..")) || c == ':';
                at_ += startsWith("..") ? 2 : 1;
            }
        }
    }

private:
    bool startsWith(const char* text) const { return code_.compare(at_, std::char_traits<char>::length(text), text) == 0; }

    std::string readName() {
        const std::size_t start = at_;
        while (at_ < code_.size() && isNameChar(code_[at_])) ++at_;
        return code_.substr(start, at_ - start);
    }

    // The name after ".", looked at without moving on; "" when none follows.
    std::string fieldAfter() const {
        std::size_t i = at_;
        while (i < code_.size() && (code_[i] == ' ' || code_[i] == '\t')) ++i;
        if (i >= code_.size() || code_[i] != '.' || code_.compare(i, 2, "..") == 0) return std::string();
        ++i;
        while (i < code_.size() && (code_[i] == ' ' || code_[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < code_.size() && isNameChar(code_[i])) ++i;
        return code_.substr(start, i - start);
    }

    // Skips "[[ ... ]]" or "[==[ ... ]==]" when one starts here.
    bool skipLongBracket() {
        if (at_ >= code_.size() || code_[at_] != '[') return false;
        std::size_t i = at_ + 1;
        while (i < code_.size() && code_[i] == '=') ++i;
        if (i >= code_.size() || code_[i] != '[') return false;
        const std::string close = "]" + std::string(i - at_ - 1, '=') + "]";
        std::size_t end = code_.find(close, i + 1);
        end = (end == std::string::npos) ? code_.size() : end + close.size();
        for (std::size_t k = at_; k < end; ++k)
            if (code_[k] == '\n') ++line_;
        at_ = end;
        return true;
    }

    void skipToLineEnd() {
        while (at_ < code_.size() && code_[at_] != '\n') ++at_;
    }

    void skipQuoted(char quote) {
        ++at_;
        while (at_ < code_.size() && code_[at_] != quote && code_[at_] != '\n') {
            if (code_[at_] == '\\' && at_ + 1 < code_.size()) {
                if (code_[at_ + 1] == '\n') ++line_;
                ++at_;
            }
            ++at_;
        }
        if (at_ < code_.size() && code_[at_] == quote) ++at_;
    }

    const std::string& code_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// One problem per use of a left-out name, with the line of the code.
void findLeftOutNames(const std::string& code, const std::string& origin,
                      std::vector<morlin::WorldProblem>& problems) {
    NameScanner(code).scan([&](int line, const std::string& name) {
        problems.push_back({origin, "code line " + std::to_string(line) + ": " + name +
                                        " is not available to level and model code"});
    });
}

}  // namespace

// Every model is compiled, also one whose "run code" is off: switching it on
// is one click in the modeler, and its code should be sound by then.
std::vector<morlin::WorldProblem> checkWorldCode(const morlin::WorldCatalog& world, bool fileSet) {
    std::vector<morlin::WorldProblem> problems;
    ScriptHost host;
    for (const morlin::Model& model : world.models) {
        const std::string origin = morlin::modelOrigin(model, fileSet);
        compile(host, modelTableSource(model.tag, model.code), origin, problems);
        findLeftOutNames(model.code, origin, problems);
    }
    for (const morlin::Level& level : world.levels) {
        for (const morlin::EventZone& zone : level.events) {
            const std::string origin = morlin::levelOrigin(level, fileSet) + ": zone " + zone.tag;
            compile(host, zoneFunctionSource(zone.tag, zone.code), origin, problems);
            findLeftOutNames(zone.code, origin, problems);
        }
    }
    return problems;
}
