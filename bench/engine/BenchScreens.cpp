/*
 * Fills a World with repeatable test content: a field of moving sprites, or a canvas of texts.
 * Both builders set the content root and then create objects whose place and look follow from the
 * loop index alone. Neither steps a frame, so the caller decides whether the first one is
 * measured.
 */
#include "BenchScreens.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Walks back and forth so the drawing order changes every frame.
class Wander : public Component {
public:
    float phase = 0;
    void update() override {
        // The whole part of phase changes about every 50 updates, so a sprite drifts 0.5 units one
        // way and then back. Neighbours start one apart and so move in opposite directions.
        phase += 0.02f;
        Vec3 p = gameObject().position();
        p.y += (static_cast<int>(phase) % 2 == 0) ? 0.01f : -0.01f;
        gameObject().setPosition(p);
    }
};
}  // namespace

void buildSpriteField(World& world) {
    world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
    world.createObject("Main Camera")->addComponent<Camera>().orthographicSize = 7.375f;
    std::string error;
    AnimationController* walker = loadAnimationController(world, "art/test/figure.anim.json", error);
    const char* pictures[] = {"art/test/box.svg", "art/test/ground.svg", "art/test/arrow.svg"};
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.createObject("s" + std::to_string(i));
        // 20 columns by 15 rows: i = 45 is column 5, row 2, at (-1.8, -5.1).
        o->setPosition({-3.8f + (i % 20) * 0.4f, -7.0f + (i / 20) * 0.95f, 0});
        auto& r = o->addComponent<SpriteRenderer>();
        o->addComponent<Wander>().phase = static_cast<float>(i);
        // With a null controller every sprite takes the still-picture branch, so the count stays
        // 300.
        if (i % 5 == 0 && walker) {
            auto& a = o->addComponent<Animator>();
            a.controller = walker;
            a.setInteger("moving", 1);
            // Multiples of 5 reach all eight remainders, so directions run from 1 to 8; i = 15
            // gives 8.
            a.setInteger("direction", 1 + i % 8);
        } else {
            r.sprite = loadSprite(world, pictures[i % 3]);
            r.color = {1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f};
            r.flipX = i % 2 == 0;
        }
    }
}

std::vector<Text*> buildTextGrid(World& world) {
    world.scenes().setContentRoot(LUMINATA_DEFAULT_CONTENT_DIR);
    std::vector<Text*> texts;
    GameObject* root = world.createObject("Canvas");
    root->addComponent<Canvas>();
    for (int i = 0; i < 200; ++i) {
        auto o = std::make_unique<GameObject>("t" + std::to_string(i));
        o->setLocalPosition({-310.0f + 207.0f * (i % 4), 720.0f - 29.0f * (i / 4), 0});
        setRectSize(*o, {200, 28});
        Text& t = o->addComponent<Text>();
        t.fontSize = 22;
        t.text = i % 4 == 0 ? "<color=#ffd166>★</color>水素" + std::to_string(i) : "二酸化炭素 " + std::to_string(i);
        // The pointer stays good after the move below, which hands over ownership without moving
        // the object. The world owns the texts, so the list must not be used after it.
        texts.push_back(&t);
        root->addChild(std::move(o));
    }
    return texts;
}
