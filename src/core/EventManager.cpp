// EventManager: registration, removal and raising of named events.
#include "core/EventManager.h"

#include <utility>

// Keeps a list of named items, each with its own listeners, and calls the listeners of the
// matching items when an event is raised. Registering joins the existing items of that name or
// appends a new one, and unregistering removes listeners but leaves the item in place.
EventManager* EventManager::mInstance = nullptr;

void EventManager::EventCallBack::AddListener(EventHandler handler) {
    listeners_.push_back(std::move(handler));
}

void EventManager::EventCallBack::RemoveListener(const EventHandler& handler) {
    // Compares the shared pointers, not the callables behind them.
    std::erase(listeners_, handler);
}

void EventManager::EventCallBack::Invoke(const std::string& value) const {
    // Iterating over a copy lets a handler register or unregister without invalidating the loop,
    // and the copied pointers keep each callable alive until the call ends.
    const std::vector<EventHandler> snapshot = listeners_;
    for (const EventHandler& handler : snapshot)
        (*handler)(value);
}

EventHandler EventManager::MakeEventHandler(std::function<void(const std::string&)> handler) {
    return std::make_shared<const std::function<void(const std::string&)>>(std::move(handler));
}

EventManager::EventManager() {
    mInstance = this;
}

EventManager::~EventManager() {
    if (mInstance == this) mInstance = nullptr;
}

void EventManager::RegistEventItem(const std::string& event_name, EventHandler handler) {
    if (event_name.empty()) return;
    bool matched = false;
    for (EventItem& item : mEventItemList) {
        if (item.mName != event_name) continue;
        // The handler is copied because the loop goes on: the public list may hold several items
        // with this name, and each one gets it.
        item.mEventCallBack.AddListener(handler);
        matched = true;
    }
    if (matched) return;
    EventItem& added = mEventItemList.emplace_back();
    added.mName = event_name;
    added.mEventCallBack.AddListener(std::move(handler));
}

void EventManager::UnRegistEventItem(const std::string& event_name, const EventHandler& handler) {
    if (event_name.empty()) return;
    for (EventItem& item : mEventItemList) {
        if (item.mName == event_name) item.mEventCallBack.RemoveListener(handler);
    }
}

void EventManager::EventHappen(const std::string& event_name, const std::string& event_value) {
    if (event_name.empty()) return;
    // By index: a handler may append items while this runs.
    for (std::size_t i = 0; i < mEventItemList.size(); ++i) {
        if (mEventItemList[i].mName == event_name)
            mEventItemList[i].mEventCallBack.Invoke(event_value);
    }
}
