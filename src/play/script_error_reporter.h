// Writes script errors for level authors to standard error, one line each,
// without repeating an error that comes back every frame.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

// The last error written, for the game window: where it came from, what it
// said and the tick count when it was written (0: none yet).
struct ScriptErrorLine {
    std::string origin;
    std::string message;
    uint32_t reportedAt = 0;
};

class ScriptErrorReporter {
public:
    // Reports to `out` (standard error unless a test gives another stream).
    explicit ScriptErrorReporter(std::FILE* out = stderr);

    // Writes "script error: <origin>: <message>" and a newline, unless the
    // last message reported for the same origin was this very message.
    // Returns whether a line was written.
    bool report(const std::string& origin, const std::string& message);
    // The last line written.
    const ScriptErrorLine& latest() const { return latest_; }

private:
    ScriptErrorLine latest_;
    std::FILE* out_;
    std::map<std::string, std::string> lastMessageByOrigin_;
};
