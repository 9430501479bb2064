// RaceNamePlates: which name plates over the race's cars show. Only the few opponents nearest
// the camera carry one, fading out with distance, and a plate that would cover a part of the
// interface is hidden, so the start's crowd of cars reads as cars, not as a knot of labels.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

class RaceNamePlates : public engine::Component {
  public:
    // Plates on show at most.
    static constexpr int kShownPlates = 3;
    // Metres from the camera: a plate is whole from kNearWhole to kFadeStart and gone from
    // kFadeEnd on. Nearer than kNearWhole it thins out to nothing at kNearGone, where it would
    // fill half the screen.
    static constexpr float kNearGone = 5.0f;
    static constexpr float kNearWhole = 9.0f;
    static constexpr float kFadeStart = 15.0f;
    static constexpr float kFadeEnd = 40.0f;

    // One car's plate as the camera sees it this frame.
    struct Candidate {
        float mDistance = 0.0f;  // from the camera, metres
        engine::UiRect mScreen;  // screen pixels
        bool mInFront = false;   // before the camera
    };

    // The parts of the interface no plate may cover (the status line, the progress bar).
    std::vector<engine::Ref<engine::RectTransform>> mInterfaceRects;

    // Each candidate's opacity, 0 for a hidden plate: the `shown` nearest ones in front of the
    // camera between kNearGone and kFadeEnd that cover none of `interface`, faded at both ends.
    static std::vector<float> Select(const std::vector<Candidate>& candidates,
                                     const std::vector<engine::UiRect>& interface,
                                     int shown = kShownPlates);

  protected:
    void lateUpdate() override;

  private:
    // Shows or hides the plate and sets its opacity, from each graphic's own alpha.
    void Apply(engine::Canvas& plate, float opacity);

    std::unordered_map<const engine::Graphic*, float> mOwnAlpha;
    // Scratch kept from frame to frame: the plates, their candidates and the interface.
    std::vector<engine::Canvas*> mPlates;
    std::vector<Candidate> mCandidates;
    std::vector<engine::UiRect> mInterface;
};
