/*
 * Parses lines of characters and readings into a map and joins an idiom's syllables with its help.
 * Loading reads the whole file and hands it to the parser; both add what goes wrong to the
 * caller's list, so the result may be partial or empty.
 */
#include "ReadingList.h"

#include "Utf8.h"

#include "foundation/Pinyin.h"

#include <fstream>
#include <sstream>

namespace Quillfen::Content {

ReadingList ReadingList::Parse(std::string_view text, std::vector<IdiomListProblem>& problems) {
    ReadingList list;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Without a further newline find gives npos, so the end of the text is taken and pos then
        // steps past it, which ends the loop.
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // With Windows line ends the carriage return would otherwise stay on the syllable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const size_t space = line.find(' ');
        const std::string_view character = line.substr(0, space);
        const std::string_view reading = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (!IsHanCharacter(character) || !Pinyin::IsSyllable(reading)) {
            problems.push_back({number, "\"" + std::string(line) + "\" is not one Han character, a space and its pinyin with the tone mark"});
            continue;
        }
        // emplace leaves an entry that is already there alone, so the first of two readings stays.
        if (!list._byCharacter.emplace(std::string(character), std::string(reading)).second)
            problems.push_back({number, std::string(character) + " is given a reading twice"});
    }
    return list;
}

ReadingList ReadingList::Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({0, "cannot read " + path.string()});
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), problems);
}

const std::string* ReadingList::Of(std::string_view character) const {
    const auto it = _byCharacter.find(character);
    return it == _byCharacter.end() ? nullptr : &it->second;
}

std::optional<std::string> ReadingList::FullReading(const Idiom& idiom, std::vector<std::string>* lacking) const {
    std::string reading;
    bool whole = true;
    for (size_t k = 0; k < idiom.chars.size(); ++k) {
        const std::string* syllable = idiom.readings[k].empty() ? Of(idiom.chars[k]) : &idiom.readings[k];
        if (!syllable) {
            if (lacking) lacking->push_back(idiom.chars[k]);
            // The loop goes on after a gap so that every lacking character is named, not just the
            // first.
            whole = false;
            continue;
        }
        if (!reading.empty()) reading += ' ';
        reading += *syllable;
    }
    if (!whole) return std::nullopt;
    return reading;
}

}  // namespace Quillfen::Content
