// Random text, the date text and the account identifier.
#include "core/StringManager.h"

#include <string_view>

#include "engine/core/DateText.h"
#include "engine/core/Random.h"

namespace {
// 62 characters, so each one drawn has 62 possible values.
constexpr std::string_view kAlphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// Appends one independent draw per character, so characters may repeat; a zero or negative length
// skips the loop.
std::string StringManager::getRndomString(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        // The upper bound is exclusive, so the highest index drawn is 61, the final Z.
        text += kAlphabet[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(kAlphabet.size())))];
    }
    return text;
}

std::string StringManager::getDateString() {
    return engine::formatDateTime(engine::LocalClock::now(), "yyyyMMddHHmmss");
}

// 14 date digits plus 16 random characters make 30; the random part separates identifiers made
// within the same second.
std::string StringManager::getAccountID() {
    return getDateString() + getRndomString(16);
}
