#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/EffectParams.h"

// Renders an effect to a mono clip of 16-bit PCM. Pure: the same parameters give the same
// samples on every run and machine.
AudioClip synthesizeEffect(const EffectParams& params, std::string name = {});
