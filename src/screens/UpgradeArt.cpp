/*
 * Puts the picture or the animated figure of an upgrade row on screen, with a placeholder node as
 * the fallback. Both paths build a resource path from folder and alias, and on failure they log
 * the row's name and show the placeholder if the node has one.
 */
#include "screens/UpgradeArt.h"

#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"

namespace Quillfen {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

} // namespace

std::string UpgradeArt::GetAnimationPath(std::string_view folder, std::string_view alias) {
    // Folder "a" and alias "b" give "DragonPrefab/Upgrade/a/b_Data.json".
    return "DragonPrefab/Upgrade/" + std::string(folder) + "/" + std::string(alias) + "_Data.json";
}

// The result tells whether a placeholder exists, not whether it is now visible; ShowPicture uses
// it to decide if the image itself must stay on.
bool UpgradeArt::ShowPlaceholder(Engine::SceneObject& node, bool show) {
    Engine::SceneObject* placeholder = node.Find(PlaceholderName);
    if (!placeholder) return false;
    placeholder->SetActive(show);
    return true;
}

bool UpgradeArt::ShowPicture(Engine::Image& image, std::string_view kind, std::string_view folder,
                             std::string_view alias, std::string_view rowName, std::string_view tag) {
    std::string path = UpgradeManager::GetUpgradeSpritePath(kind, folder, alias);
    // An empty alias counts as missing without a lookup.
    const bool found = !alias.empty() && static_cast<bool>(Engine::Resources::Resolve(path));
    if (found) {
        image.sprite = std::move(path);
        image.SetEnabled(true);
        ShowPlaceholder(image.Object(), false);
        return true;
    }
    ZLog::E(tag, "the picture of " + Quoted(rowName) + " is missing: " + path);
    image.sprite.clear();
    // Without a placeholder of its own the image stays on: an empty sprite draws its plain colour.
    image.SetEnabled(!ShowPlaceholder(image.Object(), true));
    return false;
}

Engine::AnimationPlayer* UpgradeArt::ShowAnimation(Engine::SceneObject& parent, std::string_view folder,
                                                   std::string_view alias, std::string_view rowName,
                                                   std::string_view tag) {
    // The old figure goes before anything can fail, so a failed call leaves the placeholder and
    // not the previous row's figure.
    if (Engine::SceneObject* old = parent.Find(FigureName)) {
        old->SetName(std::string(FigureName) + " (gone)");   // the frame's end takes it; a new one may come now
        Engine::SceneObject::Destroy(old);
    }
    const std::string path = GetAnimationPath(folder, alias);
    auto fail = [&](const std::string& why) -> Engine::AnimationPlayer* {
        ZLog::E(tag, "the animation of " + Quoted(rowName) + " cannot be shown: " + why);
        ShowPlaceholder(parent, true);
        return nullptr;
    };
    if (alias.empty()) return fail("the row names no picture");
    const Engine::ResourceResult text = Engine::Resources::Load(path, Engine::ResourceKind::Text);
    if (!text) return fail(text.error);
    Engine::TemplateResult parsed = Engine::Template::FromText(text.data, path);
    if (!parsed.prefab) return fail(path + ": " + parsed.error);
    Engine::SceneObject* figure = parsed.prefab.Instantiate(&parent);
    Engine::AnimationPlayer* player = figure ? figure->GetComponent<Engine::AnimationPlayer>() : nullptr;
    if (!player) {
        // The instance is already attached to the parent, so it has to be removed before the
        // placeholder takes its place.
        Engine::SceneObject::Destroy(figure);
        return fail(path + " has no AnimationPlayer");
    }
    // The next call finds the figure to replace by this name.
    figure->SetName(std::string(FigureName));
    ShowPlaceholder(parent, false);
    return player;
}

} // namespace Quillfen
