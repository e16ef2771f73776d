/*
 * Walks the object tree of the running engine and appends it as JSON text to a single string.
 * AppendObject writes one object, lets its components fill an InspectFields and then goes on to
 * the children, while the value writers below it turn each inspected value into text by its type.
 * The objects form one flat array; the nesting shows only in their paths. One path string is
 * shared by the whole walk, grown and cut back at each object.
 */
#include "SceneInspection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/Engine.h"
#include "core/InspectFields.h"
#include "core/NumberText.h"
#include "core/SceneObject.h"
#include "ui/RectTransform.h"

namespace wr {
namespace {

// Plain printable ASCII is copied between quotes without building a JSON value. Quotes,
// backslashes, control characters and bytes from 0x7f up take the slower way.
void AppendString(std::string& out, std::string_view text) {
    bool plain = std::all_of(text.begin(), text.end(),
                             [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {  // escapes, and invalid UTF-8 replaced, the way the rest of the trace is written
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

// Inspected values are single-precision state: five decimals say all a reviewer reads, without the
// noise digits of a float widened to a double.
void AppendNumber(std::string& out, double value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // A float 0.1 widened to 0.10000000149 becomes 0.1 again, and -0.000001 rounds to 0.
    double tidy = std::round(value * 1e5) / 1e5 + 0.0;  // + 0.0: no "-0"
    out += NumberText::Shortest(tidy);
}

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion always fits.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class Range, class Append>
void AppendArray(std::string& out, const Range& items, const Append& append) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        // The exchange hands back the old flag and clears it, so the comma is left out before the
        // first item only.
        if (!std::exchange(first, false))
            out += ',';
        append(item);
    }
    out += ']';
}

void AppendFloats(std::string& out, std::initializer_list<float> values) {
    AppendArray(out, values, [&](float v) { AppendNumber(out, v); });
}

// Declared early because values and fields call each other: a value may itself be a set of fields.
void AppendFields(std::string& out, const InspectFields& fields);

void AppendValue(std::string& out, const InspectFields::Value& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The types are tested in turn, and what none of them matches is written as nested
            // fields by the last branch.
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                out += "null";
            else if constexpr (std::is_same_v<T, bool>)
                out += v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int>)
                AppendInt(out, v);
            else if constexpr (std::is_same_v<T, double>)
                AppendNumber(out, v);
            else if constexpr (std::is_same_v<T, std::string>)
                AppendString(out, v);
            else if constexpr (std::is_same_v<T, InspectFields::Floats>)
                AppendArray(out, v, [&](float f) { AppendNumber(out, f); });
            else if constexpr (std::is_same_v<T, InspectFields::List>)
                AppendArray(out, v, [&](const InspectFields::Value& item) { AppendValue(out, item); });
            else
                AppendFields(out, v);
        },
        value.data);
}

void AppendFields(std::string& out, const InspectFields& fields) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : fields.Entries()) {
        if (!std::exchange(first, false))
            out += ',';
        AppendString(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += '}';
}

/// path holds the parent's path; it is the same again on return.
void AppendObject(std::string& out, const SceneObject& object, std::string& path) {
    const std::size_t parentLength = path.size();
    if (!path.empty())
        path += '/';
    path += object.Name();

    // This reads the last character of out, so the caller must have written the '[' first. An
    // earlier object has ended with '}', which brings the comma.
    out += out.back() == '[' ? "{\"path\":" : ",{\"path\":";  // only the first object follows the '['
    AppendString(out, path);
    out += object.ActiveInHierarchy() ? ",\"active\":true,\"pos\":" : ",\"active\":false,\"pos\":";
    const Vector3 position = object.Position();
    const Vector3 scale = object.LocalScale();
    AppendFloats(out, {position.x, position.y});
    out += ",\"scale\":";
    AppendFloats(out, {scale.x, scale.y});
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        // The smallest and largest of the corners give an upright box, so a turned or mirrored
        // element still has a width and height of zero or more.
        auto corners = rect->WorldCorners();
        Vector2 low = corners[0], high = corners[0];
        for (Vector2 corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        out += ",\"rect\":";
        AppendFloats(out, {low.x, low.y, high.x - low.x, high.y - low.y});
    }
    InspectFields components;
    for (const auto& component : object.Components())
        if (!component->IsDestroyed())
            component->Inspect(components);
    out += ",\"components\":";
    AppendFields(out, components);
    out += '}';

    // The object is closed before its children are written, which keeps the array flat. Inactive
    // children are listed too; destroyed ones are left out together with everything below them.
    for (const SceneObject* child : object.Children())
        if (!child->IsDestroyed())
            AppendObject(out, *child, path);
    // Cutting back to the parent's length lets the next sibling add its own name to the right
    // path.
    path.resize(parentLength);
}

}  // namespace

void SceneInspection::AppendObjectsJson(std::string& out) {
    out += '[';
    std::string path;
    for (const SceneObject* root : Engine::Current().Roots())
        if (!root->IsDestroyed())
            AppendObject(out, *root, path);
    out += ']';
}

}  // namespace wr
