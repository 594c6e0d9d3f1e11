/*
 * Builds the EffectParams that the synth renders from one JSON object. A key is either handled by
 * name (wave, seed, comment) or looked up in a table that pairs it with a member and an allowed
 * range. The total length is checked after all keys are read. The first bad key throws, so a
 * caller gets a complete, range-checked set or none.
 */
#include "engine/audio/EffectParams.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/AudioContentError.h"

namespace {

// The member pointer lets one line of the reader write whichever field a key names. Both bounds
// are inclusive.
struct NumberField {
    const char* key;
    double EffectParams::*field;
    double min;
    double max;
};

// Besides its member in EffectParams, a new numeric key needs only a row here.
constexpr NumberField kNumberFields[] = {
    {"attack", &EffectParams::attack, 0.0, kMaxEffectSeconds},
    {"sustain", &EffectParams::sustain, 0.0, kMaxEffectSeconds},
    {"punch", &EffectParams::punch, 0.0, 1.0},
    {"decay", &EffectParams::decay, 0.0, kMaxEffectSeconds},
    {"frequency", &EffectParams::frequency, 10.0, 20000.0},
    {"minFrequency", &EffectParams::minFrequency, 0.0, 20000.0},
    {"slide", &EffectParams::slide, -100.0, 100.0},
    {"deltaSlide", &EffectParams::deltaSlide, -1000.0, 1000.0},
    {"vibratoDepth", &EffectParams::vibratoDepth, 0.0, 24.0},
    {"vibratoRate", &EffectParams::vibratoRate, 0.0, 200.0},
    {"arpeggio", &EffectParams::arpeggio, -48.0, 48.0},
    {"arpeggioAt", &EffectParams::arpeggioAt, 0.0, kMaxEffectSeconds},
    {"duty", &EffectParams::duty, 0.01, 0.99},
    {"dutySweep", &EffectParams::dutySweep, -10.0, 10.0},
    {"lowPass", &EffectParams::lowPass, 0.0, 24000.0},
    {"lowPassSweep", &EffectParams::lowPassSweep, -100.0, 100.0},
    {"resonance", &EffectParams::resonance, 0.0, 0.95},
    {"highPass", &EffectParams::highPass, 0.0, 24000.0},
    {"highPassSweep", &EffectParams::highPassSweep, -100.0, 100.0},
    {"volume", &EffectParams::volume, 0.0, 1.0},
};

// A stream drops trailing zeros: 0.01 prints as such, where std::to_string would give 0.010000.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

[[noreturn]] void fail(const std::string& key, const std::string& why) {
    throw AudioContentError("effect key \"" + key + "\": " + why);
}

}  // namespace

EffectParams effectParamsFromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw AudioContentError("an effect must be a JSON object");
    EffectParams p;
    for (const auto& [key, value] : j.items()) {
        if (key == "wave") {
            if (!value.is_string()) fail(key, "must be a string");
            const auto wave = waveformFromName(value.get_ref<const std::string&>());
            if (!wave) fail(key, "must be square, saw, triangle, sine or noise");
            p.wave = *wave;
            continue;
        }
        if (key == "seed") {
            // Sign and size are tested on the 64-bit value, because casting first would turn -1
            // into 4294967295.
            if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > UINT32_MAX)
                fail(key, "must be a whole number from 0 to 4294967295");
            p.seed = static_cast<uint32_t>(value.get<int64_t>());
            continue;
        }
        if (key == "comment") continue;
        const NumberField* field = nullptr;
        for (const NumberField& f : kNumberFields)
            if (key == f.key) field = &f;
        if (!field) fail(key, "unknown key");
        if (!value.is_number()) fail(key, "must be a number");
        const double v = value.get<double>();
        // NaN needs the isfinite test: it compares false with both bounds and would slip through.
        if (!std::isfinite(v) || v < field->min || v > field->max)
            fail(key, "must be from " + number(field->min) + " to " + number(field->max));
        p.*(field->field) = v;
    }
    // Keys left out count with their defaults, so an empty object lasts 0.1 + 0.1 = 0.2 s. Each
    // time may reach the maximum alone, so the sum needs its own check.
    const double length = p.attack + p.sustain + p.decay;
    if (length <= 0.0) throw AudioContentError("effect has no length: attack + sustain + decay is 0");
    if (length > kMaxEffectSeconds)
        throw AudioContentError("effect longer than " + number(kMaxEffectSeconds) + " seconds");
    return p;
}
