/*
 * Gives battle effects their timed behaviour, driven by animation events. On waking, the component
 * points child at its own copy and registers a listener for each recognised event name found in
 * the animator's clips. Those listeners destroy the object directly or start routines that move,
 * recolour or copy figures, and a positive autoDelete starts a fade of its own. Listeners are
 * registered with the component's life token.
 */
#include "battle/Effect.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "battle/PictureColor.h"
#include "data/SysDB.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace {
const auto registration = ComponentType<Effect>("Effect")
                              .field("rotation", &Effect::rotation)
                              .field("effect", &Effect::effect)
                              .field("autoDelete", &Effect::autoDelete)
                              .field("child", &Effect::child);

// Climbs the parent chain, so the root itself counts as inside and a null object does not.
bool isInside(const GameObject* object, const GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

// Asks findChild at each object before descending into its children in order, so when a name
// occurs twice the first one met on that walk is returned.
GameObject* findDescendant(const GameObject& root, const std::string& name) {
    if (GameObject* direct = root.findChild(name)) return direct;
    for (auto& c : root.children())
        if (GameObject* deeper = findDescendant(*c, name)) return deeper;
    return nullptr;
}

// "Damage(30, 0, 0)": the three numbers of an animation event, or false.
bool parseDamageEvent(std::string_view method, int (&args)[3]) {
    if (!method.starts_with("Damage(") || !method.ends_with(")")) return false;
    // The prefix is 7 characters and the closing bracket 1: "Damage(30, 0, 0)" has 16, which
    // leaves the 8 of "30, 0, 0".
    std::string_view rest = method.substr(7, method.size() - 8);
    for (int k = 0; k < 3; ++k) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // from_chars skips no leading spaces, hence the trimming before it; a number too large for
        // int is an error and rejects the event.
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), args[k]);
        if (ec != std::errc()) return false;
        rest.remove_prefix(static_cast<size_t>(end - rest.data()));
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (k < 2) {
            if (rest.empty() || rest.front() != ',') return false;
            rest.remove_prefix(1);
        }
    }
    // Anything left after the third number rejects the event too.
    return rest.empty();
}
}  // namespace

// Listening from awake hears the events of the animation's first frame, which the
// animator sends when it wakes (list this component before the animator).
void Effect::awake() {
    adoptChild();
    listenToAnimation();
}

void Effect::start() {
    gameObject().setRotation(rotation.z);
    if (autoDelete > 0) startRoutine(vanish(autoDelete));
}

// A copy made from a template still points at the template's child; use our own.
void Effect::adoptChild() {
    if (!child || isInside(child, gameObject())) return;
    // Without a descendant of that name child becomes null, and the damage fade then colours only
    // our own text.
    child = findDescendant(gameObject(), child->name());
}

void Effect::listenToAnimation() {
    auto* animator = gameObject().getComponent<Animator>();
    // This check is also what lets bindEvent use the animator without testing it again.
    if (!animator || !animator->controller) return;
    for (const auto& clip : animator->controller->clips) {
        for (const auto& e : clip.events) bindEvent(e.method);
        if (!clip.endEvent.empty()) bindEvent(clip.endEvent);
    }
}

void Effect::bindEvent(std::string_view method) {
    auto* animator = gameObject().getComponent<Animator>();
    std::string name(method);
    if (name == "delete") {
        animator->addEventListener(name, lifeToken(), [this] { deleteSelf(); });
    } else if (name == "meteorFire") {
        animator->addEventListener(name, lifeToken(), [this] { meteorFire(); });
    } else if (int args[3]; parseDamageEvent(name, args)) {
        animator->addEventListener(name, lifeToken(), [this, a = args[0], b = args[1], c = args[2]] { Damage(a, b, c); });
    }
}

Routine Effect::vanish(float time) {
    // The wait is capped at 3600 seconds, however large autoDelete is.
    co_await seconds(std::min(time, 3600.0f));
    for (int i = 0; i < 60; ++i) {
        // Alpha runs from 1 down to 1/60; the object is destroyed a frame after that last step.
        setPictureColor(gameObject(), {1, 1, 1, static_cast<float>(60 - i) / 60.0f});
        co_await nextFrame();
    }
    world().destroy(&gameObject());
}

void Effect::deleteSelf() { world().destroy(&gameObject()); }

void Effect::Damage(int time, int delay, int /*mode*/) {
    // Negative numbers become 0 and large ones 600 frames; the third number of the event has no
    // effect.
    startRoutine(damageRise(std::clamp(time, 0, kMaxEventFrames), std::clamp(delay, 0, kMaxEventFrames)));
}

Routine Effect::damageRise(int time, int delay) {
    co_await frames(delay);
    for (int i = 0; i < time; ++i) {
        // The step shrinks by 1 each frame. With time 30 it goes from +15 to -14, so the text
        // rises, sinks back and ends 15 above where it began.
        gameObject().setPosition(gameObject().position() + Vec3{0, static_cast<float>(time / 2 - i), 0});
        co_await nextFrame();
    }
    co_await frames(40);
    for (int i = 0; i < 20; ++i) {
        // The blue replaces the text's own colour outright; only alpha changes over the 20 frames,
        // from 1 to 0.05.
        const Color fading{0.3f, 0.3f, 1.0f, static_cast<float>(20 - i) / 20.0f};
        if (Text* t = ownText(gameObject())) t->color = fading;
        if (child)
            if (Text* t = ownText(*child)) t->color = fading;
        co_await nextFrame();
    }
    world().destroy(&gameObject());
}

void Effect::meteorFire() { startRoutine(meteorFireRoutine()); }

Routine Effect::meteorFireRoutine() {
    GameObject* movie = world().find("movie");
    GameObject* spark = effect.empty() ? nullptr : effect[0];
    // Needs both an object called "movie" to hold the copies and a first template; otherwise
    // nothing is spawned.
    if (!movie || !spark) co_return;
    for (int k = 0; k < 10; ++k) {
        GameObject* copy = world().instantiate(*spark, movie);
        // The position is read again for each of the ten copies, so sparks follow a figure that
        // moves in the meantime.
        copy->setPosition(gameObject().position() + Vec3{10, 0, 0});
        copy->setLocalScale(copy->localScale() * 4.0f);
        const auto turn = static_cast<float>(SysDB.randomInt(0, 359));
        copy->setRotation(turn);
        // A spark that is an effect itself would turn back to its own rotation when it starts.
        if (auto* own = copy->getComponent<Effect>()) own->rotation = {0, 0, turn};
        co_await frames(10);
    }
}
