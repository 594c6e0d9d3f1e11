#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/FieldCodec.h"

// Clip fields of scene files. A clip is written by its name ("se/cursor") or null;
// a clip list as an array of names and nulls, or as the name of a clip table
// ("field_se"). Names resolve in the AudioLibrary of the world's services; a world
// without one (sound not installed) leaves clip fields empty.
template <>
struct FieldCodec<AudioClipPtr> {
    static bool read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx, std::string& err);
};

template <>
struct FieldCodec<std::vector<AudioClipPtr>> {
    static bool read(const nlohmann::json& j, std::vector<AudioClipPtr>& out, LoadContext& ctx, std::string& err);
};
