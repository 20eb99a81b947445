// Sound effects: engines, guns, explosions, the sinking and the click, built from noise,
// oscillators, filters and envelopes. Every random choice comes from a fixed-seed generator.
#include "tools/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <vector>
#include "rtl/RecordFile.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Wave = std::vector<double>;
using Curve = std::function<double(double)>;  // a value over a layer's own time, seconds

std::size_t Samples(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

Curve Const(double v) {
    return [v](double) { return v; };
}

// Exponential glide from a to b with time constant tau.
Curve Glide(double a, double b, double tau) {
    return [=](double t) { return b + (a - b) * std::exp(-t / tau); };
}

// xorshift32: the sounds' own generator, seeded per sound.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double Uniform() { return Next() / 4294967296.0; }
    double Signed() { return 2.0 * Uniform() - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    std::uint32_t s_;
};

// ---- envelopes -------------------------------------------------------------------------

// A level wandering at random between 1 - depth and 1, a new target `rate` times a second:
// the roll of thunder, the unsteady wash of water.
Curve Rolling(Rng& rng, double len, double rate, double depth) {
    std::vector<double> knots(static_cast<std::size_t>(len * rate) + 2);
    for (double& k : knots) k = 1 - depth * rng.Uniform();
    return [knots, rate](double t) {
        double x = std::max(0.0, t * rate);
        std::size_t i = std::min(static_cast<std::size_t>(x), knots.size() - 2);
        double f = std::min(1.0, x - double(i));
        f = 0.5 - 0.5 * std::cos(kPi * f);
        return knots[i] + (knots[i + 1] - knots[i]) * f;
    };
}

// Linear rise over `attack`, then exponential decay with time constant `decay`.
double Perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Smooth rise over `attack`, full for `hold`, smooth fall over `release`.
double Gate(double t, double attack, double hold, double release) {
    auto smooth = [](double x) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0)); };
    if (t < 0) return 0;
    if (t < attack) return smooth(t / attack);
    t -= attack;
    if (t < hold) return 1;
    return 1 - smooth((t - hold) / release);
}

// ---- filters ---------------------------------------------------------------------------

// Second-order section (cookbook coefficients), retuned whenever its frequency changes.
class Biquad {
public:
    enum Kind { LowPass, HighPass, BandPass };
    explicit Biquad(Kind kind, double q = 0.7071) : kind_(kind), q_(q) {}

    double Run(double x, double freq) {
        if (freq != freq_) Tune(freq);
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void Tune(double freq) {
        freq_ = freq;
        double f = std::clamp(freq, 10.0, 0.45 * kRate);
        double w = 2 * kPi * f / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q_);
        double a0 = 1 + alpha;
        switch (kind_) {
        case LowPass: b0_ = (1 - cw) / 2; b1_ = 1 - cw; b2_ = (1 - cw) / 2; break;
        case HighPass: b0_ = (1 + cw) / 2; b1_ = -(1 + cw); b2_ = (1 + cw) / 2; break;
        case BandPass: b0_ = alpha; b1_ = 0; b2_ = -alpha; break;
        }
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }

    Kind kind_;
    double q_;
    double freq_ = -1;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void Filter(Wave& w, Biquad::Kind kind, double q, const Curve& freq) {
    Biquad f(kind, q);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = f.Run(w[i], freq(double(i) / kRate));
}

// ---- sources ---------------------------------------------------------------------------

// Filtered white noise shaped by an amplitude curve.
Wave Noise(double len, Rng& rng, Biquad::Kind kind, double q, const Curve& freq, const Curve& amp) {
    Wave w(Samples(len));
    Biquad f(kind, q);
    for (std::size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate;
        w[i] = f.Run(rng.Signed(), freq(t)) * amp(t);
    }
    return w;
}

// A harmonic tone: partial k has amplitude 1 / k^rolloff; partials above `ceiling` Hz are
// left out so the tone never aliases and stays mellow. Spreading the partials' phases keeps
// the wave from bunching into spikes, so it sounds fuller at the same peak.
Wave Tone(double len, const Curve& freq, const Curve& amp, int harmonics, double rolloff,
          double ceiling = 5000) {
    Wave w(Samples(len));
    std::vector<double> gain(harmonics + 1), offset(harmonics + 1);
    double norm = 0;
    for (int k = 1; k <= harmonics; ++k) {
        gain[k] = 1 / std::pow(k, rolloff);
        offset[k] = kPi * k * (k - 1) / harmonics;
        norm += gain[k] * gain[k];
    }
    norm = 1 / std::sqrt(norm);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        double t = double(i) / kRate, f = freq(t);
        double s = 0;
        for (int k = 1; k <= harmonics && k * f < ceiling; ++k) s += gain[k] * std::sin(k * phase + offset[k]);
        w[i] = s * norm * amp(t);
        phase += 2 * kPi * f / kRate;
        if (phase > 2 * kPi) phase -= 2 * kPi;
    }
    return w;
}

void Mix(Wave& dst, const Wave& src, double at, double gain = 1) {
    std::size_t off = Samples(at);
    for (std::size_t i = 0; i < src.size() && off + i < dst.size(); ++i) dst[off + i] += gain * src[i];
}

// Delayed, darkened copies of the sound as it stands: a far shore or the sea bed answering.
void Echo(Wave& w, double delay, double gain, double cutoff) {
    Wave dry = w;
    Filter(dry, Biquad::LowPass, 0.7071, Const(cutoff));
    Mix(w, dry, delay, gain);
}

double Peak(const Wave& w) {
    double peak = 0;
    for (double s : w) peak = std::max(peak, std::abs(s));
    return peak;
}

// Soft saturation for weight; the level is set by the final normalisation.
void Drive(Wave& w, double amount) {
    double peak = Peak(w);
    if (peak == 0) return;
    for (double& s : w) s = std::tanh(amount * s / peak) / std::tanh(amount);
}

// ---- building blocks -------------------------------------------------------------------

// One gun or one explosion: a sharp crack, a falling low boom, a body of noise whose
// brightness dies away, and a rumbling tail. A zero gain leaves a layer out.
struct Blast {
    double crack = 0, crackDecay = 0.01;
    double boom = 0, boomFrom = 140, boomTo = 55, boomDecay = 0.1;
    double body = 0, bodyFrom = 3000, bodyTo = 300, bodyAttack = 0.002, bodyDecay = 0.08;
    double rumble = 0, rumbleCut = 160, rumbleDecay = 0.25;
};

void AddBlast(Wave& w, double at, const Blast& b, Rng& rng, double gain = 1) {
    if (b.crack > 0)
        Mix(w, Noise(8 * b.crackDecay, rng, Biquad::HighPass, 0.8, Const(1800),
                     [&](double t) { return Perc(t, 0.0005, b.crackDecay); }),
            at, gain * b.crack);
    if (b.boom > 0) {
        double pitch = rng.Range(0.92, 1.08);  // no two guns alike
        Wave boom = Tone(6 * b.boomDecay, Glide(b.boomFrom * pitch, b.boomTo * pitch, 0.06),
                         [&](double t) { return Perc(t, 0.003, b.boomDecay); }, 4, 1.6);
        Drive(boom, 2.0);
        Mix(w, boom, at, gain * b.boom);
    }
    if (b.body > 0)
        Mix(w, Noise(b.bodyAttack + 6 * b.bodyDecay, rng, Biquad::LowPass, 0.9,
                     Glide(b.bodyFrom, b.bodyTo, b.bodyDecay),
                     [&](double t) { return Perc(t, b.bodyAttack, b.bodyDecay); }),
            at, gain * b.body);
    if (b.rumble > 0) {
        Curve roll = Rolling(rng, 5 * b.rumbleDecay, 14, 0.75);
        Mix(w, Noise(5 * b.rumbleDecay, rng, Biquad::LowPass, 1.2, Const(b.rumbleCut),
                     [&](double t) { return Perc(t, 0.02, b.rumbleDecay) * roll(t); }),
            at, gain * b.rumble);
    }
}

// A ship's horn: two pipes a hair apart, the pitch settling as the air pressure builds,
// with a little breath. A second note (ratio > 0) sounds with it for the big ships.
void AddHorn(Wave& w, double at, double len, double freq, double chord, double gain, Rng& rng) {
    auto amp = [=](double t) { return Gate(t, 0.05, len - 0.17, 0.12); };
    auto pipe = [&](double f, double level) {
        Wave p = Tone(len, [=](double t) { return f * (1 - 0.05 * std::exp(-t / 0.04)) *
                                                   (1 - 0.02 * Gate(t - (len - 0.15), 0.1, 0, 0.05)); },
                      amp, 40, 0.85);
        Filter(p, Biquad::LowPass, 1.2, Const(freq * 9));
        Mix(w, p, at, gain * level);
    };
    pipe(freq, 0.6);
    pipe(freq * 1.004, 0.4);
    if (chord > 0) {
        pipe(freq * chord, 0.45);
        pipe(freq * chord * 0.997, 0.3);
    }
    Mix(w, Noise(len, rng, Biquad::BandPass, 3, Const(freq * 6), amp), at, gain * 0.08);
}

// Engine throb: combustion pulses at `rate` per second driving a low hull tone and a
// rumble of noise; `level` fades it in and out.
struct Engine {
    double rate, tone, noiseCut, sharpness;
};

void AddEngine(Wave& w, double at, double len, const Engine& e, const Curve& level, Rng& rng) {
    auto pulse = [=](double t) {
        return std::pow(0.5 + 0.5 * std::cos(2 * kPi * e.rate * t), e.sharpness);
    };
    Mix(w, Tone(len, Const(e.tone), [&](double t) { return level(t) * (0.35 + 0.65 * pulse(t)); },
                8, 1.1),
        at, 0.7);
    Mix(w, Noise(len, rng, Biquad::LowPass, 1.5, Const(e.noiseCut),
                 [&](double t) { return level(t) * (0.25 + pulse(t)); }),
        at, 0.9);
}

// A piston engine with its propeller: a buzzing harmonic tone roughened by the blade beat.
Wave Propeller(double len, const Curve& freq, const Curve& amp, Rng& rng) {
    Wave w = Tone(len, freq, amp, 30, 0.7, 6000);
    double phase = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        w[i] *= 0.7 + 0.3 * std::sin(phase);
        phase += 2 * kPi * freq(double(i) / kRate) / 3 / kRate;
    }
    Mix(w, Noise(len, rng, Biquad::BandPass, 1.0, [&](double t) { return 6 * freq(t); }, amp), 0, 0.5);
    return w;
}

// ---- finishing and the file ------------------------------------------------------------

constexpr double kPeak = 0.7079;  // -3 dBFS
constexpr double kFadeIn = 0.003, kFadeOut = 0.02;

// Removes DC, tames the top end, fades both ends and normalises to the common peak.
std::vector<std::int16_t> Finish(Wave w, double fadeIn, double fadeOut, double topCut = 8000) {
    double x1 = 0, y1 = 0;
    for (double& s : w) {  // DC blocker, corner near 20 Hz
        double y = s - x1 + 0.9943 * y1;
        x1 = s;
        y1 = y;
        s = y;
    }
    Filter(w, Biquad::LowPass, 0.7071, Const(topCut));
    std::size_t in = std::max<std::size_t>(1, Samples(fadeIn));
    std::size_t out = std::max<std::size_t>(1, Samples(fadeOut));
    for (std::size_t i = 0; i < w.size(); ++i) {
        double g = 1;
        if (i < in) g *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
        std::size_t left = w.size() - 1 - i;
        if (left < out) g *= 0.5 - 0.5 * std::cos(kPi * double(left) / double(out));
        w[i] *= g;
    }
    double peak = Peak(w);
    double scale = peak > 0 ? kPeak * 32767 / peak : 0;
    std::vector<std::int16_t> pcm(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) pcm[i] = static_cast<std::int16_t>(std::lround(w[i] * scale));
    return pcm;
}

void WriteWave(const std::string& path, const std::vector<std::int16_t>& pcm) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    rtl::ByteWriter out;
    out.Bytes(reinterpret_cast<const std::uint8_t*>("RIFF"), 4);
    out.U32(36 + dataBytes);
    out.Bytes(reinterpret_cast<const std::uint8_t*>("WAVE"), 4);
    out.Bytes(reinterpret_cast<const std::uint8_t*>("fmt "), 4);
    out.U32(16);         // format chunk size
    out.U16(1);          // PCM
    out.U16(1);          // mono
    out.U32(kRate);      // samples per second
    out.U32(kRate * 2);  // bytes per second
    out.U16(2);          // bytes per sample frame
    out.U16(16);         // bits per sample
    out.Bytes(reinterpret_cast<const std::uint8_t*>("data"), 4);
    out.U32(dataBytes);
    for (std::int16_t s : pcm) out.I16(s);
    rtl::WriteWholeFile(path, out.Data());
}

// ---- the sounds ------------------------------------------------------------------------

// Moving ships: an engine throb under a horn; the bigger the ship, the slower and deeper.
struct ShipMove {
    double len;
    Engine engine;
    double horn, chord, hornAt, hornLen, hornGain;
    std::uint32_t seed;
};

Wave ShipMoveSound(const ShipMove& m) {
    Rng rng(m.seed);
    Wave w(Samples(m.len));
    AddEngine(w, 0, m.len, m.engine, [&](double t) { return Gate(t, 0.08, m.len - 0.3, 0.22); }, rng);
    AddHorn(w, m.hornAt, m.hornLen, m.horn, m.chord, m.hornGain, rng);
    Drive(w, 1.3);
    return w;
}

// Submarine: a sonar ping ringing out, its echo coming back darker and a little lower.
Wave SonarSound() {
    Rng rng(0x50A4);
    const double len = 1.15, f = 1180;
    Wave w(Samples(len));
    auto ping = [&](double pitch, double decay) {
        Wave p = Tone(0.7, Const(f * pitch), [=](double t) { return Perc(t, 0.006, decay); }, 1, 1);
        Mix(p, Tone(0.7, Const(f * pitch * 2.003), [=](double t) { return Perc(t, 0.004, decay * 0.4); },
                    1, 1),
            0, 0.18);
        return p;
    };
    Mix(w, ping(1.0, 0.11), 0.01);
    Wave back = ping(0.985, 0.09);
    Filter(back, Biquad::LowPass, 0.7071, Const(1400));
    Mix(w, back, 0.52, 0.32);
    Echo(w, 0.043, 0.25, 2500);  // the ring of the hull around the transducer
    // the sea's low hiss under it all
    Mix(w, Noise(len, rng, Biquad::LowPass, 0.7071, Const(380),
                 [&](double t) { return Gate(t, 0.1, len - 0.3, 0.2); }),
        0, 0.06);
    return w;
}

// Aircraft: a propeller drone flying past, rising and falling in pitch as it goes.
Wave AircraftSound() {
    Rng rng(0xA1A1);
    const double len = 1.15, speed = 70, height = 15, closest = 0.6, c = 340, f0 = 105;
    auto pos = [=](double t) { return speed * (t - closest); };
    auto dist = [=](double t) { return std::hypot(pos(t), height); };
    auto freq = [=](double t) { return f0 * c / (c + speed * pos(t) / dist(t)); };
    auto amp = [=](double t) { return std::pow(height / dist(t), 1.5); };
    Wave w = Propeller(len, freq, amp, rng);
    Filter(w, Biquad::LowPass, 0.7071, [=](double t) { return 700 + 3500 * amp(t); });
    return w;
}

// Light guns: two sharp cracks.
Wave LightGunSound() {
    Rng rng(0xF2C0);
    Wave w(Samples(0.46));
    Blast gun{.crack = 1.0, .crackDecay = 0.01, .boom = 0.25, .boomFrom = 200, .boomTo = 100,
              .boomDecay = 0.04, .body = 1.0, .bodyFrom = 5000, .bodyTo = 700, .bodyDecay = 0.035,
              .rumble = 0.45, .rumbleCut = 400, .rumbleDecay = 0.08};
    AddBlast(w, 0.0, gun, rng);
    AddBlast(w, 0.17, gun, rng, 0.8);
    Drive(w, 1.5);
    return w;
}

// Submarine attack: the torpedo leaves the tube in a hiss of air, then a muffled boom
// arrives through the water.
Wave TorpedoSound() {
    Rng rng(0x7049);
    Wave w(Samples(1.0));
    AddBlast(w, 0.0, {.boom = 0.3, .boomFrom = 130, .boomTo = 80, .boomDecay = 0.025, .body = 0.3,
                      .bodyFrom = 900, .bodyTo = 300, .bodyDecay = 0.02}, rng);
    Mix(w, Noise(0.4, rng, Biquad::BandPass, 1.4, Glide(3400, 1500, 0.15),
                 [](double t) { return Gate(t, 0.01, 0.12, 0.26); }),
        0.005, 0.3);
    AddBlast(w, 0.44,
             {.boom = 0.35, .boomFrom = 90, .boomTo = 52, .boomDecay = 0.14, .body = 1.0, .bodyFrom = 700,
              .bodyTo = 160, .bodyAttack = 0.012, .bodyDecay = 0.12, .rumble = 0.8, .rumbleCut = 200,
              .rumbleDecay = 0.16},
             rng);
    // the water column falling back
    Mix(w, Noise(0.4, rng, Biquad::BandPass, 1.0, Const(1100),
                 [](double t) { return Gate(t, 0.08, 0.05, 0.25); }),
        0.56, 0.08);
    Drive(w, 1.4);
    return w;
}

// Destroyer: a quick double shot.
Wave DestroyerSound() {
    Rng rng(0xDE57);
    Wave w(Samples(0.66));
    Blast gun{.crack = 0.8, .crackDecay = 0.012, .boom = 0.35, .boomFrom = 170, .boomTo = 75,
              .boomDecay = 0.06, .body = 1.0, .bodyFrom = 3600, .bodyTo = 380, .bodyDecay = 0.055,
              .rumble = 0.6, .rumbleCut = 300, .rumbleDecay = 0.13};
    AddBlast(w, 0.0, gun, rng);
    AddBlast(w, 0.12, gun, rng, 0.9);
    Drive(w, 1.8);
    return w;
}

// Cruiser: a heavier, ragged salvo of four guns.
Wave CruiserSound() {
    Rng rng(0xC2C2);
    Wave w(Samples(0.76));
    Blast gun{.crack = 0.6, .crackDecay = 0.014, .boom = 0.3, .boomFrom = 140, .boomTo = 65,
              .boomDecay = 0.08, .body = 1.0, .bodyFrom = 2800, .bodyTo = 280, .bodyDecay = 0.075,
              .rumble = 0.75, .rumbleCut = 250, .rumbleDecay = 0.18};
    const double at[] = {0.0, 0.045, 0.1, 0.14};
    for (int k = 0; k < 4; ++k) AddBlast(w, at[k], gun, rng, 1.0 - 0.12 * k);
    Drive(w, 2.0);
    return w;
}

// Battleship: a deep, thunderous broadside rolling away.
Wave BattleshipSound() {
    Rng rng(0xBB16);
    Wave w(Samples(0.95));
    Blast gun{.crack = 0.35, .crackDecay = 0.018, .boom = 0.3, .boomFrom = 110, .boomTo = 52,
              .boomDecay = 0.14, .body = 1.0, .bodyFrom = 1800, .bodyTo = 170, .bodyAttack = 0.004,
              .bodyDecay = 0.12, .rumble = 1.0, .rumbleCut = 190, .rumbleDecay = 0.28};
    const double at[] = {0.0, 0.018, 0.035, 0.06, 0.085, 0.11};
    for (int k = 0; k < 6; ++k) AddBlast(w, at[k], gun, rng, 1.0 - 0.08 * k);
    Drive(w, 2.4);
    Echo(w, 0.19, 0.25, 350);
    return w;
}

// Aircraft attack: an engine diving in, then two bombs bursting.
Wave AirStrikeSound() {
    Rng rng(0xB0B5);
    Wave w(Samples(1.0));
    Wave dive = Propeller(0.58, Glide(85, 165, 0.35),
                          [](double t) { return Gate(t, 0.06, 0.36, 0.16) * (0.3 + 1.5 * t); }, rng);
    Mix(w, dive, 0, 0.3);
    Mix(w, Tone(0.55, Glide(700, 1350, 0.3), [](double t) { return Gate(t, 0.1, 0.3, 0.15) * t; }, 2, 1.5),
        0, 0.12);
    Blast bomb{.crack = 0.4, .crackDecay = 0.012, .boom = 0.35, .boomFrom = 120, .boomTo = 55,
               .boomDecay = 0.1, .body = 1.0, .bodyFrom = 3000, .bodyTo = 220, .bodyAttack = 0.004,
               .bodyDecay = 0.09, .rumble = 0.8, .rumbleCut = 220, .rumbleDecay = 0.16};
    AddBlast(w, 0.46, bomb, rng);
    AddBlast(w, 0.63, bomb, rng, 0.85);
    return w;
}

// Port artillery: a dull coastal gun and its echo off the shore.
Wave CoastalGunSound() {
    Rng rng(0xA27);
    Wave w(Samples(0.66));
    AddBlast(w, 0.0,
             {.crack = 0.25, .crackDecay = 0.01, .boom = 0.4, .boomFrom = 120, .boomTo = 60,
              .boomDecay = 0.09, .body = 1.0, .bodyFrom = 1300, .bodyTo = 240, .bodyAttack = 0.003,
              .bodyDecay = 0.07, .rumble = 0.6, .rumbleCut = 220, .rumbleDecay = 0.13},
             rng);
    Drive(w, 1.8);
    Echo(w, 0.23, 0.3, 500);
    return w;
}

// Sinking: the hull groans, bubbles rise, the sea closes over with a last splash.
Wave SinkingSound() {
    Rng rng(0x5107);
    const double len = 1.45;
    Wave w(Samples(len));
    Wave groan = Tone(0.9, [](double t) { return (58 - 16 * t) * (1 + 0.04 * std::sin(2 * kPi * 3.1 * t)); },
                      [](double t) { return Gate(t, 0.12, 0.48, 0.3); }, 40, 0.6);
    Filter(groan, Biquad::BandPass, 4, [](double t) { return 330 - 120 * t; });
    Mix(w, groan, 0, 1.0);
    // creaks of straining plates: stick-slip ticks, slowing and uneven, ringing two plate tones
    for (int k = 0; k < 4; ++k) {
        double at = rng.Range(0.08, 0.7), f = rng.Range(500, 900), rate = rng.Range(45, 80);
        double clen = rng.Range(0.12, 0.2);
        Wave ticks(Samples(clen));
        double next = 0;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            double t = double(i) / kRate;
            if (t < next) continue;
            ticks[i] = Gate(t, 0.02, clen - 0.06, 0.04) * rng.Range(0.6, 1);
            next = t + rng.Range(0.7, 1.3) / (rate * (1 - 2.5 * t));
        }
        for (double ratio : {1.0, 2.37}) {
            Wave ring = ticks;
            Filter(ring, Biquad::BandPass, 8, Const(f * ratio));
            Mix(w, ring, at, (ratio == 1 ? 0.3 : 0.15) / Peak(ring));
        }
    }
    // bubbles: short rising whistles, thickest once the hull is under
    for (int k = 0; k < 80; ++k) {
        double at = 0.4 + 0.9 * rng.Uniform() * std::sqrt(rng.Uniform());
        double f = rng.Range(260, 950), tau = rng.Range(0.015, 0.04), rise = rng.Range(3, 8);
        Mix(w, Tone(6 * tau, [=](double t) { return f * (1 + rise * t); },
                    [=](double t) { return Perc(t, 0.002, tau); }, 1, 1),
            at, rng.Range(0.1, 0.25));
    }
    Curve wash = Rolling(rng, 0.52, 18, 0.6);
    Mix(w, Noise(0.52, rng, Biquad::LowPass, 0.8, Glide(3800, 900, 0.18),
                 [&](double t) { return Perc(t, 0.035, 0.12) * wash(t); }),
        0.92, 0.6);
    return w;
}

// Button click: a short crisp tick.
Wave ClickSound() {
    Rng rng(0xC11C);
    Wave w(Samples(0.03));
    Mix(w, Tone(0.03, Const(3100), [](double t) { return Perc(t, 0.0003, 0.0025); }, 1, 1), 0, 0.8);
    Mix(w, Tone(0.03, Const(1150), [](double t) { return Perc(t, 0.0005, 0.006); }, 1, 1), 0, 0.6);
    Mix(w, Noise(0.004, rng, Biquad::HighPass, 0.7, Const(2500), [](double t) { return Perc(t, 0.0001, 0.0008); }),
        0, 0.5);
    return w;
}

}  // namespace

void GenerateSounds(const std::string& gameDir) {
    const std::string dir = gameDir + "/EFF/";
    std::filesystem::create_directories(dir);
    // topCut: how bright the sound may be; the heavy guns are darker.
    auto put = [&](const char* name, const Wave& w, double topCut = 8000, double out = kFadeOut,
                   double in = kFadeIn) { WriteWave(dir + name, Finish(w, in, out, topCut)); };

    put("SIR10.WAV", ShipMoveSound({.len = 0.85, .engine = {13, 62, 500, 3}, .horn = 232, .chord = 0,
                                    .hornAt = 0.1, .hornLen = 0.42, .hornGain = 0.55, .seed = 0x5110}));
    put("SIR_SON.WAV", SonarSound());
    put("SIR20.WAV", ShipMoveSound({.len = 1.0, .engine = {8.5, 48, 320, 2.5}, .horn = 147, .chord = 0,
                                    .hornAt = 0.1, .hornLen = 0.62, .hornGain = 0.6, .seed = 0x5120}));
    put("SIR30.WAV", ShipMoveSound({.len = 1.15, .engine = {5.5, 38, 230, 2}, .horn = 82, .chord = 1.26,
                                    .hornAt = 0.12, .hornLen = 0.78, .hornGain = 0.65, .seed = 0x5130}));
    put("SIR_AV.WAV", AircraftSound(), 6000, 0.04, 0.01);
    put("BUM_FRCO.WAV", LightGunSound(), 8000);
    put("BUM_SUB.WAV", TorpedoSound(), 5000);
    put("BUM_DE.WAV", DestroyerSound(), 6500);
    put("BUM_CR.WAV", CruiserSound(), 5000);
    put("BUM_BB.WAV", BattleshipSound(), 3500, 0.05);
    put("BUM_AV.WAV", AirStrikeSound(), 6000);
    put("BUM_ART.WAV", CoastalGunSound(), 3500);
    put("POTOP.WAV", SinkingSound(), 6000, 0.05);
    put("1CLICK.wav", ClickSound(), 9000, 0.004, 0.0003);
}
