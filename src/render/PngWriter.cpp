/*
 * Saves rows of 8-bit RGBA pixels as a PNG file through libpng. The public method owns the file
 * and the message buffer, while the helper owns libpng's structures and frees them on success and
 * on failure. A failed save returns false with a message and tries to remove the partial file.
 */
#include "render/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rg {

namespace {

// libpng reports failures by a long jump: only plain data lives in the frame it jumps back to.
void Fail(png_structp png, png_const_charp message) {
    // This is the 256-byte buffer handed over when the write structure was made. The handler must
    // not return to libpng, hence the jump.
    auto* error = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(error, 256, "%s", message);
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

bool WriteRows(FILE* file, const uint8_t* pixels, int width, int height, int pitch, char* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, Fail, Ignore);
    if (!png) {
        std::snprintf(error, 256, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives zero at first; a later failure in libpng comes back here with a nonzero value,
    // and the structures are freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (!error[0]) std::snprintf(error, 256, "out of memory");
        return false;
    }
    png_init_io(png, file);
    // Level 1 favours speed over file size.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);  // flat screens: one cheap filter does well
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, pixels + static_cast<ptrdiff_t>(y) * pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const uint8_t* pixels, int width, int height, int pitch,
                      std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    char message[256] = {};
    bool ok = WriteRows(file, pixels, width, height, pitch, message);
    // Closing writes out the last buffered bytes, so a full disk may show only here. An earlier
    // libpng message is kept.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
    }
    if (!ok) {
        error = message;
        std::remove(path.c_str());
    }
    return ok;
}

}  // namespace rg
