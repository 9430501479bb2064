// The save file commands of laneclash: print the account, check the save file.
#pragma once

#include <cstdint>
#include <iosfwd>

// Needs no other World to exist. Sets up the account store as a launch does (creating the default
// account and its file when there is none) and prints the "Account" item as JSON. The seed feeds
// the account identifier of a new account. Returns the exit status.
int RunSaveShow(std::ostream& out, std::uint64_t seed);
// Decodes the save file without writing, moving or creating anything: 0 and "ok: <path>" when
// it reads, 1 and one line on err when it is unreadable or missing.
int RunSaveCheck(std::ostream& out, std::ostream& err);
