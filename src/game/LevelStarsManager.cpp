/*
 * Holds the best stars per level under decimal text keys. Reading or taking a record drops keys
 * that LevelOf refuses, and Keep is the one way a win raises an entry. A taken record and a raised
 * entry are both saved first and announced after, so subscribers who reread find the new values.
 */
#include "game/LevelStarsManager.h"

#include "foundation/ZLog.h"
#include "game/LevelStarsEvent.h"
#include "game/StarRule.h"
#include "storage/LocalStorageKeys.h"

#include <charconv>

namespace Quillfen {

LevelStarsManager::LevelStarsManager() : StoredManager(LocalStorageKeys::LevelStarsStoKey) {}

void LevelStarsManager::LoadData() {
    LoadRecord();
    DropBadLevels("LoadData");
}

void LevelStarsManager::TakeRecord(std::optional<LevelStarsStoData> cloud) {
    _data = cloud ? std::move(*cloud) : LevelStarsStoData{};
    DropBadLevels("OnDownloadStorageEvent");
    SaveData();
    LevelStarsEvent::NotifyEvent();
}

// "7" gives 7. "07" parses as 7 but fails the comparison with "7", "12a" stops before its end, and
// "3000000000" is out of range. BestStars looks levels up by std::to_string, so a key in another
// form would never be found.
std::optional<std::int32_t> LevelStarsManager::LevelOf(const std::string& key) {
    std::int32_t level = 0;
    const char* end = key.data() + key.size();
    const auto [at, ec] = std::from_chars(key.data(), end, level);
    // Only the form the game writes: no sign, no leading zero, nothing after the digits.
    if (ec != std::errc{} || at != end || level < 1 || std::to_string(level) != key) return std::nullopt;
    return level;
}

void LevelStarsManager::DropBadLevels(std::string_view step) {
    for (auto it = _data.StarsDict.begin(); it != _data.StarsDict.end();) {
        if (LevelOf(it->first)) {
            ++it;
            continue;
        }
        ZLog::W(TAG, std::string(step) + "; \"" + it->first + "\" is no level (1 to 2147483647); its " +
                         std::to_string(it->second) + " stars are left out");
        it = _data.StarsDict.erase(it);
    }
}

std::int32_t LevelStarsManager::BestStars(std::int32_t level) const {
    const auto it = _data.StarsDict.find(std::to_string(level));
    return it == _data.StarsDict.end() ? 0 : it->second;
}

bool LevelStarsManager::Keep(std::int32_t level, std::int32_t stars) {
    if (level < 1 || stars < 1 || stars > StarRule::MaxStars) {
        ZLog::E(TAG, "Keep; level " + std::to_string(level) + " with " + std::to_string(stars) + " stars; nothing kept");
        return false;
    }
    // Equal stars are not kept either: with 2 kept, another 2 neither saves nor announces, while 3
    // does both. A level without an entry counts as 0, so its first star is kept.
    if (stars <= BestStars(level)) return false;
    _data.StarsDict[std::to_string(level)] = stars;
    SaveData();
    LevelStarsEvent::NotifyEvent();
    return true;
}

// The keys are ordered as text, "10" before "2", so the walk cannot stop at the first level
// reached and parses every key. The sum is 64-bit because three stars on each possible level would
// pass the 32-bit range.
std::int64_t LevelStarsManager::TotalStarsBefore(std::int32_t level) const {
    std::int64_t total = 0;
    for (const auto& [key, stars] : _data.StarsDict)
        if (const std::optional<std::int32_t> l = LevelOf(key); l && *l < level) total += stars;
    return total;
}

} // namespace Quillfen
