#pragma once

#include <vector>

#include "data/FlagDatas.h"
#include "engine/object/Component.h"

// Ties a map object to the story flags: the object is removed as soon as one
// of its flags holds -1 (unless `notVanish`), and scripts read and write the
// object's flags through it. A number of -1 ties the object to no flag.
class EventExist : public Component {
public:
    FlagDatas* flag = nullptr;
    int EventFlagNumber = -1;
    int TreasureFlagNumber = -1;
    int TutorialFlagNumber = -1;
    bool notVanish = false;

    int getEvent() const;
    int getTreasure() const;
    int getTutorial() const;
    void changeEvent(int num);
    void changeTreasure(int num);
    void changeTutorial(int num);
    // Removes the object at the end of the frame if a tied flag holds -1.
    void vanish();

protected:
    void awake() override;
    void update() override;

private:
    int* slot(std::vector<int> FlagDatas::*list, int number) const;
    int read(std::vector<int> FlagDatas::*list, int number) const;
    void write(std::vector<int> FlagDatas::*list, int number, int value);
    void reportNumbersOutOfRange() const;
};
