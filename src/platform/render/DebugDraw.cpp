#include "platform/render/DebugDraw.h"

namespace rv::platform {

void DebugDraw::DrawLine(Vec3 from, Vec3 to, Color color, float duration) {
    timed.push_back({{from, to, color}, duration < 0 ? 0.0f : duration});
}

std::vector<DebugLine> DebugDraw::LinesToDraw(double now) {
    // Expired lines go first, so a zero-duration line is drawn exactly once.
    std::erase_if(timed, [now](const Timed& t) { return t.start >= 0 && now >= t.start + t.duration; });
    std::vector<DebugLine> out;
    for (Timed& t : timed) {
        if (t.start < 0)
            t.start = now;
        out.push_back(t.line);
    }
    // Lines pushed onto the list directly start now, like those added through AddToList.
    listedSince.resize(lines.size(), -1.0);
    size_t kept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (listedSince[i] >= 0 && now >= listedSince[i] + lines[i].duration)
            continue;
        if (listedSince[i] < 0)
            listedSince[i] = now;
        lines[kept] = lines[i];
        listedSince[kept] = listedSince[i];
        ++kept;
    }
    lines.resize(kept);
    listedSince.resize(kept);
    if (show)
        out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

}  // namespace rv::platform
