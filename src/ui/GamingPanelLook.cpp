// The in-race panel's animator states and the street chase's sub-panels.
#include "ui/GamingPanelLook.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AnimatedPanel.h"
#include "ui/GamingPanel.h"
#include "ui/kit/UiKit.h"

namespace {
using UiKit::Palette;

// Children of the panel's body that lie over the racing display, one at a time.
constexpr const char* kOverlays[] = {"PathPlayerFail",   "TrackRankList",      "GamingUnderArrest",
                                     "GamingAdmitGuilt", "GamingEscapeArrest", "GamingWinLawsuit"};

// Keys every overlay off, except `shown` (none when empty).
engine::AnimationClip& Overlays(engine::AnimationClip& clip, const std::string& shown) {
    // Every clip keys all the overlays at time 0, not just its own, so entering a state also
    // switches off whatever the previous one showed. With "TrackRankList" as `shown`, that child
    // gets true and the other five false.
    for (const char* overlay : kOverlays)
        clip.active(std::string("Body/") + overlay, {{0, shown == overlay}});
    return clip;
}

void CloseOverlays(engine::AnimatorController& c, const std::string& state) {
    // Works on a copy of the state's present clip, so the panel's own show or hide keys are kept
    // and the overlay keys are added to them. The state must already exist, as the lookup's result
    // is used directly.
    engine::AnimationClip clip = c.findState(state)->animation();
    c.state(state).clip(Overlays(clip, ""));
}

void AddOverlayState(engine::AnimatorController& c, const std::string& trigger,
                     const std::string& overlay) {
    engine::AnimationClip clip;
    // An overlay can be triggered from any state, even one where the body has shrunk away or is
    // off. These keys bring the body back at full size; without them its child would stay unseen.
    clip.active("Body", {{0, true}}).scale("Body", {{0, engine::Vec3::one()}});
    c.state(trigger).clip(Overlays(clip, overlay));
    // Trigger and state share one name, which lets GamingPanel ask for the state "UnderArrest"
    // after setting the trigger of that name.
    c.transition(engine::AnimatorController::kAnyState, trigger, trigger);
}

using Action = std::pair<const char*, void (GamingPanel::*)()>;

// A shaded layer over the racing display holding the sub-panel T: a card with a title, the
// money text and buttons stacked from its lower edge upwards, each reporting its click first.
template <class T>
T* SubPanel(GamingPanel& gaming, engine::Transform& body, const std::string& name,
            const char* title, std::initializer_list<Action> buttons) {
    engine::GameObject* root = UiKit::Fill(body, name);
    root->addComponent<engine::Image>()->setColor(Palette::kShade);
    auto* panel = root->addComponent<T>();
    engine::Transform& card = UiKit::Panel(root->transform(), "Card", {0.5f, 0.5f}, {0, 0},
                                           {600, 640}, Palette::kSurface, 32)
                                  ->transform();
    UiKit::Label(card, "Title", UiKit::Term(title), {0.5f, 1.0f}, {0, -40}, {560, 80}, 52,
                 Palette::kAccent);
    panel->mMoneyText = UiKit::Label(card, "Money", "", {0.5f, 1.0f}, {0, -140}, {560, 72}, 44);
    // The first button listed is the lowest: three buttons stand at 60, 180 and 300 above the
    // card's lower edge. Steps of 120 with buttons 96 high leave 24 between them.
    float y = 60.0f;
    for (const auto& [term, action] : buttons) {
        // The term key serves three times: for the label, as the button's object name and as the
        // name reported to OnButtonClick. Changing a key therefore changes the reported name as
        // well.
        const std::string button = term;
        UiKit::MakeButton(card, button, UiKit::Term(term), {0.5f, 0.0f}, {0, y}, {440, 96},
                          Palette::kAccent, [&gaming, button, action = action] {
                              gaming.OnButtonClick(button);
                              (gaming.*action)();
                          });
        y += 120.0f;
    }
    root->setActive(false);
    return panel;
}
}  // namespace

engine::AnimatorController GamingPanelController() {
    engine::AnimatorController c = PanelController();
    CloseOverlays(c, "Shown");
    CloseOverlays(c, "Hiding");
    // The second name must be one of kOverlays and also the name of a child of the body. One that
    // is not in the list matches no key, and the state would show the body with no overlay.
    AddOverlayState(c, "ReLife", "PathPlayerFail");
    AddOverlayState(c, "RankList", "TrackRankList");
    AddOverlayState(c, "UnderArrest", "GamingUnderArrest");
    AddOverlayState(c, "AdmitGuilt", "GamingAdmitGuilt");
    AddOverlayState(c, "EscapeArrest", "GamingEscapeArrest");
    AddOverlayState(c, "WinLawsuit", "GamingWinLawsuit");
    return c;
}

void BuildStreetEndScreens(GamingPanel& gaming, engine::Transform& body) {
    // Breaking out leaves the arrest at once, whereas admitting guilt first opens the next
    // sub-panel, whose close button then leaves. Hiring a lawyer only asks for the video.
    gaming.mUnderArrest =
        SubPanel<GamingUnderArrest>(gaming, body, "GamingUnderArrest", "arrest_title",
                                    {{"arrest_break_out", &GamingPanel::OnClickBreakOut},
                                     {"arrest_admit_guilt", &GamingPanel::OnClickAdmitGuilt},
                                     {"arrest_hire_lawyer", &GamingPanel::OnClickHireLawyer}});
    gaming.mAdmitGuilt =
        SubPanel<GamingAdmitGuilt>(gaming, body, "GamingAdmitGuilt", "arrest_guilty_title",
                                   {{"close", &GamingPanel::OnHideAdmitGuilt}});
    gaming.mWinLawsuit =
        SubPanel<GamingWinLawsuit>(gaming, body, "GamingWinLawsuit", "arrest_lawsuit_title",
                                   {{"arrest_free_to_go", &GamingPanel::OnClickFreeToGo},
                                    {"arrest_sue_for_damage", &GamingPanel::OnClickSueForDamage}});
    gaming.mEscapeArrest =
        SubPanel<GamingEscapeArrest>(gaming, body, "GamingEscapeArrest", "escape_title",
                                     {{"escape_home", &GamingPanel::OnClickHome},
                                      {"escape_next_bank", &GamingPanel::OnClickNextBank}});
}
