/*
 * Tells the home screen from play; GameManager starts on Home.
 */
#pragma once
#include <cstdint>

namespace rg {

enum class ScreenName : int32_t { Home = 0, InGame = 1 };

}  // namespace rg
