/*
 * Renders an effect one sample at a time: oscillator, optional low-pass, optional high-pass, then
 * envelope and volume, with the result converted to 16-bit PCM. Pitch, slide and duty are running
 * values stepped at the end of each sample, while vibrato, filter sweeps and envelope are computed
 * from the time t. The lengths are bounded before anything is allocated.
 */
#include "engine/audio/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Filters.h"
#include "engine/audio/Oscillator.h"

namespace {

// Attack rises from silence, sustain holds (starting `punch` louder and easing
// back), decay falls to silence.
double envelopeAt(const EffectParams& p, double t) {
    // With attack 0.1, sustain 0.2, punch 0.5 and decay 0.1, the level is 0.5 at t = 0.05, 1.5 at
    // 0.1, 1.25 at 0.2 and 0.5 at 0.35. The strict comparisons skip a stage of length 0, so
    // nothing is divided by zero.
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1.0 + p.punch * (1.0 - t / p.sustain);
    t -= p.sustain;
    if (t < p.decay) return 1.0 - t / p.decay;
    return 0.0;
}

double boundedSeconds(double s) { return std::isfinite(s) ? std::clamp(s, 0.0, kMaxEffectSeconds) : 0.0; }

// Parameters built in code skip the file checks; the buffer size must still be
// bounded, whatever they say.
EffectParams bounded(EffectParams p) {
    p.attack = boundedSeconds(p.attack);
    p.sustain = boundedSeconds(p.sustain);
    p.decay = boundedSeconds(p.decay);
    const double length = p.attack + p.sustain + p.decay;
    if (length > kMaxEffectSeconds) {
        // Shrinks the stages alike to keep the envelope's shape: 5 + 10 + 5 seconds is 20, so
        // shrink is 0.5 and they become 2.5, 5 and 2.5.
        const double shrink = kMaxEffectSeconds / length;
        p.attack *= shrink;
        p.sustain *= shrink;
        p.decay *= shrink;
    }
    return p;
}

}  // namespace

AudioClip synthesizeEffect(const EffectParams& unchecked, std::string name) {
    const EffectParams p = bounded(unchecked);
    const double sr = kAudioSampleRate;
    // Rounding up keeps a last partial sample; the cap stops rounding errors from adding one
    // beyond the longest effect.
    const auto total = std::min(static_cast<int64_t>(std::ceil((p.attack + p.sustain + p.decay) * sr)),
                                static_cast<int64_t>(kMaxEffectSeconds * sr));
    std::vector<float> out;
    out.reserve(static_cast<size_t>(total));

    Oscillator osc(p.wave, p.seed);
    LowPassFilter lowPass;
    HighPassFilter highPass;
    double frequency = p.frequency;
    double slide = p.slide;
    double duty = p.duty;
    bool arpeggioDone = p.arpeggio == 0.0;

    for (int64_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / sr;
        if (!arpeggioDone && t >= p.arpeggioAt) {
            // Changes the running pitch for good, so later slides start from it: 12 semitones
            // double it, and -12 halve it.
            frequency *= std::exp2(p.arpeggio / 12.0);
            arpeggioDone = true;
        }
        // A falling slide that drops below the floor ends the sound there.
        if (frequency < p.minFrequency) break;

        // Vibrato bends a copy; applied to `frequency` itself, it would pile up from sample to
        // sample.
        double f = frequency;
        if (p.vibratoDepth > 0.0 && p.vibratoRate > 0.0)
            f *= std::exp2(p.vibratoDepth / 12.0 * std::sin(2.0 * std::numbers::pi * p.vibratoRate * t));
        float v = osc.next(f, static_cast<float>(duty));

        if (p.lowPass > 0.0) {
            lowPass.setCutoff(p.lowPass * std::exp2(p.lowPassSweep * t), p.resonance);
            v = lowPass.process(v);
        }
        if (p.highPass > 0.0) {
            highPass.setCutoff(p.highPass * std::exp2(p.highPassSweep * t));
            v = highPass.process(v);
        }
        const double sample = v * envelopeAt(p, t) * p.volume;
        // Punch can push a sample past full scale: a level of 2.5 at volume 0.5 gives 1.25,
        // clipped to 1.
        out.push_back(static_cast<float>(std::clamp(sample, -1.0, 1.0)));

        // Multiplying by this step once per sample adds up to `slide` octaves a second: with slide
        // -1 and no deltaSlide, 440 Hz is 220 Hz after one second.
        frequency = std::min(frequency * std::exp2(slide / sr), Oscillator::kMaxFrequency);
        slide += p.deltaSlide / sr;
        duty = std::clamp(duty + p.dutySweep / sr, 0.01, 0.99);
    }
    return AudioClip(std::move(name), 1, toPcm16(out));
}
