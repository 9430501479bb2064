// Developer log: plain text lines to standard error (all of them, or from a level up) and,
// once a file is opened, to the log file in the data folder. Safe to call from any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    static void info(std::string_view line);
    static void warning(std::string_view line);  // written as "warning: " + line
    static void error(std::string_view line);    // written as "error: " + line

    // Appends every following line to this file (created with its folder if missing).
    static void openFile(const std::string& path);
    static void closeFile();
    static void setEchoToStderr(bool on);
    // Only lines of this level or above reach standard error (the log file gets every line):
    // a player's terminal need not carry the developer's progress lines.
    static void setEchoLevel(LogLevel lowest);

    // Receives every line as written (with its level prefix); for tests and overlays.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int addListener(Listener listener);
    static void removeListener(int id);
};

// Collects the lines logged during its lifetime.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Number of captured lines that contain the fragment.
    int count(std::string_view fragment) const;

  private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace engine
