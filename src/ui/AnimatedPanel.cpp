// The show and hide animations every main-interface panel shares.
#include "ui/AnimatedPanel.h"

namespace {
using engine::Vec3;

constexpr float kShowSeconds = 0.2f;
constexpr float kHideSeconds = 0.15f;
constexpr float kHiddenScale = 0.92f;
}  // namespace

// Both triggers work from any state, so a panel can be shown again while it is still shrinking.
engine::AnimatorController PanelController() {
    engine::AnimatorController c;
    const Vec3 small{kHiddenScale, kHiddenScale, 1};
    engine::AnimationClip show;
    // The body is switched on at time 0, otherwise its growth from 0.92 to full size would not be
    // seen.
    show.active("Body", {{0, true}}).scale("Body", {{0, small}, {kShowSeconds, Vec3::one()}});
    engine::AnimationClip hide;
    // The body stays on until 0.15 seconds, when the shrinking ends; switching it off sooner would
    // cut the animation short.
    hide.scale("Body", {{0, Vec3::one()}, {kHideSeconds, small}})
        .active("Body", {{0, true}, {kHideSeconds, false}});
    engine::AnimationClip hidden;
    hidden.active("Body", {{0, false}});
    c.state("Hidden").clip(hidden);
    c.state("Shown").clip(show);
    c.state("Hiding").clip(hide);
    c.transition(engine::AnimatorController::kAnyState, "Shown", "ShowPanel");
    c.transition(engine::AnimatorController::kAnyState, "Hiding", "HidePanel");
    return c;
}
