#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/AllyDatas.h"
#include "data/BattleDB.h"
#include "data/EnemyDatas.h"
#include "data/SkillDatas.h"
#include "data/MonsterStates.h"
#include "engine/audio/AudioClipField.h"
#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "online/NetBattle.h"
#include "ui/ScreenButtons.h"

class AudioSource;
class NetData;
class RoomService;
class Scene;
class ScreenFade;
class Text;

// The online lobby: the party's figures, the connection to the room service,
// the six commands, matching at random or by a room's name, and the hand-over
// to the battle and back. Split by concern: this file's partner holds the
// start and the service's notices, NetControllerMenu the main menu's commands,
// NetControllerMatch the rooms and the duel.
class NetController : public Component {
public:
    // Button numbers: the main menu, the random-match menu, cancel, the keyboard.
    static constexpr int kMainFirst = 0, kMainLast = 5, kRandomFirst = 8, kRandomLast = 10, kCancel = 11;
    static constexpr int kKeyFirst = 12, kKeyLast = 50, kButtonCount = 51;
    static constexpr int kSoundAccept = 0, kSoundBack = 1, kSoundError = 2, kSoundFound = 3, kSoundKey = 4;

    NetController() = default;
    NetController(const NetController& other);

    // Editor-set.
    AllyDatas* allyDB = nullptr;
    MonsterStates* monDB = nullptr;
    // What the opponent's party is checked against and written into.
    BattleDB* BatDB = nullptr;
    EnemyDatas* eneDB = nullptr;
    SkillDatas* skillDB = nullptr;
    std::vector<AudioClipPtr> SE;

    // Working fields.
    std::array<GameObject*, 6> Window{};
    std::array<GameObject*, 2> Cursor{};
    std::array<GameObject*, 4> monsters{};
    GameObject* connection = nullptr;
    Text* connecting = nullptr;
    GameObject* canvas = nullptr;
    ScreenFade* fade = nullptr;
    float volume = 0.3f;
    int buttonNum = -1;
    bool buttonFlag = false;
    std::string roomName;
    std::string error;
    bool battleFlag = true;
    bool returnToTitle = false;
    bool notmain = false;
    std::array<Text*, 3> historyText{};

    int partyRank(int rank) const;
    void BattleAble(bool on);
    // The service the lobby talks through (tests hand in their own before start).
    std::unique_ptr<RoomService> service;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    // Start and notices.
    void findObjects();
    void hookService();
    void MonsterCreate();
    void showConnecting(const std::string& text, bool cancel);
    void stopLobbyRoutines();
    void restartMain();
    Routine buttonPush(int start, int finish, int cursorType);
    Routine Message(std::string text);
    void playSE(int i);
    // The main menu's commands.
    Routine main();
    Routine SomeBody();
    Routine SearchRoom(bool create);
    Routine keyboad(int max, bool& cancelled);
    Routine PartyMake();
    Routine History();
    Routine ToTitle();
    Routine roomFailed(std::string text);
    // Rooms and the duel.
    void createRandomRoom();
    Routine WaitInRoom();
    Routine cancelWatch();
    Routine matchMade();
    void BattleStart(Scene& scene);
    void BattleFinish(Scene& scene);
    void linkViews();

    ScreenButtons buttons_;
    ScreenButtons::Group group_;
    int pushStart_ = 0;
    int randomChoice_ = 0;
    RoutineId mainRoutine_ = 0, subRoutine_ = 0, waitRoutine_ = 0, cancelRoutine_ = 0;
    NetData* netData_ = nullptr;
    NetBattle netBattle_;
    AudioSource* music_ = nullptr;
    int loadedToken_ = -1, unloadedToken_ = -1;
    bool matched_ = false;
    std::array<std::optional<Color>, 5> labelColor_{};
};
