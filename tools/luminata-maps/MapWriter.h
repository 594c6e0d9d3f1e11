#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "MapPlan.h"

struct CameraShot {
    float x = 0, y = 0;  // world position the camera looks at
    float halfHeight = 7;  // the camera's orthographic size
};

// Turns a plan into the editor's JSON map text (.tmj). With `camera`, the map
// also gets a camera, for looking at it alone. False with a reason when the plan
// names unknown pieces or objects do not fit. A figure object's picture is read
// from `content` for its size, and its idle animation goes into `animations`
// (content path -> .anim.json text) for the caller to write.
bool writeMapText(const MapPlan& plan, const std::optional<CameraShot>& camera, const std::filesystem::path& content,
                  std::string& text, std::map<std::string, std::string>& animations, std::string& error);

// Where a figure of `picture`, `size` cells tall, keeps its idle animation.
std::string figureAnimationPath(const std::string& picture, float size);
