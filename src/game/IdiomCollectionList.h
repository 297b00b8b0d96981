// The collection of idioms won as the 成语集 screen lists it: each idiom won with its reading and
// meaning from the meaning table, ordered by the pinyin of its first character (its syllable
// without tone, then the tone, then the character), which names its group; and the search that
// narrows it. Built once when the screen opens; a search walks at most a few dozen bytes of the
// text typed and every entry once, whatever was typed. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

struct CollectedIdiom {
    std::string idiom;     // four characters
    std::string reading;   // "bá miáo zhù zhǎng"; empty when the meaning table has no row for it
    std::string meaning;
    std::string group;     // the first syllable with its tone mark ("bá"); empty without a reading
    std::string typed;     // the reading as typed without tones and spaces ("bamiaozhuzhang")
    std::int32_t timesWon = 0;
};

class IdiomCollectionList {
public:
    // From the record's idiom -> times won and the meaning table (when loaded); an idiom the table
    // lacks is kept, without a reading or meaning, after all the others.
    static IdiomCollectionList Make(const std::map<std::string, std::int32_t>& won);
    static IdiomCollectionList Make(const std::map<std::string, std::int32_t>& won,
                                    const std::map<std::string, std::pair<std::string, std::string>, std::less<>>& rows);

    const std::vector<CollectedIdiom>& All() const { return _entries; }
    // The entries a search text finds, by index in order. Spaces are left out and Latin letters
    // read as pinyin without tones (a tone mark typed counts as its vowel, ü and v as v): those
    // find the idioms whose reading holds them in a row ("yi", "yiyi", "bamiao"). Any other text
    // finds the idioms that hold it ("一", "一心"); both mixed, or a text longer than any idiom's
    // reading or characters, find nothing. An empty text finds every entry.
    std::vector<std::size_t> Find(std::string_view text) const;

private:
    std::vector<CollectedIdiom> _entries;
};

} // namespace Quillfen
