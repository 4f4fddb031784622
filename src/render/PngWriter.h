#pragma once
#include <cstdint>
#include <string>

namespace rg {

// Writes 8-bit RGBA pixels as a PNG with the fastest compression: a screenshot is written while the
// player waits and read once, so time matters more than a few bytes.
class PngWriter {
public:
    // `pitch` is the byte length of a row in `pixels`. False with `error` set to the reason when the file
    // cannot be written (the partial file is removed).
    static bool Write(const std::string& path, const uint8_t* pixels, int width, int height, int pitch,
                      std::string& error);
};

}  // namespace rg
