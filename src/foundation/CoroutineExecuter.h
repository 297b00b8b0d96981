// The long-lived scene object on which static code runs its routines (audio, screen opening,
// portrait downloads, the loading page). Made on first use, survives scene loads, remade when gone.
// Routines started here outlive the screen or manager that started them.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Quillfen {

class CoroutineExecuter final : public Engine::Component {
public:
    // The current host, or a new object "CoroutineExecuter" when there is none, or when the old
    // one's destroy is pending (its routines would end with this frame).
    static CoroutineExecuter& Instance();
    static void ResetForTest();

private:
    static Engine::Ref<CoroutineExecuter> s_instance;
};

} // namespace Quillfen
