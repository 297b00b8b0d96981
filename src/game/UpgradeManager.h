// The three upgrade tracks (game/Track.h: rank, house, beauty) merged into one sequence by the level that
// unlocks each row, its target, the current row of each track, the beauties (draw, equip, box
// award) and the stored record "Upgrade". Every change is saved and announced with UpgradeEvent.
// Made on first use, after the tables have loaded. Main thread only.
#pragma once

#include "data/BeautyTableDataItem.h"
#include "data/UpgradeTableDataItem.h"
#include "game/Track.h"
#include "game/UpgradeEvent.h"
#include "game/UpgradeStoData.h"
#include "host/KoSdkMgr.h"
#include "storage/StoredManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class UpgradeManager : public StoredManager<UpgradeManager, UpgradeStoData> {
public:
    using Action = std::function<void()>;
    using RowList = std::vector<const UpgradeTableDataItem*>;

    static constexpr std::string_view TAG = "ZZ[UpgradeManager]";

    // Sequence and tracks. "None" is a null pointer.
    const std::vector<std::int32_t>& UpgradeSequence() const { return _upgradeSequence; }
    const RowList& TrackRows(Track track) const { return _tracks[TrackIndex(track)].rows; }   // in table order
    const RowList& StratumUpgradeTableList() const { return TrackRows(Track::Stratum); }
    const RowList& HouseUpgradeTableList() const { return TrackRows(Track::House); }
    const RowList& BeautyUpgradeTableList() const { return TrackRows(Track::Beauty); }
    std::optional<std::size_t> TargetIndex() const { return _target; }   // nothing: all unlocked
    std::int32_t CurrentUpgradeTargetIndex() const;                      // the same, -1 for nothing
    const UpgradeTableDataItem* TargetUpgradeTableDataItem() const;
    const UpgradeTableDataItem* WaitingUpgradeTableDataItem() const;   // the target once its level is won
    const UpgradeTableDataItem* GetPreviousUpgradeTableDataItem() const;
    // The levels still to win after passedLevel before the target waits (0 or less: it waits now);
    // nothing when every step is unlocked. The home screen asks for the level before the one in play.
    std::optional<std::int64_t> LevelsToTarget(std::int64_t passedLevel) const;
    // How far passedLevel has come from the previous step's level towards the target's, 0 to 1
    // (1 when both are the same level; from level 0 when the previous row is missing, logged);
    // nothing when every step is unlocked.
    std::optional<float> ProgressToTarget(std::int64_t passedLevel) const;
    const UpgradeTableDataItem* GetNextSameTypeUpgradeTableDataItem(const UpgradeTableDataItem& currentTd) const;
    // The id of a track's last unlocked row in sequence order, 0 until one is known.
    std::int32_t CurrentId(Track track) const { return _tracks[TrackIndex(track)].currentId; }
    std::int32_t CurrentStratumUpgradeId() const { return CurrentId(Track::Stratum); }
    std::int32_t CurrentHouseUpgradeId() const { return CurrentId(Track::House); }
    std::int32_t CurrentBeautyUpgradeId() const { return CurrentId(Track::Beauty); }
    const UpgradeTableDataItem* CurrentRow(Track track) const;
    const UpgradeTableDataItem* CurrentStratumUpgradeTableItem() const { return CurrentRow(Track::Stratum); }
    const UpgradeTableDataItem* CurrentHouseUpgradeTableItem() const { return CurrentRow(Track::House); }
    const UpgradeTableDataItem* CurrentBeautyUpgradeTableItem() const { return CurrentRow(Track::Beauty); }
    const UpgradeTableDataItem* GetCurrentUpgradeTableItemByType(std::int32_t upgradeType) const;   // null for no track
    static const UpgradeTableDataItem* GetUpgradeTableDataItem(std::int32_t upgradeId);
    static std::string_view TrackName(Track track, bool isSpecial);
    std::string GetUpgradeTypeName(std::int32_t upgradeType, bool isSpecial) const;   // empty for another type
    // The track's sprite folder ("stratum", "house", "beauty"; empty for another type), and the
    // picture of a step: "Sprite/Upgrade/<kind>/<folder>/<name>.png" with kind "main" or "card".
    static std::string_view GetUpgradeTypeFolder(std::int32_t upgradeType);
    static std::string GetUpgradeSpritePath(std::string_view kind, std::string_view folder, std::string_view name);
    bool IsUpgradeUnlock(const std::string& upgradeIdKey) const;
    bool IsUpgradeUnlock(std::int32_t upgradeId) const;
    bool IsUpgradeUnlock(const UpgradeTableDataItem& td) const;
    void UnlockUpgrade(const UpgradeTableDataItem& td, bool isSpeical);
    // Takes the waiting beauty step with the beauty chosen for it: the step and the beauty are
    // unlocked together, in one save (the first beauty met is equipped), or, when no beauty step
    // waits or the beauty has no row, neither is (logged). True when taken.
    [[nodiscard]] bool TakeBeautyStep(std::int32_t beautyId, bool isSpecial);
    int SpecialCount() const { return static_cast<int>(_data.SpeicalUnlockDict.size()); }

    // Beauties.
    static const BeautyTableDataItem* GetBeautyTableDataItem(std::int32_t beautyId);
    std::int32_t CurrentBeautyBeautyId() const { return _data.CurrentBeautyId; }
    const BeautyTableDataItem* CurrentBeautyBeautyTableItem() const;
    int CurrentBeautyNum() const;   // unlocked beauties that have a row; ids the table lacks are ignored
    const std::vector<const BeautyTableDataItem*>& DisplayBeautyList();   // built first when empty
    const BeautyTableDataItem* GetBeautyTableDataItemByUnlockIndex(int index);   // null outside the list
    bool IsBeautyUnlock(const BeautyTableDataItem& td) const;
    bool IsBeautyUnlock(const std::string& key) const;
    bool IsBeautyAwardReceived(std::int32_t beautyId) const;
    bool IsBeautyCandidateLeft() const;
    // Exactly max(count, 0) ids, repeating when fewer are left; empty when none is. From
    // ListPool<std::int32_t>: the caller gives the list back.
    std::vector<std::int32_t>* GetBeautyCandidateIdList(int count) const;
    void UnlockBeauty(std::int32_t beautyId);
    void EquipBeauty(std::int32_t beautyId);
    // Only for an unlocked beauty whose award is not received yet (else logged, nothing asked);
    // callback once the host completes; wait names the reward the request waits under and what
    // follows when it ends without paying.
    void RequesetBeautyBoxAward(std::int32_t beautyId, Action callback, KoSdkMgr::RewardWait wait = {});

    void LoadData();   // the stored record or a new one, then the tracks, sequence and target from it
    void NotifyEvent();

private:
    friend StoredManager;
    struct TrackState {
        RowList rows;                // in table order
        std::int32_t currentId = 0;  // its last unlocked row in sequence order, 0: none known
    };

    UpgradeManager();
    // A cloud record (or another player's) is taken over whole, then saved and announced.
    void TakeRecord(std::optional<UpgradeStoData> cloud);
    void InitUpgradeTableList();
    void InitUpgradeSequence();
    void UpdateUpgradeCurrentIdArr();
    void UpdateCurrentUpgradeSequenceTargetIndex();
    void UpdateDisplayBeautyList();
    void CompleteBeautyBoxAward(std::int32_t beautyId, const Action& callback);
    void ReportUnknownBeauties(std::string_view step) const;
    static bool KnownBeauty(const std::string& key);   // a decimal id with a beauty row

    std::vector<std::int32_t> _upgradeSequence;
    std::array<TrackState, Tracks.size()> _tracks;
    std::vector<const BeautyTableDataItem*> _displayBeautyList;
    std::optional<std::size_t> _target;   // index into _upgradeSequence of the first locked row
};

} // namespace Quillfen
