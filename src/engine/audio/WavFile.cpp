/*
 * Builds the complete WAV image in memory, a 44-byte header followed by the samples, and writes it
 * out in one call. The put helpers only append, low byte first as RIFF requires, so the order of
 * the calls is the file layout.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
    const auto channels = static_cast<uint16_t>(clip.channels());
    const auto held = clip.data();
    const ClipSamples& samples = *held;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts what follows this field: 36 more header bytes plus the samples, so 1000
    // samples give 2036.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<uint32_t>(clip.frequency()));
    put32(out, static_cast<uint32_t>(clip.frequency()) * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // Only a clip not already in PCM is converted; otherwise this stays empty and the loop reads
    // the clip's own samples.
    const std::vector<int16_t> pcm = samples.isPcm() ? std::vector<int16_t>{} : toPcm16(samples.floats);
    for (int16_t s : samples.isPcm() ? samples.pcm : pcm) put16(out, static_cast<uint16_t>(s));
    std::ofstream f(file, std::ios::binary);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
