/*
 * Chooses between an upgrade picture and a placeholder by checking that the resource resolves to a
 * file, and can put the result on an image.
 */
#include "screens/UpgradePicture.h"

#include "engine/Resources.h"
#include "foundation/ZLog.h"
#include "game/UpgradeManager.h"

namespace Quillfen {

bool UpgradePicture::Exists(std::string_view path) { return !Engine::Resources::Resolve(path).file.empty(); }

std::string UpgradePicture::PathOf(std::string_view kind, std::string_view folder, std::string_view alias,
                                   std::string_view tag, std::string_view rowName, const std::string& placeholder) {
    std::string path = UpgradeManager::GetUpgradeSpritePath(kind, folder, alias);
    // An empty alias counts as missing without a lookup, since its path would name no picture.
    if (!alias.empty() && Exists(path)) return path;
    ZLog::E(tag, "picture missing; " + std::string(rowName) + "; " + path);
    return placeholder;
}

bool UpgradePicture::Show(Engine::Image* image, std::string_view kind, std::string_view folder, std::string_view alias,
                          std::string_view tag, std::string_view rowName, const std::string& placeholder) {
    std::string path = PathOf(kind, folder, alias, tag, rowName, placeholder);
    // Compared before the move below empties path. The lookup, log line and answer are the same
    // for a null image.
    const bool found = path != placeholder;
    if (image) image->sprite = std::move(path);
    return found;
}

} // namespace Quillfen
