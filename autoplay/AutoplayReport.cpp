/*
 * Turns the figures gathered for each stage into the printed report and decides whether the
 * session passed. Text walks the stages once, printing each and summing the totals on the way,
 * then adds the stages not played, any save problem and the result line.
 */
#include "autoplay/AutoplayReport.h"

#include <cstdio>

namespace {

// Arguments beyond the format's conversions are ignored, so one helper serves formats with one to
// three numbers. Each conversion must take a double, and text past 159 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// The map iterates in name order, so equal counts print the same text whatever order the events
// came in.
std::string Counts(const std::map<std::string, int>& counts) {
    if (counts.empty()) return "none";
    std::string out;
    for (const auto& [name, n] : counts) {
        if (!out.empty()) out += ", ";
        out += name + " " + std::to_string(n);
    }
    return out;
}

}  // namespace

bool AutoplayReport::AllReached() const {
    // A session that played no stage has reached nothing, so an empty list doesn't count as
    // success.
    if (stages.empty()) return false;
    for (const auto& s : stages)
        if (!s.reached) return false;
    return true;
}

std::string AutoplayReport::Text(bool withWall) const {
    std::string out = "autoplay report (seed " + std::to_string(seed) + ")\n";
    long long frames = 0;
    double sim = 0, wall = 0;
    for (const auto& s : stages) {
        frames += s.frames;
        sim += s.simSeconds;
        wall += s.wallSeconds;
        out += "stage " + s.name + ": " + s.outcome + "\n";
        out += "  frames " + std::to_string(s.frames) + Format(", simulated %.2f s\n", s.simSeconds);
        // The ratio is game time over real time: 60 s simulated in 1.5 s prints 40.0x. A stage
        // with no measured wall time prints 0.0x instead of dividing by zero.
        if (withWall)
            out += Format("  wall %.3f s (%.1fx real time)\n", s.wallSeconds,
                          s.wallSeconds > 0 ? s.simSeconds / s.wallSeconds : 0.0);
        out += "  coins " + std::to_string(s.coinsBefore) + " -> " + std::to_string(s.coinsAfter) +
               ", gems " + std::to_string(s.gemsBefore) + " -> " + std::to_string(s.gemsAfter) + "\n";
        out += "  ads shown: " + Counts(s.adsShown) + "\n";
        if (s.interruptionsTapped > 0)
            out += "  interruptions tapped: " + std::to_string(s.interruptionsTapped) + "\n";
        out += "  analytics events: " + Counts(s.events) + "\n";
        out += "  warnings " + std::to_string(s.warnings.size()) + ", errors " +
               std::to_string(s.errors.size()) + "\n";
        for (const auto& w : s.warnings) out += "    warning: " + w + "\n";
        for (const auto& e : s.errors) out += "    error: " + e + "\n";
        if (!s.endsOn.empty()) out += "  ends on: " + s.endsOn + "\n";
        if (!s.screenshot.empty()) out += "  picture " + s.screenshot + "\n";
    }
    for (const auto& name : leftOut) out += "left out: " + name + "\n";
    for (const auto& name : notBuilt) out += "stage " + name + ": not built\n";
    out += "total: frames " + std::to_string(frames) + Format(", simulated %.2f s\n", sim);
    if (withWall) out += Format("total wall %.3f s (%.1fx real time)\n", wall, wall > 0 ? sim / wall : 0.0);
    // A session whose progress never reached the disk is no pass, however far it played.
    if (!savesNotStored.empty()) out += "saves: FAILED: " + savesNotStored + "\n";
    // Stages left out or not built don't affect this result, but an unstored save fails it even
    // when all stages were reached.
    out += Passed() ? "result: every stage reached its expected end\n" : "result: FAILED\n";
    return out;
}
