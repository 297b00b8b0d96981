// Identity of an event type, for matching publications to registrations exactly.
// One static tag per type: its address is the key, so no RTTI names and no allocation.
#pragma once

#include <cstddef>
#include <functional>

namespace Quillfen::Events {

class EventTypeKey {
public:
    template <class T>
    static EventTypeKey Of() {
        return EventTypeKey(&Tag<T>::value);
    }

    friend bool operator==(EventTypeKey a, EventTypeKey b) { return a._tag == b._tag; }
    std::size_t Hash() const { return std::hash<const void*>{}(_tag); }

private:
    // Writable, so that no linker folds two tags into one address.
    template <class T>
    struct Tag {
        static inline char value = 0;
    };
    explicit EventTypeKey(const void* tag) : _tag(tag) {}
    const void* _tag;
};

} // namespace Quillfen::Events

template <>
struct std::hash<Quillfen::Events::EventTypeKey> {
    std::size_t operator()(Quillfen::Events::EventTypeKey key) const noexcept { return key.Hash(); }
};
