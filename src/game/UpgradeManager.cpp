#include "game/UpgradeManager.h"

#include "audio/AudioManager.h"
#include "data/TableManager.h"
#include "foundation/Extensions.h"
#include "foundation/ListPool.h"
#include "foundation/ZLog.h"
#include "game/MissionManager.h"
#include "host/KoSdkMgr.h"
#include "host/StatisticUtils.h"
#include "storage/LocalStorageKeys.h"

#include <algorithm>
#include <charconv>

namespace Quillfen {

namespace {

// The rows of a table, or none (logged) when it is not loaded: the manager then has no rows.
template <class T>
const std::vector<T>* RowsOf() {
    // The address of the table's own rows is returned, not a copy. The cached lists keep pointers
    // to these rows, so they are valid only while the table keeps its rows in place.
    if (TableManager::IsTableLoaded<T>()) return &TableManager::GetTableDict<T>().Rows();
    ZLog::E(UpgradeManager::TAG, std::string(T::FullName) + " not loaded");
    return nullptr;
}

// The record's dictionaries are keyed by the plain decimal id, so id 7 is stored under "7".
std::string Key(std::int32_t id) { return std::to_string(id); }

} // namespace

UpgradeManager::UpgradeManager() : StoredManager(LocalStorageKeys::UpgradeStoKey) {}

// ---- persistence ----

void UpgradeManager::LoadData() {
    LoadRecord();
    ReportUnknownBeauties("LoadData");
    InitUpgradeTableList();
    InitUpgradeSequence();
}

// A record may name beauties this table lacks (an older or newer table): they stay in the record,
// so that nothing stored is lost, but nothing counts, shows or equips them.
void UpgradeManager::ReportUnknownBeauties(std::string_view step) const {
    // This only logs. The entries are skipped later because CurrentBeautyNum asks KnownBeauty and
    // the display list is built from table rows.
    for (const auto& [key, value] : _data.BeautyUnlockDict)
        if (!KnownBeauty(key)) ZLog::E(TAG, std::string(step) + "; 空表; beautyId=" + key + "; ignored");
    if (_data.CurrentBeautyId != 0 && !GetBeautyTableDataItem(_data.CurrentBeautyId))
        ZLog::E(TAG, std::string(step) + "; 空表; CurrentBeautyId=" + Key(_data.CurrentBeautyId) + "; ignored");
}

bool UpgradeManager::KnownBeauty(const std::string& key) {
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    // The whole key must be a number that prints back as the same text. "7x" stops early, an empty
    // key gives an error, and "007" parses to 7 but does not equal "7"; all three are unknown, so
    // one beauty cannot be counted under two spellings.
    return ec == std::errc{} && end == key.data() + key.size() && Key(id) == key && GetBeautyTableDataItem(id);
}

void UpgradeManager::NotifyEvent() { UpgradeEvent::Notify(); }

// A cloud record (or another player's) is taken over whole: the current rows, the target and the beauty order are
// derived from it again, so the screens never show the steps of the record it replaced.
void UpgradeManager::TakeRecord(std::optional<UpgradeStoData> cloud) {
    // Another player without a record of his own starts from the first steps.
    _data = cloud ? std::move(*cloud) : UpgradeStoData{};
    ReportUnknownBeauties("OnDownloadStorageEvent");
    for (TrackState& track : _tracks) track.currentId = 0;
    InitUpgradeSequence();
    UpdateDisplayBeautyList();
    SaveData();
    NotifyEvent();
}

// ---- sequence and tracks ----

void UpgradeManager::InitUpgradeTableList() {
    for (TrackState& track : _tracks) track.rows.clear();
    const auto* rows = RowsOf<UpgradeTableDataItem>();
    if (!rows) return;
    for (const UpgradeTableDataItem& row : *rows)
        if (const std::optional<Track> track = TrackOf(row.UpgradeType)) _tracks[TrackIndex(*track)].rows.push_back(&row);
}

void UpgradeManager::InitUpgradeSequence() {
    _upgradeSequence.clear();
    if (const auto* rows = RowsOf<UpgradeTableDataItem>()) {
        // A row of no track has no current id to be and could never be unlocked by a screen.
        std::vector<const UpgradeTableDataItem*> sorted;
        for (const UpgradeTableDataItem& row : *rows) {
            if (TrackOf(row.UpgradeType))
                sorted.push_back(&row);
            else
                ZLog::E(TAG, "InitUpgradeSequence; UpgradeType=" + std::to_string(row.UpgradeType) + "; id=" + Key(row.Id));
        }
        std::ranges::stable_sort(sorted, {}, &UpgradeTableDataItem::Mission);
        for (const UpgradeTableDataItem* row : sorted) _upgradeSequence.push_back(row->Id);
    }
    _target.reset();
    for (std::size_t i = 0; i < _upgradeSequence.size(); ++i) {
        const UpgradeTableDataItem* td = GetUpgradeTableDataItem(_upgradeSequence[i]);
        const std::optional<Track> track = td ? TrackOf(td->UpgradeType) : std::nullopt;   // rows of a track only
        if (!track) {
            ZLog::E(TAG, "");
            continue;
        }
        if (td->Mission == 0) _data.UnlockDict[Key(td->Id)] = 1;
        if (IsUpgradeUnlock(td->Id))
            _tracks[TrackIndex(*track)].currentId = td->Id;
        else if (!_target)
            _target = i;
    }
}

void UpgradeManager::UpdateCurrentUpgradeSequenceTargetIndex() {
    _target.reset();
    for (std::size_t i = 0; i < _upgradeSequence.size(); ++i) {
        if (!IsUpgradeUnlock(_upgradeSequence[i])) {
            _target = i;
            return;
        }
    }
}

std::int32_t UpgradeManager::CurrentUpgradeTargetIndex() const {
    return _target ? static_cast<std::int32_t>(*_target) : -1;
}

void UpgradeManager::UpdateUpgradeCurrentIdArr() {
    for (std::int32_t id : _upgradeSequence) {
        const UpgradeTableDataItem* td = GetUpgradeTableDataItem(id);
        if (!td) {
            ZLog::E(TAG, "UpdateUpgradeCurrentIdArr; 空表; id=" + Key(id));
            continue;
        }
        const std::optional<Track> track = TrackOf(td->UpgradeType);
        if (track && IsUpgradeUnlock(id)) _tracks[TrackIndex(*track)].currentId = id;
    }
}

const UpgradeTableDataItem* UpgradeManager::TargetUpgradeTableDataItem() const {
    if (!_target || *_target >= _upgradeSequence.size()) return nullptr;
    return GetUpgradeTableDataItem(_upgradeSequence[*_target]);
}

const UpgradeTableDataItem* UpgradeManager::WaitingUpgradeTableDataItem() const {
    const UpgradeTableDataItem* target = TargetUpgradeTableDataItem();
    // The step waits only once its mission has been passed: a target of mission 5 gives null while
    // level 5 is in play and is returned from level 6 on.
    if (!target || target->Mission >= MissionManager::Instance().Data().CurrentLevel) return nullptr;
    return target;
}

// A table error when there is none (the first entry is always unlocked in a whole table): logged,
// and the caller gets none.
const UpgradeTableDataItem* UpgradeManager::GetPreviousUpgradeTableDataItem() const {
    const std::size_t i = _target.value_or(_upgradeSequence.size());
    const UpgradeTableDataItem* td =
        i >= 1 && i <= _upgradeSequence.size() ? GetUpgradeTableDataItem(_upgradeSequence[i - 1]) : nullptr;
    if (!td) ZLog::E(TAG, std::string(TAG) + " GetPreviousUpgradeTableDataItem");
    return td;
}

std::optional<std::int64_t> UpgradeManager::LevelsToTarget(std::int64_t passedLevel) const {
    const UpgradeTableDataItem* target = TargetUpgradeTableDataItem();
    if (!target) return std::nullopt;
    return std::int64_t{target->Mission} - passedLevel;
}

std::optional<float> UpgradeManager::ProgressToTarget(std::int64_t passedLevel) const {
    const UpgradeTableDataItem* target = TargetUpgradeTableDataItem();
    if (!target) return std::nullopt;
    // A level before the previous row's keeps the progress at its start.
    const UpgradeTableDataItem* prev = GetPreviousUpgradeTableDataItem();
    const std::int64_t from = prev ? prev->Mission : 0;
    const std::int64_t span = target->Mission - from;
    if (span == 0) return 1.0f;
    return std::clamp(static_cast<float>(passedLevel - from) / static_cast<float>(span), 0.0f, 1.0f);
}

const UpgradeTableDataItem* UpgradeManager::GetNextSameTypeUpgradeTableDataItem(const UpgradeTableDataItem& currentTd) const {
    // The largest id has no successor, and adding 1 to it would overflow a signed integer.
    if (currentTd.Id == std::numeric_limits<std::int32_t>::max()) return nullptr;
    // The next step of a track is expected under the following id: after id 12 only id 13 is
    // tried, and it counts only if it has the same type. A null therefore marks the end of the
    // track's run of ids.
    const UpgradeTableDataItem* next = GetUpgradeTableDataItem(currentTd.Id + 1);
    return next && next->UpgradeType == currentTd.UpgradeType ? next : nullptr;
}

const UpgradeTableDataItem* UpgradeManager::CurrentRow(Track track) const {
    return GetUpgradeTableDataItem(CurrentId(track));
}

const UpgradeTableDataItem* UpgradeManager::GetCurrentUpgradeTableItemByType(std::int32_t upgradeType) const {
    const std::optional<Track> track = TrackOf(upgradeType);
    return track ? CurrentRow(*track) : nullptr;
}

const UpgradeTableDataItem* UpgradeManager::GetUpgradeTableDataItem(std::int32_t upgradeId) {
    // Id 0 means "no step yet" in the current ids, so it is answered without asking the table.
    if (upgradeId == 0 || !TableManager::IsTableLoaded<UpgradeTableDataItem>()) return nullptr;
    return TableManager::GetTableItem<UpgradeTableDataItem>(upgradeId);
}

std::string_view UpgradeManager::TrackName(Track track, bool isSpecial) {
    return isSpecial ? Describe(track).specialName : Describe(track).name;
}

std::string UpgradeManager::GetUpgradeTypeName(std::int32_t upgradeType, bool isSpecial) const {
    const std::optional<Track> track = TrackOf(upgradeType);
    if (!track) {
        ZLog::E(TAG, "GetUpgradeTypeName; upgradeType=" + std::to_string(upgradeType));
        return {};
    }
    return std::string(TrackName(*track, isSpecial));
}

std::string_view UpgradeManager::GetUpgradeTypeFolder(std::int32_t upgradeType) {
    const std::optional<Track> track = TrackOf(upgradeType);
    return track ? Describe(*track).folder : std::string_view{};
}

std::string UpgradeManager::GetUpgradeSpritePath(std::string_view kind, std::string_view folder, std::string_view name) {
    return "Sprite/Upgrade/" + std::string(kind) + "/" + std::string(folder) + "/" + std::string(name) + ".png";
}

// Only the presence of the key counts; its value is not read. Removing a step means erasing the
// key, not storing 0.
bool UpgradeManager::IsUpgradeUnlock(const std::string& upgradeIdKey) const { return _data.UnlockDict.contains(upgradeIdKey); }
bool UpgradeManager::IsUpgradeUnlock(std::int32_t upgradeId) const { return IsUpgradeUnlock(Key(upgradeId)); }
bool UpgradeManager::IsUpgradeUnlock(const UpgradeTableDataItem& td) const { return IsUpgradeUnlock(td.Id); }

void UpgradeManager::UnlockUpgrade(const UpgradeTableDataItem& td, bool isSpeical) {
    AudioManager::PlaySound(AudioSoundCode::Upgrade);
    StatisticUtils::ReportUpgrade(GetUpgradeTypeName(td.UpgradeType, isSpeical));
    _data.UnlockDict[Key(td.Id)] = 1;
    if (isSpeical) _data.SpeicalUnlockDict[Key(td.Id)] = 1;
    if (TrackOf(td.UpgradeType) == Track::Beauty) UpdateDisplayBeautyList();
    UpdateCurrentUpgradeSequenceTargetIndex();
    UpdateUpgradeCurrentIdArr();
    SaveData();
    NotifyEvent();
}

bool UpgradeManager::TakeBeautyStep(std::int32_t beautyId, bool isSpecial) {
    const UpgradeTableDataItem* step = WaitingUpgradeTableDataItem();
    if (!step) {
        ZLog::E(TAG, "TakeBeautyStep; no step waits");
        return false;
    }
    if (TrackOf(step->UpgradeType) != Track::Beauty) {
        ZLog::E(TAG, "TakeBeautyStep; not a beauty step; id=" + Key(step->Id));
        return false;
    }
    // A step taken without a beauty would count a beauty nobody met.
    if (!GetBeautyTableDataItem(beautyId)) {
        ZLog::E(TAG, "TakeBeautyStep; 空表; beautyId=" + std::to_string(beautyId));
        return false;
    }
    StorageHelper::SaveTogether together;
    UnlockUpgrade(*step, isSpecial);
    UnlockBeauty(beautyId);
    return true;
}

// ---- beauties ----

const BeautyTableDataItem* UpgradeManager::GetBeautyTableDataItem(std::int32_t beautyId) {
    if (!TableManager::IsTableLoaded<BeautyTableDataItem>()) return nullptr;
    return TableManager::GetTableItem<BeautyTableDataItem>(beautyId);
}

int UpgradeManager::CurrentBeautyNum() const {
    // Keys without a table row are left out, which keeps the count comparable with the number of
    // rows in IsBeautyCandidateLeft.
    return static_cast<int>(std::ranges::count_if(_data.BeautyUnlockDict, [](const auto& entry) { return KnownBeauty(entry.first); }));
}

const BeautyTableDataItem* UpgradeManager::CurrentBeautyBeautyTableItem() const {
    return _data.CurrentBeautyId == 0 ? nullptr : GetBeautyTableDataItem(_data.CurrentBeautyId);
}

const std::vector<const BeautyTableDataItem*>& UpgradeManager::DisplayBeautyList() {
    // Built on first use; later unlocks and cloud records rebuild it. The reference returned is to
    // the member itself, so its contents change with the next rebuild.
    if (_displayBeautyList.empty()) UpdateDisplayBeautyList();
    return _displayBeautyList;
}

const BeautyTableDataItem* UpgradeManager::GetBeautyTableDataItemByUnlockIndex(int index) {
    const auto& list = DisplayBeautyList();
    // The list holds locked beauties too, so a row returned here does not prove that she is
    // unlocked.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

bool UpgradeManager::IsBeautyUnlock(const BeautyTableDataItem& td) const { return IsBeautyUnlock(Key(td.Id)); }
bool UpgradeManager::IsBeautyUnlock(const std::string& key) const { return _data.BeautyUnlockDict.contains(key); }

bool UpgradeManager::IsBeautyAwardReceived(std::int32_t beautyId) const {
    const auto it = _data.BeautyUnlockDict.find(Key(beautyId));
    // False both for a locked beauty and for one whose box is still unopened; callers who need the
    // difference must ask IsBeautyUnlock.
    return it != _data.BeautyUnlockDict.end() && it->second == UpgradeStoData::BeautyAwardReceived;
}

bool UpgradeManager::IsBeautyCandidateLeft() const {
    // Checked directly and not through RowsOf, so asking before the table is loaded gives false
    // without an error in the log.
    const auto* rows = TableManager::IsTableLoaded<BeautyTableDataItem>() ? &TableManager::GetTableDict<BeautyTableDataItem>().Rows() : nullptr;
    return rows && CurrentBeautyNum() < static_cast<int>(rows->size());
}

std::vector<std::int32_t>* UpgradeManager::GetBeautyCandidateIdList(int count) const {
    // The list is borrowed from the pool and still in use by the caller on return, so it is not
    // given back here.
    std::vector<std::int32_t>* list = ListPool<std::int32_t>::Get();
    list->clear();
    if (const auto* rows = RowsOf<BeautyTableDataItem>())
        for (const BeautyTableDataItem& row : *rows)
            if (!IsBeautyUnlock(row)) list->push_back(row.Id);
    // With nothing locked the list stays empty whatever the count, because the padding below would
    // have no id to repeat.
    if (list->empty()) return list;
    Extensions::Shuffle(*list);
    const int wanted = std::max(count, 0);
    const int distinct = static_cast<int>(list->size());
    // Surplus ids are cut from the front of the shuffled list: 8 locked and 3 wanted erases 5 and
    // leaves 3 different ones. A negative count was raised to 0 and leaves none. With 2 locked and
    // 5 wanted, three repeats are appended below, so callers must accept duplicates.
    if (distinct >= wanted) {
        list->erase(list->begin(), list->begin() + (distinct - wanted));
        return list;
    }
    while (static_cast<int>(list->size()) < wanted) list->push_back(*Extensions::RandomItem(*list, 0, distinct));
    return list;
}

void UpgradeManager::UnlockBeauty(std::int32_t beautyId) {
    // An id without a row (a card never dealt, a stale id) would count as a beauty nobody can see.
    if (!GetBeautyTableDataItem(beautyId)) {
        ZLog::E(TAG, "UnlockBeauty; 空表; beautyId=" + std::to_string(beautyId));
        return;
    }
    AudioManager::PlaySound(AudioSoundCode::Upgrade);
    // Read before the entry is written; afterwards it would be true for everyone.
    const bool already = IsBeautyUnlock(Key(beautyId));
    // Unlocking her again must not take back a box award already received.
    if (!already) _data.BeautyUnlockDict[Key(beautyId)] = UpgradeStoData::BeautyUnlocked;
    // The first known beauty is equipped at once, and the count already includes her. EquipBeauty
    // announces and saves by itself, so this path notifies twice.
    if (!already && CurrentBeautyNum() == 1) EquipBeauty(beautyId);
    UpdateDisplayBeautyList();
    SaveData();
    NotifyEvent();
}

void UpgradeManager::EquipBeauty(std::int32_t beautyId) {
    // A stored 0 means that no beauty is equipped; CurrentBeautyBeautyTableItem then returns null.
    _data.CurrentBeautyId = beautyId;
    NotifyEvent();
    SaveData();
}

void UpgradeManager::RequesetBeautyBoxAward(std::int32_t beautyId, Action callback, KoSdkMgr::RewardWait wait) {
    if (!GetBeautyTableDataItem(beautyId)) {
        ZLog::E(TAG, "RequesetBeautyBoxAward; 空表; beautyId=" + std::to_string(beautyId));
        return;
    }
    // The award belongs to an unlocked beauty; paying it for a locked one would unlock her by the back door.
    if (!IsBeautyUnlock(Key(beautyId))) {
        ZLog::E(TAG, "RequesetBeautyBoxAward; locked; beautyId=" + std::to_string(beautyId));
        return;
    }
    // The award is paid once: a second claim would open another paid red packet.
    if (IsBeautyAwardReceived(beautyId)) {
        ZLog::E(TAG, "RequesetBeautyBoxAward; received; beautyId=" + std::to_string(beautyId));
        return;
    }
    // The manager lives for the whole run, but the host may answer after a test reset: look it up then.
    KoSdkMgr::OpenLevelupRp(
        [beautyId, callback = std::move(callback)] {
            if (UpgradeManager* upgrades = Existing()) upgrades->CompleteBeautyBoxAward(beautyId, callback);
        },
        std::move(wait));
}

void UpgradeManager::CompleteBeautyBoxAward(std::int32_t beautyId, const Action& callback) {
    // The record may have changed while the host showed its page (a cloud copy, a second claim).
    if (!IsBeautyUnlock(Key(beautyId)) || IsBeautyAwardReceived(beautyId)) {
        ZLog::E(TAG, "CompleteBeautyBoxAward; locked or received; beautyId=" + std::to_string(beautyId));
        return;
    }
    // Marked before the announcement, so subscribers that reread the record already see the box as
    // received.
    _data.BeautyUnlockDict[Key(beautyId)] = UpgradeStoData::BeautyAwardReceived;
    NotifyEvent();
    SaveData();
    // Runs last, when the record is marked, announced and passed to storage; an empty callback is
    // allowed.
    if (callback) callback();
}

// Unlocked first, each group by id: the key is Id for unlocked beauties and Id + 100 for locked ones.
void UpgradeManager::UpdateDisplayBeautyList() {
    // Rebuilt from the table each time, so it is empty when the table is not loaded and
    // DisplayBeautyList tries again on its next call.
    _displayBeautyList.clear();
    if (const auto* rows = RowsOf<BeautyTableDataItem>())
        for (const BeautyTableDataItem& row : *rows) _displayBeautyList.push_back(&row);
    auto sortKey = [this](const BeautyTableDataItem* td) {
        // Unlocked id 3 gets key 3 and locked id 2 gets key 102, so 3 comes first. The sum is made
        // in 64 bits, so an id near the 32-bit limit cannot overflow.
        return std::int64_t{td->Id} + (IsBeautyUnlock(*td) ? 0 : 100);
    };
    std::ranges::stable_sort(_displayBeautyList, {}, sortKey);
}

} // namespace Quillfen
