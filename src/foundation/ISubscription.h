// One registration on the event bus: its handler and whether it ends after one call.
#pragma once

#include "foundation/EventHandler.h"

namespace Quillfen::Events {

template <class TEventClass>
class ISubscription {
public:
    virtual ~ISubscription() = default;

    virtual bool IsOnce() const = 0;
    virtual void SetIsOnce(bool isOnce) = 0;
    virtual const EventHandler<TEventClass>& SubscriptionToken() const = 0;   // set at creation
    virtual void Publish(const TEventClass* eventClass) = 0;                  // calls the handler
};

} // namespace Quillfen::Events
