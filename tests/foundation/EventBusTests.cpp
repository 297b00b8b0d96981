/*
 * Checks the static event bus: how handlers are subscribed to an event type, called and removed,
 * and what happens when a handler throws, publishes, subscribes or unsubscribes in the middle of a
 * publication. Listeners append their names to one journal held by the fixture, and the tests
 * compare that journal with the expected order of calls. Two pieces of bus state are told apart
 * throughout: the registrations of an event type, which decide who is called, and a handler map
 * shared by all types, which refuses a handler it already holds. The expected journals need a bus
 * without registrations at the start of a test.
 */
#include "foundation/EventManager.h"
#include "foundation/SharedEvent.h"
#include "support/QuillfenTest.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quillfen;

namespace {

class PingEvent final : public SharedEvent<PingEvent> {};
class PongEvent final : public SharedEvent<PongEvent> {};

// Records its calls into a shared journal; `then` runs after the record, for re-entry tests.
struct Listener {
    // Points at the fixture's journal, so calls of different listeners land in one sequence and
    // their order can be compared.
    std::vector<std::string>* journal;
    std::string name;
    std::function<void()> then;

    // The name goes in before `then` runs, so a listener that throws or publishes again has
    // already left its mark, ahead of whatever the nested calls add.
    void On(const EventBase&) {
        journal->push_back(name);
        if (then) then();
    }
    void Other(const EventBase&) { journal->push_back(name + ".Other"); }
    // Const, so that handlers on const objects are covered too; the cast shows that the concrete
    // event arrives behind the base reference.
    void Inspect(const EventBase& e) const { journal->push_back(dynamic_cast<const PingEvent*>(&e) ? "ping" : "other"); }
};

// Builds a new handler at each call. Tests can still unsubscribe with it, because handlers compare
// by object and method and not by identity.
EventHandler On(Listener& l) { return EventHandler::Of(&l, &Listener::On); }

// A free function has no object to carry the journal, so a test must set this pointer before
// FreeHandler can be called.
std::vector<std::string>* s_freeJournal = nullptr;
void FreeHandler(const EventBase&) { s_freeJournal->push_back("free"); }

class EventBusTest : public Test::QuillfenTest {
protected:
    std::vector<std::string> journal;
    Listener a{&journal, "A", {}}, b{&journal, "B", {}}, c{&journal, "C", {}};
    using Calls = std::vector<std::string>;

    // Clears the journal first, so the result holds the calls of this one publication, nested ones
    // included. Tests that need to see calls pile up publish directly instead.
    Calls PublishPing() {
        journal.clear();
        PingEvent::NotifyEvent();
        return journal;
    }
};

} // namespace

TEST_F(EventBusTest, PublishingATypeNobodySubscribedToDoesNothing) {
    EXPECT_NO_THROW(EventManager::Publish(PongEvent::Instance()));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, HandlersAreCalledInSubscriptionOrderAtEveryPublication) {
    EventManager::Subscribe<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EventManager::Subscribe<PingEvent>(On(c));
    EXPECT_EQ(PublishPing(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(PublishPing(), (Calls{"A", "B", "C"}));
}

TEST_F(EventBusTest, AOnceRegistrationRunsAtTheFirstPublicationOnlyAndStaysInTheHandlerMap) {
    EventManager::SubscribeOnce<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EXPECT_EQ(PublishPing(), (Calls{"A", "B"}));
    // A's registration is spent, but its entry in the handler map is not, which is why the next
    // Subscribe is refused.
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
    // The spent handler still blocks a new registration until it is unsubscribed.
    EXPECT_THROW(EventManager::Subscribe<PingEvent>(On(a)), ArgumentError);
    EventManager::UnSubscribe<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(a));
    // Registering again puts A at the end: it was first before and now follows B.
    EXPECT_EQ(PublishPing(), (Calls{"B", "A"}));
}

TEST_F(EventBusTest, UnsubscribingWithAFreshHandlerOfTheSameObjectAndMethodRemovesTheRegistration) {
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&a, &Listener::On));
    EventManager::Subscribe<PingEvent>(On(b));
    EventManager::UnSubscribe<PingEvent>(EventHandler::Of(&a, &Listener::On));
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
    EXPECT_NO_THROW(EventManager::UnSubscribe<PingEvent>(On(c)));   // never registered: no error
}

TEST_F(EventBusTest, UnsubscribingUnderAnotherTypeLeavesTheRegistrationButFreesTheHandler) {
    EventManager::Subscribe<PingEvent>(On(a));
    // The two pieces of state part ways here: the handler map drops A whatever type is named,
    // while the search for a registration looks under PongEvent and finds none, so PingEvent goes
    // on calling A.
    EventManager::UnSubscribe<PongEvent>(On(a));
    EXPECT_EQ(PublishPing(), (Calls{"A"}));
    // The handler map forgot it, so it may now be registered a second time.
    EventManager::Subscribe<PingEvent>(On(a));
    EXPECT_EQ(PublishPing(), (Calls{"A", "A"}));
}

TEST_F(EventBusTest, SubscribingTheSameObjectAndMethodTwiceFailsAndKeepsTheFirstRegistration) {
    EventManager::Subscribe<PingEvent>(On(a));
    try {
        // A different event type on purpose: the duplicate check covers the whole bus, so one
        // handler cannot serve two types.
        EventManager::Subscribe<PongEvent>(On(a));
        FAIL() << "a duplicate subscription was accepted";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("An item with the same key has already been added."), std::string::npos);
    }
    EXPECT_THROW(EventManager::SubscribeOnce<PingEvent>(On(a)), ArgumentError);
    EXPECT_EQ(PublishPing(), (Calls{"A"}));
    // Published without clearing the journal; a second "A" would reveal that the refused
    // subscription had been stored after all.
    EventManager::Publish(PongEvent::Instance());
    EXPECT_EQ(journal, (Calls{"A"}));
}

TEST_F(EventBusTest, HandlersDifferByObjectByMethodAndByFunction) {
    s_freeJournal = &journal;
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&a, &Listener::On));
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&a, &Listener::Other));
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&b, &Listener::On));
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&FreeHandler));
    // The cast to a const pointer selects the form of Of that takes a const member function.
    EventManager::Subscribe<PingEvent>(EventHandler::Of(static_cast<const Listener*>(&c), &Listener::Inspect));
    EXPECT_THROW(EventManager::Subscribe<PingEvent>(EventHandler::Of(&FreeHandler)), ArgumentError);
    EXPECT_EQ(PublishPing(), (Calls{"A", "A.Other", "B", "free", "ping"}));
    EventManager::UnSubscribe<PingEvent>(EventHandler::Of(&FreeHandler));
    EXPECT_EQ(PublishPing(), (Calls{"A", "A.Other", "B", "ping"}));
}

// Registrations are found by the exact event type, so EventBase is a type of its own here and not
// a way to listen to everything.
TEST_F(EventBusTest, AHandlerForTheBaseTypeIsNotCalledForADerivedEvent) {
    EventManager::Subscribe<EventBase>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
}

TEST_F(EventBusTest, NotifyEventPublishesTheOneSharedInstance) {
    const EventBase* seen = nullptr;
    // Keeps the address of the event and not a copy, so the test can compare identity with
    // Instance().
    struct Catcher {
        const EventBase** seen;
        void On(const EventBase& e) { *seen = &e; }
    } catcher{&seen};
    EventManager::Subscribe<PingEvent>(EventHandler::Of(&catcher, &Catcher::On));
    PingEvent::NotifyEvent();
    EXPECT_EQ(seen, &PingEvent::Instance());
}

TEST_F(EventBusTest, MissingHandlersAndEventsRaiseTheNamedArgumentErrors) {
    try {
        EventManager::Subscribe<PingEvent>(EventHandler());
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    // A method without an object counts as a missing handler, just like an empty EventHandler.
    EXPECT_THROW(EventManager::SubscribeOnce<PingEvent>(EventHandler::Of<Listener>(nullptr, &Listener::On)),
                 ArgumentNullError);
    try {
        EventManager::UnSubscribe<PingEvent>(EventHandler());
        FAIL();
    } catch (const ArgumentError& e) {
        // Unlike Subscribe, UnSubscribe carries "action" as the message and leaves the parameter
        // name empty; callers that read either field depend on the difference.
        EXPECT_EQ(e.Message(), "action");
        EXPECT_EQ(e.ParamName(), "");
    }
    try {
        EventManager::Publish<PingEvent>(static_cast<const PingEvent*>(nullptr));
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.Message(), "");
    }
    EXPECT_THROW(Events::SubScription<EventBase>{EventHandler()}, ArgumentNullError);
    Events::SubScription<EventBase> subscription(On(a));
    try {
        // The subscription object refuses a null event by itself, with its own text, without going
        // through EventManager.
        subscription.Publish(nullptr);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.Message(), "Subscript Publish, eventClass isnot TEventClass");
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, AFailingHandlerLeavesPublishAndKeepsTheOnceRegistrationsThatRan) {
    bool fail = true;
    b.then = [&] {
        if (fail) throw std::runtime_error("handler failed");
    };
    EventManager::SubscribeOnce<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EventManager::Subscribe<PingEvent>(On(c));
    EXPECT_THROW(PingEvent::NotifyEvent(), std::runtime_error);
    // B's exception ends the publication, so C is not reached. A did run, but a once registration
    // is spent when the publication completes, so A is called again in the next one and is gone in
    // the third.
    EXPECT_EQ(journal, (Calls{"A", "B"}));
    fail = false;
    EXPECT_EQ(PublishPing(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(PublishPing(), (Calls{"B", "C"}));
}

TEST_F(EventBusTest, ANestedPublicationOfAnotherTypeKeepsTheOuterOnceRegistrationsSpent) {
    Listener pong{&journal, "pong", {}};
    b.then = [] { EventManager::Publish(PongEvent::Instance()); };
    EventManager::SubscribeOnce<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EventManager::SubscribeOnce<PongEvent>(On(pong));
    EXPECT_EQ(PublishPing(), (Calls{"A", "B", "pong"}));
    // B publishes PongEvent again here, but pong was spent by the nested publication the first
    // time, so nothing follows B.
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
}

TEST_F(EventBusTest, ANestedPublicationOfTheSameTypeNeverCallsAOnceRegistrationTwice) {
    int depth = 0;
    b.then = [&] {
        if (depth++ == 0) PingEvent::NotifyEvent();
    };
    EventManager::SubscribeOnce<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    // The outer pass calls A, then B, which publishes again at depth 0. The inner pass skips A,
    // although the outer one has not finished, and calls B, now at depth 1, which stops the
    // nesting.
    EXPECT_EQ(PublishPing(), (Calls{"A", "B", "B"}));
    depth = 1;
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
}

TEST_F(EventBusTest, ARegistrationMadeDuringAPublicationIsFirstCalledByTheNextOne) {
    a.then = [&] { EventManager::Subscribe<PingEvent>(On(c)); };
    // Once, because a second run of A would subscribe C again and be refused as a duplicate.
    EventManager::SubscribeOnce<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EXPECT_EQ(PublishPing(), (Calls{"A", "B"}));
    EXPECT_EQ(PublishPing(), (Calls{"B", "C"}));
}

TEST_F(EventBusTest, UnsubscribingDuringAPublicationStopsThatRegistrationAtOnce) {
    a.then = [&] {
        EventManager::UnSubscribe<PingEvent>(On(a));   // itself
        EventManager::UnSubscribe<PingEvent>(On(c));   // one behind it
    };
    EventManager::Subscribe<PingEvent>(On(a));
    EventManager::Subscribe<PingEvent>(On(b));
    EventManager::Subscribe<PingEvent>(On(c));
    // A is already in the journal when it removes itself; C, still waiting its turn in the same
    // pass, is not called any more.
    EXPECT_EQ(PublishPing(), (Calls{"A", "B"}));
    EXPECT_EQ(PublishPing(), (Calls{"B"}));
    EventManager::Subscribe<PingEvent>(On(c));   // the handler map forgot both
    EXPECT_EQ(PublishPing(), (Calls{"B", "C"}));
}
