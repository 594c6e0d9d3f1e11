#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

class World;

// Loads content pictures once per (file, request) and keeps them for the run.
// Pictures come from content and are untrusted: paths stay inside the content
// folder, files and rasters are bounded, and a bad picture is refused with a
// reason (also remembered, so a missing file is not read again every frame).
class SpriteCache {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxRasterSide = 4096;
    static constexpr size_t kMaxPathLength = 512;

    // The process-wide cache the scene loader and components use.
    static SpriteCache& shared();

    // `path` is relative to contentRoot ("art/test/box.svg"). Returns nullptr with
    // the reason when the picture cannot be used.
    Sprite* load(const std::filesystem::path& contentRoot, std::string_view path, const SpriteRequest& request,
                 std::string& error);

    size_t size() const { return entries_.size(); }
    // Lets go of the pixels (and their textures) of SVG pictures not drawn for
    // `frames` drawn frames: pictures of screens left behind, sizes no longer shown.
    // They are rasterised again if drawn again; pictures under `minBytes` are kept.
    // Returns the bytes freed.
    size_t releaseIdle(uint64_t frames, size_t minBytes = 0);
    int hits() const { return hits_; }
    int misses() const { return misses_; }
    // Drops every sprite; pointers handed out become invalid (tests only).
    void clear();

private:
    using Key = std::tuple<std::string, int, int, float, float, float>;
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        std::string error;
    };
    std::map<Key, Entry> entries_;
    int hits_ = 0;
    int misses_ = 0;
};

// Loads a sprite from the world's content folder, reporting a bad picture as a
// content error. Returns nullptr when it cannot be used.
Sprite* loadSprite(World& world, std::string_view path, const SpriteRequest& request = {});

// The declared size of an SVG document (root width/height in px, else its viewBox).
std::optional<Vec2> svgDeclaredSize(std::string_view document);

// A content path a picture may be loaded from: relative, no "..", a known picture type.
bool isSafePicturePath(std::string_view path, std::string& error);

// Reads a sprite reference as scene and animation files write it: a path string, or
// {"path": ..., "size": [w, h], "pixelsPerUnit": n, "pivot": [x, y]} over `request`.
bool readSpriteReference(const nlohmann::json& j, std::string& path, SpriteRequest& request, std::string& err);
