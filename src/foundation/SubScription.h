// The one implementation of ISubscription: a handler, fixed at creation, and the once flag.
#pragma once

#include "foundation/ArgumentError.h"
#include "foundation/ArgumentNullError.h"
#include "foundation/ISubscription.h"

#include <utility>

namespace Quillfen::Events {

// Publish runs the handler and leaves the once flag alone, so dropping a once-only subscription
// after its first event is up to the caller that reads IsOnce.
template <class TEventClass>
class SubScription final : public ISubscription<TEventClass> {
public:
    explicit SubScription(EventHandler<TEventClass> action) : _action(std::move(action)) {
        if (!_action) throw ArgumentNullError("action");
    }

    bool IsOnce() const override { return _isOnce; }
    void SetIsOnce(bool isOnce) override { _isOnce = isOnce; }
    const EventHandler<TEventClass>& SubscriptionToken() const override { return _action; }

    // A null event raises ArgumentError before the handler runs, because the pointer is
    // dereferenced for the call.
    void Publish(const TEventClass* eventClass) override {
        if (!eventClass) throw ArgumentError("Subscript Publish, eventClass isnot TEventClass");
        _action(*eventClass);
    }

private:
    // Const, so the reference SubscriptionToken returns stays the same handler while this object
    // lives.
    const EventHandler<TEventClass> _action;
    bool _isOnce = false;
};

} // namespace Quillfen::Events
