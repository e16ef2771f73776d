#include "storage/JsonText.h"

namespace wr {
namespace {

// Calls mark(offset, depth) at every bracket, comma and colon outside texts, with the number of brackets
// open there (an opening bracket counts itself, a closing one no longer); stops when mark returns false.
template <class Mark>
void Walk(std::string_view text, Mark mark) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (inText) {
            if (c == '\\')
                ++at;  // the escaped character, a quote among them
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"')
            inText = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
        else if (c != ',' && c != ':')
            continue;
        if (!mark(at, depth))
            return;
    }
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Space = " \t\n\r";
    std::size_t first = text.find_first_not_of(Space);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(Space) - first + 1);
}

}  // namespace

std::optional<std::size_t> JsonText::TooDeepAt(std::string_view text) {
    std::optional<std::size_t> found;
    Walk(text, [&](std::size_t at, std::size_t depth) {
        if (depth > MaxDepth)
            found = at;
        return !found;
    });
    return found;
}

std::string JsonText::DepthProblem() {
    return "nested deeper than " + std::to_string(MaxDepth) + " levels";
}

std::vector<std::pair<std::string_view, std::string_view>> JsonText::Members(std::string_view object) {
    std::vector<std::pair<std::string_view, std::string_view>> members;
    std::size_t start = 0, colon = 0;  // where the member being read starts, and its colon
    Walk(object, [&](std::size_t at, std::size_t depth) {
        char c = object[at];
        bool ends = (depth == 1 && c == ',') || (depth == 0 && c == '}');
        if (depth == 1 && c == '{') {
            start = at + 1;
        } else if (depth == 1 && c == ':') {
            colon = at;
        } else if (ends && colon > start) {
            members.emplace_back(Trimmed(object.substr(start, colon - start)),
                                 Trimmed(object.substr(colon + 1, at - colon - 1)));
            start = at + 1;
        }
        return depth > 0;
    });
    return members;
}

}  // namespace wr
