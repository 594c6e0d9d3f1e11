/*
 * Matches a wave's name exactly, case included; any other text, even empty, gives nullopt for the
 * caller to handle.
 */
#include "engine/audio/Waveform.h"

std::optional<Waveform> waveformFromName(std::string_view name) {
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "sine") return Waveform::Sine;
    if (name == "noise") return Waveform::Noise;
    return std::nullopt;
}
