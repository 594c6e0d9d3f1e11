#pragma once

#include <optional>
#include <string>

#include "MapPlan.h"

struct CameraShot {
    float x = 0, y = 0;  // world position the camera looks at
    float halfHeight = 7;  // the camera's orthographic size
};

// Turns a plan into the editor's JSON map text (.tmj). With `camera`, the map
// also gets a camera, for looking at it alone. False with a reason when the plan
// names unknown pieces or objects do not fit.
bool writeMapText(const MapPlan& plan, const std::optional<CameraShot>& camera, std::string& text, std::string& error);
