// Whole-file reads and crash-safe writes on POSIX: temporary file, fsync, rename.
#include "engine/core/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/core/AppPaths.h"

namespace engine {

namespace {

// The error number is a parameter so that a caller can save errno first; a later close or unlink
// could overwrite it.
std::string reason(const std::string& what, const std::string& path, int err) {
    return what + " " + path + ": " + std::strerror(err);
}

// Callers may pass null when they don't want the reason; the text is then dropped.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Gives a folder that can be opened even without a slash: "a/b.dat" gives "a", "/b.dat" gives "/",
// and "b.dat" gives ".".
std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Shared by temporaryName, which writes names of this form, and temporaryWriter, which parses
// them; a change to the form has to be made in both.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique within the process; the pid keeps two processes on one folder apart.
std::string temporaryName(const std::string& path) {
    // Atomic, so two threads that write the same path at once still get different numbers.
    static std::atomic<unsigned> counter{0};
    return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
           std::to_string(counter++);
}

// Empty text is refused, as are signs and spaces, which std::stol would otherwise accept.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's pid of a name ending in ".tmp-<pid>-<n>", or -1.
long temporaryWriter(std::string_view name) {
    // The last mark counts, since the part before it belongs to the target's own name.
    // "Account.dat.bak.tmp-812-3" leaves "812-3", so the writer is 812.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos) return -1;
    std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos) return -1;
    const std::string_view pid = rest.substr(0, dash);
    // Nine digits stay below the limit of a 32-bit long, so the conversion below cannot throw.
    if (!allDigits(pid) || !allDigits(rest.substr(dash + 1)) || pid.size() > 9) return -1;
    return std::stol(std::string(pid));
}

bool processRuns(long pid) {
    // This process's own temporaries count as left over, so staleTemporaries must not run while
    // another thread is inside writeAtomic.
    if (pid == ::getpid()) return false;
    // Signal 0 delivers nothing and just checks that the process exists. EPERM means it exists but
    // belongs to someone we may not signal.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    // Whole megabytes are shortened: 268435456 gives "256 MB", while 1000 stays "1000 bytes".
    if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Leaves bytes unset, which is how FileIO::read recognizes a failure.
ReadResult failed(ReadFailure failure, std::string error) {
    ReadResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

// What a stat or open error says about the path.
ReadFailure failureOf(int err) {
    if (err == ENOENT) return ReadFailure::Missing;
    // These errors come from what is at the path: a loop of links, a socket or a folder. Trying
    // again would not help, unlike the errors that fall through to CannotRead.
    if (err == ELOOP || err == ENXIO || err == EISDIR) return ReadFailure::NotRegularFile;
    return ReadFailure::CannotRead;
}

ReadResult notRegular(const std::string& path, mode_t mode) {
    const char* kind = S_ISFIFO(mode)                   ? "a FIFO"
                       : S_ISDIR(mode)                  ? "a folder"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    return failed(ReadFailure::NotRegularFile, path + " is " + kind + ", not a regular file");
}

// A single write may take fewer bytes than asked, so the loop goes on from done: if 4096 of 10000
// bytes were taken, the next call offers the remaining 5904. Empty content succeeds without a
// call.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before anything was written; the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder, std::string* error) {
    // A rename changes the folder, not the file, so the folder itself has to be synced for the new
    // entry to survive a power cut.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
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
    // O_TRUNC matters when an earlier process with the same pid left a file of this name: its old
    // content must not remain behind the new bytes.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        setError(error, reason("cannot create", temp, errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
    // Saved before close, which may set errno itself. The value is used just when ok is false.
    int err = errno;
    // Close can report a write error that was held back until now, so it counts as a failure too;
    // an earlier error keeps precedence.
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
    // link refuses a name that exists, so the second name is made under a temporary one, and the
    // rename then replaces the old backup in one step. No bytes are copied: both names refer to
    // the same file until writeAtomic renames the new content over path.
    std::string link = temporaryName(backupPath);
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

// Follows links, so a dangling link counts as absent, and so does a path that cannot be examined.
// A folder counts as existing.
bool FileIO::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

ReadResult FileIO::readFile(const std::string& path, std::size_t maxBytes) {
    // Looked at before opening, since opening a FIFO or a device may wait or act.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        return failed(failureOf(err), reason("cannot open", path, err));
    }
    if (!S_ISREG(st.st_mode)) return notRegular(path, st.st_mode);
    const std::string tooLarge = path + " is larger than " + sizeText(maxBytes);
    // Refuses an oversized file before reading any of it; a file of exactly maxBytes is accepted.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        return failed(ReadFailure::TooLarge,
                      tooLarge + " (" + std::to_string(st.st_size) + " bytes)");
    }
    // O_NONBLOCK: the entry may have been swapped for a FIFO since the look.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return failed(failureOf(err), reason("cannot open", path, err));
    }
    // Asks about the file actually opened, since the path may have come to name something else
    // after the first stat.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return failed(ReadFailure::CannotRead, reason("cannot read", path, err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return notRegular(path, st.st_mode);
    }
    ReadResult result;
    std::string bytes;
    // The size just saves reallocations. The loop reads to the end of the file, so one that shrank
    // or grew in the meantime is handled as well.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result = failed(ReadFailure::CannotRead, reason("cannot read", path, errno));
            break;
        }
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            result = failed(ReadFailure::TooLarge, tooLarge);
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Bytes gathered before a failure are dropped, so a caller is not handed part of a file. An
    // empty file gives an empty string, not nullopt.
    if (result.failure == ReadFailure::None) result.bytes = std::move(bytes);
    return result;
}

std::optional<std::string> FileIO::read(const std::string& path, std::string* error) {
    ReadResult result = readFile(path);
    if (!result.bytes) setError(error, std::move(result.error));
    return std::move(result.bytes);
}

std::optional<std::string> FileIO::readAsset(const std::string& relativePath, std::string* error) {
    return read(AppPaths::assetFolder() + "/" + relativePath, error);
}

bool FileIO::writeAtomic(const std::string& path, const std::string& bytes,
                         const AtomicWriteOptions& options, std::string* error) {
    std::string folder = parentFolder(path);
    if (!ensureFolder(folder, error)) return false;
    // Beside path, hence normally on the same file system, which rename requires.
    std::string temp = temporaryName(path);
    if (!writeTemporary(temp, bytes, options.sync, error)) return false;
    // The backup is made after the new content is completely written, so a full disk leaves the
    // previous backup alone. On a first write there is nothing to keep and the step is skipped.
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
    // Both renames are covered by one sync when the folders are the same.
    return backupFolder == folder || syncFolder(backupFolder, error);
}

std::string FileIO::moveAside(const std::string& path, const std::string& suffix) {
    return moveTo(path, path + "." + suffix);
}

std::string FileIO::moveTo(const std::string& path, const std::string& target) {
    // If "Account.dat.damaged" is taken, "Account.dat.damaged-2" is tried next, then "-3", until
    // lstat finds nothing under the name.
    std::string free = target;
    struct stat st;
    // lstat: a dangling link still takes the name.
    for (int n = 2; ::lstat(free.c_str(), &st) == 0; ++n)
        free = target + "-" + std::to_string(n);
    if (::rename(path.c_str(), free.c_str()) != 0) return "";
    return free;
}

// A file that is already missing is reported as a failure, too.
bool FileIO::remove(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0) return true;
    setError(error, reason("cannot remove", path, errno));
    return false;
}

std::vector<std::string> FileIO::filesBeside(const std::string& path) {
    const std::string folder = parentFolder(path);
    const std::string prefix = fileName(path) + ".";
    std::vector<std::tuple<std::int64_t, std::string>> found;
    // A folder that cannot be opened gives an empty list, not an error.
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // Skips path itself, which lacks the final dot, and a name with nothing after that
            // dot.
            if (name.size() <= prefix.size() || !name.starts_with(prefix)) continue;
            const std::string full = folder + "/" + name;
            struct stat st;
            // In nanoseconds, so files written within the same second still sort by age. An entry
            // that vanished since it was listed gets 0 and sorts last.
            const std::int64_t modified =
                ::lstat(full.c_str(), &st) == 0
                    ? std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec
                    : 0;
            found.emplace_back(modified, full);
        }
        ::closedir(dir);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b)
                                                : std::get<1>(a) < std::get<1>(b);
    });
    std::vector<std::string> paths;
    for (auto& [modified, full] : found)
        paths.push_back(std::move(full));
    return paths;
}

bool FileIO::isTemporary(const std::string& path, const std::string& candidate) {
    const std::string name = fileName(candidate);
    return name.starts_with(fileName(path)) && temporaryWriter(name) >= 0;
}

std::vector<std::string> FileIO::staleTemporaries(const std::string& path) {
    std::vector<std::string> stale;
    for (std::string& candidate : filesBeside(path)) {
        // The order of the tests matters: isTemporary rules out the -1 of an unparsable name,
        // which kill would take to mean every process.
        if (isTemporary(path, candidate) && !processRuns(temporaryWriter(fileName(candidate))))
            stale.push_back(std::move(candidate));
    }
    return stale;
}

bool FileIO::ensureFolder(const std::string& path, std::string* error) {
    // Creates the path from the top down: "/a/b" tries "/a", then "/a/b". The search starts at 1
    // so that a leading slash does not yield an empty first part.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            setError(error, reason("cannot create folder", part, errno));
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    // EEXIST above is also what mkdir gives for a plain file, so the final path is checked to be a
    // folder.
    int err = ::stat(path.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (err != 0) setError(error, reason("cannot create folder", path, err));
    return err == 0;
}

}  // namespace engine
