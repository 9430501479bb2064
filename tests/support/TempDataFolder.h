// A fresh data folder for one test: created empty, made the game's data folder, removed with
// everything in it afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/AppPaths.h"

class TempDataFolder {
  public:
    explicit TempDataFolder(const std::string& tag = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("laneclash-" + tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        engine::AppPaths::setDataFolder(path_);
    }
    ~TempDataFolder() {
        engine::AppPaths::setDataFolder("");
        std::error_code ignored;
        // A test may have taken permissions away to make a write fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};
