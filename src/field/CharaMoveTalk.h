#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "field/CharaMoveScript.h"
#include "script/MessageWindow.h"

// A plain talk for map objects: shows its lines one page at a time in the
// message window. Each line is "speaker:text", ";" breaks a text line. It
// holds the event state for the length of the talk, as a script run does.
class CharaMoveTalk : public Component, public CharaEventScript {
public:
    std::vector<std::string> lines;

    void main() override;
    bool talking() const { return talking_; }
    bool running() const override { return talking_; }
    int timesTalked() const { return times_; }

protected:
    void awake() override;

private:
    Routine talk();

    MessageWindow window_;
    bool talking_ = false;
    int times_ = 0;
};
