// The idioms a board may spell. Owns the parsed list and a lookup by text; the generator draws
// from it and the table checker tests every word of a board against it. Never reads the tables.
// Each idiom carries how familiar it is, the readings of its characters that read more than one
// way, and its variant forms: a variant is the same idiom, never placed, but a fill that spells
// it is still a valid idiom to the player. The meaning, a short plain explanation, is what the
// result screen shows beside the idiom; every idiom that stands on a shipped board needs one.
// Idioms that mean nearly the same are declared in groups, so that no board holds two of a group.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Quillfen::Content {

// How well a Chinese player knows an idiom, from the most to the least familiar.
enum class Grade { Common, Known, Rare };

struct Idiom {
    std::string text;                     // the main form: four characters as one UTF-8 string
    std::array<std::string, 4> chars;     // each character on its own
    Grade grade = Grade::Common;
    std::array<std::string, 4> readings;  // pinyin of each polyphonic character, empty for the others
    std::vector<std::string> variants;    // other forms of the same idiom
    std::string meaning;                  // empty when the list gives none
};

struct IdiomListProblem {
    int line = 0;                         // 1-based line of the list file
    std::string reason;
};

class IdiomList {
public:
    // Parses the list format, one idiom a line: "家常便饭 common 便biàn = 家常饭菜 : 家里平常的饭菜": the
    // main form, its grade (common, known or rare), the reading of each polyphonic character (the
    // character followed by its pinyin), then "=" and the variant forms, then ":" and the meaning. A line "@polyphonic 便 发 …" names
    // the characters that read more than one way; every idiom holding one must give its reading.
    // A line "@near 神采飞扬 神采奕奕" declares a group of two or more idioms (main forms, anywhere in
    // the list) that mean nearly the same. Blank lines and lines starting with '#' are skipped.
    // Every bad line is reported; good ones kept.
    static IdiomList Parse(std::string_view text, std::vector<IdiomListProblem>& problems);
    // Reads and parses a list file; a file that cannot be read is reported as a problem on line 0.
    static IdiomList Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems);

    static const char* GradeName(Grade grade);

    size_t Size() const { return _idioms.size(); }
    const Idiom& At(size_t index) const { return _idioms[index]; }
    const std::vector<Idiom>& All() const { return _idioms; }
    // Main forms only: what a board may spell.
    bool Contains(std::string_view text) const { return IndexOf(text).has_value(); }
    std::optional<size_t> IndexOf(std::string_view text) const;
    // Main forms and variants: what a player's fill may spell.
    std::optional<size_t> IdiomOf(std::string_view form) const;
    bool IsForm(std::string_view form) const { return IdiomOf(form).has_value(); }
    // True when one to three leading characters of some form, or a whole form, read `prefix`.
    bool IsFormPrefix(const std::string& prefix) const { return _formPrefixes.count(prefix) > 0; }
    bool IsPolyphonic(std::string_view character) const { return _polyphonic.count(character) > 0; }
    // The idioms that share an @near group with the one at `index`, by index, in list order.
    const std::vector<size_t>& NearOf(size_t index) const;
    bool AreNear(size_t a, size_t b) const;

private:
    std::vector<Idiom> _idioms;
    std::map<std::string, size_t, std::less<>> _indexByText;
    std::map<std::string, size_t, std::less<>> _idiomByForm;
    std::unordered_set<std::string> _formPrefixes;
    std::set<std::string, std::less<>> _polyphonic;
    std::vector<std::vector<size_t>> _near;   // per idiom; empty until a group names it
};

}  // namespace Quillfen::Content
