// The pictures and animation templates of the upgrade screens, found by the row they show. A
// missing one is logged with the row's name and leaves a plain placeholder: the child named
// "Placeholder" of the node (when its template gives one), else the image's own plain colour.
// Used by the rank, house and beauty screens; it never changes a record.
#pragma once

#include "engine/AnimationPlayer.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"

#include <string>
#include <string_view>

namespace Quillfen {

class UpgradeArt {
public:
    static constexpr std::string_view PlaceholderName = "Placeholder";
    static constexpr std::string_view FigureName = "Figure";   // the node an animation is built as

    UpgradeArt() = delete;

    // "DragonPrefab/Upgrade/<folder>/<alias>_Data.json", the animation template of a row.
    static std::string GetAnimationPath(std::string_view folder, std::string_view alias);

    // Shows "Sprite/Upgrade/<kind>/<folder>/<alias>.png" on the image; false when the file is
    // missing: logged under tag with rowName, the image draws nothing and its placeholder shows.
    static bool ShowPicture(Engine::Image& image, std::string_view kind, std::string_view folder, std::string_view alias,
                            std::string_view rowName, std::string_view tag);

    // Builds the row's animation template as the child "Figure" of parent (a figure built before
    // is destroyed) and returns its player; null when the template is missing, unreadable or has
    // no player: logged under tag with rowName, and the parent's placeholder shows instead.
    static Engine::AnimationPlayer* ShowAnimation(Engine::SceneObject& parent, std::string_view folder,
                                                  std::string_view alias, std::string_view rowName,
                                                  std::string_view tag);

    // Shows or hides the placeholder child of node; false when the node has none.
    static bool ShowPlaceholder(Engine::SceneObject& node, bool show);
};

} // namespace Quillfen
