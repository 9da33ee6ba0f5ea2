#include "world_folder.h"

#include <fcntl.h>
#include <sys/file.h>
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

// The marker a first start writes last into the player's data/: its copy of
// the shipped world is complete.
const char* const COPIED_MARKER = ".orva-copied";

// Whether the player's folder holds a complete copy: the marker, or a world
// an earlier version copied in whole (it moved the levels last and removed
// its staging folder after).
bool copyComplete(const std::string& folder) {
    const std::string data = folder + "/data";
    if (fileExists(data + "/" + COPIED_MARKER))
        return true;
    return (isFolder(data + "/levels") || fileExists(data + "/WORKING.qzb")) && !fileExists(folder + "/data-copying");
}

// Moves what the staged copy holds and data/ lacks into data/: whole entries,
// or the missing files of a folder that is there. Nothing in data/ is
// replaced: it is what an earlier, interrupted start moved in.
bool moveMissingEntries(const std::string& staging, const std::string& data, std::string& error) {
    for (const char* entry : WORLD_ENTRIES) {
        const std::string copy = staging + "/" + entry;
        const std::string target = data + "/" + entry;
        if (!fileExists(copy))
            continue;
        bool moved = true;
        if (!fileExists(target)) {
            moved = renameFile(copy, target);
        } else if (isFolder(copy) && isFolder(target)) {
            for (const std::string& name : listFolder(copy))
                if (!fileExists(target + "/" + name))
                    moved = moved && renameFile(copy + "/" + name, target + "/" + name);
            syncDirectory(target);
        }
        if (!moved) {
            error = "cannot move the world into " + data + ": " + std::strerror(errno);
            return false;
        }
    }
    return syncDirectory(data);
}

// Copies the shipped world into `folder`/data. The copy is made in a
// staging folder and moved in entry by entry; the marker written last says
// it is complete, and a start that finds no marker completes the copy.
bool copyShippedWorld(const std::string& folder, std::string& error) {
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
    // Without levels or a bundle data/ holds no world of the player's: what
    // is there was left by a copy cut short, and gives way to the new one.
    if (!isFolder(data + "/levels") && !fileExists(data + "/WORKING.qzb"))
        for (const char* entry : WORLD_ENTRIES)
            removeTree(data + "/" + entry);
    if (!moveMissingEntries(staging, data, error))
        return false;
    if (!writeFileDurably(data + "/" + COPIED_MARKER, "the shipped world was copied here in full\n", error)) {
        error = data + "/" + COPIED_MARKER + ": " + error;
        return false;
    }
    removeTree(staging);
    return true;
}

// Fills the player's folder on a first start, holding a lock of its own so
// that two programs started together copy once: the second waits for the
// first and then finds the copy complete.
bool fillPlayerFolder(const std::string& folder, std::string& error) {
    if (!makeFolders(folder)) {
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    const std::string lockPath = folder + "/.orva-copying-lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open " + lockPath + ": " + std::strerror(errno);
        return false;
    }
    bool filled = false;
    // Blocking: the other start's copy ends, or it dies and the lock goes with it.
    if (::flock(fd, LOCK_EX) != 0)
        error = "cannot lock " + lockPath + ": " + std::strerror(errno);
    else
        filled = copyComplete(folder) || copyShippedWorld(folder, error);
    ::close(fd);
    return filled;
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

bool enterWorldFolder(const std::string& requested, std::string& error, bool mayFill) {
    std::string folder = requested;
    if (folder.empty() && !holdsWorld(".")) {
        folder = playerFolder();
        if (folder.empty()) {
            error = "no world here, and neither XDG_DATA_HOME nor HOME names a folder for one";
            return false;
        }
        if (!mayFill && !copyComplete(folder)) {
            error = "no world here, and the player's folder " + folder + " holds no complete one yet (the game's "
                    "first start copies it there)";
            return false;
        }
        if (!copyComplete(folder) && !fillPlayerFolder(folder, error)) {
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
