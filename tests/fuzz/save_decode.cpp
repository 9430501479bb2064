// Fuzz target: the save file decoder, fed both as a file's bytes and, to reach the JSON reader
// past the cipher, as plain text that is encrypted with the save key first. Whatever decodes
// must encode again and decode to the same account.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/SaveFile.h"
#include "engine/core/Log.h"

namespace {

const SaveFile& Format() {
    static const SaveFile format{std::string(SaveKey::kDefault)};
    return format;
}

void CheckRoundTrip(const SaveFile::DataItemPtr& item) {
    if (!item) return;
    const std::string json = SaveFile::toJson(*item);
    std::string error;
    const SaveFile::DataItemPtr again = Format().decode(Format().encode(*item), &error);
    if (!again || SaveFile::toJson(*again) != json) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    CheckRoundTrip(Format().decode(bytes, &error));
    CheckRoundTrip(
        Format().decode(std::string(SaveFile::kByteOrderMark) + Format().encrypt(bytes), &error));
    return 0;
}
