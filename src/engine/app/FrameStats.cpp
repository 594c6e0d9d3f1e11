/*
 * Keeps the update, draw and total time of each frame and reduces each series to three figures
 * when a summary or the report is asked for.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void FrameStats::add(double updateMs, double drawMs) {
    update_.push_back(updateMs);
    draw_.push_back(drawMs);
    // Summed per frame, because percentiles of the two phases do not add up to the percentile of
    // the whole.
    frame_.push_back(updateMs + drawMs);
}

double FrameStats::percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    // With ten samples, q 0.5 gives rank 5, index 4; q 0.99 gives 9.9, rounded up to rank 10,
    // index 9, the largest.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(samples.size()));
    const size_t at = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    // Puts the wanted value in place without a full sort. It reorders samples, which is why they
    // are taken by value.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

FrameStats::Summary FrameStats::summarise(const std::vector<double>& samples) {
    if (samples.empty()) return {};
    return {percentile(samples, 0.5), percentile(samples, 0.99), *std::max_element(samples.begin(), samples.end())};
}

std::string FrameStats::report() const {
    std::string out = "frame stats over " + std::to_string(count()) + " frames:";
    const auto part = [&](const char* name, Summary s, const char* sep) {
        char line[160];
        std::snprintf(line, sizeof line, " %s median %.3f ms, p99 %.3f ms, worst %.3f ms%s", name, s.median, s.p99,
                      s.worst, sep);
        out += line;
    };
    part("update", update(), ";");
    part("draw", draw(), ";");
    part("frame", frame(), "");
    return out;
}
