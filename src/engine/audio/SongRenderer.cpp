/*
 * Turns a song's ticks into mono samples. Each note becomes a job with a sample range, and notes
 * near the loop start get a second job after the end; threads then take slices of the time line
 * and add the jobs that overlap them into a shared output. The layout comes from the same tempo
 * and release lengths, so the length given to a deferred clip matches what its render later
 * produces.
 */
#include "engine/audio/SongRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/Filters.h"
#include "engine/audio/Oscillator.h"

namespace {

// Four voices at full volume just reach full scale.
constexpr double kVoiceLevel = 0.25;
// A second of samples per slice: long enough that notes rarely cross many slices
// (a note crossing into a slice is run from its start there), short enough to
// spread a song over the cores.
constexpr int64_t kSliceFrames = kAudioSampleRate;
constexpr int kMaxRenderThreads = 8;

int64_t samplesOf(double seconds) { return static_cast<int64_t>(std::llround(seconds * kAudioSampleRate)); }

double noteFrequency(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

// Level while the key is down, t seconds after the note starts. With attack 0.1, decay 0.2 and
// sustain 0.5, t = 0.05 gives 0.5 and t = 0.2 gives 0.75.
double keyDownLevel(const Instrument& ins, double t) {
    if (ins.attack > 0.0 && t < ins.attack) return t / ins.attack;
    t -= ins.attack;
    if (ins.decay > 0.0 && t < ins.decay) return 1.0 - (1.0 - ins.sustain) * t / ins.decay;
    return ins.sustain;
}

// Longest release among the notes played, in samples; an instrument that no note uses does not
// count.
int64_t longestRelease(const Song& song) {
    int64_t tail = 0;
    for (const SongVoice& voice : song.voices)
        for (const SongNote& note : voice.notes)
            tail = std::max(tail, samplesOf(song.instruments.at(note.instrument).release));
    return tail;
}

// One note to add, moved `shift` samples later; [start, end) is where it sounds.
struct Job {
    const SongNote* note;
    int64_t shift;
    int64_t start;
    int64_t end;
};

class NoteRenderer {
public:
    NoteRenderer(const Song& song, int64_t length) : song_(song), length_(length) {}

    // Rounds the absolute time of each tick, so rounding errors do not add up along the song.
    int64_t at(int64_t tick) const { return samplesOf(song_.tempo.seconds(tick)); }

    Job job(const SongNote& note, int64_t shift) const {
        const Instrument& ins = song_.instruments.at(note.instrument);
        const int64_t start = at(note.startTick) + shift;
        // Capped at the output length, so a note repeated after the song's end is cut there; the
        // loop region carries on with its remainder.
        const int64_t end = std::min<int64_t>(at(note.releaseTick) + shift + samplesOf(ins.release), length_);
        return {&note, shift, start, end};
    }

    // Adds the part of a note that falls in [from, to) of `out` (which holds that
    // range). The note runs from its start whatever the range, so its tone and
    // filter are in the same state at every sample as in a render of the whole.
    void render(const Job& job, int64_t from, int64_t to, float* out) const {
        const SongNote& note = *job.note;
        const Instrument& ins = song_.instruments.at(note.instrument);
        const int64_t start = job.start;
        const int64_t keyUp = at(note.releaseTick) + job.shift;
        const int64_t releaseLength = samplesOf(ins.release);
        const int64_t end = std::min(job.end, to);
        const double amplitude = kVoiceLevel * ins.volume * note.volume / 15.0;
        // The release fades from the level reached at key up, so a key let go during the attack
        // does not jump to the sustain level.
        const double levelAtKeyUp = keyDownLevel(ins, static_cast<double>(keyUp - start) / kAudioSampleRate);

        Oscillator osc(ins.wave, ins.seed);
        LowPassFilter lowPass;
        if (ins.lowPass > 0.0) lowPass.setCutoff(ins.lowPass, 0.0);
        size_t pitch = 0;
        int64_t nextPitchAt = nextPitchSample(note, pitch, job.shift);
        // A note needs at least one pitch; the first applies from the start, whatever its tick
        // offset.
        double base = noteFrequency(note.pitches[0].second);

        for (int64_t i = start; i < end; ++i) {
            // A loop, since two changes may round to the same sample; the last one wins.
            while (i >= nextPitchAt) {
                ++pitch;
                base = noteFrequency(note.pitches[pitch].second);
                nextPitchAt = nextPitchSample(note, pitch, job.shift);
            }
            const double t = static_cast<double>(i - start) / kAudioSampleRate;
            double f = base;
            if (ins.slide != 0.0) f *= std::exp2(ins.slide * t);
            if (ins.vibrato > 0.0 && t >= ins.vibratoDelay)
                f *= std::exp2(ins.vibrato / 12.0 *
                               std::sin(2.0 * std::numbers::pi * ins.vibratoRate * (t - ins.vibratoDelay)));
            float v = osc.next(f, static_cast<float>(ins.duty));
            if (ins.lowPass > 0.0) v = lowPass.process(v);
            // Skipped only after the oscillator and filter have run, since both carry state from
            // sample to sample.
            if (i < from || i < 0) continue;
            // With a release of 0 the job ends at key up, so the division is never reached.
            const double level = i < keyUp ? keyDownLevel(ins, t)
                                           : levelAtKeyUp * (1.0 - static_cast<double>(i - keyUp) / releaseLength);
            out[i - from] += static_cast<float>(v * level * amplitude);
        }
    }

private:
    int64_t nextPitchSample(const SongNote& note, size_t current, int64_t shift) const {
        if (current + 1 >= note.pitches.size()) return INT64_MAX;
        return at(note.startTick + note.pitches[current + 1].first) + shift;
    }

    const Song& song_;
    int64_t length_;
};

}  // namespace

SongLayout songLayout(const Song& song) {
    const int64_t tail = longestRelease(song);
    const NoteRenderer renderer(song, 0);
    const int64_t end = renderer.at(song.endTick);
    SongLayout layout;
    layout.frames = end + tail;
    // With loop start 48000, end 96000 and tail 4800, the region is [52800, 100800): still 48000
    // long, but begun one tail later.
    if (song.loopTick) layout.loop = LoopRegion{renderer.at(*song.loopTick) + tail, end + tail};
    return layout;
}

std::vector<float> renderSongSamples(const Song& song, int64_t sliceFrames, int threads) {
    const int64_t tail = longestRelease(song);
    const SongLayout layout = songLayout(song);
    std::vector<float> out(static_cast<size_t>(layout.frames), 0.0f);
    const NoteRenderer renderer(song, layout.frames);
    const int64_t end = renderer.at(song.endTick);

    // Every note once, then the notes that start the loop again after the end.
    std::vector<Job> jobs;
    for (const SongVoice& voice : song.voices)
        for (const SongNote& note : voice.notes) jobs.push_back(renderer.job(note, 0));
    if (song.loopTick && tail > 0) {
        const int64_t loopStart = renderer.at(*song.loopTick);
        for (const SongVoice& voice : song.voices)
            for (const SongNote& note : voice.notes) {
                const int64_t start = renderer.at(note.startTick);
                // With the numbers in songLayout, notes starting in [48000, 52800) sound again
                // from 96000 on; later ones would begin past the end of the output.
                if (start >= loopStart && start < loopStart + tail) jobs.push_back(renderer.job(note, end - loopStart));
            }
    }

    sliceFrames = std::max<int64_t>(1, sliceFrames);
    const int64_t slices = (layout.frames + sliceFrames - 1) / sliceFrames;
    std::atomic<int64_t> next{0};
    auto work = [&] {
        // The counter gives each slice to one thread, and slices do not overlap, so the output
        // needs no lock.
        for (int64_t s = next++; s < slices; s = next++) {
            const int64_t from = s * sliceFrames;
            const int64_t to = std::min(from + sliceFrames, layout.frames);
            for (const Job& job : jobs)
                if (job.start < to && job.end > from) renderer.render(job, from, to, out.data() + from);
            // Clamped once all jobs are summed; clamping between them would change the mix.
            for (int64_t i = from; i < to; ++i) {
                float& v = out[static_cast<size_t>(i)];
                v = std::clamp(v, -1.0f, 1.0f);
            }
        }
    };
    // The calling thread works too, so one fewer is started; with no slices this is -1 and none
    // start.
    const int64_t helpers = std::min<int64_t>(std::max(threads, 1), slices) - 1;
    std::vector<std::thread> pool;
    for (int64_t t = 0; t < helpers; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return out;
}

namespace {
std::vector<int16_t> renderPcm(const Song& song) {
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxRenderThreads);
    return toPcm16(renderSongSamples(song, kSliceFrames, threads));
}
}  // namespace

AudioClip renderSong(const Song& song, std::string name) {
    AudioClip clip(std::move(name), 1, renderPcm(song));
    clip.setLoopRegion(songLayout(song).loop);
    return clip;
}

AudioClip deferSong(Song song, std::string name) {
    // Must come before the song is moved from on the next line.
    const SongLayout layout = songLayout(song);
    auto shared = std::make_shared<const Song>(std::move(song));
    return AudioClip::deferred(std::move(name), 1, layout.frames, layout.loop, [shared] { return renderPcm(*shared); });
}
