/*
 * Binds a cell's parts once and then repaints them for whichever level the cell is given. Show may
 * be called again and again as the grid reuses the cell, so it sets visibility, button state and
 * stars afresh for each level. A press passes the level held at that moment to the screen's click
 * handler.
 */
#include "screens/LevelListCell.h"

#include "engine/Button.h"
#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "ui/ButtonBinder.h"
#include "ui/IButtonClickHandler.h"
#include "ui/UIHelper.h"

namespace Quillfen {

namespace {

// A missing text and a value that is no string are treated alike: logged, then read as empty.
std::string Text(const nlohmann::json& settings, const char* key) {
    const auto it = settings.find(key);
    if (it != settings.end() && it->is_string()) return it->get<std::string>();
    ZLog::E(LevelListCell::TAG, std::string("template LevelListCell lacks the text ") + key);
    return {};
}

} // namespace

void LevelListCell::ReadSettings(const nlohmann::json& settings) {
    _levelFormat = Text(settings, "_levelFormat");
    _starOnSprite = Text(settings, "_starOnSprite");
    _starOffSprite = Text(settings, "_starOffSprite");
}

void LevelListCell::Awake() { Bind(); }

// Called from both Awake and Show, so the cell works whichever runs first. The flag lets the body
// run once; a second pass would add another listener and one press would be reported twice.
void LevelListCell::Bind() {
    if (_bound) return;
    _bound = true;
    Engine::SceneObject& cell = Object();
    // A missing part is logged and left null, so the rest of the cell still binds.
    auto node = [&](std::string_view name) {
        Engine::SceneObject* found = cell.Find(name);
        if (!found) ZLog::E(TAG, "template " + cell.Path() + " lacks " + std::string(name));
        return found;
    };
    _bg = node("_bg");
    _bgNone = node("_bgNone");
    if (Engine::SceneObject* level = node("_levelTMP")) _levelTMP = level->GetComponent<Engine::Label>();
    // The array counts from 0 but the nodes from 1: _starImgs[0] is "Stars/_star1".
    for (int i = 0; i < StarCount; ++i)
        if (Engine::SceneObject* star = node("Stars/_star" + std::to_string(i + 1)))
            _starImgs[i] = star->GetComponent<Engine::Image>();
    _button = cell.GetComponent<Engine::Button>();
    if (_button) _button->AddListener([this] { OnCellClicked(); });
    else ZLog::E(TAG, "template " + cell.Path() + " has no button: its level cannot be replayed");
}

// Without a level the star count is forced to 0, whatever was passed in.
void LevelListCell::Show(std::optional<std::int32_t> level, std::int32_t stars) {
    Bind();
    _level = level;
    _stars = level ? stars : 0;
    UIHelper::SetShown(_bg, level.has_value());
    UIHelper::SetShown(_bgNone, !level);
    if (_levelTMP) UIHelper::SetShown(&_levelTMP->Object(), level.has_value());
    for (Engine::Image* star : _starImgs)
        if (star) UIHelper::SetShown(&star->Object(), level.has_value());
    // A place past the end takes no press and no focus.
    if (_button) {
        _button->arg = level;
        _button->interactable = level.has_value();
        _button->focusable = level.has_value();
    }
    // The label and sprites keep their old contents here, which does not show because their nodes
    // were hidden above.
    if (!level) return;
    if (_levelTMP) TextFormat::FormatInto(_levelTMP->text, _levelFormat, {std::to_string(*level)});
    // Two stars light the images at 0 and 1 and leave the one at 2 unlit.
    for (int i = 0; i < StarCount; ++i)
        if (_starImgs[i]) _starImgs[i]->sprite = i < _stars ? _starOnSprite : _starOffSprite;
}

// Reads _level at the time of the press, so one listener serves every level the cell comes to
// show.
void LevelListCell::OnCellClicked() {
    if (!_level) return;
    // The screen's handler plays the click, as for its own buttons.
    if (IButtonClickHandler* handler = ButtonBinder::HandlerOf(Object())) handler->OnButtonClickEvent(*_level);
}

} // namespace Quillfen
