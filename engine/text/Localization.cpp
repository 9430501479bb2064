// Localization: the current language, the loaded term table and the lookup with fallbacks.
#include "engine/text/Localization.h"

#include <mutex>
#include <set>
#include <vector>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/text/TermTable.h"

namespace engine {

namespace {

// Answers lookups from one table shared by the whole process and guarded by a single mutex. Each
// public call locks it until it returns, and install and loadLocked rely on that: they must not
// lock again, since std::mutex is not recursive. A load replaces the table through install, and a
// lookup loads first if no load was tried yet.
struct State {
    std::mutex mutex;
    std::string language = Localization::kFallbackLanguage;
    TermTable table;
    bool loaded = false;  // a load was tried, whatever its outcome
    std::set<std::string, std::less<>> reportedMissing;
};

State& state() {
    // Built on first use, so it exists even for calls made during static initialization.
    static State s;
    return s;
}

void install(State& s, std::string_view csv, const std::string& sourceName) {
    std::vector<std::string> problems;
    s.table = TermTable::parse(csv, problems);
    s.loaded = true;
    // A term reported against the old table may be missing from the new one too and is then logged
    // again.
    s.reportedMissing.clear();
    for (const std::string& p : problems)
        Log::warning(sourceName + " " + p);
}

bool loadLocked(State& s) {
    const std::string path = AppPaths::assetFolder() + "/" + Localization::kTermsFile;
    std::string error;
    auto text = FileIO::readAsset(Localization::kTermsFile, &error);
    if (!text) {
        s.loaded = true;  // keep what we had and do not retry on every lookup
        Log::error("cannot read the localization terms " + path + ": " + error);
        return false;
    }
    install(s, *text, Localization::kTermsFile);
    return true;
}

}  // namespace

void Localization::setCurrentLanguage(std::string language) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.language = std::move(language);
}

std::string Localization::currentLanguage() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.language;
}

std::string Localization::getTerm(std::string_view term) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) loadLocked(s);
    // The pointer leads into the table, which another thread may replace once the lock is gone, so
    // a copy is returned.
    if (const std::string* text = s.table.text(term, s.language)) return *text;
    if (const std::string* text = s.table.text(term, kFallbackLanguage)) return *text;
    // A term that has a row but no text is not logged; emplace reports an insertion just the first
    // time.
    if (!s.table.contains(term) && s.reportedMissing.emplace(term).second)
        Log::warning("missing localization term \"" + std::string(term) + "\"");
    return std::string(term);
}

bool Localization::load() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return loadLocked(s);
}

void Localization::loadFromText(std::string_view csv, const std::string& sourceName) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    install(s, csv, sourceName);
}

void Localization::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.language = kFallbackLanguage;
    s.table = TermTable{};
    s.loaded = false;
    s.reportedMissing.clear();
}

}  // namespace engine
