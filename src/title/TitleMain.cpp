/*
 * Runs the title's menu, save window and delete confirmation as nested routines. titleMain()
 * starts load(), which starts alert(), and the outer loops keep turning while the shared mode
 * decides which of them may consume its selection. Closing a window sets mode back one level and
 * ends its routine, so reopening starts a fresh one. Results travel through saveReset and
 * storeMessage, which load() turns into a redrawn preview. Starting a game, going online and
 * loading a save all fade the music before they go on.
 */
#include <filesystem>
#include <utility>

#include "data/SaveLoad.h"
#include "data/SavePreview.h"
#include "data/SysDB.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStoreOpening.h"
#include "engine/ui/ScreenFade.h"
#include "engine/ui/Text.h"
#include "title/Title.h"

namespace {
void setText(GameObject* window, std::string_view child, const std::string& text) {
    // A missing window, child or Text is passed over, so callers need no checks of their own.
    GameObject* o = window ? window->findChild(child) : nullptr;
    if (Text* t = o ? o->getComponent<Text>() : nullptr) t->text = text;
}

// The player sees the plain line and the file's name; the log gets the whole reason.
std::string storeFailure(std::string_view line, const StoreError& error) {
    debugLog(error.what());
    std::string text(line);
    if (!error.file().empty()) text += "\n" + std::filesystem::path(error.file()).filename().string();
    return text;
}

// Runs just before the title is left for online play or a loaded save, after the fades.
void clearModeFlags() {
    SysDB.eventFlag = false;
    SysDB.menueFlag = false;
    SysDB.battleFlag = false;
}
}  // namespace

// The music fades over 120 frames, then pauses with its volume restored.
Routine Title::fadeMusic() {
    AudioSource* music = audioS;
    // Without a source the caller goes on at once instead of waiting out the fade.
    if (!music) co_return;
    const float startVolume = music->volume;
    for (int i = 0; i <= 119; ++i) {
        // The factor runs from 119/119 = 1 at i = 0 to 0/119 = 0 at i = 119, so the last step is
        // fully silent before the pause.
        music->volume = startVolume * static_cast<float>(119 - i) / 119.0f;
        co_await nextFrame();
    }
    music->pause();
    music->volume = startVolume;
}

Routine Title::titleMain() {
    while (true) {
        if (mode == kModeTitle) {
            // Taking the number and leaving -1 makes one release act once; without the reset the
            // command would repeat on the next pass.
            const int chosen = std::exchange(titleButtonNum, -1);
            if (chosen == kNewGame) {
                playSE(kSoundStart);
                if (saveLoad) saveLoad->GameReset();
                co_await frames(50);
                if (fade) fade->FadeIn(1, 2.0f);
                co_await fadeMusic();
                co_await seconds(1.0);
                startRoutine(gameStart());
                co_return;
            }
            if (chosen == kContinue) {
                playSE(kSoundOpen);
                mode = kModeSave;
                if (saveWin) saveWin->setActive(true);
                // This loop keeps running beside load() but stays idle, since mode is no longer
                // kModeTitle until the window closes.
                startRoutine(load());
            } else if (chosen == kOnline) {
                playSE(kSoundStart);
                if (fade) fade->FadeIn(1, 1.0f);
                co_await fadeMusic();
                co_await frames(20);
                clearModeFlags();
                world().scenes().loadScene("Scenes/NetWork", LoadSceneMode::Single);
                co_return;
            }
        }
        co_await nextFrame();
    }
}

void Title::showPreview() {
    if (auto* notice = world().services().find<SaveStoreNotice>(); notice && !notice->setAside.empty()) {
        storeMessage = "読み込めないセーブデータを\n別の名前で残しました：\n" + notice->setAside.filename().string();
        // Emptied so that the notice is reported once; storeMessage keeps the text through later
        // redraws until the window closes.
        notice->setAside.clear();
    }
    bool saved = false;
    SavePreview preview;
    try {
        saved = store && store->hasKey("PlayerName");
        if (store && SaveData && StatesData) preview = makeSavePreview(*store, *SaveData, *StatesData);
    } catch (const StoreError& e) {
        // hasKey may already have succeeded when building the preview throws, so saved is taken
        // back and both buttons below are hidden.
        saved = false;
        preview = SavePreview{"セーブデータ\n\n なし", {}, {}};
        storeMessage = storeFailure("セーブデータを読み込めませんでした", e);
    }
    if (store && SaveData && StatesData) {
        setText(saveWin, "OtherData", storeMessage.empty() ? preview.otherData : preview.otherData + "\n" + storeMessage);
        setText(saveWin, "MonsterLevel", preview.monsterLevel);
        setText(saveWin, "MonsterName", preview.monsterName);
    }
    // Load and delete show only with a readable save; the close button is left alone, so the
    // window can still be left.
    for (int b : {kSaveLoad, kSaveDelete})
        if (GameObject* button = buttons.Button.size() > static_cast<size_t>(b) ? buttons.Button[static_cast<size_t>(b)] : nullptr)
            button->setActive(saved);
    saveReset = false;
}

Routine Title::load() {
    showPreview();
    while (true) {
        // Tested outside the mode check and before a selection is taken, so the buttons and text
        // are current first.
        if (saveReset) showPreview();
        if (mode == kModeSave) {
            const int chosen = std::exchange(saveButtonNum, -1);
            if (chosen == kSaveClose) {
                playSE(kSoundBack);
                storeMessage.clear();
                mode = kModeTitle;
                if (saveWin) saveWin->setActive(false);
                co_return;
            }
            if (chosen == kSaveLoad) {
                playSE(kSoundStart);
                if (fade) fade->FadeIn(1, 1.0f);
                co_await fadeMusic();
                co_await frames(20);
                clearModeFlags();
                try {
                    if (saveLoad) saveLoad->Load(0);
                    // Leaves the loop unless Load throws; only a StoreError reaches the recovery
                    // below.
                    co_return;
                } catch (const StoreError& e) {
                    storeMessage = storeFailure("セーブデータを読み込めませんでした", e);
                    saveReset = true;
                }
                // Back to the window, the file as it was, the game still running.
                if (fade) fade->FadeOut(1, 1.0f);
                // fadeMusic() paused the source and restored its volume, so resuming is enough to
                // bring the music back.
                if (audioS) audioS->unPause();
            }
            if (chosen == kSaveDelete) {
                playSE(kSoundOpen);
                mode = kModeAlert;
                if (alertWin) alertWin->setActive(true);
                startRoutine(alert());
            }
        }
        co_await nextFrame();
    }
}

Routine Title::alert() {
    while (true) {
        if (mode == kModeAlert) {
            const int chosen = std::exchange(alertButtonNum, -1);
            if (chosen == kDeleteYes || chosen == kDeleteNo) {
                if (chosen == kDeleteNo) {
                    playSE(kSoundBack);
                } else {
                    try {
                        // The save and the online history alike.
                        if (store) store->deleteAll();
                        // Reached only when deleteAll() did not throw, so a failure plays the back
                        // sound alone.
                        playSE(kSoundDeleted);
                    } catch (const StoreError& e) {
                        playSE(kSoundBack);
                        storeMessage = storeFailure("セーブデータを削除できませんでした", e);
                    }
                    // Set on both outcomes: success must clear the old preview, failure must show
                    // the message.
                    saveReset = true;
                }
                // Hands control back to the load() loop, which then redraws and takes selections
                // again.
                mode = kModeSave;
                if (alertWin) alertWin->setActive(false);
                co_return;
            }
        }
        co_await nextFrame();
    }
}
