// The idioms of every board the player has won, kept under "IdiomCollection" and added to inside
// the win's one save (LevelWin), so that a crash leaves the win with its idioms or neither. An
// entry whose key is not an idiom's form (four Han characters of valid UTF-8) is left out with a
// warning when the record is read or taken, the others stay. Made on first use. Main thread only.
#pragma once

#include "game/IdiomCollectionStoData.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class IdiomCollectionManager : public StoredManager<IdiomCollectionManager, IdiomCollectionStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[IdiomCollectionManager]";

    // Counts a won board's idioms (each once, however often the board names it) and saves once;
    // a text that is no idiom's form is a caller's mistake, logged and left out.
    void AddWonBoard(const std::vector<std::string>& idioms);
    bool Holds(std::string_view idiom) const { return _data.WonDict.find(std::string(idiom)) != _data.WonDict.end(); }
    std::int32_t TimesWon(std::string_view idiom) const;   // 0 when not won
    const std::map<std::string, std::int32_t>& Won() const { return _data.WonDict; }

    static bool IsIdiomForm(std::string_view text);   // four Han characters, valid UTF-8

    void LoadData();

private:
    friend StoredManager;
    IdiomCollectionManager();
    void TakeRecord(std::optional<IdiomCollectionStoData> cloud);
    void DropBadEntries(std::string_view step);
};

} // namespace Quillfen
