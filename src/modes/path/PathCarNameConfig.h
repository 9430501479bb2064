// PathCarNameConfig: the path race's table of opponent names (one per line of its text asset)
// and the national flag pictures the cars' name plates show.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

class PathCarNameConfig : public engine::Component {
  public:
    std::string mCarNameConfig;  // the text of the name table, set in the scene
    std::vector<std::string> mAmeraicanName;
    std::vector<engine::Sprite> mNationalFlagSprites;

  protected:
    // Before any other object's first frame: the names are read by index from then on.
    void awake() override;
};
