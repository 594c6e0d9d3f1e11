/*
 * Runs a damage or message pop-up as a single routine. It collects the texts, sizes them by the
 * width getByte measures, then moves the object by popupStep each frame, fades it near the end and
 * destroys it. The object can disappear between frames, so each pass checks that it is still there
 * before touching it.
 */
#include "battle/TextMove.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "battle/PictureColor.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

int getByte(std::string_view utf8) {
    int width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const bool narrow = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
        // "120" measures 3, and so does "-5", because the minus counts 2.
        width += narrow ? 1 : 2;
        // One character per code point; a stray continuation or cut-off byte counts alone.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + len > utf8.size()) len = 1;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        i += len;
    }
    return width;
}

namespace {
Vec3 popupStep(int type, int i) {
    // Starts near 2.9 a frame and turns negative from i = 47, which is where the text begins to
    // sink.
    const float sink = (70.0f / 1.5f - static_cast<float>(i)) * 0.0625f;
    switch (type) {
        case 0: return {0, sink, 0};
        // Falls from about 2.7 to 1/26 and stays positive, so this one never sinks.
        case 1: return {0, static_cast<float>(70 - i) / 26.0f, 0};
        default: {
            // Ten times pi over 70 frames is five full swings of 14 frames each, at up to 3 a
            // frame sideways.
            const double swing = 3.0 * std::cos(i / 70.0 * 10.0 * std::numbers::pi);
            return {static_cast<float>(swing), sink, 0};
        }
    }
}
}  // namespace

Routine textMove(GameObject* obj, Color c, std::string text, int type) {
    if (!obj) co_return;
    World* world = obj->world();
    Text* face = nullptr;
    std::vector<Text*> texts;
    if (Text* own = ownText(*obj)) texts.push_back(own);
    for (const char* name : kPopupChildTexts)
        if (GameObject* child = obj->findChild(name))
            if (Text* t = ownText(*child)) {
                texts.push_back(t);
                if (std::string_view(name) == "Damage") face = t;
            }
    if (type < 0 || type > 2) {
        if (world) world->destroy(obj);
        co_return;
    }
    // The pop-up may go with its scene before it is done; its components tell.
    if (obj->components().empty()) {
        if (world) world->destroy(obj);
        co_return;
    }
    const std::weak_ptr<void> alive = obj->components().front()->lifeToken();
    // The token is tested first: once it has expired, obj may point to freed memory and must not
    // be read.
    auto gone = [&] { return alive.expired() || obj->destroyPending(); };

    const int width = getByte(text);
    for (Text* t : texts) {
        t->text = text;
        // Width 10 gives size 35 and 32 for the face; up to width 7 the size already set is kept.
        if (width > 7) t->fontSize = 350 / width - (t == face ? 3 : 0);
    }
    if (face) face->color = c;

    for (int i = 0; i < kPopupLifeFrames; ++i) {
        if (gone()) co_return;
        // Fades in frames 51 to 69, 19 steps of 0.05, so a text at alpha 1 is at about 0.05 when
        // it is removed.
        if (i > kPopupFadeAfter)
            for (Text* t : texts) t->color.a = std::max(0.0f, t->color.a - 0.05f);
        obj->setLocalPosition(obj->localPosition() + popupStep(type, i));
        co_await nextFrame();
    }
    if (!gone() && world) world->destroy(obj);
}
