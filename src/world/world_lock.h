// One writer at a time on a data directory. Every load that may finish an
// interrupted save and every save holds an exclusive flock on "data/.orva-lock"
// for as long as it works on the files, so the game, orva-world and
// orva-playtest never stage over, finish or drop each other's saves. A second
// writer waits a little for the first to finish and then gives up.
#pragma once
#include <string>

#include "world_report.h"

namespace morlin {

class WorldLock {
public:
    enum Mode {
        WRITER,   // exclusive; creates data/ and the lock file when missing; never held where data/ is read-only
        READER,   // shared, and only when the lock file exists: never changes the disk
    };
    explicit WorldLock(Mode mode);
    ~WorldLock();                        // releases the lock
    WorldLock(const WorldLock&) = delete;
    WorldLock& operator=(const WorldLock&) = delete;

    bool held() const { return error.empty(); }  // false when another writer kept it, or it could not be taken
    bool readOnly() const { return readOnlyFolder; } // a writer found data/ unwritable: nothing can be saved there
    const std::string& problem() const { return error; } // why it was not taken, as one line

private:
    int fd = -1;                         // -1 for a reader that found no lock file
    std::string error;
    bool readOnlyFolder = false;
};

// Whether nothing can be written in `folder`: read-only media, or a folder
// this user may not write.
bool folderIsReadOnly(const std::string& folder);

// How long a writer waits for another to finish before it refuses; a few
// seconds by default. Tests shorten it.
void setWorldLockWaitMs(int milliseconds);

std::string worldLockPath();

// True when `lock` is held; otherwise reports that `what` ("load", "save",
// "export") was refused, and why.
bool lockedForWriting(const WorldLock& lock, const std::string& what, WorldReport& report);             // "data/.orva-lock"

} // namespace morlin
