#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "engine/ui/FadeWait.h"

class RenderTarget;
class Sprite;

// Covers and uncovers the whole screen through a numbered mask picture. A mask is
// a grey picture: where it is dark the cover arrives first and leaves last, where it
// is light it arrives last. Mask "" (number 0 by default) is a plain fade. The cover
// is drawn over every canvas.
class ScreenFade : public Component {
public:
    std::vector<std::string> masks{"", "art/fade/wipe.svg", "art/fade/iris.svg", "art/fade/diagonal.svg",
                                   "art/fade/blinds.svg"};
    Color color = Color::black();
    float edge = 0.12f;       // share of the fade each pixel takes from clear to covered
    int sortingOrder = 1000;  // among canvases: above them all by default
    bool covered = false;     // the state before any fade
    // A scene that opens from the cover: uncover with this mask over openSeconds
    // when it starts (-1: stay as `covered` says).
    int openMask = -1;
    float openSeconds = 1.0f;

    // Covers the screen with mask `mask` over `seconds`, then calls onCovered once.
    // A fade of 0 s completes at once, inside the call.
    FadeWait FadeIn(int mask, float seconds, std::function<void()> onCovered = {});
    // Uncovers it the same way.
    FadeWait FadeOut(int mask, float seconds, std::function<void()> onUncovered = {});

    // How much of the screen is covered now: 0 clear .. 1 covered.
    float coverage() const;
    bool fading() const { return static_cast<bool>(running_); }
    int mask() const { return mask_; }

    void drawFade(RenderTarget& target);

    ScreenFade();
    ScreenFade(const ScreenFade& other);
    ~ScreenFade() override;

protected:
    void start() override;
    void onDisable() override;

private:
    struct Transition {
        float from = 0;
        float to = 0;
        int64_t startFrame = 0;
        int64_t frames = 1;
        std::function<void()> onDone;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        RoutineId routine = 0;
    };
    struct MaskPicture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> order;  // per pixel: when it covers, 0 first .. 255 last
        bool plain = true;
    };

    FadeWait begin(int mask, float target, float seconds, std::function<void()> onDone);
    Routine run(std::shared_ptr<Transition> t);
    void complete(std::shared_ptr<Transition> t);
    void settleDue();
    void abandon();
    const MaskPicture& maskPicture(int mask, int width, int height);
    void buildCover(const MaskPicture& m, float coverage);

    int mask_ = 0;
    std::optional<float> rest_;  // coverage between fades, once one has run
    std::shared_ptr<Transition> running_;
    std::vector<MaskPicture> maskCache_;
    std::vector<bool> reported_;
    std::unique_ptr<Sprite> cover_;
    float coverBuiltFor_ = -1.0f;
    int coverMask_ = -1;
};
