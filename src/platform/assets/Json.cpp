/*
 * Turns JSON text into a tree of Json values in one left-to-right pass. Run starts at the root,
 * and Value picks a reader from the next character; Array and Object call Value again for what
 * they contain. The readers share the cursor pos_ and the line counter line_, and on success each
 * leaves pos_ just past what it consumed. A failure is recorded by Fail and travels up as false
 * until Run copies it into the result. Lookup and description of finished values are here too.
 */
#include "platform/assets/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/assets/DataBounds.h"

namespace rg {

// True for whole numbers strictly between -2147483648 and 2147483648, so 3.0 passes while 3.5 and
// 3000000000 do not. NaN fails the floor comparison, since it never equals itself, and infinity
// fails the size test.
bool Json::isInteger() const {
    return type_ == Type::Number && std::floor(number_) == number_ && std::fabs(number_) < 2147483648.0;
}

// Searches the members in order and compares each key, so the cost grows with the object's size.
// The pointer refers into this value and lasts only as long as its member list is unchanged. A
// value that is not an object has no members and gives null.
const Json* Json::Find(std::string_view key) const {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

// Scalars are described with their value and containers only by kind, which keeps a message short
// however large the list or object is.
std::string Json::Describe() const {
    switch (type_) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return bool_ ? "true" : "false";
        case Type::Number:
            return "the number " + FormatNumber(number_);
        case Type::String:
            return "the text \"" + string_ + "\"";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "an object";
    }
    return "?";
}

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    JsonParse Run() {
        JsonParse result;
        // A byte-order mark, as some editors save one, is not part of the document.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        // On failure the root may hold a partly built tree; ok stays false, so callers must test
        // it before using root.
        if (!Value(result.root, 0)) {
            result.errorLine = errorLine_;
            result.error = error_;
            return result;
        }
        // Blank lines after the root are allowed, but a second value or stray character is an
        // error on the line where it stands.
        SkipSpace();
        if (pos_ < text_.size()) {
            result.errorLine = line_;
            result.error = "unexpected text after the end of the document";
            return result;
        }
        result.ok = true;
        return result;
    }

private:
    // Keeps the first error and the line the cursor had reached, and returns false so that a
    // reader can record and leave in one statement.
    bool Fail(const std::string& what) {
        if (error_.empty()) {
            error_ = what;
            errorLine_ = line_;
        }
        return false;
    }
    // Lines are counted here and nowhere else, so newlines between tokens must be skipped through
    // this method or later line numbers would be too low.
    void SkipSpace() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else {
                break;
            }
        }
    }
    bool Value(Json& out, int depth) {
        // The root is at depth 0 and each list or object adds one, so a value at depth 200 is read
        // and one at 201 is refused. The test comes before any recursion, which bounds the stack
        // used.
        if (depth > kMaxJsonDepth) return Fail("nesting is too deep");
        if (pos_ >= text_.size()) return Fail("unexpected end of the document");
        // Set before reading, so a list or object spanning several lines reports the line of its
        // opening bracket.
        out.line_ = line_;
        char c = text_[pos_];
        if (c == '{') return Object(out, depth);
        if (c == '[') return Array(out, depth);
        if (c == '"') {
            out.type_ = Json::Type::String;
            return String(out.string_);
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
        // Handles the unsigned spellings; one with a minus sign goes to Number first, which calls
        // NonFinite itself.
        if (NonFinite(out)) return true;
        if (Literal("true")) {
            out.type_ = Json::Type::Bool;
            out.bool_ = true;
            return true;
        }
        if (Literal("false")) {
            out.type_ = Json::Type::Bool;
            // A new Json already holds false, so only the type needs setting; null below needs
            // nothing set at all.
            return true;
        }
        if (Literal("null")) return true;
        return Fail(std::string("unexpected character '") + c + "'");
    }
    // Moves the cursor only on a match, so a failed try leaves it in place for the next word. Only
    // the prefix is compared: in "truex" the word matches, and the caller then rejects the x.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    // nan and inf are not JSON, but a designer may type them: they are read as numbers so that the
    // field reader can refuse them by name, with every other bad value of the file.
    bool NonFinite(Json& out) {
        bool negative = text_[pos_] == '-';
        size_t at = pos_ + (negative ? 1 : 0);
        // Longer spellings must precede their prefixes: if "inf" were tried before "infinity", it
        // would match and leave "inity" behind as unexpected text.
        for (std::string_view word : {"Infinity", "infinity", "inf", "NaN", "nan"}) {
            // After a lone '-' at the end of the text, at equals the text's size, which substr
            // still accepts and answers with an empty view.
            if (text_.substr(at, word.size()) != word) continue;
            pos_ = at + word.size();
            out.type_ = Json::Type::Number;
            out.number_ = word[0] == 'N' || word[0] == 'n' ? std::numeric_limits<double>::quiet_NaN()
                                                           : std::numeric_limits<double>::infinity();
            if (negative) out.number_ = -out.number_;
            return true;
        }
        return false;
    }
    // Checks the shape by moving pos_ over sign, digits, fraction and exponent, then converts the
    // slice from start to pos_. For "-1.5e3," the cursor stops at the comma and the slice "-1.5e3"
    // gives -1500.
    bool Number(Json& out) {
        size_t start = pos_;
        if (text_[pos_] == '-') {
            if (NonFinite(out)) return true;
            ++pos_;
        }
        // Returns whether at least one digit was passed, which is how "-", "1." and "1e" are
        // refused.
        auto digits = [&] {
            size_t s = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            return pos_ > s;
        };
        if (!digits()) return Fail("a number needs digits");
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (!digits()) return Fail("a number needs digits after its decimal point");
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (!digits()) return Fail("a number needs digits in its exponent");
        }
        out.type_ = Json::Type::Number;
        // from_chars ignores the locale: JSON numbers always use '.'.
        auto r = std::from_chars(text_.data() + start, text_.data() + pos_, out.number_);
        // Too large for a double: kept as infinite, and refused by the field reader with its name;
        // too small: zero.
        if (r.ec == std::errc::result_out_of_range) {
            std::string_view literal = text_.substr(start, pos_ - start);
            const bool tiny =
                literal.find("e-") != std::string_view::npos || literal.find("E-") != std::string_view::npos;
            // from_chars leaves number_ unchanged when out of range, so it must be set here: 1e400
            // becomes infinity, 1e-400 becomes zero, and -1e400 becomes minus infinity after the
            // sign is applied below.
            out.number_ = tiny ? 0.0 : std::numeric_limits<double>::infinity();
            if (text_[start] == '-') out.number_ = -out.number_;
        } else if (r.ec != std::errc()) {
            return Fail("a number is out of range");
        }
        return true;
    }
    // Reads four digits, highest first, shifting the sum left by four bits each time: "00e9" gives
    // 0, 0, 0xE, then 0xE9. The length is checked up front, so the loop cannot run past the text.
    bool Hex4(uint32_t& cp) {
        if (pos_ + 4 > text_.size()) return Fail("a \\u escape needs four hex digits");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            char h = text_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9')
                cp |= static_cast<uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                cp |= static_cast<uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                cp |= static_cast<uint32_t>(h - 'A' + 10);
            else
                return Fail("a \\u escape needs four hex digits");
        }
        return true;
    }
    // Writes the code point as one to four bytes: the lead byte tells the length, and each later
    // byte carries six bits. 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    // Used for values and object keys alike; expects the cursor on the opening quote and appends
    // the unescaped text to out, which must start empty.
    bool String(std::string& out) {
        ++pos_;  // opening quote
        while (true) {
            if (pos_ >= text_.size()) return Fail("a text is not closed by '\"'");
            char c = text_[pos_++];
            if (c == '"') return true;
            // line_ is not advanced for this newline, so the error names the line the text was
            // opened on.
            if (c == '\n') return Fail("a text runs past the end of its line");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return Fail("a text is not closed by '\"'");
            char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        uint32_t low = 0;
                        if (!Hex4(low)) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return Fail(std::string("unknown escape '\\") + e + "'");
            }
        }
    }
    bool Array(Json& out, int depth) {
        out.type_ = Json::Type::Array;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            out.items_.emplace_back();
            // The item is parsed in place in the list. The reference stays valid because the
            // nested call adds only to the item's own containers, not to this one.
            if (!Value(out.items_.back(), depth + 1)) return false;
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("a list is not closed by ']'");
            char c = text_[pos_++];
            if (c == ']') return true;
            // After a comma the loop demands another value, so in "[1,]" Value meets the ']' and
            // refuses it.
            if (c != ',') return Fail("expected ',' or ']' in a list");
        }
    }
    bool Object(Json& out, int depth) {
        out.type_ = Json::Type::Object;
        ++pos_;
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a key in double quotes");
            std::string key;
            if (!String(key)) return false;
            // Checked before the value is read, so the error carries the line of the repeated key.
            // Each new key is compared with all earlier ones, so the work grows with the square of
            // the member count.
            for (auto& m : out.members_)
                if (m.first == key) return Fail("the key \"" + key + "\" appears twice");
            SkipSpace();
            if (pos_ >= text_.size() || text_[pos_] != ':')
                return Fail("expected ':' after the key \"" + key + "\"");
            ++pos_;
            SkipSpace();
            out.members_.emplace_back(std::move(key), Json());
            if (!Value(out.members_.back().second, depth + 1)) return false;
            SkipSpace();
            if (pos_ >= text_.size()) return Fail("an object is not closed by '}'");
            char c = text_[pos_++];
            if (c == '}') return true;
            if (c != ',') return Fail("expected ',' or '}' in an object");
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    std::string error_;
    int errorLine_ = 0;
};

// Keys and texts are copied into the tree, so the result may outlive the text it was parsed from.
JsonParse ParseJson(std::string_view text) {
    return JsonParser(text).Run();
}

}  // namespace rg
