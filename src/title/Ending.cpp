/*
 * Plays the credits page by page and then leads the player back into the field. start blanks the
 * texts and launches credit, which shows each page of tex by calling Show twice, once to fade in
 * and once to fade out. After the last page it dims the music, writes the story flags and loads
 * the camera scene. From there OnSceneLoaded takes over: each loaded scene triggers the next step,
 * until the village is active and the ending's own scene is unloaded.
 */
#include "title/Ending.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data/FlagDatas.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "title/PlayerFacing.h"
#include "title/Title.h"

namespace {
const auto registration = ComponentType<Ending>("Ending")
                              .field("flagDB", &Ending::flagDB)
                              .field("tex", &Ending::tex)
                              .field("flag", &Ending::flag);

// Searches depth first and tests the object itself before its children, so a root called "Title"
// is found too.
GameObject* findIn(GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findIn(*child, name)) return found;
    return nullptr;
}

void setAlpha(Text* text, float a) {
    if (text) text->color.a = a;
}
}  // namespace

std::vector<int> Ending::defaultFlags() {
    std::vector<int> values(kFlagCount, -1);
    values[4] = 1;
    values[7] = 2;
    values[10] = 1;
    values[26] = 1;
    return values;
}

void Ending::start() {
    findObjects();
    // The texts start fully transparent because textShow fades from whatever alpha it finds.
    setAlpha(TitleTex, 0.0f);
    if (TitleTex) {
        TitleTex->text.clear();
        TitleTex->color = {0.5f, 0.7f, 1.0f, 0.0f};
    }
    for (Text* line : TextTex)
        if (line) {
            line->text.clear();
            line->color = {1.0f, 1.0f, 1.0f, 0.0f};
        }
    startRoutine(credit());
}

// Inside the ending's own scene first: the field's scenes may still hold
// objects of the same names while they unload.
void Ending::findObjects() {
    if (Scene* scene = gameObject().scene())
        for (GameObject* root : scene->rootObjects())
            if ((TitleObj = findIn(*root, "Title"))) break;
    // The search of the whole world is only the fallback for when the own scene holds no such
    // object.
    if (!TitleObj) TitleObj = world().find("Title");
    if (!TitleObj) contentError("the ending scene has no object \"Title\"");
    if (TitleObj) {
        TitleTra = TitleObj->getComponent<RectTransform>();
        TitleTex = TitleObj->getComponent<Text>();
    }
    for (int i = 0; i < kLines; ++i) {
        const std::string name = "Text" + std::to_string(i + 1);
        GameObject* line = TitleObj ? TitleObj->findChild(name) : nullptr;
        if (TitleObj && !line) contentError("the ending's \"Title\" has no child \"" + name + "\"");
        TextObj[static_cast<size_t>(i)] = line;
        TextTra[static_cast<size_t>(i)] = line ? line->getComponent<RectTransform>() : nullptr;
        TextTex[static_cast<size_t>(i)] = line ? line->getComponent<Text>() : nullptr;
    }
    // A source or flag store that is already set is kept; only a missing one is looked up.
    if (!audioS) audioS = gameObject().getComponent<AudioSource>();
    if (!flagDB) flagDB = world().services().find<FlagDatas>("FlagDatas");
}

// Any position outside the table reads as empty text, so pages may have fewer cells than the
// screen has lines. The static string keeps the returned reference valid in that case.
const std::string& Ending::cell(int page, int column) const {
    static const std::string empty;
    if (page < 0 || static_cast<size_t>(page) >= tex.size()) return empty;
    const auto& row = tex[static_cast<size_t>(page)];
    if (column < 0 || static_cast<size_t>(column) >= row.size()) return empty;
    return row[static_cast<size_t>(column)];
}

Routine Ending::textShow(Text* text, int frames, float target) {
    if (!text) co_return;
    const float a0 = text->color.a;
    for (int i = 0; i < frames; ++i) {
        // Moves evenly from the starting alpha: from 0 to 1 in 20 frames, step 10 gives 0.5 and
        // the last step 0.95. The assignment after the loop supplies the exact target.
        text->color.a = a0 + (target - a0) * static_cast<float>(i) / static_cast<float>(frames);
        co_await nextFrame();
    }
    text->color.a = target;
}

// Fades one page towards target: the title first, then a line every 20 frames, then the hold. The
// fades are started without being awaited, so the waits here alone set the pace. Three lines with
// a hold of 200 take about 60 + 3 * 20 + 200 = 320 frames.
Routine Ending::Show(int page, int hold, float target) {
    if (TitleTex) TitleTex->text = cell(page, 0);
    startRoutine(textShow(TitleTex, 20, target));
    co_await ::frames(60);
    for (int c = 1; c <= kShownLines; ++c) {
        Text* line = TextTex[static_cast<size_t>(c - 1)];
        const std::string& words = cell(page, c);
        if (line) line->text = words;
        // The first empty cell ends the page, so cells after a gap are not shown. The hold still
        // applies, which keeps short pages up as long after their last line as full ones.
        if (words.empty()) {
            co_await ::frames(hold);
            co_return;
        }
        startRoutine(textShow(line, 20, target));
        co_await ::frames(20);
    }
    co_await ::frames(hold);
}

Routine Ending::credit() {
    if (audioS) audioS->play();
    co_await seconds(3);
    co_await Show(0, 300, 1);
    // The same page again with target 0: the texts are rewritten unchanged while their alpha
    // falls, in the same order as they appeared.
    co_await Show(0, 60, 0);
    for (int p = 1; p < kPages; ++p) {
        co_await Show(p, 200, 1);
        co_await Show(p, 60, 0);
    }
    // Faded down, not stopped: the source goes silent on its own at 0.
    vol = audioS ? audioS->volume : 0.0f;
    for (int j = 1; j <= 180; ++j) {
        // Measured from the starting volume, not the current one, so the fall is even: half at
        // step 90 and exactly 0 at step 180.
        if (audioS) audioS->volume = vol * static_cast<float>(180 - j) / 180.0f;
        co_await nextFrame();
    }
    co_await seconds(3);
    if (flagDB) {
        // The shortest of the three lengths limits the copy, so neither list is overrun; events
        // beyond it keep their values.
        const size_t n = std::min({flag.size(), flagDB->Event.size(), static_cast<size_t>(kFlagCount)});
        std::copy_n(flag.begin(), n, flagDB->Event.begin());
    }
    // Noted now because OnSceneLoaded needs the name at the end to unload this scene.
    if (Scene* scene = gameObject().scene()) title = scene->name();
    SysDB.bgmOff = true;
    SceneManager& scenes = world().scenes();
    if (sceneLoadedToken_) scenes.sceneLoaded.remove(sceneLoadedToken_);
    // Subscribed before the load is requested, so the camera scene's arrival cannot be missed.
    // Loading additively keeps this component alive to receive it.
    sceneLoadedToken_ = scenes.sceneLoaded.add(
        [this](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); }, lifeToken());
    scenes.loadScene("Scenes/MainCamera", LoadSceneMode::Additive);
}

// The same way into the field as a new game, without the reset: party, items
// and money stay as the story left them.
void Ending::OnSceneLoaded(Scene& scene, LoadSceneMode) {
    SceneManager& scenes = world().scenes();
    if (scene.name() == "MainCamera") {
        if (GameObject* player = world().find("Player")) {
            // The player is placed as soon as the camera scene brings the object in, before the
            // village is requested.
            player->setPosition(Title::kStartPosition);
            facePlayerRight(*player);
        }
        scenes.loadScene("Scenes/Village1", LoadSceneMode::Additive);
    } else if (scene.name() == "Village1") {
        // The village takes over as active scene before the ending is unloaded.
        scenes.setActiveScene(&scene);
        // The last step is reached, so later scene loads must not run this handler again; 0 marks
        // that no subscription is held.
        scenes.sceneLoaded.remove(sceneLoadedToken_);
        sceneLoadedToken_ = 0;
        scenes.unloadSceneAsync(title);
    }
}
