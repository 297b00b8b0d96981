/*
 * Tests a meaning against a row of rules and returns a message for the first one broken, quoting
 * the idiom. The order matters: later tests use the split characters and need at least one.
 */
#include "IdiomMeaning.h"

#include "Utf8.h"

#include <algorithm>

namespace Quillfen::Content {

namespace {

// ASCII and CJK punctuation, full-width forms, dashes, quotes and ellipses.
bool IsPunctuation(std::string_view character) {
    if (character.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(character[0]);
        // Any other ASCII character counts as a mark, the space and control characters included.
        return c < 0x80 && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    static constexpr std::string_view kMarks[] = {"，", "。", "、", "；", "：", "！", "？", "…", "—", "·",
                                                  "“", "”", "‘", "’", "（", "）", "《", "》", "「", "」",
                                                  "『", "』", "【", "】", "～", "－", "．", "〈", "〉"};
    // Longer characters are compared whole, so only the marks listed here are recognised.
    return std::find(std::begin(kMarks), std::end(kMarks), character) != std::end(kMarks);
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::optional<std::string> IdiomMeaning::Fault(std::string_view idiom, std::string_view meaning) {
    const auto chars = SplitUtf8(meaning);
    if (!chars) return "the meaning of " + Quote(idiom) + " is not valid UTF-8";
    const int count = static_cast<int>(chars->size());
    // Counts characters, not bytes: six Han characters of three bytes each just pass. The lower
    // bound also makes front() and back() below valid.
    if (count < MinCharacters || count > MaxCharacters) {
        return "the meaning of " + Quote(idiom) + " has " + std::to_string(count) + " characters, not "
               + std::to_string(MinCharacters) + " to " + std::to_string(MaxCharacters) + ": " + Quote(meaning);
    }
    // Scanning bytes is enough, since no byte of a multi-byte UTF-8 character falls in the ASCII
    // range.
    if (std::any_of(meaning.begin(), meaning.end(),
                    [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); })) {
        return "the meaning of " + Quote(idiom) + " holds Latin letters (pinyin or a note?): " + Quote(meaning);
    }
    if (IsPunctuation(chars->front())) {
        return "the meaning of " + Quote(idiom) + " begins with a punctuation mark: " + Quote(meaning);
    }
    if (IsPunctuation(chars->back())) {
        return "the meaning of " + Quote(idiom) + " ends with a punctuation mark: " + Quote(meaning);
    }
    // An empty idiom is left out because find would match it at 0 and refuse every meaning.
    if (!idiom.empty() && meaning.find(idiom) != std::string_view::npos) {
        return "the meaning of " + Quote(idiom) + " repeats the idiom instead of explaining it: " + Quote(meaning);
    }
    return std::nullopt;
}

}  // namespace Quillfen::Content
