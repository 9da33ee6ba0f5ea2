/*
 * Runs orva-playtest as a shell command on a script written to a temporary file, and gathers its
 * exit status, both output streams and each "state=" line split into fields. runPlaytest and
 * runPlaytestIn only build the command; runPlaytestCommand does the work. number and firstState
 * read the parsed lines.
 */
#include "playtest_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bx_file.h"
#include "orva_test.h"
#include "scratch_folder.h"

// The whole content of a file ("" when there is none).
static std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A state line split into its FIELD=VALUE pairs.
static std::map<std::string, std::string> parseStateLine(const std::string& line) {
    // Fields are split on whitespace. A word without '=' is skipped, a value keeps everything
    // after the first '=', and a repeated field keeps its last value.
    std::map<std::string, std::string> fields;
    std::istringstream in(line);
    std::string pair;
    while (in >> pair) {
        size_t eq = pair.find('=');
        if (eq != std::string::npos)
            fields[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return fields;
}

// at() throws std::out_of_range for a missing line or field, and strtof reads a non-numeric value
// such as best=- as 0.
float PlaytestRun::number(size_t line, const std::string& field) const {
    return std::strtof(states.at(line).at(field).c_str(), nullptr);
}

PlaytestRun runPlaytest(const std::string& script, const std::string& world) {
    return runPlaytestIn(script, testDataPath("playtest/" + world), "--game");
}

PlaytestRun runPlaytestIn(const std::string& script, const std::string& folder, const std::string& options) {
    return runPlaytestCommand(std::string(ORVA_BINARY_DIR) + "/orva-playtest -C " + folder + " " + options, script);
}

PlaytestRun runPlaytestCommand(const std::string& command, const std::string& script) {
    // A window of our own keeps the X server from resetting, and refusing
    // connections for a moment, each time a playtest closes its window.
    openTestWindow();
    char here[4096];
    // Temporary names come from the working folder and the process id, e.g. playtest_1234.txt; the
    // folder falls back to "." if getcwd fails.
    std::string base = std::string(getcwd(here, sizeof here) ? here : ".") + "/playtest_" + std::to_string(getpid());
    std::string scriptPath = base + ".txt", outPath = base + ".out", errPath = base + ".err";
    // The temporary stream is closed at the end of this statement, so the script is on disk before
    // the command runs.
    std::ofstream(scriptPath) << script;
    PlaytestRun run;
    int raw = std::system((command + " " + scriptPath + " >" + outPath + " 2>" + errPath).c_str());
    // The status is -1 when the tool did not exit by itself, e.g. when a signal killed it.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("state=", 0) == 0)
            run.states.push_back(parseStateLine(line));
    std::remove(scriptPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

size_t PlaytestRun::firstState(const std::string& field, const std::string& value, size_t from) const {
    for (size_t i = from; i < states.size(); i++) {
        auto found = states[i].find(field);
        if (found != states[i].end() && found->second == value)
            return i;
    }
    return 0;
}

// framesWithStates(2) gives "frames 1\nstate\nframes 1\nstate\n", so state line i is taken after
// frame i + 1.
std::string framesWithStates(int count) {
    std::string script;
    for (int i = 0; i < count; i++)
        script += "frames 1\nstate\n";
    return script;
}

// Returns "" if the folder, its data/ or either link cannot be made; the links point at the source
// tree's imgs and fonts.
std::string makeFolderWithProgramMedia() {
    const std::string folder = makeScratchFolder();
    if (folder.empty() || !makeDirectory(folder + "/data"))
        return "";
    const std::string source = std::string(ORVA_SOURCE_DIR) + "/data/";
    for (const char* shared : {"imgs", "fonts"})
        if (symlink((source + shared).c_str(), (folder + "/data/" + shared).c_str()) != 0)
            return "";
    return folder;
}
