// Fuzz target: the table text readers. The input is read as each of the game's table shapes
// (the vehicle table's typed columns into a list of six, the whole-line name table) and by the
// configuration utilities; a read must end, keep its rows in order and never reach past a list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConfigManager.h"
#include "core/CsvTable.h"
#include "engine/core/Log.h"

namespace {

// Name, level, weight, speed and price, as the garage reads them.
void ReadVehicleShape(std::string_view text) {
    constexpr std::size_t kCards = 6;
    std::vector<int> filled(kCards, 0);
    std::size_t last = 0;
    bool first = true;
    CsvTable("Vehicles", 5).fillingList(kCards).read(text, [&](const CsvRow& row) {
        if (row.index() >= kCards || (!first && row.index() <= last)) std::abort();
        first = false;
        last = row.index();
        (void)row.text(0);
        (void)row.integer(1);
        (void)row.decimal(2);
        (void)row.decimal(3);
        (void)row.integer(4);
        ++filled[row.index()];
    });
    for (int count : filled)
        if (count > 1) std::abort();
}

void ReadUtilities(const std::string& text) {
    const std::vector<std::string> lines = CsvTable::lines(text);
    std::size_t length = lines.size() - 1;  // the line feeds
    for (const std::string& line : lines)
        length += line.size();
    if (length != text.size() || ConfigManager::getAllLine(text) != lines) std::abort();
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = ConfigManager::getCSVLineArray(line);
        if (line.find('"') == std::string::npos && fields != CsvTable::fields(line)) std::abort();
    }
    (void)ConfigManager::getSplitString(text, ",");
    (void)ConfigManager::getSplitString(text, "\\s*,\\s*");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::setEchoToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadVehicleShape(text);
    ReadUtilities(text);
    return 0;
}
