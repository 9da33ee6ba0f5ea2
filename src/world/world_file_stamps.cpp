#include "world_file_stamps.h"

#include <sys/stat.h>

#include "bx_file.h"
#include "directory_listing.h"
#include "world_paths.h"

namespace morlin {

std::vector<std::string> worldFilesOnDisk() {
    std::vector<std::string> names;
    const char* const folders[][2] = {{"models/", "qzm"}, {"levels/", "qzl"}};
    for (const auto& folder : folders) {
        DirectoryListing listing;
        listing.addExtension(folder[1]);
        listing.list(folder[0]);
        for (const std::string& name : listing.names)
            names.push_back(folder[0] + name);
    }
    for (const char* name : {PROGRESS_FILE, BUNDLE_FILE})
        if (fileExists(dataPath(name)))
            names.push_back(name);
    return names;
}

// FNV-1a over the file's bytes: tells contents apart, not meant to resist anyone.
static uint64_t contentHash(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Size and time of a file, with the hash of its bytes when `hashed`; false
// if it is not there.
static bool stampFile(const std::string& path, FileStamp& stamp, bool hashed) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    std::string bytes, error;
    if (hashed)
        stamp.hash = readRegularFile(path, MAX_BUNDLE_BYTES, bytes, error) ? contentHash(bytes) : 0;
    return true;
}

void WorldFileStamps::record() {
    files.clear();
    for (const std::string& name : worldFilesOnDisk())
        stampFile(dataPath(name), files[name], true);
}

std::string WorldFileStamps::changedSinceRecord(const std::string& name) const {
    auto loaded = files.find(name);
    if (loaded == files.end())
        return "appeared after the world was loaded";
    FileStamp now;
    const FileStamp& then = loaded->second;
    if (!stampFile(dataPath(name), now, false))
        return "";
    if (now.size == then.size && now.modifiedSeconds == then.modifiedSeconds &&
        now.modifiedNanoseconds == then.modifiedNanoseconds)
        return "";
    // A file rewritten with the same bytes (a save of the same world) is no change.
    if (now.size == then.size && stampFile(dataPath(name), now, true) && now.hash == then.hash)
        return "";
    return "changed on disk after the world was loaded";
}

} // namespace morlin
