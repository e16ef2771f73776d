#pragma once
// Test printers for the engine's vectors and colours, so that a failing comparison shows numbers, not
// bytes. A float is written in the fewest digits that read back as that float: two that differ never
// print alike. Include this wherever a test compares these types, so every test sees the same printer.
#include <charconv>
#include <initializer_list>
#include <ostream>
#include <string_view>

#include "core/Math.h"

namespace wr {

/// "Name(a, b, ...)", each number in its shortest exact form.
inline void PrintNumbers(std::ostream* os, std::string_view name, std::initializer_list<float> values) {
    *os << name << '(';
    const char* separator = "";
    for (float value : values) {
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, value).ptr;
        *os << separator << std::string_view(text, static_cast<std::size_t>(end - text));
        separator = ", ";
    }
    *os << ')';
}

inline void PrintTo(const Vector2& v, std::ostream* os) {
    PrintNumbers(os, "Vector2", {v.x, v.y});
}

inline void PrintTo(const Vector3& v, std::ostream* os) {
    PrintNumbers(os, "Vector3", {v.x, v.y, v.z});
}

inline void PrintTo(const Color& c, std::ostream* os) {
    PrintNumbers(os, "Color", {c.r, c.g, c.b, c.a});
}

}  // namespace wr
