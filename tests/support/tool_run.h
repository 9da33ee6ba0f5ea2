// Running one of our programs from a test, as a shell command line.
#pragma once
#include <string>

struct ToolRun {
    int status = -1;       // the exit status; -1 when it did not exit normally
    std::string out, err;  // standard output and standard error
};

// Runs `commandLine` through the shell and collects what it wrote.
ToolRun runTool(const std::string& commandLine);
