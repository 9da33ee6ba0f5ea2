/*
 * Makes unique folders under /tmp with mkdtemp. ScratchWorkingFolder moves the process into one
 * when it is built, and on destruction moves back to the old working folder and deletes the
 * scratch folder with rm -rf. Failures become test failures rather than exceptions. readWholeFile
 * reads a file in binary mode.
 */
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string makeScratchFolder() {
    char pattern[] = "/tmp/orva_scratch_XXXXXX";
    const char* made = mkdtemp(pattern);
    // mkdtemp fills in the XXXXXX of the local buffer; the name is copied into the string before
    // the buffer goes away.
    return made ? made : "";
}

// The process's working folder.
static std::string workingFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// path and previous are both set before the body's chdir, so previous is the folder the process
// started in.
ScratchWorkingFolder::ScratchWorkingFolder(bool withDataFolder) : path(makeScratchFolder()), previous(workingFolder()) {
    if (path.empty() || chdir(path.c_str()) != 0)
        ADD_FAILURE() << "no scratch folder";
    else if (withDataFolder && mkdir("data", 0755) != 0)
        ADD_FAILURE() << "no data folder";
}

ScratchWorkingFolder::~ScratchWorkingFolder() {
    if (chdir(previous.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << previous;
    // The quotes keep the folder name as one shell word.
    std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "cannot remove " << path;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
