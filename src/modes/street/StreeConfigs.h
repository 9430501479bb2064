// StreeConfigs: reads the street's level table into the builder's level list when it is
// created, row n of the text into entry n; a bad number stops the reading where it stands.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modes/street/LevelBlockNumber.h"

class StreeManager;

class StreeConfigs : public engine::Component {
  public:
    engine::Ref<StreeManager> mStreeManager;
    std::string mBlockConfig;  // the level table's text

    // Writes the rows of text into levels, entries at or beyond its size left out. False
    // (logged) when a field is not a whole number: what came before it stays written.
    static bool ReadLevels(const std::string& text, std::vector<LevelBlockNumber>& levels);

  protected:
    void awake() override;
};
