/*
 * Walks a JSON text once, in the constructor, and records the line and column of its values and
 * member names under their JSON Pointers. Value recurses through the text, with Skip, String and
 * Here all working on the shared cursor at. Afterwards At and NameOf only look positions up, and
 * PointerOf turns a dotted path into the pointer they expect.
 */
#include "JsonLocator.h"

#include <algorithm>
#include <cctype>

#include "storage/JsonText.h"

namespace wr {

namespace {
// RFC 6901: "~" is written "~0" and "/" is written "~1" inside a pointer's tokens.
std::string Escaped(std::string_view token) {
    std::string out;
    for (char c : token)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}
}  // namespace

// A text nested too deep is not walked (the loader refuses it, naming where): the walk recurses once a level.
JsonLocator::JsonLocator(std::string_view json) : text(json) {
    Skip();
    if (at < text.size() && !JsonText::TooDeepAt(text))
        Value("");
}

JsonLocator::Position JsonLocator::Here() const {
    std::string_view before = text.substr(0, at);
    Position position;
    position.line = 1 + static_cast<int>(std::ranges::count(before, '\n'));
    std::size_t lastBreak = before.rfind('\n');
    position.column = static_cast<int>(at - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1)) + 1;
    return position;
}

void JsonLocator::Skip() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

// Starts on the opening quote and leaves at just after the closing one.
std::string JsonLocator::String() {
    std::string out;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size())
            ++at;  // escapes only matter for member names, which are plain in level records
        out += text[at];
    }
    ++at;
    return out;
}

// For {"a":[5,6]} this records "", "/a", "/a/0" and "/a/1", the last at column 9, and the name
// "/a" at column 2. emplace keeps the first position if a member name is repeated.
void JsonLocator::Value(const std::string& pointer) {
    values.emplace(pointer, Here());
    if (at >= text.size())
        return;
    char c = text[at];
    if (c == '{' || c == '[') {
        const char close = c == '{' ? '}' : ']';
        ++at;
        for (std::size_t index = 0;; ++index) {
            Skip();
            if (at >= text.size() || text[at] == close) {
                ++at;
                return;
            }
            if (text[at] == ',') {
                ++at;
                Skip();
            }
            std::string child = pointer + "/" + std::to_string(index);
            if (c == '{') {
                Position name = Here();
                child = pointer + "/" + Escaped(String());
                names.emplace(child, name);
                Skip();
                ++at;  // the colon
                Skip();
            }
            Value(child);
        }
    }
    if (c == '"') {
        String();
        return;
    }
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
           !std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

// Falls back to the nearest recorded parent: "/a/7" gives the position of "/a" if there is no such
// element. A pointer must be empty or begin with "/", since the shortening ends at the empty root.
JsonLocator::Position JsonLocator::At(std::string_view pointer) const {
    for (std::string_view p = pointer;; p = p.substr(0, p.rfind('/'))) {
        if (auto found = values.find(p); found != values.end())
            return found->second;
        if (p.empty())
            return {};
    }
}

// Array elements and the root have no name, so they get their value's position.
JsonLocator::Position JsonLocator::NameOf(std::string_view pointer) const {
    auto found = names.find(pointer);
    return found != names.end() ? found->second : At(pointer);
}

// "blocks[2].kind" becomes "/blocks/2/kind"; the empty token between "]" and "." is dropped.
std::string JsonLocator::PointerOf(std::string_view path) {
    std::string pointer;
    std::string token;
    auto flush = [&] {
        if (!token.empty())
            pointer += "/" + Escaped(token);
        token.clear();
    };
    for (char c : path) {
        if (c == '.' || c == '[' || c == ']')
            flush();
        else
            token += c;
    }
    flush();
    return pointer;
}

}  // namespace wr
