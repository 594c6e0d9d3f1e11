/*
 * Reads an EaseType from a JSON integer or name, leaving `out` untouched and setting `err` when
 * neither fits.
 */
#include "field/CharaMoveEaseType.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace {
// The position in this list is the enum value, so the order must match EaseType.
constexpr std::array<std::string_view, 5> kNames{"None", "PressKey", "DirectionKey", "OnCollision", "OnTrigger"};
constexpr std::string_view kPrefix = "EaseType.";
}  // namespace

bool FieldCodec<EaseType, void>::read(const nlohmann::json& j, EaseType& out, LoadContext&, std::string& err) {
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        // Checked before the cast, so 5 or -1 ends in the error below. A fractional type such as
        // 2.0 is not an integer in JSON terms and is refused too.
        if (v >= 0 && v < static_cast<int64_t>(kNames.size())) {
            out = static_cast<EaseType>(v);
            return true;
        }
    } else if (j.is_string()) {
        std::string_view name = j.get_ref<const std::string&>();
        if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == name) {
                out = static_cast<EaseType>(i);
                return true;
            }
        }
    }
    err = "expected 0-4 or None, PressKey, DirectionKey, OnCollision, OnTrigger";
    return false;
}
