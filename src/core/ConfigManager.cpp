// ConfigManager: converter start-up and the text utilities.
#include "core/ConfigManager.h"

// GCC 12 reports a false maybe-uninitialized inside std::regex's own code at -O2
// (gcc.gnu.org bug 105562); the warning is silenced for the library header only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "core/CsvTable.h"
#include "engine/core/Log.h"

// Runs the converters listed in mCSVConverterList on awake and offers static text splitters that
// need no instance. Splitting at line feeds and commas is left to CsvTable; getCSVLineArray then
// rejoins the pieces that a quoted run was cut into.
ConfigManager* ConfigManager::mInstance = nullptr;

ConfigManager::ConfigManager() {
    mInstance = this;
}

ConfigManager::~ConfigManager() {
    // Clears the pointer only while it still names this object, so destroying an older instance
    // leaves a newer one registered.
    if (mInstance == this) mInstance = nullptr;
}

void ConfigManager::awake() {
    for (CSVConverter* converter : mCSVConverterList)
        converter->OnLoadedConverter();
}

std::vector<std::string> ConfigManager::getAllLine(std::string_view file) {
    return CsvTable::lines(file);
}

std::vector<std::string> ConfigManager::getSplitString(const std::string& src,
                                                       const std::string& split) {
    try {
        const std::regex pattern(split, std::regex::ECMAScript | std::regex::icase);
        std::vector<std::string> pieces;
        auto from = src.cbegin();
        // Each match closes the piece before it: "a1b22c" split by "[0-9]+" gives "a", "b" and,
        // from the tail after the loop, "c". Text without a match comes back as one piece.
        for (std::sregex_iterator it(src.cbegin(), src.cend(), pattern), end; it != end; ++it) {
            pieces.emplace_back(from, (*it)[0].first);
            from = (*it)[0].second;
        }
        pieces.emplace_back(from, src.cend());
        return pieces;
    } catch (const std::regex_error& e) {
        engine::Log::error("getSplitString: \"" + split +
                           "\" is not a usable regular expression (" + e.what() +
                           "); the text is kept whole");
        return {src};
    }
}

std::vector<std::string> ConfigManager::getCSVLineArray(std::string_view src) {
    std::vector<std::string> fields;
    bool inQuotes = false;
    std::string run;
    for (std::string& piece : CsvTable::fields(src)) {
        const bool hasQuote = piece.find('"') != std::string::npos;
        if (!inQuotes && !hasQuote) {
            fields.push_back(std::move(piece));
        } else if (!inQuotes) {
            // The comma that CsvTable removed is put back. For 1,"a,b",2 the pieces are 1, "a, b"
            // and 2; the second opens the run, the third closes it, and the fields are 1, a,b and
            // 2.
            run = piece + ",";
            inQuotes = true;
        } else if (!hasQuote) {
            run += piece + ",";
        } else {
            run += piece;
            std::erase(run, '"');
            fields.push_back(std::move(run));
            inQuotes = false;
        }
    }
    return fields;
}
