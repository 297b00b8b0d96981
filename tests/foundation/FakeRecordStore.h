// An in-memory record store for foundation tests: what was saved, and a cloud download on demand.
#pragma once

#include "foundation/IRecordStore.h"

#include <map>
#include <vector>

namespace Quillfen::Test {

class FakeRecordStore : public IRecordStore {
public:
    std::map<std::string, nlohmann::ordered_json> records;
    int saves = 0;

    bool Load(const std::string& key, const RecordReader& read) override { return Find(key, read); }
    bool GetCacheData(const std::string& key, const RecordReader& read) override { return Find(key, read); }
    void Save(const std::string& key, const nlohmann::ordered_json& record) override {
        records[key] = record;
        ++saves;
    }
    void Clear(const std::string& key) override { records.erase(key); }
    void SubscribeDownload(const void* owner, std::function<void()> onDownload) override {
        _listeners[owner] = std::move(onDownload);
    }
    void UnsubscribeDownload(const void* owner) override { _listeners.erase(owner); }

    void Download(const std::string& key, nlohmann::ordered_json record) {
        records[key] = std::move(record);
        auto listeners = _listeners;
        for (auto& [owner, fn] : listeners) fn();
    }
    std::size_t Listeners() const { return _listeners.size(); }

private:
    // Like the real store, a record that does not fit counts as none.
    bool Find(const std::string& key, const RecordReader& read) const {
        auto it = records.find(key);
        if (it == records.end()) return false;
        try {
            read(it->second);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    std::map<const void*, std::function<void()>> _listeners;
};

} // namespace Quillfen::Test
