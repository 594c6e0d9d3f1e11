/*
 * Builds battle figures from species records, together with the animations they share. The builder
 * chooses a picture for the side, takes its controller from a static cache, and hangs on the
 * attack effect and sound that belong to the kind derived from the species' growth. The lunge and
 * the hover are made of sprite frames with shifted pivots, so the animation shows movement without
 * changing the object's position.
 */
#include "battle/MonsterFigure.h"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "battle/Monster.h"
#include "data/MonsterStates.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr float kFeet = 0.12f;  // pivot height: the figures' atoms sit a little above the picture's bottom
constexpr float kFps = 30.0f;
// Sideways pivot shifts of the attack, in picture widths towards the other side:
// a short draw back, the thrust (at its furthest when the hit lands, 20 frames in)
// and the way back.
constexpr float kLunge[] = {-0.025f, -0.05f, -0.05f, -0.05f, -0.025f, 0.0f, 0.05f, 0.1f, 0.15f,
                            0.2f,    0.2f,   0.2f,   0.15f,  0.1f,   0.1f, 0.05f, 0.05f, 0.0f};
// Heights of the casting hover, in picture heights.
constexpr float kHover[] = {0.0f, 0.02f, 0.04f, 0.05f, 0.04f, 0.02f};

// An .svg wins over a .png of the same name, and an empty reference gives an empty path, which
// later means no controller.
std::string pictureFile(const std::filesystem::path& root, const std::string& ref) {
    if (ref.empty()) return {};
    std::error_code ec;
    for (const char* ext : {".svg", ".png"})
        if (std::filesystem::is_regular_file(root / "art" / (ref + ext), ec)) return "art/" + ref + ext;
    return "art/" + ref + ".svg";  // reported as missing when loaded
}

// dx and up move the drawn picture (in its widths and heights) by moving the pivot
// the other way; a flipped picture is mirrored about its pivot, so there it is the same way.
Sprite* shifted(World& world, const std::string& path, float ppu, float dx, float up) {
    SpriteRequest r;
    r.pixelsPerUnit = ppu;
    // For an unflipped picture dx 0.2 puts the pivot at 0.3, so the picture is drawn 0.2 widths
    // further right.
    r.pivot = {0.5f - dx, kFeet - up};
    return loadSprite(world, path, r);
}

using AnimCache = std::map<std::pair<uint64_t, bool>, std::unique_ptr<AnimationController>>;
// The map owns the controllers until the program ends; callers get plain pointers and must not
// delete them.
AnimCache& controllers() {
    static AnimCache cache;
    return cache;
}

AnimationController::Condition is(const AnimationController& c, const char* param, bool value) {
    // Bool parameters are compared as numbers, 1 for true and 0 for false.
    return {c.findParameter(param), AnimationController::Op::Equal, value ? 1.0f : 0.0f};
}
}  // namespace

// The order of the tests matters: Water decides before growth is looked at. Then AttackGrow 8
// against MagicGrow 5 punches, 7 against 5 slashes, 5 against 8 is a gas, and 5 against 7 or equal
// values bite.
AttackKind attackKindOf(const MonsterData& s) {
    if (s.Water > 0) return AttackKind::Liquid;
    if (s.AttackGrow > s.MagicGrow + 2) return AttackKind::Punch;
    if (s.AttackGrow > s.MagicGrow) return AttackKind::Slash;
    if (s.MagicGrow - s.AttackGrow >= 3) return AttackKind::Gas;
    return AttackKind::Bite;
}

MonsterFigureParts monsterFigureParts(World& world, const GameObject* effectsRoot) {
    MonsterFigureParts parts;
    // A missing effect still adds a null entry, so the list index stays equal to the attack kind.
    for (int k = 0; k < kAttackKinds; ++k)
        parts.attackEffects.push_back(effectsRoot ? effectsRoot->findChild("Attack" + std::to_string(k)) : nullptr);
    if (auto* sounds = world.services().find<AudioLibrary>())
        if (const auto* table = sounds->table("attack_se")) parts.attackSE = *table;
    return parts;
}

FigurePicture figurePicture(const MonsterData& s, bool enemySide) {
    // The dedicated enemy picture is drawn unflipped; only the fallback to FileName is mirrored.
    if (enemySide && !s.FileNameMiror.empty()) return {s.FileNameMiror, false};
    return {s.FileName, enemySide && !s.FileName.empty()};
}

AnimationController* monsterFigureController(World& world, const FigurePicture& picture, bool enemySide,
                                             float ppu) {
    const std::string path = pictureFile(world.scenes().contentRoot(), picture.path);
    if (path.empty()) return nullptr;
    Sprite* still = shifted(world, path, ppu, 0, 0);
    if (!still) return nullptr;
    // The lookup inserts an empty slot for a new key; it is filled at the end of the function, and
    // later calls return early with it.
    auto& slot = controllers()[{still->serial(), enemySide}];
    if (slot) return slot.get();

    // Enemies lunge to +x and the party to -x; a flipped picture needs the opposite sign. A
    // flipped enemy gets -1, so the 0.2 thrust puts the pivot at 0.7, which mirrors to a shift
    // right.
    const float towards = (enemySide ? 1.0f : -1.0f) * (picture.flipX ? -1.0f : 1.0f);
    auto c = std::make_unique<AnimationController>();
    c->source = path + " (battle figure)";
    c->parameters = {{"attack", AnimationController::ParamType::Bool, 0},
                     {"magic", AnimationController::ParamType::Bool, 0}};
    AnimationController::Clip idle{"idle", {still}, kFps, true, {}, {}};
    AnimationController::Clip attack{"attack", {}, kFps, false, {}, "attackFinish"};
    // The 18 offsets at 30 frames a second make the lunge last 0.6 seconds.
    for (float x : kLunge) attack.frames.push_back(shifted(world, path, ppu, x * towards, 0));
    AnimationController::Clip magic{"magic", {}, 12.0f, true, {}, {}};
    for (float y : kHover) magic.frames.push_back(shifted(world, path, ppu, 0, y));
    // A shifted frame that failed to load falls back to the still picture, so no clip holds a null
    // frame.
    for (auto* clip : {&attack, &magic})
        for (Sprite*& f : clip->frames)
            if (!f) f = still;
    c->clips = {std::move(idle), std::move(attack), std::move(magic)};
    c->entry = 0;
    // The conditions look up parameters by name in c, so the parameters must already be set.
    // Entering "magic" also requires "attack" to be false, so the attack goes first when both are
    // on.
    c->transitions = {
        {-1, 1, false, false, {is(*c, "attack", true)}},
        {1, 0, true, false, {is(*c, "attack", false)}},
        {-1, 2, false, false, {is(*c, "magic", true), is(*c, "attack", false)}},
        {2, 0, false, false, {is(*c, "magic", false)}},
    };
    slot = std::move(c);
    return slot.get();
}

GameObject* buildMonsterFigure(World& world, const MonsterData& species, bool enemySide, const std::string& name,
                               GameObject* parent, const MonsterFigureParts& parts) {
    GameObject* figure = world.createObject(name);
    figure->setActive(false);  // wakes below with every field set
    if (parent) figure->setParent(parent, false);

    const FigurePicture picture = figurePicture(species, enemySide);
    auto& sprite = figure->addComponent<SpriteRenderer>();
    sprite.flipX = picture.flipX;
    sprite.sortingOrder = parts.sortingOrder;
    auto& animator = figure->addComponent<Animator>();
    animator.controller = monsterFigureController(world, picture, enemySide, parts.pixelsPerUnit);

    auto& monster = figure->addComponent<Monster>();
    const auto kind = static_cast<size_t>(attackKindOf(species));
    // A shorter or empty list leaves the field null, and the figure is still built.
    if (kind < parts.attackEffects.size()) monster.AttackEffect = parts.attackEffects[kind];
    if (kind < parts.attackSE.size()) monster.AttackSE = parts.attackSE[kind];

    GameObject* shade = world.createObject("shade");
    shade->setParent(figure, false);
    auto& shadow = shade->addComponent<SpriteRenderer>();
    SpriteRequest flat;
    flat.pixelsPerUnit = 100.0f;
    shadow.sprite = loadSprite(world, "art/battle/shade.svg", flat);
    // One step below the figure, so the shadow is drawn behind it.
    shadow.sortingOrder = parts.sortingOrder - 1;

    // Monster's awake looks for the Animator to register its listener, so activation has to wait
    // until that component exists.
    figure->setActive(true);
    return figure;
}
