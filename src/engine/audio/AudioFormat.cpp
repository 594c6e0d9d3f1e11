#include "engine/audio/AudioFormat.h"

#include <cmath>

// Rounding (not truncation) so that a time built from sample counts in seconds,
// such as an intro's start plus its length, maps back to the exact sample.
DspSample dspSecondsToSamples(double seconds) {
    if (!std::isfinite(seconds)) return seconds > 0 ? INT64_MAX / 2 : 0;
    return static_cast<DspSample>(std::llround(seconds * kAudioSampleRate));
}
