// Several records of one player written as one, so that after a crash at any moment the next start
// finds every one of them as it was before or every one as it is after, never some of each:
//   1. each record's text goes to a flushed temporary of its own beside it;
//   2. the journal ".commit" names, for each key, its temporary; it is written whole through a
//      temporary of its own, flushed, renamed into place and the folder flushed: from here on the
//      commit holds;
//   3. each temporary is renamed over its record, and the folder flushed;
//   4. the journal goes, and the folder is flushed.
// Finish, at a start before any record of the player is read (and before stray temporaries are
// removed), completes a commit a crash cut short after step 2: the temporaries it names that are
// still there are renamed over their records (one renamed already is not, so no later save is
// undone) and the journal goes. A journal that cannot be read as one is set aside: it never
// reached step 2 whole, and the temporaries of its commit go with the other stray ones. Used by
// StorageHelper (on the writer thread, Commit; on the main thread, Finish). Never looks inside a record.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Quillfen {

class RecordCommit {
public:
    RecordCommit() = delete;

    static inline const std::string JournalFile = ".commit";

    // key -> record text; throws filesystem_error as a save does. A failure before the journal
    // stands changes no record; one after it (a rename or flush the disk refuses) leaves the
    // records where the renames got to and removes the journal, so that the caller's next writes
    // of them, not this commit's older texts, are what a later start finds.
    static void Commit(const std::filesystem::path& dataFolder, std::string_view userId,
                       const std::map<std::string, std::string>& records);
    // The number of records a cut-short commit renamed into place (0 when there was none).
    static int Finish(const std::filesystem::path& dataFolder, std::string_view userId);
};

} // namespace Quillfen
