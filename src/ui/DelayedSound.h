#pragma once

#include "engine/audio/AudioClipField.h"
#include "engine/routine/Routine.h"

class AudioSource;

// Plays `clip` once on `source` after `delay` frames (0 still waits until the
// next frame), at `volumeScale`. Nothing cancels it; sounds overlap freely.
Routine delayedSound(AudioSource* source, AudioClipPtr clip, int delay, float volumeScale);
