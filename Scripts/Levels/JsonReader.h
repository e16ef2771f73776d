#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Cell.h"
#include "EnumNames.h"

namespace wr {

/// Reads optional members out of a parsed JSON document into typed fields, warning about each problem
/// with the file name and the member's path ("blocks[2].kind"). A member of the wrong type or out of
/// range fails the document (the field keeps its value); an unknown member only warns.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    /// Cell coordinates beyond this are refused: it keeps cell arithmetic far from overflow.
    static constexpr std::int32_t MaxCoordinate = 32767;

    explicit JsonReader(std::string_view file) : fileName(file) {}

    /// The document, or nothing with a warning giving the line and column of a syntax error or of nesting
    /// too deep (JsonText::MaxDepth), or saying that the text is longer than maxBytes or holds an object of
    /// more than maxMembers members.
    std::optional<Json> Parse(std::string_view text, std::size_t maxBytes, std::size_t maxMembers);

    bool Failed() const { return failed; }
    /// Logs a problem with the member at path and fails the document.
    void Fail(std::string_view path, std::string_view problem);

    /// True when value is an object; warns about each member not named in known.
    bool Object(const Json& value, std::string_view path, std::initializer_list<std::string_view> known);

    // Each reads member `name` of `object` (at `path`) into `out` if it is there.
    void Read(const Json& object, std::string_view path, std::string_view name, std::int32_t& out);
    void Read(const Json& object, std::string_view path, std::string_view name, float& out);
    void Read(const Json& object, std::string_view path, std::string_view name, bool& out);
    void Read(const Json& object, std::string_view path, std::string_view name, std::string& out);
    void Read(const Json& object, std::string_view path, std::string_view name, Cell& out);
    void Read(const Json& object, std::string_view path, std::string_view name, std::vector<Cell>& out);

    /// An enumeration written by its name (EnumNames).
    template <typename Enum>
    void ReadName(const Json& object, std::string_view path, std::string_view name, Enum& out) {
        if (const Json* value = Member(object, name)) {
            if (auto index = NameIndex(*value, MemberPath(path, name), EnumNames<Enum>::Names))
                out = static_cast<Enum>(*index);
        }
    }

    /// A list of records; readElement(reader, value, path, element) reads one of them.
    template <typename T, typename ReadElement>
    void ReadList(const Json& object, std::string_view path, std::string_view name, std::vector<T>& out,
                  ReadElement readElement) {
        const Json* value = Member(object, name);
        if (!value)
            return;
        std::string listPath = MemberPath(path, name);
        if (!value->is_array()) {
            Fail(listPath, "expected a list");
            return;
        }
        out.assign(value->size(), T{});
        for (std::size_t i = 0; i < value->size(); ++i)
            readElement(*this, (*value)[i], ElementPath(listPath, i), out[i]);
    }

    static std::string MemberPath(std::string_view parent, std::string_view name);
    static std::string ElementPath(std::string_view parent, std::size_t index);

private:
    static const Json* Member(const Json& object, std::string_view name);
    std::optional<std::size_t> NameIndex(const Json& value, std::string_view path,
                                         std::span<const std::string_view> names);
    bool ReadCell(const Json& value, std::string_view path, Cell& out);
    bool ReadInt(const Json& value, std::string_view path, std::int32_t& out, std::int64_t min,
                 std::int64_t max);

    std::string fileName;
    bool failed = false;
};

}  // namespace wr
