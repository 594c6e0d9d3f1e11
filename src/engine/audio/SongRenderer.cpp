/*
 * Sums every note of a song into one float buffer, then clamps it and wraps it in a clip. Each
 * note has its own oscillator, filter and envelope, so notes share nothing but the buffer.
 * Positions are converted from ticks measured from the song's start, so rounding does not build up
 * from note to note.
 */
#include "engine/audio/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Filters.h"
#include "engine/audio/Oscillator.h"

namespace {

// Four voices at full volume just reach full scale.
constexpr double kVoiceLevel = 0.25;

int64_t samplesOf(double seconds) { return static_cast<int64_t>(std::llround(seconds * kAudioSampleRate)); }

// MIDI note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// Envelope level t seconds after the start while the key is held. With attack 0.1, decay 0.2 and
// sustain 0.5, t = 0.2 is halfway down the decay and gives 0.75. A stage of length 0 is skipped,
// which also avoids dividing by it.
double keyDownLevel(const Instrument& ins, double t) {
    if (ins.attack > 0.0 && t < ins.attack) return t / ins.attack;
    t -= ins.attack;
    if (ins.decay > 0.0 && t < ins.decay) return 1.0 - (1.0 - ins.sustain) * t / ins.decay;
    return ins.sustain;
}

class NoteRenderer {
public:
    NoteRenderer(const Song& song, std::vector<float>& out) : song_(song), out_(out) {}

    // Adds one note, moved `shift` samples later, clipped to the buffer.
    void render(const SongNote& note, int64_t shift) {
        const Instrument& ins = song_.instruments.at(note.instrument);
        const int64_t start = at(note.startTick) + shift;
        const int64_t keyUp = at(note.releaseTick) + shift;
        const int64_t releaseLength = samplesOf(ins.release);
        const int64_t end = std::min<int64_t>(keyUp + releaseLength, static_cast<int64_t>(out_.size()));
        const double amplitude = kVoiceLevel * ins.volume * note.volume / 15.0;
        // The release fades from this level, so a key let go during the attack or decay does not
        // make the volume jump.
        const double levelAtKeyUp = keyDownLevel(ins, static_cast<double>(keyUp - start) / kAudioSampleRate);

        Oscillator osc(ins.wave, ins.seed);
        LowPassFilter lowPass;
        if (ins.lowPass > 0.0) lowPass.setCutoff(ins.lowPass, 0.0);
        size_t pitch = 0;
        int64_t nextPitchAt = nextPitchSample(note, pitch, shift);
        double base = noteFrequency(note.pitches[0].second);

        for (int64_t i = start; i < end; ++i) {
            // A loop, because several pitch changes can round to the same sample. After the last
            // pitch the next position is INT64_MAX, which ends it.
            while (i >= nextPitchAt) {
                ++pitch;
                base = noteFrequency(note.pitches[pitch].second);
                nextPitchAt = nextPitchSample(note, pitch, shift);
            }
            const double t = static_cast<double>(i - start) / kAudioSampleRate;
            double f = base;
            if (ins.slide != 0.0) f *= std::exp2(ins.slide * t);
            if (ins.vibrato > 0.0 && t >= ins.vibratoDelay)
                f *= std::exp2(ins.vibrato / 12.0 *
                               std::sin(2.0 * std::numbers::pi * ins.vibratoRate * (t - ins.vibratoDelay)));
            float v = osc.next(f, static_cast<float>(ins.duty));
            if (ins.lowPass > 0.0) v = lowPass.process(v);
            // With no release, end is at most keyUp, so the division by releaseLength is never
            // reached.
            const double level = i < keyUp ? keyDownLevel(ins, t)
                                           : levelAtKeyUp * (1.0 - static_cast<double>(i - keyUp) / releaseLength);
            if (i >= 0) out_[static_cast<size_t>(i)] += static_cast<float>(v * level * amplitude);
        }
    }

    int64_t at(int64_t tick) const { return samplesOf(song_.tempo.seconds(tick)); }

private:
    int64_t nextPitchSample(const SongNote& note, size_t current, int64_t shift) const {
        if (current + 1 >= note.pitches.size()) return INT64_MAX;
        return at(note.startTick + note.pitches[current + 1].first) + shift;
    }

    const Song& song_;
    std::vector<float>& out_;
};

}  // namespace

AudioClip renderSong(const Song& song, std::string name) {
    int64_t tail = 0;
    for (const SongVoice& voice : song.voices)
        for (const SongNote& note : voice.notes)
            tail = std::max(tail, samplesOf(song.instruments.at(note.instrument).release));

    std::vector<float> out;
    NoteRenderer renderer(song, out);
    const int64_t end = renderer.at(song.endTick);
    // The renderer holds a reference to this buffer and clips to its size, so it must have its
    // full length before the first note.
    out.assign(static_cast<size_t>(end + tail), 0.0f);
    for (const SongVoice& voice : song.voices)
        for (const SongNote& note : voice.notes) renderer.render(note, 0);

    std::optional<LoopRegion> region;
    if (song.loopTick) {
        const int64_t loopStart = renderer.at(*song.loopTick);
        if (tail > 0) {
            for (const SongVoice& voice : song.voices)
                for (const SongNote& note : voice.notes) {
                    const int64_t start = renderer.at(note.startTick);
                    // Only notes starting within the first tail samples of the loop can sound in
                    // the stretch added after the end. With loopStart 1000, end 9000 and tail 500,
                    // a note at 1200 is added again at 9200, and the region runs from 1500 to
                    // 9500. Whatever of the copy would pass 9500 is cut, as the original carries
                    // on from 1500.
                    if (start >= loopStart && start < loopStart + tail) renderer.render(note, end - loopStart);
                }
        }
        region = LoopRegion{loopStart + tail, end + tail};
    }
    // Clamped only after all notes are summed, since a partial sum may still be brought back into
    // range by later notes.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    AudioClip clip(std::move(name), 1, std::move(out));
    clip.setLoopRegion(region);
    return clip;
}
