// UiEvents: pointer hit testing and event dispatch to receivers.
#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ClickGate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Turns the frame's touches, or the mouse when there are none, into calls on PointerReceiver
// components. process() keeps one PointerState per pointer and feeds it to press, move and
// release, which hit-test the layout and climb the parents with receiverFor to find a target. The
// press, drag and hover targets stay in that state between frames, so later events go to the
// object chosen earlier, wherever the pointer is by then. Delivery goes through send, which drops
// events for null or inactive targets.
bool takes(const GameObject& object, PointerEventKind kind) {
    for (const auto& c : object.components()) {
        auto* r = dynamic_cast<PointerReceiver*>(c.get());
        if (r && r->isActiveAndEnabled() && r->handles(kind)) return true;
    }
    return false;
}

// The nearest object from `from` up through its parents with a receiver for the kind.
GameObject* receiverFor(GameObject* from, PointerEventKind kind) {
    for (GameObject* o = from; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (takes(*o, kind)) return o;
    }
    return nullptr;
}

void send(GameObject* target, PointerEventKind kind, const PointerData& data) {
    // An object hidden between press and release gets no Up, Click or EndDrag.
    if (!target || !target->activeInHierarchy()) return;
    // Collected before any call, so a handler that changes the object's component list does not
    // disturb the loop over it.
    std::vector<PointerReceiver*> receivers;
    for (const auto& c : target->components()) {
        auto* r = dynamic_cast<PointerReceiver*>(c.get());
        if (r && r->isActiveAndEnabled() && r->handles(kind)) receivers.push_back(r);
    }
    for (PointerReceiver* r : receivers)
        r->receive(kind, data);
}

GameObject* hitObject(const UiLayout& layout, Vec2 at) {
    Graphic* g = layout.raycast(at);
    return g ? &g->gameObject() : nullptr;
}

}  // namespace

bool UiEvents::isPointerOverUi() {
    UiSystem* ui = UiSystem::currentOrNull();
    return ui && ui->events().primaryOver_;
}

bool UiEvents::isPointerOverUi(std::int64_t pointerId) {
    UiSystem* ui = UiSystem::currentOrNull();
    if (!ui) return false;
    for (const PointerState& p : ui->events().pointers_) {
        if (p.id == pointerId) return p.over;
    }
    return false;
}

Graphic* UiEvents::raycast(Vec2 screen) {
    UiSystem* ui = UiSystem::currentOrNull();
    return ui ? ui->layout().raycast(screen) : nullptr;
}

// The reference points into pointers_, and adding another pointer may move the elements, so use it
// only until the next call with a new id.
UiEvents::PointerState& UiEvents::state(std::int64_t id) {
    for (PointerState& p : pointers_) {
        if (p.id == id) return p;
    }
    PointerState p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
}

PointerData UiEvents::data(const PointerState& p, Vec2 at, Vec2 delta) const {
    PointerData d;
    d.pointerId = p.id;
    d.position = at;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.dragging = p.dragging;
    return d;
}

void UiEvents::hover(PointerState& p, GameObject* hit, Vec2 at) {
    GameObject* target = receiverFor(hit, PointerEventKind::Enter);
    // Moving between two children of the same receiver resolves to the same target, so it sends
    // neither Exit nor Enter. A null hit gives a null target, which only sends Exit.
    if (target == p.hoverTarget.get()) return;
    GameObject* previous = p.hoverTarget.get();
    p.hoverTarget = target;
    send(previous, PointerEventKind::Exit, data(p, at, {}));
    send(target, PointerEventKind::Enter, data(p, at, {}));
}

void UiEvents::press(PointerState& p, const UiLayout& layout, Vec2 at) {
    GameObject* hit = hitObject(layout, at);
    hover(p, hit, at);
    p.pressed = true;
    p.dragging = false;
    p.pressPosition = at;
    p.position = at;
    GameObject* target = receiverFor(hit, PointerEventKind::Down);
    // An object that takes only clicks still has to be remembered here, because release compares
    // the click's receiver with pressTarget. A Down receiver further up takes precedence over it.
    if (!target) target = receiverFor(hit, PointerEventKind::Click);
    p.pressTarget = target;
    p.dragTarget = receiverFor(hit, PointerEventKind::Drag);
    send(target, PointerEventKind::Down, data(p, at, {}));
}

void UiEvents::move(PointerState& p, const UiLayout& layout, Vec2 at) {
    Vec2 delta = at - p.position;
    if (!p.pressed) {
        // Hover is looked up again only on movement; an element appearing under a resting pointer
        // gets Enter once the pointer moves.
        if (delta.x != 0.0f || delta.y != 0.0f) hover(p, hitObject(layout, at), at);
        p.position = at;
        return;
    }
    GameObject* dragTarget = p.dragTarget.get();
    // Measured from the press, not the previous frame, so slow movement adds up. With a threshold
    // of 10, a press at (100, 100) and a pointer at (106, 108) are exactly 10 apart: BeginDrag
    // goes out, then Drag with the same delta.
    if (dragTarget && !p.dragging && Vec2::distance(at, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        send(dragTarget, PointerEventKind::BeginDrag, data(p, at, delta));
    }
    if (p.dragging && (delta.x != 0.0f || delta.y != 0.0f))
        send(dragTarget, PointerEventKind::Drag, data(p, at, delta));
    if (delta.x != 0.0f || delta.y != 0.0f) hover(p, hitObject(layout, at), at);
    p.position = at;
}

void UiEvents::release(PointerState& p, const UiLayout& layout, Vec2 at, bool canceled) {
    // Delivers the last movement first, so a drag gets its final Drag before EndDrag.
    move(p, layout, at);
    PointerData d = data(p, at, {});
    if (p.dragging) send(p.dragTarget.get(), PointerEventKind::EndDrag, d);
    GameObject* target = p.pressTarget.get();
    send(target, PointerEventKind::Up, d);
    // A drag that ends over the press target still clicks; the handler can tell by the data's
    // dragging flag.
    if (!canceled && target &&
        receiverFor(hitObject(layout, at), PointerEventKind::Click) == target &&
        ClickGate::clicksAllowed(*target))
        send(target, PointerEventKind::Click, d);
    p.pressed = false;
    p.dragging = false;
    p.pressTarget.reset();
    p.dragTarget.reset();
}

void UiEvents::process(const UiLayout& layout) {
    for (PointerState& p : pointers_)
        p.seen = false;

    int touches = Input::touchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            Touch touch = Input::getTouch(i);
            PointerState& p = state(touch.fingerId);
            p.seen = true;
            switch (touch.phase) {
                case TouchPhase::Began:
                    press(p, layout, touch.position);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    // A finger first noticed after its Began phase starts its press here.
                    if (!p.pressed)
                        press(p, layout, touch.position);
                    else
                        move(p, layout, touch.position);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    // A touch first seen as it ends still gets its Down before the Up.
                    if (!p.pressed) press(p, layout, touch.position);
                    release(p, layout, touch.position, touch.phase == TouchPhase::Canceled);
                    hover(p, nullptr, touch.position);
                    break;
            }
            p.over = layout.raycast(touch.position) != nullptr;
        }
    } else {
        PointerState& mouse = state(InputSystem::kMousePointer);
        mouse.seen = true;
        Vec2 at = Input::mousePosition();
        bool down = Input::getMouseButtonDown(0), up = Input::getMouseButtonUp(0);
        if (down && !mouse.pressed)
            press(mouse, layout, at);
        else
            move(mouse, layout, at);
        // Press and release within one frame are both handled, and a button found up without an up
        // event also ends the press.
        if ((up || !Input::getMouseButton(0)) && mouse.pressed) release(mouse, layout, at, false);
        mouse.over = layout.raycast(at) != nullptr;
    }

    // A finger that vanished without an end (input reset) lets go without a click.
    for (PointerState& p : pointers_) {
        // Also ends a mouse press when touches take over, since the mouse is not marked seen then.
        if (!p.seen && p.pressed) release(p, layout, p.position, true);
    }
    // A lifted finger keeps its entry until the next pass, so isPointerOverUi can still answer for
    // it this frame. The mouse entry stays, and with it the position its next delta is measured
    // from.
    std::erase_if(pointers_, [](const PointerState& p) {
        return !p.seen && !p.pressed && p.id != InputSystem::kMousePointer;
    });
    primaryOver_ = layout.raycast(Input::mousePosition()) != nullptr;
}

}  // namespace engine
