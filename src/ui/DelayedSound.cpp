/*
 * Waits at least one frame holding a raw source pointer, which must stay valid until then.
 */
#include "ui/DelayedSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/routine/Awaitables.h"

Routine delayedSound(AudioSource* source, AudioClipPtr clip, int delay, float volumeScale) {
    co_await frames(delay < 1 ? 1 : delay);
    if (source && clip) source->playOneShot(clip, volumeScale);
}
