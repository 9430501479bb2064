// The bots' per-race CSV rows: formatting, appending and reading back.
#include "autoplay/RaceReport.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/CsvTable.h"
#include "engine/core/TextParse.h"

namespace {
// Format's field order, kHeader's twelve names and the indices Parse reads all follow this count,
// so a new column changes all of them together.
constexpr std::size_t kColumns = 12;

// Level names come from the game's own files; a comma or line break would split the row.
std::string CleanName(std::string name) {
    // One space replaces each character, so "a,b" is written and read back as "a b". Mode and
    // outcome skip this step and must hold no comma themselves.
    for (char& c : name) {
        if (c == ',' || c == '\n' || c == '\r') c = ' ';
    }
    return name;
}
}  // namespace

std::string RaceReport::Format(const RaceReportRow& row) {
    char seconds[32];
    // Two decimals are kept: 83.456 is written as 83.46, and Parse returns the rounded figure.
    std::snprintf(seconds, sizeof seconds, "%.2f", row.seconds);
    return row.mode + "," + std::to_string(row.race) + "," + std::to_string(row.level) + "," +
           CleanName(row.name) + "," + row.outcome + "," + std::to_string(row.rank) + "," +
           std::to_string(row.cars) + "," + std::to_string(row.kills) + "," +
           std::to_string(row.score) + "," + std::to_string(row.reward) + "," +
           std::to_string(row.money) + "," + seconds;
}

bool RaceReport::Append(const std::string& path, const RaceReportRow& row, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    // The end offset is the file's size, so zero means new or empty. O_APPEND, not this seek, puts
    // the write at the end.
    if (::lseek(fd, 0, SEEK_END) == 0) text = std::string(kHeader) + "\n";
    text += Format(row) + "\n";
    const ssize_t written = ::write(fd, text.data(), text.size());
    // Saved at once, since close may overwrite errno.
    const int writeErrno = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size())) {
        if (error)
            *error = "cannot write " + path + ": " +
                     (written < 0 ? std::strerror(writeErrno) : "short write");
        return false;
    }
    return true;
}

// All or nothing: one bad line discards the rows before it, while empty text gives an empty list.
std::optional<std::vector<RaceReportRow>> RaceReport::Parse(std::string_view text,
                                                            std::string* error) {
    std::vector<RaceReportRow> rows;
    std::vector<std::string> lines = CsvTable::lines(text);
    // Drops the empty piece after the last line feed; a blank line elsewhere fails the field
    // count.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    auto fail = [&](std::size_t line, const std::string& why) {
        if (error) *error = "line " + std::to_string(line + 1) + ": " + why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The header is optional and skipped only on the first line.
        if (i == 0 && lines[i] == kHeader) continue;
        const std::vector<std::string> f = CsvTable::fields(lines[i]);
        if (f.size() != kColumns)
            return fail(
                i, "has " + std::to_string(f.size()) + " fields, not " + std::to_string(kColumns));
        // The count check above makes these fixed indices valid.
        const auto race = engine::parseInt(f[1]), level = engine::parseInt(f[2]),
                   rank = engine::parseInt(f[5]), cars = engine::parseInt(f[6]),
                   kills = engine::parseInt(f[7]);
        const auto score = engine::parseInt64(f[8]), reward = engine::parseInt64(f[9]),
                   money = engine::parseInt64(f[10]);
        const auto seconds = engine::parseDouble(f[11]);
        if (!race || !level || !rank || !cars || !kills || !score || !reward || !money || !seconds)
            return fail(i, "a number does not read: " + lines[i]);
        if (f[4] != "finish" && f[4] != "crash" && f[4] != "revive")
            return fail(i, "unknown outcome \"" + f[4] + "\"");
        // Filled by position, so the order must match RaceReportRow's declaration; swapping two
        // int members there would still compile.
        rows.push_back({f[0], *race, *level, f[3], f[4], *rank, *cars, *kills, *score, *reward,
                        *money, *seconds});
    }
    return rows;
}
