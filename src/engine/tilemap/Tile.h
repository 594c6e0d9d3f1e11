#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/tilemap/Vec3Int.h"

class Tilemap;
class TileSet;

// Where a tile's picture comes from: a content picture ("art/tiles/m_sand.png")
// and the pixel rectangle inside it (width 0 = the whole picture).
struct TileImage {
    std::string path;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool atlas = false;  // a cut-out of a larger picture shared by many tiles

    bool empty() const { return path.empty(); }
    bool operator==(const TileImage&) const = default;
};

// A collision shape of a tile in cell units, relative to the cell's lower-left corner.
struct TileShape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vec2 center{0.5f, 0.5f};
    Vec2 size{1.0f, 1.0f};  // circles use size.x / 2 as radius
};

// One frame of an animated tile.
struct TileFrame {
    const class Tile* tile = nullptr;
    int milliseconds = 100;
};

// A tile asset: what a tile map cell holds. Tiles belong to their TileSet and live as
// long as it does; tile maps keep the sets they use alive.
class Tile {
public:
    Tile(std::string name, TileImage image) : name_(std::move(name)), image_(std::move(image)) {}
    virtual ~Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // The name game code classifies tiles by ("m_sand_8", "t_cave03", "ice").
    const std::string& name() const { return name_; }
    const TileImage& image() const { return image_; }
    int id() const { return id_; }  // index inside its tile set
    const TileSet* tileSet() const { return set_; }

    bool solid() const { return solid_; }
    void setSolid(bool on) { solid_ = on; }
    // Collision shapes; a solid tile without shapes fills its cell.
    const std::vector<TileShape>& shapes() const { return shapes_; }
    void setShapes(std::vector<TileShape> shapes) { shapes_ = std::move(shapes); }

    // The tile's custom properties as an object of name -> value.
    const nlohmann::json& properties() const { return properties_; }
    void setProperties(nlohmann::json p) { properties_ = std::move(p); }

    const std::vector<TileFrame>& frames() const { return frames_; }
    void setFrames(std::vector<TileFrame> frames) { frames_ = std::move(frames); }

    // The tile whose picture is drawn in `cell` of `map`: itself for a plain tile;
    // rule tiles choose by their neighbours.
    virtual const Tile& displayAt(const Tilemap& map, Vec3Int cell) const;
    // The frame of an animated tile at a time in milliseconds.
    const Tile& frameAt(long long milliseconds) const;

private:
    friend class TileSet;
    std::string name_;
    TileImage image_;
    int id_ = -1;
    const TileSet* set_ = nullptr;
    bool solid_ = false;
    std::vector<TileShape> shapes_;
    nlohmann::json properties_ = nlohmann::json::object();
    std::vector<TileFrame> frames_;
};
