// The named-event bus: registration order, exact names, repeated handlers, removal, and
// handlers that change the registrations while an event is being raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "support/Scenario.h"

using Journal = std::vector<std::string>;

namespace {

// A world with the bus on its own object and a journal the handlers write to.
class EventBusTest : public ::testing::Test {
  protected:
    // Each call makes a separate handler, so a test that wants to unregister one must keep the
    // returned object. The label is copied into it, but the journal is reached through the
    // fixture, which must still exist when the event is raised.
    EventHandler recorder(const std::string& label) {
        return EventManager::MakeEventHandler(
            [this, label](const std::string& value) { journal.push_back(label + ":" + value); });
    }

    // Declared before bus because the bus is created inside this scenario during member
    // initialisation.
    Scenario s;
    EventManager* bus = s.object("Events")->addComponent<EventManager>();
    Journal journal;
};

}  // namespace

TEST_F(EventBusTest, RaiseCallsTheHandlersOfThatNameInRegistrationOrder) {
    EXPECT_EQ(EventManager::mInstance, bus);
    bus->RegistEventItem("crash", recorder("a"));
    bus->RegistEventItem("crash", recorder("b"));
    bus->RegistEventItem("finish", recorder("c"));
    bus->EventHappen("crash", "wall");
    EXPECT_EQ(journal, (Journal{"a:wall", "b:wall"}));
    // Items are kept per event name, so three registrations under two names make two items.
    EXPECT_EQ(bus->mEventItemList.size(), 2u);
}

TEST_F(EventBusTest, NamesDifferingOnlyInLetterCaseAreDifferentEvents) {
    bus->RegistEventItem("Crash", recorder("a"));
    bus->EventHappen("crash", "x");
    bus->EventHappen("CRASH", "x");
    EXPECT_TRUE(journal.empty());
    bus->EventHappen("Crash", "x");
    EXPECT_EQ(journal, Journal{"a:x"});
}

TEST_F(EventBusTest, SameHandlerTwiceIsCalledTwiceAndOneUnregistrationDropsBoth) {
    EventHandler twice = recorder("a");
    EventHandler other = recorder("b");
    bus->RegistEventItem("crash", twice);
    bus->RegistEventItem("crash", other);
    bus->RegistEventItem("crash", twice);
    bus->EventHappen("crash", "1");
    EXPECT_EQ(journal, (Journal{"a:1", "b:1", "a:1"}));

    journal.clear();
    // Removal compares handlers and drops every match under that name. The "b" handler between the
    // two entries is untouched.
    bus->UnRegistEventItem("crash", twice);
    bus->EventHappen("crash", "2");
    EXPECT_EQ(journal, Journal{"b:2"});

    // The item stays even with nobody listening.
    bus->UnRegistEventItem("crash", other);
    bus->EventHappen("crash", "3");
    EXPECT_EQ(journal, Journal{"b:2"});
    EXPECT_EQ(bus->mEventItemList.size(), 1u);
}

TEST_F(EventBusTest, EmptyNameAndUnknownEventsDoNothing) {
    EventHandler handler = recorder("a");
    // An empty name is refused at registration, so no item is created that a later raise with an
    // empty name could find.
    bus->RegistEventItem("", handler);
    EXPECT_TRUE(bus->mEventItemList.empty());
    bus->EventHappen("", "x");
    bus->EventHappen("nobody", "x");
    bus->UnRegistEventItem("nobody", handler);
    bus->UnRegistEventItem("", handler);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(bus->mEventItemList.empty());
}

TEST_F(EventBusTest, HandlersChangingRegistrationsTakeEffectFromTheNextRaise) {
    EventHandler late = recorder("late");
    EventHandler second = recorder("second");
    // Captures the local handlers by reference, so they are declared first and must live for as
    // long as this one can be called.
    EventHandler first = EventManager::MakeEventHandler([&](const std::string& value) {
        journal.push_back("first:" + value);
        bus->UnRegistEventItem("crash", second);
        bus->RegistEventItem("crash", late);
        // Enough new names to move the item storage around while "crash" is being raised.
        for (int i = 0; i < 200; ++i)
            bus->RegistEventItem("spawned" + std::to_string(i), late);
    });
    bus->RegistEventItem("crash", first);
    bus->RegistEventItem("crash", second);

    bus->EventHappen("crash", "1");
    // The raise works on the handlers as they stood when it began: "second" is still called
    // although it was just removed, and "late" is not called although it was just added.
    EXPECT_EQ(journal, (Journal{"first:1", "second:1"}));

    journal.clear();
    // Without this the next raise would run the first handler again and register "late" a second
    // time for "crash" and for all the spawned names.
    bus->UnRegistEventItem("crash", first);
    bus->EventHappen("crash", "2");
    EXPECT_EQ(journal, (Journal{"late:2"}));
    // The last of the 200 names made during the raise is intact and holds its handler exactly
    // once.
    bus->EventHappen("spawned199", "3");
    EXPECT_EQ(journal, (Journal{"late:2", "late:3"}));
}

TEST_F(EventBusTest, SlotIsClearedWhenTheBusIsDestroyed) {
    // The bus pointer must not be used once the next frame has run, so only the static slot is
    // examined.
    s.world.destroy(&bus->gameObject());
    s.frames(1);
    EXPECT_EQ(EventManager::mInstance, nullptr);
}
