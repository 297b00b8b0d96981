// The game's one event bus, over EventBase, made on first use and kept for the whole run.
// Managers and screens subscribe when they are made and unsubscribe, with an equal handler,
// when they go away. Re-entry rules are those of Events::EventBus.
#pragma once

#include "foundation/EventBase.h"
#include "foundation/EventBus.h"

namespace Quillfen {

using EventHandler = Events::EventHandler<EventBase>;

class EventManager {
public:
    EventManager() = delete;

    template <std::derived_from<EventBase> T>
    static void Subscribe(const EventHandler& action) { Bus().Subscribe<T>(action); }
    template <std::derived_from<EventBase> T>
    static void SubscribeOnce(const EventHandler& action) { Bus().SubscribeOnce<T>(action); }
    template <std::derived_from<EventBase> T>
    static void UnSubscribe(const EventHandler& action) { Bus().Unsubscribe<T>(action); }
    template <std::derived_from<EventBase> T>
    static void Publish(const T& e) { Bus().Publish<T>(e); }
    template <std::derived_from<EventBase> T>
    static void Publish(const T* e) { Bus().Publish<T>(e); }   // null raises ArgumentError

    static Events::EventBus<EventBase>& Bus();
    static void ResetForTest();   // a fresh bus without subscribers

private:
    static Events::EventBus<EventBase>* s_bus;
};

} // namespace Quillfen
