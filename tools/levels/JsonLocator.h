#pragma once
// Where each value of a JSON text starts, by JSON pointer ("/blocks/2/cells/0"), so that a problem with a
// member can be shown as FILE:LINE:COL. The text must already have parsed; one nested too deep to read
// (JsonText::MaxDepth) has every value at its start.
#include <map>
#include <string>
#include <string_view>

namespace wr {

class JsonLocator {
public:
    struct Position {
        int line = 1;
        int column = 1;
    };

    explicit JsonLocator(std::string_view text);

    /// The position of the value at the pointer, or of its nearest enclosing value that exists.
    Position At(std::string_view pointer) const;
    /// The position of a member's name (where an unknown member is shown); its value's when it has none.
    Position NameOf(std::string_view pointer) const;

    /// The pointer of a loader path: "blocks[2].kind" becomes "/blocks/2/kind".
    static std::string PointerOf(std::string_view path);

private:
    void Value(const std::string& pointer);
    void Skip();
    std::string String();
    Position Here() const;

    std::string_view text;
    std::size_t at = 0;
    std::map<std::string, Position, std::less<>> values;
    std::map<std::string, Position, std::less<>> names;
};

}  // namespace wr
