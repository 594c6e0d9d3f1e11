#pragma once

#include <memory>

struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Source of the local date and time. Tests and headless runs inject a fixed one so
// nothing compared ever depends on the wall clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;

    static Clock& global();
    // Replaces the process-wide clock; pass nullptr to go back to the system clock.
    static void setGlobal(std::unique_ptr<Clock> clock);
};

class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(LocalDateTime t) : time_(t) {}
    LocalDateTime now() const override { return time_; }
    void set(LocalDateTime t) { time_ = t; }

private:
    LocalDateTime time_;
};
