// The ghost command of laneclash: what the stored ghosts of the player's best finishes hold.
#pragma once

#include <iosfwd>
#include <optional>

// One line per ghost file in the data folder's "Ghosts" folder (only level's, when given): its
// mode and level, time, frames, size and when it was recorded, or why it does not read.
// Changes nothing. Returns 0, or 1 when the folder cannot be listed.
int RunGhostShow(std::optional<int> level, std::ostream& out, std::ostream& err);
