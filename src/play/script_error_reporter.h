// Writes script errors for level authors to standard error, one line each,
// without repeating an error that comes back every frame.
#pragma once
#include <cstdio>
#include <map>
#include <string>

class ScriptErrorReporter {
public:
    // Reports to `out` (standard error unless a test gives another stream).
    explicit ScriptErrorReporter(std::FILE* out = stderr);

    // Writes "script error: <origin>: <message>" and a newline, unless the
    // last message reported for the same origin was this very message.
    // Returns whether a line was written.
    bool report(const std::string& origin, const std::string& message);

private:
    std::FILE* out_;
    std::map<std::string, std::string> lastMessageByOrigin_;
};
