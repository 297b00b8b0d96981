// The bus: registrations per exact event type, called in the order they were made.
// Owned by EventManager for the game; a test may make its own. Every operation takes the one
// re-entrant lock of this bus type, held for a whole publication, handler calls included.
//
// Re-entry (a handler calling the bus while a publication runs):
//   - Publish of any type, the same one included, runs a nested publication at once. A
//     once-registration is never called twice, even by a nested publication of its own type.
//   - Subscribe to the type being published: the new registration is first called by the next
//     publication, not by the running one.
//   - Unsubscribe from the type being published: the registration is not called again, not even
//     later in the running publication; it leaves the list when the publication ends.
//   - A handler that throws: the error leaves Publish with the lock released; handlers behind it
//     are not called, and once-registrations that already ran stay registered for the next one.
// Publishing allocates nothing once the bus has seen its subscribers.
#pragma once

#include "foundation/ArgumentError.h"
#include "foundation/ArgumentNullError.h"
#include "foundation/IEventBus.h"
#include "foundation/SubScription.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Quillfen::Events {

template <class TEventBase>
class EventBus final : public IEventBus<TEventBase> {
public:
    using Handler = typename IEventBus<TEventBase>::Handler;
    using IEventBus<TEventBase>::Subscribe;
    using IEventBus<TEventBase>::SubscribeOnce;
    using IEventBus<TEventBase>::Unsubscribe;
    using IEventBus<TEventBase>::Publish;

    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    void Subscribe(EventTypeKey type, const Handler& action) override { Subscribe(type, action, false); }
    void SubscribeOnce(EventTypeKey type, const Handler& action) override { Subscribe(type, action, true); }

    // Removes the first registration of a handler equal to action for type; never registered is no error.
    void Unsubscribe(EventTypeKey type, const Handler& action) override {
        if (!action) throw ArgumentError("action");
        std::lock_guard lock(s_subscriptionsLock);
        if (auto it = _subscriptions.find(type); it != _subscriptions.end()) {
            TypeList& list = it->second;
            for (std::size_t i = 0; i < list.items.size(); ++i) {
                Registration& r = list.items[i];
                if (r.removed || !(r.subscription->SubscriptionToken() == action)) continue;
                if (list.publishing > 0) {
                    r.removed = true;   // the running publication walks this list: erase it afterwards
                    list.holes = true;
                } else {
                    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            }
        }
        _typeMap.erase(action);
    }

    void Publish(EventTypeKey type, const TEventBase* eventItem) override {
        if (!eventItem) throw ArgumentError();
        std::lock_guard lock(s_subscriptionsLock);
        if (_publishDepth == 0) _finishedOnceSubscription.clear();
        auto it = _subscriptions.find(type);
        if (it == _subscriptions.end()) return;

        Publication publication(*this, it->second);
        TypeList& list = it->second;
        const std::size_t count = list.items.size();   // registrations made meanwhile wait for the next one
        for (std::size_t i = 0; i < count; ++i) {
            // Indexes stay put while the list is published: erasures wait, additions go to the end.
            if (list.items[i].removed || list.items[i].spent) continue;
            ISubscription<TEventBase>* subscription = list.items[i].subscription.get();
            const bool once = subscription->IsOnce();
            if (once) list.items[i].spent = true;   // a nested publication must not call it again
            publication.current = i;
            subscription->Publish(eventItem);
            publication.current = kNone;
            if (subscription->IsOnce())
                _finishedOnceSubscription.push_back(subscription);
            else
                list.items[i].spent = false;
        }
        publication.Finish();
    }

private:
    struct Registration {
        std::unique_ptr<ISubscription<TEventBase>> subscription;
        bool removed = false;   // unsubscribed or finished while its list was being published
        bool spent = false;     // a once-registration that ran in a publication still under way
    };
    struct TypeList {
        std::vector<Registration> items;
        int publishing = 0;     // publications of this type under way (nested ones count)
        bool holes = false;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // One publication's bookkeeping: its share of the scratch list, and the clean-up when it ends,
    // normally or by a handler's error.
    struct Publication {
        Publication(EventBus& owner, TypeList& ofType)
            : bus(owner), list(ofType), start(owner._finishedOnceSubscription.size()) {
            ++list.publishing;
            ++bus._publishDepth;
        }
        ~Publication() {
            if (!finished) {
                // A handler failed: what already ran stays registered, as if this publication never was.
                for (std::size_t k = start; k < bus._finishedOnceSubscription.size(); ++k)
                    if (Registration* r = Find(bus._finishedOnceSubscription[k])) r->spent = false;
                if (current != kNone) list.items[current].spent = false;
            }
            bus._finishedOnceSubscription.resize(start);
            --bus._publishDepth;
            if (--list.publishing == 0 && list.holes) {
                std::erase_if(list.items, [](const Registration& r) { return r.removed; });
                list.holes = false;
            }
        }
        void Finish() {
            for (std::size_t k = start; k < bus._finishedOnceSubscription.size(); ++k) {
                if (Registration* r = Find(bus._finishedOnceSubscription[k])) {
                    r->removed = true;
                    list.holes = true;
                }
            }
            finished = true;
        }
        Registration* Find(const ISubscription<TEventBase>* subscription) {
            for (Registration& r : list.items)
                if (r.subscription.get() == subscription) return &r;
            return nullptr;
        }

        EventBus& bus;
        TypeList& list;
        std::size_t start;
        std::size_t current = kNone;
        bool finished = false;
    };

    void Subscribe(EventTypeKey type, const Handler& action, bool isOnce) {
        if (!action) throw ArgumentNullError("action");
        std::lock_guard lock(s_subscriptionsLock);
        TypeList& list = _subscriptions[type];
        auto [entry, added] = _typeMap.try_emplace(action, type);
        if (!added)
            throw ArgumentError("An item with the same key has already been added. "
                                "This handler is registered already; unsubscribe it first.");
        try {
            auto subscription = std::make_unique<SubScription<TEventBase>>(action);
            subscription->SetIsOnce(isOnce);
            list.items.push_back(Registration{std::move(subscription)});
        } catch (...) {
            _typeMap.erase(entry);
            throw;
        }
    }

    std::unordered_map<EventTypeKey, TypeList> _subscriptions;   // a type's list is never removed
    std::unordered_map<Handler, EventTypeKey> _typeMap;          // each handler once, with its type
    std::vector<ISubscription<TEventBase>*> _finishedOnceSubscription;
    int _publishDepth = 0;

    static inline std::recursive_mutex s_subscriptionsLock;
};

} // namespace Quillfen::Events
