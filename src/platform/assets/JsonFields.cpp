#include "platform/assets/JsonFields.h"

#include <cmath>
#include <sstream>

namespace rg {

JsonFields::JsonFields(const Json& object, std::string path, DataErrors& errors)
    : object_(object), path_(std::move(path)), errors_(errors) {
    if (!object_.isObject()) {
        errors_.Add(object_.line(), path_, "expected an object, got " + object_.Describe());
        finished_ = true;
    }
}

JsonFields::~JsonFields() {
    Finish();
}

void JsonFields::Finish() {
    if (finished_) return;
    finished_ = true;
    for (auto& [key, value] : object_.members())
        if (!used_.count(key)) errors_.Add(value.line(), Field(key.c_str()), "unknown key");
}

void JsonFields::Error(const char* key, const std::string& what) {
    const Json* v = object_.isObject() ? object_.Find(key) : nullptr;
    errors_.Add(v ? v->line() : object_.line(), Field(key), what);
}

void JsonFields::Error(const std::string& what) {
    errors_.Add(object_.line(), path_, what);
}

const Json* JsonFields::Get(const char* key, bool required) {
    used_.insert(key);
    if (!object_.isObject()) return nullptr;
    const Json* v = object_.Find(key);
    if (!v && required) errors_.Add(object_.line(), Field(key), "missing");
    return v;
}

float JsonFields::Float(const char* key, float fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    if (!v->isNumber()) {
        Error(key, "expected a number, got " + v->Describe());
        return fallback;
    }
    return static_cast<float>(v->number());
}

int JsonFields::Int(const char* key, int fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    if (!v->isInteger()) {
        Error(key, "expected an integer, got " + v->Describe());
        return fallback;
    }
    return static_cast<int>(v->number());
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

float JsonFields::OptFloat(const char* key, float defaultValue) {
    return Has(key) ? Float(key, defaultValue) : (used_.insert(key), defaultValue);
}
int JsonFields::OptInt(const char* key, int defaultValue) {
    return Has(key) ? Int(key, defaultValue) : (used_.insert(key), defaultValue);
}
bool JsonFields::OptBool(const char* key, bool defaultValue) {
    return Has(key) ? Bool(key, defaultValue) : (used_.insert(key), defaultValue);
}
std::string JsonFields::OptString(const char* key, const std::string& defaultValue) {
    return Has(key) ? String(key, defaultValue) : (used_.insert(key), defaultValue);
}

namespace {
bool NumberAt(const Json& list, size_t i, float& out) {
    if (i >= list.items().size() || !list.items()[i].isNumber()) return false;
    out = static_cast<float>(list.items()[i].number());
    return true;
}
}  // namespace

Vec2 JsonFields::Vector2(const char* key, Vec2 fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    Vec2 out;
    if (!v->isArray() || v->size() != 2 || !NumberAt(*v, 0, out.x) || !NumberAt(*v, 1, out.y)) {
        Error(key, "expected a list of two numbers [x, y], got " + v->Describe());
        return fallback;
    }
    return out;
}

Vec3 JsonFields::Vector3(const char* key, Vec3 fallback) {
    const Json* v = Get(key, true);
    if (!v) return fallback;
    Vec3 out;
    bool good = v->isArray() && (v->size() == 2 || v->size() == 3) && NumberAt(*v, 0, out.x) &&
                NumberAt(*v, 1, out.y);
    if (good && v->size() == 3) good = NumberAt(*v, 2, out.z);
    if (!good) {
        Error(key, "expected a list of two or three numbers [x, y, z], got " + v->Describe());
        return fallback;
    }
    return out;
}

std::vector<float> JsonFields::FloatList(const char* key) {
    std::vector<float> out;
    const Json* v = Get(key, true);
    if (!v) return out;
    if (!v->isArray()) {
        Error(key, "expected a list of numbers, got " + v->Describe());
        return out;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        const Json& item = v->items()[i];
        if (!item.isNumber()) {
            errors_.Add(item.line(), Field(key) + "[" + std::to_string(i) + "]",
                        "expected a number, got " + item.Describe());
            continue;
        }
        out.push_back(static_cast<float>(item.number()));
    }
    return out;
}

std::vector<int> JsonFields::IntList(const char* key) {
    std::vector<int> out;
    const Json* v = Get(key, true);
    if (!v) return out;
    if (!v->isArray()) {
        Error(key, "expected a list of integers, got " + v->Describe());
        return out;
    }
    for (size_t i = 0; i < v->items().size(); ++i) {
        const Json& item = v->items()[i];
        if (!item.isInteger()) {
            errors_.Add(item.line(), Field(key) + "[" + std::to_string(i) + "]",
                        "expected an integer, got " + item.Describe());
            continue;
        }
        out.push_back(static_cast<int>(item.number()));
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
            errors_.Add(item.line(), Field(key) + "[" + std::to_string(i) + "]",
                        "expected a text, got " + item.Describe());
            continue;
        }
        out.push_back(item.string());
    }
    return out;
}

bool JsonFields::AtLeast(const char* key, double value, double min) {
    if (value >= min) return true;
    std::ostringstream s;
    s << "must be at least " << min << ", got " << value;
    Error(key, s.str());
    return false;
}

bool JsonFields::InRange(const char* key, double value, double min, double max) {
    if (value >= min && value <= max) return true;
    std::ostringstream s;
    s << "must be between " << min << " and " << max << ", got " << value;
    Error(key, s.str());
    return false;
}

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

const Json* JsonFields::Raw(const char* key, bool required) {
    return Get(key, required);
}

}  // namespace rg
