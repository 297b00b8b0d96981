// Where foundation code keeps a stored record, without knowing the storage that serves it:
// the boot installs one over the per-user storage (RecordStore::Install); tests may install a fake.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Quillfen {

class IRecordStore {
public:
    virtual ~IRecordStore() = default;

    virtual std::optional<nlohmann::ordered_json> Load(const std::string& key) = 0;           // cache, then file
    virtual std::optional<nlohmann::ordered_json> GetCacheData(const std::string& key) = 0;   // cache only
    virtual void Save(const std::string& key, const nlohmann::ordered_json& record) = 0;
    virtual void Clear(const std::string& key) = 0;

    // Called after a cloud copy replaced the stored records; one listener per owner.
    virtual void SubscribeDownload(const void* owner, std::function<void()> onDownload) = 0;
    virtual void UnsubscribeDownload(const void* owner) = 0;   // never subscribed is no error
};

} // namespace Quillfen
