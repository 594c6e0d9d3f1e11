// The confirmation, the swirl of the materials round the catalyst, and the
// new substance's appearance, after which the synthesis is committed.
#include <cmath>
#include <numbers>
#include <utility>

#include "battle/MonsterFigure.h"
#include "data/MyDB.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lab/BoxRules.h"
#include "lab/GeneRules.h"
#include "lab/MonsterGene.h"
#include "lab/ScreenParts.h"

using namespace ScreenParts;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Starting angles that agree with the resting places geneStart gives the four materials: slot 0 at
// pi/2 is (0, 100) from the centre and slot 3 at 0 is (300, 0), so the swirl starts without a
// jump.
constexpr float kPhase[4] = {kPi / 2.0f, -kPi / 2.0f, kPi, 0.0f};

// Touches only the object itself, not its children, which is why the window, its title and the
// five pictures are each faded by their own call. A null object is passed over.
void setAlpha(GameObject* o, float a) {
    if (Image* i = o ? o->getComponent<Image>() : nullptr) i->color.a = a;
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->color.a = a;
}

// The picture at its own size; no picture leaves an empty rectangle, the scale untouched.
void nativeSize(GameObject* o, Sprite* s) {
    Image* i = o ? o->getComponent<Image>() : nullptr;
    if (!i) return;
    i->sprite = s;
    if (s)
        i->setNativeSize();
    else
        setRectSize(*o, {0.0f, 0.0f});
}
}  // namespace

// Runs until figure_ no longer equals copy. geneFinish clears figure_ before it destroys the
// object, so the loop condition fails before copy is read again.
Routine MonsterGene::anim(GameObject* copy, GameObject* paste) {
    while (copy && copy == figure_) {
        if (const auto* r = copy->getComponent<SpriteRenderer>(); r && r->sprite) setImage(paste, r->sprite);
        co_await nextFrame();
    }
}

// Runs beside main, which takes no button while mode is 2; only a cancel gives mode back here,
// otherwise geneFinish does it.
Routine MonsterGene::geneStart(int num) {
    co_await frames(10);
    // itemNum is a catalyst code, also used to index itemSprite; the owned count sits in the item
    // list, which needs this separate index.
    const int catalyst = GeneRules::catalystItemIndex(itemNum);
    // Cleared after the ten frames, so a press left over from before cannot answer the question.
    checkButtonNum = -1;
    while (checkButtonNum != kConfirm && checkButtonNum != kCancel) co_await nextFrame();
    // Nothing has been spent at this point, so a cancel leaves the materials and the catalyst in
    // place.
    if (checkButtonNum == kCancel) {
        playSE(kSoundCancel);
        mode = 0;
        show(checkWin, false);
        co_return;
    }
    // From step 7 on, main stops filtering buttons and leave lets the player out.
    if (tutorial && TutorialNum == 6) TutorialNum = 7;
    playSE(kSoundConfirm);
    // A negative index becomes a huge size_t and fails the bound check, so no item is touched. The
    // count stops at 0.
    if (GeneRules::catalystConsumed(catalyst) && itemDB && static_cast<size_t>(catalyst) < itemDB->ItemDataList.size()) {
        int& held = itemDB->ItemDataList[static_cast<size_t>(catalyst)].Possess;
        held = held > 0 ? held - 1 : 0;
    }
    // The reaction's name over the circle, fading with it.
    GameObject* title = child(geneWin, "Reaction");
    setText(title, reaction_);
    setAlpha(geneWin, 0.0f);
    setAlpha(title, 0.0f);
    for (GameObject* g : geneMon) setAlpha(g, 0.0f);
    for (int j = 0; j < 4; ++j)
        nativeSize(geneMon[static_cast<size_t>(j)], speciesFigure(world(), monDB, monster[static_cast<size_t>(j)].ID));
    // Codes below 1 have no flask; the null sprite then empties the centre picture.
    Sprite* cat = itemNum > 0 && static_cast<size_t>(itemNum) < itemSprite.size() ? itemSprite[static_cast<size_t>(itemNum)] : nullptr;
    nativeSize(geneMon[4], cat);
    const Vec3 at[4] = {kCentre + Vec3{0, 100, 0}, kCentre + Vec3{0, -100, 0}, kCentre + Vec3{-300, 0, 0},
                        kCentre + Vec3{300, 0, 0}};
    for (int j = 0; j < 4; ++j)
        if (geneMon[static_cast<size_t>(j)]) geneMon[static_cast<size_t>(j)]->setLocalPosition(at[j]);
    if (geneMon[4]) geneMon[4]->setLocalPosition(kCentre);
    // Read before the swirl shrinks the pictures. geneFinish puts both scales back; otherwise the
    // next synthesis would take the shrunken size for the normal one.
    scaleGene = geneMon[0] ? geneMon[0]->localScale() : Vec3{1, 1, 1};
    scaleItemGene = geneMon[4] ? geneMon[4]->localScale() : Vec3{1, 1, 1};
    // geneFinish takes no argument and finds the chosen result here.
    numGene = num;
    show(geneWin, true);
    skip = true;
    for (int i = 0; i <= 59; ++i) {
        const float a = static_cast<float>(i) / 59.0f;
        setAlpha(geneWin, a);
        setAlpha(title, a);
        for (GameObject* g : geneMon) setAlpha(g, a);
        co_await nextFrame();
    }
    co_await seconds(0.5);
    playSE(kSoundSwirl);
    // Puts the four materials on an ellipse 300 wide and 100 high to each side, at angle t, with f
    // shrinking both radii.
    auto place = [this](float t, float f) {
        for (int j = 0; j < 4; ++j)
            if (GameObject* g = geneMon[static_cast<size_t>(j)])
                g->setLocalPosition(kCentre + Vec3{300.0f * f * std::cos(t + kPhase[j]), 100.0f * f * std::sin(t + kPhase[j]), 0});
    };
    for (int i = 0; i <= 29; ++i) {
        place(static_cast<float>(i) / 10.0f, 1.0f);
        co_await nextFrame();
    }
    // The angle runs on from the loop before, 2.9 to 3.0, while f goes from 1 at i = 30 through
    // 0.5 at i = 90 to 1/120 at i = 149, drawing everything into the centre.
    for (int i = 30; i <= 149; ++i) {
        const float f = static_cast<float>(150 - i) / 120.0f;
        if (geneMon[4]) geneMon[4]->setLocalScale(scaleItemGene * f);
        for (int j = 0; j < 4; ++j)
            if (GameObject* g = geneMon[static_cast<size_t>(j)]) g->setLocalScale(scaleGene * f);
        place(static_cast<float>(i) / 10.0f, f);
        co_await nextFrame();
    }
    playSE(kSoundSwirlEnd);
    co_await seconds(1.5);
    skip = false;
    startRoutine(geneFinish());
}

// Sets skip, the alphas and the scales itself, so it does not depend on geneStart having played to
// its end, only on numGene and the saved scales.
Routine MonsterGene::geneFinish() {
    const int num = numGene;
    skip = false;
    playSE(kSoundReveal);
    setAlpha(geneWin, 1.0f);
    setAlpha(child(geneWin, "Reaction"), 1.0f);
    for (GameObject* g : geneMon)
        if (g) g->setLocalScale({0, 0, 0});
    // The flash goes on the layer behind the pictures, so the new substance stands in front of it.
    GameObject* burst = nullptr;
    if (effect && geneWin) {
        GameObject* layer = child(geneWin, "EffectLayer");
        burst = world().instantiate(*effect, layer ? layer : geneWin);
        burst->setActive(true);
        burst->setLocalScale({5.0f, 1.5f, 1.0f});
        burst->setLocalPosition((geneMon[4] ? geneMon[4]->localPosition() : kCentre) + Vec3{0, 50, 0});
    }
    // Results follow the four materials, so num 1 is monster[5].
    const int species = monster[static_cast<size_t>(4 + num)].ID;
    GameObject* shown = geneMon[4];
    // The catalyst's picture is reused for the new substance, at the scale the catalyst had before
    // it shrank.
    if (shown) {
        nativeSize(shown, speciesFigure(world(), monDB, species));
        shown->setLocalScale(scaleItemGene);
        setAlpha(shown, 0.0f);
    }
    // The species' figure, never seen itself: image 4 shows whatever it is playing.
    if (monDB && species > 0 && static_cast<size_t>(species) < monDB->MonsterDataList.size()) {
        const MonsterData& s = monDB->MonsterDataList[static_cast<size_t>(species)];
        figure_ = world().createObject("GeneFigure", gameObject().scene());
        figure_->setLocalScale({0.0f, 0.0f, 0.0f});
        figure_->addComponent<SpriteRenderer>().sprite = speciesFigure(world(), monDB, species);
        figure_->addComponent<Animator>().controller =
            monsterFigureController(world(), figurePicture(s, false), false, 160.0f);
        // figure_ has to be set by now, because anim stops as soon as its copy differs from it.
        startRoutine(anim(figure_, shown));
    }
    for (int i = 0; i <= 29; ++i) {
        setAlpha(shown, static_cast<float>(i) / 29.0f);
        co_await nextFrame();
    }
    setAlpha(shown, 1.0f);
    // Two seconds of the new substance breathing while the flash dies down.
    for (int i = 0; i < 120; ++i) {
        // Two full sine waves over 120 frames: frame 15 gives scale 1.06, frame 45 gives 0.94. The
        // flash only falls to about 0.4 and is destroyed after the press.
        const float t = static_cast<float>(i) / 120.0f;
        if (shown) shown->setLocalScale(scaleItemGene * (1.0f + 0.06f * std::sin(t * 4.0f * kPi)));
        if (Image* b = burst ? burst->getComponent<Image>() : nullptr) b->color.a = 1.0f - 0.6f * t;
        co_await nextFrame();
    }
    if (shown) shown->setLocalScale(scaleItemGene);
    playSE(kSoundAnnounce);
    if (monDB) monDB->Resister(species, true, true);
    show(messageWin, true);
    const std::string name = monDB && species > 0 && static_cast<size_t>(species) < monDB->MonsterDataList.size()
                                 ? monDB->MonsterDataList[static_cast<size_t>(species)].Name
                                 : std::string();
    setChildText(messageWin, "Text", name + "\nを生成した！");
    messageFlag = true;
    co_await waitPress();
    messageFlag = false;
    show(messageWin, false);
    if (burst) world().destroy(burst);
    if (figure_) world().destroy(std::exchange(figure_, nullptr));
    show(checkWin, false);

    // Commit: the materials leave their places, the result takes the first free one.
    if (allDB) {
        auto& list = allDB->AllyDataList;
        // preNumber is a material's index in the owned list. All materials are removed before the
        // result is placed, so it can take one of their entries. Entries 0 to 3 are mirrored in
        // myDB.party, where -1 marks a free place.
        for (int j = 0; j < 4; ++j) {
            const AllyData& m = monster[static_cast<size_t>(j)];
            if (m.ID <= 0 || m.preNumber < 0 || static_cast<size_t>(m.preNumber) >= list.size()) continue;
            list[static_cast<size_t>(m.preNumber)] = BoxRules::emptyEntry();
            if (m.preNumber <= 3) myDB.party[static_cast<size_t>(m.preNumber)] = -1;
        }
        statesCreate(4 + num);
        // The lowest free entry wins: with materials from entries 2 and 7 and no other gap, the
        // result lands in 2 and party[2] becomes 2.
        for (size_t l = 0; l < list.size(); ++l)
            if (list[l].ID < 1) {
                list[l] = monster[static_cast<size_t>(4 + num)];
                if (l <= 3) myDB.party[l] = static_cast<int>(l);
                break;
            }
    }
    // Only now may the slots be cleared, since the copy above reads the result from them. The view
    // is rebuilt because the commit changed AllyDataList, not allyDB.
    for (auto& m : monster) m = BoxRules::emptyEntry();
    itemNum = 0;
    resultList.clear();
    setChildText(buttons.Button[kItem], "Text", "-------");
    rebuildView();
    pageNow = 0;
    partyUpdate();
    boxUpdate(0);
    for (int i = 0; i <= 59; ++i) {
        const float a = static_cast<float>(59 - i) / 59.0f;
        setAlpha(geneWin, a);
        setAlpha(child(geneWin, "Reaction"), a);
        for (GameObject* g : geneMon) setAlpha(g, a);
        co_await nextFrame();
    }
    show(geneWin, false);
    // The materials were set to scale 0 at the reveal; with the window hidden they get their
    // normal size back unseen.
    for (int j = 0; j < 4; ++j)
        if (geneMon[static_cast<size_t>(j)]) geneMon[static_cast<size_t>(j)]->setLocalScale(scaleGene);
    selectMon = -1;
    selectPre = -1;
    // Reopens the lab's buttons to main, only after the fade has finished.
    mode = 0;
    // Step 8 keeps this message from returning after a later synthesis, and Event[7] is set only
    // once it has been dismissed.
    if (tutorial && TutorialNum == 7) {
        co_await messageShow(kDoctor, "これが合成の流れだ。\n「閉じる」を押してくれ。");
        TutorialNum = 8;
        if (flagDB && flagDB->Event.size() > 7) flagDB->Event[7] = 1;
    }
}
