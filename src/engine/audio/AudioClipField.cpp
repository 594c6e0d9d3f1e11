#include "engine/audio/AudioClipField.h"

namespace {

bool readClip(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx, std::string& err) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        err = "expected a clip name or null";
        return false;
    }
    const AudioLibrary* library = ctx.world().services().find<AudioLibrary>();
    if (!library) {
        out = nullptr;
        return true;
    }
    const std::string& name = j.get_ref<const std::string&>();
    AudioClipPtr clip = library->clip(name);
    if (!clip) {
        err = "no clip named \"" + name + "\"";
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace

bool FieldCodec<AudioClipPtr>::read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx,
                                    std::string& err) {
    if (!readClip(j, out, ctx, err)) return false;
    // A clip named alone is a sound source's, which plays it as soon as the scene
    // wakes (the screen's music): its song renders while the rest of the scene
    // loads. Clips in lists (tables of sounds by number) wait for their first play.
    if (out) out->prepareAhead();
    return true;
}

bool FieldCodec<std::vector<AudioClipPtr>>::read(const nlohmann::json& j, std::vector<AudioClipPtr>& out,
                                                 LoadContext& ctx, std::string& err) {
    if (j.is_string()) {
        const AudioLibrary* library = ctx.world().services().find<AudioLibrary>();
        if (!library) {
            out.clear();
            return true;
        }
        const std::vector<AudioClipPtr>* table = library->table(j.get_ref<const std::string&>());
        if (!table) {
            err = "no clip table named \"" + j.get<std::string>() + "\"";
            return false;
        }
        out = *table;
        return true;
    }
    if (!j.is_array()) {
        err = "expected an array of clip names or the name of a clip table";
        return false;
    }
    if (j.size() > AudioLibrary::kMaxTableEntries) {
        err = "more than " + std::to_string(AudioLibrary::kMaxTableEntries) + " clips";
        return false;
    }
    // One bad entry is reported and left empty; the other sounds still play.
    std::vector<AudioClipPtr> clips(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string entryError;
        if (!readClip(j[i], clips[i], ctx, entryError)) {
            std::string message = std::to_string(i);
            message.insert(0, 1, '[');
            message += "]: ";
            message += entryError;
            ctx.error(ctx.place(), message);
        }
    }
    out = std::move(clips);
    return true;
}
