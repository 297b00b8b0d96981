/*
 * Splits label markup into runs of text that share one style. Parse scans once from left to right,
 * gathering characters in pending and keeping open colours and sizes on stacks and bold as a depth
 * count, so a closing tag brings back the style around it. A tag that is not understood, or closes
 * nothing, goes into pending as it was written.
 */
#include "engine/RichText.h"

#include <charconv>

namespace Quillfen::Engine {

std::optional<Color> RichText::ParseColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and leave alpha at 1; nine give a fourth for alpha.
    // #FF8000 becomes 1, 128/255 and 0.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(hex.data() + 1 + i * 2, hex.data() + 3 + i * 2, value, 16);
        // from_chars stops at the first non-hex character without an error if a digit came before
        // it, so the end pointer shows whether both digits were read.
        if (ec != std::errc() || ptr != hex.data() + 3 + i * 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<TextRun> RichText::Parse(std::string_view source) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    std::string pending;
    // A run takes the style in force when it is flushed, so each style change must flush first.
    // For a, a size tag of 20, b, a bold tag and c, the runs are a plain, b at 20 and c at 20 in
    // bold.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run;
        run.text = std::move(pending);
        pending.clear();
        if (!colors.empty()) run.color = colors.back();
        if (!sizes.empty()) run.size = sizes.back();
        run.bold = bold > 0;
        runs.push_back(std::move(run));
    };
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            pending += source[i++];
            continue;
        }
        const std::size_t close = source.find('>', i);
        if (close == std::string_view::npos) {
            pending.append(source.substr(i));
            break;
        }
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        bool known = true;
        if (tag.starts_with("color=") || tag.starts_with("#")) {
            // "<#RRGGBB>" is the short form of "<color=#RRGGBB>"; both close with "</color>".
            if (auto c = ParseColor(tag.starts_with("#") ? tag : tag.substr(6))) {
                flush();
                colors.push_back(*c);
            } else {
                known = false;
            }
        } else if (tag == "/color" && !colors.empty()) {
            flush();
            colors.pop_back();
        } else if (tag.starts_with("size=")) {
            float size = 0;
            const std::string_view number = tag.substr(5);
            auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), size);
            if (ec == std::errc() && ptr == number.data() + number.size() && size > 0) {
                flush();
                sizes.push_back(size);
            } else {
                known = false;
            }
        } else if (tag == "/size" && !sizes.empty()) {
            flush();
            sizes.pop_back();
        } else if (tag == "b") {
            flush();
            ++bold;
        } else if (tag == "/b" && bold > 0) {
            flush();
            --bold;
        } else if (tag.starts_with("sprite name=") || (tag.starts_with("sprite=") && tag.size() > 7)) {
            flush();
            TextRun run;
            std::string_view name = tag.substr(tag.starts_with("sprite=") ? 7 : 12);
            if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
                name = name.substr(1, name.size() - 2);
            int index = 0;
            auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            // An empty name already fails in from_chars, so front() is not reached for it. The
            // minus test turns away -0, which parses as 0; it stays a name.
            if (ec == std::errc() && ptr == name.data() + name.size() && index >= 0 && name.front() != '-')
                run.spriteIndex = index;
            else
                run.sprite = std::string(name);
            if (!sizes.empty()) run.size = sizes.back();
            runs.push_back(std::move(run));
        } else {
            known = false;
        }
        if (!known) pending.append(source.substr(i, close - i + 1));
        i = close + 1;
    }
    flush();
    return runs;
}

std::string RichText::PlainText(std::string_view source) {
    std::string plain;
    // Sprite runs have empty text and so vanish, while unknown tags remain.
    for (const TextRun& run : Parse(source)) plain += run.text;
    return plain;
}

} // namespace Quillfen::Engine
