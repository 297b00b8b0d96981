// Pinyin readings as the tables carry them: one syllable a character, its tone as a mark over the
// vowel ("zhǎng", "lǜ"; no mark for the neutral tone), syllables apart by one space ("bá miáo zhù
// zhǎng"). One rule for the content checker, which refuses a reading that is not so, and for the
// game, which searches readings without their tones. Header only: the content tools include it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class Pinyin {
public:
    Pinyin() = delete;

    static constexpr std::size_t MaxSyllableLetters = 6;   // "zhuang", "chuang", "shuang"

    // A vowel that carries a tone, or ü: its UTF-8 bytes, the letter typed for it and its tone.
    struct MarkedVowel {
        std::string_view text;
        char letter;   // ü is typed as v
        int tone;      // 1-4; 0 for ü without a mark
    };
    static constexpr std::array<MarkedVowel, 25> MarkedVowels = {{
        {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4},
        {"ē", 'e', 1}, {"é", 'e', 2}, {"ě", 'e', 3}, {"è", 'e', 4},
        {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4},
        {"ō", 'o', 1}, {"ó", 'o', 2}, {"ǒ", 'o', 3}, {"ò", 'o', 4},
        {"ū", 'u', 1}, {"ú", 'u', 2}, {"ǔ", 'u', 3}, {"ù", 'u', 4},
        {"ǖ", 'v', 1}, {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4}, {"ü", 'v', 0},
    }};

    // The syllable as it is typed without tones ("zhǎng" -> "zhang", "lǜ" -> "lv") and its tone
    // (0 for the neutral one); nothing when it is not one syllable of lowercase pinyin: letters a-z
    // and the vowels above, at most one tone mark, a vowel somewhere, at most six letters.
    struct Plain {
        std::string letters;
        int tone = 0;
    };
    static std::optional<Plain> Parse(std::string_view syllable) {
        Plain plain;
        bool marked = false, vowel = false;
        std::size_t pos = 0;
        while (pos < syllable.size()) {
            const char c = syllable[pos];
            if (c >= 'a' && c <= 'z') {
                vowel = vowel || c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
                plain.letters += c;
                ++pos;
                continue;
            }
            const MarkedVowel* found = nullptr;
            for (const MarkedVowel& v : MarkedVowels)
                if (syllable.substr(pos, v.text.size()) == v.text) found = &v;
            if (!found || (found->tone != 0 && marked)) return std::nullopt;
            if (found->tone != 0) marked = true, plain.tone = found->tone;
            vowel = true;
            plain.letters += found->letter;
            pos += found->text.size();
        }
        if (!vowel || plain.letters.size() > MaxSyllableLetters) return std::nullopt;
        return plain;
    }
    static bool IsSyllable(std::string_view syllable) { return Parse(syllable).has_value(); }

    // The syllables of a reading; an empty one where two spaces meet or the text starts or ends with one.
    static std::vector<std::string_view> Syllables(std::string_view reading) {
        std::vector<std::string_view> out;
        if (reading.empty()) return out;
        std::size_t start = 0;
        while (true) {
            const std::size_t space = reading.find(' ', start);
            out.push_back(reading.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
            if (space == std::string_view::npos) break;
            start = space + 1;
        }
        return out;
    }

    // The reading typed without tones and spaces ("bá miáo zhù zhǎng" -> "bamiaozhuzhang"); the
    // parts that are no syllable are left out.
    static std::string Typed(std::string_view reading) {
        std::string out;
        for (std::string_view syllable : Syllables(reading))
            if (const std::optional<Plain> plain = Parse(syllable)) out += plain->letters;
        return out;
    }
};

} // namespace Quillfen
