/*
 * Runs the save, travel and monster file windows together with their yes/no questions. The window
 * routines wait frame by frame until mode has their value and a button number is set; the back
 * button sets kModeMain and ends the routine. save() and jump() share one alert window: they set
 * its text, switch to kModeAlert and start alert() or mapJump(), which on No gives mode back to
 * the window that asked. On Yes these two fade, wait, clear the menu and event flags in SysDB and
 * leave the menu, for the title or for the chosen destination.
 */
#include <filesystem>
#include <utility>

#include "data/SaveLoad.h"
#include "data/SavePreview.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/StoreError.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "field/MapEnter.h"
#include "field/PlayerMove.h"
#include "menu/MenueController.h"
#include "menu/MenueScene.h"

namespace {
constexpr Color kNotObtained{0.5f, 0.5f, 0.7f, 1.0f};

// What the player reads when the store refused the save; the log gets the reason.
std::string saveFailure(const StoreError& e) {
    debugLog(e.what());
    std::string text = "セーブできませんでした。\n前のセーブデータはそのまま残っています。";
    // The player sees the file's name without its folders.
    if (!e.file().empty()) text += "\n" + std::filesystem::path(e.file()).filename().string();
    return text;
}
}  // namespace

void MenueController::showSavePreview(const std::string& note) {
    // This text stays when the store or the tables are absent, or when reading the save throws.
    SavePreview preview{"セーブデータ\n\n なし", {}, {}};
    if (store && SaveData && StatesData) {
        try {
            preview = makeSavePreview(*store, *SaveData, *StatesData);
        } catch (const StoreError& e) {
            debugLog(e.what());
        }
    }
    setText(findUnder(saveWin, "OtherData"), note.empty() ? preview.otherData : preview.otherData + "\n" + note);
    setText(findUnder(saveWin, "MonsterName"), preview.monsterName);
    setText(findUnder(saveWin, "MonsterLevel"), preview.monsterLevel);
}

Routine MenueController::save() {
    showSavePreview("");
    saveButtonNum = -1;
    while (true) {
        if (mode == kModeSave && saveButtonNum != -1) {
            const int b = std::exchange(saveButtonNum, -1);
            if (b == kSaveBack) {
                playSE(kSoundBack);
                setShown(saveWin, false);
                mode = kModeMain;
                co_return;
            }
            if (b == kSaveSave) {
                playSE(kSoundConfirm);
                setShown(saveBlack, true);
                // Gives the cover a second on screen before Save(), a plain call that does not
                // yield to other routines.
                co_await seconds(1.0);
                std::string failure;
                try {
                    if (saveLoad) saveLoad->Save();
                } catch (const StoreError& e) {
                    // co_await is not allowed inside a catch block, so the text is kept here and
                    // shown further down.
                    failure = saveFailure(e);
                }
                setShown(saveBlack, false);
                // Built anew after success and failure alike, so the window reflects what the
                // store holds now.
                showSavePreview("");
                if (failure.empty()) {
                    playSE(kSoundSaved);
                } else {
                    playSE(kSoundBack);
                    // messageShow() puts kModeSave back when the message is dismissed, so this
                    // loop carries on.
                    co_await messageShow(failure);
                }
                // Drops presses made during the wait or behind the message.
                saveButtonNum = -1;
            } else if (b == kSaveTitle) {
                playSE(kSoundConfirm);
                setText(findUnder(alertWin, "Text"), "本当にタイトルに\n戻りますか？");
                setShown(alertWin, true);
                // Parks this loop without ending it; if the answer is No, alert() sets kModeSave
                // and the loop continues.
                mode = kModeAlert;
                startRoutine(alert());
            }
        }
        co_await nextFrame();
    }
}

Routine MenueController::alert() {
    alertButtonNum = -1;
    while (true) {
        if (mode == kModeAlert && alertButtonNum != -1) {
            const int b = std::exchange(alertButtonNum, -1);
            if (b == kNo) {
                playSE(kSoundBack);
                setShown(alertWin, false);
                mode = kModeSave;
                co_return;
            }
            if (b == kYes) {
                playSE(kSoundConfirm);
                co_await frames(10);
                // Started, not awaited, so the music fade, the screen fade and the wait below run
                // together.
                startRoutine(BGMFadeOut());
                if (fade) fade->FadeIn(1, 1.0f);
                co_await seconds(2.5);
                // The title takes input again; the menu's hold on the field ends with it.
                SysDB.menueFlag = false;
                SysDB.eventFlag = false;
                world().scenes().loadScene("Scenes/Title", LoadSceneMode::Single);
                co_return;
            }
        }
        co_await nextFrame();
    }
}

void MenueController::drawJumpRows(int page) {
    for (int i = 0; i < 5; ++i) {
        // Page 2 starts at entry 10; rows past the end of the list get an empty text.
        const size_t d = static_cast<size_t>(5 * page + i);
        setText(Button[static_cast<size_t>(kJumpFirst + i)], d < jumpList.size() ? jumpList[d].Name : "");
    }
    // A press left from before the redraw would now point at another destination.
    jumpButtonNum = -1;
}

Routine MenueController::jump() {
    jumpList = jumpData ? movableDestinations(*jumpData) : std::vector<JumpData>{};
    const int count = static_cast<int>(jumpList.size());
    int jumpPage = 0;
    // A page holds five rows, so the paging buttons appear from the sixth destination on.
    setShown(Button[kJumpPrev], count >= 6);
    setShown(Button[kJumpNext], count >= 6);
    drawJumpRows(jumpPage);
    while (true) {
        if (mode == kModeJump && jumpButtonNum != -1) {
            const int b = std::exchange(jumpButtonNum, -1);
            if (b == kJumpBack) {
                playSE(kSoundBack);
                setShown(jumpWin, false);
                mode = kModeMain;
                co_return;
            }
            if ((b == kJumpPrev || b == kJumpNext) && count > 5) {
                playSE(kSoundPage);
                jumpPage = b == kJumpPrev ? jumpPageBack(jumpPage, count) : jumpPageForward(jumpPage, count);
            } else if (b >= kJumpFirst && b <= kJumpLast) {
                // The second row on page 1 is 1 + 5 * 1, entry 6.
                const int d = b - kJumpFirst + 5 * jumpPage;
                if (d >= 0 && d < count && jumpList[static_cast<size_t>(d)].movable) {
                    playSE(kSoundConfirm);
                    setText(findUnder(alertWin, "Text"), jumpList[static_cast<size_t>(d)].Name + "\nに移動しますか？");
                    setShown(alertWin, true);
                    mode = kModeAlert;
                    // mapJump() now has the input. On No it sets kModeJump again, and the list is
                    // still at the same jumpPage.
                    startRoutine(mapJump(d));
                }
            }
            drawJumpRows(jumpPage);
        }
        co_await nextFrame();
    }
}

Routine MenueController::mapJump(int dataNum) {
    // A copy, so the destination stays fixed across the waits below, whatever happens to jumpList
    // meanwhile.
    const JumpData j = jumpList[static_cast<size_t>(dataNum)];
    alertButtonNum = -1;
    while (true) {
        if (mode == kModeAlert && alertButtonNum != -1) {
            const int b = std::exchange(alertButtonNum, -1);
            if (b == kNo) {
                playSE(kSoundBack);
                setShown(alertWin, false);
                mode = kModeJump;
                co_return;
            }
            if (b == kYes) break;
        }
        co_await nextFrame();
    }
    playSE(kSoundTravel);
    co_await frames(10);
    SysDB.hasuFlag = false;
    if (fade) fade->FadeIn(1, 1.0f);
    if (fadeGameCon) fadeGameCon->FadeIn(1, 1.0f);
    // Gives the fades time to run before the map is swapped.
    co_await seconds(2.5);
    auto& scenes = world().scenes();
    GameObject* p = findField("Player");
    if (SysDB.sceneName != j.MapName) {
        // sceneName still names the old map here, so it must be changed after this call. The new
        // map is loaded additively, which leaves the menu's scene, and with it this routine, in
        // place for the remaining steps.
        scenes.unloadSceneAsync(SysDB.sceneName);
        scenes.loadScene("Scenes/" + j.MapName, LoadSceneMode::Additive);
        SysDB.sceneName = j.MapName;
    } else {
        if (p) p->setPosition(j.position);
        // The map is not loaded anew in this branch, so bgm() is called by hand.
        if (GameObject* grid = findField("Grid"))
            if (auto* enter = grid->getComponent<MapEnter>()) enter->bgm();
        SysDB.sceneName = j.MapName;
        if (Scene* map = scenes.getSceneByName(j.MapName)) scenes.setActiveScene(map);
    }
    if (p) {
        // Reached for a new map as well as for the same one, so the player is placed before the
        // flags below are cleared.
        p->setPosition(j.position);
        if (auto* move = p->getComponent<PlayerMove>()) move->playerDirection({0.0f, -1.0f});
    }
    SysDB.eventFlag = false;
    SysDB.menueFlag = false;
    if (fade) fade->FadeOut(1, 0.0f);
    if (fadeGameCon) fadeGameCon->FadeOut(1, 0.5f);
    scenes.unloadSceneAsync(gameObject().scene());
    co_await seconds(1.0);
}

void MenueController::drawFileRows(const FileSummary& summary, int page) {
    for (int i = 0; i < 8; ++i) {
        Text* t = fileText[static_cast<size_t>(i)];
        if (!t) continue;
        // Row 0 on page 1 is entry 8.
        const size_t k = static_cast<size_t>(i + 8 * page);
        const MonsterData* m = nullptr;
        if (k < summary.listed.size() && StatesData) {
            const int id = summary.listed[k].species;
            // fileSummary() gives species 0 when it has no number for an entry. Such a row stays
            // blank, and file() ignores presses on blank rows.
            if (id > 0 && id < static_cast<int>(StatesData->MonsterDataList.size())) m = &StatesData->MonsterDataList[static_cast<size_t>(id)];
        }
        t->text = m ? m->Name : "";
        // m is set only when k is within the list, so testing it first also guards this lookup.
        t->color = m && summary.listed[k].got ? Color::white() : kNotObtained;
    }
    fileButtonNum = -1;
}

void MenueController::showFileEntry(const FileEntry& entry) {
    if (!StatesData || entry.species <= 0 || entry.species >= static_cast<int>(StatesData->MonsterDataList.size())) return;
    const MonsterData& m = StatesData->MonsterDataList[static_cast<size_t>(entry.species)];
    setWrapped(fiExpe, fileDetail(m, entry.got));
    if (fiChara && CharaData) fiChara->text = fileTraits(m, entry.got, *CharaData);
    const bool known = entry.got || entry.seen;
    if (fileImage) {
        fileImage->sprite = loadSprite(world(), "art/" + m.FileName + ".svg");
        // A zero size hides the picture, for an unknown entry as well as for a sprite that did not
        // load. A known sprite of 100 by 100 is shown at 130 by 130.
        const Vec2 size = fileImage->sprite && known ? fileImage->sprite->nativeSize() * 1.3f : Vec2{0.0f, 0.0f};
        setRectSize(fileImage->gameObject(), size);
    }
    setText(findUnder(fileWin, "UnknownImage"), known ? "" : "? ? ?");
}

Routine MenueController::file() {
    // Taken once when the window opens and kept for the life of the routine, so rows, page count
    // and details agree with one another.
    const FileSummary summary = StatesData ? fileSummary(*StatesData) : FileSummary{};
    const int fileCount = static_cast<int>(summary.listed.size());
    const int pageMax = summary.pageMax();
    int page = 0;
    setShown(Button[kFilePrev], fileCount >= 9);
    setShown(Button[kFileNext], fileCount >= 9);
    if (fiExpe) fiExpe->text.clear();
    if (fiChara) fiChara->text.clear();
    // Clears the picture an earlier visit may have left; showFileEntry() sets it again after a
    // press on a row.
    if (fileImage) setRectSize(fileImage->gameObject(), {0.0f, 0.0f});
    setText(findUnder(fileWin, "UnknownImage"), "");
    if (fileComp) fileComp->text = summary.rate();
    setText(findMenueObject("TextFile"), summary.headline());
    drawFileRows(summary, page);
    while (true) {
        if (mode == kModeFile && fileButtonNum != -1) {
            const int b = std::exchange(fileButtonNum, -1);
            if (b == kFileBack) {
                playSE(kSoundBack);
                setShown(fileWin, false);
                mode = kModeMain;
                co_return;
            }
            if ((b == kFilePrev || b == kFileNext) && fileCount > 8) {
                playSE(kSoundPage);
                // Wraps at both ends: with 3 pages, going back from page 0 gives page 2.
                page = filePageStep(page, pageMax, b == kFilePrev ? -1 : 1);
            } else if (b >= kFileFirst && b <= kFileLast) {
                const Text* t = fileText[static_cast<size_t>(b - kFileFirst)];
                const size_t k = static_cast<size_t>(b - kFileFirst + 8 * page);
                if (t && !t->text.empty() && k < summary.listed.size()) {
                    playSE(kSoundConfirm);
                    showFileEntry(summary.listed[k]);
                }
            }
            // Also clears fileButtonNum, so a press that came in meanwhile is not read against the
            // new page.
            drawFileRows(summary, page);
        }
        co_await nextFrame();
    }
}
