// The analytics stand-in: events appended line by line to the data folder's analytics log.
#include "engine/analytics/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/AppPaths.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Turns each analytics event into one compact JSON object and appends it as a line to a log file.
// Launch, rich and social events all take the same path: build the record, stamp the time, then
// hand the text to append, which opens the file on first use. The first open or write failure
// stops logging for the life of the sink. Initialisation writes no event; it answers the callbacks
// synchronously, so they have to be set, and conversion data requested, beforehand.
std::atomic<bool> reportFailures{false};

// The ordered JSON type keeps insertion order, so every line begins with sdk and event, whatever
// fields the caller adds afterwards.
nlohmann::ordered_json eventRecord(const char* sdk, const std::string& name) {
    nlohmann::ordered_json record;
    record["sdk"] = sdk;
    record["event"] = name;
    return record;
}

// Without a current world, "seconds" is 0, so events can be logged before a world exists or after
// it has gone.
nlohmann::ordered_json timeRecord() {
    World* world = World::currentOrNull();
    nlohmann::ordered_json time;
    time["local"] = formatDateTime(LocalClock::now(), "yyyy-MM-ddTHH:mm:ss");
    time["seconds"] = world ? world->clock().unscaledTime() : 0.0;
    return time;
}

}  // namespace

AnalyticsSink::AnalyticsSink() = default;

AnalyticsSink::~AnalyticsSink() {
    if (fd_ >= 0) ::close(fd_);
}

void AnalyticsSink::setReportFailures(bool on) {
    reportFailures = on;
}

std::string AnalyticsSink::logPath() {
    return AppPaths::dataFolder() + "/" + kLogFileName;
}

// Only sets a flag that initialise() reads; nothing clears it, so a repeated initialise() answers
// again.
void AnalyticsSink::requestConversionData() {
    conversionDataRequested_ = true;
}

void AnalyticsSink::reportLaunch() {
    nlohmann::ordered_json record = eventRecord("attribution", "launch");
    record["parameters"] = nlohmann::ordered_json::object();
    record["time"] = timeRecord();
    append(record.dump());
}

void AnalyticsSink::initialise(const std::string& developerKey, const std::string& applicationId,
                               const std::string& receiverName) {
    // Logs only the key's length, which keeps the key itself out of the log.
    Log::info("analytics: attribution for \"" + applicationId + "\" (key of " +
              std::to_string(developerKey.size()) + " characters), callbacks to \"" + receiverName +
              "\"");
    // The answers a real service would send for an organic install with no deep link.
    if (conversionDataRequested_ && callbacks.conversionData) {
        callbacks.conversionData(R"({"af_status":"Organic","is_first_launch":"true"})");
    }
    if (callbacks.appOpenAttribution) {
        callbacks.appOpenAttribution(R"({"af_dp":"","media_source":"organic"})");
    }
    // The failure answers come in addition to the successes above and after them, not in their
    // place.
    if (!reportFailures) return;
    if (callbacks.conversionDataFailure) {
        callbacks.conversionDataFailure("conversion data unavailable (simulated failure)");
    }
    if (callbacks.appOpenAttributionFailure) {
        callbacks.appOpenAttributionFailure("app-open attribution unavailable (simulated failure)");
    }
}

void AnalyticsSink::richEvent(const std::string& name,
                              const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json record = eventRecord("attribution", name);
    // Set explicitly because an untouched JSON value would be written as null; an event without
    // values gets {} instead.
    record["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        record["parameters"][key] = value;
    record["time"] = timeRecord();
    append(record.dump());
}

void AnalyticsSink::appEvent(const std::string& name, std::optional<double> valueToSum,
                             const AnalyticsParameters& parameters) {
    nlohmann::ordered_json record = eventRecord("social", name);
    // The key is left out when there is no value, so a sum of 0 stays distinct from none.
    if (valueToSum) record["value"] = *valueToSum;
    record["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        nlohmann::ordered_json& slot = record["parameters"][key];
        // Assigns whichever alternative the variant holds, so numbers stay JSON numbers and only
        // strings are quoted.
        std::visit([&slot](const auto& v) { slot = v; }, value);
    }
    record["time"] = timeRecord();
    append(record.dump());
}

bool AnalyticsSink::openLog() {
    std::string path;
    try {
        path = logPath();
    } catch (const std::exception& e) {
        Log::warning(std::string("analytics log unavailable, events are not kept: ") + e.what());
        return false;
    }
    // Read access is needed for the pread of the last byte below; O_APPEND puts every write at the
    // file's current end.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        Log::warning("analytics log " + path +
                     " cannot be opened, events are not kept: " + std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return false;
    }
    // A writer killed mid-line leaves a partial line; end it so that ours start on their own.
    char last = '\n';
    // An empty file or a failed read leaves last as a newline, so nothing is added. With 120
    // bytes, the byte at offset 119 is checked.
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
        Log::warning("analytics log " + path + " ends in a partial line; it is left as it is");
        // Has to be set before writeBytes, which writes through fd_ and resets it to -1 if it
        // fails.
        fd_ = fd;
        return writeBytes("\n");
    }
    fd_ = fd;
    return true;
}

bool AnalyticsSink::writeBytes(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::warning(std::string("analytics log cannot be written, events are not kept: ") +
                         (n < 0 ? std::strerror(errno) : "nothing written"));
            ::close(fd_);
            // Marks the file as closed, so the destructor does not close the descriptor a second
            // time.
            fd_ = -1;
            return false;
        }
        // After a short write the loop resumes at the first unsent byte: 60 of 100 written leaves
        // 40, starting at offset 60.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// logFailed_ is never reset, so a failure is warned about once rather than at every event.
void AnalyticsSink::append(const std::string& line) {
    if (logFailed_) return;
    if (fd_ < 0 && !openLog()) {
        logFailed_ = true;
        return;
    }
    if (!writeBytes(line + "\n")) logFailed_ = true;
}

}  // namespace engine
