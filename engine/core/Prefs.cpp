// The preference store: prefs.json in the data folder, each value kept with its type, e.g.
// {"GameTime": {"type": "float", "value": 12.5}}, so that an int, a float and a string stay
// distinct (reading a key as another type gives the default).
#include "engine/core/Prefs.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/AppPaths.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

struct Store {
    Json values = Json::object();
    bool loaded = false;
    std::string folder;  // the data folder the values belong to
    bool changed = false;
    bool failureLogged = false;  // one line per run of failed saves, not one per frame
};

Store& store() {
    static Store s;
    return s;
}

std::string prefsPath(const std::string& folder) {
    return folder + "/prefs.json";
}

bool holdsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= INT_MAX;
    if (!v.is_number_integer()) return false;
    auto n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

// Empty when the entry is well formed.
std::string entryProblem(const std::string& key, const Json& entry) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") ||
        !entry["type"].is_string()) {
        return "\"" + key + "\" is not a {\"type\", \"value\"} entry";
    }
    const Json& type = entry["type"];
    const Json& value = entry["value"];
    bool fits = (type == "int" && holdsInt(value)) || (type == "float" && value.is_number()) ||
                (type == "string" && value.is_string());
    return fits ? "" : "\"" + key + "\" holds no " + type.dump() + " value";
}

// Starts empty when the file is damaged; the damaged file is kept beside it.
void load(Store& s, const std::string& folder) {
    s = Store{};
    s.loaded = true;
    s.folder = folder;
    std::string path = prefsPath(folder);
    // A save killed half way leaves its temporary beside the file, which is still whole.
    for (const std::string& temporary : FileIO::staleTemporaries(path))
        FileIO::remove(temporary);
    if (!FileIO::exists(path)) return;
    std::string problem;
    if (auto bytes = FileIO::read(path, &problem)) {
        Json parsed = Json::parse(*bytes, nullptr, false);
        if (parsed.is_discarded()) {
            problem = "not JSON";
        } else if (!parsed.is_object()) {
            problem = "not a JSON object";
        } else {
            for (auto& [key, entry] : parsed.items()) {
                problem = entryProblem(key, entry);
                if (!problem.empty()) break;
            }
        }
        if (problem.empty()) {
            s.values = std::move(parsed);
            return;
        }
    }
    std::string moved = FileIO::moveAside(path, "damaged");
    Log::warning("prefs file " + path + " is damaged (" + problem + "); " +
                 (moved.empty() ? "it could not be moved aside" : "moved to " + moved) +
                 ", starting with empty prefs");
}

// The store for the current data folder, read on first use and again when the folder changes.
Store& loaded() {
    Store& s = store();
    std::string folder = AppPaths::dataFolder();
    if (!s.loaded || folder != s.folder) load(s, folder);
    return s;
}

const Json* find(std::string_view key, const char* type) {
    Store& s = loaded();
    auto it = s.values.find(std::string(key));
    if (it == s.values.end() || (*it)["type"] != type) return nullptr;
    return &(*it)["value"];
}

void put(std::string_view key, const char* type, Json value) {
    Store& s = loaded();
    Json entry = {{"type", type}, {"value", std::move(value)}};
    Json& slot = s.values[std::string(key)];
    if (slot == entry) return;
    slot = std::move(entry);
    s.changed = true;
}

// The double with the float's shortest text, so that 0.1f is written as 0.1 and reads back
// as the same float.
double shortest(float value) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value).ptr;
    double wide = value;
    std::from_chars(text, written, wide);
    return wide;
}

}  // namespace

int Prefs::getInt(std::string_view key, int defaultValue) {
    const Json* v = find(key, "int");
    return v ? v->get<int>() : defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    const Json* v = find(key, "float");
    return v ? v->get<float>() : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    const Json* v = find(key, "string");
    return v ? v->get<std::string>() : std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, int value) {
    put(key, "int", value);
}

void Prefs::setFloat(std::string_view key, float value) {
    // JSON has no infinities or NaN: writing one would damage the whole file.
    if (!std::isfinite(value)) {
        Log::warning("prefs key \"" + std::string(key) + "\" not set: " + std::to_string(value) +
                     " is not a finite number");
        return;
    }
    put(key, "float", shortest(value));
}

void Prefs::setString(std::string_view key, std::string_view value) {
    put(key, "string", std::string(value));
}

bool Prefs::hasKey(std::string_view key) {
    return loaded().values.contains(std::string(key));
}

void Prefs::deleteKey(std::string_view key) {
    Store& s = loaded();
    if (s.values.erase(std::string(key)) > 0) s.changed = true;
}

void Prefs::deleteAll() {
    Store& s = loaded();
    if (s.values.empty()) return;
    s.values = Json::object();
    s.changed = true;
}

void Prefs::save() {
    Store& s = store();
    if (!s.changed) return;
    std::string error;
    // Runs at the end of frames and in the world's destructor: it reports, never throws.
    try {
        loaded();  // changes made for a data folder that is no longer current are dropped
        if (!s.changed) return;
        std::string text = s.values.dump(2, ' ', false, Json::error_handler_t::replace);
        if (FileIO::writeAtomic(prefsPath(s.folder), text + "\n", {}, &error)) {
            s.changed = false;
            s.failureLogged = false;
            return;
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!s.failureLogged) Log::error("cannot save prefs: " + error);
    s.failureLogged = true;
}

void Prefs::saveIfChanged() {
    save();
}

void Prefs::reload() {
    store() = Store{};
}

}  // namespace engine
