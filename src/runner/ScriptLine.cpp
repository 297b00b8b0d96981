/*
 * Splits one script line into a command, its words and the raw remainder.
 */
#include "runner/ScriptLine.h"

#include <cctype>

namespace Quillfen::Runner {

namespace {

// isspace is undefined for negative values, which bytes of UTF-8 text can be where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b])) ++b;
    while (e > b && IsSpace(text[e - 1])) --e;
    return text.substr(b, e - b);
}

} // namespace

bool ScriptLine::Parse(const std::string& text, int number, ScriptLine& out) {
    // Reset first, so nothing from an earlier line survives, even when the result is false.
    out = ScriptLine{};
    out.number = number;
    std::vector<std::string> words;
    std::size_t i = 0;
    std::size_t restStart = std::string::npos;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] == '#') break;   // a word starting with # begins a comment
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
        if (words.size() == 1) restStart = i;
    }
    if (words.empty()) return false;
    out.command = std::move(words.front());
    out.args.assign(words.begin() + 1, words.end());
    // restStart is set with the first word, so it is valid here. `frames 3 # go` gives args {"3"}
    // and rest "3 # go".
    out.rest = Trim(text.substr(restStart));
    return true;
}

} // namespace Quillfen::Runner
