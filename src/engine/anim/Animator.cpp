/*
 * Turns elapsed time into a picture: advance moves a playhead through the current clip, sends the
 * events it passes, lets a matching transition switch clips and hands the resulting sprite to the
 * SpriteRenderer. The parameter setters only store floats, which transitions read at the next
 * advance. Setters, play and advance call bind first, so a controller assigned straight to the
 * field is picked up on the next use. Clips start through enter, which raises generation_; code
 * that has called listeners compares that counter to learn whether its clip was replaced
 * meanwhile.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

static const auto registration =
    ComponentType<Animator>("Animator").field("controller", &Animator::controller).field("speed", &Animator::speed);

namespace {
// Bounds the events one advance can send, so a huge speed cannot hang a frame.
constexpr int kMaxLoopsPerAdvance = 64;
}  // namespace

void Animator::setController(AnimationController* c) {
    controller = c;
    bind();
}

bool Animator::bind() {
    if (controller == bound_) return controller != nullptr;
    // Set before enter sends the events of frame 0: a listener that sets a parameter comes back
    // into bind and must find the controller already bound, or the clip would start over.
    bound_ = controller;
    values_.clear();
    clip_ = -1;
    if (!controller) return false;
    // values_ has the same order as controller->parameters, so one index serves both. It is filled
    // before enter because listeners may already use parameters.
    for (auto& p : controller->parameters) values_.push_back(p.initial);
    enter(controller->entry);
    return true;
}

float* Animator::slot(std::string_view name) {
    if (!bind()) return nullptr;
    const int i = controller->findParameter(name);
    if (i >= 0) return &values_[i];
    // insert reports true only for a new entry, so a script that sets a missing parameter every
    // frame is reported once per animator. The prefix keeps parameters and events apart in the
    // shared set.
    if (reported_.insert("param:" + std::string(name)).second)
        contentError(controller->source + ": no animator parameter \"" + std::string(name) + "\"");
    return nullptr;
}

const float* Animator::slot(std::string_view name) const {
    // A const method cannot bind. Until that happens values_ still has the layout of the old
    // controller, so the getters answer 0 or false instead of indexing it.
    if (!controller || controller != bound_) return nullptr;
    const int i = controller->findParameter(name);
    return i >= 0 ? &values_[i] : nullptr;
}

void Animator::setInteger(std::string_view name, int value) {
    if (float* s = slot(name)) *s = static_cast<float>(value);
}
void Animator::setFloat(std::string_view name, float value) {
    // NaN would make every comparison except NotEqual false, so it is stored as 0.
    if (float* s = slot(name)) *s = std::isnan(value) ? 0.0f : value;
}
void Animator::setBool(std::string_view name, bool value) {
    if (float* s = slot(name)) *s = value ? 1.0f : 0.0f;
}
void Animator::setTrigger(std::string_view name) { setBool(name, true); }
void Animator::resetTrigger(std::string_view name) { setBool(name, false); }
int Animator::getInteger(std::string_view name) const {
    const float* s = slot(name);
    return s ? static_cast<int>(*s) : 0;
}
float Animator::getFloat(std::string_view name) const {
    const float* s = slot(name);
    return s ? *s : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    const float* s = slot(name);
    return s && *s != 0.0f;
}

bool Animator::play(std::string_view clip) {
    if (!bind()) return false;
    const int i = controller->findClip(clip);
    if (i < 0) return false;
    // Restarts the clip even when it is already playing, and asks no transition.
    enter(i);
    showFrame();
    return true;
}

std::string_view Animator::currentClip() const {
    if (!controller || controller != bound_ || clip_ < 0) return {};
    return controller->clips[clip_].name;
}

Sprite* Animator::currentSprite() const {
    if (!controller || controller != bound_ || clip_ < 0) return nullptr;
    return controller->clips[clip_].frames[frame_];
}

void Animator::enter(int clip) {
    clip_ = clip;
    time_ = 0;
    frame_ = 0;
    finished_ = false;
    // All playback state is reset before the events go out. A listener may call play, and the
    // nested enter must have the last word, so nothing is written after sendFrameEvents.
    ++generation_;
    sendFrameEvents(0);
}

void Animator::addEventListener(std::string method, std::weak_ptr<void> owner, std::function<void()> callback) {
    // Listeners of dead owners are removed only when another one registers; until then send skips
    // them.
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.expired(); });
    listeners_.push_back({std::move(method), std::move(owner), std::move(callback)});
}

void Animator::send(const std::string& method) {
    bool heard = false;
    // A copy: a callback may register more listeners.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // Expiry is tested right before each call because an earlier callback may have destroyed
        // this owner.
        if (l.method != method || l.owner.expired()) continue;
        heard = true;
        l.callback();
    }
    if (!heard && reported_.insert("event:" + method).second)
        contentError((controller ? controller->source : std::string("animator")) + ": no component of \"" +
                     gameObject().name() + "\" listens to the animation event \"" + method + "\"");
}

void Animator::sendFrameEvents(int frame) {
    const unsigned started = generation_;
    for (const auto& e : controller->clips[clip_].events) {
        if (e.frame != frame) continue;
        send(e.method);
        if (generation_ != started) return;  // the event started another clip
    }
}

bool Animator::holds(const AnimationController::Transition& t, bool endedNow) const {
    if (t.from >= 0 && t.from != clip_) return false;
    // Without this, a from-any transition whose conditions stay true would restart its clip on
    // every advance and hold it at frame 0.
    if (t.from < 0 && t.to == clip_ && !t.toSelf) return false;
    if (t.atEnd && !endedNow) return false;
    using Op = AnimationController::Op;
    for (const auto& c : t.when) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.op) {
            case Op::Equal: ok = v == c.value; break;
            case Op::NotEqual: ok = v != c.value; break;
            case Op::Greater: ok = v > c.value; break;
            case Op::Less: ok = v < c.value; break;
            case Op::GreaterEqual: ok = v >= c.value; break;
            case Op::LessEqual: ok = v <= c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::advance(float seconds) {
    if (!bind() || clip_ < 0) return;
    const unsigned started = generation_;
    bool endedNow = false;
    {
        const auto& clip = controller->clips[clip_];
        const int count = static_cast<int>(clip.frames.size());
        const double length = count / static_cast<double>(clip.fps);
        const double step = static_cast<double>(seconds) * speed;
        if (!finished_ && step > 0 && std::isfinite(step)) {
            time_ += step;
            for (int loops = 0; generation_ == started; ++loops) {
                // Capped at the last frame, and the loop below enters the frames one by one so
                // that a long step skips no events. With 4 frames at 8 fps the length is 0.5; at
                // time_ 0.7 floor gives 5, so reached is 3.
                const int reached = std::min(static_cast<int>(std::floor(time_ * clip.fps)), count - 1);
                while (frame_ < reached && generation_ == started) sendFrameEvents(++frame_);
                if (generation_ != started || time_ < length) break;
                endedNow = true;
                // Sent before time_ is wrapped or pinned, so that a listener starting another clip
                // leaves with the fresh time_ from enter untouched.
                if (!clip.endEvent.empty()) send(clip.endEvent);
                if (generation_ != started) break;
                if (!clip.loop) {
                    time_ = length;
                    finished_ = true;
                    break;
                }
                // The surplus carries into the next round: 0.7 in a clip of 0.5 leaves 0.2, which
                // at 8 fps is frame 1.
                time_ -= length;
                // Once loops reaches 64, fmod drops all remaining whole rounds at once, and the
                // next pass finds time_ below length and stops.
                if (loops >= kMaxLoopsPerAdvance) time_ = std::fmod(time_, length);
                frame_ = 0;
                sendFrameEvents(0);
            }
        }
    }
    // A clip started by an event during this advance is kept; transitions get their turn on the
    // next one.
    if (generation_ == started) {
        // A clip that stopped at its end keeps offering its end to transitions.
        const bool atEnd = endedNow || finished_;
        for (const auto& t : controller->transitions) {
            if (!holds(t, atEnd)) continue;
            // Only triggers named by the winning transition are cleared; others stay set until
            // used. This comes before enter, whose events may set the same trigger again.
            for (const auto& c : t.when)  // triggers are used up by the transition they fire
                if (controller->parameters[c.parameter].type == AnimationController::ParamType::Trigger)
                    values_[c.parameter] = 0;
            enter(t.to);
            break;
        }
    }
    showFrame();
}

void Animator::showFrame() {
    if (auto* r = gameObject().getComponent<SpriteRenderer>()) r->sprite = currentSprite();
}

void Animator::awake() {
    bind();
    showFrame();
}

void Animator::lateUpdate() { advance(World::deltaTime()); }
