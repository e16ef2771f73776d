/*
 * Checks two scans over raw JSON text: one gives the offset of the first bracket nested beyond
 * MaxDepth, the other splits an object into its members. The depth cases form a table, and each
 * row runs as its own test.
 */
#include "storage/JsonText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wr {
namespace {

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The name becomes part of the test's name, so it must be unique and alphanumeric; tooDeepAt is
// nullopt for a text within the limit.
struct DepthCase {
    const char* name;
    std::string text;
    std::optional<std::size_t> tooDeepAt;
};

class JsonTextDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonTextDepthTest, FindsTheFirstBracketBeyondTheLimit) {
    EXPECT_EQ(JsonText::TooDeepAt(GetParam().text), GetParam().tooDeepAt);
}

const std::size_t Limit = JsonText::MaxDepth;

// Offsets count from 0, so bracket number Limit + 1 of a plain nest sits at Limit. In
// ObjectsBeyond the two object openings take 12 characters and two levels; Limit - 2 more brackets
// fit, and the next one is at 12 + Limit - 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextDepthTest,
    ::testing::Values(
        DepthCase{"AtTheLimit", Nested(Limit), std::nullopt},
        DepthCase{"OneBeyond", Nested(Limit + 1), Limit},
        DepthCase{"ObjectsCountToo", "{\"a\": " + Nested(Limit - 1) + "}", std::nullopt},
        DepthCase{"ObjectsBeyond", "{\"a\": {\"b\": " + Nested(Limit - 1) + "}}", 12 + Limit - 2},
        DepthCase{"SiblingsDoNotAddUp", "[" + Nested(Limit - 1) + "," + Nested(Limit - 1) + "]",
                  std::nullopt},
        DepthCase{"BracketsInTextsDoNotCount", "[\"" + std::string(Limit + 1, '[') + "\\\"[\"]",
                  std::nullopt},
        DepthCase{"AnEscapedQuoteDoesNotEndTheText", "[\"\\\"" + std::string(Limit, '{') + "\"]",
                  std::nullopt},
        DepthCase{"Unclosed", std::string(40000, '['), Limit},
        DepthCase{"ClosersAloneAreTheParsersMatter", std::string(40000, ']') + Nested(Limit), std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Keys keep their quotes and escapes, and numbers their spelling, such as -0.50; only the space
// around them goes.
TEST(JsonTextTest, MembersComeAsWritten) {
    using Members = std::vector<std::pair<std::string_view, std::string_view>>;
    EXPECT_EQ(JsonText::Members(" {\n} "), Members{});
    EXPECT_EQ(
        JsonText::Members(R"({ "a:,\"}" : [1, {"b": 2e0}] ,"c":-0.50,
                                     "d" : "x,]\\" })"),
        (Members{{R"("a:,\"}")", R"([1, {"b": 2e0}])"}, {R"("c")", "-0.50"}, {R"("d")", R"("x,]\\")"}}));
}

}  // namespace
}  // namespace wr
