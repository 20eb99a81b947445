// Wave files as both backends accept them: the RIFF chunks are checked against the file's
// size and the sound's format before anything is decoded or converted.
#include <cstdint>

#include "sys/Backend.h"

namespace sys::detail {
namespace {

std::uint32_t Le16(const std::vector<std::uint8_t>& d, std::size_t at) { return d[at] | d[at + 1] << 8; }
std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return Le16(d, at) | Le16(d, at + 2) << 16;
}
bool Tag(const std::vector<std::uint8_t>& d, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (d[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

}  // namespace

bool WaveFits(const std::vector<std::uint8_t>& d) {
    if (d.size() < 12 || !Tag(d, 0, "RIFF") || !Tag(d, 8, "WAVE")) return false;
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::uint64_t len = Le32(d, at + 4);
        const std::size_t body = at + 8;
        if (len > d.size() - body) return false;  // a chunk longer than the file
        if (Tag(d, at, "fmt ")) {
            if (len < 16) return false;
            format = Le16(d, body);
            channels = Le16(d, body + 2);
            rate = Le32(d, body + 4);
            bits = Le16(d, body + 14);
            haveFormat = true;
            if (channels < 1 || channels > MaxWaveChannels) return false;
            if (rate < MinWaveRate || rate > MaxWaveRate) return false;
        } else if (Tag(d, at, "data")) {
            if (!haveFormat) return false;
            // Samples the data can hold: plain samples of their stored width, or, packed
            // formats, at most two per byte.
            const bool plain = format == 1 || format == 3;
            const std::uint64_t bytesPerSample = bits >= 8 ? bits / 8 : 1;
            const std::uint64_t frames = plain ? len / (channels * bytesPerSample) : len * 2 / channels;
            // Converted to the device: 16-bit stereo at the device's rate.
            const std::uint64_t converted = frames * DeviceWaveRate / rate * 4;
            return converted <= MaxConvertedWaveBytes;
        }
        at = body + static_cast<std::size_t>(len) + (len & 1);
    }
    return false;  // no sound data
}

}  // namespace sys::detail
