// The idioms a board may spell. Owns the parsed list and a lookup by text; the generator draws
// from it and the table checker tests every word of a board against it. Never reads the tables.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::Content {

struct Idiom {
    std::string text;                     // the four characters as one UTF-8 string
    std::array<std::string, 4> chars;     // each character on its own
};

struct IdiomListProblem {
    int line = 0;                         // 1-based line of the list file
    std::string reason;
};

class IdiomList {
public:
    // Parses the list format: one idiom a line, blank lines and lines starting with '#' skipped.
    // Every bad line (not four Han characters, or a repeat) is reported; good lines are kept.
    static IdiomList Parse(std::string_view text, std::vector<IdiomListProblem>& problems);
    // Reads and parses a list file; a file that cannot be read is reported as a problem on line 0.
    static IdiomList Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems);

    size_t Size() const { return _idioms.size(); }
    const Idiom& At(size_t index) const { return _idioms[index]; }
    const std::vector<Idiom>& All() const { return _idioms; }
    bool Contains(std::string_view text) const { return IndexOf(text).has_value(); }
    std::optional<size_t> IndexOf(std::string_view text) const;

private:
    std::vector<Idiom> _idioms;
    std::map<std::string, size_t, std::less<>> _indexByText;
};

}  // namespace Quillfen::Content
