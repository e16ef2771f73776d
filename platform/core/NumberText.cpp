/*
 * Converts floating-point numbers to text and back through the C library, with one template
 * serving float and double. Layout tries growing precisions until the text reads back as the
 * value, then builds the fixed and the scientific form from the same digits and returns the
 * shorter. Parse filters out what strtod would accept too freely before calling it. Both
 * directions need '.' as the C locale's decimal point.
 */
#include "NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace wr::NumberText {
namespace {

// A float is read by strtof directly, since rounding to double first and then to float can give a
// different value.
template <class T>
T Read(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
std::string Layout(T value) {
    // NaN never equals itself and infinity prints without an exponent, so neither could pass
    // through the steps below.
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back as the value; printf rounds exactly in every C library.
    char scientific[40];
    // Precision counts the digits after the point, so 0 means one digit. 1.5 reads back wrongly
    // from "2e+00" and stops at "1.5e+00".
    for (int precision = 0; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, static_cast<double>(value));
        if (Read<T>(scientific, nullptr) == value)
            break;
    }
    // "-d.ddde+XX": split into sign, digits and exponent.
    std::string_view text(scientific);
    // Taking the sign from the text keeps negative zero, which comes out as "-0".
    const bool negative = text.front() == '-';
    text.remove_prefix(negative ? 1 : 0);
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int count = static_cast<int>(digits.size());

    std::string sci = digits.substr(0, 1);
    if (count > 1)
        sci += '.' + digits.substr(1);
    sci += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in 1e+05.
    sci += (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

    std::string fixed;
    if (exponent < 0) {
        // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number beyond its shortest digits is written exactly, as printf's %f writes it.
        char whole[400];
        // The buffer holds the largest double, 309 digits.
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    // Neither length includes the sign. 10000 ties with 1e+04 and stays fixed; 100000 becomes
    // 1e+05.
    return (negative ? "-" : "") + (fixed.size() <= sci.size() ? fixed : sci);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    // strtod also takes leading space, a '+' and hexadecimal, which std::from_chars refuses.
    std::string_view body = text.substr(!text.empty() && text.front() == '-' ? 1 : 0);
    // Letters are let through for "inf" and "nan"; other words fail the end check below.
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.' ||
                          std::isalpha(static_cast<unsigned char>(body.front()))))
        return std::nullopt;
    if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        return std::nullopt;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    // strtod does not clear errno, so an old ERANGE would reject a good number.
    errno = 0;
    const T value = Read<T>(copy.c_str(), &end);
    // Refuses trailing characters, as in "1.5x", and numbers out of range, as in "1e999".
    if (end != copy.c_str() + copy.size() || errno == ERANGE)
        return std::nullopt;
    return value;
}

}  // namespace

std::string Shortest(double value) {
    return Layout(value);
}
std::string Shortest(float value) {
    return Layout(value);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

}  // namespace wr::NumberText
