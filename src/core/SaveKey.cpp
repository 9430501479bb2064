// The save key setting.
#include "core/SaveKey.h"

#include <nettle/des.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

std::string& KeyInUse() {
    static std::string key = SaveKey::resolve(std::getenv(SaveKey::kVariable));
    return key;
}

}  // namespace

const std::string& SaveKey::value() {
    return KeyInUse();
}

bool SaveKey::use(const std::string& key) {
    if (!isUsable(key)) return false;
    KeyInUse() = key;
    return true;
}

std::string SaveKey::resolve(const char* variableText) {
    if (variableText == nullptr) return std::string(kDefault);
    if (isUsable(variableText)) return variableText;
    // The rejected text may be a near-miss of a real key, so it stays out of the log.
    engine::Log::warning(std::string(kVariable) +
                         " is not 8 ASCII characters or is a weak DES key; using the built-in "
                         "save key");
    return std::string(kDefault);
}

bool SaveKey::isUsable(std::string_view key) {
    if (key.size() != DES_KEY_SIZE) return false;
    for (char c : key) {
        if (static_cast<unsigned char>(c) > 0x7F || c == '\0') return false;
    }
    des_ctx ctx;
    return des_set_key(&ctx, reinterpret_cast<const std::uint8_t*>(key.data())) == 1;
}
