#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicText.h"
#include "engine/audio/SongRenderer.h"

namespace {

// A busy battle: two songs (the intro source and the looping music) and 16
// overlapping effects, mixed one simulated frame (800 samples) at a time. Each
// iteration is one second of audio, so the time per iteration is the share of
// one core the mixer needs.
void BM_MixOneSecondWithSixteenOneShotsAndTwoSongs(benchmark::State& state) {
    const Song song = parseSong(
        "@1 wave=square duty=0.25 release=0.05\n@2 wave=triangle\n"
        "A t150 @1 o5 l8 L [c e g > c < b g e d]8\nB @2 o3 l4 L [c g < a > e]8\n");
    const auto music = std::make_shared<const AudioClip>(renderSong(song));
    EffectParams p;
    p.wave = Waveform::Noise;
    p.sustain = 0.3;
    p.decay = 0.4;
    const auto effect = std::make_shared<const AudioClip>(synthesizeEffect(p));

    Mixer mixer;
    const MixerSourceId songA = mixer.createSource();
    const MixerSourceId songB = mixer.createSource();
    const MixerSourceId effects = mixer.createSource();
    for (MixerSourceId s : {songA, songB}) {
        mixer.setClip(s, music);
        mixer.setLoop(s, true);
        mixer.setVolume(s, 0.3f);
        mixer.play(s);
    }
    std::vector<float> buffer(2 * kAudioSamplesPerFrame);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            // Keep 16 effects sounding: top up whatever has ended.
            while (mixer.soundingVoiceCount() < 18) mixer.playOneShot(effects, effect, 2.0f);
            mixer.mix(buffer.data(), kAudioSamplesPerFrame);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kAudioSampleRate);
}
BENCHMARK(BM_MixOneSecondWithSixteenOneShotsAndTwoSongs)->Unit(benchmark::kMicrosecond);

// Start-up cost of the music text: parsing and rendering a 30-second, two-voice song.
void BM_RenderThirtySecondSong(benchmark::State& state) {
    const Song song = parseSong(
        "@1 wave=square duty=0.25 release=0.05 vibrato=0.2\n@2 wave=triangle release=0.05\n"
        "A t120 @1 o5 l8 L [c e g > c < b g e d]15\nB @2 o3 l4 L [c g < a > e]15\n");
    for (auto _ : state) benchmark::DoNotOptimize(renderSong(song).frames());
}
BENCHMARK(BM_RenderThirtySecondSong)->Unit(benchmark::kMillisecond);

const std::filesystem::path kContentAudio = std::filesystem::path(LUMINATA_DEFAULT_CONTENT_DIR) / "audio";

// What start-up pays for the game's sounds: every effect made, every song read.
void BM_LoadContentAudioFolder(benchmark::State& state) {
    for (auto _ : state) {
        AudioLibrary library;
        benchmark::DoNotOptimize(library.loadFolder(kContentAudio));
    }
}
BENCHMARK(BM_LoadContentAudioFolder)->Unit(benchmark::kMillisecond);

// The title song's first play, rendered on one thread (arg 1) or on up to eight.
void BM_RenderTitleSong(benchmark::State& state) {
    const std::string text = [] {
        std::string t;
        FILE* f = std::fopen((kContentAudio / "bgm" / "title.mml").c_str(), "rb");
        if (!f) return t;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) t.append(buf, n);
        std::fclose(f);
        return t;
    }();
    const Song song = parseSong(text);
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(renderSongSamples(song, kAudioSampleRate, threads).size());
}
BENCHMARK(BM_RenderTitleSong)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
