#pragma once
#include <cstdint>

namespace rg {

// The ally's gun; the value is the key of its bullet, muzzle-flash and impact templates in the ally pools.
enum class ImpostorGunType : int32_t { AK1 = 0, Bazooka = 1 };
inline constexpr int kImpostorGunTypeCount = 2;

}  // namespace rg
