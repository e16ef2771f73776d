/*
 * Compares NumberText with the standard library's to_chars and from_chars, which serve as the
 * reference for writing and reading. Writing is checked on a table of awkward values and then on
 * 20000 rounds of random ones. Reading is checked on texts with known answers, and the same texts
 * go through from_chars to confirm that the expectations themselves are right.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/NumberText.h"

namespace wr {
namespace {

// This build's standard library has the floating-point std::to_chars the text must equal: any
// difference shows in the trace of a build that lacks it.
template <class T>
std::string StandardText(T value) {
    // to_chars writes no terminating zero, so the string is cut at the returned end. The shortest
    // form of a double needs at most 24 characters, well within 64.
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(NumberTextTest, WritesWhatTheStandardLibraryWrites) {
    // Several values lie around the switch between plain and exponent notation, where the shorter
    // text wins: 1e5 becomes 1e+05, while 123456 stays as it is.
    const double table[] = {0,
                            -0.0,
                            1,
                            -1,
                            0.1,
                            0.5,
                            1e5,
                            123456,
                            1e-4,
                            1e-5,
                            0.0001234,
                            1e21,
                            1e22,
                            123.456,
                            5e-324,
                            1.7976931348623157e308,
                            2.5e-7,
                            -987654.3210,
                            1e15,
                            1e16,
                            12345678901234567890.0};
    for (double value : table)
        EXPECT_EQ(NumberText::Shortest(value), StandardText(value)) << value;
    // Floats need their own digits: 0.1f must give 0.1, not the 0.10000000149011612 of the double
    // it widens to.
    for (double value : table)
        EXPECT_EQ(NumberText::Shortest(static_cast<float>(value)), StandardText(static_cast<float>(value)))
            << value;

    // Random bit patterns reach every exponent and digit count; rounded inspection values the usual ones.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        const double any = std::bit_cast<double>(bits);
        const float anyFloat = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Some bit patterns are infinities or NaN; those are left out.
        if (std::isfinite(any)) {
            ASSERT_EQ(NumberText::Shortest(any), StandardText(any)) << any;
        }
        if (std::isfinite(anyFloat)) {
            ASSERT_EQ(NumberText::Shortest(anyFloat), StandardText(anyFloat)) << anyFloat;
        }
        // Gives -100 to 99.99999 in steps of 0.00001: a remainder of 12345678 becomes 2345678 and
        // then 23.45678. The cast to a signed type comes before the subtraction, which would
        // otherwise wrap below zero.
        const double tidy = static_cast<double>(static_cast<std::int64_t>(bits % 20000000) - 10000000) / 1e5;
        ASSERT_EQ(NumberText::Shortest(tidy), StandardText(tidy)) << tidy;
    }
}

struct ParseCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<double> value;
};

TEST(NumberTextTest, ReadsExactlyWhatTheStandardReaderTakes) {
    // The whole text has to be one number. Values out of range are refused too: 1e-400 does not
    // become 0, nor 1e999 infinity.
    const ParseCase cases[] = {
        {"1.5", 1.5},
        {"-2e3", -2000},
        {".25", 0.25},
        {"7", 7},
        {"1e-400", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"1 ", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(NumberText::ParseDouble(c.text), c.value) << '"' << c.text << '"';
        double standard = 0;
        const std::string text = c.text;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
        // from_chars stops at the first character it cannot use and reports success, as after the
        // 0 of "0x10" or the 1.2 of "1.2.3". Only an end at the last character means the whole
        // text was taken.
        const bool taken = error == std::errc() && end == text.data() + text.size();
        EXPECT_EQ(taken, c.value.has_value()) << "std::from_chars disagrees on \"" << c.text << '"';
    }
    EXPECT_TRUE(std::isinf(*NumberText::ParseDouble("inf")));
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
}

}  // namespace
}  // namespace wr
