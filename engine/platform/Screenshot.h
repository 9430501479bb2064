// Screenshot: writes frames read back from GL to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Screenshot {
    // rgba: width * height * 4 bytes, rows from the bottom (as GL reads them). Creates the
    // file's folder. On failure returns false with the reason in *error, and the file holds
    // what it held before (or is still missing).
    static bool writePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba, std::string* error);
    // A fresh numbered file in the data folder's "Screenshots" folder.
    static std::string nextPath();
};

}  // namespace engine
