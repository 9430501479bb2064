// The track race's drag steering and its desktop keys, as steering targets of the current race.
#include "ui/TrackDragSteering.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/NoDraw.h"
#include "engine/ui/PointerEvents.h"
#include "race/CurrentRace.h"
#include "ui/HomePanel.h"
#include "ui/MainUI.h"
#include "ui/kit/UiKit.h"

namespace {
// Turns drags and the A and D keys into steering targets for the current race. start hooks the
// handlers to the touch area: a press records where the finger and the car are, each drag computes
// the target from those two, and a release ends it. The keys work apart from that, in update,
// nudging the present target each frame. Neither acts on a race that lacks a steering target or a
// lane band.
bool IsGameStart() {
    const MainUI* ui = MainUI::mInstance;
    return ui && ui->mHomePanel && ui->mHomePanel->mIsGameStart;
}
}  // namespace

void TrackDragSteering::start() {
    if (!mEventTrigger) return;
    listeners_ = {
        mEventTrigger->onDown.add([this](const engine::PointerData& d) { OnPointDown(d); }),
        mEventTrigger->onUp.add([this](const engine::PointerData&) { OnPointUp(); }),
        mEventTrigger->onDrag.add([this](const engine::PointerData& d) { OnPointDrag(d); }),
    };
    // Remembers the area that really holds the listeners, so onDestroy removes them from there
    // even if mEventTrigger has been changed since. Left empty, it tells onDestroy that nothing
    // was hooked.
    listenedArea_ = mEventTrigger;
}

void TrackDragSteering::onDestroy() {
    if (!listenedArea_) return;
    // The indices follow the order in start: down, up, drag.
    listenedArea_->onDown.remove(listeners_[0]);
    listenedArea_->onUp.remove(listeners_[1]);
    listenedArea_->onDrag.remove(listeners_[2]);
}

void TrackDragSteering::OnPointDown(const engine::PointerData& data) {
    const CurrentRace* race = CurrentRace::Get();
    RaceCar player;
    // Without a steering target or a player's car the press is not taken, and the drags after it
    // do nothing.
    if (!race || !race->SteeringTarget() || !race->GetCar(0, player)) return;
    mIsPressed = true;
    mMouseStartX = data.position.x;
    mXOffset = player.mLane;
}

void TrackDragSteering::OnPointDrag(const engine::PointerData& data) {
    CurrentRace* race = CurrentRace::Get();
    const int width = engine::Screen::width();
    // The width check also guards the division below.
    if (!mIsPressed || !race || width <= 0) return;
    const std::optional<engine::Vec2> band = race->LaneBand();
    if (!band) return;
    // Measured from the start of the drag, not from the last event, so errors do not add up. On a
    // screen 1000 wide with a band from -4 to 4, a finger 250 to the right gives 250 / 500 * 8 = 4
    // added to the car's starting offset.
    race->SetSteeringTarget(mXOffset + (data.position.x - mMouseStartX) /
                                           (static_cast<float>(width) * kBandScreenShare) *
                                           (band->y - band->x));
}

void TrackDragSteering::OnPointUp() {
    mIsPressed = false;
}

void TrackDragSteering::update() {
    const bool left = engine::Input::getKey(engine::Key::A);
    const bool right = engine::Input::getKey(engine::Key::D);
    // Both keys held cancel out, just like neither.
    if (left == right || !IsGameStart()) return;
    CurrentRace* race = CurrentRace::Get();
    const std::optional<float> target = race ? race->SteeringTarget() : std::nullopt;
    const std::optional<engine::Vec2> band = race ? race->LaneBand() : std::nullopt;
    if (!target || !band) return;
    // For a band 8 wide and a frame of 0.02 seconds the step is 0.16, so the speed does not depend
    // on the frame rate.
    const float step = (band->y - band->x) / kKeyBandSeconds * engine::Time::deltaTime();
    race->SetSteeringTarget(*target + (right ? step : -step));
}

TrackDragSteering* BuildTrackSteering(engine::Transform& body) {
    engine::GameObject* area = UiKit::Fill(body, "TrackDragArea");
    area->addComponent<engine::NoDraw>();
    auto* steering = area->addComponent<TrackDragSteering>();
    // Set here so that start finds the area; with none it would hook no handlers.
    steering->mEventTrigger = area->addComponent<engine::PointerEvents>();
    area->setActive(false);
    return steering;
}
