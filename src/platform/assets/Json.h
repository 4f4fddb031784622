#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rg {

// A JSON value that remembers the line it starts on, so that data errors can name file, line and field.
// Object members keep their order of appearance.
class Json {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type type() const { return type_; }
    int line() const { return line_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    bool isInteger() const;
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool boolean() const { return bool_; }
    double number() const { return number_; }
    const std::string& string() const { return string_; }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }
    const Json* Find(std::string_view key) const;
    size_t size() const { return isArray() ? items_.size() : members_.size(); }
    // A short description for messages: "a number", "the text \"4,6\"", "a list", ...
    std::string Describe() const;

private:
    friend class JsonParser;
    Type type_ = Type::Null;
    int line_ = 1;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

struct JsonParse {
    bool ok = false;
    Json root;
    int errorLine = 0;
    std::string error;  // what is wrong at errorLine
};

// How deep lists and objects may nest in a data file: far deeper than any catalogue needs, and shallow
// enough that reading and freeing the tree cannot exhaust the stack.
inline constexpr int kMaxJsonDepth = 200;

// Parses strict JSON (no comments, no trailing commas). Duplicate keys are reported as errors. A
// leading byte-order mark is skipped; nan and inf are read as numbers for the field reader to refuse.
JsonParse ParseJson(std::string_view text);

}  // namespace rg
