/*
 * Converts a list of typed name/value entries into one flat JSON object and offers small getters
 * for JSON whose shape isn't known in advance. readProperties walks the list, picks a conversion
 * by each entry's type, reports a bad entry through the LoadContext and goes on with the next. The
 * getters report nothing; they return a fallback, an empty text or false and leave the decision to
 * the caller. No state is kept between calls: folders and object names come in through the scope,
 * so the name table must be filled before object references are read.
 */
#include "engine/tilemap/TiledProperties.h"

#include <cmath>

#include "engine/scene/JsonShape.h"
#include "engine/scene/LoadContext.h"

namespace tiled {
namespace {

// "#AARRGGBB" or "#RRGGBB" -> "#RRGGBBAA" / "#RRGGBB"; empty when malformed.
std::string colorValue(const std::string& s) {
    // "#80FF0000" splits into "FF0000" and "80" and comes out as "#FF000080".
    if (s.size() == 9 && s[0] == '#') return "#" + s.substr(3) + s.substr(1, 2);
    if (s.size() == 7 && s[0] == '#') return s;
    return {};
}

// A text holding a JSON list or object is that list or object, within the
// bounds of a whole file (the loaders walk it and copy it); false when it is
// too deep or too large to read.
bool stringValue(const std::string& s, nlohmann::json& out) {
    // The plain text goes in first, so text that merely starts like a list, such as "[draft",
    // stays a string when it fails to parse.
    out = s;
    if (s.empty() || (s.front() != '[' && s.front() != '{')) return true;
    // The shape is measured before parsing, so text over a limit is refused before a JSON tree is
    // built from it.
    const JsonShape shape = jsonShapeOf(s);
    if (shape.depth > SceneFileLimits::maxDepth || shape.values > SceneFileLimits::maxValues ||
        shape.members > SceneFileLimits::maxMembers)
        return false;
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(s, nullptr, false);
    if (!parsed.is_discarded()) out = std::move(parsed);
    return true;
}

}  // namespace

std::string text(const nlohmann::json& o, const char* key, const std::string& fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flag(const nlohmann::json& o, const char* key, bool fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

float real(const nlohmann::json& o, const char* key, float fallback) {
    if (!o.is_object()) return fallback;
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    // The range is checked before narrowing to float. 1.0e9 itself already yields the fallback, as
    // do infinities and NaN.
    return std::isfinite(v) && std::fabs(v) < 1.0e9 ? static_cast<float>(v) : fallback;
}

std::string className(const nlohmann::json& o) {
    // An empty "class" counts as absent, so "type" is still consulted.
    std::string c = text(o, "class");
    return c.empty() ? text(o, "type") : c;
}

// Writes out on success alone, so a caller's preset value survives a false. A number written as
// 3.0 is a float in JSON and is refused; both bounds are inclusive.
bool intKey(const nlohmann::json& o, const char* key, long long min, long long max, long long& out) {
    if (!o.is_object()) return false;
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return false;
    const long long v = it->get<long long>();
    if (v < min || v > max) return false;
    out = v;
    return true;
}

std::string contentPath(const std::filesystem::path& baseDir, const std::filesystem::path& contentRoot,
                        const std::string& written) {
    if (written.empty() || written.size() > 1024) return {};
    std::filesystem::path p(written);
    if (p.is_absolute()) return {};
    // Works on the path text without consulting the disk. With base "content/maps" and root
    // "content", "../art/a.png" becomes "content/art/a.png" and then "art/a.png", while
    // "../../x.png" becomes "../x.png" and is refused below.
    const std::filesystem::path full = (baseDir / p).lexically_normal();
    const std::filesystem::path rel = full.lexically_relative(contentRoot.lexically_normal());
    // Empty when no relative form exists, for example when one folder is absolute and the other
    // relative.
    if (rel.empty()) return {};
    // Compares whole path parts, so a file name that contains two dots, such as "a..b.png", still
    // passes.
    for (auto& part : rel)
        if (part == "..") return {};
    return rel.generic_string();
}

// The result is an object even after errors. When two valid entries share a name, the later one
// replaces the earlier. A null list counts as having no properties and isn't reported.
nlohmann::json readProperties(const nlohmann::json& list, const PropertyScope& scope, LoadContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    if (list.is_null()) return out;
    if (!list.is_array()) {
        ctx.error(ctx.place(), "properties: expected a list");
        return out;
    }
    if (list.size() > kMaxProperties) {
        ctx.error(ctx.place(), "properties: too many");
        return out;
    }
    for (auto& p : list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
            ctx.error(ctx.place(), "properties: an entry needs a name and a value");
            continue;
        }
        const std::string name = p["name"].get<std::string>();
        // An entry without a type is handled as a string.
        const std::string type = text(p, "type", "string");
        const nlohmann::json& v = p["value"];
        const std::string where = ctx.place().empty() ? name : ctx.place() + " > " + name;
        if (type == "color") {
            // An unset colour leaves the key out altogether, unlike an empty file name or object
            // id 0, which are stored as null.
            if (!v.is_string() || v.get<std::string>().empty()) continue;  // unset colour
            std::string c = colorValue(v.get<std::string>());
            if (c.empty())
                ctx.error(where, "malformed colour");
            else
                out[name] = c;
        } else if (type == "file") {
            if (!v.is_string()) {
                ctx.error(where, "expected a file name");
                continue;
            }
            if (v.get<std::string>().empty()) {
                out[name] = nullptr;
                continue;
            }
            std::string path = contentPath(scope.baseDir, scope.contentRoot, v.get<std::string>());
            if (path.empty())
                ctx.error(where, "file \"" + v.get<std::string>() + "\" is outside the content folder");
            else
                out[name] = path;
        } else if (type == "object") {
            if (!v.is_number_integer()) {
                ctx.error(where, "expected an object id");
                continue;
            }
            const int id = v.get<int>();
            if (id == 0) {
                out[name] = nullptr;
                continue;
            }
            // Stays null both without a name table and for an unknown id; either way the error
            // below is reported and the key is left out.
            const std::string* target = nullptr;
            if (scope.objectNames) {
                auto it = scope.objectNames->find(id);
                if (it != scope.objectNames->end()) target = &it->second;
            }
            if (target)
                out[name] = *target;
            else
                ctx.error(where, "no object with id " + std::to_string(id));
        } else if (type == "string") {
            // A value that isn't a string, despite its type, is passed on unchanged.
            if (v.is_string()) {
                nlohmann::json value;
                if (stringValue(v.get<std::string>(), value))
                    out[name] = std::move(value);
                else
                    ctx.error(where, "the list in this text is nested deeper than " +
                                         std::to_string(SceneFileLimits::maxDepth) + " levels or too large");
            } else
                out[name] = v;
        } else {
            out[name] = v;  // int, float, bool, class (members), enums
        }
    }
    return out;
}

}  // namespace tiled
