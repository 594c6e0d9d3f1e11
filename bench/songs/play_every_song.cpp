// Plays every song of the game in turn through the null device, two
// simulated seconds each, as a long session that hears them all would, then the
// same again: songs the library let go in between are rendered a second time.
// Run it under /usr/bin/time (bench/song_memory.sh) to see the peak memory it
// takes; it prints what each pass spent starting songs (their renders).
// Usage: play_every_song [audio folder] [song memory limit in MiB, or "default"]
//        [passes, 2]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace {

struct Pass {
    std::vector<double> renderMs;  // starts that had to render
    size_t peakBytes = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Pass playAll(Audio& audio, MixerSourceId source, const std::vector<std::string>& songs) {
    Mixer& mixer = audio.mixer();
    Pass pass;
    for (const std::string& name : songs) {
        const AudioClipPtr clip = audio.library().clip(name);
        const bool rendered = clip->isPrepared();
        const auto start = std::chrono::steady_clock::now();
        mixer.setClip(source, clip);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!rendered) pass.renderMs.push_back(took.count());
        mixer.play(source);
        for (int frame = 0; frame < 120; ++frame) audio.advanceFrame();
        pass.peakBytes = std::max(pass.peakBytes, audio.library().renderedSongBytes());
    }
    return pass;
}

void report(const char* what, const Pass& pass) {
    std::printf("%s: %zu renders, median %.1f ms, peak rendered songs %.1f MiB\n", what, pass.renderMs.size(),
                median(pass.renderMs), static_cast<double>(pass.peakBytes) / (1 << 20));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "content/audio";
    const int passes = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 100) : 2;
    Audio audio;
    audio.openDevice(true);
    if (argc > 2 && std::string(argv[2]) != "default") {
        const double mib = std::clamp(std::atof(argv[2]), 0.0, 1e6);
        audio.library().setSongMemoryLimit(static_cast<size_t>(mib * (1 << 20)));
    }
    if (audio.library().loadFolder(folder) == 0) {
        std::fprintf(stderr, "play_every_song: no clips under %s\n", folder.c_str());
        return 1;
    }
    std::vector<std::string> songs;
    for (const std::string& name : audio.library().names())
        if (name.rfind("bgm/", 0) == 0) songs.push_back(name);
    const MixerSourceId source = audio.mixer().createSource();
    std::printf("%zu songs, limit %.1f MiB\n", songs.size(),
                static_cast<double>(audio.library().songMemoryLimit()) / (1 << 20));
    for (int i = 1; i <= passes; ++i) report(("pass " + std::to_string(i)).c_str(), playAll(audio, source, songs));
    audio.mixer().stop(source);
    return 0;
}
