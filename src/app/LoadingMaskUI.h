// The loading mask: a spinning icon over everything, one turn every 2 seconds of game time.
// Once created it is only activated and deactivated.
#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ui/UIBase.h"

namespace Quillfen {

class LoadingMaskUI final : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[LoadingMaskUI]";

    void OnUIAwake() override;
    void Update(float dt) override;   // the spinner

    const Engine::SceneObject* Icon() const { return _iconGo; }

    static LoadingMaskUI* Instance() { return s_instance.Get(); }
    static void Show();
    static void Hide();
    static void ResetForTest();

private:
    Engine::SceneObject* _iconGo = nullptr;   // the first child of the screen object
    float _timer = 0;
    float _duration = 2.0f;

    static inline Engine::Ref<LoadingMaskUI> s_instance;
};

} // namespace Quillfen
