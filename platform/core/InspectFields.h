#pragma once
// InspectFields: what a component shows of itself when the scene is inspected (the trace's "Scene"
// event). Named values in the order they were added: null, bools, whole and real numbers, strings, float
// arrays (points, colours as r, g, b, a), lists and nested fields. A writer turns them into its own format.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/Math.h"

namespace wr {

class InspectFields {
public:
    struct Value;
    using Floats = std::vector<float>;
    using List = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;

    /// Adds a field; returns the fields, so that calls chain.
    InspectFields& Add(std::string_view key, Value value);
    /// Adds a field of nested fields and returns them to be filled.
    InspectFields& AddFields(std::string_view key);

    const std::vector<Entry>& Entries() const { return entries; }
    /// The first value of that key, or null.
    const Value* Find(std::string_view key) const;

    /// Points as [x, y] pairs: the board is flat, depth only orders drawing.
    static List PointsXY(const std::vector<Vector3>& points);

private:
    std::vector<Entry> entries;
};

struct InspectFields::Value {
    std::variant<std::nullptr_t, bool, int, double, std::string, Floats, List, InspectFields> data;

    Value(std::nullptr_t = nullptr) {}
    Value(bool value) : data(value) {}
    Value(int value) : data(value) {}
    Value(float value) : data(static_cast<double>(value)) {}
    Value(double value) : data(value) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(std::string_view value) : data(std::string(value)) {}
    Value(const char* value) : data(std::string(value)) {}
    Value(Floats value) : data(std::move(value)) {}
    Value(Vector2 value) : data(Floats{value.x, value.y}) {}
    Value(Color value) : data(Floats{value.r, value.g, value.b, value.a}) {}
    Value(List value) : data(std::move(value)) {}
    Value(InspectFields value) : data(std::move(value)) {}
};

inline InspectFields& InspectFields::Add(std::string_view key, Value value) {
    entries.emplace_back(std::string(key), std::move(value));
    return *this;
}

inline InspectFields& InspectFields::AddFields(std::string_view key) {
    entries.emplace_back(std::string(key), InspectFields());
    return std::get<InspectFields>(entries.back().second.data);
}

inline InspectFields::List InspectFields::PointsXY(const std::vector<Vector3>& points) {
    List list;
    list.reserve(points.size());
    for (Vector3 point : points)
        list.emplace_back(point.XY());
    return list;
}

inline const InspectFields::Value* InspectFields::Find(std::string_view key) const {
    for (const auto& [name, value] : entries)
        if (name == key)
            return &value;
    return nullptr;
}

}  // namespace wr
