// One cell of the level list: the level ("_levelFormat", "{0}" the level) and its best stars, lit
// ("_starOnSprite") or not ("_starOffSprite"), on its background; a place past the end of the list
// shows only the empty background. Its button carries the level as its arg and hands a press to
// the screen's handler with it (LevelListUI replays that level). Filled by LevelListUI.
#pragma once

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Engine {
class Button;
}

namespace Quillfen {

class LevelListCell : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[LevelListCell]";
    static constexpr int StarCount = 3;

    void ReadSettings(const nlohmann::json& settings);
    void Awake() override;   // finds its parts and hooks its button

    void Show(std::optional<std::int32_t> level, std::int32_t stars);   // none: a place past the end
    std::optional<std::int32_t> Level() const { return _level; }
    std::int32_t Stars() const { return _stars; }

private:
    void Bind();
    void OnCellClicked();

    bool _bound = false;
    Engine::Button* _button = nullptr;
    Engine::SceneObject* _bg = nullptr;
    Engine::SceneObject* _bgNone = nullptr;
    Engine::Label* _levelTMP = nullptr;
    Engine::Image* _starImgs[StarCount] = {};
    std::optional<std::int32_t> _level;
    std::int32_t _stars = 0;
    std::string _levelFormat = "{0}";
    std::string _starOnSprite, _starOffSprite;
};

} // namespace Quillfen
