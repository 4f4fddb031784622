#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace rg {

// The id a tween or sequence is grouped by: a text, an integer or an object. Ids compare by kind and
// value, so the text "42" and the integer 42 are different ids. Texts are interned by the engine when a
// tween is given one, so the same text used again costs no allocation. An id is a view: pass it straight to
// the call that takes it (the engine copies a text it keeps), do not store one made from a temporary string.
//
// As an argument of an engine-wide call (Kill, Pause, ...) an object id also matches every tween whose
// target is that object: `tweens.Kill(&transform)` kills every tween on the transform.
class TweenId {
public:
    enum class Kind : uint8_t { None, Text, Int, Object };

    constexpr TweenId() = default;
    constexpr TweenId(std::nullptr_t) {}                                          // NOLINT
    constexpr TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}  // NOLINT
    constexpr TweenId(const char* text)
        : kind_(text ? Kind::Text : Kind::None), text_(text ? text : "") {}  // NOLINT
    TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}     // NOLINT
    constexpr TweenId(int value) : kind_(Kind::Int), int_(value) {}          // NOLINT
    constexpr TweenId(const void* object)
        : kind_(object ? Kind::Object : Kind::None), object_(object) {}  // NOLINT
    // Enumerations name integer ids (the game's ids are ints or texts; an enum value is its int).
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
    constexpr TweenId(E value) : TweenId(static_cast<int>(value)) {}  // NOLINT

    constexpr Kind kind() const { return kind_; }
    constexpr bool empty() const { return kind_ == Kind::None; }
    constexpr std::string_view text() const { return text_; }
    constexpr int intValue() const { return int_; }
    constexpr const void* object() const { return object_; }

private:
    Kind kind_ = Kind::None;
    std::string_view text_;
    int int_ = 0;
    const void* object_ = nullptr;
};

}  // namespace rg
