// A throw-away working folder for tests of code that writes files under
// relative paths such as "data/...".
#pragma once
#include <string>

// A fresh empty folder under /tmp, with a "data" folder in it if asked, that
// is the working folder until the object goes away (then it is removed).
class ScratchWorkingFolder {
public:
    explicit ScratchWorkingFolder(bool withDataFolder);
    ~ScratchWorkingFolder();
    ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
    ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;
    const std::string path;

private:
    std::string previous;
};

// A new empty folder under /tmp, "" when none could be made; the caller
// removes it.
std::string makeScratchFolder();

std::string readWholeFile(const std::string& path); // the file's bytes, empty if it is missing
