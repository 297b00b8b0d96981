/*
 * Keeps the books on each record's text, on which saves the host has yet to acknowledge and on
 * which writes failed; it touches no file and sends nothing itself, but returns what the caller
 * should do next. A save marks its key unacknowledged, Ticket notes the save counts an upload
 * carries, and Answered clears the keys whose count has not moved since. OpenFolder comes before
 * TakeCloud, which uses the marks it restores to choose between device and cloud.
 */
#include "storage/RecordSync.h"

#include <utility>

namespace Quillfen {

RecordSync::RecordSync(std::vector<std::string> keys) : _keys(std::move(keys)) {}

std::optional<RecordSync::Cached> RecordSync::Find(const std::string& key) const {
    const auto it = _cache.find(key);
    if (it == _cache.end()) return std::nullopt;
    return Cached{it->second, _fromDevice.contains(key) ? Origin::Device : Origin::Cache};
}

std::vector<std::string> RecordSync::OpenFolder(std::optional<std::set<std::string>> unacknowledged) {
    // Without a stored list every key counts as unacknowledged, so device records are not given up
    // for the cloud's.
    _unacknowledged = unacknowledged ? std::move(*unacknowledged) : std::set<std::string>(_keys.begin(), _keys.end());
    _carried = _unacknowledged;
    std::vector<std::string> missing;
    for (const std::string& key : _keys)
        if (!_cache.contains(key)) missing.push_back(key);
    return missing;
}

void RecordSync::TakeDeviceText(const std::string& key, std::string text) {
    _cache[key] = std::move(text);
    _fromDevice.insert(key);
}

bool RecordSync::MarkUnreadable(const std::string& key) { return _unreadable.insert(key).second; }

void RecordSync::Put(const std::string& key, std::string text) {
    _cache[key] = std::move(text);
    _fromDevice.erase(key);
}

void RecordSync::CountSave(const std::string& key) { ++_saves[key]; }

bool RecordSync::MarkUnacknowledged(const std::string& key) {
    if (_downloaded) _carried.insert(key);   // a later download of this run must not undo it
    return _unacknowledged.insert(key).second;
}

bool RecordSync::MarkForWrite(const std::string& key) {
    const bool changed = MarkUnacknowledged(key);
    // Remembers that this save put the key on the list, so that RecordWritten can take it off
    // again if the write fails.
    if (changed && !_unreadable.contains(key)) _newlyMarked.insert(key);
    return changed;
}

RecordSync::Written RecordSync::RecordWritten(const std::string& key, bool ok) {
    Written written;
    if (ok) {
        _unsaved.erase(key);
        _newlyMarked.erase(key);
        return written;
    }
    // True only for the first failure since the key was last written, so repeated failures can be
    // told apart.
    written.firstFailure = _unsaved.insert(key).second;
    if (_newlyMarked.erase(key) > 0) {   // the file is as the host last had it
        _unacknowledged.erase(key);
        written.listChanged = true;
    }
    return written;
}

bool RecordSync::ListWritten(bool ok) {
    const bool first = !_listUnsaved;
    _listUnsaved = !ok;
    return !ok && first;
}

std::vector<std::string> RecordSync::Behind() {
    std::vector<std::string> behind;
    for (auto it = _unsaved.begin(); it != _unsaved.end();) {
        // With no cached text, or an unreadable record, there is nothing to write again, so the
        // key is dropped.
        if (!_cache.contains(*it) || _unreadable.contains(*it)) {
            it = _unsaved.erase(it);
            continue;
        }
        behind.push_back(*it);
        ++it;
    }
    return behind;
}

bool RecordSync::ClearedOnDevice(const std::string& key, bool withFolder) {
    _fromDevice.erase(key);
    return withFolder && _unacknowledged.erase(key) > 0;
}

RecordSync::Upload RecordSync::Ticket(const std::optional<std::string>& user) const {
    Upload upload{user, {}};
    for (const std::string& key : _unacknowledged) {
        if (_unreadable.contains(key)) continue;
        const auto saves = _saves.find(key);
        // A key carried over from an earlier run and not saved in this one goes up with count 0.
        upload.saves[key] = saves == _saves.end() ? 0 : saves->second;
    }
    return upload;
}

void RecordSync::Sent(Upload upload, bool answerExpected) {
    ++_uploads;
    if (!answerExpected) return;
    _inFlight.push_back(std::move(upload));
    // Answers are matched to uploads by order alone, so the answer to a dropped upload must still
    // be counted off: the next one to arrive is skipped, and the one after it meets the new front.
    if (_inFlight.size() > MaxUploadsInFlight) {
        _inFlight.pop_front();
        ++_answersToSkip;
    }
}

RecordSync::Answer RecordSync::Answered(bool acknowledged, const std::optional<std::string>& user) {
    Answer answer;
    if (_answersToSkip > 0) {
        --_answersToSkip;
        return answer;
    }
    if (_inFlight.empty()) {
        answer.noneWaiting = true;
        return answer;
    }
    const Upload answered = std::move(_inFlight.front());
    _inFlight.pop_front();
    if (!acknowledged || !user || answered.user != user) return answer;
    // Only the save the upload carried is acknowledged: one made since goes up and waits again.
    for (const auto& [key, save] : answered.saves) {
        const auto now = _saves.find(key);
        // If the upload carried save 3 and the key has since reached save 4, the counts differ and
        // the key stays unacknowledged.
        if ((now == _saves.end() ? 0 : now->second) == save && _unacknowledged.erase(key) > 0) answer.listChanged = true;
    }
    return answer;
}

std::vector<std::string> RecordSync::TakeCloud(Texts cloud, bool withFolder) {
    _cache = std::move(cloud);
    _fromDevice.clear();
    std::vector<std::string> fromDevice;
    if (withFolder) {
        _cloudBehind.clear();
        for (const std::string& key : _keys) {
            // The device wins only if the key is still unacknowledged and was already so at
            // OpenFolder, or was saved after a download. A key first marked in this run before any
            // download yields to the cloud.
            const bool deviceWins = _carried.contains(key) && _unacknowledged.contains(key);
            const auto cloudText = _cache.find(key);
            if (deviceWins && cloudText != _cache.end()) _cloudBehind[key] = cloudText->second;
            // A file that cannot be taken leaves the cloud's text in place.
            if (deviceWins || cloudText == _cache.end()) fromDevice.push_back(key);
        }
    }
    _downloaded = true;
    return fromDevice;
}

RecordSync::Fallback RecordSync::Unreadable(const std::string& key, Origin origin, bool withFolder) {
    _cache.erase(key);
    _fromDevice.erase(key);
    if (!withFolder) return Fallback::None;
    if (origin == Origin::Cache) return Fallback::ReadDeviceFile;   // this device's own record takes its place
    // A file that beat the cloud copy and turns out unreadable gives the cloud's text back.
    if (auto behind = _cloudBehind.extract(key)) _cache[key] = std::move(behind.mapped());
    return Fallback::SetAsideDeviceFile;
}

// Uploads in flight and save counts are kept: answers for the former player may still arrive and
// must use up their places in the queue, where Answered ignores them because the user differs.
void RecordSync::PlayerChanged() {
    _cache.clear();
    _fromDevice.clear();
    _unreadable.clear();
    _unsaved.clear();
    _newlyMarked.clear();
    _listUnsaved = false;
    _unacknowledged.clear();
    _carried.clear();
    _cloudBehind.clear();
    _downloaded = false;   // this player's own cloud copy is still to come
}

} // namespace Quillfen
