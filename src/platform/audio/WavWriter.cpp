/*
 * Streams mono 16-bit PCM into a WAV file. Open writes a 44-byte header with the sizes of an empty
 * file, Write appends samples and counts them, and Close goes back to put in the real sizes. Until
 * Close has run, the header does not tell how much sound follows.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rg {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool WavWriter::Open(const std::string& path, int rate) {
    Close();
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    samples_ = 0;
    out_.write("RIFF", 4);
    Put32(out_, 36);  // filled in on Close
    out_.write("WAVEfmt ", 8);
    Put32(out_, 16);
    Put16(out_, 1);  // PCM
    Put16(out_, 1);  // mono
    Put32(out_, static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes a sample: 88200 for a rate of 44100.
    Put32(out_, static_cast<uint32_t>(rate) * 2);
    Put16(out_, 2);
    Put16(out_, 16);
    out_.write("data", 4);
    Put32(out_, 0);  // filled in on Close
    return static_cast<bool>(out_);
}

void WavWriter::Write(const float* samples, size_t count) {
    if (!out_.is_open()) return;
    std::vector<char> bytes(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767, -1 gives -32767.
        const int v = static_cast<int>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
        bytes[2 * i] = static_cast<char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    samples_ += static_cast<int64_t>(count);
}

void WavWriter::Close() {
    if (!out_.is_open()) return;
    const uint32_t data = static_cast<uint32_t>(samples_ * 2);
    // The size at offset 4 counts what follows it, 36 bytes of header and the data; the one at 40
    // counts the data alone. 100 samples give 236 and 200.
    out_.seekp(4);
    Put32(out_, 36 + data);
    out_.seekp(40);
    Put32(out_, data);
    out_.close();
}

}  // namespace rg
