// Where foundation code keeps a stored record, without knowing the storage that serves it:
// the boot installs one over the per-user storage (RecordStore::Install); tests may install a fake.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace Quillfen {

// Takes a stored record's JSON into the caller's record; throws when it does not fit, and the
// store then treats the stored text as unreadable (its own fallback, then nothing).
using RecordReader = std::function<void(const nlohmann::ordered_json&)>;

class IRecordStore {
public:
    virtual ~IRecordStore() = default;

    // Both give true when read took a record; false when there is none (or none that fits).
    [[nodiscard]] virtual bool Load(const std::string& key, const RecordReader& read) = 0;           // cache, then file
    virtual bool GetCacheData(const std::string& key, const RecordReader& read) = 0;   // cache only
    virtual void Save(const std::string& key, const nlohmann::ordered_json& record) = 0;
    virtual void Clear(const std::string& key) = 0;

    // True while download listeners run because another player's records replaced the stored ones:
    // a listener whose key is then missing starts from its new-player record.
    virtual bool IsPlayerChange() const { return false; }

    // Called after a cloud copy replaced the stored records; one listener per owner.
    virtual void SubscribeDownload(const void* owner, std::function<void()> onDownload) = 0;
    virtual void UnsubscribeDownload(const void* owner) = 0;   // never subscribed is no error
};

} // namespace Quillfen
