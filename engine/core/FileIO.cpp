// Whole-file reads and crash-safe writes on POSIX: temporary file, fsync, rename.
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/AppPaths.h"

namespace engine {

namespace {

// Reads and replaces whole files with POSIX calls, reporting failures as text through an optional
// error string. writeAtomic fixes the order: make the folder, write a temporary file, keep the
// current file as backup, rename the temporary over the target, then sync the folders. Until that
// rename the target keeps its old content, and a failure up to that point removes the temporary
// file.
std::string reason(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A bare name gives "." and "/save" gives "/", so the result is never an empty string for a
// relative name or a file in the root.
std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Unique within the process; the pid keeps two processes on one folder apart.
std::string temporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    // write may take fewer bytes than offered: if 60 of 100 go through, the next turn offers the
    // remaining 40 from offset 60. A call interrupted by a signal is simply repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The message is built before close, which could overwrite errno.
        setError(error, reason("cannot sync folder", folder, errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Writes and closes the temporary file; on failure it is removed.
bool writeTemporary(const std::string& temp, const std::string& bytes, bool sync,
                    std::string* error) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        setError(error, reason("cannot create", temp, errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    // Saved at once because close may change errno. A close error is reported only if writing and
    // syncing had succeeded, so the first failure is the one named.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        setError(error, reason("cannot write", temp, err));
        ::unlink(temp.c_str());
    }
    return ok;
}

// Points backupPath at the file path holds now, without a moment where backupPath is missing.
bool keepBackup(const std::string& path, const std::string& backupPath, std::string* error) {
    if (!FileIO::ensureFolder(parentFolder(backupPath), error)) return false;
    std::string link = temporaryName(backupPath);
    // link refuses a name that already exists, so the old file is linked under a fresh name first
    // and then renamed over the previous backup.
    if (::link(path.c_str(), link.c_str()) != 0) {
        setError(error, reason("cannot link backup", link, errno));
        return false;
    }
    if (::rename(link.c_str(), backupPath.c_str()) != 0) {
        setError(error, reason("cannot rename backup to", backupPath, errno));
        ::unlink(link.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Any stat failure counts as absent, including a folder that may not be searched or a symbolic
// link whose target is gone.
bool FileIO::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> FileIO::read(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, reason("cannot open", path, errno));
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    // Reads until end of file without asking for the size first. An empty file gives an empty
    // string, which differs from the nullopt of a failure.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, reason("cannot read", path, errno));
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> FileIO::readAsset(const std::string& relativePath, std::string* error) {
    return read(AppPaths::assetFolder() + "/" + relativePath, error);
}

bool FileIO::writeAtomic(const std::string& path, const std::string& bytes,
                         const AtomicWriteOptions& options, std::string* error) {
    std::string folder = parentFolder(path);
    if (!ensureFolder(folder, error)) return false;
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string temp = temporaryName(path);
    if (!writeTemporary(temp, bytes, options.sync, error)) return false;
    // On a first write there is nothing to back up. The step must precede the rename, which takes
    // the old content's name away.
    if (!options.backupPath.empty() && exists(path) &&
        !keepBackup(path, options.backupPath, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, reason("cannot rename over", path, errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (!options.sync) return true;
    // The new content is in place by now; a failed sync is still reported, since the rename
    // may not survive a power cut.
    if (!syncFolder(folder, error)) return false;
    if (options.backupPath.empty()) return true;
    std::string backupFolder = parentFolder(options.backupPath);
    // When both files share a folder, the sync above already covered the backup's entry.
    return backupFolder == folder || syncFolder(backupFolder, error);
}

std::string FileIO::moveAside(const std::string& path, const std::string& suffix) {
    std::string target = path + "." + suffix;
    // With suffix "bad", a taken "save.bad" leads to "save.bad-2", then "save.bad-3".
    for (int n = 2; exists(target); ++n)
        target = path + "." + suffix + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) return "";
    return target;
}

bool FileIO::ensureFolder(const std::string& path, std::string* error) {
    // Starting at index 1 skips a leading slash: "/a/b" creates "/a", then "/a/b". On the last
    // turn slash is npos and substr yields the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            setError(error, reason("cannot create folder", part, errno));
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    // EEXIST is accepted above even when the name belongs to a regular file, so this check turns
    // that case into ENOTDIR.
    int err = ::stat(path.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (err != 0) setError(error, reason("cannot create folder", path, err));
    return err == 0;
}

}  // namespace engine
