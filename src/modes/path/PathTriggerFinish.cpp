// Stub: filled in by the path race work.
#include "modes/path/PathTriggerFinish.h"

void PathTriggerFinish::GetCurrentCarRank() {}
int PathTriggerFinish::SortList(const std::vector<PlayerResult>& list) {
    return 0;
}
