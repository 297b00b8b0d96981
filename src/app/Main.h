// The entry component on the start scene's entry object. The first one to start fills the
// registries and opens the login screen; any later one (a reload of the start scene) only logs.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <string_view>

namespace Quillfen {

class Main final : public Engine::Component {
public:
    static constexpr std::string_view TAG = "Main";

    static Main* Instance() { return s_instance.Get(); }   // the Main that started first, or null
    static void ResetForTest();

    void Start() override;   // the boot's entry handler

private:
    static inline Engine::Ref<Main> s_instance;
    static inline bool s_started = false;   // stays set even if that first entry object goes
};

} // namespace Quillfen
