// SaveFolder: the copies of one save on disk (the save, its backup, the copies set aside beside
// it and the temporaries of interrupted saves), read with the save key in use, and the order in
// which a launch looks among them for the account it plays. Reading here changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/SaveFile.h"

class SaveFolder {
  public:
    enum class Role { Save, Backup, SetAside, Temporary };

    struct Copy {
        Role role = Role::Save;
        std::string path;
        SaveFile::Reading reading;
    };

    // Where a launch finds its account.
    struct Choice {
        Copy save;
        Copy backup;                 // read only when the save is missing or damaged
        std::vector<Copy> looked;    // every other copy read, in the order looked at
        std::optional<Copy> source;  // whose account is played; none: a new account
        // Set when a copy that had to be read could not be, for a reason that may pass
        // (permissions, I/O): then nothing may be changed, lest a good file be replaced.
        std::string stop;

        bool keyMayBeWrong() const;
    };

    explicit SaveFolder(std::string savePath);

    const std::string& savePath() const { return savePath_; }
    std::string backupPath() const { return savePath_ + ".bak"; }
    static const char* RoleName(Role role);

    Copy read(Role role, const std::string& path) const;
    // The save and the backup (also when missing), then the set-aside copies and the
    // temporaries, newest first.
    std::vector<Copy> list() const;
    // The save when it reads. When it is missing or damaged: the backup; when that is missing
    // or damaged too: the newest temporary of an interrupted save that reads (skipping those of
    // a writer still running), then the newest set-aside copy that reads (one set aside under
    // another save key reads again once that key is back).
    Choice choose() const;

  private:
    std::string savePath_;
    SaveFile format_;
};
