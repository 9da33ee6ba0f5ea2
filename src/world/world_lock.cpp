#include "world_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bx_file.h"
#include "bx_text.h"

namespace morlin {

static int lockWaitMs = 3000;
static const int RETRY_MS = 20;

void setWorldLockWaitMs(int milliseconds) { lockWaitMs = milliseconds; }

std::string worldLockPath() { return resolveDataPath(".orva-lock", false); }

bool folderIsReadOnly(const std::string& folder) {
    struct statvfs media;
    if (::statvfs(folder.c_str(), &media) == 0 && (media.f_flag & ST_RDONLY))
        return true;
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

WorldLock::WorldLock(Mode mode) {
    const std::string path = worldLockPath();
    const std::string folder = parentFolder(path);
    if (mode == WRITER) {
        makeDirectory(folder);
        // Read-only media, or a folder of someone else's, is told by the
        // folder itself: there no save can run, and a load only reads.
        if (folderIsReadOnly(folder)) {
            readOnlyFolder = true;
            error = folder + " cannot be written (read-only media or another user's folder); nothing is saved there";
            return;
        }
        // Close-on-exec: a program this one starts must not keep the lock.
        // Non-blocking: a FIFO put in the lock file's place must not hang us.
        // No-follow: a link in its place could make the lock file elsewhere.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == ELOOP) {
            error = path + ": is a symbolic link; the lock is never taken through one: remove it";
            return;
        }
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT)
            return; // no writer ever worked here
    }
    // The folder can be written but the lock file cannot be opened (another
    // user's, or shipped in an archive): without the lock no save may run.
    if (fd < 0) {
        error = path + ": cannot open the lock file: " + std::strerror(errno) + "; remove it or make it writable";
        return;
    }
    // Polled rather than blocking, so that the wait has an end.
    const int operation = (mode == WRITER ? LOCK_EX : LOCK_SH) | LOCK_NB;
    for (int waited = 0;; waited += RETRY_MS) {
        if (::flock(fd, operation) == 0)
            return;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = path + ": cannot lock: " + std::strerror(errno);
            break;
        }
        if (waited >= lockWaitMs) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", lockWaitMs / 1000.0);
            error = path + ": another program (the game, orva-world or orva-playtest) is saving or loading "
                           "this world; gave up after " + seconds + " s";
            break;
        }
        ::usleep(RETRY_MS * 1000);
    }
    ::close(fd);
    fd = -1;
}

WorldLock::~WorldLock() {
    if (fd >= 0)
        ::close(fd); // closing the only descriptor releases the flock
}

bool lockedForWriting(const WorldLock& lock, const std::string& what, WorldReport& report) {
    if (lock.held())
        return true;
    report.problem(lock.problem(), what + " refused");
    report.setNotice(what + " refused: " + lock.problem());
    return false;
}

} // namespace morlin
