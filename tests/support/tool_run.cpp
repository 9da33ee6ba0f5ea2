#include "tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "scratch_folder.h"

// The two streams go to files named after the process, read back and removed.
ToolRun runTool(const std::string& commandLine) {
    std::string base = "/tmp/orva_tool_" + std::to_string(getpid());
    int raw = std::system((commandLine + " >" + base + ".out 2>" + base + ".err").c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readWholeFile(base + ".out");
    run.err = readWholeFile(base + ".err");
    std::filesystem::remove(base + ".out");
    std::filesystem::remove(base + ".err");
    return run;
}
