// PNG output through stb_image_write (its implementation lives in libstb).
#include "engine/platform/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/AppPaths.h"

namespace engine {

// Turns a bottom-up RGBA buffer into a PNG: checks the buffer against its stated size, makes the
// parent folder, reverses the rows and hands them to stb_image_write. Each failure returns false
// through one helper, which fills the error text only when the caller passed a string. A separate
// lookup supplies free numbered names under the data folder.
bool Screenshot::writePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // A 2 x 3 image needs 2 * 4 * 3 = 24 bytes. Passing also means the buffers below are not
    // empty.
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height))
        return fail("screenshot pixels do not match " + std::to_string(width) + " x " +
                    std::to_string(height));
    std::filesystem::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot create " + file.parent_path().string() + ": " + ec.message());
    // PNG rows run from the top.
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * rowBytes],
                    &rgba[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(rowBytes)))
        return fail("cannot write " + path);
    return true;
}

std::string Screenshot::nextPath() {
    std::filesystem::path folder = std::filesystem::path(AppPaths::dataFolder()) / "Screenshots";
    // Takes the lowest free number, so gaps are filled: with 1 and 3 on disk the result is 2.
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = folder / ("laneclash-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(candidate)) return candidate.string();
    }
}

}  // namespace engine
