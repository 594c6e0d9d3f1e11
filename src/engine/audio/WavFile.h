#pragma once

#include <filesystem>
#include <string>

class AudioClip;

// Writes a clip as a 16-bit PCM WAV file, to listen to what the synthesiser and
// the music text make. False with a reason when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);
