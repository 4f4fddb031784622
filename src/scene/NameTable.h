#pragma once
#include <cstddef>
#include <string>

namespace rg {

// The names data files give the gun types, by GunType value.
inline constexpr const char* kGunNames[] = {"None",   "AF1",        "Cannon",  "Gatlingun",
                                            "Barret", "MachineGun", "LazerGun"};

// The index of `text` in a table of names, or -1.
template <size_t N>
int NameIndex(const char* const (&names)[N], const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<int>(i);
    return -1;
}

// The names from index `from` on, comma-separated (for "is not one of ..." messages).
template <size_t N>
std::string NameList(const char* const (&names)[N], size_t from) {
    std::string out;
    for (size_t i = from; i < N; ++i)
        out += (out.empty() ? "" : ", ") + std::string(names[i]);
    return out;
}

}  // namespace rg
