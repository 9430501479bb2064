// The name plates' choice: nearest first, never over the interface, faded with distance.
#include "ui/RaceNamePlates.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "race/CurrentRace.h"

namespace {
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The plate's rectangle on screen: its size in metres (units times the metres per unit of its
// scale) seen at its distance through the camera's vertical field of view.
RaceNamePlates::Candidate Project(const engine::Canvas& plate, const engine::Camera& camera) {
    RaceNamePlates::Candidate seen;
    const engine::Transform& t = plate.transform();
    const engine::Vec3 screen = camera.worldToScreenPoint(t.position());
    seen.mDistance = engine::Vec3::distance(t.position(), camera.transform().position());
    seen.mInFront = screen.z > camera.nearClip;
    if (!seen.mInFront) return seen;
    const float tanHalf = std::tan(camera.fieldOfView * engine::kDegToRad * 0.5f);
    const float pixelsPerMetre =
        static_cast<float>(engine::Screen::height()) / (2 * screen.z * tanHalf);
    const engine::RectTransform& rect = engine::RectTransform::of(plate.gameObject());
    const engine::Vec2 size = rect.sizeDelta() * (t.lossyScale().x * pixelsPerMetre);
    const engine::Vec2 centre{screen.x, screen.y};
    const engine::Vec2 below{size.x * rect.pivot().x, size.y * rect.pivot().y};
    seen.mScreen = {centre - below, centre - below + size};
    return seen;
}
}  // namespace

std::vector<float> RaceNamePlates::Select(const std::vector<Candidate>& candidates,
                                          const std::vector<engine::UiRect>& interface, int shown) {
    std::vector<float> opacity(candidates.size(), 0.0f);
    std::vector<std::size_t> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return candidates[a].mDistance < candidates[b].mDistance;
    });
    int left = shown;
    for (std::size_t i : order) {
        if (left <= 0) break;
        const Candidate& c = candidates[i];
        if (!c.mInFront || !(c.mDistance > kNearGone && c.mDistance < kFadeEnd)) continue;
        // A plate behind the status line is not worth a slot: the next car may be in the clear.
        const bool covers =
            std::any_of(interface.begin(), interface.end(),
                        [&](const engine::UiRect& r) { return Overlap(c.mScreen, r); });
        if (covers) continue;
        const float near = engine::clamp01((c.mDistance - kNearGone) / (kNearWhole - kNearGone));
        const float far =
            1.0f - engine::clamp01((c.mDistance - kFadeStart) / (kFadeEnd - kFadeStart));
        opacity[i] = near * far;
        --left;
    }
    return opacity;
}

// After the cars and the camera rig have moved, so the plates are judged where they are drawn.
void RaceNamePlates::lateUpdate() {
    CurrentRace* race = CurrentRace::Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!race || !camera) return;
    mPlates.clear();
    mCandidates.clear();
    for (int car = 0; car < race->CarCount(); ++car) {
        engine::Canvas* plate = race->CarPlate(car);
        if (!plate) continue;
        // The player's place is in the status line; its own plate would only hide the road.
        if (car == 0) {
            Apply(*plate, 0.0f);
            continue;
        }
        mPlates.push_back(plate);
        const engine::Camera& sees = plate->worldCamera ? *plate->worldCamera : *camera;
        mCandidates.push_back(Project(*plate, sees));
    }
    mInterface.clear();
    for (const engine::Ref<engine::RectTransform>& rect : mInterfaceRects)
        if (rect && rect->laidOut()) mInterface.push_back(rect->screenRect());
    const std::vector<float> opacity = Select(mCandidates, mInterface);
    for (std::size_t i = 0; i < mPlates.size(); ++i)
        Apply(*mPlates[i], opacity[i]);
}

void RaceNamePlates::Apply(engine::Canvas& plate, float opacity) {
    const bool shown = opacity > 0.0f;
    if (plate.enabled() != shown) plate.setEnabled(shown);
    if (!shown) return;
    for (engine::Graphic* graphic : plate.gameObject().getComponentsInChildren<engine::Graphic>()) {
        const float own = mOwnAlpha.try_emplace(graphic, graphic->alpha()).first->second;
        engine::Color color = graphic->color();
        color.a = own * opacity;
        graphic->setColor(color);
    }
}
