// A publish/subscribe bus over a base event type. Registrations and publications name an exact
// event type T; the virtual slots take that type as a key, the templates below fill it in.
#pragma once

#include "foundation/EventHandler.h"
#include "foundation/EventTypeKey.h"

#include <concepts>

namespace Quillfen::Events {

template <class TEventBase>
class IEventBus {
public:
    using Handler = EventHandler<TEventBase>;

    virtual ~IEventBus() = default;

    virtual void Subscribe(EventTypeKey type, const Handler& action) = 0;
    virtual void SubscribeOnce(EventTypeKey type, const Handler& action) = 0;
    virtual void Unsubscribe(EventTypeKey type, const Handler& action) = 0;
    virtual void Publish(EventTypeKey type, const TEventBase* eventItem) = 0;

    template <std::derived_from<TEventBase> T>
    void Subscribe(const Handler& action) { Subscribe(EventTypeKey::Of<T>(), action); }
    template <std::derived_from<TEventBase> T>
    void SubscribeOnce(const Handler& action) { SubscribeOnce(EventTypeKey::Of<T>(), action); }
    template <std::derived_from<TEventBase> T>
    void Unsubscribe(const Handler& action) { Unsubscribe(EventTypeKey::Of<T>(), action); }
    template <std::derived_from<TEventBase> T>
    void Publish(const T* eventItem) { Publish(EventTypeKey::Of<T>(), eventItem); }
    template <std::derived_from<TEventBase> T>
    void Publish(const T& eventItem) { Publish(EventTypeKey::Of<T>(), &eventItem); }
};

} // namespace Quillfen::Events
