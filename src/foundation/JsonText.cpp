/*
 * Appends text to a buffer as a quoted JSON string and computes the length of that form.
 * Well-formed text is scanned once, with unescaped runs copied whole; malformed UTF-8 sends the
 * entire string through the JSON library instead. Both functions must treat the same bytes as
 * escaped, or the sizes stop matching.
 */
#include "foundation/JsonText.h"

#include "foundation/Utf8.h"

#include <nlohmann/json.hpp>

namespace Quillfen::JsonText {

void AppendString(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.push_back('"');
    std::size_t plain = 0;   // start of the bytes not yet copied
    // For a"b, the quote at 1 copies a, appends the escape and moves plain to 2; b waits for the
    // final append.
    auto escape = [&](std::size_t at, std::string_view with) {
        out.append(text.data() + plain, at - plain).append(with);
        plain = at + 1;
    };
    for (std::size_t k = 0; k < text.size();) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte >= 0x80) {
            std::uint32_t codePoint = 0;
            const std::size_t length = Utf8::DecodeOne(text, k, codePoint);
            if (length == 0) {
                // The dump's own handling of bad bytes, rather than a copy of it.
                out.resize(start);
                // The resize dropped the opening quote too, since dump writes both quotes itself.
                out.append(nlohmann::ordered_json(std::string(text))
                               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
                return;
            }
            // Multi-byte characters stay in the pending run unescaped.
            k += length;
            continue;
        }
        switch (byte) {
        case '"': escape(k, "\\\""); break;
        case '\\': escape(k, "\\\\"); break;
        case '\b': escape(k, "\\b"); break;
        case '\f': escape(k, "\\f"); break;
        case '\n': escape(k, "\\n"); break;
        case '\r': escape(k, "\\r"); break;
        case '\t': escape(k, "\\t"); break;
        default:
            if (byte < 0x20) {
                const char code[] = {'\\', 'u', '0', '0', Hex[byte >> 4], Hex[byte & 0xF]};
                escape(k, std::string_view(code, sizeof code));
            }
        }
        ++k;
    }
    out.append(text.data() + plain, text.size() - plain).push_back('"');
}

std::size_t StringSize(std::string_view text) {
    std::size_t size = text.size() + 2;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\' || byte == '\b' || byte == '\f' || byte == '\n' || byte == '\r' || byte == '\t')
            size += 1;
        else if (byte < 0x20)
            size += 5;
    }
    return size;
}

} // namespace Quillfen::JsonText
