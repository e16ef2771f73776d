#pragma once
// JSON texts looked at before and beside parsing. Every JSON text the game and its tools read is refused
// beyond one nesting depth before it is parsed: printing, comparing and walking a parsed document recurse
// once a level, so a text nested tens of thousands deep would overflow the stack.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wr {

class JsonText {
public:
    /// Far beyond any record the game writes (a level record is 4 deep), far within any stack.
    static constexpr std::size_t MaxDepth = 256;

    /// The offset of the first bracket that opens a level beyond MaxDepth, or nothing. Brackets inside
    /// texts do not count; whether the text is well formed is left to the parser.
    static std::optional<std::size_t> TooDeepAt(std::string_view text);
    /// What a reader says of a text nested too deep: "nested deeper than 256 levels".
    static std::string DepthProblem();

    /// The members of the object that a text which has parsed holds, in order: each name (in its quotes)
    /// and value exactly as written.
    static std::vector<std::pair<std::string_view, std::string_view>> Members(std::string_view object);
};

}  // namespace wr
