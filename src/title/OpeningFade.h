#pragma once

#include <vector>

#include "engine/object/Component.h"

class UiGraphic;

// A caption or passing figure of the opening: when shown, its pictures and texts
// fade in after `delay` frames over `fadeFrames`, stay `holdFrames`, then fade
// out. With `afterHidden` set, the delay starts once that object is hidden (a
// scene under another one waits for the one on top to go). With `once`, later
// showings keep it out of sight.
class OpeningFade : public Component {
public:
    GameObject* afterHidden = nullptr;
    int delay = 30;
    int fadeFrames = 60;
    int holdFrames = 360;
    bool once = false;

protected:
    void awake() override;
    void onEnable() override;

private:
    Routine play();
    void setOpacity(float k);

    struct Part {
        UiGraphic* graphic;
        float alpha;
    };
    std::vector<Part> parts_;
    bool played_ = false;
};
