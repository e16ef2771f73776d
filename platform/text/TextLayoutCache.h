#pragma once
// Keeps a label's layout and lays the text out again only when the text, the font or a setting changed.
#include <optional>
#include <string>

#include "text/TextLayout.h"

namespace wr {

class TextLayoutCache {
public:
    const TextLayout& Get(Font& font, const std::string& text, const TextLayoutSettings& settings) {
        Key key{text, &font, settings};
        if (laidOutFor != key) {
            layout = LayOutText(font, text, settings);
            laidOutFor = std::move(key);
        }
        return layout;
    }

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        TextLayoutSettings settings;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> laidOutFor;
    TextLayout layout;
};

}  // namespace wr
