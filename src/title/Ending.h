#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/object/Component.h"

class AudioSource;
struct FlagDatas;
class RectTransform;
class Scene;
class Text;
enum class LoadSceneMode;

// The ending: the staff credits page by page over the ending music, the music
// faded out, part of the story flags rewritten, and the player sent back to the
// first village so that play goes on after the story.
class Ending : public Component {
public:
    static constexpr int kLines = 12;
    // Only the first eleven lines of a page are ever shown.
    static constexpr int kShownLines = 11;
    static constexpr int kPages = 14;
    static constexpr int kFlagCount = 27;

    GameObject* TitleObj = nullptr;
    std::array<GameObject*, kLines> TextObj{};
    RectTransform* TitleTra = nullptr;
    std::array<RectTransform*, kLines> TextTra{};
    Text* TitleTex = nullptr;
    std::array<Text*, kLines> TextTex{};
    AudioSource* audioS = nullptr;
    std::string title;
    FlagDatas* flagDB = nullptr;
    float vol = 0.0f;
    // Page by column: column 0 is the heading, 1-12 the lines, an empty string
    // ends the page early.
    std::vector<std::vector<std::string>> tex;
    // What the story flags 0-26 hold once the ending is over.
    std::vector<int> flag = defaultFlags();

    static std::vector<int> defaultFlags();

    // Fades `text` from its alpha to `target` over `frames` frames.
    static Routine textShow(Text* text, int frames, float target);
    // The heading and lines of `page` fade towards `target` one after another,
    // then the page holds `hold` frames.
    Routine Show(int page, int hold, float target);
    Routine credit();

protected:
    void start() override;

private:
    void findObjects();
    // Column `column` of `page`, empty where the table is short.
    const std::string& cell(int page, int column) const;
    void OnSceneLoaded(Scene& scene, LoadSceneMode mode);

    int sceneLoadedToken_ = 0;
};
