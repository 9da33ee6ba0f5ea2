// What the world's files were when it was loaded. Other programs (an editor,
// git pull, a second copy of the game) may change or add world files while
// this one runs; a save keeps those aside instead of deleting or replacing
// them, since they hold work that is in no record this program has.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace morlin {

// What a world file was when the world was loaded.
struct FileStamp {
    long long size = -1;
    long long modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    uint64_t hash = 0;                           // of its bytes
};

class WorldFileStamps {
public:
    void record();                               // stamps every world file on disk now
    // Why data/<name> must not be deleted or replaced by a save: it appeared,
    // or its contents changed, since record(); "" when neither.
    std::string changedSinceRecord(const std::string& name) const;

private:
    std::map<std::string, FileStamp> files;      // by path under data/
};

// The world's files now, relative to data/: model and level files, the
// progress file and the bundle.
std::vector<std::string> worldFilesOnDisk();

} // namespace morlin
