// AnalyticsSink: the local stand-in for the install-attribution service and the social app-event
// log. Every event becomes one JSON line in "analytics.jsonl" in the data folder; the
// attribution callbacks are answered locally at initialisation.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using AnalyticsValue = std::variant<std::string, int, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// What the attribution service tells the game; each receives a text (JSON or a reason).
struct AttributionCallbacks {
    std::function<void(const std::string&)> conversionData;
    std::function<void(const std::string&)> conversionDataFailure;
    std::function<void(const std::string&)> appOpenAttribution;
    std::function<void(const std::string&)> appOpenAttributionFailure;
};

class AnalyticsSink {
  public:
    static constexpr const char* kLogFileName = "analytics.jsonl";

    AnalyticsSink();
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Process-wide switch: when on, initialise() also answers through the two failure
    // callbacks, so the game's handling of them can be seen without a network.
    static void setReportFailures(bool on);

    AttributionCallbacks callbacks;

    // Attribution service. Conversion data asked for before initialise() arrives during it.
    void requestConversionData();
    void reportLaunch();
    void initialise(const std::string& developerKey, const std::string& applicationId,
                    const std::string& receiverName);
    void richEvent(const std::string& name, const std::map<std::string, std::string>& values);

    // Social app-event log.
    void appEvent(const std::string& name, std::optional<double> valueToSum,
                  const AnalyticsParameters& parameters);

    // The log file of the current data folder.
    static std::string logPath();

  private:
    void append(const std::string& line);
    bool openLog();
    // Each line goes out in one write() call (continued only after a short write), so a crash
    // tears at most the line being written. On failure logs the reason, closes the file and
    // returns false.
    bool writeBytes(const std::string& bytes);

    int fd_ = -1;
    bool logFailed_ = false;  // the file could not be opened: events are dropped
    bool conversionDataRequested_ = false;
};

}  // namespace engine
