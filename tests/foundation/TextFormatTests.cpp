/*
 * Checks that Format and FormatInto fill numbered places with the given arguments and agree on
 * every pattern.
 */
#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

using Quillfen::TextFormat;

TEST(TextFormat, FillsNumberedPlacesAndLeavesEveryOtherBraceAsItIs) {
    struct Case {
        const char* pattern;
        const char* filled;
    };
    // With "7" and "3", {1}{0}{1} gives 373, while {2} has no argument and stays as written.
    for (const Case& c : {Case{"第{0}关", "第7关"}, Case{"{0}/{1}", "7/3"}, Case{"{1}{0}{1}", "373"},
                          Case{"{2} {x} {", "{2} {x} {"}, Case{"", ""}}) {
        EXPECT_EQ(TextFormat::Format(c.pattern, {"7", "3"}), c.filled) << c.pattern;
        std::string into = "a longer text that was there before";
        TextFormat::FormatInto(into, c.pattern, {"7", "3"});
        EXPECT_EQ(into, c.filled) << c.pattern;   // replaced, not added to
    }
}
