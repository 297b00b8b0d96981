// Numbers in options and script lines: the whole text must be the number (no spaces, no "+",
// nothing after it) and fit in T.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace Quillfen::Runner {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace Quillfen::Runner
