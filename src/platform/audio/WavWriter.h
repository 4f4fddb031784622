#pragma once
#include <cstdint>
#include <fstream>
#include <string>

namespace rg {

// Writes mono 16-bit PCM as a WAV file, streamed: the header's sizes are filled in when it is closed.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int rate);
    bool isOpen() const { return out_.is_open(); }
    // Samples in [-1, 1] (clamped).
    void Write(const float* samples, size_t count);
    void Close();
    int64_t samples() const { return samples_; }

private:
    std::ofstream out_;
    int64_t samples_ = 0;
};

}  // namespace rg
