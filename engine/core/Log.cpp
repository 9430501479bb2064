// The developer log: one lock around the sinks (standard error, the log file, listeners).
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/core/FileIO.h"

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    int nextListener = 1;
    std::map<int, Log::Listener> listeners;
};

// Never destroyed, so that lines logged by static destructors at exit still have a home.
LogState& state() {
    static LogState* s = new LogState();
    return *s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

// Listeners run under the lock so that lines reach them in order; they must not log.
void write(LogLevel level, std::string_view text) {
    std::string line = prefix(level);
    line += text;
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    for (auto& [id, listener] : s.listeners)
        listener(level, line);
}

}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::openFile(const std::string& path) {
    std::string reason;
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        auto slash = path.find_last_of('/');
        if (slash == std::string::npos || slash == 0 ||
            FileIO::ensureFolder(path.substr(0, slash), &reason)) {
            s.file = std::fopen(path.c_str(), "a");
            if (!s.file) reason = std::strerror(errno);
        }
    }
    if (!reason.empty()) error("cannot open log file " + path + ": " + reason);
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::setEchoToStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::setEchoLevel(LogLevel lowest) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echoLevel = lowest;
}

int Log::addListener(Listener listener) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

// Registered in the body, once lines_ exists, since another thread may log at any moment.
LogCapture::LogCapture() {
    id_ = Log::addListener([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    Log::removeListener(id_);
}

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const std::string& line : lines_) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
