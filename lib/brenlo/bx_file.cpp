/*
 * Gives the world crash-safe file handling: writeFileDurably creates a fresh temporary file next
 * to the target, writes and syncs it, renames it over the target and syncs the folder. Reads
 * either take a whole file or only a regular file below a size limit. An optional fault hook,
 * consulted by rename, remove and sync, lets tests make those calls fail with EIO without touching
 * the disk.
 */
#include "bx_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

std::string parentFolder(const std::string& path) {
    // Examples: "saves/world.dat" gives "saves", "/world.dat" gives "/", and "world.dat" gives
    // ".".
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Writes all of `bytes` to the descriptor, retrying short writes.
static bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked; the loop resumes at done until every byte is out,
        // and a signal interruption is retried.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether `path` itself (not what it points to) is a symbolic link.
bool isSymbolicLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

int createFreshFile(const std::string& path, std::string& error) {
    // O_EXCL with O_NOFOLLOW: the file is one this call creates, never one
    // that was there, and never the target of a link planted in its place.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0644);
    // Only EEXIST gets a second try; every other open failure is reported as it is.
    if (fd < 0 && errno == EEXIST) {
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
            error = path + " is a symbolic link; nothing is written through it";
            return -1;
        }
        // A regular file left by a run that was stopped half way: ours to replace.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            fd = ::open(path.c_str(), flags, 0644);
        else
            errno = EEXIST;
    }
    if (fd < 0)
        error = "cannot create " + path + ": " + std::strerror(errno);
    return fd;
}

bool writeFileDurably(const std::string& path, const std::string& bytes, std::string& error) {
    std::string folder = parentFolder(path);
    size_t slash = path.rfind('/');
    // With "saves/world.dat" the temporary file is "saves/.world.dat.tmp"; a bare "world.dat"
    // gives "./.world.dat.tmp".
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (isSymbolicLink(path)) {
        error = "is a symbolic link; nothing is written through it, and it is not replaced";
        return false;
    }
    // A leading dot keeps an abandoned temporary file out of every listing.
    std::string temporary = folder + "/." + name + ".tmp";
    int fd = createFreshFile(temporary, error);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, bytes);
    // errno is captured after each step because the next system call may overwrite it.
    int writeErrno = errno;
    bool synced = written && !fileFaultInjected(FileOperation::SYNC, path) && ::fsync(fd) == 0;
    int syncErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        error = std::string("cannot write: ") + std::strerror(!written ? writeErrno : syncErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    // rename replaces the target in one step, so a reader sees either the old file or the whole
    // new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::string("cannot replace: ") + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Until the folder is synced the rename may not survive a crash; by this point the new file is
    // already in place, even when false is returned.
    if (!syncDirectory(folder)) {
        error = std::string("cannot sync folder: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // bytes is cleared only after the open succeeds, so a missing file leaves the caller's string
    // as it was.
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& error) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting
    // for a writer; nothing but a regular file is read from.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat info;
    bool ok = false;
    // fstat on the open descriptor checks the file that was opened rather than whatever the name
    // points to later.
    if (::fstat(fd, &info) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISFIFO(info.st_mode)  ? "is a FIFO, not a file; not read"
                : S_ISDIR(info.st_mode) ? "is a folder, not a file; not read"
                                        : "is a device or socket, not a file; not read";
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        error = "is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                " a file of its kind may have; not read";
    } else {
        bytes.clear();
        // Reserving the size seen at open avoids regrowing for a file that does not change while
        // it is read.
        bytes.reserve(static_cast<size_t>(info.st_size));
        char buffer[65536];
        ok = true;
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = std::string("cannot be read: ") + std::strerror(errno);
                ok = false;
                break;
            }
            if (n == 0)
                break;
            bytes.append(buffer, static_cast<size_t>(n));
            // The size was checked at open, but the file can be appended to meanwhile; reading
            // stops once it passes the limit.
            if (bytes.size() > maxBytes) { // grew while being read
                error = "grew past " + std::to_string(maxBytes) + " bytes while being read; not read";
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

bool syncDirectory(const std::string& directory) {
    if (fileFaultInjected(FileOperation::SYNC, directory))
        return false;
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool makeDirectory(const std::string& directory) {
    if (::mkdir(directory.c_str(), 0755) == 0)
        return true;
    struct stat info;
    // An existing folder counts as success; an existing file of the same name does not.
    return errno == EEXIST && ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool fileExists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

static FileFaultHook fileFaultHook = nullptr;

void setFileFaultHook(FileFaultHook hook) { fileFaultHook = hook; }

bool fileFaultInjected(FileOperation operation, const std::string& path) {
    if (!fileFaultHook || !fileFaultHook(operation, path))
        return false;
    // EIO is left in errno so callers that print strerror report an input/output error.
    errno = EIO;
    return true;
}

bool removeFile(const std::string& path) {
    if (fileFaultInjected(FileOperation::REMOVE, path))
        return false;
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool renameFile(const std::string& from, const std::string& to) {
    // The hook is asked with the destination path.
    if (fileFaultInjected(FileOperation::RENAME, to))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> listFolder(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir's order depends on the file system; sorting gives callers the same order every time.
    std::sort(names.begin(), names.end());
    return names;
}

bool removeTree(const std::string& directory) {
    struct stat info;
    // lstat, so a symbolic link to a folder is removed as a link and never followed.
    if (::lstat(directory.c_str(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return removeFile(directory);
    for (const std::string& name : listFolder(directory))
        removeTree(directory + "/" + name);
    return ::rmdir(directory.c_str()) == 0;
}

