// Music loops: the table's sea shanty (normal and multiball arrangements) and the menu theme.
// Notes are rendered into a buffer longer than the loop, the overhang is folded back onto the
// start and every later effect runs in loop fashion, so the last sample flows into the first.
#include <string>

#include "synth.h"

namespace assetgen {
namespace {

using namespace synth;

struct Note {
    float midi;     // 0 is a rest
    float start;    // seconds
    float length;   // seconds
    float velocity; // 0..1
};

// An instrument renders one note into a buffer of its own, mixed in at the note's start.
using Instrument = Buffer (*)(const Note&, uint64_t seed);

Buffer fiddle(const Note& n, uint64_t) {
    // bowed lead: saw pair with delayed vibrato, soft bow attack, darkened by a low-pass
    Buffer b = makeBuffer(n.length + 0.25);
    Osc a, c;
    Svf f;
    const float hz = midiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float vib = 1.0f + 0.006f * std::sin(float(2 * kPi) * 5.8f * t) * std::min(1.0f, std::max(0.0f, t - 0.12f) * 5);
        const float v = 0.6f * a.saw(hz * vib) + 0.4f * c.saw(hz * vib * 1.004f);
        const float env = adsr(t, 0.03f, 0.1f, 0.75f, 0.18f, n.length * 0.92f);
        b[i] = f.lowpass(v, 2600 + 1200 * env, 0.9f) * env * n.velocity;
    }
    return b;
}

Buffer accordion(const Note& n, uint64_t) {
    // reedy squeeze-box chord tone: two detuned narrow pulses with a bellows tremolo
    Buffer b = makeBuffer(n.length + 0.12);
    Osc a, c, d;
    Svf f;
    const float hz = midiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float trem = 1.0f + 0.12f * std::sin(float(2 * kPi) * 6.5f * t);
        const float v = 0.45f * a.square(hz * 0.998f, 0.3f) + 0.45f * c.square(hz * 1.002f, 0.35f) + 0.2f * d.saw(hz * 2);
        const float env = adsr(t, 0.012f, 0.05f, 0.8f, 0.08f, n.length * 0.85f);
        b[i] = f.lowpass(v, 1900, 0.8f) * env * trem * n.velocity;
    }
    return b;
}

Buffer plucked(const Note& n, uint64_t) {
    // plucked bass: triangle with a sine sub, quick decay
    Buffer b = makeBuffer(n.length + 0.2);
    Osc a, s;
    const float hz = midiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float env = attackDecay(t, 0.004f, 0.18f + 0.3f * n.length) * (t < n.length + 0.15f ? 1.0f : 0.0f);
        b[i] = (0.7f * a.triangle(hz) + 0.5f * s.sine(hz)) * env * n.velocity;
    }
    edgeFades(b, 0.0, 0.05);
    return b;
}

Buffer stomp(const Note& n, uint64_t seed) {
    // a boot on deck boards: falling thump with a woody knock
    Buffer b = makeBuffer(0.3);
    Osc o;
    Noise noise(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float hz = 45 + 110 * std::exp(-t / 0.02f);
        b[i] = (o.sine(hz) * attackDecay(t, 0.002f, 0.08f) + 0.4f * f.bandpass(noise.white(), 500, 1.2f) * decay(t, 0.02f)) *
               n.velocity;
    }
    edgeFades(b, 0.0, 0.03);
    return b;
}

Buffer clap(const Note& n, uint64_t seed) {
    // hand clap: three quick noise bursts and a short tail
    Buffer b = makeBuffer(0.25);
    Noise noise(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        float env = decay(t - 0.02f, 0.06f) * 0.7f;
        for (float k : {0.0f, 0.008f, 0.016f}) env += decay(t - k, 0.004f) * (t >= k ? 1.0f : 0.0f);
        b[i] = f.bandpass(noise.white(), 1400, 1.5f) * env * n.velocity;
    }
    edgeFades(b, 0.0, 0.03);
    return b;
}

Buffer shaker(const Note& n, uint64_t seed) {
    Buffer b = makeBuffer(0.09);
    Noise noise(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        b[i] = f.highpass(noise.white(), 6500, 0.9f) * attackDecay(t, 0.006f, 0.025f) * n.velocity;
    }
    edgeFades(b, 0.0, 0.02);
    return b;
}

Buffer ePiano(const Note& n, uint64_t) {
    // two-operator FM electric piano: the bell-like attack mellows as the modulation index falls
    Buffer b = makeBuffer(n.length + 0.8);
    Osc car, mod;
    const float hz = midiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float index = 1.8f * decay(t, 0.25f) + 0.2f;
        const float m = mod.sine(hz) * index;
        const float p = car.advance(hz);
        const float v = std::sin(float(2 * kPi) * p + m);
        const float env = adsr(t, 0.003f, 0.6f, 0.45f, 0.5f, n.length);
        b[i] = v * env * n.velocity;
    }
    edgeFades(b, 0.0, 0.05);
    return b;
}

Buffer pad(const Note& n, uint64_t) {
    // warm pad: three detuned saws, slow swell, gently filtered
    Buffer b = makeBuffer(n.length + 1.2);
    Osc a, c, d;
    Svf f;
    const float hz = midiToHz(n.midi);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        const float v = a.saw(hz * 0.996f) + c.saw(hz) + d.saw(hz * 1.004f);
        const float env = adsr(t, 0.6f, 0.5f, 0.8f, 1.1f, n.length);
        b[i] = f.lowpass(v, 900 + 400 * env, 0.7f) * env * n.velocity * 0.33f;
    }
    return b;
}

Buffer bell(const Note& n, uint64_t) {
    const float hz = midiToHz(n.midi);
    const std::vector<Partial> partials{{hz, 0.6f, 0.9f}, {hz * 2.0f, 0.25f, 0.5f}, {hz * 3.01f, 0.12f, 0.3f},
                                        {hz * 4.2f, 0.06f, 0.15f}};
    Buffer b = makeBuffer(n.length + 1.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        b[i] = modal(partials, t) * std::min(1.0f, t / 0.002f) * n.velocity;
    }
    edgeFades(b, 0.0, 0.1);
    return b;
}

Buffer softKick(const Note& n, uint64_t) {
    Buffer b = makeBuffer(0.35);
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        b[i] = o.sine(48 + 70 * std::exp(-t / 0.03f)) * attackDecay(t, 0.003f, 0.1f) * n.velocity;
    }
    edgeFades(b, 0.0, 0.04);
    return b;
}

struct Part {
    Instrument instrument;
    float gain;
    std::vector<Note> notes;
};

// Mixes every part into a loop of `loopSeconds`, with reverb, and scales it to a safe peak.
Buffer renderLoop(double loopSeconds, const std::vector<Part>& parts, float reverbWet, float roomSize) {
    const size_t loopLen = samplesFor(loopSeconds);
    Buffer mix(loopLen + samplesFor(3.0), 0.0f);
    uint64_t seed = 1000;
    for (const auto& part : parts)
        for (const auto& n : part.notes) {
            if (n.midi < 0) continue;
            mixInto(mix, part.instrument(n, ++seed), samplesFor(n.start), part.gain);
        }
    foldLoop(mix, loopLen);
    loopReverb(mix, reverbWet, roomSize, 0.35f);
    // the mean, not a DC filter: a filter's start-up would break the seam
    double sum = 0;
    for (float s : mix) sum += s;
    const float mean = float(sum / double(mix.size()));
    for (float& s : mix) s -= mean;
    normalize(mix, 0.85f);
    return mix;
}

// ---- the sea shanty, D minor in 6/8, 16 bars

struct Chord {
    float bass;
    float tones[3];
};

const Chord kDm{38, {62, 65, 69}}, kC{36, {60, 64, 67}}, kA{33, {61, 64, 69}}, kF{41, {60, 65, 69}},
    kGm{43, {62, 67, 70}};
const Chord kShantyChords[16] = {kDm, kDm, kC, kC, kDm, kDm, kA, kA, kDm, kDm, kC, kF, kGm, kA, kDm, kDm};

// (note, eighths) per bar; 0 is a rest
const std::vector<std::vector<std::pair<float, int>>> kShantyTune = {
    {{69, 2}, {69, 1}, {74, 2}, {74, 1}}, {{76, 2}, {77, 1}, {76, 2}, {74, 1}}, {{72, 2}, {72, 1}, {76, 2}, {72, 1}},
    {{67, 2}, {69, 1}, {72, 3}},          {{69, 2}, {69, 1}, {74, 2}, {76, 1}}, {{77, 2}, {76, 1}, {74, 2}, {77, 1}},
    {{76, 2}, {74, 1}, {73, 2}, {71, 1}}, {{69, 3}, {73, 2}, {76, 1}},          {{74, 2}, {74, 1}, {77, 2}, {81, 1}},
    {{81, 2}, {79, 1}, {77, 2}, {76, 1}}, {{76, 2}, {74, 1}, {72, 2}, {76, 1}}, {{77, 2}, {76, 1}, {72, 3}},
    {{74, 2}, {70, 1}, {67, 2}, {70, 1}}, {{73, 2}, {76, 1}, {69, 2}, {73, 1}}, {{74, 2}, {69, 1}, {65, 2}, {69, 1}},
    {{74, 4}, {0, 2}},
};

// The shanty at `eighth` seconds per eighth note; `driving` adds the multiball drive.
Buffer shanty(float eighth, bool driving) {
    const float bar = eighth * 6;
    Part lead{fiddle, 0.5f, {}}, squeeze{accordion, 0.16f, {}}, bass{plucked, 0.55f, {}};
    Part boots{stomp, 0.7f, {}}, claps{clap, 0.35f, {}}, shake{shaker, 0.18f, {}};
    for (int b = 0; b < 16; ++b) {
        const float t0 = bar * float(b);
        const Chord& ch = kShantyChords[b];
        float at = t0;
        for (const auto& [midi, len] : kShantyTune[size_t(b)]) {
            const float m = midi > 0 && driving ? midi + 12 : midi;
            if (midi > 0) lead.notes.push_back({m, at, eighth * float(len), 1.0f});
            at += eighth * float(len);
        }
        // oom-pah: root on the first beat, fifth on the second
        bass.notes.push_back({ch.bass, t0, eighth * 2, 1.0f});
        bass.notes.push_back({ch.bass + 7, t0 + 3 * eighth, eighth * 2, 0.85f});
        for (int e : {1, 2, 4, 5})
            for (float tone : ch.tones) squeeze.notes.push_back({tone, t0 + eighth * float(e), eighth, e == 1 || e == 4 ? 1.0f : 0.7f});
        boots.notes.push_back({1, t0, 0, 1.0f});
        boots.notes.push_back({1, t0 + 3 * eighth, 0, 0.8f});
        claps.notes.push_back({1, t0 + 3 * eighth, 0, driving ? 1.0f : 0.6f});
        for (int e = 0; e < 6; ++e) shake.notes.push_back({1, t0 + eighth * float(e), 0, e % 3 == 0 ? 1.0f : 0.55f});
        if (driving) {
            // doubled bass and a second stomp keep the pulse running under the faster tune
            bass.notes.push_back({ch.bass + 12, t0 + eighth, eighth, 0.5f});
            bass.notes.push_back({ch.bass + 12, t0 + 4 * eighth, eighth, 0.5f});
            boots.notes.push_back({1, t0 + 5 * eighth, 0, 0.5f});
            claps.notes.push_back({1, t0, 0, 0.5f});
        }
    }
    return renderLoop(double(bar) * 16, {lead, squeeze, bass, boots, claps, shake}, 0.22f, 0.78f);
}

// ---- the menu theme: C major, 4/4 at 80 beats per minute, 8 bars

Buffer menuTheme() {
    const float beat = 0.75f;
    const float chords[8][4] = {{48, 64, 67, 71}, {45, 64, 67, 72}, {41, 65, 69, 72}, {43, 65, 67, 74},
                                {48, 64, 67, 71}, {40, 62, 67, 71}, {41, 64, 69, 72}, {43, 65, 71, 74}};
    // a sparse bell tune: (midi, beat in the loop, beats); 0 entries are skipped
    const float tune[][3] = {{76, 0, 1.5f},  {79, 1.5f, 0.5f}, {77, 2, 1},     {76, 3, 1},     {72, 4, 2},
                             {74, 6, 1},     {76, 7, 1},       {77, 8, 1.5f},  {76, 9.5f, 0.5f}, {74, 10, 2},
                             {71, 12, 1},    {72, 13, 1},      {74, 14, 2},    {79, 16, 1.5f}, {76, 17.5f, 0.5f},
                             {74, 18, 1},    {72, 19, 1},      {71, 20, 2},    {72, 22, 1},    {74, 23, 1},
                             {76, 24, 1.5f}, {74, 25.5f, 0.5f}, {72, 26, 2},   {74, 28, 1},    {71, 29, 1},
                             {67, 30, 2}};
    Part keys{ePiano, 0.22f, {}}, pads{pad, 0.16f, {}}, bass{plucked, 0.5f, {}}, bells{bell, 0.3f, {}};
    Part kick{softKick, 0.5f, {}}, hats{shaker, 0.1f, {}};
    for (int b = 0; b < 8; ++b) {
        const float t0 = beat * 4 * float(b);
        const auto& c = chords[b];
        for (int k = 1; k < 4; ++k) pads.notes.push_back({c[k] - 12, t0, beat * 4, 0.8f});
        // broken chord on the piano in eighths
        const int order[8] = {1, 2, 3, 2, 1, 2, 3, 2};
        for (int e = 0; e < 8; ++e) keys.notes.push_back({c[order[e]], t0 + beat * 0.5f * float(e), beat * 0.45f, e % 2 ? 0.6f : 0.85f});
        bass.notes.push_back({c[0], t0, beat * 1.5f, 1.0f});
        bass.notes.push_back({c[0] + 7, t0 + beat * 2.5f, beat * 0.5f, 0.7f});
        bass.notes.push_back({c[0] + 12, t0 + beat * 3, beat, 0.75f});
        kick.notes.push_back({1, t0, 0, 1.0f});
        kick.notes.push_back({1, t0 + beat * 2, 0, 0.8f});
        for (int e = 0; e < 8; ++e) hats.notes.push_back({1, t0 + beat * 0.5f * float(e) + (e % 2 ? beat * 0.08f : 0), 0, e % 2 ? 0.5f : 0.9f});
    }
    for (const auto& n : tune) bells.notes.push_back({n[0] + 12, n[1] * beat, n[2] * beat, 0.9f});
    return renderLoop(double(beat) * 32, {keys, pads, bass, bells, kick, hats}, 0.35f, 0.85f);
}

}  // namespace

void generateMusic(Output& out) {
    out.write("music/table1_shanty.wav", encodeWav(shanty(0.25f, false)));
    out.write("music/table1_multiball.wav", encodeWav(shanty(0.22f, true)));
    out.write("music/menu_theme.wav", encodeWav(menuTheme()));
}

}  // namespace assetgen
