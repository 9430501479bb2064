// The mode picker: the stored choice, the cards' look and the switch to the chosen race.
#include "ui/ModePicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/kit/UiKit.h"

namespace {
// Stores the chosen race mode by name and shows it on the cards. Both tables are indexed by the
// number of a RaceMode, so their order must follow the enum, and a renamed entry would no longer
// match choices already stored.
constexpr std::string_view kNames[] = {"path", "street", "track", "demo"};
// The free drive keeps no level: its display names the mode.
constexpr std::string_view kLevelTerms[] = {"home_level", "home_level_street", "home_level",
                                            "home_level_demo"};
}  // namespace

RaceMode ModePicker::StoredMode() {
    const std::optional<RaceMode> mode = ParseMode(engine::Prefs::getString(kModeKey));
    return mode.value_or(RaceMode::Path);
}

std::string_view ModePicker::ModeName(RaceMode mode) {
    return kNames[static_cast<int>(mode)];
}

std::optional<RaceMode> ModePicker::ParseMode(std::string_view name) {
    // The match is exact; an empty or unknown name yields nullopt, which StoredMode turns into the
    // path race.
    for (int i = 0; i < kModeCount; ++i) {
        if (kNames[i] == name) return static_cast<RaceMode>(i);
    }
    return std::nullopt;
}

std::string ModePicker::LevelText(RaceMode mode, int level) {
    // Level 0 displays as 1, and the saturating add keeps the largest int from overflowing.
    return UiKit::Term(kLevelTerms[static_cast<int>(mode)],
                       std::to_string(engine::saturatingAdd(level, 1)));
}

void ModePicker::awake() {
    mRaceMode = StoredMode();
    ShowChoice();
}

void ModePicker::OnClickMode(int mode) {
    if (mode < 0 || mode >= kModeCount) return;
    const auto picked = static_cast<RaceMode>(mode);
    // Tapping the card already chosen must not put its race in place again.
    if (picked == mRaceMode) return;
    mRaceMode = picked;
    engine::Prefs::setString(kModeKey, ModeName(picked));
    ShowChoice();
    // The member and the preference already hold the new mode here, so the callback can rely on
    // either.
    if (mSwitchRace) mSwitchRace(picked);
    if (MainUI::mInstance && MainUI::mInstance->mHomePanel)
        MainUI::mInstance->mHomePanel->UpdateProfile();
}

void ModePicker::ShowChoice() {
    for (int i = 0; i < kModeCount; ++i) {
        if (!mModeCards[i]) continue;
        const bool chosen = static_cast<int>(mRaceMode) == i;
        mModeCards[i]->setColor(chosen ? UiKit::Palette::kAccent : UiKit::Palette::kSurfaceLight);
    }
}
