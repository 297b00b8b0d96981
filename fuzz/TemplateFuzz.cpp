// The screen template reader with the engine's own components: any text checked, and a template
// that passes built under a root and destroyed.
#include "FuzzSupport.h"

#include "engine/SceneObject.h"
#include "engine/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quillfen;
    Fuzz::FreshRun();
    auto result = Engine::Template::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (result.prefab) {
        Engine::SceneObject* root = Engine::SceneObject::Create("Root", nullptr);
        result.prefab.Instantiate(root);
        Fuzz::StepFrames(1);
        Engine::SceneObject::Destroy(root);
        Fuzz::StepFrames(1);
    }
    return 0;
}
