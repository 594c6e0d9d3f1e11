#pragma once

#include <cstddef>
#include <string_view>

#include "engine/audio/Song.h"

// Limits on what a song file may ask for; beyond them it is refused.
constexpr size_t kMaxSongTextBytes = 256 * 1024;
constexpr double kMaxSongSeconds = 600.0;

// Reads a song written in the music text of content/audio/FORMAT.md. Any fault
// throws MusicSyntaxError with its line and column.
Song parseSong(std::string_view text);
