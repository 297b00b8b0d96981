// A handler for the event bus: an object and one of its methods (or a free function), taking the
// base event type. Two handlers are equal when they name the same object and the same method, so a
// subscriber can unsubscribe with a freshly made handler:
//     EventManager::Subscribe<PowerEvent>(EventHandler::Of(this, &PowerBarItem::OnPower));
//     EventManager::UnSubscribe<PowerEvent>(EventHandler::Of(this, &PowerBarItem::OnPower));
// The handler does not own its object; the subscriber unsubscribes before it goes away.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>

namespace Quillfen::Events {

template <class TEvent>
class EventHandler {
public:
    EventHandler() = default;   // empty: a missing handler, refused by the bus

    template <class C, class B>
        requires std::derived_from<C, B>
    static EventHandler Of(C* object, void (B::*method)(const TEvent&)) {
        return Bind(static_cast<B*>(object), method);
    }
    template <class C, class B>
        requires std::derived_from<C, B>
    static EventHandler Of(const C* object, void (B::*method)(const TEvent&) const) {
        return Bind(static_cast<const B*>(object), method);
    }
    static EventHandler Of(void (*function)(const TEvent&)) {
        EventHandler h;
        if (!function) return h;
        h.Store(function);
        h._kind = &FreeFunctionTag::value;
        h._thunk = [](const EventHandler& self, const TEvent& e) { self.template Load<void (*)(const TEvent&)>()(e); };
        return h;
    }

    explicit operator bool() const { return _thunk != nullptr; }
    void operator()(const TEvent& e) const { _thunk(*this, e); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a._kind == b._kind && a._object == b._object && std::memcmp(a._method, b._method, sizeof a._method) == 0;
    }

    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>{}(_object) ^ (std::hash<const void*>{}(_kind) << 1);
        for (std::size_t i = 0; i < sizeof _method; i += sizeof(std::size_t)) {
            std::size_t word = 0;
            std::memcpy(&word, _method + i, sizeof word);
            h = static_cast<std::size_t>(h * 1099511628211ull) ^ word;   // 32 bits in the browser build
        }
        return h;
    }

private:
    using Thunk = void (*)(const EventHandler&, const TEvent&);

    // One tag per (class, method type): the same bytes of two unrelated member pointers never match.
    template <class B, class M>
    struct MethodTag {
        static inline char value = 0;
    };
    struct FreeFunctionTag {
        static inline char value = 0;
    };

    template <class B, class M>
    static EventHandler Bind(B* object, M method) {
        EventHandler h;
        if (!object || !method) return h;
        h.Store(method);
        h._object = const_cast<void*>(static_cast<const void*>(object));
        h._kind = &MethodTag<std::remove_const_t<B>, M>::value;
        h._thunk = [](const EventHandler& self, const TEvent& e) {
            (static_cast<B*>(self._object)->*self.template Load<M>())(e);
        };
        return h;
    }

    template <class M>
    void Store(M value) {
        static_assert(sizeof(M) <= sizeof _method, "method pointer larger than the handler's storage");
        std::memcpy(_method, &value, sizeof(M));
    }
    template <class M>
    M Load() const {
        M value;
        std::memcpy(&value, _method, sizeof(M));
        return value;
    }

    void* _object = nullptr;
    const void* _kind = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    Thunk _thunk = nullptr;
};

} // namespace Quillfen::Events

template <class TEvent>
struct std::hash<Quillfen::Events::EventHandler<TEvent>> {
    std::size_t operator()(const Quillfen::Events::EventHandler<TEvent>& h) const noexcept { return h.Hash(); }
};
