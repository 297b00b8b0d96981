// The three upgrade tracks (1 rank, 2 house, 3 beauty) merged into one sequence by the level that
// unlocks each row, its target, the current row of each track, the beauties (draw, equip, box
// award) and the stored record "Upgrade". Every change is saved and announced with UpgradeEvent.
// Made on first use, after the tables have loaded. Main thread only.
#pragma once

#include "data/BeautyTableDataItem.h"
#include "data/UpgradeTableDataItem.h"
#include "foundation/EventBase.h"
#include "game/UpgradeEvent.h"
#include "game/UpgradeStoData.h"
#include "host/KoSdkMgr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class UpgradeManager {
public:
    using Action = std::function<void()>;
    using RowList = std::vector<const UpgradeTableDataItem*>;

    static constexpr std::string_view TAG = "ZZ[UpgradeManager]";
    static constexpr std::int32_t StratumType = 1;
    static constexpr std::int32_t HouseType = 2;
    static constexpr std::int32_t BeautyType = 3;

    static UpgradeManager& Instance();   // made on first use; loads its record then

    const UpgradeStoData& Data() const { return _data; }
    void SetData(UpgradeStoData data) { _data = std::move(data); }

    // Sequence and tracks. "None" is a null pointer.
    const std::vector<std::int32_t>& UpgradeSequence() const { return _upgradeSequence; }
    const RowList& StratumUpgradeTableList() const { return _stratumUpgradeTableList; }
    const RowList& HouseUpgradeTableList() const { return _houseUpgradeTableList; }
    const RowList& BeautyUpgradeTableList() const { return _beautyUpgradeTableList; }
    std::int32_t CurrentUpgradeTargetIndex() const { return _currentUpgradeTargetIndex; }   // -1: all unlocked
    const UpgradeTableDataItem* TargetUpgradeTableDataItem() const;
    const UpgradeTableDataItem* WaitingUpgradeTableDataItem() const;   // the target once its level is won
    const UpgradeTableDataItem* GetPreviousUpgradeTableDataItem() const;
    const UpgradeTableDataItem* GetNextSameTypeUpgradeTableDataItem(const UpgradeTableDataItem& currentTd) const;
    std::int32_t CurrentStratumUpgradeId() const { return _currentUpgradeIdArr[0]; }
    std::int32_t CurrentHouseUpgradeId() const { return _currentUpgradeIdArr[1]; }
    std::int32_t CurrentBeautyUpgradeId() const { return _currentUpgradeIdArr[2]; }
    const UpgradeTableDataItem* CurrentStratumUpgradeTableItem() const;
    const UpgradeTableDataItem* CurrentHouseUpgradeTableItem() const;
    const UpgradeTableDataItem* CurrentBeautyUpgradeTableItem() const;
    const UpgradeTableDataItem* GetCurrentUpgradeTableItemByType(std::int32_t upgradeType) const;
    static const UpgradeTableDataItem* GetUpgradeTableDataItem(std::int32_t upgradeId);
    std::string GetUpgradeTypeName(std::int32_t upgradeType, bool isSpecial) const;   // empty for another type
    // The track's sprite folder ("stratum", "house", "beauty"; empty for another type), and the
    // picture of a step: "Sprite/Upgrade/<kind>/<folder>/<name>.png" with kind "main" or "card".
    static std::string_view GetUpgradeTypeFolder(std::int32_t upgradeType);
    static std::string GetUpgradeSpritePath(std::string_view kind, std::string_view folder, std::string_view name);
    bool IsUpgradeUnlock(const std::string& upgradeIdKey) const;
    bool IsUpgradeUnlock(std::int32_t upgradeId) const;
    bool IsUpgradeUnlock(const UpgradeTableDataItem& td) const;
    void UnlockUpgrade(const UpgradeTableDataItem& td, bool isSpeical);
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
    void UpdateDisplayBeautyList();

    void LoadData();
    void SaveData();
    void NotifyEvent();
    void InitUpgradeTableList();
    void InitUpgradeSequence();
    void UpdateUpgradeCurrentIdArr();
    void UpdateCurrentUpgradeSequenceTargetIndex();

    ~UpgradeManager();
    UpgradeManager(const UpgradeManager&) = delete;
    UpgradeManager& operator=(const UpgradeManager&) = delete;

    static void ResetForTest();   // the next Instance() is made afresh

private:
    UpgradeManager();
    void OnDownloadStorageEvent(const EventBase& e);
    void CompleteBeautyBoxAward(std::int32_t beautyId, const Action& callback);
    void ReportUnknownBeauties(std::string_view step) const;
    static bool KnownBeauty(const std::string& key);   // a decimal id with a beauty row
    static bool IsTrackType(std::int32_t upgradeType) { return upgradeType >= StratumType && upgradeType <= BeautyType; }

    std::string _stoKey;
    std::vector<std::int32_t> _upgradeSequence;
    RowList _stratumUpgradeTableList;
    RowList _houseUpgradeTableList;
    RowList _beautyUpgradeTableList;
    std::vector<const BeautyTableDataItem*> _displayBeautyList;
    std::int32_t _currentUpgradeTargetIndex = -1;
    UpgradeStoData _data;
    std::array<std::int32_t, 3> _currentUpgradeIdArr{0, 0, 0};
    std::array<std::string, 6> _upgradeTypeNames;

    static std::unique_ptr<UpgradeManager> s_instance;
};

} // namespace Quillfen
