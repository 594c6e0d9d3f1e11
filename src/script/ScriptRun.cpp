// The interpreter loop: blocks run in order and fall through, jumps restart at
// a block's first line, and a line is a command or a message.
#include "script/ScriptRun.h"

#include "data/MyDB.h"
#include "data/SysDB.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/ScreenFade.h"
#include "field/EventExist.h"
#include "field/GameController.h"
#include "script/MessageNPC.h"
#include "script/ScriptCommandTable.h"
#include "script/ScriptText.h"

// Maps each keyword to the member function that runs it. runLine looks the keyword up with at()
// once findScriptCommand has accepted it, so a keyword added to the shape table needs an entry
// here too, or the lookup throws. The map is built once, on first use, and its string_view keys
// point at literals that live as long as the program.
const std::map<std::string_view, ScriptRun::Command>& ScriptRun::commandTable() {
    static const std::map<std::string_view, Command> table = {
        {"BattleStart", &ScriptRun::BattleStart}, {"MoveTo", &ScriptRun::MoveTo},
        {"Move", &ScriptRun::Move},               {"cameraMove", &ScriptRun::cameraMove},
        {"Speed", &ScriptRun::Speed},             {"playSE", &ScriptRun::playSE},
        {"FadeIn", &ScriptRun::FadeIn},           {"FadeOut", &ScriptRun::FadeOut},
        {"Wait", &ScriptRun::Wait},               {"FireJudge", &ScriptRun::FireJudge},
        {"FireOn", &ScriptRun::FireOn},           {"MapEdit", &ScriptRun::MapEdit},
        {"MapName", &ScriptRun::MapName},         {"PlayerDir", &ScriptRun::PlayerDir},
        {"SelfDir", &ScriptRun::SelfDir},         {"Dir", &ScriptRun::Dir},
        {"TargetDir", &ScriptRun::TargetDir},     {"GoTo", &ScriptRun::GoTo},
        {"MapChange", &ScriptRun::MapChange},     {"Event", &ScriptRun::Event},
        {"Treasure", &ScriptRun::Treasure},       {"FlagJump", &ScriptRun::FlagJump},
        {"Heal", &ScriptRun::Heal},               {"Effect", &ScriptRun::Effect},
        {"MonsterBank", &ScriptRun::MonsterBank}, {"MonsterGene", &ScriptRun::MonsterGene},
        {"Shop", &ScriptRun::Shop},               {"BGM", &ScriptRun::BGM},
        {"Shake", &ScriptRun::Shake},             {"BoxBig", &ScriptRun::BoxBig},
        {"SpriteDelete", &ScriptRun::SpriteDelete}, {"SpriteDir", &ScriptRun::SpriteDir},
        {"TreasureBox", &ScriptRun::TreasureBox}, {"Mushroom", &ScriptRun::Mushroom},
        {"Item", &ScriptRun::Item},               {"Destroy", &ScriptRun::Destroy},
        {"GaGe", &ScriptRun::GaGe},               {"Nh", &ScriptRun::Nh},
        {"CameraChange", &ScriptRun::CameraChange}, {"Select", &ScriptRun::Select},
        {"Tutorial", &ScriptRun::Tutorial},       {"MonsterGet", &ScriptRun::MonsterGet},
        {"ToMush", &ScriptRun::ToMush},           {"ToHasu", &ScriptRun::ToHasu},
        {"Break", &ScriptRun::Break},             {"End", &ScriptRun::End},
        {"JumpResister", &ScriptRun::JumpResister}, {"FileRegister", &ScriptRun::FileRegister},
    };
    return table;
}

// Keeps a reference to the caller's blocks, not a copy: the vector must outlive the run, and
// replaceNames is handed those same strings.
ScriptRun::ScriptRun(MessageNPC& npc, std::vector<std::string>& blocks)
    : npc_(npc), world_(npc.world()), blocks_(blocks) {}

GameObject* ScriptRun::find(std::string_view name) const { return world_.find(name); }

GameObject* ScriptRun::self() const { return &npc_.gameObject(); }

EventExist* ScriptRun::flags() const { return self()->getComponent<EventExist>(); }

// Null when there is no FadeCanvas or it carries no ScreenFade; the fade commands then do nothing.
ScreenFade* ScriptRun::screenFade() const {
    GameObject* o = find("FadeCanvas");
    return o ? o->getComponent<ScreenFade>() : nullptr;
}

// Raises the event flag, looks up the controller and windows, then steps i_ through the blocks.
// Commands don't move the position themselves: they leave a request in jump_, restartBlock_ or
// ended_, which this loop reads after the line has finished. A block number outside the list, such
// as 7 in a script of 5 blocks, ends the run.
Routine ScriptRun::run() {
    SysDB.eventFlag = true;
    firstMessage = false;
    heldAfterBattle_ = false;
    // A script without any lines leaves this empty, so the check at the end still lowers the event
    // flag.
    lastCommand.clear();
    if (GameObject* gc = find("GameController")) gameCon_ = gc->getComponent<GameController>();
    window_.find(world_);
    choice_.find(world_, find("Canvas"));
    tutorial_.find(world_);

    i_ = 0;
    while (!ended_ && i_ >= 0 && i_ < static_cast<int>(blocks_.size())) {
        std::string& block = blocks_[static_cast<size_t>(i_)];
        if (block.empty()) {
            ++i_;
            continue;
        }
        ScriptText::replaceNames(block);
        commandArray = ScriptText::lines(block);
        bool jumped = false;
        for (size_t k = 0; k < commandArray.size() && !ended_; ++k) {
            // Bad content must never freeze the game: a run that loops without
            // waiting is made to wait a frame now and then.
            if (world_.frame() != lineFrame_) {
                lineFrame_ = world_.frame();
                linesThisFrame_ = 0;
            }
            if (++linesThisFrame_ > kLinesPerFrame) {
                if (!loopReported_)
                    contentError("script of " + self()->name() + " ran " + std::to_string(kLinesPerFrame) +
                                 " lines without waiting; it is made to wait a frame every " +
                                 std::to_string(kLinesPerFrame) + " lines");
                loopReported_ = true;
                co_await nextFrame();
            }
            line_ = k;
            // A copy: a treasure box rewrites the rest of the block while its line runs.
            const std::string line = commandArray[k];
            co_await runLine(line);
            // The rest of the block is dropped. A jump to the current block is valid too: its text
            // is split again and it starts from the first line.
            if (jump_) {
                i_ = *jump_;
                jump_.reset();
                jumped = true;
                break;
            }
            if (restartBlock_) {
                restartBlock_ = false;
                // The loop's ++k wraps this to 0, so the block runs again from its first line.
                // commandArray is not split again, so changes a command made to it stay in force.
                k = static_cast<size_t>(-1);
            }
        }
        if (!jumped) ++i_;
    }

    // The camera flag goes back to true whatever value the commands left in it.
    SysDB.cameraMove = true;
    // A run whose last line was BattleStart leaves the event flag raised, unless heldAfterBattle_
    // is set. If another line ran after the battle, lastCommand holds that line's first field and
    // the flag is lowered.
    if (lastCommand != "BattleStart" || heldAfterBattle_) SysDB.eventFlag = false;
}

// Runs for command lines as well, so a keyword also lands in the name box; the window is not shown
// from here. Only a line of exactly two fields replaces the message; with one field or three, the
// earlier text stays.
void ScriptRun::setWindowText(const Fields& f) {
    window_.setName(f[0]);
    if (f.size() == 2) window_.setMessage(ScriptText::messageText(f[1], myDB.playerName));
}

// Plays at most once per run, because run() clears firstMessage only at its start. The flag is set
// even when there is no controller to play the sound.
void ScriptRun::playFirstMessageSound() {
    if (firstMessage) return;
    firstMessage = true;
    if (gameCon_) gameCon_->SE(10);
}

// Splits the line, puts its fields in the window, then picks one of three ways: an unknown keyword
// is a message, a known one with unfitting fields is reported and shown, and a fitting one runs
// its command.
Routine ScriptRun::runLine(const std::string& line) {
    stringArray = ScriptText::fields(line);
    // One line of a run is live at a time, so commands read the fields in place.
    const Fields& f = stringArray;
    setWindowText(f);
    lastCommand = f[0];
    const ScriptCommandShape* shape = findScriptCommand(f[0]);
    if (!shape) {
        // The empty string keeps the text setWindowText has just placed.
        co_await messageLine(std::string());
        co_return;
    }
    // Must come before the dispatch: commands such as playSE read f[1] without checking how many
    // fields there are.
    if (const std::string problem = scriptLineProblem(*shape, f); !problem.empty()) {
        // A line that does not fit its command is shown as it stands, like a
        // misspelt keyword, so the author sees it while playing.
        contentError("script of " + self()->name() + ": " + problem + " in \"" + line + "\"");
        co_await messageLine(line);
        co_return;
    }
    co_await (this->*commandTable().at(shape->keyword))(f);
}

// Takes the text by value, so it stays in the coroutine's own frame while the player reads. The
// text is set before the window moves on screen, and the window is hidden only after acknowledge()
// returns, so the next line starts with it gone.
Routine ScriptRun::messageLine(std::string shownText) {
    if (!shownText.empty()) window_.setMessage(shownText);
    playFirstMessageSound();
    SysDB.bgmOff = false;
    window_.showWindow();
    co_await MessageWindow::acknowledge(world_.input());
    window_.hide();
}
