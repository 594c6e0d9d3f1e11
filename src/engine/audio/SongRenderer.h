#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Song.h"

// Renders a song to a mono clip. With a loop point the clip carries a loop region
// that repeats without a seam: the region is moved on by the longest release, and
// the notes that start the loop are rendered once more after the end, so the
// release tails that spill over the end are already in place where the loop
// starts again.

// How long the rendered song is and where it loops, known without rendering it.
struct SongLayout {
    int64_t frames = 0;
    std::optional<LoopRegion> loop;
};
SongLayout songLayout(const Song& song);

// The song's samples before they are rounded to 16 bits. The time line is cut into
// slices of `sliceFrames` rendered side by side on up to `threads` threads; every
// sample is summed from the same notes in the same order however it is cut, so
// every slicing gives the same floats.
std::vector<float> renderSongSamples(const Song& song, int64_t sliceFrames, int threads);

// The whole song at once, as 16-bit PCM.
AudioClip renderSong(const Song& song, std::string name = {});
// The same clip, rendered the first time it is played.
AudioClip deferSong(Song song, std::string name);
