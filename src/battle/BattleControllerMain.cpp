// BattleMain: the set-up sequence, then the command phase, which reacts to the
// panel or button the player released.
#include "battle/BattleController.h"
#include "battle/BattleSceneFind.h"
#include "battle/BattleTutorial.h"
#include "data/SysDB.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/ui/Text.h"

// Builds the scene once, then polls buttonNum, which handleInput fills, and starts the routine
// that belongs to it. The loop goes on from turn to turn and is left from within only by escaping.
// controll goes false when a choice is taken, and whoever handles the choice has to raise it
// again.
Routine BattleController::BattleMain() {
    if (SysDB.netFlag) {
        co_await netHandshake();
        if (leftRoom) co_return;
    } else {
        if (Text* t = textInScene(gameObject(), "NetAllyName")) t->text.clear();
        if (Text* t = textInScene(gameObject(), "NetEnemyName")) t->text.clear();
    }
    for (int i = 0; i < 4; ++i) {
        placeEnemy(i);
        co_await frames(5);
        placeAlly(i);
        co_await frames(5);
        statesCor(i);
        statesCor(i + 4);
    }
    // Panels of empty slots stay out of the way.
    for (int i = 0; i < 4; ++i) {
        if (!monster[static_cast<size_t>(i)])
            if (GameObject* p = findInScene(gameObject(), "StatesEnemy" + std::to_string(i + 1))) p->setActive(false);
        if (!monster[static_cast<size_t>(i + 4)])
            if (GameObject* p = findInScene(gameObject(), "StatesAlly" + std::to_string(i + 1))) p->setActive(false);
    }
    co_await entryAnimation();
    // measureButtons records where the panels are, so everything must have stopped moving first.
    co_await until([this] { return moveCount == 0 && pendingMoves_ == 0; });
    co_await frames(40);
    measureButtons();
    co_await battleStartTraits();
    if (SysDB.netFlag && timerFlag) timerStart(time);
    if (tutorial && tutorialNum == 0) co_await TutorialMessage(0, 0);
    // Entries 0 to 3 and 4 to 7 form two columns with steps of 95; entry 8, off to the left, is
    // where the marker starts.
    itemMakerPos = {Vec3{-216, -259, 0}, {-216, -354, 0}, {-216, -449, 0}, {-216, -544, 0}, {380, -219, 0},
                    {380, -314, 0},      {380, -409, 0},  {380, -504, 0},  {-500, 0, 0}};
    if (itemMaker) itemMaker->setLocalPosition(itemMakerPos[8]);
    buttonNum = -1;

    for (;;) {
        const int X = buttonNum;
        // A number that arrives while the skill list is open is not dropped; it waits until the
        // list closes.
        if (X == -1 || skillControll) {
            co_await nextFrame();
            continue;
        }
        if (tutorial) {
            // A result of 0 or more is the message explaining why this button is refused at the
            // current tutorial step; the press is then discarded.
            if (const int message = tutorialPhaseRefusal(tutorialNum, X); message >= 0) {
                co_await TutorialMessage(message, 0);
                buttonNum = -1;
                continue;
            }
        }
        if (X == kDecide) {
            controll = false;
            // -1 means no command was given. Those seats get 0 before the turn starts; seats that
            // are not attackable keep -1.
            for (int s = 4; s < 8; ++s)
                if (BatDB->behavior[static_cast<size_t>(s)][1] == -1 && Attackable(s)) BatDB->behavior[static_cast<size_t>(s)][1] = 0;
            startRoutine(battle());
        } else if (X == kEscape) {
            // Offline battles 1 to 15 can't be fled: a refusal is shown if there is one, and the
            // command phase goes on with controll unchanged.
            if (!SysDB.netFlag && SysDB.Battle >= 1 && SysDB.Battle <= 15) {
                if (auto refusal = escapeRefusal(SysDB.Battle)) co_await textShow(refusal->name, refusal->text);
            } else {
                buttonNum = -1;
                controll = false;
                startRoutine(escape());
                // The battle is being left, so no further command may be read.
                co_return;
            }
        } else {
            controll = false;
            if (X == kCommandWin) {
                buttonNum = -1;
                co_await commandWindow();
            } else if (X == kItem) {
                if (SysDB.netFlag)
                    controll = true;
                else
                    startRoutine(item());
            } else if (X >= 0 && X <= 3) {
                buttonNum = -1;
                co_await StatesCheck(X);
            } else if (X >= 4 && X <= 7) {
                // Not awaited, unlike StatesCheck: it runs beside this loop, with its handle kept
                // in commandCoroutine.
                commandCoroutine = startRoutine(command(X));
            } else {
                controll = true;
            }
        }
        // Marks the press as handled; otherwise the next pass would act on it again.
        buttonNum = -1;
        co_await nextFrame();
    }
}

void BattleController::startTurn() { startRoutine(battle()); }

// Opens the window, waits for a choice or for forcetimerFlag, and closes it before acting. Choices
// 0 to 2 start the turn without waiting for it, so control returns to BattleMain while battle
// runs.
Routine BattleController::commandWindow() {
    playSE(kSoundDecide);
    if (commandWin) commandWin->setActive(true);
    commandFlag = true;
    commandButtonNum = -1;
    if (commandButton[1]) {
        // On turn 1 there are no earlier commands to repeat; handleInput refuses the choice as
        // well.
        const float grey = BatDB->turn == 1 ? 0.6f : 1.0f;
        setTextColor(commandButton[1], {grey, grey, grey, 1.0f});
    }
    co_await until([this] { return commandButtonNum != -1 || forcetimerFlag; });
    int choice = commandButtonNum;
    // The timer wins even if a choice came in the same frame: the flag is used up, and -1 falls
    // through to default, so no turn starts from here.
    if (forcetimerFlag) {
        forcetimerFlag = false;
        choice = -1;
    }
    if (commandWin) commandWin->setActive(false);
    commandFlag = false;
    auto& behavior = BatDB->behavior;
    switch (choice) {
        case 0: startTurn(); break;
        case 1:
            // Fills just the seats without a command, so those already given stay. preCommand
            // counts from the first ally: seat 6 takes entry 2.
            for (int s = 4; s < 8; ++s)
                if (behavior[static_cast<size_t>(s)][1] == -1 && Attackable(s))
                    behavior[static_cast<size_t>(s)] = preCommand[static_cast<size_t>(s - 4)];
            startTurn();
            break;
        case 2:
            for (int s = 4; s < 8; ++s)
                if (behavior[static_cast<size_t>(s)][1] == -1 && Attackable(s)) behavior[static_cast<size_t>(s)][1] = 1;
            startTurn();
            break;
        case 3:
            // Going back starts no turn, so the panels have to be opened to input again here.
            controll = true;
            playSE(kSoundBack);
            break;
        default: break;
    }
}
