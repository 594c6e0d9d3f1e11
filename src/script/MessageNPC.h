#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "field/CharaMoveScript.h"

// Runs the object's event scripts: `message` when the player interacts with
// the object, `startEvent` once by itself when the object is created. Each
// block of a script is one array element; see ScriptText for the format.
class MessageNPC : public Component, public CharaEventScript {
public:
    MessageNPC() = default;
    MessageNPC(const MessageNPC& other);
    ~MessageNPC() override;

    std::vector<std::string> message;
    std::vector<std::string> startEvent;
    // The same scripts as one text each, blocks separated by "---" lines (how the
    // map editor holds them); when set they replace the lists above.
    std::string script;
    std::string startScript;
    // The map music's volume the BGM commands fade from and return to.
    float bgmVolume = 0.3f;

    // Starts a run of `message` (callers do not wait for it).
    void main() override;
    bool running() const override { return runningCount() > 0; }
    // Starts a run of `startEvent` when firstFlag, of `message` otherwise.
    void EventStart(bool firstFlag);

    bool judge(int num) const;
    int ItemPossess(std::string_view name) const;

    // Runs started by this object and not yet ended.
    size_t runningCount() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    std::vector<RoutineId> runs_;
};
