// The steering strip's look, the lesson overlay and the painted arrows of its two tips.
#include "ui/StreetHud.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "ui/GamingPanel.h"
#include "ui/GamingRocker.h"
#include "ui/Painter.h"
#include "ui/TipsControl.h"
#include "ui/kit/UiKit.h"

namespace {
using engine::Vec2;
using engine::Vec3;
using UiKit::Palette;
using UiKit::Term;

// Builds the steering strip and the lesson overlay entirely in code and wires them to their
// components. BuildStrip sends pointer presses and releases to a GamingRocker and hands that
// rocker to the panel. BuildTips makes the overlay's card, arrow, buttons and animator and fills
// in the fields TipsControl works with. The object names matter, for the animation finds the arrow
// by its path.
constexpr float kStripHeight = 520.0f;  // reference pixels from the bottom of the screen
constexpr float kArrowPop = 0.8f;
constexpr float kArrowPopSeconds = 0.25f;

// A thick chevron pointing left or right, white so the image tints it.
engine::Sprite Arrow(bool right) {
    using P = Painter;
    // An eighth of a turn, 45 degrees in radians. The two bars are centred 24 pixels above and
    // below the middle line (56 and 104 around 80) and lean opposite ways, so they form a chevron;
    // swapping the sign of the turn mirrors it.
    constexpr float kEighth = 0.785398f;
    const float turn = right ? -kEighth : kEighth;
    P p(160, 160);
    p.paint(P::TurnedBox(80, 56, 12, 44, 10, turn), engine::Color::white());
    p.paint(P::TurnedBox(80, 104, 12, 44, 10, -turn), engine::Color::white());
    return p.sprite();
}

engine::GameObject* BuildStrip(GamingPanel& gaming, engine::Transform& body) {
    engine::GameObject* strip =
        UiKit::Element(body, "GamingRocker", {0.5f, 0.0f}, {0, 0}, {720, kStripHeight});
    // The element is made 720 wide and then stretched: with anchors at 0 and 1 across, a size
    // delta of 0 means the full width of the body. Both anchors sit at the bottom edge, so there
    // the delta is the height itself, 520.
    auto& rect = engine::RectTransform::of(*strip);
    rect.setAnchorMin({0, 0});
    rect.setAnchorMax({1, 0});
    rect.setSizeDelta({0, kStripHeight});
    strip->addComponent<engine::NoDraw>();
    auto* area = strip->addComponent<engine::PointerEvents>();
    auto* rocker = strip->addComponent<GamingRocker>();
    // TipsControl::OnClickHide reaches the strip's object through this field to switch it on, so
    // the rocker has to point at itself.
    rocker->mGamingRocker = rocker;
    // The raw pointer is captured because the rocker and the pointer events sit on the same object
    // and go together.
    area->onDown.add([rocker](const engine::PointerData&) { rocker->OnClickDynamicRocker(); });
    area->onUp.add([rocker](const engine::PointerData&) { rocker->OnClickReleaseRocker(); });
    // The strip's guide: a rail with an arrow at each end.
    engine::Image* rail = UiKit::Panel(strip->transform(), "Rail", {0.5f, 0.0f}, {0, 120},
                                       {600, 12}, engine::Color(1, 1, 1, 0.25f), 6);
    // The rail is only a guide; a finger that lands on it must still reach the strip.
    rail->raycastTarget = false;
    // The arrows mirror each other: the left one is set 24 in from the left edge, the right one 24
    // in from the right edge.
    for (bool right : {false, true}) {
        UiKit::Picture(strip->transform(), right ? "RightArrow" : "LeftArrow",
                       {right ? 1.0f : 0.0f, 0.0f}, {right ? -24.0f : 24.0f, 78}, {96, 96},
                       Arrow(right), engine::Color(1, 1, 1, 0.35f));
    }
    gaming.mGamingRocker = rocker;
    return strip;
}

// "ShowLeft" and "ShowRight" pop the tip's arrow in.
engine::AnimatorController TipsController() {
    const Vec3 small{kArrowPop, kArrowPop, 1};
    engine::AnimatorController c;
    engine::AnimationClip idle;
    engine::AnimationClip pop;
    // The path starts below the object that carries the animator, the one named "TipsControl".
    // Renaming "Tip_1", "Card" or "Arrow" in BuildTips would leave the clip without its target.
    // The arrow grows from 0.8 to full size in a quarter of a second.
    pop.scale("Tip_1/Card/Arrow", {{0, small}, {kArrowPopSeconds, Vec3::one()}});
    c.state("Idle").clip(idle);
    c.state("Left").clip(pop);
    c.state("Right").clip(pop);
    // Leaving from any state lets a trigger work whichever arrow popped last. Both states play the
    // same clip, since the picture itself is changed by TipsControl.
    c.transition(engine::AnimatorController::kAnyState, "Left", "ShowLeft");
    c.transition(engine::AnimatorController::kAnyState, "Right", "ShowRight");
    return c;
}

// The button starts hidden and appears through TipsControl::DisplayContinueButton. Capturing tips
// by reference relies on the card lying inside the overlay that carries the TipsControl, so the
// button does not outlive it.
engine::Button* ContinueButton(TipsControl& tips, engine::Transform& card, const std::string& name,
                               float x) {
    engine::Button* button = UiKit::MakeButton(
        card, name, Term("tips_continue"), {0.5f, 0.0f}, {x, 36}, {300, 96}, Palette::kGo,
        [&tips] { tips.OnTurmContinue(); }, 36);
    button->gameObject().setActive(false);
    return button;
}

TipsControl* BuildTips(engine::Transform& body) {
    engine::GameObject* root = UiKit::Fill(body, "TipsControl");
    auto* tips = root->addComponent<TipsControl>();
    engine::GameObject* tip = UiKit::Fill(root->transform(), "Tip_1");
    tip->addComponent<engine::Image>()->setColor(engine::Color(0, 0, 0, 0.45f));
    engine::Transform& card = UiKit::Panel(tip->transform(), "Card", {0.5f, 0.5f}, {0, 80},
                                           {600, 560}, Palette::kSurface, 32)
                                  ->transform();
    UiKit::Label(card, "Title", Term("tips_title"), {0.5f, 1.0f}, {0, -36}, {540, 60}, 44,
                 Palette::kAccent);
    // These two sprites are also how TipsControl knows which tip is on show: it compares the
    // picture with them. The picture must therefore start as mLeftMove, or the first continue
    // press would not match the first tip.
    tips->mLeftMove = Arrow(false);
    tips->mRightMove = Arrow(true);
    tips->mTipsImage = UiKit::Picture(card, "Arrow", {0.5f, 0.5f}, {0, 40}, {180, 180},
                                      tips->mLeftMove, Palette::kText);
    engine::Text* message = UiKit::Label(card, "Message", Term("tips_steer"), {0.5f, 0.5f},
                                         {0, -100}, {540, 80}, 30, Palette::kTextDim);
    message->setWrap(true);
    // All three continue buttons share one place on the card; mNumber decides which of them is
    // shown, so they are not meant to be visible together.
    tips->mFirstContinueButton = ContinueButton(*tips, card, "Continue", -140);
    tips->mSecondContinueButton = ContinueButton(*tips, card, "Continue2", -140);
    tips->mThirdContinuButton = ContinueButton(*tips, card, "Continue3", -140);
    UiKit::MakeButton(
        card, "Hide", Term("tips_skip"), {0.5f, 0.0f}, {160, 36}, {220, 96}, Palette::kSurfaceLight,
        [tips] { tips->OnClickHide(1); }, 32);
    // The first element, index 0, belongs to lesson 1, which is the number the hide button passes.
    tips->mTeachingTips.emplace_back(tip);
    // Only the tip is hidden. The root stays active, so TipsControl and its animator are there
    // before the lesson begins.
    tip->setActive(false);
    auto* animator = root->addComponent<engine::Animator>();
    animator->setController(TipsController());
    tips->mTipsAnimator = animator;
    return tips;
}
}  // namespace

TipsControl* BuildStreetHud(GamingPanel& gaming, engine::Transform& body) {
    // The strip is built first so that the overlay, a later child of the same body, lies over it.
    BuildStrip(gaming, body);
    return BuildTips(body);
}
