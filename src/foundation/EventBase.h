// Empty base of every event on the bus. Events carry no common fields; see SharedEvent for the
// shared-instance pattern most events follow.
#pragma once

namespace Quillfen {

class EventBase {
public:
    virtual ~EventBase() = default;

protected:
    EventBase() = default;
    EventBase(const EventBase&) = default;
    EventBase& operator=(const EventBase&) = default;
};

} // namespace Quillfen
