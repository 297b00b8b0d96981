/*
 * Writes a question reference as text and reads it back. Name and Parse share the same three
 * prefixes, so whatever Name writes, Parse turns into an equal reference.
 */
#include "game/QuestionRef.h"

#include <charconv>

namespace Quillfen {

namespace {
constexpr std::string_view kMainPrefix = "main:";
constexpr std::string_view kAltPrefix = "alt:";
constexpr std::string_view kDailyPrefix = "daily:";

std::optional<std::int32_t> IdAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Both checks are needed: "main:" fails with an error, while "main:12x" parses 12 without one
    // and is refused because end stops at the x. A minus sign is accepted, a plus sign is not.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}
} // namespace

std::string QuestionRef::Name() const {
    const std::string_view prefix = table == Table::Main ? kMainPrefix : table == Table::Alt ? kAltPrefix : kDailyPrefix;
    return std::string(prefix) + std::to_string(id);
}

std::optional<QuestionRef> QuestionRef::Parse(std::string_view name) {
    if (const auto id = IdAfter(name, kMainPrefix)) return Main(*id);
    if (const auto id = IdAfter(name, kAltPrefix)) return Alt(*id);
    if (const auto id = IdAfter(name, kDailyPrefix)) return Daily(*id);
    return std::nullopt;
}

} // namespace Quillfen
