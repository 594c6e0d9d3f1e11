#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/routine/Routine.h"
#include "script/MessageWindow.h"
#include "script/MessageWindowChoice.h"
#include "script/MessageWindowTutorial.h"

class EventExist;
class GameController;
class GameObject;
class MessageNPC;
class ScreenFade;
class World;

// One run of one script of a MessageNPC: the interpreter's position and the
// working values of the commands. Several runs may be alive at once; they
// share the windows and SysDB.eventFlag.
class ScriptRun {
public:
    using Fields = std::vector<std::string>;

    ScriptRun(MessageNPC& npc, std::vector<std::string>& blocks);

    // The whole run; ends when the script does.
    Routine run();

    // How many lines one run may execute without waiting a frame before it is
    // made to wait (a script that jumps in a circle must not freeze the game).
    static constexpr int kLinesPerFrame = 1000;

private:
    using Command = Routine (ScriptRun::*)(const Fields&);
    static const std::map<std::string_view, Command>& commandTable();

    Routine runLine(const std::string& line);
    // Shows the window (with `shownText` instead of the line's own text when given)
    // and waits until the player reads on.
    Routine messageLine(std::string shownText);
    void setWindowText(const Fields& f);
    void jumpTo(int block) { jump_ = block; }
    void playFirstMessageSound();

    // Lookups.
    GameObject* find(std::string_view name) const;
    GameObject* self() const;
    GameObject* player() const { return find("Player"); }
    GameObject* camera() const { return find("Main Camera"); }
    EventExist* flags() const;
    // The fade of "FadeCanvas", when the field has one.
    ScreenFade* screenFade() const;

    // Flow and windows.
    Routine GoTo(const Fields& f);
    Routine FlagJump(const Fields& f);
    Routine Select(const Fields& f);
    Routine Break(const Fields& f);
    Routine End(const Fields& f);
    Routine Wait(const Fields& f);
    Routine CameraChange(const Fields& f);
    Routine Tutorial(const Fields& f);
    // Story: flags, items, monsters, screens and battles.
    Routine Event(const Fields& f);
    Routine Treasure(const Fields& f);
    Routine Item(const Fields& f);
    Routine Heal(const Fields& f);
    Routine MonsterGet(const Fields& f);
    Routine FileRegister(const Fields& f);
    Routine JumpResister(const Fields& f);
    Routine Shop(const Fields& f);
    Routine MonsterBank(const Fields& f);
    Routine MonsterGene(const Fields& f);
    Routine BattleStart(const Fields& f);
    Routine MapName(const Fields& f);
    // The scene: sounds, fades, music, effects and objects.
    Routine playSE(const Fields& f);
    Routine FadeIn(const Fields& f);
    Routine FadeOut(const Fields& f);
    Routine BGM(const Fields& f);
    Routine Shake(const Fields& f);
    Routine Effect(const Fields& f);
    Routine Destroy(const Fields& f);
    Routine SpriteDelete(const Fields& f);
    Routine SpriteDir(const Fields& f);
    Routine BoxBig(const Fields& f);
    Routine Speed(const Fields& f);
    Routine PlayerDir(const Fields& f);
    Routine SelfDir(const Fields& f);
    Routine Dir(const Fields& f);
    Routine TargetDir(const Fields& f);
    Routine GaGe(const Fields& f);
    Routine Nh(const Fields& f);
    // Scripted movement and map changes.
    Routine MoveTo(const Fields& f);
    Routine Move(const Fields& f);
    Routine cameraMove(const Fields& f);
    Routine MapChange(const Fields& f);
    Routine Mushroom(const Fields& f);
    // Map gimmicks on this object.
    Routine FireJudge(const Fields& f);
    Routine FireOn(const Fields& f);
    Routine TreasureBox(const Fields& f);
    Routine ToMush(const Fields& f);
    Routine ToHasu(const Fields& f);
    Routine MapEdit(const Fields& f);

    Routine glide(GameObject* obj, Vec3 target, int divisor, float height);
    Routine bgmFade(int time);
    void face(GameObject* obj, Vec2 direction);
    void setColliderEnabled(GameObject* obj, bool on);

    MessageNPC& npc_;
    World& world_;
    std::vector<std::string>& blocks_;
    GameController* gameCon_ = nullptr;
    MessageWindow window_;
    MessageWindowChoice choice_;
    MessageWindowTutorial tutorial_;

    // Interpreter position.
    int i_ = 0;
    std::vector<std::string> commandArray;
    Fields stringArray;
    std::string lastCommand;
    bool firstMessage = false;
    std::optional<int> jump_;
    bool ended_ = false;
    bool restartBlock_ = false;
    // The event flag was taken back when a battle of this run ended.
    bool heldAfterBattle_ = false;
    size_t line_ = 0;  // index of the running line in commandArray
    int linesThisFrame_ = 0;
    int64_t lineFrame_ = -1;
    bool loopReported_ = false;
};
