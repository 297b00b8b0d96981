/*
 * Joins the idioms won with their meaning rows, sorts them once by reading, and answers searches
 * against that fixed order. The first Make gathers the rows and hands them to the second, which
 * fills the entries and sorts them through Order keys. Find turns the typed text into pinyin
 * letters or other characters and compares those with each entry. Its results are indexes into
 * All(), so they mean something only for the list that gave them.
 */
#include "game/IdiomCollectionList.h"

#include "data/IdiomMeaningTableDataItem.h"
#include "data/TableManager.h"
#include "foundation/Pinyin.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace Quillfen {

namespace {

// Past these a search text can match nothing: four syllables of six letters, four characters.
constexpr std::size_t kMostLetters = 4 * Pinyin::MaxSyllableLetters;
// Four characters of at most four UTF-8 bytes each, so 16 bytes.
constexpr std::size_t kMostBytes = 4 * 4;

// Gives 0 when the text is empty or does not decode.
std::uint32_t FirstCodePoint(std::string_view text) {
    std::uint32_t codePoint = 0;
    return Utf8::DecodeOne(text, 0, codePoint) ? codePoint : 0;
}

// Sort key of one entry. The idiom comes last and is unique in the won map, so no two keys tie and
// the order is the same on every run.
struct Order {
    bool read;               // entries with a reading first
    std::string syllable;    // the first syllable without its tone
    int tone;
    std::uint32_t first;     // the first character
    std::string typed;
    std::string idiom;
    bool operator<(const Order& o) const {
        if (read != o.read) return read;
        return std::tie(syllable, tone, first, typed, idiom) < std::tie(o.syllable, o.tone, o.first, o.typed, o.idiom);
    }
};

// Without a first syllable that parses, read is false and the syllable and tone stay empty and 0,
// so such entries sort last, among themselves by first character.
Order OrderOf(const CollectedIdiom& e) {
    const std::vector<std::string_view> syllables = Pinyin::Syllables(e.reading);
    const std::optional<Pinyin::Plain> first = syllables.empty() ? std::nullopt : Pinyin::Parse(syllables.front());
    return {first.has_value(), first ? first->letters : std::string(), first ? first->tone : 0, FirstCodePoint(e.idiom),
            e.typed, e.idiom};
}

} // namespace

IdiomCollectionList IdiomCollectionList::Make(const std::map<std::string, std::int32_t>& won) {
    // Only rows of won idioms are copied. emplace keeps the first row when the table names an
    // idiom twice; with no table loaded the map stays empty and the idioms go on without readings.
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> rows;
    if (TableManager::IsTableLoaded<IdiomMeaningTableDataItem>())
        for (const IdiomMeaningTableDataItem& row : TableManager::GetTableDict<IdiomMeaningTableDataItem>())
            if (won.count(row.Idiom)) rows.emplace(row.Idiom, std::make_pair(row.Reading, row.Meaning));
    return Make(won, rows);
}

IdiomCollectionList IdiomCollectionList::Make(const std::map<std::string, std::int32_t>& won,
                                              const std::map<std::string, std::pair<std::string, std::string>, std::less<>>& rows) {
    IdiomCollectionList list;
    for (const auto& [idiom, times] : won) {
        CollectedIdiom e;
        e.idiom = idiom;
        e.timesWon = times;
        if (const auto row = rows.find(idiom); row != rows.end()) {
            e.reading = row->second.first;
            e.meaning = row->second.second;
        }
        const std::vector<std::string_view> syllables = Pinyin::Syllables(e.reading);
        if (!syllables.empty() && Pinyin::IsSyllable(syllables.front())) e.group = std::string(syllables.front());
        e.typed = Pinyin::Typed(e.reading);
        list._entries.push_back(std::move(e));
    }
    // Sorts keys paired with indexes, so the entries stay in place until the order is known. Each
    // index occurs once, so each entry is moved out exactly once.
    std::vector<std::pair<Order, std::size_t>> order;
    for (std::size_t i = 0; i < list._entries.size(); ++i) order.emplace_back(OrderOf(list._entries[i]), i);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CollectedIdiom> sorted;
    sorted.reserve(order.size());
    for (const auto& [o, i] : order) sorted.push_back(std::move(list._entries[i]));
    list._entries = std::move(sorted);
    return list;
}

// Sorts the text into letters and others, then searches with whichever is filled. "Bá miáo"
// becomes "bamiao": the capital is lowered, the marks dropped and the space skipped.
std::vector<std::size_t> IdiomCollectionList::Find(std::string_view text) const {
    std::string letters, others;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Past what any idiom holds, nothing is found: the rest of the text is never read.
        if (letters.size() > kMostLetters || others.size() > kMostBytes || (!letters.empty() && !others.empty())) return {};
        const char c = text[pos];
        if (c == ' ') {
            ++pos;
            continue;
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            ++pos;
            continue;
        }
        // Marked vowels must be tried before the general decoding below, or "á" would land in
        // others and make the text count as mixed.
        const Pinyin::MarkedVowel* vowel = nullptr;
        for (const Pinyin::MarkedVowel& v : Pinyin::MarkedVowels)
            if (text.substr(pos, v.text.size()) == v.text) vowel = &v;
        if (vowel) {
            letters += vowel->letter;
            pos += vowel->text.size();
            continue;
        }
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8::DecodeOne(text, pos, codePoint);
        if (length == 0) return {};   // no text: nothing holds it
        others.append(text.substr(pos, length));
        pos += length;
    }
    // The check in the loop runs before a character is added, so the last one is judged only here.
    // Without it "ba一" would be searched as "ba" alone.
    if (letters.size() > kMostLetters || others.size() > kMostBytes || (!letters.empty() && !others.empty())) return {};
    // ü typed as u matches too: lü can be typed lu or lv.
    std::string uForV;
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const CollectedIdiom& e = _entries[i];
        // Stays true when both strings are empty, so an empty text or one of spaces finds every
        // entry.
        bool match = true;
        if (!letters.empty()) {
            // The match may start inside a syllable and run over its end: "aoz" finds
            // "bamiaozhuzhang".
            match = e.typed.find(letters) != std::string::npos;
            // The typed form writes ü as v, so "lv" matches directly, and "lu" matches on this
            // copy with each v turned into u.
            if (!match && e.typed.find('v') != std::string::npos) {
                uForV = e.typed;
                std::replace(uForV.begin(), uForV.end(), 'v', 'u');
                match = uForV.find(letters) != std::string::npos;
            }
        } else if (!others.empty()) {
            // Both sides are whole UTF-8 characters, so a byte search cannot hit the middle of
            // one.
            match = e.idiom.find(others) != std::string::npos;
        }
        if (match) found.push_back(i);
    }
    return found;
}

} // namespace Quillfen
