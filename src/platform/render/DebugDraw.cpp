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
    if (show)
        out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

}  // namespace rv::platform
