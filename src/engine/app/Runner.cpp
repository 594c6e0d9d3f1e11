/*
 * Runs the game from parsed options to an exit status, in a window or headless. The content
 * folder, the input script, the random seed, the clock and the save store are settled first, in
 * that order, and a failure there returns before any world exists. Then a loop numbered from frame
 * 1 gathers one input state, steps the world once, draws if there is a target, and writes the
 * dumps due for that frame. A non-zero status ends the loop, after which the recording and frame
 * statistics are still written. The store, window and offscreen surface are held outside the
 * world's scope, so the world is destroyed before them.
 */
#include "engine/app/Runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "engine/app/FrameStats.h"
#include "engine/app/SdlWindow.h"
#include "engine/app/StateDump.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/WorldDrawer.h"
#include "engine/store/SaveStoreOpening.h"

namespace {

void fail(const std::string& message) { std::fprintf(stderr, "luminata: %s\n", message.c_str()); }

// The option wins, then a non-empty LUMINATA_CONTENT, then the folder compiled in. An empty
// variable counts as unset.
std::filesystem::path findContent(const RunOptions& o) {
    if (o.contentDir) return *o.contentDir;
    if (const char* env = std::getenv("LUMINATA_CONTENT"); env && *env) return env;
    return LUMINATA_DEFAULT_CONTENT_DIR;
}

// Lets an input script aim at an object by name. The first component that reports a hit rectangle
// decides; an unknown name gives nullopt, which is left to the script player to handle.
std::optional<Vec2> hitCentre(World& world, std::string_view name) {
    GameObject* o = world.find(name);
    if (!o) return std::nullopt;
    for (auto& c : o->components())
        if (auto r = c->canvasHitRect()) return r->center();
    // No hit rectangle: an object of a screen-space canvas sits at its pixel position.
    return screenToCanvas(o->position().xy());
}

// The pointer position counts even while the pointer is not held, so a mere move ends a run of
// skippable frames.
bool sameInput(const InputState& a, const InputState& b) {
    return a.pointerHeld == b.pointerHeld && a.pointer.x == b.pointer.x && a.pointer.y == b.pointer.y &&
           a.keys == b.keys;
}

bool writeDump(World& world, GameHooks& hooks, const std::filesystem::path& file) {
    nlohmann::json j = dumpWorld(world);
    // Empty defaults come first, so the dump has all five records even without a dump hook. A game
    // key with the same name as one of the engine's replaces it.
    nlohmann::json game = {{"SysDB", nlohmann::json::object()},
                           {"myDB", nlohmann::json::object()},
                           {"allies", nlohmann::json::array()},
                           {"items", nlohmann::json::object()},
                           {"flags", nlohmann::json::object()}};
    if (hooks.dump) hooks.dump(game);
    for (auto& [k, v] : game.items()) j[k] = v;
    // The error code is not examined here: if the folder cannot be made, the file does not open
    // and the stream check below reports it.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out << j.dump(2) << "\n";
    if (!out) {
        fail("cannot write dump " + file.string());
        return false;
    }
    return true;
}

}  // namespace

int runGame(const RunOptions& o, GameHooks& hooks) {
    if (o.help) {
        std::fputs(runOptionsUsage(), stdout);
        return 0;
    }
    const std::filesystem::path content = findContent(o);
    std::error_code ec;
    if (!std::filesystem::is_directory(content, ec)) {
        fail("content folder not found: " + content.string() + " (use --content DIR)");
        return 1;
    }

    // The script is loaded before any store or window is opened, so a bad one ends the run with
    // status 2 and nothing to undo.
    std::unique_ptr<InputScriptPlayer> script;
    if (o.input) {
        try {
            script = std::make_unique<InputScriptPlayer>(loadInputScript(*o.input));
        } catch (const InputScriptError& e) {
            fail(e.what());
            return 2;
        }
    }

    // Only a windowed run without a given seed takes one from the clock. A headless run keeps the
    // option's value, 0 by default, so that it can be repeated; the value used also goes into the
    // recording.
    uint64_t seed = o.seed;
    if (!o.seedGiven && !o.headless)
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::global().reseed(seed);
    // Headless runs see the same date and time on every run. This must come before the store is
    // opened, because the store is given the global clock.
    if (o.headless) Clock::setGlobal(std::make_unique<FixedClock>(LocalDateTime{2026, 4, 1, 12, 0, 0}));

    // Lives outside the world's block because the world is handed a pointer to the notice and the
    // setup hook a reference to the store; both must outlast the world.
    OpenedSaveStore opened;
    try {
        opened = openSaveStore(SqliteStore::fileIn(o.saveDir ? *o.saveDir : SqliteStore::defaultSaveDir()),
                               Clock::global());
    } catch (const StoreError& e) {
        fail(e.what());
        return 1;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SurfaceTarget> offscreen;
    if (!o.headless) {
        try {
            window = std::make_unique<SdlWindow>("ルミナータ");
        } catch (const std::exception& e) {
            fail(std::string(e.what()) + " (use --headless to run without a display)");
            return 1;
        }
    }

    // The inner block destroys the world, and whatever it still holds, before the window and
    // offscreen surface are released below.
    int status = 0;
    {
        World world;
        world.makeCurrent();
        world.scenes().setContentRoot(content);
        // The title tells the player once about a store file that was set aside.
        if (!opened.notice.setAside.empty()) world.services().add("SaveStoreNotice", &opened.notice);
        std::string error;
        if (hooks.setup && !hooks.setup(world, *opened.store, o, error)) {
            fail(error);
            return 1;
        }
        if (!world.scenes().loadSceneNow(o.scene)) {
            fail("cannot start: " + world.scenes().lastError());
            if (hooks.shutdown) hooks.shutdown();
            return 1;
        }

        // Zero means no last frame: the loop then runs until the window closes, the scenes are
        // gone or an error sets the status. A headless run without a frame count stops at the
        // latest frame something asks for: screenshots at 120, a dump at 90 and a script ending at
        // 100 give 120, and nothing at all gives 1.
        int64_t last = o.frames.value_or(0);
        if (o.headless && !o.frames) {
            last = 1;
            for (auto& s : o.screenshots) last = std::max(last, s.frame);
            for (auto& d : o.dumps) last = std::max(last, d.frame);
            if (script) last = std::max(last, script->lastFrame());
        }
        InputRecorder recorder;
        // Loads that failed during start-up are taken as the baseline, so only later ones are
        // reported by the loop.
        int failedLoads = world.scenes().failedLoads();
        bool contentFailed = false;
        FrameStats stats;
        // Script input read ahead while looking for idle frames to skip: the state
        // of frame `aheadFrame`, which differs from the frame before it.
        std::optional<InputState> ahead;
        int64_t aheadFrame = 0;
        // Hands out the state read ahead, once, instead of asking the player for the same frame
        // again. Object names in the script are resolved against the world as it stands at the
        // moment of the call.
        auto scriptState = [&](int64_t frame) {
            if (ahead && aheadFrame == frame) return *std::exchange(ahead, std::nullopt);
            return script->stateFor(frame, [&](std::string_view n) { return hitCentre(world, n); });
        };
        // Real-time pacing is measured from this one moment, not from frame to frame, so a late
        // frame does not push back those after it.
        const auto paceFrom = std::chrono::steady_clock::now();

        for (int64_t f = 1; status == 0 && (last == 0 || f <= last); ++f) {
            InputState state;
            // The window is polled even when a script plays, so that it can still be closed; the
            // script's state then replaces the player's input.
            if (window && !window->pollInput(state)) break;
            if (script) {
                try {
                    state = scriptState(f);
                } catch (const InputScriptError& e) {
                    fail(e.what());
                    status = 3;
                    break;
                }
            }
            // Recorded before the step, so the recording holds exactly the state that the world is
            // about to receive for frame f.
            if (o.record) recorder.record(f, state);
            world.input().beginFrame(state);

            const bool shot = std::any_of(o.screenshots.begin(), o.screenshots.end(),
                                          [&](auto& s) { return s.frame == f; });
            RenderTarget* target = window.get();
            const bool measured = o.frameStatsFrom && f >= *o.frameStatsFrom;
            // Headless frames are drawn only when needed, and the surface is made at the first
            // such frame. Asking for statistics makes every frame draw, including those before the
            // first measured one, so a measured frame always has a target.
            if (!target && (shot || o.frameStatsFrom)) {
                if (!offscreen) offscreen = std::make_unique<SurfaceTarget>(Screen::width(), Screen::height());
                target = offscreen.get();
            }
            using StatsClock = std::chrono::steady_clock;
            const auto began = StatsClock::now();
            auto drawn = began, drawEnd = began;
            // The callback runs inside the step and splits its time: up to `drawn` is the
            // simulation, from there to `drawEnd` the drawing. Screenshots are saved after
            // `drawEnd`, so writing files does not count as drawing.
            world.stepFrame([&] {
                drawn = StatsClock::now();
                if (!target) return;
                drawWorld(world, *target);
                drawEnd = StatsClock::now();
                for (auto& s : o.screenshots)
                    if (s.frame == f) {
                        std::string err;
                        if (!target->savePng(s.path, err)) {
                            // The frame is still finished, with its dumps, before the status ends
                            // the loop.
                            fail(err);
                            status = 1;
                        }
                    }
            });
            if (measured) {
                const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
                stats.add(ms(drawn - began), ms(drawEnd - drawn));
            }
            if (window) window->present();
            // Frame 3 is due 50000 microseconds after the start and frame 60 a full second after
            // it; multiplying before dividing keeps the rounding from adding up.
            if (o.realTime && !window)
                std::this_thread::sleep_until(paceFrom + std::chrono::microseconds(f * 1000000 / 60));
            for (auto& d : o.dumps)
                if (d.frame == f && !writeDump(world, hooks, d.path)) status = 1;
            // A scene that cannot be loaded is reported and play goes on where it
            // was; a headless run still ends with the content error's status.
            if (world.scenes().failedLoads() > failedLoads) {
                failedLoads = world.scenes().failedLoads();
                fail("frame " + std::to_string(f) + ": " + world.scenes().lastError() + "; play goes on");
                contentFailed = true;
            }
            if (world.scenes().sceneCount() == 0 && status == 0) break;  // everything unloaded: nothing left to run

            // Finds the last frame that may be skipped, narrowing `through` step by step. At frame
            // 10 with a screenshot at 50, it is at most 49; if the script's input changes at 30,
            // it becomes 29 and the state of 30 is kept in `ahead`. After skipping 19 frames f is
            // 29, and the loop's increment runs 30 in full.
            if (o.skipIdleFrames && !window && status == 0) {
                // Frames that are drawn or dumped, and the last, run in full; so does
                // any frame whose input differs from this one's.
                int64_t through = last;
                for (auto& s : o.screenshots)
                    if (s.frame > f) through = std::min(through, s.frame - 1);
                for (auto& d : o.dumps)
                    if (d.frame > f) through = std::min(through, d.frame - 1);
                through = world.idleThrough(through);
                std::string error;
                if (script) {
                    for (int64_t g = f + 1; g <= through; ++g) {
                        InputState next;
                        try {
                            next = scriptState(g);
                        } catch (const InputScriptError& e) {
                            // A script error ahead does not stop the run at once: the frames
                            // before the bad one are skipped first, and only then is the error
                            // reported with status 3.
                            next = state;
                            through = g - 1;
                            error = e.what();
                        }
                        if (!error.empty()) break;
                        if (!sameInput(next, state)) {
                            ahead = next;
                            aheadFrame = g;
                            through = g - 1;
                            break;
                        }
                    }
                }
                f += world.skipIdleFrames(through);
                if (!error.empty()) {
                    fail(error);
                    status = 3;
                }
            }
        }
        // A worse status already set is kept. In a window, a failed scene load does not affect the
        // exit status.
        if (contentFailed && o.headless && status == 0) status = 1;
        if (o.frameStatsFrom) std::printf("%s\n", stats.report().c_str());
        if (o.record) {
            // Written after a script error too, so the input up to that point is not lost. The
            // world's frame number is used because skipped frames were not recorded one by one.
            std::ofstream out(*o.record, std::ios::binary);
            out << recorder.finish(world.frame(), seed);
            if (!out) {
                fail("cannot write " + o.record->string());
                status = 1;
            }
        }
        if (hooks.shutdown) hooks.shutdown();
    }
    // SDL objects must be released before SDL_Quit shuts the library down.
    window.reset();
    offscreen.reset();
    Clock::setGlobal(nullptr);
    SDL_Quit();
    return status;
}

int runGameMain(int argc, char** argv, GameHooks& hooks) {
    // Drops the program name, so the parser sees only the options.
    std::vector<std::string> args(argv + 1, argv + argc);
    RunOptions o;
    try {
        o = parseRunOptions(args);
    } catch (const OptionError& e) {
        std::fprintf(stderr, "luminata: %s\n%s", e.what(), runOptionsUsage());
        return 2;
    }
    return runGame(o, hooks);
}
