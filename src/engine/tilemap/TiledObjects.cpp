/*
 * Builds game objects from the editor's object layers and attaches the components that properties
 * name. collectObjectNames runs first, over the whole map, and stores names by id in MapLoad;
 * readObjectLayer later looks its objects up there. For each object it works out position,
 * collider and sprite defaults, then calls addComponents, which the tile layer reader also uses.
 * Parent links are made in a second pass, once every object of the layer exists.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/TiledMapLoad.h"
#include "engine/tilemap/Tilemap.h"

namespace tiled {
namespace {

constexpr size_t kMaxComponents = 64;
// Bound on the pixel values read by `number`, in both directions, so that positions and sizes stay
// finite.
constexpr float kMaxPixels = 1.0e7f;

// Object properties handled by readObjectLayer itself. Without this list, an object whose class is
// a component would receive them as that component's fields, and others would have them reported
// as unknown.
const std::vector<std::string> kObjectReserved = {"active", "parent", "trigger", "collider", "z", "components"};

// "components" counts as reserved whatever the list holds, since addComponents reads it itself,
// even for callers that pass an empty list.
bool isReserved(const std::vector<std::string>& reserved, const std::string& key) {
    return key == "components" || std::find(reserved.begin(), reserved.end(), key) != reserved.end();
}

// Takes a list of strings, or one text split at commas and white space: "A, B" gives A and B.
// Empty pieces are dropped, and any other kind of value gives no names.
std::vector<std::string> namesIn(const nlohmann::json& v) {
    std::vector<std::string> out;
    if (v.is_array()) {
        for (auto& e : v)
            if (e.is_string()) out.push_back(e.get<std::string>());
        return out;
    }
    if (!v.is_string()) return out;
    std::string cur;
    // The added comma closes the last name, which would otherwise stay in `cur` when the text
    // ends.
    for (char c : v.get<std::string>() + ",") {
        if (c == ',' || c == '\n' || c == ' ' || c == '\t' || c == '\r') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

// A missing, non-numeric or non-finite value counts as 0, so callers can calculate with the result
// without checking it.
float number(const nlohmann::json& o, const char* key) {
    if (!o.contains(key) || !o[key].is_number()) return 0.0f;
    const float v = o[key].get<float>();
    return std::isfinite(v) ? std::clamp(v, -kMaxPixels, kMaxPixels) : 0.0f;
}

// Turns counter-clockwise where y points up: (1, 0) by 90 degrees gives (0, 1).
Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// Groups are entered before a layer's own objects are read. If two objects share an id, the later
// name replaces the earlier one.
void collectObjectNames(const nlohmann::json& layers, MapLoad& load, int depth) {
    if (!layers.is_array() || depth > 16) return;
    for (auto& l : layers) {
        if (!l.is_object()) continue;
        if (l.contains("layers")) collectObjectNames(l["layers"], load, depth + 1);
        if (!l.contains("objects") || !l["objects"].is_array()) continue;
        // Counts each list entry, including ones without a usable id, so the total is not less
        // than the number of objects built from these lists.
        load.objectCount += l["objects"].size();
        for (auto& o : l["objects"]) {
            long long id = 0;
            if (!o.is_object() || !intKey(o, "id", 1, 0x7FFFFFFF, id)) continue;
            std::string name = text(o, "name");
            // An unnamed object goes by its class, and failing that by its id, as in "Object12".
            // readObjectLayer uses the stored name, so references and built objects agree.
            if (name.empty()) name = className(o);
            if (name.empty()) name = "Object" + std::to_string(id);
            load.objectNames[static_cast<int>(id)] = name;
        }
    }
}

// Gathers the component names first, then builds one description per name and attaches what the
// registry returns. With class Door, components "Lamp" and a property "Mover.speed", the order is
// Door, Lamp, Mover. A plain property such as "speed" goes to the class component, here Door.
void addComponents(GameObject& obj, const std::string& className, const nlohmann::json& props,
                   const std::vector<std::string>& reserved, const nlohmann::json& shapeFields, LoadContext& ctx) {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    std::vector<std::string> order;
    auto want = [&](const std::string& t) {
        // The first mention sets a name's place in the order, and later ones are ignored, so a
        // type is built once however often it is named.
        if (!t.empty() && std::find(order.begin(), order.end(), t) == order.end()) order.push_back(t);
    };
    const bool classIsComponent = !className.empty() && registry.find(className);
    if (classIsComponent) want(className);
    if (props.contains("components")) {
        for (auto& n : namesIn(props["components"])) want(n);
    }
    // A dotted property is enough to ask for its component. The JSON library keeps object keys
    // sorted, so these names come in alphabetical order, not in the editor's.
    for (auto it = props.begin(); it != props.end(); ++it) {
        const size_t dot = it.key().find('.');
        if (dot != std::string::npos && dot > 0) want(it.key().substr(0, dot));
    }
    if (!className.empty() && !classIsComponent)
        ctx.error(ctx.place(), "class \"" + className + "\" is not a component type");

    // Keys that reached some component. What is left over at the end is reported, including
    // properties of components cut off by the limit below.
    std::set<std::string> consumed;
    if (order.size() > kMaxComponents) {
        ctx.error(ctx.place(), "too many components");
        order.resize(kMaxComponents);
    }
    for (auto& type : order) {
        nlohmann::json desc = nlohmann::json::object();
        // Defaults go in first, so that the object's own properties can replace them field by
        // field.
        if (shapeFields.contains(type) && shapeFields[type].is_object()) desc = shapeFields[type];
        for (auto it = props.begin(); it != props.end(); ++it) {
            const std::string& key = it.key();
            const size_t dot = key.find('.');
            if (dot != std::string::npos) {
                // A key that ends at its dot names a component but no field. It is not marked as
                // consumed, so the last loop reports it.
                if (key.compare(0, dot, type) == 0 && dot == type.size() && dot + 1 < key.size()) {
                    // "type" names the component in a description: a field of that name goes in "fields".
                    const std::string field = key.substr(dot + 1);
                    if (field == "type")
                        desc["fields"][field] = it.value();
                    else
                        desc[field] = it.value();
                    consumed.insert(key);
                }
            } else if (type == className && !isReserved(reserved, key)) {
                desc[key] = it.value();
                consumed.insert(key);
            }
        }
        // Set last, so that the component's own name stands whatever was copied in above.
        desc["type"] = type;
        if (auto c = registry.build(desc, ctx)) obj.attach(std::move(c));
    }
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (consumed.count(it.key()) || isReserved(reserved, it.key())) continue;
        ctx.error(ctx.place() + " > " + it.key(),
                  "property names no component field (write Component.field, or give the object that class)");
    }
}

// Returns an object even when the layer has no usable list; it is then empty. The layer object
// gets no position here, because the map origin is already part of each child's position through
// worldX and worldY.
std::unique_ptr<GameObject> readObjectLayer(const nlohmann::json& layer, MapLoad& load) {
    auto root = std::make_unique<GameObject>(text(layer, "name", "Objects"));
    if (!layer.contains("objects")) return root;
    if (!layer["objects"].is_array()) {
        load.ctx.error(load.ctx.place(), "objects: expected a list");
        return root;
    }
    const float tw = static_cast<float>(load.tileWidth), th = static_cast<float>(load.tileHeight);
    // A parent link to make later. The place text is kept because the context has moved on by the
    // time the link is checked.
    struct Pending {
        GameObject* object;
        std::string parent;
        std::string place;
    };
    std::vector<Pending> parents;
    std::map<std::string, GameObject*> byName;

    for (auto& o : layer["objects"]) {
        if (!o.is_object()) continue;
        long long id = 0;
        intKey(o, "id", 1, 0x7FFFFFFF, id);
        auto named = load.objectNames.find(static_cast<int>(id));
        const std::string name = named != load.objectNames.end() ? named->second : "Object" + std::to_string(id);
        const std::string cls = className(o);
        load.ctx.pushPlace("object " + name + " (id " + std::to_string(id) + ")");
        if (o.contains("template")) load.ctx.error(load.ctx.place(), "object templates are not read; detach it");

        const nlohmann::json props = readProperties(o.value("properties", nlohmann::json()), load.scope, load.ctx);
        const float x = number(o, "x"), y = number(o, "y");
        const float w = std::max(0.0f, number(o, "width")), h = std::max(0.0f, number(o, "height"));
        const float rot = number(o, "rotation");
        const bool isTile = o.contains("gid") && o["gid"].is_number_unsigned();
        const bool isPoint = flag(o, "point", false);
        const bool isEllipse = flag(o, "ellipse", false);
        // Rectangles and ellipses with a real area. These are centred on their middle and get a
        // collider unless told otherwise; points, lines, polygons and texts do neither.
        const bool isShape = !isTile && !isPoint && !o.contains("polygon") && !o.contains("polyline") &&
                             !o.contains("text") && w > 0 && h > 0;

        // The editor anchors rectangles at their top-left and tile objects at their
        // bottom-left; game objects sit at the centre.
        Vec2 centre{0, 0};
        if (isTile) centre = {w / 2 / tw, h / 2 / th};
        else if (isShape) centre = {w / 2 / tw, -h / 2 / th};
        // The editor turns clockwise about the anchor, with y down, hence the minus sign. On
        // 32-pixel tiles a 64 x 32 rectangle at (64, 32) has its centre at (3, -1.5); turned by 90
        // degrees, the offset (1, -0.5) becomes (-0.5, -1) and the centre (1.5, -2).
        const Vec2 offset = rotated(centre, -rot);
        auto obj = std::make_unique<GameObject>(name);
        float z = 0.0f;
        if (props.contains("z") && props["z"].is_number()) z = props["z"].get<float>();
        obj->setLocalPosition({load.worldX(x) + offset.x, load.worldY(y) + offset.y, z});
        obj->setLocalRotation(-rot);
        if (props.contains("active")) {
            if (props["active"].is_boolean())
                obj->setActive(props["active"].get<bool>());
            else
                load.ctx.error(load.ctx.place() + " > active", "expected true or false");
        }

        nlohmann::json shapeFields = nlohmann::json::object();
        const bool trigger = flag(props, "trigger", false);
        // Shapes get a collider by default and tile objects do not; the "collider" property
        // overrides either. For points and lines it has no effect, because the collider is added
        // below just for shapes and tiles.
        bool wantCollider = isShape;
        if (props.contains("collider")) {
            if (props["collider"].is_boolean())
                wantCollider = props["collider"].get<bool>();
            else
                load.ctx.error(load.ctx.place() + " > collider", "expected true or false");
        }
        const Vec2 size{w / tw, h / th};
        // These are defaults and add nothing by themselves: they are used when a component of that
        // name is built. A circle takes the longer side, so a 64 x 32 ellipse on 32-pixel tiles
        // has radius 1.
        shapeFields["BoxCollider2D"] = {{"size", {size.x, size.y}}, {"isTrigger", trigger}};
        shapeFields["CircleCollider2D"] = {{"radius", std::max(size.x, size.y) / 2}, {"isTrigger", trigger}};

        if (isTile) {
            uint8_t flags = 0;
            const Tile* tile = load.tileOf(o["gid"].get<uint32_t>(), flags);
            if (!tile) {
                load.ctx.error(load.ctx.place(), "the object's tile is in no tile set");
            } else if (tile->image().empty() || tile->image().atlas) {
                load.ctx.error(load.ctx.place(),
                               "tile objects need a tile with a picture of its own (an image-collection tile set)");
            } else {
                const float pictureW = tile->image().width > 0 ? static_cast<float>(tile->image().width) : w;
                // Chosen so that the picture comes out as wide as the object: a 64-pixel picture
                // on a 32-pixel-wide object with 32-pixel tiles gives 64 pixels per unit, one unit
                // wide. The width alone sets the scale. An unknown picture width is taken as the
                // object's own.
                const float ppu = w > 0 ? pictureW * tw / w : tw;
                shapeFields["SpriteRenderer"] = {{"sprite", {{"path", tile->image().path}, {"pixelsPerUnit", ppu}}},
                                                 {"flipX", (flags & Tilemap::FlipX) != 0},
                                                 {"flipY", (flags & Tilemap::FlipY) != 0}};
            }
        }

        nlohmann::json withDefaults = props;
        // True when the author already asks for a collider by class, by a dotted property or in
        // "components". No second one is then added, but the named one still gets the size
        // defaults above.
        const bool namesCollider = [&] {
            for (auto& n : {"BoxCollider2D", "CircleCollider2D"}) {
                if (cls == n) return true;
                for (auto it = props.begin(); it != props.end(); ++it)
                    if (it.key().rfind(std::string(n) + ".", 0) == 0) return true;
                if (props.contains("components"))
                    for (auto& c : namesIn(props["components"]))
                        if (c == n) return true;
            }
            return false;
        }();
        std::string extra;
        if (wantCollider && !namesCollider && (isShape || isTile)) extra = isEllipse ? "CircleCollider2D" : "BoxCollider2D";
        bool namesSprite = cls == "SpriteRenderer";
        for (auto it = props.begin(); it != props.end(); ++it)
            if (it.key().rfind("SpriteRenderer.", 0) == 0) namesSprite = true;
        if (props.contains("components"))
            for (auto& c : namesIn(props["components"]))
                if (c == "SpriteRenderer") namesSprite = true;
        std::vector<std::string> listed = props.contains("components") ? namesIn(props["components"])
                                                                       : std::vector<std::string>{};
        // The sprite goes to the front of the list and the automatic collider to the end, with the
        // author's names in between. A class that is itself a component still comes before them.
        if (shapeFields.contains("SpriteRenderer") && !namesSprite && ComponentRegistry::instance().find("SpriteRenderer"))
            listed.insert(listed.begin(), "SpriteRenderer");
        if (!extra.empty()) listed.push_back(extra);
        if (!listed.empty()) {
            nlohmann::json arr = nlohmann::json::array();
            for (auto& n : listed) arr.push_back(n);
            // Replaces the property in the copy with the full list, so addComponents sees the
            // added names as if the author had written them.
            withDefaults["components"] = arr;
        }
        addComponents(*obj, cls, withDefaults, kObjectReserved, shapeFields, load.ctx);

        if (props.contains("parent") && props["parent"].is_string())
            parents.push_back({obj.get(), props["parent"].get<std::string>(), load.ctx.place()});
        // emplace keeps the first entry, so when names repeat within the layer, "parent" means the
        // earliest object of that name.
        byName.emplace(name, obj.get());
        root->addChild(std::move(obj));
        load.ctx.popPlace();
    }

    // Runs after the layer is complete, so a parent may stand later in the file than its child. A
    // link that cannot be made is reported, and the object stays under the layer.
    for (auto& p : parents) {
        auto it = byName.find(p.parent);
        if (it == byName.end() || it->second == p.object) {
            load.ctx.error(p.place + " > parent", "no other object \"" + p.parent + "\" in this layer");
            continue;
        }
        // Climbs from the wanted parent to the top. If A was put under B and B now asks for A, the
        // climb goes from A to B, meets the object itself, and the link is refused.
        bool cycle = false;
        for (GameObject* a = it->second; a; a = a->parent())
            if (a == p.object) cycle = true;
        if (cycle) {
            load.ctx.error(p.place + " > parent", "parents would form a loop");
            continue;
        }
        p.object->setParent(it->second, true);
    }
    return root;
}

}  // namespace tiled
