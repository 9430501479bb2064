// Queues input events between frames and turns them into the per-frame state in beginFrame().
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

InputSystem& InputSystem::current() {
    return World::current().ensureService<InputSystem>();
}

// Unlike current(), this never adds the service, so merely reading input leaves the world
// unchanged. Null means no world or no input service.
InputSystem* InputSystem::currentOrNull() {
    World* world = World::currentOrNull();
    return world ? world->service<InputSystem>() : nullptr;
}

// Like the other event entry points, this only queues; held state and edges stay as they are until
// beginFrame() applies the queue in arrival order.
void InputSystem::mouseButtonDown(int button, Vec2 position) {
    queue_.push_back({EventKind::ButtonDown, button, position});
}
void InputSystem::mouseButtonUp(int button, Vec2 position) {
    queue_.push_back({EventKind::ButtonUp, button, position});
}
void InputSystem::mouseMoved(Vec2 position) {
    queue_.push_back({EventKind::MouseMove, 0, position});
}
void InputSystem::fingerDown(std::int64_t fingerId, Vec2 position) {
    queue_.push_back({EventKind::FingerDown, fingerId, position});
}
void InputSystem::fingerMoved(std::int64_t fingerId, Vec2 position) {
    queue_.push_back({EventKind::FingerMove, fingerId, position});
}
void InputSystem::fingerUp(std::int64_t fingerId, Vec2 position) {
    queue_.push_back({EventKind::FingerUp, fingerId, position});
}
// A cancel carries no position, and apply() reads none for it: the finger ends where it was last
// seen.
void InputSystem::fingerCanceled(std::int64_t fingerId) {
    queue_.push_back({EventKind::FingerCancel, fingerId, {}});
}

void InputSystem::pointerDown(std::int64_t id, Vec2 position) {
    if (id == kMousePointer)
        mouseButtonDown(0, position);
    else
        fingerDown(id, position);
}
void InputSystem::pointerMoved(std::int64_t id, Vec2 position) {
    if (id == kMousePointer)
        mouseMoved(position);
    else
        fingerMoved(id, position);
}
void InputSystem::pointerUp(std::int64_t id, Vec2 position) {
    if (id == kMousePointer)
        mouseButtonUp(0, position);
    else
        fingerUp(id, position);
}

void InputSystem::keyDown(Key key) {
    queue_.push_back({EventKind::KeyDown, static_cast<std::int64_t>(key), {}});
}
void InputSystem::keyUp(Key key) {
    queue_.push_back({EventKind::KeyUp, static_cast<std::int64_t>(key), {}});
}
void InputSystem::textEntered(std::string utf8) {
    queue_.push_back({EventKind::Text, 0, {}, std::move(utf8)});
}
void InputSystem::releaseAll() {
    queue_.push_back({EventKind::ReleaseAll, 0, {}});
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot hit a newer feeder.
int InputSystem::addFeeder(Feeder feeder) {
    feeders_.emplace_back(nextFeederId_, std::move(feeder));
    return nextFeederId_++;
}

void InputSystem::removeFeeder(int id) {
    std::erase_if(feeders_, [id](const auto& f) { return f.first == id; });
}

// The order matters: feeders queue their events first, then last frame's edges and movement are
// cleared, then the queue is applied, and the touch list is built from the result.
void InputSystem::beginFrame() {
    World* world = World::currentOrNull();
    const std::int64_t frame = world ? world->clock().frameCount() : 0;
    // By index and by id: a feeder may add or remove feeders while it runs.
    std::vector<int> finished;
    // The size is read again on each pass, so a feeder added by another feeder already runs in
    // this frame.
    for (std::size_t i = 0; i < feeders_.size(); ++i) {
        const int id = feeders_[i].first;
        // The call goes through a copy because the feeder may add or remove entries, which can
        // move or destroy the stored function while it runs. State a feeder keeps by value inside
        // itself is therefore lost after the call; keep it behind a reference or pointer.
        Feeder feeder = feeders_[i].second;
        if (!feeder(*this, frame)) finished.push_back(id);
    }
    // Finished feeders are removed after the loop, so their removal does not shift the indexes it
    // walks.
    for (int id : finished)
        removeFeeder(id);

    // Only the edges are reset. The held arrays carry over, since a button or key stays down until
    // an event releases it.
    std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
    std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    primaryDelta_ = {};
    inputString_.clear();
    // Fingers that ended last frame were kept so that touches() could report their final phase
    // once; now they go.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.phase = TouchPhase::Stationary;
        f.delta = {};
    }

    std::vector<Event> events;
    // The swap empties the queue before anything is applied, so each event is applied once.
    events.swap(queue_);
    for (const Event& e : events)
        apply(e);

    touches_.clear();
    for (const Finger& f : fingers_)
        touches_.push_back({static_cast<int>(f.id), f.position, f.delta, f.phase});
}

void InputSystem::apply(const Event& e) {
    const int index = static_cast<int>(e.id);
    switch (e.kind) {
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
            // A button outside 0 to 2 is dropped before it can move the pointer.
            if (index < 0 || index >= kMouseButtons) return;
            // The window reports motion before a press; a press elsewhere is a jump, not movement.
            primaryPosition_ = e.position;
            mouseHeld_[index] = e.kind == EventKind::ButtonDown;
            refreshButton(index);
            return;
        case EventKind::MouseMove:
            movePrimary(e.position);
            return;
        case EventKind::FingerDown:
            // A second down for a finger already on the screen is a move.
            if (liveFinger(e.id))
                apply({EventKind::FingerMove, e.id, e.position});
            else
                fingerDownNow(e.id, e.position);
            return;
        case EventKind::FingerMove:
        case EventKind::FingerUp:
            if (Finger* f = liveFinger(e.id)) {
                // Movement adds up over the frame: from x 10, events at 14 and 20 give a delta of
                // 10. An up event takes this path too, so its last stretch counts before the
                // finger ends.
                f->delta += e.position - f->position;
                f->position = e.position;
                // A finger that landed this frame keeps Began even if it has already moved, so its
                // start is not hidden from readers.
                if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
                // This must come before fingerEndNow(), which gives up the primary finger and
                // would lose the final movement.
                if (primaryIsFinger_ && primaryFinger_ == e.id) movePrimary(e.position);
                if (e.kind == EventKind::FingerUp) fingerEndNow(*f, TouchPhase::Ended);
            }
            return;
        case EventKind::FingerCancel:
            if (Finger* f = liveFinger(e.id)) fingerEndNow(*f, TouchPhase::Canceled);
            return;
        case EventKind::KeyDown:
            // The held state is tested before setKey() changes it, so key repeats type no further
            // characters.
            if (!key(static_cast<Key>(index))) typeKey(static_cast<Key>(index));
            setKey(index, true);
            return;
        case EventKind::KeyUp:
            setKey(index, false);
            return;
        case EventKind::Text:
            inputString_ += e.text;
            return;
        case EventKind::ReleaseAll:
            // Button 0 can stay held here while a primary finger is down; ending that finger in
            // the next loop refreshes it again, giving a single up edge.
            for (int b = 0; b < kMouseButtons; ++b) {
                mouseHeld_[b] = false;
                refreshButton(b);
            }
            for (Finger& f : fingers_) {
                if (f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled)
                    fingerEndNow(f, TouchPhase::Canceled);
            }
            for (int k = 0; k < kKeyCount; ++k)
                setKey(k, false);
            return;
    }
}

// Ended entries are skipped because they stay listed until the next frame. If an id goes up and
// down again within one frame, the list holds two entries for it, and this finds the newer one.
// The pointer is good only until fingers_ changes size.
InputSystem::Finger* InputSystem::liveFinger(std::int64_t id) {
    for (Finger& f : fingers_) {
        if (f.id == id && f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled)
            return &f;
    }
    return nullptr;
}

void InputSystem::fingerDownNow(std::int64_t id, Vec2 position) {
    fingers_.push_back({id, position, {}, TouchPhase::Began});
    // Later fingers do not take over the pointer while one drives it.
    if (primaryIsFinger_) return;
    // The pointer jumps to the new finger: that is a press somewhere else, not movement.
    primaryIsFinger_ = true;
    primaryFinger_ = id;
    primaryPosition_ = position;
    refreshButton(0);
}

void InputSystem::fingerEndNow(Finger& f, TouchPhase phase) {
    f.phase = phase;
    if (primaryIsFinger_ && primaryFinger_ == f.id) {
        // The flag is cleared first because refreshButton() reads it. No remaining finger inherits
        // the pointer; the next finger to land does.
        primaryIsFinger_ = false;
        refreshButton(0);
    }
}

void InputSystem::movePrimary(Vec2 position) {
    // Steps are summed from the last known position, so several moves in one frame yield the whole
    // distance.
    primaryDelta_ += position - primaryPosition_;
    primaryPosition_ = position;
}

void InputSystem::refreshButton(int button) {
    // The mouse and the primary finger share button 0; a press by both counts once.
    const bool held = mouseHeld_[button] || (button == 0 && primaryIsFinger_);
    // Edges come from comparing the new state with the old. A press and release within one frame
    // set both edges and leave the button not held, so a quick click is not lost.
    if (held && !buttonHeld_[button]) buttonDown_[button] = true;
    if (!held && buttonHeld_[button]) buttonUp_[button] = true;
    buttonHeld_[button] = held;
}

// The editing keys take their place in the typed text, so a field sees them in order.
void InputSystem::typeKey(Key k) {
    if (k == Key::Backspace) inputString_ += '\b';
    if (k == Key::Enter) inputString_ += '\n';
}

// Same edge rule as refreshButton(): a repeated down or a stray up changes nothing.
void InputSystem::setKey(int index, bool held) {
    if (index < 0 || index >= kKeyCount) return;
    if (held && !keyHeld_[index]) keyDown_[index] = true;
    if (!held && keyHeld_[index]) keyUp_[index] = true;
    keyHeld_[index] = held;
}

bool InputSystem::mouseButton(int button) const {
    // This reads the combined state, so a primary finger counts as button 0.
    return button >= 0 && button < kMouseButtons && buttonHeld_[button];
}
bool InputSystem::mouseButtonDownThisFrame(int button) const {
    return button >= 0 && button < kMouseButtons && buttonDown_[button];
}
bool InputSystem::mouseButtonUpThisFrame(int button) const {
    return button >= 0 && button < kMouseButtons && buttonUp_[button];
}

bool InputSystem::key(Key k) const {
    const int i = static_cast<int>(k);
    // The range check guards the array against Key values cast from arbitrary numbers; those read
    // as not held.
    return i >= 0 && i < kKeyCount && keyHeld_[i];
}
bool InputSystem::keyDownThisFrame(Key k) const {
    const int i = static_cast<int>(k);
    return i >= 0 && i < kKeyCount && keyDown_[i];
}
bool InputSystem::keyUpThisFrame(Key k) const {
    const int i = static_cast<int>(k);
    return i >= 0 && i < kKeyCount && keyUp_[i];
}

}  // namespace engine
