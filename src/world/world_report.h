// What a load or save of the world's files has to say, handed to its caller
// as a value: the world layer never prints or draws. The game prints the
// problems to standard error and shows the notice on screen (showWorldReport
// in world_notice.h); orva-world prints the problems and sets its exit status.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morlin {

// One problem with the world, printed as "origin: message".
struct WorldProblem {
    std::string origin;   // "data/levels/x.qzl", "data/levels/x.qzl:3:7", or the bundle path and the record
    std::string message;
};

struct WorldReport {
    bool succeeded = true;                  // what the operation's caller asked for was done
    std::vector<WorldProblem> problems;     // in the order they were met
    // The player's one line about the files, when the operation changes it:
    // a load always sets it ("" when all is well), a save only when it has
    // something to say.
    std::optional<std::string> notice;

    explicit operator bool() const { return succeeded; }
    void problem(const std::string& origin, const std::string& message) { problems.push_back({origin, message}); }
    void setNotice(const std::string& text) { notice = text; }
    // Adds what a later operation reported: its problems after these, its
    // notice in place of this one's, and its failure.
    void add(const WorldReport& later);
};

// The problems as standard error shows them, one "origin: message" line each.
std::string problemLines(const std::vector<WorldProblem>& problems);

} // namespace morlin
