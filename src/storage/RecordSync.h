// Which copy of each record the player's store holds, decided from texts alone: this device's
// files as they were read, the cloud copy, the keys saved here that the host has not acknowledged
// and the files found unreadable. StorageHelper reads and writes the files and talks to the host;
// it asks this type what to do and tells it what came of it. Nothing here touches a file, a clock
// or a static: a test drives it with texts.
//
// Where a record lives (StorageHelper carries it out):
//   cache        Cache(): key -> record JSON text, for the current player only.
//   local files  <data folder>/Save/<user folder>/<key>, one record each (StorageManager), handed
//                at every save to the writer thread (StorageWriter, the latest bytes of a file win),
//                which writes a temporary ".<key>.<pid>.<random>.tmp", flushes it, renames it and
//                flushes the folder; a read sees what is queued. The next start removes the
//                temporaries of that pattern (and the ".<key>.tmp" of earlier copies), nothing else.
//                Save/ and the user folder must be real folders (a link there is refused); a record
//                is read only when it is a regular file of at most 1 MiB, anything else there is
//                set aside unread.
//   bookkeeping  <data folder>/Save/<user folder>/.unacknowledged: a JSON array of the keys saved
//                here since the host last acknowledged an upload of them (Unacknowledged()).
//   together     saves made inside a StorageHelper::SaveTogether (a level's win) go to the writer
//                as one commit: <user folder>/.commit, a journal naming their temporaries, makes
//                them all or none reach their records after a crash; the next start completes one
//                it finds (RecordCommit) before it removes stray temporaries.
//   envelope     StorageHelper::GetCacheDataJson(): {"<key>":"<record JSON text>",...}, the cache.
//   upload       after every save, the envelope to CloudStorage::SaveUserData (host/KoSdkCloudStorage
//                -> KoSdkMgr::SaveUserData); the host's OnSaveUserData answer reaches Answered.
//   download     KoSdkMgr::OnLoadUserData -> StorageHelper::UpdateServerStorageData(envelope) -> TakeCloud.
//   local host   <data folder>/host-local.json {"user_id","coin","cloud": envelope} (host/LocalHost).
//
// The rules:
//   1. Every save puts its text in the cache, writes the local file and uploads the cache; the key
//      is unacknowledged (on disk before its record) until the host acknowledges an upload that
//      carried that very save (a later save of the key needs an acknowledgment of its own).
//   2. The first time a player's records are touched, the cache takes in that player's files
//      (OpenFolder): the keys the cache lacks, from a list that is missing read as empty and
//      from one that cannot be read as every key, so that this device's files win once more.
//   3. A download makes the cloud copy the cache, except that a record saved here that the host
//      has not acknowledged, by an earlier run or since this run's first download, keeps this
//      device's file, and a record the cloud copy lacks is taken from this player's folder; what
//      the device added goes up again. A host that never acknowledges thus never has a record
//      this device saved in an earlier run replaced by its copy; a new device has no such record.
//      A record saved in this run before its first download gives way, so that a new device still
//      takes the cloud's records over the defaults its managers made while the host was slow.
//   4. When the player id changes, the cache holds the new player's files only (and
//      DownloadStorageEvent goes out with IsPlayerChange() true); an upload of the player before
//      acknowledges nothing of the new one's.
//   5. A record that cannot be read is logged, its file set aside, and treated as never stored: a
//      cached or cloud text gives way to this device's file; a device file that beat the cloud
//      copy gives the cloud's text back; a file is set aside and the manager starts from its
//      default. A file that exists but cannot be read at all is kept as it is: no save of that run
//      writes over it, and its key stays unacknowledged, so that its own record wins again later.
//   6. A save that cannot reach the disk (full, read-only, no real folder) keeps the record in the
//      cache and in the upload; the writer's answer comes a frame later, and from then on the key
//      is written again with every save until a write of it reaches the disk. A key whose mark
//      came with the write that failed is acknowledged again: its file is as the host last had it.
//      SaveFailedEvent tells the screens once per cause until saving works again (AllOnDisk).
//   7. Reading rule, the same for every record (foundation/RecordField.h), field by field: a whole
//      number outside its field's range (or its type's) takes that field's default with a warning
//      naming the key, a map entry out of range is left out, and the record's other fields stay,
//      so one bad count never costs the others. A value of the wrong type (text, true or null for
//      a number, a fraction) means the text is not a record of its kind: rule 5 then applies.
// Main thread only; the frame never waits for the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quillfen {

class RecordSync {
public:
    using Texts = std::map<std::string, std::string>;   // key -> record JSON text
    enum class Origin { Cache, Device };                // a save's or cloud text, or this device's file unchanged
    struct Cached {
        std::string text;
        Origin origin;
    };
    // What takes the place of a text that turned out to be no record (rule 5).
    enum class Fallback { None, SetAsideDeviceFile, ReadDeviceFile };

    // Uploads kept waiting for their answers; past this the oldest is forgotten and its answer skipped.
    static constexpr std::size_t MaxUploadsInFlight = 64;

    // keys: every record this device keeps a file of, in the order they are taken in.
    explicit RecordSync(std::vector<std::string> keys);

    const Texts& Cache() const { return _cache; }
    std::optional<Cached> Find(const std::string& key) const;
    const std::set<std::string>& Unacknowledged() const { return _unacknowledged; }
    const std::set<std::string>& Unsaved() const { return _unsaved; }   // latest text not on disk yet
    bool IsUnreadable(const std::string& key) const { return _unreadable.contains(key); }

    // ---- a player's folder, once per player and run (rule 2)
    // The device's list as read: nothing when it could not be read. Returns the keys whose device
    // file the cache is to take in (TakeDeviceText), the ones it lacks.
    std::vector<std::string> OpenFolder(std::optional<std::set<std::string>> unacknowledged);
    void TakeDeviceText(const std::string& key, std::string text);   // the file's text, as read
    bool MarkUnreadable(const std::string& key);                     // true the first time

    // ---- saves (rules 1, 5, 6)
    void Put(const std::string& key, std::string text);   // the cache holds a save's text
    void CountSave(const std::string& key);               // a save a host may acknowledge
    // Makes the key unacknowledged; true when the list changed and must be written.
    bool MarkUnacknowledged(const std::string& key);
    // The same for a save whose record goes to the disk: a failure of that write takes the mark back.
    bool MarkForWrite(const std::string& key);
    // What became of a record's write; true when the list changed and must be written.
    struct Written {
        bool firstFailure = false;   // the key was on disk until now
        bool listChanged = false;
    };
    Written RecordWritten(const std::string& key, bool ok);
    bool ListWritten(bool ok);          // the list's write; true for the first of failures in a row
    bool ListBehind() const { return _listUnsaved; }
    // The keys to write again with the next save (rule 6): those still unsaved that have a text
    // and a readable file; the others are no longer behind.
    std::vector<std::string> Behind();
    bool AllOnDisk() const { return _unsaved.empty() && !_listUnsaved && _unreadable.empty(); }
    // The local file of the key went; true when its mark went with it and the list must be written.
    bool ClearedOnDevice(const std::string& key, bool withFolder);

    // ---- uploads (rule 1)
    struct Upload {
        std::optional<std::string> user;
        std::map<std::string, std::uint64_t> saves;   // every unacknowledged key -> its last save
    };
    Upload Ticket(const std::optional<std::string>& user) const;   // what an upload now carries
    void Sent(Upload upload, bool answerExpected);
    std::uint64_t Uploads() const { return _uploads; }
    struct Answer {
        bool noneWaiting = false;   // no upload was waiting: the answer is ignored
        bool listChanged = false;
    };
    // The host's answer to the oldest upload waiting; user: whose folder holds the records now, if any.
    Answer Answered(bool acknowledged, const std::optional<std::string>& user);

    // ---- downloads (rule 3)
    // The cloud copy becomes the cache; returns the keys whose device file is to take the cloud's
    // place or fill its gap (TakeDeviceText), none without a player folder.
    std::vector<std::string> TakeCloud(Texts cloud, bool withFolder);
    // A text of key read from origin is no record (rule 5): it leaves the cache; what follows.
    Fallback Unreadable(const std::string& key, Origin origin, bool withFolder);

    // ---- players (rule 4)
    void PlayerChanged();   // the new player's records are still to be read; uploads stay in flight

private:
    std::vector<std::string> _keys;
    Texts _cache;
    std::set<std::string> _fromDevice;            // keys whose text came unchanged from the local file
    std::set<std::string> _unreadable;            // files that exist but could not be read: never written over
    std::set<std::string> _unsaved;               // keys whose cache text did not reach the disk yet
    std::set<std::string> _newlyMarked;           // made unacknowledged by a write not yet done
    bool _listUnsaved = false;                    // the list on disk is behind _unacknowledged
    std::set<std::string> _unacknowledged;        // saved here since the host acknowledged them
    std::set<std::string> _carried;               // beat a download: from an earlier run, or saved since one
    bool _downloaded = false;                     // a cloud copy has been taken for this player
    Texts _cloudBehind;                           // the last download's texts this device's files beat
    std::map<std::string, std::uint64_t> _saves;  // key -> saves in this run
    std::deque<Upload> _inFlight;                 // oldest first, as the host answers them
    std::uint64_t _answersToSkip = 0;             // answers of uploads forgotten from _inFlight
    std::uint64_t _uploads = 0;
};

} // namespace Quillfen
