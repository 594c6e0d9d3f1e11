#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Song.h"

// Renders a song to a mono clip. With a loop point the clip carries a loop region
// that repeats without a seam: the region is moved on by the longest release, and
// the notes that start the loop are rendered once more after the end, so the
// release tails that spill over the end are already in place where the loop
// starts again.
AudioClip renderSong(const Song& song, std::string name = {});
