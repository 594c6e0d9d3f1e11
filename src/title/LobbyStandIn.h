#pragma once

#include "engine/object/Component.h"
#include "ui/ScreenButtons.h"

// Holds the place of the online lobby: one button, "BackButton", that returns to
// the title.
class LobbyStandIn : public Component {
public:
    int backButtonNum = -1;

protected:
    void start() override;
    void update() override;

private:
    Routine waitForBack();

    ScreenButtons buttons_;
};
