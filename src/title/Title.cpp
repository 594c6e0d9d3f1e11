/*
 * Sets the title screen up and feeds its pointer input to the routines. start() finds the scene's
 * objects, fills the figure and button tables, hides the windows and starts titleMain(). From then
 * on update() passes the button group of the current mode to buttons.handle() with that group's
 * selection number, and the routines read and clear the number; mode and these numbers link the
 * two sides. Objects that aren't found are reported and left null, so the code tests pointers
 * before use.
 */
#include "title/Title.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "data/SaveLoad.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "ui/DelayedSound.h"

namespace {
const auto registration = ComponentType<Title>("Title")
                              .field("StatesData", &Title::StatesData)
                              .field("SaveData", &Title::SaveData)
                              .field("SE", &Title::SE)
                              .field("templates", &Title::templates);

// The opening's figures after entry 0 ("movie"); entries 8 and 16 are the same crab.
constexpr std::array<std::string_view, 16> kMovieNames{"horse1", "horse2", "bird1",     "bird2", "bird3", "Flare",
                                                       "back1",  "yadokari3", "Flare1", "light", "back",  "s1",
                                                       "Ag1",    "yadokari1", "yadokari2", "yadokari3"};

// Searches depth first, the object itself included, and returns the first match, or null.
GameObject* findIn(GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findIn(*child, name)) return found;
    return nullptr;
}

// The three group layouts that are tinted, and the two with a cursor.
ScreenButtons::Group tinted(int first, int last, bool shownOnly = false) {
    ScreenButtons::Group g;
    g.first = first;
    g.last = last;
    g.shownOnly = shownOnly;
    return g;
}
}  // namespace

// Found pointers, selection numbers and mode keep their defaults, so a copy looks up its own
// objects in start().
Title::Title(const Title& other)
    : Component(other),
      StatesData(other.StatesData),
      SaveData(other.SaveData),
      SE(other.SE),
      templates(other.templates) {}

// Inside the title's own scene first: other scenes may hold objects of the same
// names while they unload.
static GameObject* findTitleObject(const Title& title, std::string_view name) {
    if (Scene* scene = title.gameObject().scene())
        for (GameObject* root : scene->rootObjects())
            if (GameObject* found = findIn(*root, name)) return found;
    // The fallback when the title has no scene or its scene lacks the name.
    return title.world().find(name);
}

void Title::start() {
    SysDB.cameraMove = true;
    // Must come first: fillMovie() needs canvas, pushAtoms() needs atom, and findButtons() needs
    // nameWin and canvas.
    findObjects();
    fillMovie();
    pushAtoms();
    findButtons();
    for (GameObject* window : {saveWin, alertWin, nameWin, okWin, blackWin})
        if (window) window->setActive(false);
    // movie[0] holds the other figures and is shown by gameStart(); 7, 12 and 13 are shown during
    // opening().
    for (int hidden : {0, 7, 12, 13})
        if (movie[static_cast<size_t>(hidden)]) movie[static_cast<size_t>(hidden)]->setActive(false);
    startRoutine(titleMain());
}

void Title::findObjects() {
    auto find = [this](std::string_view name) {
        GameObject* found = findTitleObject(*this, name);
        if (!found) contentError("the title scene has no object \"" + std::string(name) + "\"");
        return found;
    };
    canvas = find("Canvas");
    GameObject* cameraObject = find("Main Camera");
    cameraAsp = cameraObject ? cameraObject->getComponent<Camera>() : nullptr;
    titleCursor = find("titleCursor");
    nameCursor = find("nameCursor");
    saveWin = find("SaveWindow");
    alertWin = find("AlertWindow");
    nameWin = find("NameWindow");
    okWin = find("OkWindow");
    GameObject* nameObject = find("playerName");
    nameText = nameObject ? nameObject->getComponent<Text>() : nullptr;
    blackWin = find("blackWindow");
    GameObject* fadeObject = find("TitleFade");
    fade = fadeObject ? fadeObject->getComponent<ScreenFade>() : nullptr;
    atom = find("AtomList");
    audioS = gameObject().getComponent<AudioSource>();
    saveLoad = gameObject().getComponent<SaveLoad>();
    // A store set beforehand is kept.
    if (!store) store = world().services().find<KeyValueStore>();
    // OnSceneLoaded() unloads the title scene by this name.
    if (Scene* scene = gameObject().scene()) title = scene->name();
}

void Title::fillMovie() {
    movie.fill(nullptr);
    movie[0] = canvas ? canvas->findChild("movie") : nullptr;
    if (!movie[0]) contentError("the title's canvas has no child \"movie\"");
    for (size_t i = 0; i < kMovieNames.size(); ++i) {
        // Names sit one place below their figures, since movie[0] is the parent: kMovieNames[6],
        // "back1", becomes movie[7]. The slots after 16 stay null.
        movie[i + 1] = movie[0] ? findIn(*movie[0], kMovieNames[i]) : nullptr;
        if (!movie[i + 1]) contentError("the opening has no figure \"" + std::string(kMovieNames[i]) + "\"");
    }
}

void Title::pushAtoms() {
    if (!atom) return;
    for (const auto& child : atom->children()) {
        auto* body = child->getComponent<Rigidbody2D>();
        if (!body) continue;
        // A whole number of degrees turned into radians: 90 gives pi/2, a push along (0, 1).
        const float radians = static_cast<float>(SysDB.randomInt(1, 360)) * std::numbers::pi_v<float> / 180.0f;
        const float force = static_cast<float>(SysDB.randomInt(1000, 3000));
        body->addForce(Vec2(std::cos(radians), std::sin(radians)) * force);
        body->addTorque(static_cast<float>(SysDB.randomInt(2000, 3000)));
    }
}

void Title::findButtons() {
    // The position in this list is the button number, so the order must match the constants in
    // Title and NameEntry: "Save0" is 3 (kSaveClose), "NoButton" is 7 (kDeleteNo), name1 to name52
    // take 8 to 59, and the two answers take 60 and 61, which makes 62 in all.
    std::vector<std::string> names{"titleButton1", "titleButton2", "titleButton3", "Save0", "Save1",
                                   "Save2",        "YesButton",    "NoButton"};
    for (int k = 1; k <= 52; ++k) names.push_back("name" + std::to_string(k));
    names.push_back("nameYes");
    names.push_back("nameNo");

    buttons.settings().kind = ButtonRectKind::CanvasLocal;
    buttons.settings().canvas = canvas;
    buttons.settings().camera = nullptr;  // the title's canvas is drawn over the screen
    // Every slot exists from the start, so a missing button leaves a null and doesn't shift the
    // numbers after it.
    buttons.Button.assign(names.size(), nullptr);
    GameObject* keyboard = nameWin ? nameWin->findChild("window") : nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool key = i >= static_cast<size_t>(NameEntry::kFirstKey) && i <= static_cast<size_t>(NameEntry::kLastKey);
        // Keys are looked up only inside the keyboard's window, the other buttons through the
        // title scene.
        GameObject* found = key ? (keyboard ? keyboard->findChild(names[i]) : nullptr) : findTitleObject(*this, names[i]);
        if (!found) contentError("title button \"" + names[i] + "\" is missing");
        buttons.Button[i] = found;
    }
    if (canvas) buttons.computeRects();
}

void Title::update() {
    const Input& input = world().input();
    // One group is handled per frame, so the buttons of a covered window can't fill their numbers.
    switch (mode) {
        case kModeTitle: {
            ScreenButtons::Group g = tinted(kNewGame, kOnline);
            g.cursor = titleCursor;
            buttons.handle(input, g, titleButtonNum);
            break;
        }
        case kModeSave:
            // Shown buttons only, because showPreview() turns load and delete off when there is no
            // save.
            buttons.handle(input, tinted(kSaveClose, kSaveDelete, true), saveButtonNum);
            break;
        case kModeAlert:
            buttons.handle(input, tinted(kDeleteYes, kDeleteNo), alertButtonNum);
            break;
        case kModeName: {
            ScreenButtons::Group g = tinted(NameEntry::kFirstKey, NameEntry::kLastKey);
            g.cursor = nameCursor;
            g.onCursor = [](int index, GameObject& cursor) {
                // The cursor is stretched to 2.5 across on these two keys and 1.2 on the rest.
                const bool wide = index == NameEntry::kDelete || index == NameEntry::kEnd;
                cursor.setLocalScale(wide ? Vec3(2.5f, 2.5f, 1.0f) : Vec3(1.2f, 2.5f, 1.0f));
            };
            buttons.handle(input, g, nameButtonNum);
            break;
        }
        case kModeConfirm:
            buttons.handle(input, tinted(NameEntry::kAccept, NameEntry::kRefuse), okButtonNum);
            break;
        default:
            break;
    }
}

void Title::playSE(int i, int delay) {
    // A number outside SE or a missing audio source plays nothing, so callers needn't check.
    if (i < 0 || i >= static_cast<int>(SE.size()) || !audioS) return;
    startRoutine(delayedSound(audioS, SE[static_cast<size_t>(i)], delay, 2.0f));
}
