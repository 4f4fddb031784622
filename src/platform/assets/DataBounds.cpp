/*
 * Checks authored numbers against a range, words the complaint for the loader's messages and can
 * pull a value back into range.
 */
#include "platform/assets/DataBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rg {

std::string FormatNumber(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    // "%.9g" alone would turn 2147483647 into 2.14748365e+09, so whole numbers below 1e10 are
    // printed in full. 1e12 takes the other branch and reads 1e+12.
    char text[32];
    // Whole numbers as typed (2147483647), others in the shortest form that tells them apart.
    if (std::floor(v) == v && std::fabs(v) < 1e10)
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::string Bound::Problem(double v) const {
    if (!std::isfinite(v)) return "expected a finite number, got " + FormatNumber(v);
    if (Contains(v)) return "";
    std::string range = minExcluded ? "above " + FormatNumber(min) + " and at most " + FormatNumber(max)
                                    : "from " + FormatNumber(min) + " to " + FormatNumber(max);
    // Reads the first character, so unit must be an empty string rather than null.
    if (*unit) range += std::string(" ") + unit;
    return "must be " + range + ", got " + FormatNumber(v);
}

double Bound::Clamp(double v) const {
    // std::clamp would hand NaN back, since its comparisons are all false. Where the minimum is
    // excluded, a low value still becomes the minimum itself, which Contains refuses.
    if (std::isnan(v)) return min;
    return std::clamp(v, min, max);
}

}  // namespace rg
