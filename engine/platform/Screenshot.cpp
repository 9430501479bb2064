// PNG output through stb_image_write (its implementation lives in libstb), put in place by the
// engine's crash-safe file write.
#include "engine/platform/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"

namespace engine {

bool Screenshot::writePng(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() != rowBytes * static_cast<std::size_t>(height))
        return fail("screenshot pixels do not match " + std::to_string(width) + " x " +
                    std::to_string(height));
    // The file is put in place by a rename, which would replace a device or a folder rather
    // than write into it.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fail("cannot write " + path + ": not a regular file");
    // PNG rows run from the top.
    std::vector<std::uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * rowBytes],
                    &rgba[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(),
                                static_cast<int>(rowBytes)))
        return fail("cannot encode " + path + " as PNG");
    // A full disk or an unwritable folder fails here and leaves no partial file behind.
    std::string why;
    if (!FileIO::writeAtomic(path, png, {}, &why)) return fail(why);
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
