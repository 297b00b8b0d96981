// Names a question of one of the three question tables as "main:<Id>", "alt:<Id>" or "daily:<Id>": the name the
// board logs and the driver prints, that the result screen hands to the meanings screen, and that
// the meanings screen reads back. MissionManager::GetQuestion finds its row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

struct QuestionRef {
    enum class Table { Main, Alt, Daily };

    Table table = Table::Main;
    std::int32_t id = 0;

    static constexpr QuestionRef Main(std::int32_t id) { return {Table::Main, id}; }
    static constexpr QuestionRef Alt(std::int32_t id) { return {Table::Alt, id}; }
    static constexpr QuestionRef Daily(std::int32_t id) { return {Table::Daily, id}; }

    std::string Name() const;   // "main:12", "alt:3", "daily:5"
    // The question a name names; nothing for any other text (another prefix, an id that is not a
    // whole 32-bit number).
    [[nodiscard]] static std::optional<QuestionRef> Parse(std::string_view name);

    bool operator==(const QuestionRef&) const = default;
};

} // namespace Quillfen
