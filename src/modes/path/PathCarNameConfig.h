// PathCarNameConfig: the path race's table of opponent names (one per line of its text asset)
// and the national flag pictures the cars' name plates show.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class PathCarNameConfig : public engine::Component {
  public:
    // The home panel draws the opponents' names from the first this many lines.
    static constexpr int kNamesDrawnFrom = 101;

    std::string mCarNameConfig;  // the text of the name table, set in the scene
    std::vector<std::string> mAmeraicanName;
    std::vector<engine::Sprite> mNationalFlagSprites;

  protected:
    // Before any other object's first frame: the names are read by index from then on. A table
    // too short to draw from is named in one warning; opponents past its end keep their names.
    void awake() override;
};
