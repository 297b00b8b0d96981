/*
 * Keeps the count of won boards per idiom and guards the form of its keys. Records read from
 * storage or taken from a download pass through DropBadEntries, and AddWonBoard applies the same
 * IsIdiomForm test before it counts, so each key in WonDict has that form.
 */
#include "game/IdiomCollectionManager.h"

#include "foundation/Utf8.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"

#include <limits>
#include <set>

namespace Quillfen {

IdiomCollectionManager::IdiomCollectionManager() : StoredManager(LocalStorageKeys::IdiomCollectionStoKey) {}

// The cleaned record is not written back here; dropped entries leave the storage with the next
// save.
void IdiomCollectionManager::LoadData() {
    LoadRecord();
    DropBadEntries("LoadData");
}

// Replaces the record and merges nothing: without a cloud record the collection becomes empty.
// Dropping comes before saving so that bad entries are not stored again.
void IdiomCollectionManager::TakeRecord(std::optional<IdiomCollectionStoData> cloud) {
    _data = cloud ? std::move(*cloud) : IdiomCollectionStoData{};
    DropBadEntries("OnDownloadStorageEvent");
    SaveData();
}

bool IdiomCollectionManager::IsIdiomForm(std::string_view text) {
    std::size_t pos = 0;
    int characters = 0;
    while (pos < text.size()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8::DecodeOne(text, pos, codePoint);
        // The count rises only for a Han character, and the fifth ends the walk at once, so a long
        // key costs no more than a short one.
        if (length == 0 || !Utf8::IsHan(codePoint) || ++characters > 4) return false;
        pos += length;
    }
    return characters == 4;
}

void IdiomCollectionManager::DropBadEntries(std::string_view step) {
    for (auto it = _data.WonDict.begin(); it != _data.WonDict.end();) {
        if (IsIdiomForm(it->first)) {
            ++it;
            continue;
        }
        // The key may be any bytes: its length is told, never the bytes themselves.
        ZLog::W(TAG, std::string(step) + "; an entry of " + std::to_string(it->first.size()) +
                         " bytes is no idiom (four Han characters); it is left out");
        it = _data.WonDict.erase(it);
    }
}

// Looks up with find, since operator[] would add an entry with a count of 0.
std::int32_t IdiomCollectionManager::TimesWon(std::string_view idiom) const {
    const auto it = _data.WonDict.find(std::string(idiom));
    return it == _data.WonDict.end() ? 0 : it->second;
}

void IdiomCollectionManager::AddWonBoard(const std::vector<std::string>& idioms) {
    std::set<std::string> counted;
    for (const std::string& idiom : idioms) {
        if (!IsIdiomForm(idiom)) {
            ZLog::E(TAG, "AddWonBoard; an idiom of " + std::to_string(idiom.size()) + " bytes is no idiom; left out");
            continue;
        }
        // A second mention on the same board is skipped, so a board naming an idiom twice adds 1.
        if (!counted.insert(idiom).second) continue;
        // A new idiom starts at 0 and becomes 1 below; a count at the 32-bit maximum stays there
        // and does not overflow.
        std::int32_t& times = _data.WonDict[idiom];
        if (times < std::numeric_limits<std::int32_t>::max()) ++times;
    }
    if (!counted.empty()) SaveData();
}

} // namespace Quillfen
