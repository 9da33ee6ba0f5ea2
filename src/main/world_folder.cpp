#include "world_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "bx_file.h"
#include "bx_shell.h"
#include "media_loading.h"

namespace {

// The entries of a world's data folder that make up the world itself, in
// the order a first start moves them in: the levels last, because a data
// folder with levels counts as filled.
const char* const WORLD_ENTRIES[] = {"models", "WORKING.qzt", "WORKING.qzb", "levels"};

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Makes a folder and every missing parent.
bool makeFolders(const std::string& path) {
    if (path.empty() || isFolder(path))
        return true;
    return makeFolders(parentFolder(path)) && makeDirectory(path);
}

// The folder the running program lies in, "" when it cannot be told.
std::string programFolder() {
    char path[4096];
    ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    path[length] = '\0';
    return parentFolder(path);
}

// The checkout's data folder when the program runs from the build tree,
// which links it beside the programs as source-data; "" elsewhere.
std::string checkoutDataFolder() {
    const std::string bin = programFolder();
    if (bin.empty() || !isFolder(bin + "/source-data"))
        return "";
    return bin + "/source-data";
}

// Where the shipped world's levels, models and start file lie: the
// installation's, else the checkout's the program was built in.
std::string shippedWorldFolder() {
    std::string installed = installedShareFolder();
    if (!installed.empty())
        return installed + "/world";
    return checkoutDataFolder();
}

// The first of the candidates whose imgs/ folder exists: where the pictures
// and sounds are read from. "data" when none has them, so that the missing
// files are named relative to the world folder.
std::string chooseMediaFolder() {
    for (const std::string& candidate : {std::string("data"), installedShareFolder(), checkoutDataFolder()}) {
        if (!candidate.empty() && isFolder(candidate + "/imgs"))
            return candidate;
    }
    return "data";
}

// Copies one file's bytes through a synced temporary file.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::string bytes;
    if (!readWholeFile(from, bytes)) {
        error = "cannot read " + from;
        return false;
    }
    return writeFileDurably(to, bytes, error);
}

// Copies every regular file of `from` into `to`, which is made first.
bool copyFolder(const std::string& from, const std::string& to, std::string& error) {
    if (!makeDirectory(to)) {
        error = "cannot make " + to + ": " + std::strerror(errno);
        return false;
    }
    for (const std::string& name : listFolder(from)) {
        if (!copyFile(from + "/" + name, to + "/" + name, error))
            return false;
    }
    return true;
}

// Copies the shipped world into `folder`/data. The copy is made in a
// staging folder and moved in entry by entry, so that a start interrupted
// half way leaves a data folder that does not yet count as holding a world
// and the next start copies again.
bool fillPlayerFolder(const std::string& folder, std::string& error) {
    const std::string shipped = shippedWorldFolder();
    const std::string data = folder + "/data";
    const std::string staging = folder + "/data-copying";
    if (shipped.empty()) {
        error = "no shipped world: the program is neither installed nor in its build tree";
        return false;
    }
    if (!isFolder(shipped + "/levels") && !fileExists(shipped + "/WORKING.qzb")) {
        error = "no shipped world in " + shipped;
        return false;
    }
    if (!makeFolders(data) || !removeTree(staging) || !makeDirectory(staging)) {
        error = "cannot prepare " + data + ": " + std::strerror(errno);
        return false;
    }
    for (const char* entry : WORLD_ENTRIES) {
        const std::string source = shipped + "/" + entry;
        const std::string copy = staging + "/" + entry;
        const bool copied = isFolder(source) ? copyFolder(source, copy, error)
                                             : !fileExists(source) || copyFile(source, copy, error);
        if (!copied)
            return false;
    }
    for (const char* entry : WORLD_ENTRIES) {
        const std::string copy = staging + "/" + entry;
        // What a move cut short left of an earlier copy gives way: without
        // levels or a bundle the folder held no world of the player's.
        if (fileExists(copy) && (!removeTree(data + "/" + entry) || !renameFile(copy, data + "/" + entry))) {
            error = "cannot move the world into " + data + ": " + std::strerror(errno);
            return false;
        }
    }
    syncDirectory(data);
    removeTree(staging);
    return true;
}

} // namespace

bool holdsWorld(const std::string& folder) {
    return isFolder(folder + "/data/levels") || isFolder(folder + "/data/models") ||
           fileExists(folder + "/data/WORKING.qzb");
}

std::string playerFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/orva";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/share/orva";
    return "";
}

std::string installedShareFolder() {
    std::string bin = programFolder();
    if (bin.empty())
        return "";
    std::string share = parentFolder(bin) + "/share/orva";
    return isFolder(share + "/world") ? share : "";
}

bool enterWorldFolder(const std::string& requested, std::string& error) {
    std::string folder = requested;
    if (folder.empty() && !holdsWorld(".")) {
        folder = playerFolder();
        if (folder.empty()) {
            error = "no world here, and neither XDG_DATA_HOME nor HOME names a folder for one";
            return false;
        }
        if (!isFolder(folder + "/data/levels") && !fileExists(folder + "/data/WORKING.qzb") &&
            !fillPlayerFolder(folder, error)) {
            error = "cannot copy the world into " + folder + ": " + error;
            return false;
        }
    }
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
        error = "cannot enter " + folder + ": " + std::strerror(errno);
        return false;
    }
    const std::string media = chooseMediaFolder();
    morlin::setMediaFolder(media);
    setWindowIconFile(media + "/icon.bmp");
    return true;
}
