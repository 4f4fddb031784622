#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/DataBounds.h"
#include "platform/assets/DataErrors.h"
#include "platform/assets/Json.h"
#include "platform/math/Vec.h"

namespace rg {

// Typed, checked reading of one JSON object of a data file. Every read names the field's path in its
// message; Finish() reports the keys nobody asked for, so a misspelt key is an error, not a default.
// Every number is checked against a Bound (DataBounds.h): the one given, or bounds::kAny. A field is
// reported once: after its first problem (as it is read, or from Error()) a later one adds nothing.
class JsonFields {
public:
    JsonFields(const Json& object, std::string path, DataErrors& errors);
    ~JsonFields();
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    bool ok() const { return object_.isObject(); }
    int line() const { return object_.line(); }
    const std::string& path() const { return path_; }
    bool Has(const char* key) const { return object_.Find(key) != nullptr; }

    // Required reads: a missing or mistyped value is an error and the fallback is returned. A number
    // outside its bound is an error and is returned moved into the bound.
    float Float(const char* key, float fallback = 0);
    float Float(const char* key, const Bound& bound, float fallback = 0);
    int Int(const char* key, int fallback = 0);
    int Int(const char* key, const Bound& bound, int fallback = 0);
    bool Bool(const char* key, bool fallback = false);
    std::string String(const char* key, const std::string& fallback = "");
    Vec2 Vector2(const char* key, Vec2 fallback = {});
    Vec3 Vector3(const char* key, Vec3 fallback = {});
    Vec2 Vector2(const char* key, const Bound& bound, Vec2 fallback = {});
    Vec3 Vector3(const char* key, const Bound& bound, Vec3 fallback = {});
    std::vector<float> FloatList(const char* key, const Bound& bound = bounds::kAny);
    // A list of points [x, y] or [x, y, z] (z is 0 when left out).
    std::vector<Vec3> Vector3List(const char* key, const Bound& bound);
    std::vector<int> IntList(const char* key, const Bound& bound = bounds::kAny);
    std::vector<std::string> StringList(const char* key);

    // Optional reads: the default when absent, an error when present but mistyped.
    float OptFloat(const char* key, float defaultValue, const Bound& bound = bounds::kAny);
    int OptInt(const char* key, int defaultValue, const Bound& bound = bounds::kAny);
    bool OptBool(const char* key, bool defaultValue);
    std::string OptString(const char* key, const std::string& defaultValue);

    // Range checks on a value just read (or worked out from several); report and return false when
    // outside.
    bool Within(const char* key, double value, const Bound& bound);
    bool AtLeast(const char* key, double value, double min);
    bool InRange(const char* key, double value, double min, double max);

    // Nested values: null when absent (and reported when required).
    const Json* Object(const char* key, bool required = true);
    const Json* Array(const char* key, bool required = true);
    const Json* Raw(const char* key, bool required = true);

    std::string Field(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    void Error(const char* key, const std::string& what);
    void Error(const std::string& what);
    DataErrors& errors() { return errors_; }
    void Finish();

private:
    const Json* Get(const char* key, bool required);
    bool NumberItem(const Json& item, const std::string& field, const Bound& bound, bool integer,
                    double& out);
    const Json& object_;
    std::string path_;
    DataErrors& errors_;
    // A problem of a value as it is read; the field is remembered as refused.
    void Report(int line, const std::string& field, const std::string& what);
    std::set<std::string> used_;
    std::set<std::string> refused_;
    bool finished_ = false;
};

}  // namespace rg
