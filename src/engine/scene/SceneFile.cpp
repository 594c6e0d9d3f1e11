/*
 * Turns JSON scene files into object trees held by a LoadContext. loadJsonScene reads a file
 * through readJsonFile, which applies the size and shape limits before parsing; buildScene then
 * counts the objects and builds each root recursively, and addIncludes repeats these steps for the
 * listed files. Failures that concern a whole document come back as false with an error text,
 * while faults inside an object are reported to the context and building goes on.
 */
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonShape.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/object/World.h"

namespace scenefile {
namespace {
// Levels of objects, not of JSON brackets. In a file that passed readJsonFile, the document, its
// list and a root take 3 levels and each generation of children 2 more, so depth 14 (3 + 28 = 31)
// is the deepest within the limit of 32.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxIncludes = 16;
constexpr size_t kMaxIncludePath = 256;

// Accepts two or three numbers and sets z to 0 when it is absent; out is untouched on failure.
bool readVec(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
}
// Objects of a list and their children, counted before any is built.
size_t countObjects(const nlohmann::json& list, int depth) {
    size_t n = 0;
    // The same depth limit as in buildObject, so what is left uncounted here is not built there
    // either.
    if (!list.is_array() || depth > kMaxDepth) return n;
    for (auto& o : list) {
        // Entries that are not objects count too, though buildObject will reject them.
        ++n;
        if (o.is_object())
            if (auto it = o.find("children"); it != o.end()) n += countObjects(*it, depth + 1);
    }
    return n;
}

bool isSafeIncludePath(const std::string& path) {
    if (path.empty() || path.size() > kMaxIncludePath || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    if (!path.ends_with(".json")) return false;
    // Whole path parts are compared: "scenes/../A.json" is refused, while "scenes/a..b.json"
    // passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

// Included files are shared template collections: their objects join the
// including scene. Only files without includes of their own may be included,
// so no chain of includes can loop.
void addIncludes(const nlohmann::json& list, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.error("include", "expected an array of scene file paths");
        return;
    }
    // Too long a list is refused whole, whereas a bad entry below costs just that entry.
    if (list.size() > kMaxIncludes) {
        ctx.error("include", "too many included files");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_string() || !isSafeIncludePath(entry.get<std::string>())) {
            ctx.error("include", "expected a relative path to a .json file inside the content folder");
            continue;
        }
        const std::string path = entry.get<std::string>();
        nlohmann::json doc;
        std::string error;
        if (!readJsonFile(ctx.world().scenes().contentRoot() / path, doc, error)) {
            ctx.error("include " + path, error);
            continue;
        }
        // The key's presence is enough, even with an empty list.
        if (doc.is_object() && doc.contains("include")) {
            ctx.error("include " + path, "an included file cannot include others");
            continue;
        }
        if (!buildScene(doc, ctx, error)) ctx.error("include " + path, error);
    }
}

// Returns null when the description is not an object or lies too deep, so callers check before
// attaching. A bad key inside a valid object is reported and skipped instead.
std::unique_ptr<GameObject> buildObject(const nlohmann::json& d, LoadContext& ctx, int depth) {
    if (!d.is_object()) {
        ctx.error(ctx.place(), "an object must be a JSON object");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        ctx.error(ctx.place(), "objects nested too deeply");
        return nullptr;
    }
    std::string name = "GameObject";
    if (d.contains("name")) {
        if (d["name"].is_string())
            name = d["name"].get<std::string>();
        else
            ctx.error(ctx.place(), "name: expected a string");
    }
    auto obj = std::make_unique<GameObject>(name);
    // Pushed before the remaining keys are read so that their errors name this object; the early
    // returns above leave the place stack balanced.
    ctx.pushPlace(name);
    // nlohmann::json iterates keys in sorted order, not file order, so "children" are built and
    // added before "components" are attached.
    for (auto it = d.begin(); it != d.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "name") continue;
        if (key == "active") {
            if (v.is_boolean())
                obj->setActive(v.get<bool>());
            else
                ctx.error(ctx.place(), "active: expected true or false");
        } else if (key == "position" || key == "scale") {
            Vec3 p;
            if (!readVec(v, p)) {
                ctx.error(ctx.place(), key + ": expected [x, y] or [x, y, z]");
            } else if (key == "position") {
                obj->setLocalPosition(p);
            } else {
                // readVec left z at 0, which would flatten the object: [2, 3] becomes (2, 3, 1).
                if (v.size() == 2) p.z = 1.0f;
                obj->setLocalScale(p);
            }
        } else if (key == "rotation") {
            if (v.is_number())
                obj->setLocalRotation(v.get<float>());
            else
                ctx.error(ctx.place(), "rotation: expected degrees");
        } else if (key == "components") {
            if (!v.is_array()) {
                ctx.error(ctx.place(), "components: expected an array");
                continue;
            }
            for (auto& c : v)
                if (auto comp = ComponentRegistry::instance().build(c, ctx)) obj->attach(std::move(comp));
        } else if (key == "children") {
            if (!v.is_array()) {
                ctx.error(ctx.place(), "children: expected an array");
                continue;
            }
            for (auto& c : v)
                if (auto child = buildObject(c, ctx, depth + 1)) obj->addChild(std::move(child));
        } else if (key != "comment") {
            ctx.error(ctx.place(), "unknown key \"" + key + "\"");
        }
    }
    ctx.popPlace();
    return obj;
}

// False means the document as a whole was refused; objects that fail one by one do not change the
// result.
bool buildScene(const nlohmann::json& doc, LoadContext& ctx, std::string& error) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = "a scene file is {\"objects\": [...]}";
        return false;
    }
    // Counted first so that a document over the limit adds no roots at all.
    const size_t objects = countObjects(doc["objects"], 0);
    if (objects > SceneFileLimits::maxObjects) {
        error = ctx.source() + ": more than " + std::to_string(SceneFileLimits::maxObjects) + " objects";
        return false;
    }
    for (auto& o : doc["objects"])
        if (auto obj = buildObject(o, ctx)) ctx.addRoot(std::move(obj));
    return true;
}

bool readJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read " + file.string() + ": " + ec.message();
        return false;
    }
    if (size > SceneFileLimits::maxBytes) {
        // Shifting by 20 turns bytes into MiB: 33554432 becomes 32.
        error = file.string() + ": file is larger than " + std::to_string(SceneFileLimits::maxBytes >> 20) + " MiB";
        return false;
    }
    // Binary mode keeps the byte count equal to file_size; newline translation could make the read
    // fall short.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + file.string();
        return false;
    }
    // Refused before parsing: the loaders walk what the parser builds.
    const JsonShape shape = jsonShapeOf(text);
    if (shape.depth > SceneFileLimits::maxDepth) {
        error = file.string() + ": nested deeper than " + std::to_string(SceneFileLimits::maxDepth) + " levels";
        return false;
    }
    if (shape.values > SceneFileLimits::maxValues || shape.members > SceneFileLimits::maxMembers) {
        error = file.string() + ": holds more than " + std::to_string(SceneFileLimits::maxValues) + " values or " +
                std::to_string(SceneFileLimits::maxMembers) + " keys";
        return false;
    }
    try {
        // A parse failure throws before the assignment, so out keeps its old value.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers out of range
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

bool loadJsonScene(const std::filesystem::path& file, LoadContext& ctx, std::string& error) {
    nlohmann::json doc;
    if (!readJsonFile(file, doc, error)) return false;
    if (!buildScene(doc, ctx, error)) return false;
    // Runs last, so the file's own roots come before included ones, and a failed include is
    // reported without failing the scene.
    if (doc.contains("include")) addIncludes(doc["include"], ctx);
    return true;
}
}  // namespace scenefile
