#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/object/Component.h"

class Sprite;

// Plays the clips of an animation controller on the SpriteRenderer of its object.
// After every frame's updates it advances the clip by the frame time × speed, sends
// the clip's events, then takes the first transition whose conditions hold. Events
// go to callbacks that components register by name (addEventListener).
class Animator : public Component {
public:
    AnimationController* controller = nullptr;
    float speed = 1.0f;

    Animator() = default;
    Animator(const Animator& other) : Component(other), controller(other.controller), speed(other.speed) {}

    // Swaps the controller; parameters take its defaults and its entry clip starts.
    void setController(AnimationController* c);

    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;

    // Starts a clip from its first frame; false when there is no such clip.
    bool play(std::string_view clip);
    // The clip playing, or empty when there is none.
    std::string_view currentClip() const;
    int currentFrame() const { return frame_; }
    Sprite* currentSprite() const;

    // Moves the animation on by `seconds` of playing time (before speed). The
    // frame loop calls it; tests drive it directly.
    void advance(float seconds);

    // Calls `callback` for every event `method` while `owner` lives (pass a
    // component's lifeToken()).
    void addEventListener(std::string method, std::weak_ptr<void> owner, std::function<void()> callback);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    struct Listener {
        std::string method;
        std::weak_ptr<void> owner;
        std::function<void()> callback;
    };

    bool bind();  // (re)starts when the controller changed; false without one
    void enter(int clip);
    void send(const std::string& method);
    void sendFrameEvents(int frame);
    void showFrame();
    bool holds(const AnimationController::Transition& t, bool endedNow) const;
    float* slot(std::string_view name);
    const float* slot(std::string_view name) const;

    AnimationController* bound_ = nullptr;
    std::vector<float> values_;
    int clip_ = -1;
    double time_ = 0;  // seconds into the clip
    int frame_ = 0;
    bool finished_ = false;  // a clip that does not loop has played to its end
    unsigned generation_ = 0;  // counts clip starts, so an event that changes the clip stops the old one
    std::vector<Listener> listeners_;
    std::set<std::string, std::less<>> reported_;
};
