/*
 * Converts JSON values into typed component fields, with the FieldCodec specialisation picked at
 * compile time by the member's type. Scalar codecs check the JSON kind before converting; the
 * Vec2, Vec3, Rect and Color codecs share floats(), and the std::vector codec calls the codec of
 * its element type. References to objects and components are instead queued on the LoadContext
 * with the address of the field, and get their value when runDeferred() is called. Until then the
 * field must stay at that address.
 */
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/scene/LoadContext.h"

// How one editor-set field is read from a scene file. read() returns false with a
// reason when the JSON value does not fit the field; the field keeps its default.
// Specialise FieldCodec for new field types next to the type.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static bool read(const nlohmann::json& j, int& out, LoadContext&, std::string& err) {
        // A number written with a decimal point is a float to the parser, so 3.0 is refused as
        // well as 3.5.
        if (!j.is_number_integer()) {
            err = "expected an integer";
            return false;
        }
        const auto v = j.get<int64_t>();
        // Compared at 64 bits before narrowing: 2147483648 is one past the largest 32-bit int and
        // is refused instead of wrapping.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            err = "integer out of range";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static bool read(const nlohmann::json& j, float& out, LoadContext&, std::string& err) {
        // Whole numbers pass too, so a field may be written as 2 or 2.0.
        if (!j.is_number()) {
            err = "expected a number";
            return false;
        }
        out = j.get<float>();
        return true;
    }
};

template <>
struct FieldCodec<double> {
    static bool read(const nlohmann::json& j, double& out, LoadContext&, std::string& err) {
        if (!j.is_number()) {
            err = "expected a number";
            return false;
        }
        out = j.get<double>();
        return true;
    }
};

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err) {
        if (!j.is_boolean()) {
            err = "expected true or false";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err) {
        if (!j.is_string()) {
            err = "expected a string";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
};

namespace fieldcodec_detail {
// Reads between min and max numbers into out, which needs room for max of them. Slots past the end
// of the array aren't written, so the caller's initial values act as defaults. A bad entry stops
// the loop after earlier ones were stored, which is why the codecs pass a local array and copy it
// to the field only on success.
inline bool floats(const nlohmann::json& j, float* out, size_t min, size_t max, std::string& err) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        // Equal bounds print as one number, "array of 2 numbers"; bounds 2 and 3 print as "2-3".
        err = "expected an array of " + std::to_string(min) + (min == max ? "" : "-" + std::to_string(max)) +
              " numbers";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            err = "expected numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}
bool parseHexColor(const std::string& text, Color& out);
}  // namespace fieldcodec_detail

template <>
struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& j, Vec2& out, LoadContext&, std::string& err) {
        float v[2] = {0, 0};
        if (!fieldcodec_detail::floats(j, v, 2, 2, err)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool read(const nlohmann::json& j, Vec3& out, LoadContext&, std::string& err) {
        // z keeps this 0 when only two numbers are given.
        float v[3] = {0, 0, 0};
        if (!fieldcodec_detail::floats(j, v, 2, 3, err)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// Rectangles as [x, y, width, height] (camera viewports, hit areas).
template <>
struct FieldCodec<Rect> {
    static bool read(const nlohmann::json& j, Rect& out, LoadContext&, std::string& err) {
        float v[4] = {0, 0, 0, 0};
        if (!fieldcodec_detail::floats(j, v, 4, 4, err)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// Colours as [r, g, b] / [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static bool read(const nlohmann::json& j, Color& out, LoadContext&, std::string& err) {
        if (j.is_string()) {
            if (fieldcodec_detail::parseHexColor(j.get<std::string>(), out)) return true;
            err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return false;
        }
        // Alpha keeps this 1 for a colour of three numbers.
        float v[4] = {1, 1, 1, 1};
        if (!fieldcodec_detail::floats(j, v, 3, 4, err)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr size_t kMaxElements = 100000;
    static bool read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array";
            return false;
        }
        // Checked before the vector is allocated; exactly 100000 elements still pass.
        if (j.size() > kMaxElements) {
            err = "array too long";
            return false;
        }
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], values[i], ctx, err)) {
                // Each level of nesting puts its index in front, so a bad number in a vector of
                // vectors reads "[1]: [2]: expected a number".
                err = "[" + std::to_string(i) + "]: " + err;
                return false;
            }
        }
        // Pointer codecs may have queued the addresses of these elements. Moving hands over the
        // heap buffer, so the elements keep their addresses; a copy would leave the queued writes
        // aimed at the discarded buffer.
        out = std::move(values);
        return true;
    }
};

// A reference to another object, by name or path, resolved once the whole load exists.
template <>
struct FieldCodec<GameObject*> {
    // A string returns true before the name has been looked up. A wrong name is reported later by
    // the deferred call, which then leaves null in the field, while a JSON null takes effect at
    // once.
    static bool read(const nlohmann::json& j, GameObject*& out, LoadContext& ctx, std::string& err) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            err = "expected an object name";
            return false;
        }
        GameObject** slot = &out;
        std::string name = j.get<std::string>();
        // Has to be read now: the place stack has moved on by the time the deferred call runs.
        std::string where = ctx.place();
        ctx.defer([slot, name, where, &ctx] {
            *slot = ctx.findObject(name);
            if (!*slot) ctx.error(where, "no object named \"" + name + "\"");
        });
        return true;
    }
};

// A pointer to a component (by the name of its object) or to a shared instance
// registered with the world's services (databases, clips, templates), by name.
template <class T>
struct FieldCodec<T*, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
    static bool read(const nlohmann::json& j, T*& out, LoadContext& ctx, std::string& err) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            err = "expected a name";
            return false;
        }
        T** slot = &out;
        std::string name = j.get<std::string>();
        std::string where = ctx.place();
        // Components wait for the deferred pass as objects do. Other pointer types are looked up
        // in the world's services at once, so a shared instance must be registered before the
        // field is read.
        if constexpr (std::is_base_of_v<Component, T>) {
            ctx.defer([slot, name, where, &ctx] {
                GameObject* o = ctx.findObject(name);
                *slot = o ? o->getComponent<T>() : nullptr;
                // Two messages, so that a wrong name can be told from an object that lacks the
                // component.
                if (!o)
                    ctx.error(where, "no object named \"" + name + "\"");
                else if (!*slot)
                    ctx.error(where, "object \"" + name + "\" has no component of the field's type");
            });
        } else {
            *slot = ctx.world().services().template find<T>(name);
            if (!*slot) {
                err = "no shared instance named \"" + name + "\"";
                return false;
            }
        }
        return true;
    }
};
