// The shape every manager of one stored record shares (class PowerManager : public
// StoredManager<PowerManager, PowerStoData>): one instance made on first use that loads its record
// then, saves it under its key after every change and takes it again when a cloud download or
// another player replaces the cache. Main thread only; it never looks at the store's files.
#pragma once

#include "engine/ResetRegistry.h"
#include "foundation/EventManager.h"
#include "foundation/RecordField.h"
#include "storage/StorageHelper.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Quillfen {

template <class Derived, StoredRecord Record>
class StoredManager {
public:
    static Derived& Instance() {   // made on first use; loads its record then
        if (!s_instance) {
            s_instance.reset(new Derived());
            // Added after the bus it subscribes to, so it resets (and unsubscribes) before the bus does.
            static const Engine::ResetRegistry::Entry reset(&StoredManager::ResetForTest);
            s_instance->LoadData();
            s_instance->Made();
        }
        return *s_instance;
    }
    static void ResetForTest() { s_instance.reset(); }   // the next Instance() is made afresh

    const Record& Data() const { return _data; }
    void SetData(Record data) { _data = std::move(data); }

    void LoadData() { LoadRecord(); }
    void SaveData() { StorageHelper::Save(_stoKey, _data); }

    StoredManager(const StoredManager&) = delete;
    StoredManager& operator=(const StoredManager&) = delete;

protected:
    // The derived class makes its constructor private, names the base a friend and may hide these
    // steps, which the base calls on the derived class:
    //   LoadData()         at creation; a derived one calls LoadRecord() and then derives its state.
    //   NewRecord()        the record of a player who has none stored (default: Record{}).
    //   TakeRecord(cloud)  on DownloadStorageEvent when the cache holds a record of the key, or the
    //                      player changed (cloud then holds nothing and NewRecord() is his start);
    //                      the default adopts it and saves it at once.
    //   Made()             once the first LoadData is through (default: nothing).
    explicit StoredManager(std::string stoKey) : _stoKey(std::move(stoKey)) {
        EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(
            EventHandler::Of(this, &StoredManager::OnDownloadStorageEvent));
    }
    ~StoredManager() {
        EventManager::UnSubscribe<StorageHelper::DownloadStorageEvent>(
            EventHandler::Of(this, &StoredManager::OnDownloadStorageEvent));
    }

    // The stored record, or the derived class's new one when none is; true when one was stored.
    bool LoadRecord() {
        std::optional<Record> stored = StorageHelper::Load<Record>(_stoKey);
        _data = stored ? std::move(*stored) : Self().NewRecord();
        return stored.has_value();
    }

    Record NewRecord() const { return Record{}; }
    void TakeRecord(std::optional<Record> cloud) {
        _data = cloud ? std::move(*cloud) : Self().NewRecord();
        SaveData();
    }
    void Made() {}

    // The instance, or null before the first Instance() and after a reset: for callbacks that
    // may come late (a host's answer, a routine's next frame).
    static Derived* Existing() { return s_instance.get(); }

    const std::string _stoKey;
    Record _data;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    void OnDownloadStorageEvent(const EventBase& /*e*/) {
        std::optional<Record> cloud = StorageHelper::GetCacheData<Record>(_stoKey);
        if (!cloud && !StorageHelper::IsPlayerChange()) return;
        Self().TakeRecord(std::move(cloud));
    }

    static inline std::unique_ptr<Derived> s_instance;
};

} // namespace Quillfen
