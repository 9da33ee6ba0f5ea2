// Runs the orva-playtest tool on a script and collects what it printed.
#pragma once
#include <map>
#include <string>
#include <vector>

struct PlaytestRun {
    int status = -1;                 // the tool's exit status
    std::string out;                 // standard output
    std::string err;                 // standard error
    std::vector<std::map<std::string, std::string>> states; // each state line, by field

    float number(size_t line, const std::string& field) const; // a numeric field of state line `line`
    // The first state line from `from` on whose field has the value; 0 if none.
    size_t firstState(const std::string& field, const std::string& value, size_t from = 1) const;
};

// Writes `script` to a file and runs orva-playtest on it in the fixture world
// tests/data/playtest/`world`, starting straight in the game.
PlaytestRun runPlaytest(const std::string& script, const std::string& world = "caves");

// The same in any folder that holds data/, with the tool's options.
PlaytestRun runPlaytestIn(const std::string& script, const std::string& folder, const std::string& options);

// Runs a shell command (a playtest tool with its options, after any `cd` or
// `env`) with the path of a file holding `script` appended.
PlaytestRun runPlaytestCommand(const std::string& command, const std::string& script);

// A scratch folder holding data/ whose pictures and font are links to the
// program's own; "" when it cannot be made. The caller removes it.
std::string makeFolderWithProgramMedia();

// "state" after each of `count` frames.
std::string framesWithStates(int count);
