// PathCarNameConfig: every line of the table is a name, empty lines included.
#include "modes/path/PathCarNameConfig.h"

#include <string>

#include "core/CsvTable.h"
#include "engine/core/Log.h"

// Fills the name list from the table's text; a short list is only reported, not padded.
void PathCarNameConfig::awake() {
    std::vector<std::string> lines = CsvTable::lines(mCarNameConfig);
    // Appends, so names already in the list keep their indices and count towards the size checked
    // below.
    mAmeraicanName.insert(mAmeraicanName.end(), lines.begin(), lines.end());
    // With 101 entries, indices 0 to 100, nothing is logged; 100 entries warn.
    if (mAmeraicanName.size() < static_cast<std::size_t>(kNamesDrawnFrom))
        engine::Log::warning("PathCarNameConfig: the name table has " +
                             std::to_string(mAmeraicanName.size()) +
                             " lines, the race draws from " + std::to_string(kNamesDrawnFrom) +
                             "; opponents drawn past its end keep the names they have");
}
