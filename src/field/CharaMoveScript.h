#pragma once

// What a field object starts when the player talks to it, touches it or steps
// into it: the object's event script. The script component on the same object
// provides it; a run marks the event as running (SysDB.eventFlag) at once, so
// no other object starts anything later in the same frame.
class CharaEventScript {
public:
    virtual ~CharaEventScript() = default;
    virtual void main() = 0;
    // A run of this object's script has not ended yet (it may be waiting for a
    // battle, during which the event flag is down).
    virtual bool running() const = 0;
};
