/*
 * Checks the nesting count taken from raw JSON text and the parse function that applies a bound to
 * it, so that overly deep text is refused before the parser runs.
 */
#include "engine/JsonDepth.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Quillfen::Engine {
namespace {

TEST(JsonDepth, CountsArraysAndObjectsButNotBracketsInsideStrings) {
    struct Case {
        std::string text;
        std::size_t depth;
    };
    // In the fourth case the object, its array, the inner object and the empty array make 4
    // levels.
    const Case cases[] = {
        {"", 0},
        {"12", 0},
        {"{}", 1},
        {R"({"a":[1,{"b":[]}]})", 4},
        {R"(["[[[[", "{{"])", 1},
        {R"(["a\"[[[", "\\", [2]])", 2},   // an escaped quote does not end the string, an escaped backslash does
        {"]]]][[", 2},                    // stray closers never go below the top
        {std::string(300, '[') + std::string(300, ']'), 300},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonDepth(c.text), c.depth) << c.text;
}

TEST(JsonDepth, RefusesTextPastTheBoundBeforeTheJsonLibrarySeesIt) {
    const std::string deepest(MaxJsonDepth, '[');
    // Exactly at the bound is still accepted; only deeper text is refused.
    EXPECT_FALSE(JsonTooDeep(deepest + std::string(MaxJsonDepth, ']')));
    EXPECT_NO_THROW(ParseOutsideJson<nlohmann::json>(deepest + std::string(MaxJsonDepth, ']')));

    const std::string bomb = R"({"type":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}";
    EXPECT_EQ(JsonTooDeep(bomb), "nested deeper than 256 levels");
    EXPECT_THROW(ParseOutsideJson<nlohmann::ordered_json>(bomb), std::invalid_argument);
    // Shallow but malformed text passes the depth check and fails with the library's own error.
    EXPECT_THROW(ParseOutsideJson<nlohmann::ordered_json>("{bad"), nlohmann::json::parse_error);
}

} // namespace
} // namespace Quillfen::Engine
