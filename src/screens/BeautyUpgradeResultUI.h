// The congratulation after a beauty was taken: her picture and name, and the normal or the
// special line. Parameters "beautyId" and "isSpecial"; any button closes, arg 1 then opens the
// beauty grid. The two lines are the template's formats, "{0}" standing for her name. Her
// animation plays in and then loops at "_figureRT", in place of the still picture.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "ui/UIBase.h"

#include <string>

namespace Quillfen {

class BeautyUpgradeResultUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[BeautyUpgradeResultUI]";
    static constexpr int ShowAllArg = 1;   // closes and opens the beauty grid

    void ReadSettings(const nlohmann::json& settings) override;
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    Engine::AnimationPlayer* Figure() const { return _figure.Get(); }   // null without an animation

private:
    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _normalDesTMP = nullptr;
    Engine::Label* _speicalDesTMP = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::SceneObject* _normalGO = nullptr;
    Engine::SceneObject* _speicalGO = nullptr;
    Engine::SceneObject* _figureRT = nullptr;
    Engine::Ref<Engine::AnimationPlayer> _figure;
    std::string _normalFormat;
    std::string _specialFormat;
};

} // namespace Quillfen
