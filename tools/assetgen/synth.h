// Small synthesis kit for the sound effects and the music: oscillators, noise, envelopes,
// filters, a room reverb and buffer helpers. Everything is plain float at kSampleRate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "assetgen.h"

namespace assetgen::synth {

using Buffer = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr float kDt = 1.0f / float(kSampleRate);

inline size_t samplesFor(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }
inline Buffer makeBuffer(double seconds) { return Buffer(samplesFor(seconds), 0.0f); }
inline float midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Exponential decay with time constant tau; 0 before t = 0.
inline float decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
// Linear attack of `a` seconds then exponential decay (tau).
inline float attackDecay(float t, float a, float tau) {
    if (t < 0) return 0.0f;
    if (t < a) return t / a;
    return std::exp(-(t - a) / tau);
}
// Attack, decay to sustain while held, release after `held` seconds.
inline float adsr(float t, float a, float d, float s, float r, float held) {
    if (t < 0) return 0.0f;
    auto level = [&](float x) {
        if (x < a) return x / a;
        if (x < a + d) return 1.0f - (1.0f - s) * (x - a) / d;
        return s;
    };
    if (t < held) return level(t);
    const float rel = t - held;
    return rel >= r ? 0.0f : level(held) * (1.0f - rel / r);
}

// PolyBLEP residual that removes most aliasing from saw and square edges.
inline float polyBlep(float t, float dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0f; }
    if (t > 1.0f - dt) { t = (t - 1.0f) / dt; return t * t + t + t + 1.0f; }
    return 0.0f;
}

// Phase-accumulating oscillator; call one shape per sample with the current frequency.
struct Osc {
    double phase = 0;  // 0..1
    float advance(float hz) {
        const float p = float(phase);
        phase += double(hz) / kSampleRate;
        phase -= std::floor(phase);
        return p;
    }
    float sine(float hz) { return std::sin(float(2 * kPi) * advance(hz)); }
    float saw(float hz) {
        const float dt = hz * kDt;
        const float p = advance(hz);
        return 2.0f * p - 1.0f - polyBlep(p, dt);
    }
    float square(float hz, float width = 0.5f) {
        const float dt = hz * kDt;
        const float p = advance(hz);
        float v = p < width ? 1.0f : -1.0f;
        v += polyBlep(p, dt);
        float q = p - width;
        if (q < 0) q += 1.0f;
        return v - polyBlep(q, dt);
    }
    float triangle(float hz) {
        const float p = advance(hz);
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    }
};

// White noise from the fixed-seed generator.
struct Noise {
    Rng rng;
    explicit Noise(uint64_t seed) : rng(seed) {}
    float white() { return rng.bipolar(); }
};

// One-pole low-pass, handy for smoothing and "brown" noise.
struct OnePole {
    float z = 0;
    float lowpass(float x, float hz) {
        const float a = 1.0f - std::exp(-float(2 * kPi) * hz * kDt);
        z += a * (x - z);
        return z;
    }
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps.
struct Svf {
    float ic1 = 0, ic2 = 0;
    float lp = 0, bp = 0, hp = 0;
    void process(float x, float hz, float q) {
        hz = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
        const float g = std::tan(float(kPi) * hz * kDt);
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        lp = v2;
        bp = v1;
        hp = x - k * v1 - v2;
    }
    float lowpass(float x, float hz, float q = 0.707f) { process(x, hz, q); return lp; }
    float bandpass(float x, float hz, float q = 1.0f) { process(x, hz, q); return bp; }
    float highpass(float x, float hz, float q = 0.707f) { process(x, hz, q); return hp; }
};

// A struck metal or wooden body: a few decaying sine partials.
struct Partial {
    float hz, amp, tau;
};
inline float modal(const std::vector<Partial>& partials, float t) {
    if (t < 0) return 0.0f;
    float v = 0;
    for (const auto& p : partials) v += p.amp * std::exp(-t / p.tau) * std::sin(float(2 * kPi) * p.hz * t);
    return v;
}

// Adds `src` × gain into `dst` from `offset`, growing nothing (the tail past the end is dropped).
inline void mixInto(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f) {
    for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) dst[offset + i] += src[i] * gain;
}

// Scales so the largest magnitude is `peak`.
inline void normalize(Buffer& b, float peak = 0.89f) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m <= 0) return;
    const float g = peak / m;
    for (float& s : b) s *= g;
}

// Removes any DC offset (noise through low-passes drifts).
inline void removeDc(Buffer& b) {
    float z = 0, prevIn = 0;
    for (float& s : b) {
        const float y = s - prevIn + 0.9995f * z;
        prevIn = s;
        z = y;
        s = y;
    }
}

// Short linear ramps at both ends, so a one-shot starts and stops without a click.
inline void edgeFades(Buffer& b, double inSeconds = 0.001, double outSeconds = 0.01) {
    const size_t ni = std::min(b.size(), samplesFor(inSeconds));
    const size_t no = std::min(b.size(), samplesFor(outSeconds));
    for (size_t i = 0; i < ni; ++i) b[i] *= float(i) / float(ni);
    for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= float(i) / float(no);
}

// Folds everything past `loopLen` back onto the start, so notes ringing over the loop point
// continue at the beginning of the next pass: the loop plays seamlessly.
inline void foldLoop(Buffer& b, size_t loopLen) {
    for (size_t i = loopLen; i < b.size(); ++i) b[i % loopLen] += b[i];
    b.resize(loopLen);
}

// Schroeder room reverb (four combs, two all-passes) with a wet mix.
class Reverb {
public:
    explicit Reverb(float roomSize = 0.8f, float damping = 0.3f) : feedback_(roomSize), damp_(damping) {
        static constexpr int combLens[4] = {1557, 1617, 1491, 1422};
        static constexpr int apLens[2] = {556, 441};
        for (int i = 0; i < 4; ++i) combs_[i].buf.assign(size_t(combLens[i]), 0.0f);
        for (int i = 0; i < 2; ++i) aps_[i].buf.assign(size_t(apLens[i]), 0.0f);
    }
    float process(float x) {
        float out = 0;
        for (auto& c : combs_) {
            float y = c.buf[c.pos];
            c.filt = y * (1 - damp_) + c.filt * damp_;
            c.buf[c.pos] = x * 0.25f + c.filt * feedback_;
            c.pos = (c.pos + 1) % c.buf.size();
            out += y;
        }
        for (auto& a : aps_) {
            float y = a.buf[a.pos];
            a.buf[a.pos] = out + y * 0.5f;
            a.pos = (a.pos + 1) % a.buf.size();
            out = y - out;
        }
        return out;
    }

private:
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float filt = 0;
    };
    float feedback_, damp_;
    Line combs_[4];
    Line aps_[2];
};

// Reverb of a loop that is itself a loop: runs the loop twice and keeps the second pass,
// whose reverb already carries the tail of the previous pass.
inline void loopReverb(Buffer& loop, float wet, float roomSize = 0.8f, float damping = 0.3f) {
    Reverb rv(roomSize, damping);
    for (float s : loop) rv.process(s);
    for (float& s : loop) s += wet * rv.process(s);
}

// One-shot reverb: the buffer grows by nothing; the tail is faded by edgeFades later.
inline void addReverb(Buffer& b, float wet, float roomSize = 0.7f, float damping = 0.4f) {
    Reverb rv(roomSize, damping);
    for (float& s : b) s += wet * rv.process(s);
}

}  // namespace assetgen::synth
