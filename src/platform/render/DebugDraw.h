// Debug drawing on top of the scene: lines that last a given time, and a list of lines that
// debug views append to and clear, drawn every frame while `show` is set. Listed lines go once
// their own duration has run out, and both kinds go when a scene is unloaded, so a debug view
// left on neither piles up lines nor hands them to the next scene.
#pragma once

#include <vector>

#include "platform/render/DebugLine.h"

namespace rv::platform {

class DebugDraw {
public:
    // Drawn for `duration` seconds of game time; 0 means the next drawn frame only.
    void DrawLine(Vec3 from, Vec3 to, Color color, float duration = 0.0f);
    void AddToList(const DebugLine& line) {
        lines.push_back(line);
        listedSince.push_back(-1.0);
    }
    void ClearList() {
        lines.clear();
        listedSince.clear();
    }
    void ClearTimed() { timed.clear(); }

    // The lines to draw this frame at game time `now`; timed ones past their time are dropped after.
    std::vector<DebugLine> LinesToDraw(double now);
    size_t TimedCount() const { return timed.size(); }

    std::vector<DebugLine> lines;
    bool show = true;

private:
    struct Timed {
        DebugLine line;
        float duration;
        double start = -1.0;  // set when first drawn
    };
    std::vector<Timed> timed;
    // Per listed line, when it was first drawn (-1: not yet).
    std::vector<double> listedSince;
};

}  // namespace rv::platform
