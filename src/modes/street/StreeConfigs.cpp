// The level table reader: line feeds part the rows, commas the fields, no quoting.
#include "modes/street/StreeConfigs.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "modes/street/StreeManager.h"

namespace {
// A leading field that is not read, then the nine numbers of a row.
constexpr std::size_t kRowFields = 10;

// The parts are views into text, which must outlive them. Empty parts are kept: "a,,b" gives three
// parts and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// A decimal integer with an optional sign and white space (a carriage return too) around it.
bool ParseInt(std::string_view field, std::int32_t& value) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = field.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    field = field.substr(first, field.find_last_not_of(kSpace) - first + 1);
    // std::from_chars takes a minus sign but refuses a plus, so the plus is dropped first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field, so "12x" and "1.5" fail, as does a value too large for
    // 32 bits.
    return error == std::errc() && end == field.data() + field.size();
}
}  // namespace

bool StreeConfigs::ReadLevels(const std::string& text, std::vector<LevelBlockNumber>& levels) {
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (std::size_t n = 0; n < lines.size() && n < levels.size(); ++n) {
        const std::vector<std::string_view> fields = Split(lines[n], ',');
        // A short line, such as the blank one after a final line feed, leaves its entry as it was.
        // It still uses up its number, so later rows keep their places.
        if (fields.size() < kRowFields) continue;
        LevelBlockNumber& row = levels[n];
        // The order here is the column order of the table: target f takes field f + 1. Moving one
        // entry shifts numbers into the wrong members without any warning.
        std::int32_t* const targets[] = {
            &row.Level,           &row.LevelTime,        &row.BlockNumber,
            &row.LittleCarNumber, &row.LittleCarQuality, &row.BigCarNumber,
            &row.Police01Number,  &row.Police02Number,   &row.Police03Number};
        for (std::size_t f = 0; f < std::size(targets); ++f) {
            if (!ParseInt(fields[f + 1], *targets[f])) {
                engine::Log::warning("StreeConfigs: line " + std::to_string(n) + " field " +
                                     std::to_string(f + 1) + " is not a whole number: \"" +
                                     std::string(fields[f + 1]) + "\"");
                return false;
            }
        }
    }
    return true;
}

void StreeConfigs::awake() {
    if (mStreeManager) ReadLevels(mBlockConfig, mStreeManager->mLevelBlockNumberList);
}
