#pragma once

#include <vector>

#include "engine/audio/AudioClipField.h"
#include "engine/object/Component.h"

class AudioSource;

// The field's numbered sound-effect player: clip `number` of the table, once, on
// the sound source of the same object, over whatever already sounds.
class PlaySE : public Component {
public:
    std::vector<AudioClipPtr> se;
    AudioSource* source = nullptr;

    void play(int number);

protected:
    void awake() override;
};
