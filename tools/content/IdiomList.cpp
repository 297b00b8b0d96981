#include "IdiomList.h"

#include "Utf8.h"

#include <fstream>
#include <sstream>

namespace Quillfen::Content {

IdiomList IdiomList::Parse(std::string_view text, std::vector<IdiomListProblem>& problems) {
    IdiomList list;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const auto chars = SplitUtf8(line);
        if (!chars) {
            problems.push_back({lineNumber, "not valid UTF-8"});
        } else if (chars->size() != 4) {
            problems.push_back({lineNumber, "\"" + std::string(line) + "\" has " + std::to_string(chars->size())
                                                + " characters, not 4"});
        } else if (!IsHanCharacter((*chars)[0]) || !IsHanCharacter((*chars)[1]) || !IsHanCharacter((*chars)[2])
                   || !IsHanCharacter((*chars)[3])) {
            problems.push_back({lineNumber, "\"" + std::string(line) + "\" is not four Han characters"});
        } else if (const auto earlier = list.IndexOf(line)) {
            problems.push_back({lineNumber, "\"" + std::string(line) + "\" repeats an earlier line"});
        } else {
            Idiom idiom{std::string(line), {(*chars)[0], (*chars)[1], (*chars)[2], (*chars)[3]}};
            list._indexByText.emplace(idiom.text, list._idioms.size());
            list._idioms.push_back(std::move(idiom));
        }
        if (end == text.size()) break;
    }
    return list;
}

IdiomList IdiomList::Load(const std::filesystem::path& path, std::vector<IdiomListProblem>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({0, "cannot read " + path.string()});
        return {};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), problems);
}

std::optional<size_t> IdiomList::IndexOf(std::string_view text) const {
    const auto it = _indexByText.find(text);
    if (it == _indexByText.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace Quillfen::Content
