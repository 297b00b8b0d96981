// The base of the rank, house and beauty result screens: the congratulation after a row was taken,
// with its name, large picture and the normal or special line, named by the parameters "upgradeId"
// (a beauty's screen reads its own row) and "isSpecial". A template that gives the node "_figureRT" gets the row's animation there,
// played in ("appear") and then looped ("idle"), in place of the still picture. Every button closes it.
#pragma once

#include "data/UpgradeTableDataItem.h"
#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "game/Track.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillfen {

class UpgradeResultUI : public UIBase {
public:
    static constexpr std::string_view AppearClip = "appear";
    static constexpr std::string_view IdleClip = "idle";

    void ReadSettings(const nlohmann::json& settings) override;   // the two lines' texts
    void OnUIAwake() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    bool OnBackKey() override;

    std::int32_t UpgradeId() const { return _upgradeId; }
    bool IsSpecial() const { return _isSpecial; }
    Engine::AnimationPlayer* Figure() const { return _figure.Get(); }   // null without an animation

protected:
    struct TrackScreen {
        Quillfen::Track track;
        std::string_view tag;
        bool hidesWithoutRow;   // a missing row hides the screen; otherwise its template stays as it is
    };
    explicit UpgradeResultUI(TrackScreen track) : _track(track) {}
    // Shows a row: its name, the normal or the special group and line, its picture under the
    // track's folder and, where the template gives "_figureRT", its animation.
    void ShowRow(std::string_view name, std::string_view alias, bool isSpecial);

private:
    void ShowFigure(std::string_view folder, std::string_view name, std::string_view alias);

    TrackScreen _track;
    std::int32_t _upgradeId = 0;
    bool _isSpecial = false;
    std::string _normalDesFormat;    // "{0}" stands for the name
    std::string _speicalDesFormat;
    Engine::Label* _nameTMP = nullptr;
    Engine::Label* _normalDesTMP = nullptr;
    Engine::Label* _speicalDesTMP = nullptr;
    Engine::Image* _iconImg = nullptr;
    Engine::SceneObject* _normalGO = nullptr;
    Engine::SceneObject* _speicalGO = nullptr;
    Engine::SceneObject* _figureRT = nullptr;
    Engine::Ref<Engine::AnimationPlayer> _figure;
};

} // namespace Quillfen
