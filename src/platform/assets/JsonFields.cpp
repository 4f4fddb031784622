/*
 * Reads typed fields from one parsed object, collecting problems instead of stopping at the first.
 * A typed read goes through Get, which notes the key in used_ and reports it when required but
 * absent; numbers then pass through NumberItem, which checks kind and bound. refused_ holds the
 * field paths already reported, so later checks on the same path stay quiet. When reading is over,
 * Finish compares used_ with the object's members to find keys that no read asked for.
 */
#include "platform/assets/JsonFields.h"

#include <cmath>
#include <sstream>

namespace rg {

// Keeps references to the object and the error list, so both must outlive this reader: the
// destructor may still read one and write to the other.
JsonFields::JsonFields(const Json& object, std::string path, DataErrors& errors)
    : object_(object), path_(std::move(path)), errors_(errors) {
    if (!object_.isObject()) {
        errors_.Add(object_.line(), path_, "expected an object, got " + object_.Describe());
        // A value of the wrong kind gets this single error. Later reads return their fallbacks
        // silently because Get stops at the same test.
        finished_ = true;
    }
}

JsonFields::~JsonFields() {
    Finish();
}

// Call it, or let the destructor do so, only after the last read, since a key asked for later has
// already been reported. With "sped" typed for a required "speed", the read reports "speed" as
// missing and this reports "sped" as unknown. The finished_ flag keeps a second call from
// repeating the errors.
void JsonFields::Finish() {
    if (finished_) return;
    finished_ = true;
    for (auto& [key, value] : object_.members())
        if (!used_.count(key)) errors_.Add(value.line(), Field(key.c_str()), "unknown key");
}

// Paths are matched exactly, so a refused "pos[0]" does not silence a later error on "pos" as a
// whole.
void JsonFields::Report(int line, const std::string& field, const std::string& what) {
    if (!refused_.insert(field).second) return;
    errors_.Add(line, field, what);
}

void JsonFields::Error(const char* key, const std::string& what) {
    const Json* v = object_.isObject() ? object_.Find(key) : nullptr;
    // One line per bad value: the first problem found with a field is the one reported.
    if (!refused_.insert(Field(key)).second) return;
    // Points at the value's own line when the key is present, otherwise at the line where the
    // object starts.
    errors_.Add(v ? v->line() : object_.line(), Field(key), what);
}

// Concerns the object as a whole and bypasses refused_, so every call adds a message.
void JsonFields::Error(const std::string& what) {
    errors_.Add(object_.line(), path_, what);
}

const Json* JsonFields::Get(const char* key, bool required) {
    // Noted even when the value turns out absent or mistyped, so Finish does not call a key
    // unknown after it was asked for.
    used_.insert(key);
    if (!object_.isObject()) return nullptr;
    const Json* v = object_.Find(key);
    if (!v && required) Report(object_.line(), Field(key), "missing");
    return v;
}

// Returns false only when no usable number exists: a wrong kind, or a fraction where an integer is
// wanted. A number outside the bound is reported but still returns true with the clamped value, so
// reading goes on with something inside the limits.
bool JsonFields::NumberItem(const Json& item, const std::string& field, const Bound& bound, bool integer,
                            double& out) {
    if (!item.isNumber()) {
        Report(
            item.line(), field,
            std::string(integer ? "expected an integer, got " : "expected a number, got ") + item.Describe());
        return false;
    }
    const double v = item.number();
    // Testing floor rather than isInteger lets a whole number such as 3000000000 reach the bound
    // check and get its message. NaN and infinity are let through for the same reason; 2.5 is
    // stopped here.
    if (integer && std::isfinite(v) && std::floor(v) != v) {
        Report(item.line(), field, "expected an integer, got " + item.Describe());
        return false;
    }
    out = v;
    // Finiteness is tested apart from the bound, so NaN and infinity are refused whatever the
    // limits are.
    if (std::isfinite(v) && bound.Contains(v)) return true;
    Report(item.line(), field, bound.Problem(v));
    out = bound.Clamp(v);
    return true;
}

float JsonFields::Float(const char* key, float fallback) {
    return Float(key, bounds::kAny, fallback);
}

// The fallback covers a missing or mistyped value and is returned as given, without being checked
// against the bound.
float JsonFields::Float(const char* key, const Bound& bound, float fallback) {
    const Json* v = Get(key, true);
    double out = 0;
    if (!v || !NumberItem(*v, Field(key), bound, false, out)) return fallback;
    return static_cast<float>(out);
}

int JsonFields::Int(const char* key, int fallback) {
    return Int(key, bounds::kAny, fallback);
}

int JsonFields::Int(const char* key, const Bound& bound, int fallback) {
    const Json* v = Get(key, true);
    double out = 0;
    if (!v || !NumberItem(*v, Field(key), bound, true, out)) return fallback;
    return static_cast<int>(out);
}

bool JsonFields::Bool(const char* key, bool fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    if (!v->isBool()) {
        Error(key, "expected true or false, got " + v->Describe());
        return fallback;
    }
    return v->boolean();
}

std::string JsonFields::String(const char* key, const std::string& fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    if (!v->isString()) {
        Error(key, "expected a text, got " + v->Describe());
        return fallback;
    }
    return v->string();
}

// Has is asked first so that an absent key is not reported as missing. A key written with null
// counts as present and is reported as mistyped, as in the other optional reads.
float JsonFields::OptFloat(const char* key, float defaultValue, const Bound& bound) {
    return Has(key) ? Float(key, bound, defaultValue) : (used_.insert(key), defaultValue);
}
int JsonFields::OptInt(const char* key, int defaultValue, const Bound& bound) {
    return Has(key) ? Int(key, bound, defaultValue) : (used_.insert(key), defaultValue);
}
bool JsonFields::OptBool(const char* key, bool defaultValue) {
    return Has(key) ? Bool(key, defaultValue) : (used_.insert(key), defaultValue);
}
std::string JsonFields::OptString(const char* key, const std::string& defaultValue) {
    return Has(key) ? String(key, defaultValue) : (used_.insert(key), defaultValue);
}

Vec2 JsonFields::Vector2(const char* key, Vec2 fallback) {
    return Vector2(key, bounds::kAny, fallback);
}

Vec3 JsonFields::Vector3(const char* key, Vec3 fallback) {
    return Vector3(key, bounds::kAny, fallback);
}

Vec2 JsonFields::Vector2(const char* key, const Bound& bound, Vec2 fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    // The size is tested before items 0 and 1 are touched. With both known to be numbers, the
    // NumberItem calls below cannot return false, so their results are not needed.
    if (!v->isArray() || v->size() != 2 || !v->items()[0].isNumber() || !v->items()[1].isNumber()) {
        Error(key, "expected a list of two numbers [x, y], got " + v->Describe());
        return fallback;
    }
    double x = 0, y = 0;
    NumberItem(v->items()[0], Field(key) + "[0]", bound, false, x);
    NumberItem(v->items()[1], Field(key) + "[1]", bound, false, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// For [1, 2] the third component stays 0 and is not checked against the bound, because only the
// items present are visited.
Vec3 JsonFields::Vector3(const char* key, const Bound& bound, Vec3 fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    bool good = v->isArray() && (v->size() == 2 || v->size() == 3);
    for (size_t i = 0; good && i < v->size(); ++i)
        good = v->items()[i].isNumber();
    if (!good) {
        Error(key, "expected a list of two or three numbers [x, y, z], got " + v->Describe());
        return fallback;
    }
    double xyz[3] = {0, 0, 0};
    for (size_t i = 0; i < v->size(); ++i)
        NumberItem(v->items()[i], Field(key) + "[" + std::to_string(i) + "]", bound, false, xyz[i]);
    return {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])};
}

// Items that are not numbers are reported and left out, so the result can be shorter than the list
// in the file and its indices may shift. Out-of-bound items stay, clamped.
std::vector<float> JsonFields::FloatList(const char* key, const Bound& bound) {
    std::vector<float> out;
    const Json* v = Get(key, true);
    if (!v) return out;
    if (!v->isArray()) {
        Error(key, "expected a list of numbers, got " + v->Describe());
        return out;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        double value = 0;
        if (NumberItem(v->items()[i], Field(key) + "[" + std::to_string(i) + "]", bound, false, value))
            out.push_back(static_cast<float>(value));
    }
    return out;
}

std::vector<Vec3> JsonFields::Vector3List(const char* key, const Bound& bound) {
    std::vector<Vec3> out;
    const Json* list = Array(key);
    if (!list) return out;
    for (size_t i = 0; i < list->items().size(); ++i) {
        const Json& p = list->items()[i];
        // The index becomes part of the path, and each coordinate adds its own, so a bad y in the
        // third point is reported as "key[2][1]".
        const std::string field = Field(key) + "[" + std::to_string(i) + "]";
        bool good = p.isArray() && (p.size() == 2 || p.size() == 3);
        for (size_t k = 0; good && k < p.size(); ++k)
            good = p.items()[k].isNumber();
        if (!good) {
            Report(p.line(), field, "expected a list of two or three numbers [x, y, z], got " + p.Describe());
            // One malformed point is dropped and the rest are still read, so a single load reports
            // every bad point.
            continue;
        }
        double xyz[3] = {0, 0, 0};
        for (size_t k = 0; k < p.size(); ++k)
            NumberItem(p.items()[k], field + "[" + std::to_string(k) + "]", bound, false, xyz[k]);
        out.push_back({static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])});
    }
    return out;
}

std::vector<int> JsonFields::IntList(const char* key, const Bound& bound) {
    std::vector<int> out;
    const Json* v = Get(key, true);
    if (!v) return out;
    if (!v->isArray()) {
        Error(key, "expected a list of integers, got " + v->Describe());
        return out;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        double value = 0;
        if (NumberItem(v->items()[i], Field(key) + "[" + std::to_string(i) + "]", bound, true, value))
            out.push_back(static_cast<int>(value));
    }
    return out;
}

std::vector<std::string> JsonFields::StringList(const char* key) {
    std::vector<std::string> out;
    const Json* v = Get(key, true);
    if (!v) return out;
    if (!v->isArray()) {
        Error(key, "expected a list of texts, got " + v->Describe());
        return out;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        const Json& item = v->items()[i];
        if (!item.isString()) {
            Report(item.line(), Field(key) + "[" + std::to_string(i) + "]",
                   "expected a text, got " + item.Describe());
            continue;
        }
        out.push_back(item.string());
    }
    return out;
}

// Suits values worked out from several fields. If the key was already refused, the result is still
// false but no second message is added.
bool JsonFields::Within(const char* key, double value, const Bound& bound) {
    if (std::isfinite(value) && bound.Contains(value)) return true;
    Error(key, bound.Problem(value));
    return false;
}

bool JsonFields::AtLeast(const char* key, double value, double min) {
    // NaN fails this comparison, so it is reported rather than accepted; InRange behaves the same
    // way and includes both of its ends.
    if (value >= min) return true;
    std::ostringstream s;
    s << "must be at least " << FormatNumber(min) << ", got " << FormatNumber(value);
    Error(key, s.str());
    return false;
}

bool JsonFields::InRange(const char* key, double value, double min, double max) {
    if (value >= min && value <= max) return true;
    std::ostringstream s;
    s << "must be between " << FormatNumber(min) << " and " << FormatNumber(max) << ", got "
      << FormatNumber(value);
    Error(key, s.str());
    return false;
}

// Null means absent or of the wrong kind, so callers need one test; only the wrong kind is
// reported when required is false. The pointer refers into the parsed tree.
const Json* JsonFields::Object(const char* key, bool required) {
    const Json* v = Get(key, required);
    if (v && !v->isObject()) {
        Error(key, "expected an object, got " + v->Describe());
        return nullptr;
    }
    return v;
}

const Json* JsonFields::Array(const char* key, bool required) {
    const Json* v = Get(key, required);
    if (v && !v->isArray()) {
        Error(key, "expected a list, got " + v->Describe());
        return nullptr;
    }
    return v;
}

// No check of the kind is made, so the caller must test it; the key still counts as used for
// Finish.
const Json* JsonFields::Raw(const char* key, bool required) {
    return Get(key, required);
}

}  // namespace rg
