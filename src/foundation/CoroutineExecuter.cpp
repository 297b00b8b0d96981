/*
 * Hands out one shared routine host through a static reference, building a new scene object when
 * the old one is gone or being destroyed.
 */
#include "foundation/CoroutineExecuter.h"

#include "engine/ResetRegistry.h"
#include "engine/SceneObject.h"

namespace Quillfen {

Engine::Ref<CoroutineExecuter> CoroutineExecuter::s_instance;

CoroutineExecuter& CoroutineExecuter::Instance() {
    if (CoroutineExecuter* current = s_instance.Get(); current && !current->Object().IsDestroyed()) return *current;
    static const Engine::ResetRegistry::Entry reset(&CoroutineExecuter::ResetForTest);
    Engine::SceneObject* host = Engine::SceneObject::Create("CoroutineExecuter");
    CoroutineExecuter* executer = host->AddComponent<CoroutineExecuter>();
    s_instance = executer;
    host->DontDestroyOnLoad();
    return *executer;
}

// Forgets the host without destroying its object; the next Instance() makes a new one.
void CoroutineExecuter::ResetForTest() { s_instance.Reset(); }

} // namespace Quillfen
