// EventManager: the named-event bus. Components register handlers under an event name and anyone
// raises the event with one text argument. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A handler is a shared, immutable callable: the pointer is its identity, so unregistering needs
// the same EventHandler that was registered (keep it; a second MakeEventHandler of the same
// lambda is a different handler). It must not be null.
using EventHandler = std::shared_ptr<const std::function<void(const std::string&)>>;

class EventManager : public engine::Component {
  public:
    // The listeners of one event name, called in the order they were added.
    class EventCallBack {
      public:
        // The same handler added twice is called twice.
        void AddListener(EventHandler handler);
        // Drops every registration of handler.
        void RemoveListener(const EventHandler& handler);
        // Calls the listeners registered when the call starts: a listener added or removed by
        // one of them takes effect from the next call.
        void Invoke(const std::string& value) const;

      private:
        std::vector<EventHandler> listeners_;
    };

    struct EventItem {
        std::string mName;
        EventCallBack mEventCallBack;
    };

    static EventManager* mInstance;

    // Never shrinks. A deque, so that an item appended by a handler during a raise leaves the
    // item being raised where it is.
    std::deque<EventItem> mEventItemList;

    static EventHandler MakeEventHandler(std::function<void(const std::string&)> handler);

    EventManager();
    ~EventManager() override;

    // Names are compared exactly, letter case included; the empty name is ignored by all three.
    void RegistEventItem(const std::string& event_name, EventHandler handler);
    void UnRegistEventItem(const std::string& event_name, const EventHandler& handler);
    // An event nobody registered is dropped.
    void EventHappen(const std::string& event_name, const std::string& event_value);
};
