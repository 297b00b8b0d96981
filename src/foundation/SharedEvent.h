// The shared-instance pattern of events without data: one read-only instance made on first use
// and a NotifyEvent() that publishes it under the event's own type, so publishing allocates nothing.
//     class PowerEvent final : public SharedEvent<PowerEvent> {};
//     PowerEvent::NotifyEvent();
// Handlers reread the publisher's state; the event itself carries nothing.
#pragma once

#include "foundation/EventBase.h"
#include "foundation/EventManager.h"

namespace Quillfen {

template <class TEvent>
class SharedEvent : public EventBase {
public:
    static const TEvent& Instance() {
        static const TEvent s_instance{};
        return s_instance;
    }
    static void NotifyEvent() { EventManager::Publish<TEvent>(Instance()); }

protected:
    SharedEvent() = default;
};

} // namespace Quillfen
