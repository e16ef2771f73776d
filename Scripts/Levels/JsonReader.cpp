/*
 * Turns JSON text into a document and copies its members into typed fields, logging a warning for
 * each problem. Parse refuses text that is too long, too deep or malformed; the document is then
 * walked with Object, the Read overloads, ReadName and ReadList, which share MemberPath and
 * ElementPath to name the place in a warning. Problems that refuse the document end in Fail, which
 * sets a flag and lets reading go on, so one pass can report several. No method clears that flag,
 * so a reader serves one document.
 */
#include "JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Log.h"
#include "storage/JsonText.h"

namespace wr {

namespace {
std::string Located(std::string_view fileName, std::string_view path, std::string_view message) {
    std::string text = "\"" + std::string(fileName) + "\": ";
    if (!path.empty())
        text += std::string(path) + ": ";
    return text + std::string(message);
}

// Walks the text without building anything and stops at the first object with too many members; a
// syntax error only stops it too (the real parse reports it).
struct MemberCounter : nlohmann::json_sax<JsonReader::Json> {
    explicit MemberCounter(std::size_t limit) : maxMembers(limit) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open.push_back(0);
        return true;
    }
    bool key(string_t&) override {
        // Keys are counted as they are read, so a repeated name counts each time. With a limit of
        // 2 the third key sets overflowed, and the false returned ends the walk, so no later key
        // can reset the flag.
        overflowed = ++open.back() > maxMembers;
        return !overflowed;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    std::size_t maxMembers;
    std::vector<std::size_t> open;  // members so far of each object being read
    bool overflowed = false;
};

// "line 3, column 7" of the character at offset.
std::string Position(std::string_view text, std::size_t offset) {
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lastBreak = before.rfind('\n');
    std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The library's message without its preamble, which ends at `end`: "[json.exception...] " or, for
// syntax errors, "[json.exception...] parse error at line 1, column 2: ".
std::string Reason(const nlohmann::json::exception& error, std::string_view end) {
    std::string_view what = error.what();
    std::size_t preamble = what.find(end);
    // Both endings passed in are two characters long, hence the 2.
    return std::string(preamble == std::string_view::npos ? what : what.substr(preamble + 2));
}
}  // namespace

std::optional<JsonReader::Json> JsonReader::Parse(std::string_view text, std::size_t maxBytes,
                                                  std::size_t maxMembers) {
    if (text.size() > maxBytes) {
        Fail("", "longer than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    if (auto deep = JsonText::TooDeepAt(text)) {
        Fail("", Position(text, *deep) + ": " + JsonText::DepthProblem());
        return std::nullopt;
    }
    // ordered_json searches an object's members one by one at each insert, so building a huge
    // object takes time that grows with the square of its size. The count comes first and builds
    // nothing. The result of the walk is not needed, as a syntax error is found again below.
    MemberCounter counter(maxMembers);
    Json::sax_parse(text, &counter);
    if (counter.overflowed) {
        Fail("", "an object of more than " + std::to_string(maxMembers) + " members");
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The library counts bytes read; the offending character is the last of them.
        std::size_t offset = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        Fail("", Position(text, offset) + ": " + Reason(error, ": "));
    } catch (const Json::exception& error) {
        // Reached by errors that are not about syntax, such as a number like 1e999 that no double
        // holds; they carry no position. parse_error derives from this type, so its handler must
        // stay first.
        Fail("", Reason(error, "] "));
    }
    return std::nullopt;
}

void JsonReader::Fail(std::string_view path, std::string_view problem) {
    failed = true;
    Log::Warning(Located(fileName, path, std::string(problem) + "; the record is not loaded"));
}

bool JsonReader::Object(const Json& value, std::string_view path,
                        std::initializer_list<std::string_view> known) {
    if (!value.is_object()) {
        Fail(path, "expected an object");
        return false;
    }
    for (const auto& [name, member] : value.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            Log::Warning(Located(fileName, MemberPath(path, name), "unknown member, ignored"));
    }
    return true;
}

// As in the other overloads, an absent member leaves out untouched, so it keeps the default its
// owner gave it. One written as null is there and fails as a wrong type.
void JsonReader::Read(const Json& object, std::string_view path, std::string_view name, std::int32_t& out) {
    if (const Json* value = Member(object, name)) {
        ReadInt(*value, MemberPath(path, name), out, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max());
    }
}

void JsonReader::Read(const Json& object, std::string_view path, std::string_view name, float& out) {
    const Json* value = Member(object, name);
    if (!value)
        return;
    double number = value->is_number() ? value->get<double>() : 0;
    // The range is tested on the double, because converting one beyond float's range is undefined:
    // 1e39 is refused. Whole numbers are accepted too.
    if (!value->is_number() || std::abs(number) > std::numeric_limits<float>::max())
        Fail(MemberPath(path, name), "expected a number");
    else
        out = static_cast<float>(number);
}

void JsonReader::Read(const Json& object, std::string_view path, std::string_view name, bool& out) {
    const Json* value = Member(object, name);
    if (!value)
        return;
    if (!value->is_boolean())
        Fail(MemberPath(path, name), "expected true or false");
    else
        out = value->get<bool>();
}

void JsonReader::Read(const Json& object, std::string_view path, std::string_view name, std::string& out) {
    const Json* value = Member(object, name);
    if (!value)
        return;
    if (!value->is_string())
        Fail(MemberPath(path, name), "expected a text");
    else
        out = value->get<std::string>();
}

void JsonReader::Read(const Json& object, std::string_view path, std::string_view name, Cell& out) {
    if (const Json* value = Member(object, name))
        ReadCell(*value, MemberPath(path, name), out);
}

void JsonReader::Read(const Json& object, std::string_view path, std::string_view name,
                      std::vector<Cell>& out) {
    // The list gets its full size before any cell is read, so a bad cell still takes up its place
    // and the ones after it are read at their own index.
    ReadList(object, path, name, out,
             [](JsonReader& reader, const Json& value, std::string_view cellPath, Cell& cell) {
                 reader.ReadCell(value, cellPath, cell);
             });
}

std::string JsonReader::MemberPath(std::string_view parent, std::string_view name) {
    return parent.empty() ? std::string(name) : std::string(parent) + "." + std::string(name);
}

std::string JsonReader::ElementPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

const JsonReader::Json* JsonReader::Member(const Json& object, std::string_view name) {
    // find gives end() for a value that is not an object, so reading on after Object has failed
    // finds nothing instead of throwing. The pointer is good only while the document lives
    // unchanged.
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// The index is the position in names, which ReadName casts straight to the enumeration: the names
// must stand in the order of its values, counted from 0. The match is exact, including case.
std::optional<std::size_t> JsonReader::NameIndex(const Json& value, std::string_view path,
                                                 std::span<const std::string_view> names) {
    std::string expected;
    for (std::string_view name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    if (!value.is_string()) {
        Fail(path, "expected one of " + expected);
        return std::nullopt;
    }
    const auto& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text)
            return i;
    Fail(path, "unknown name \"" + text + "\", expected one of " + expected);
    return std::nullopt;
}

bool JsonReader::ReadCell(const Json& value, std::string_view path, Cell& out) {
    if (!value.is_array() || value.size() != 2) {
        Fail(path, "expected a cell [x, y]");
        return false;
    }
    return ReadInt(value[0], ElementPath(path, 0), out.x, -MaxCoordinate, MaxCoordinate) &&
           ReadInt(value[1], ElementPath(path, 1), out.y, -MaxCoordinate, MaxCoordinate);
}

bool JsonReader::ReadInt(const Json& value, std::string_view path, std::int32_t& out, std::int64_t min,
                         std::int64_t max) {
    // A number written with a fraction or an exponent, even 3.0, is stored as a float and refused.
    if (!value.is_number_integer()) {
        Fail(path, "expected a whole number");
        return false;
    }
    // A non-negative number is parsed as unsigned and compared as such: 18446744073709551615 read
    // as signed would be -1 and pass. That branch does not test min, so min must not be above 0,
    // nor max below it.
    bool inRange = value.is_number_unsigned()
                       ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                       : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!inRange) {
        Fail(path, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return false;
    }
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
    return true;
}

}  // namespace wr
