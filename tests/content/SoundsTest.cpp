// The sound effects in the assembled game folder: present under the names the game plays,
// valid 16-bit mono PCM that SDL decodes, short enough for the pauses that follow them,
// loud enough to hear and never clipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "rtl/Paths.h"
#include "rtl/RecordFile.h"

namespace {

struct SoundCase {
    const char* name;
    double minSeconds, maxSeconds;
};

// Engines play while a unit starts moving; gunfire fits the pause after a hit; the sinking
// fits its 1.5 s; the click is a short tick.
const SoundCase kSounds[] = {
    {"SIR10.WAV", 0.5, 1.2},    {"SIR_SON.WAV", 0.5, 1.2},  {"SIR20.WAV", 0.5, 1.2},
    {"SIR30.WAV", 0.5, 1.2},    {"SIR_AV.WAV", 0.5, 1.2},   {"BUM_FRCO.WAV", 0.4, 1.0},
    {"BUM_SUB.WAV", 0.4, 1.0},  {"BUM_DE.WAV", 0.4, 1.0},   {"BUM_CR.WAV", 0.4, 1.0},
    {"BUM_BB.WAV", 0.4, 1.0},   {"BUM_AV.WAV", 0.4, 1.0},   {"BUM_ART.WAV", 0.4, 1.0},
    {"POTOP.WAV", 0.8, 1.5},    {"1CLICK.wav", 0.015, 0.05},
};

struct Pcm {
    std::uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;
    bool hasFmt = false, hasData = false;
};

std::string Tag(rtl::ByteReader& r) {
    std::uint8_t t[4];
    r.Bytes(t, 4);
    return std::string(t, t + 4);
}

// Reads a RIFF/WAVE file chunk by chunk; gtest failures name what is wrong.
Pcm ParseWave(const std::vector<std::uint8_t>& bytes) {
    Pcm pcm;
    rtl::ByteReader r(bytes);
    EXPECT_EQ(Tag(r), "RIFF");
    EXPECT_EQ(r.U32(), bytes.size() - 8) << "RIFF size";
    EXPECT_EQ(Tag(r), "WAVE");
    while (r.Remaining() >= 8) {
        std::string id = Tag(r);
        std::uint32_t size = r.U32();
        if (size > r.Remaining()) {
            ADD_FAILURE() << "chunk " << id << " runs past the end";
            break;
        }
        std::size_t next = r.Pos() + size + (size & 1);
        if (id == "fmt ") {
            pcm.hasFmt = true;
            EXPECT_GE(size, 16u);
            pcm.format = r.U16();
            pcm.channels = r.U16();
            pcm.rate = r.U32();
            pcm.byteRate = r.U32();
            pcm.blockAlign = r.U16();
            pcm.bits = r.U16();
        } else if (id == "data") {
            pcm.hasData = true;
            EXPECT_EQ(size % 2, 0u) << "odd data size";
            for (std::uint32_t i = 0; i < size / 2; ++i) pcm.samples.push_back(r.I16());
        }
        r.Seek(std::min(next, bytes.size()));
    }
    EXPECT_EQ(r.Remaining(), 0u) << "trailing bytes";
    return pcm;
}

std::string SoundPath(const char* name) {
    return rtl::ResolvePath(std::string(IRONWAKE_GAME_DIR) + "\\EFF\\" + name);
}

TEST(ContentSounds, EveryFileIsPlayablePcmOfAFittingLength) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        // Spelled on disk exactly as the game names it.
        const std::string exact = std::string(IRONWAKE_GAME_DIR) + "/EFF/" + c.name;
        ASSERT_TRUE(std::filesystem::is_regular_file(exact));

        Pcm pcm = ParseWave(rtl::ReadWholeFile(SoundPath(c.name)));
        ASSERT_TRUE(pcm.hasFmt && pcm.hasData);
        EXPECT_EQ(pcm.format, 1) << "not PCM";
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, 22050u);
        EXPECT_EQ(pcm.bits, 16);
        EXPECT_EQ(pcm.blockAlign, 2);
        EXPECT_EQ(pcm.byteRate, 44100u);

        const double seconds = double(pcm.samples.size()) / 22050;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        if (pcm.samples.empty()) continue;

        int peak = 0;
        double sum = 0;
        for (std::int16_t s : pcm.samples) {
            peak = std::max(peak, std::abs(int(s)));
            sum += s;
        }
        // Normalised near -3 dBFS: clearly audible, with headroom, never touching full scale.
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_GT(peakDb, -6.0);
        EXPECT_LT(peakDb, -2.0);
        // Starts and ends at rest (no click when the sound starts or is cut off at its end),
        // and carries no DC offset that would thump.
        EXPECT_LE(std::abs(int(pcm.samples.front())), 330);
        EXPECT_LE(std::abs(int(pcm.samples.back())), 330);
        EXPECT_LT(std::abs(sum / double(pcm.samples.size())), 0.005 * 32768);
    }
}

// The real player decodes with SDL: it must accept every file as the same PCM stream.
TEST(ContentSounds, SdlDecodesEveryFile) {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.name);
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(SoundPath(c.name).c_str(), &spec, &buf, &len), nullptr) << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050);
        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, 1);
        Pcm pcm = ParseWave(rtl::ReadWholeFile(SoundPath(c.name)));
        EXPECT_EQ(len, pcm.samples.size() * 2);
        SDL_FreeWAV(buf);
    }
    SDL_Quit();
}

// Each category has its own sound: no two files carry the same samples.
TEST(ContentSounds, NoTwoSoundsAlike) {
    std::map<std::vector<std::int16_t>, std::string> seen;
    for (const SoundCase& c : kSounds) {
        Pcm pcm = ParseWave(rtl::ReadWholeFile(SoundPath(c.name)));
        auto [it, fresh] = seen.emplace(pcm.samples, c.name);
        EXPECT_TRUE(fresh) << c.name << " has the same samples as " << it->second;
    }
}

}  // namespace
