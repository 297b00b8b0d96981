// The reading of every character of the idiom list that reads one way (tools/readings.txt, written
// once from a pinyin library by tools/readings/make_readings.mjs), and the full reading of an
// idiom made from it: the list's own declared reading wins for each polyphonic character. The
// generator writes full readings into the meaning table; the checker holds the table to them.
#pragma once

#include "IdiomList.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Content {

class ReadingList {
public:
    // One character and its pinyin with the tone mark a line ("苗 miáo"); blank lines and lines
    // starting with '#' are skipped. A bad line (no Han character, no syllable of pinyin, a
    // character given twice) is reported and left out.
    static ReadingList Parse(std::string_view text, std::vector<IdiomListProblem>& problems);
    // A file that cannot be read is reported as a problem on line 0.
    static ReadingList Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems);

    size_t Size() const { return _byCharacter.size(); }
    // The reading of a character that reads one way, or null when the list lacks it.
    const std::string* Of(std::string_view character) const;

    // The syllables of `idiom`, apart by single spaces: the idiom's declared reading for a
    // polyphonic character, this list's for the others. Nothing when a character has neither;
    // those are added to `lacking`.
    std::optional<std::string> FullReading(const Idiom& idiom, std::vector<std::string>* lacking = nullptr) const;

private:
    std::map<std::string, std::string, std::less<>> _byCharacter;
};

}  // namespace Quillfen::Content
