// Whole-file reads and crash-safe whole-file writes, the one file layer of the engine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AtomicWriteOptions {
    bool sync = true;        // flush the data and the folder entry to disk before returning
    std::string backupPath;  // when set, the file being replaced is kept under this path
};

// Why a read gave no bytes. Missing, NotRegularFile and TooLarge say something about what
// is at the path; CannotRead is the system refusing (permissions, I/O errors, no file
// handles left), which may pass and says nothing about the file's content.
enum class ReadFailure { None, Missing, NotRegularFile, TooLarge, CannotRead };

struct ReadResult {
    std::optional<std::string> bytes;
    ReadFailure failure = ReadFailure::None;
    std::string error;  // the path and the reason when there are no bytes
};

class FileIO {
  public:
    // Reads never take more than this unless asked to.
    static constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

    static bool exists(const std::string& path);
    // The bytes of a regular file of at most maxBytes. A FIFO, a device, a folder or a link to
    // one is refused without waiting on it or reading from it.
    static ReadResult readFile(const std::string& path, std::size_t maxBytes = kDefaultReadLimit);
    // readFile's bytes, or nullopt (with the reason in *error when given).
    static std::optional<std::string> read(const std::string& path, std::string* error = nullptr);
    // A shipped asset by its path under the asset folder ("tables/OpponentNames.csv"): the one
    // way the game reads what it ships, so another platform can serve them from its package.
    static std::optional<std::string> readAsset(const std::string& relativePath,
                                                std::string* error = nullptr);
    // Writes a temporary file beside path, then renames it over path: at every moment path
    // holds either the old or the new content, never a torn one. Creates missing folders.
    // Returns false (with the reason in *error) when anything fails; path is then untouched.
    static bool writeAtomic(const std::string& path, const std::string& bytes,
                            const AtomicWriteOptions& options = {}, std::string* error = nullptr);
    // Renames path to a name beside it that is not taken ("<path>.<suffix>", then
    // "<path>.<suffix>-2" ...); returns the new path, or "" when the rename failed.
    static std::string moveAside(const std::string& path, const std::string& suffix);
    // Renames path to target, or to the first of "<target>-2", "<target>-3" ... not taken;
    // returns the new path, or "" when the rename failed.
    static std::string moveTo(const std::string& path, const std::string& target);
    static bool ensureFolder(const std::string& path, std::string* error = nullptr);
    static bool remove(const std::string& path, std::string* error = nullptr);

    // The entries of path's folder whose names start with path's name and a ".": the files
    // kept beside it ("Account.dat.bak", "Account.dat.damaged-2", temporaries). Newest
    // modification first, ties by name.
    static std::vector<std::string> filesBeside(const std::string& path);
    // Whether a file beside path is a temporary that writeAtomic made for path or for a file
    // beside it ("<path>[.anything].tmp-<pid>-<n>").
    static bool isTemporary(const std::string& path, const std::string& candidate);
    // The temporaries beside path that a killed or failed writer left: those of a process that
    // no longer runs, or of this one (which writes nothing while others look). Newest first.
    static std::vector<std::string> staleTemporaries(const std::string& path);
};

}  // namespace engine
