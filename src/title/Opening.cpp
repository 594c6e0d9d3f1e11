/*
 * Plays the opening as one long timed sequence and then calls handOver(). opening() awaits the
 * steps that set its pace and starts others with startRoutine(), so several figures move at once.
 * The figures come from movie[], where a missing one is null and is passed over. The flash is a
 * copy of templates[1], made anew for each of its two scenes.
 */
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFade.h"
#include "title/Title.h"
#include "title/TitlePresentation.h"

namespace {
// Shakes of the opening: vertical, a quarter turn per frame, 20 units.
constexpr int kShakeAxis = 1;
constexpr float kShakeSpeed = 500.0f;
constexpr float kShakeScale = 20.0f;
constexpr Vec3 kFlashAt{-454.0f, 100.0f, 0.0f};
constexpr Vec3 kFlashScale{1.0f, 0.7f, 1.0f};
// 100 steps of this make the flash about 128 times larger.
constexpr float kFlashGrowth = 1.0497884f;

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

GameObject* Title::makeFlash(GameObject* parent) {
    GameObject* figure = templates.size() > 1 ? templates[1] : nullptr;
    if (!figure || !parent) return nullptr;
    GameObject* flash = world().instantiate(*figure, parent);
    flash->setLocalPosition(kFlashAt);
    flash->setLocalScale(kFlashScale);
    flash->setActive(true);
    return flash;
}

Routine Title::growFlash(GameObject* flash) {
    for (int i = 0; i < 100; ++i) {
        // The scale compounds from frame to frame. Without a flash the loop still waits its 100
        // frames, so the timing holds.
        if (flash) flash->setLocalScale(flash->localScale() * kFlashGrowth);
        co_await nextFrame();
    }
}

Routine Title::opening() {
    GameObject* const space = movie[0] ? movie[0]->findChild("space") : nullptr;
    GameObject* const meteor = space ? space->findChild("meteor") : nullptr;
    GameObject* const horse1 = movie[1];
    GameObject* const horse2 = movie[2];
    GameObject* const back1 = movie[7];
    GameObject* const back = movie[11];

    // The name is taken: the night sky, and the light that falls through it.
    co_await frames(120);
    show(nameWin, false);
    show(okWin, false);
    if (fade) fade->FadeOut(3, 1.0f);
    co_await frames(30);
    show(meteor, true);
    co_await frames(800);

    // The plain: birds cross, the light passes over them.
    show(space, false);
    // The birds move beside the awaited call below, which sets the pace: it ends after 100 + 340 =
    // 440 frames, while movie[4] needs 230 + 400 = 630 and is still moving then.
    startRoutine(relativeMove(movie[3], {-270, 0, 0}, 200, 100));
    startRoutine(relativeMove(movie[4], {270, 40, 0}, 400, 230));
    startRoutine(relativeMove(movie[5], {270, -100, 0}, 300, 300));
    playSE(kSoundWhoosh, 50);
    playSE(kSoundWhoosh, 400);
    co_await relativeMove(movie[6], {-270, -80, 0}, 340, 100);

    // The shore: a crab on the sand, the light again.
    co_await frames(110);
    show(back1, true);
    startRoutine(relativeMove(movie[8], {-150, 0, 0}, 2000, 0));
    playSE(kSoundWhoosh, 150);
    playSE(kSoundWhoosh, 500);
    co_await relativeMove(movie[9], {-300, -60, 0}, 360, 100);

    // It lands.
    co_await frames(140);
    playSE(kSoundRumble);
    // Runs for 60 + 500 frames, past the point where back1 is hidden, and is over before back1 is
    // shown again.
    startRoutine(shake(back1, kShakeAxis, kShakeSpeed, 500, kShakeScale, 60));
    co_await frames(150);

    GameObject* flash = makeFlash(back1);
    playSE(kSoundFlash);
    co_await growFlash(flash);
    co_await frames(100);

    show(back1, false);
    startRoutine(shake(back, kShakeAxis, kShakeSpeed, 300, kShakeScale, 0));
    co_await frames(60);

    if (flash) world().destroy(flash);
    flash = makeFlash(back);
    playSE(kSoundFlash);
    co_await growFlash(flash);
    show(horse1, false);
    show(horse2, false);
    show(movie[13], true);
    co_await frames(200);

    // The light dies down on a changed world.
    if (Image* picture = flash ? flash->getComponent<Image>() : nullptr) {
        // Each step scales the starting colour, not the last one, so the light falls evenly from
        // 199/200 to 0. Alpha is kept, so the picture darkens to black rather than turning
        // transparent.
        const Color c = picture->color;
        for (int i = 0; i < 200; ++i) {
            const float k = static_cast<float>(199 - i) / 200.0f;
            picture->color = Color{c.r * k, c.g * k, c.b * k, c.a};
            co_await nextFrame();
        }
    }
    if (flash) world().destroy(flash);
    co_await frames(200);

    show(back1, true);
    show(movie[12], true);
    // movie[16] is the same object as movie[8], so the crab set moving on the shore goes too.
    for (int crab : {14, 15, 16}) show(movie[static_cast<size_t>(crab)], false);
    co_await frames(200);

    if (fade) {
        co_await fade->FadeIn(3, 5.0f);
        show(blackWin, true);
        co_await fade->FadeOut(0, 0.0f);
        // The object is taken before fade is cleared, and fade is cleared before the object is
        // destroyed, so later tests of fade find null.
        GameObject& fadeObject = fade->gameObject();
        fade = nullptr;
        fadeObject.setActive(false);
        world().destroy(&fadeObject);
    } else {
        show(blackWin, true);
    }

    handOver();
}
