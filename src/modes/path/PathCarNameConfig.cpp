// PathCarNameConfig: every line of the table is a name, empty lines included.
#include "modes/path/PathCarNameConfig.h"

#include "core/CsvTable.h"

void PathCarNameConfig::awake() {
    std::vector<std::string> lines = CsvTable::lines(mCarNameConfig);
    mAmeraicanName.insert(mAmeraicanName.end(), lines.begin(), lines.end());
}
