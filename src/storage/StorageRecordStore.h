// The per-user storage as foundation code sees it: IRecordStore over StorageHelper, so that the
// timer engine keeps its record like every manager. The boot installs one with
// RecordStore::Install(std::make_shared<StorageRecordStore>()).
#pragma once

#include "foundation/EventBase.h"
#include "foundation/IRecordStore.h"

#include <functional>
#include <utility>
#include <vector>

namespace Quillfen {

class StorageRecordStore final : public IRecordStore {
public:
    StorageRecordStore() = default;
    ~StorageRecordStore() override;
    StorageRecordStore(const StorageRecordStore&) = delete;
    StorageRecordStore& operator=(const StorageRecordStore&) = delete;

    [[nodiscard]] bool Load(const std::string& key, const RecordReader& read) override;
    bool GetCacheData(const std::string& key, const RecordReader& read) override;
    void Save(const std::string& key, const nlohmann::ordered_json& record) override;
    void Clear(const std::string& key) override;
    bool IsPlayerChange() const override;

    void SubscribeDownload(const void* owner, std::function<void()> onDownload) override;
    void UnsubscribeDownload(const void* owner) override;

private:
    void OnDownload(const EventBase& e);

    std::vector<std::pair<const void*, std::function<void()>>> _listeners;
    bool _subscribed = false;
};

} // namespace Quillfen
