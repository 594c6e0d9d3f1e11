#pragma once

// Where the mixed stream goes. A real device pulls from the mixer on its own
// thread; the null device is pushed by the engine once per simulated frame.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Called by the engine after every simulated frame.
    virtual void advanceFrame() = 0;
    virtual bool isHeadless() const = 0;
};
