// The ghost command.
#include "app/GhostCommands.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "race/GhostFile.h"

namespace {

// The "?" remains when gmtime_r cannot turn the count into a date; 0 gives "1970-01-01 00:00:00
// UTC".
std::string UtcText(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    char text[32] = "?";
    if (gmtime_r(&when, &parts)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

// Uses the ghost's contents, so it is called only for a reading whose read() is true.
std::string Describe(const GhostFile::Reading& reading) {
    const Ghost& ghost = reading.ghost;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", static_cast<double>(ghost.Seconds()));
    return ghost.mLevel.mMode + " level " + std::to_string(ghost.mLevel.mLevel) + ": " + seconds +
           ", " + std::to_string(ghost.mPoses.size()) + " frames, " +
           std::to_string(reading.bytes) + " bytes, recorded " + UtcText(ghost.mRecordedAt);
}

}  // namespace

int RunGhostShow(std::optional<int> level, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    const std::string folder = GhostFile::Folder();
    std::error_code error;
    if (!fs::exists(folder, error)) {
        out << "no ghosts stored (" << folder << " does not exist)\n";
        return 0;
    }
    std::vector<std::string> files;
    // The error code is tested before each step, because a failed increment also ends the
    // iteration and would otherwise look like a complete listing.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".ghost") files.push_back(it->path().string());
    }
    if (error) {
        err << "laneclash: cannot list " << folder << ": " << error.message() << '\n';
        return 1;
    }
    // A directory is listed in no fixed order, so sorting keeps the output the same between runs.
    // The order is by text: a name ending in -10.ghost comes before the same name with -2.ghost.
    std::sort(files.begin(), files.end());
    int shown = 0;
    for (const std::string& path : files) {
        // A file that cannot be read still gets its line and does not change the exit status. The
        // dash in the name test matters: for level 5, "-5.ghost" matches path-5.ghost but not
        // path-15.ghost.
        const GhostFile::Reading reading = GhostFile::Read(path, std::nullopt);
        // A file that does not read goes by the level its name gives.
        const bool ofLevel =
            !level || (reading.read() ? reading.ghost.mLevel.mLevel == *level
                                      : path.ends_with("-" + std::to_string(*level) + ".ghost"));
        if (!ofLevel) continue;
        if (reading.read())
            out << Describe(reading) << " (" << path << ")\n";
        else
            out << path << ": does not read (" << reading.reason << ")\n";
        ++shown;
    }
    if (shown == 0)
        out << "no ghosts stored" << (level ? " for level " + std::to_string(*level) : "") << " in "
            << folder << '\n';
    return 0;
}
