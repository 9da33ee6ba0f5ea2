// File operations that survive a crash or a kill: a file is written to a
// temporary name in its own folder, synced, and renamed over the old one, and
// the folder is synced after every change of its entries.
#pragma once
#include <string>
#include <vector>

// Writes `bytes` to `path` through a synced temporary file and a rename. On
// failure the old file is untouched and `error` says what went wrong. A
// symbolic link at `path` or at the temporary name is refused, never
// written through; the temporary file is always one this call created.
bool writeFileDurably(const std::string& path, const std::string& bytes, std::string& error);
// Opens a new file for writing with O_CREAT | O_EXCL | O_NOFOLLOW; a regular
// file already there (left by a stopped run) is removed first, a symbolic
// link refused. -1 with `error` set on failure.
int createFreshFile(const std::string& path, std::string& error);
bool isSymbolicLink(const std::string& path);                    // the path itself, not what it names

bool readWholeFile(const std::string& path, std::string& bytes); // false if it cannot be opened or read
// Reads a regular file, or a symlink to one, of at most `maxBytes`. Anything
// else (a FIFO, a device, a folder) or a larger file is refused at once,
// without blocking on it or reading it; false then, with `error` saying why.
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error);
bool syncDirectory(const std::string& directory);                // fsync of the folder's entries
bool makeDirectory(const std::string& directory);                // true if it exists afterwards
bool fileExists(const std::string& path);
bool removeFile(const std::string& path);                        // true if it is gone afterwards
bool renameFile(const std::string& from, const std::string& to); // rename(2); true on success
bool removeTree(const std::string& directory);                   // a folder and everything in it
std::vector<std::string> listFolder(const std::string& directory); // every entry but "." and "..", sorted
std::string parentFolder(const std::string& path);               // the folder part of a path, "." if none

// Test seam for failures the file system may answer with (root ignores file
// modes, so a test cannot make them with permissions): while a hook is set,
// renameFile, removeFile, world folder listings and syncs (syncDirectory, and
// writeFileDurably's sync of its file) ask it first and fail with EIO,
// touching nothing, when it answers true. `path` is the destination of a
// rename, the file removed, the folder listed or synced, or the file a
// durable write is for. A hook that answers false sees the order of them all.
// Null removes the hook.
enum class FileOperation { RENAME, REMOVE, LIST, SYNC };
using FileFaultHook = bool (*)(FileOperation operation, const std::string& path);
void setFileFaultHook(FileFaultHook hook);
bool fileFaultInjected(FileOperation operation, const std::string& path); // sets errno to EIO when true
