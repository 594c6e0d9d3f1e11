#pragma once

// Resonant low-pass (a state-variable filter that stays stable up to the top of
// the band, even while its cutoff sweeps).
class LowPassFilter {
public:
    // resonance in [0, 0.95]: 0 is a plain gentle slope, near 1 a ringing peak.
    void setCutoff(double hz, double resonance);
    float process(float in);

private:
    double a1_ = 1.0, a2_ = 0.0, a3_ = 0.0, k_ = 2.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole high-pass: takes the rumble out from under thin effects.
class HighPassFilter {
public:
    void setCutoff(double hz);
    float process(float in);

private:
    double a_ = 1.0;
    double lastIn_ = 0.0, lastOut_ = 0.0;
};
