#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/math/MathUtil.h"

using namespace rg;

// A product of authored numbers can leave the int range (a gun's damage times a critical boost): it
// saturates rather than reaching an undefined conversion.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndPastTheIntRangeSaturates) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int32_t expected;
    } cases[] = {
        {2.5f, 2},
        {3.5f, 4},
        {-2.5f, -2},
        {0.49f, 0},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT32_MAX},
        {1e12f, INT32_MAX},
        {inf, INT32_MAX},
        {-2147483648.0f, INT32_MIN},
        {-1e12f, INT32_MIN},
        {-inf, INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(math::RoundHalfEven(c.value), c.expected);
    }
    EXPECT_EQ(math::RoundedProduct(2000000000, 1.5f), INT32_MAX);
    EXPECT_EQ(math::RoundedProduct(5, 0.5f), 2);
}
