// ModePicker: the home screen's choice of race mode: the path race, the street chase, the
// track race and the free drive in the vehicle arena side by side. The choice is kept in the
// preference store (not in the account, so the save file's layout stays as it is) and comes back at
// the next launch; a new player starts on the path race. Picking a mode has the scene that holds
// the races put that mode's race in place, so the start button starts it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Image;
}  // namespace engine

enum class RaceMode { Path = 0, Street = 1, Track = 2, Demo = 3 };

class ModePicker : public engine::Component {
  public:
    static constexpr const char* kModeKey = "RaceMode";
    static constexpr int kModeCount = 4;

    // The stored choice; none stored or an unknown one: the path race.
    static RaceMode StoredMode();
    static std::string_view ModeName(RaceMode mode);  // "path", "street", "track", "demo"
    static std::optional<RaceMode> ParseMode(std::string_view name);
    // The level display of a mode for an account level (counted from 0; players count from 1).
    static std::string LevelText(RaceMode mode, int level);

    RaceMode mRaceMode = RaceMode::Path;
    std::array<engine::Ref<engine::Image>, kModeCount> mModeCards;  // lit when chosen
    // Puts the mode's race in place; set by the scene that holds the races.
    std::function<void(RaceMode)> mSwitchRace;

    // The cards' buttons, each wired with its mode's number.
    void OnClickMode(int mode);

  protected:
    void awake() override;

  private:
    void ShowChoice();
};
