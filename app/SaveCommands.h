// The save file commands of laneclash: show, check and list the save files, restore one. Only
// restore changes anything on disk.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// Needs no other World to exist. Prints, as JSON, the "Account" item a launch would play: the
// save, or the copy that recovery would restore (saying which on err), or the new account a
// first launch would make (the seed feeds its identifier). Returns the exit status: 1 when a
// copy cannot be read for a reason that may pass, which stops a launch too.
int RunSaveShow(std::ostream& out, std::ostream& err, std::uint64_t seed);
// Decodes the save file: 0 and "ok: <path>" when it reads, 1 and one line on err when it is
// unreadable or missing.
int RunSaveCheck(std::ostream& out, std::ostream& err);
// One line per copy of the save (the save, the backup, set-aside copies, temporaries of
// interrupted saves): whether it reads with the save key in use, and its level and money.
int RunSaveList(std::ostream& out, std::ostream& err);
// Makes the file (a path, or a name in the save folder) the save, the current save becoming
// the backup; a backup that would be lost that way is set aside first. Refuses, changing
// nothing, a file that does not read with the save key in use.
int RunSaveRestore(const std::string& file, std::ostream& out, std::ostream& err);
