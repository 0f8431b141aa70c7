// Sound effects and display jingles, each synthesised from a few layers: a body (sine with a
// falling pitch), a transient (filtered noise burst) and a ring (decaying partials).
#include <functional>
#include <string>
#include <utility>

#include "synth.h"

namespace assetgen {
namespace {

using namespace synth;

// A sine whose pitch falls from f0 to f1 with time constant `sweep`: the thump of a solenoid or a drum.
struct Thump {
    Osc osc;
    float f0, f1, sweep, tau;
    float at(float t) {
        if (t < 0) return 0.0f;
        const float hz = f1 + (f0 - f1) * std::exp(-t / sweep);
        return osc.sine(hz) * attackDecay(t, 0.0015f, tau);
    }
};

// Band-passed noise burst: clicks, snaps and clacks.
struct Burst {
    Noise noise;
    Svf svf;
    float hz, q, tau;
    Burst(uint64_t seed, float hz_, float q_, float tau_) : noise(seed), hz(hz_), q(q_), tau(tau_) {}
    float at(float t) {
        const float n = svf.bandpass(noise.white(), hz, q);
        return t < 0 ? 0.0f : n * attackDecay(t, 0.0005f, tau);
    }
};

// Renders `seconds` of f(t), then removes DC, fades the edges and normalises to `peak`.
Buffer render(double seconds, const std::function<float(float)>& f, float peak = 0.89f) {
    Buffer b = makeBuffer(seconds);
    for (size_t i = 0; i < b.size(); ++i) b[i] = f(float(i) * kDt);
    removeDc(b);
    edgeFades(b, 0.0005, std::min(0.02, seconds * 0.1));
    normalize(b, peak);
    return b;
}

Buffer flipperUp() {
    Thump body{{}, 170, 70, 0.012f, 0.045f};
    Burst click(11, 2600, 1.2f, 0.004f);
    Burst clack(12, 1300, 2.0f, 0.012f);
    const std::vector<Partial> ring{{820, 0.5f, 0.03f}, {1730, 0.35f, 0.02f}, {2950, 0.2f, 0.012f}};
    return render(0.2, [&](float t) {
        const float stop = t - 0.022f;  // the bat meets its stop
        return 0.9f * body.at(t) + 0.5f * click.at(t) + 0.9f * clack.at(stop) + 0.25f * modal(ring, stop);
    });
}

Buffer flipperDown() {
    // the bat falls back on its spring: softer and lower than the stroke up
    Thump body{{}, 120, 55, 0.015f, 0.035f};
    Burst click(21, 1500, 1.5f, 0.006f);
    const std::vector<Partial> ring{{640, 0.4f, 0.025f}, {1410, 0.25f, 0.015f}};
    return render(0.14, [&](float t) {
        return 0.5f * body.at(t) + 0.35f * click.at(t) + 0.3f * modal(ring, t - 0.03f);
    }, 0.7f);
}

Buffer bumper() {
    Thump body{{}, 240, 65, 0.02f, 0.07f};
    Burst snap(31, 3200, 0.9f, 0.006f);
    Burst clack(32, 1800, 1.5f, 0.02f);
    const std::vector<Partial> ring{{1180, 0.6f, 0.09f}, {2510, 0.35f, 0.06f}, {3870, 0.2f, 0.04f}, {587, 0.3f, 0.12f}};
    return render(0.35, [&](float t) {
        return 1.0f * body.at(t) + 0.6f * snap.at(t) + 0.7f * clack.at(t - 0.004f) + 0.3f * modal(ring, t - 0.004f);
    });
}

Buffer slingshot() {
    Thump body{{}, 200, 80, 0.015f, 0.05f};
    Burst snap(41, 1700, 1.1f, 0.008f);
    Osc twang;
    return render(0.28, [&](float t) {
        // rubber band: a quick downward twang with a little wobble
        const float hz = 150.0f + 320.0f * std::exp(-t / 0.03f);
        const float rubber = twang.triangle(hz * (1.0f + 0.02f * std::sin(float(2 * kPi) * 28 * t))) * decay(t, 0.06f);
        return 0.8f * body.at(t) + 0.8f * snap.at(t) + 0.35f * rubber;
    });
}

Buffer target() {
    Burst tick(51, 2200, 2.5f, 0.006f);
    Thump body{{}, 330, 180, 0.01f, 0.03f};
    const std::vector<Partial> plastic{{1850, 0.5f, 0.025f}, {3120, 0.3f, 0.015f}};
    return render(0.15, [&](float t) { return 0.8f * tick.at(t) + 0.5f * body.at(t) + 0.4f * modal(plastic, t); });
}

Buffer dropTarget() {
    Burst hit(61, 1900, 2.0f, 0.008f);
    Thump body{{}, 260, 90, 0.02f, 0.05f};
    Noise slideNoise(62);
    Svf slide;
    Thump bottom{{}, 110, 50, 0.02f, 0.06f};
    return render(0.32, [&](float t) {
        // the target slides down and lands in the playfield
        float s = 0;
        if (t > 0.02f && t < 0.16f) {
            const float u = (t - 0.02f) / 0.14f;
            s = slide.bandpass(slideNoise.white(), 2400 - 1600 * u, 3.0f) * std::sin(float(kPi) * u) * 0.6f;
        }
        return 0.7f * hit.at(t) + 0.5f * body.at(t) + s + 0.9f * bottom.at(t - 0.16f);
    });
}

Buffer rollover() {
    Burst click(71, 3000, 2.0f, 0.003f);
    const std::vector<Partial> bell{{1568, 0.6f, 0.22f}, {2093 * 1.5f, 0.25f, 0.12f}, {1568 * 2.76f, 0.2f, 0.08f},
                                    {2093, 0.5f, 0.2f}};
    return render(0.45, [&](float t) {
        return 0.5f * click.at(t) + 0.35f * modal({bell[0], bell[2]}, t - 0.01f) +
               0.35f * modal({bell[3], bell[1]}, t - 0.09f);
    }, 0.8f);
}

Buffer gate() {
    Burst c1(81, 2400, 2.5f, 0.004f);
    Burst c2(82, 2000, 2.5f, 0.005f);
    const std::vector<Partial> wire{{1320, 0.5f, 0.05f}, {2710, 0.3f, 0.035f}, {4400, 0.15f, 0.02f}};
    return render(0.22, [&](float t) {
        return 0.7f * c1.at(t) + 0.3f * modal(wire, t) + 0.5f * c2.at(t - 0.07f) + 0.15f * modal(wire, t - 0.07f);
    }, 0.75f);
}

Buffer spinner() {
    // one revolution of the flap: a metallic tick; played once per lap, so short
    Burst tick(91, 3500, 3.0f, 0.003f);
    const std::vector<Partial> flap{{2350, 0.5f, 0.025f}, {3790, 0.3f, 0.018f}, {1170, 0.25f, 0.03f}};
    return render(0.09, [&](float t) { return 0.6f * tick.at(t) + 0.5f * modal(flap, t); }, 0.75f);
}

Buffer holeIn() {
    // the ball drops into the scoop and rattles to rest: bounces closer and softer each time
    std::vector<Thump> hits;
    std::vector<Burst> clicks;
    float when = 0, gap = 0.11f, gain = 1.0f;
    std::vector<std::pair<float, float>> times;
    for (int i = 0; i < 6; ++i) {
        times.push_back({when, gain});
        hits.push_back(Thump{{}, 180.0f - 10 * i, 70, 0.012f, 0.04f});
        clicks.emplace_back(100 + i, 1400.0f + 120 * i, 1.5f, 0.008f);
        when += gap;
        gap *= 0.68f;
        gain *= 0.62f;
    }
    Noise rumbleNoise(110);
    OnePole rumble;
    return render(0.6, [&](float t) {
        float v = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            const float u = t - times[i].first;
            v += times[i].second * (hits[i].at(u) + 0.6f * clicks[i].at(u));
        }
        return v + 0.4f * rumble.lowpass(rumbleNoise.white(), 300) * decay(t, 0.2f);
    });
}

Buffer holeKick() {
    Thump body{{}, 150, 45, 0.025f, 0.08f};
    Burst clack(121, 1200, 1.2f, 0.02f);
    Burst snap(122, 3000, 1.0f, 0.005f);
    const std::vector<Partial> ring{{690, 0.4f, 0.1f}, {1460, 0.25f, 0.06f}};
    return render(0.38, [&](float t) {
        return 1.1f * body.at(t) + 0.8f * clack.at(t) + 0.5f * snap.at(t) + 0.25f * modal(ring, t);
    });
}

Buffer drain() {
    // the ball rolls away into the trough: a falling "womp" under a dull rumble
    Osc tone, sub;
    Noise n(131);
    Svf rollFilter;
    Thump land{{}, 120, 40, 0.03f, 0.12f};
    return render(1.1, [&](float t) {
        const float hz = 320.0f * std::exp(-t / 0.45f) + 60.0f;
        const float womp = (0.6f * tone.saw(hz) + 0.4f * sub.sine(hz * 0.5f)) * attackDecay(t, 0.02f, 0.35f);
        const float roll = rollFilter.lowpass(n.white(), 200 + 500 * decay(t, 0.3f), 1.5f) * attackDecay(t, 0.05f, 0.4f);
        return 0.5f * womp + 0.8f * roll + 0.8f * land.at(t - 0.5f);
    });
}

Buffer launch() {
    // plunger release: a hard knock, the spring twang and the ball whooshing up the lane
    Thump knock{{}, 210, 60, 0.015f, 0.06f};
    Burst crack(141, 2200, 1.0f, 0.01f);
    Osc spring;
    Noise whooshNoise(142);
    Svf whoosh;
    return render(0.55, [&](float t) {
        const float hz = 95.0f * (1.0f + 0.35f * std::exp(-t / 0.05f)) * (1.0f + 0.03f * std::sin(float(2 * kPi) * 22 * t));
        const float twang = spring.saw(hz) * decay(t, 0.11f);
        const float w = whoosh.bandpass(whooshNoise.white(), 500 + 2500 * std::min(1.0f, t / 0.4f), 1.2f) *
                        attackDecay(t, 0.08f, 0.15f);
        return 1.0f * knock.at(t) + 0.7f * crack.at(t) + 0.25f * twang + 0.45f * w;
    });
}

Buffer plungerPull() {
    // the spring is stretched: a rising creak with ratchet clicks
    Noise n(151);
    Svf creak;
    Osc stretch;
    std::vector<Burst> ratchet;
    for (int i = 0; i < 8; ++i) ratchet.emplace_back(160 + i, 3200.0f + 90 * i, 3.0f, 0.0025f);
    return render(0.8, [&](float t) {
        const float u = std::min(1.0f, t / 0.75f);
        const float c = creak.bandpass(n.white(), 700 + 900 * u, 6.0f) * 0.5f;
        const float s = stretch.saw(90 + 60 * u) * 0.08f;
        float r = 0;
        for (int i = 0; i < 8; ++i) r += ratchet[size_t(i)].at(t - 0.05f - 0.085f * float(i));
        return (c + s) * std::sin(float(kPi) * std::min(1.0f, t / 0.8f)) + 0.5f * r;
    }, 0.7f);
}

Buffer ballRollLoop() {
    // a steel ball on wood: low rumble with a slowly breathing grain; made longer than the loop and folded
    const double seconds = 2.0;
    const size_t len = samplesFor(seconds);
    Buffer b(len + samplesFor(0.2), 0.0f);
    Noise n(171);
    Svf low, grain;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = float(i) * kDt;
        // modulation periodic in the loop length keeps the folded seam invisible
        const float phase = float(2 * kPi) * t / float(seconds);
        const float am = 0.8f + 0.12f * std::sin(phase * 3) + 0.08f * std::sin(phase * 7 + 1.0f);
        const float w = n.white();
        const float rumble = low.lowpass(w, 180, 0.9f);
        const float g = grain.bandpass(w, 900 + 300 * std::sin(phase * 2), 2.0f) * 0.12f;
        b[i] = (rumble * 1.2f + g) * am;
    }
    // crossfade the extra tail into the head: the loop end now flows into its own start
    const size_t fade = b.size() - len;
    for (size_t i = 0; i < fade; ++i) {
        const float x = float(i) / float(fade);
        b[i] = b[i] * std::sqrt(x) + b[len + i] * std::sqrt(1 - x);  // equal power: noise does not dip
    }
    b.resize(len);
    normalize(b, 0.6f);
    return b;
}

Buffer ballHit() {
    // steel ball against a metal post or wooden wall: a bright ping over a knock
    Burst click(181, 4200, 1.5f, 0.002f);
    Thump knock{{}, 420, 200, 0.006f, 0.015f};
    const std::vector<Partial> metal{{2140, 0.5f, 0.09f}, {3390, 0.35f, 0.06f}, {5630, 0.25f, 0.04f},
                                     {7480, 0.12f, 0.025f}};
    return render(0.3, [&](float t) { return 0.7f * click.at(t) + 0.5f * knock.at(t) + 0.4f * modal(metal, t); });
}

// A short melodic phrase for the display: (midi note, start in beats, length in beats) at `bpm`,
// voiced as a bright square lead with a fifth-up shimmer.
struct JingleNote {
    float midi, start, len;
};
Buffer jingle(const std::vector<JingleNote>& notes, float bpm, float pulse, double seconds, float shimmer = 0.2f) {
    Buffer b = makeBuffer(seconds);
    const float beat = 60.0f / bpm;
    for (const auto& n : notes) {
        Osc a, c, d;
        const float hz = midiToHz(n.midi);
        const float held = n.len * beat * 0.9f;
        const size_t start = samplesFor(n.start * beat);
        for (size_t i = 0; start + i < b.size(); ++i) {
            const float t = float(i) * kDt;
            const float env = adsr(t, 0.004f, 0.08f, 0.6f, 0.12f, held);
            if (env <= 0 && t > held) break;
            const float vib = 1.0f + 0.004f * std::sin(float(2 * kPi) * 5.5f * t) * std::min(1.0f, t * 4);
            b[start + i] += env * (0.5f * a.square(hz * vib, pulse) + 0.3f * c.saw(hz * 1.003f) +
                                   shimmer * d.sine(hz * 2.0f));
        }
    }
    Svf tone;
    for (float& s : b) s = tone.lowpass(s, 5000, 0.8f);
    addReverb(b, 0.25f);
    removeDc(b);
    edgeFades(b, 0.001, 0.15);
    normalize(b, 0.85f);
    return b;
}

Buffer jackpot() {
    // fast rising fanfare with a held top chord
    std::vector<JingleNote> n;
    const float arp[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) n.push_back({arp[i], 0.25f * float(i), 0.25f});
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) n.push_back({m, 2.0f, 2.0f});
    return jingle(n, 180, 0.3f, 1.9, 0.3f);
}

Buffer extraBall() {
    std::vector<JingleNote> n{{67, 0, 0.5f}, {72, 0.5f, 0.5f}, {76, 1, 0.5f}, {79, 1.5f, 0.5f},
                              {84, 2, 1.5f},  {88, 2, 1.5f},   {91, 2, 1.5f}};
    return jingle(n, 200, 0.25f, 1.4, 0.4f);
}

Buffer tilt() {
    // harsh buzzer: two detuned low squares beating, gated
    Osc a, b2;
    Svf f;
    return render(0.9, [&](float t) {
        const float gate = (std::fmod(t, 0.3f) < 0.22f && t < 0.82f) ? 1.0f : 0.0f;
        const float v = a.square(110) + b2.square(116.5f, 0.4f);
        return f.lowpass(v, 1800, 0.9f) * gate;
    }, 0.8f);
}

Buffer nudge() {
    // the cabinet shoved: a dull wooden thump
    Thump body{{}, 95, 45, 0.02f, 0.07f};
    Noise n(191);
    Svf knock;
    return render(0.25, [&](float t) {
        return 1.0f * body.at(t) + 0.5f * knock.lowpass(n.white(), 700, 1.0f) * decay(t, 0.02f);
    });
}

Buffer coin() {
    std::vector<JingleNote> n{{83, 0, 0.35f}, {88, 0.35f, 1.6f}};
    return jingle(n, 240, 0.5f, 0.7, 0.1f);
}

Buffer shopBuy() {
    std::vector<JingleNote> n{{76, 0, 0.5f}, {79, 0.5f, 0.5f}, {84, 1, 1.5f}};
    return jingle(n, 300, 0.5f, 0.8, 0.2f);
}

Buffer shopRefuse() {
    std::vector<JingleNote> n{{55, 0, 0.6f}, {54, 0.6f, 1.2f}};
    return jingle(n, 200, 0.5f, 0.8, 0.0f);
}

Buffer minigameJump() {
    // a springy upward chirp, and the coin the jump earns: a bright two-note ping
    Osc o;
    const std::vector<Partial> ping{{1318.5f, 0.5f, 0.09f}, {1975.5f, 0.3f, 0.07f}, {2637.0f, 0.12f, 0.05f}};
    const std::vector<Partial> ping2{{1760.0f, 0.5f, 0.12f}, {2637.0f, 0.3f, 0.08f}, {3520.0f, 0.1f, 0.05f}};
    return render(0.32, [&](float t) {
        const float chirp = o.square(300 + 900 * std::min(1.0f, t / 0.15f), 0.25f) * attackDecay(t, 0.003f, 0.06f);
        return 0.8f * chirp + 0.5f * modal(ping, t - 0.04f) + 0.55f * modal(ping2, t - 0.1f);
    }, 0.55f);
}

Buffer minigameCrash() {
    Noise n(211);
    Svf f;
    Thump boom{{}, 140, 40, 0.05f, 0.2f};
    return render(0.7, [&](float t) {
        return 0.7f * f.lowpass(n.white(), 3000 * decay(t, 0.15f) + 150, 0.9f) * decay(t, 0.22f) + 0.8f * boom.at(t);
    });
}

Buffer jingleStart() {
    // "all hands on deck": a rising call in D minor ending on the major third
    std::vector<JingleNote> n{{62, 0, 0.5f}, {65, 0.5f, 0.5f}, {69, 1, 0.5f}, {74, 1.5f, 1.0f},
                              {72, 2.5f, 0.5f}, {74, 3, 0.5f}, {77, 3.5f, 0.5f}, {78, 4, 2.0f},
                              {62, 4, 2.0f}, {69, 4, 2.0f}};
    return jingle(n, 190, 0.35f, 2.3);
}

Buffer jingleGameOver() {
    // slow descending line, minor, ending low
    std::vector<JingleNote> n{{74, 0, 1}, {72, 1, 1}, {70, 2, 1}, {69, 3, 1.5f}, {65, 4.5f, 0.5f},
                              {62, 5, 3}, {57, 5, 3}, {50, 5, 3}};
    return jingle(n, 150, 0.5f, 3.6, 0.1f);
}

Buffer jingleMission() {
    std::vector<JingleNote> n{{67, 0, 0.33f}, {67, 0.33f, 0.33f}, {67, 0.66f, 0.34f}, {72, 1, 1.5f},
                              {76, 1, 1.5f},  {79, 1, 1.5f}};
    return jingle(n, 150, 0.3f, 1.6);
}

Buffer jingleBonus() {
    // counting-up blips that climb a scale, then a bright chord
    std::vector<JingleNote> n;
    const float scale[] = {72, 74, 76, 77, 79, 81, 83, 84};
    for (int i = 0; i < 8; ++i) n.push_back({scale[i], 0.25f * float(i), 0.2f});
    for (float m : {84.0f, 88.0f, 91.0f}) n.push_back({m, 2.0f, 1.0f});
    return jingle(n, 220, 0.15f, 1.5);
}


Buffer targetRaise() {
    // the drop target pops back up: a solenoid clunk and a plastic rattle
    Thump body{{}, 190, 70, 0.015f, 0.05f};
    Burst rattle(221, 2100, 2.0f, 0.012f);
    return render(0.22, [&](float t) { return 0.8f * body.at(t) + 0.6f * rattle.at(t) + 0.3f * rattle.at(t - 0.035f); }, 0.75f);
}

Buffer ramp() {
    // the ball climbs a plastic ramp: hollow rolling rumble rising in pitch, then a drop onto the wire
    Noise n(231);
    Svf body, hollow;
    Osc tone;
    Burst plop(232, 1600, 1.5f, 0.02f);
    return render(1.2, [&](float t) {
        const float u = std::min(1.0f, t / 0.9f);
        const float env = std::sin(float(kPi) * u) * (t < 0.9f ? 1.0f : 0.0f);
        const float w = n.white();
        const float r = body.lowpass(w, 260 + 500 * u, 1.2f) + 0.6f * hollow.bandpass(w, 700 + 900 * u, 4.0f);
        const float hum = tone.sine(90 + 160 * u) * 0.15f;
        return (r + hum) * env + 0.8f * plop.at(t - 0.92f);
    }, 0.75f);
}

Buffer ballLoad() {
    // a new ball rolls out of the trough onto the plunger: two soft knocks and a short roll
    Thump k1{{}, 260, 120, 0.01f, 0.03f};
    Thump k2{{}, 220, 100, 0.01f, 0.04f};
    Noise n(241);
    Svf roll;
    return render(0.5, [&](float t) {
        const float r = roll.lowpass(n.white(), 350, 1.0f) * (t > 0.05f && t < 0.33f ? std::sin(float(kPi) * (t - 0.05f) / 0.28f) : 0.0f);
        return 0.7f * k1.at(t) + 0.9f * r + 0.8f * k2.at(t - 0.34f);
    }, 0.7f);
}

Buffer tiltWarning() {
    // one short buzz: the same voice as the tilt, so the player hears what is coming
    Osc a, b2;
    Svf f;
    return render(0.28, [&](float t) {
        const float gate = t < 0.2f ? 1.0f : 0.0f;
        return f.lowpass(a.square(220) + b2.square(233, 0.4f), 2200, 0.9f) * gate;
    }, 0.7f);
}

Buffer menuClick() {
    Osc o;
    Burst click(251, 3000, 2.0f, 0.002f);
    return render(0.07, [&](float t) {
        return 0.6f * o.sine(1250 - 300 * std::min(1.0f, t / 0.05f)) * decay(t, 0.02f) + 0.4f * click.at(t);
    }, 0.6f);
}

Buffer menuConfirm() {
    std::vector<JingleNote> n{{79, 0, 0.5f}, {86, 0.5f, 1.0f}};
    return jingle(n, 400, 0.5f, 0.4, 0.15f);
}

Buffer menuBack() {
    std::vector<JingleNote> n{{81, 0, 0.5f}, {74, 0.5f, 1.0f}};
    return jingle(n, 400, 0.5f, 0.4, 0.0f);
}

Buffer ballSaved() {
    // a quick "phew": up-down-up with the last note held
    std::vector<JingleNote> n{{72, 0, 0.5f}, {79, 0.5f, 0.5f}, {76, 1, 0.5f}, {84, 1.5f, 1.5f}, {79, 1.5f, 1.5f}};
    return jingle(n, 260, 0.4f, 1.2, 0.25f);
}

Buffer jingleMissionFail() {
    std::vector<JingleNote> n{{67, 0, 0.5f}, {66, 0.5f, 0.5f}, {65, 1, 0.5f}, {64, 1.5f, 2.0f}};
    return jingle(n, 200, 0.5f, 1.6, 0.0f);
}

Buffer jingleHighScore() {
    // triumphant: a rising call answered twice, ending on a wide major chord
    std::vector<JingleNote> n{{67, 0, 0.5f},   {72, 0.5f, 0.5f}, {76, 1, 0.5f},   {79, 1.5f, 1.0f}, {76, 2.5f, 0.5f},
                              {79, 3, 0.5f},   {84, 3.5f, 1.5f}, {83, 5, 0.5f},   {84, 5.5f, 0.5f}, {86, 6, 0.5f},
                              {88, 6.5f, 3.0f}, {84, 6.5f, 3.0f}, {79, 6.5f, 3.0f}, {60, 6.5f, 3.0f}};
    return jingle(n, 210, 0.3f, 3.2, 0.3f);
}

Buffer jingleSkillshot() {
    std::vector<JingleNote> n;
    const float run[] = {72, 76, 79, 84, 88, 91, 96};
    for (int i = 0; i < 7; ++i) n.push_back({run[i], 0.125f * float(i), 0.15f});
    n.push_back({96, 1.0f, 1.0f});
    return jingle(n, 240, 0.2f, 0.9, 0.4f);
}

const std::vector<std::pair<std::string, Buffer (*)()>>& soundTable() {
    static const std::vector<std::pair<std::string, Buffer (*)()>> table{
        {"flipper_up", flipperUp},
        {"flipper_down", flipperDown},
        {"bumper", bumper},
        {"slingshot", slingshot},
        {"target_hit", target},
        {"drop_target", dropTarget},
        {"target_raise", targetRaise},
        {"rollover", rollover},
        {"gate", gate},
        {"spinner", spinner},
        {"hole_in", holeIn},
        {"kickout", holeKick},
        {"drain", drain},
        {"ball_load", ballLoad},
        {"plunger_pull", plungerPull},
        {"plunger_release", launch},
        {"ball_roll_loop", ballRollLoop},
        {"ball_collision", ballHit},
        {"ramp", ramp},
        {"jackpot", jackpot},
        {"extra_ball", extraBall},
        {"ball_saved", ballSaved},
        {"tilt_warning", tiltWarning},
        {"tilt", tilt},
        {"nudge", nudge},
        {"coin", coin},
        {"menu_click", menuClick},
        {"menu_confirm", menuConfirm},
        {"menu_back", menuBack},
        {"shop_buy", shopBuy},
        {"shop_refuse", shopRefuse},
        {"minigame_jump", minigameJump},
        {"minigame_crash", minigameCrash},
        {"jingle_mission_start", jingleStart},
        {"jingle_mission_complete", jingleMission},
        {"jingle_mission_fail", jingleMissionFail},
        {"jingle_skillshot", jingleSkillshot},
        {"jingle_bonus", jingleBonus},
        {"jingle_game_over", jingleGameOver},
        {"jingle_high_score", jingleHighScore},
    };
    return table;
}

}  // namespace

void generateSounds(Output& out) {
    for (const auto& [name, make] : soundTable()) out.write(std::string("sounds/") + name + ".wav", encodeWav(make()));
}

}  // namespace assetgen
