// Whole-file reads and crash-safe whole-file writes, the one file layer of the engine.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct AtomicWriteOptions {
    bool sync = true;        // flush the data and the folder entry to disk before returning
    std::string backupPath;  // when set, the file being replaced is kept under this path
};

class FileIO {
  public:
    static bool exists(const std::string& path);
    // The file's bytes, or nullopt (with the reason in *error when given).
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
    static bool ensureFolder(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
