#pragma once

#include <optional>
#include <string_view>

enum class Waveform { Square, Saw, Triangle, Sine, Noise };

// "square", "saw", "triangle", "sine", "noise".
std::optional<Waveform> waveformFromName(std::string_view name);
