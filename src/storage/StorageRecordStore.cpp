/*
 * Hands record calls straight to StorageHelper and keeps its own list of download listeners behind
 * a single event subscription. The first SubscribeDownload joins the event, and the store stays
 * joined until its destructor, even when the list has become empty. OnDownload passes each event
 * on to the listeners in the order they were added.
 */
#include "storage/StorageRecordStore.h"

#include "foundation/EventManager.h"
#include "storage/StorageHelper.h"

#include <algorithm>

namespace Quillfen {

StorageRecordStore::~StorageRecordStore() {
    if (!_subscribed) return;
    try {
        EventManager::UnSubscribe<StorageHelper::DownloadStorageEvent>(
            EventHandler::Of(this, &StorageRecordStore::OnDownload));
    } catch (...) {   // a destructor must not throw; the bus forgets a handler it never had
    }
}

bool StorageRecordStore::Load(const std::string& key, const RecordReader& read) {
    return StorageHelper::LoadWith(key, read);
}

bool StorageRecordStore::GetCacheData(const std::string& key, const RecordReader& read) {
    return StorageHelper::GetCacheDataWith(key, read);
}

void StorageRecordStore::Save(const std::string& key, const nlohmann::ordered_json& record) {
    StorageHelper::Save(key, record);
}

void StorageRecordStore::Clear(const std::string& key) { StorageHelper::Clear(key); }

bool StorageRecordStore::IsPlayerChange() const { return StorageHelper::IsPlayerChange(); }

void StorageRecordStore::SubscribeDownload(const void* owner, std::function<void()> onDownload) {
    // Subscribing again replaces the owner's callback and moves it to the end of the calling
    // order.
    UnsubscribeDownload(owner);   // one listener per owner
    _listeners.emplace_back(owner, std::move(onDownload));
    if (!_subscribed) {
        EventManager::Subscribe<StorageHelper::DownloadStorageEvent>(
            EventHandler::Of(this, &StorageRecordStore::OnDownload));
        _subscribed = true;
    }
}

void StorageRecordStore::UnsubscribeDownload(const void* owner) {
    std::erase_if(_listeners, [owner](const auto& l) { return l.first == owner; });
}

void StorageRecordStore::OnDownload(const EventBase&) {
    // Erasing from the list being walked would break the loop. With the copy, a listener removed
    // during the round is still called in it, and one added waits for the next.
    const auto listeners = _listeners;   // a listener may unsubscribe while we call
    for (const auto& [owner, fn] : listeners)
        if (fn) fn();
}

} // namespace Quillfen
