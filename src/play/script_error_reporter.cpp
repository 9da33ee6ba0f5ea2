#include "script_error_reporter.h"

#include "bx_clock.h"

// Keeps the stream the lines go to.
ScriptErrorReporter::ScriptErrorReporter(std::FILE* out) : out_(out) {}

// Writes the line unless the origin's previous report said the same thing, so
// a call that fails every frame fills the log with one line, not sixty a second.
bool ScriptErrorReporter::report(const std::string& origin, const std::string& message) {
    auto previous = lastMessageByOrigin_.find(origin);
    if (previous != lastMessageByOrigin_.end() && previous->second == message) return false;
    lastMessageByOrigin_[origin] = message;
    // At least 1, so that a report at tick 0 still counts as one.
    latest_ = ScriptErrorLine{origin, message, ticks() > 0 ? ticks() : 1};
    // fputs, not a formatted print: a '%' in a script's message is text.
    std::fputs("script error: ", out_);
    std::fputs(origin.c_str(), out_);
    std::fputs(": ", out_);
    std::fputs(message.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
    return true;
}
