#include "foundation/EventManager.h"

#include "engine/ResetRegistry.h"

namespace Quillfen {

// Never freed: objects torn down at exit may still unsubscribe.
Events::EventBus<EventBase>* EventManager::s_bus = nullptr;

Events::EventBus<EventBase>& EventManager::Bus() {
    if (!s_bus) {
        s_bus = new Events::EventBus<EventBase>();
        static const Engine::ResetRegistry::Entry reset(&EventManager::ResetForTest);
    }
    return *s_bus;
}

void EventManager::ResetForTest() {
    delete s_bus;
    s_bus = new Events::EventBus<EventBase>();
}

} // namespace Quillfen
