#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Times of the frames a run measured, per phase, summarised as median, 99th
// percentile and worst: a slow frame now and then matters as much as the typical one.
class FrameStats {
public:
    struct Summary {
        double median = 0;
        double p99 = 0;
        double worst = 0;
    };

    void add(double updateMs, double drawMs);
    size_t count() const { return update_.size(); }

    Summary update() const { return summarise(update_); }
    Summary draw() const { return summarise(draw_); }
    Summary frame() const { return summarise(frame_); }
    // One line for the report: "frame stats over N frames: update median ... ms, ...".
    std::string report() const;

    // Nearest-rank percentile (q in 0..1) of unsorted samples; 0 for none.
    static double percentile(std::vector<double> samples, double q);
    static Summary summarise(const std::vector<double>& samples);

private:
    std::vector<double> update_;
    std::vector<double> draw_;
    std::vector<double> frame_;
};
