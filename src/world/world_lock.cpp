#include "world_lock.h"

#include <fcntl.h>
#include <sys/file.h>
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

WorldLock::WorldLock(Mode mode) {
    const std::string path = worldLockPath();
    if (mode == WRITER) {
        makeDirectory(parentFolder(path));
        // Close-on-exec: a program this one starts must not keep the lock.
        // Non-blocking: a FIFO put in the lock file's place must not hang us.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
        // A data folder this program cannot write to (read-only media, a
        // folder of someone else's) is one it can only read: no save of its
        // own can run there, so a load goes on without the lock.
        if (fd < 0 && (errno == EROFS || errno == EACCES))
            return;
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 && errno == ENOENT)
            return; // no writer ever worked here
    }
    if (fd < 0) {
        error = path + ": cannot open the lock file: " + std::strerror(errno);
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

} // namespace morlin
