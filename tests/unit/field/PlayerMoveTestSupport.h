/*
 * Builds a small field world for the player movement tests and steps it one frame at a time. The
 * constructor clears global state, creates the camera scene with message window and player, and,
 * unless told otherwise, an empty map for layer() and paint() to fill. Each frame() then feeds an
 * input state, steps the world, mixes that frame's audio and turns its first sample into a number
 * in heard. SysDB, the random generator and the error count are global, so two such worlds alive
 * at once would disturb each other.
 */
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/SysDB.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/TileSet.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/PlayerMove.h"
#include "field/PlayerMoveFootprintFade.h"

// An aggregate, so a test names just the fields it changes: {.body = true, .mapInCode = false}
// leaves figure false.
struct PlayerWorldOptions {
    bool body = false;    // a kinematic body that walls stop
    bool figure = false;  // an animator with the test figure
    bool mapInCode = true;  // a map scene whose "Grid" the test paints
};

// The field as the player sees it, built in code: the camera scene with the
// player (step clips whose loudness tells them apart, the footprint template,
// the message window) and a map whose "Grid" holds layers painted with named
// tiles. One physics step per frame, so steps are counted in frames.
struct PlayerWorld {
    static constexpr int kSoundKinds = 6;

    // Members are destroyed in reverse order, and the world is given pointers to this object as
    // services, so it must stay declared before the world.
    Audio audio;  // outlives the world
    World world;
    TileSet tiles{"test"};
    // Owns the sprites that footPrint points to. Each is allocated on its own, so its address
    // holds while the vector grows.
    std::vector<std::unique_ptr<Sprite>> prints;
    Scene* camera = nullptr;
    Scene* map = nullptr;
    GameObject* player = nullptr;
    PlayerMove* move = nullptr;
    GameObject* grid = nullptr;
    GameObject* mapEffect = nullptr;
    GameObject* messageName = nullptr;
    GameObject* messageText = nullptr;
    std::vector<int> heard;  // sound kind heard after each frame, -1 for none

    using Options = PlayerWorldOptions;

    PlayerWorld() : PlayerWorld(Options{}) {}
    explicit PlayerWorld(Options options) {
        SysDB.reset();
        // A fixed seed gives each test the same random draws on every run.
        Random::global().reseed(11);
        resetContentErrorCount();
        world.makeCurrent();
        // At any rate other than the frame rate, the tests' distances and step counts would no
        // longer match their frame counts.
        world.setPhysicsStepsPerSecond(World::kFramesPerSecond);
        world.scenes().setContentRoot(LUMINATA_CONTENT_DIR);
        world.services().add("Audio", &audio);
        world.services().add("AudioLibrary", &audio.library());

        camera = world.scenes().createScene("MainCamera");
        mapEffect = world.createObject("MapEffect", camera);
        buildMessageWindow();

        player = world.createObject("Player", camera);
        player->setPosition({0.5f, 0.7f, 0.0f});
        auto& source = player->addComponent<AudioSource>();
        source.playOnAwake = false;
        if (options.body) {
            auto& body = player->addComponent<Rigidbody2D>();
            // Without gravity or rotation, the body moves only as the player's own steps move it.
            body.bodyType = RigidbodyType2D::Kinematic;
            body.gravityScale = 0.0f;
            body.fixedRotation = true;
            player->addComponent<CircleCollider2D>().radius = 0.25f;
        }
        if (options.figure) {
            std::string error;
            player->addComponent<Animator>().controller =
                loadAnimationController(world, "art/test/figure.anim.json", error);
        }
        GameObject* print = world.createObject("print", nullptr);
        print->setParent(player, false);
        print->addComponent<SpriteRenderer>();
        print->addComponent<FootprintFade>();
        // The template stays hidden under the player and not under mapEffect, so the child count
        // there is that of the copies alone.
        print->setActive(false);

        move = &player->addComponent<PlayerMove>();
        // Clip k holds four samples of 0.01 * (k + 1): its loudness carries its number, which
        // frame() reads back.
        for (int k = 0; k < kSoundKinds; ++k)
            move->SE.push_back(std::make_shared<const AudioClip>(
                "step", 1, std::vector<float>(4, 0.01f * static_cast<float>(k + 1))));
        move->preFoot = print;
        for (int i = 0; i < 12; ++i) {
            prints.push_back(std::make_unique<Sprite>("print" + std::to_string(i), nullptr, Vec2{1, 1}, SpriteRequest{}));
            move->footPrint.push_back(prints.back().get());
        }

        // Without a map in code, map and grid stay null and layer() has no parent for its layers;
        // the test loads and activates a scene itself.
        if (!options.mapInCode) return;
        map = world.scenes().createScene("Field");
        grid = world.createObject("Grid", map);
        grid->addComponent<Grid>();
        world.scenes().setActiveScene(map);
    }
    ~PlayerWorld() { SysDB.reset(); }

    // The camera scene must exist already, since the canvas is created in it. The name and text
    // objects are kept for tests to read; M_message can be reached only through the canvas.
    void buildMessageWindow() {
        GameObject* canvas = world.createObject("Canvas", camera);
        canvas->addComponent<RectTransform>();
        messageName = world.createObject("M_name", nullptr);
        messageName->setParent(canvas, false);
        GameObject* nameLabel = world.createObject("label", nullptr);
        nameLabel->setParent(messageName, false);
        nameLabel->addComponent<Text>();
        GameObject* frame = world.createObject("M_message", nullptr);
        frame->setParent(canvas, false);
        messageText = world.createObject("M_text", nullptr);
        messageText->setParent(canvas, false);
        messageText->addComponent<Text>();
    }

    // A layer under "Grid" drawn at `order`.
    Tilemap& layer(const std::string& name, int order = 0) {
        // A layer made later becomes a later child, which at equal drawing order lies further up.
        GameObject* o = world.createObject(name, nullptr);
        o->setParent(grid, false);
        auto& map = o->addComponent<Tilemap>();
        o->addComponent<TilemapRenderer>().sortingOrder = order;
        return map;
    }
    // Looks through the ids made so far, skipping gaps, and makes a tile only for a new name, so
    // one name gives one shared tile.
    const Tile* named(const std::string& name) {
        for (int id = 0; id < tiles.idLimit(); ++id)
            if (const Tile* t = tiles.tile(id); t && t->name() == name) return t;
        return tiles.make(-1, name, TileImage{});
    }
    // Cells x0..x1, y0..y1 of `layer` get the tile called `name`.
    void paint(Tilemap& layer, int x0, int y0, int x1, int y1, const std::string& name) {
        // Both ends are included: 0, 1, 0, 1 paints the single cell (0, 1). An end below its start
        // paints nothing.
        const Tile* t = named(name);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) layer.setTile({x, y, 0}, t);
    }

    // Starts from an empty state, so a key that is not listed counts as released in that frame.
    static InputState keys(std::initializer_list<Key> held) {
        InputState s;
        for (Key k : held) s.keys[static_cast<size_t>(k)] = true;
        return s;
    }
    // Takes canvas coordinates and converts them to screen ones. With held false the pointer keeps
    // its place but is up, which ends a tap.
    static InputState pointer(Vec2 canvasPoint, bool held = true) {
        InputState s;
        s.pointerHeld = held;
        s.pointer = canvasToScreen(canvasPoint);
        return s;
    }

    // One frame (one physics step); records which step sound, if any, it made.
    void frame(const InputState& state = {}) {
        // Input goes in before the step that reads it, and the mix comes after, so a sound started
        // in this step is heard in this frame.
        world.input().beginFrame(state);
        world.stepFrame();
        std::vector<float> out(2 * kAudioSamplesPerFrame);
        audio.mixer().mix(out.data(), kAudioSamplesPerFrame);
        // The divisor takes a step to arrive at three times its clip's level: kind 3 has samples
        // of 0.04, arrives as 0.12, and 0.12 / 0.03 - 1 gives 3 again.
        heard.push_back(out[0] > 0.001f ? static_cast<int>(std::lround(out[0] / 0.03f)) - 1 : -1);
    }
    void frames(int n, const InputState& state = {}) {
        for (int i = 0; i < n; ++i) frame(state);
    }
    Vec2 position() const { return player->position().xy(); }
};
