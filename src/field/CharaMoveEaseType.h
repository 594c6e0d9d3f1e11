#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

class LoadContext;
template <class T, class Enable>
struct FieldCodec;

// What starts a field object's script.
enum class EaseType : int {
    None = 0,
    PressKey = 1,      // Z or a tap in the talk band, from any side
    DirectionKey = 2,  // the same, but only while the player faces the object
    OnCollision = 3,   // touching its solid collider
    OnTrigger = 4,     // standing inside its trigger area
};

// Scene files and maps write it as a number 0-4 or by name ("PressKey", also
// "EaseType.PressKey").
template <>
struct FieldCodec<EaseType, void> {
    static bool read(const nlohmann::json& j, EaseType& out, LoadContext& ctx, std::string& err);
};
