// An axis-aligned rectangle in screen pixels (y grows downward), used for mask clipping.
#pragma once

#include <algorithm>
#include <vector>

namespace rv::platform {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool Empty() const { return w <= 0.0f || h <= 0.0f; }
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
    bool operator==(const ScreenRect&) const = default;

    static ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
        float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
        float r = std::min(a.Right(), b.Right()), bo = std::min(a.Bottom(), b.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, bo - t)};
    }

    // The parts of `from` not covered by `cut`: up to four bands.
    static std::vector<ScreenRect> Subtract(const ScreenRect& from, const ScreenRect& cut) {
        ScreenRect i = Intersect(from, cut);
        if (i.Empty())
            return {from};
        std::vector<ScreenRect> out;
        auto add = [&](ScreenRect r) {
            if (!r.Empty())
                out.push_back(r);
        };
        add({from.x, from.y, from.w, i.y - from.y});                    // above
        add({from.x, i.Bottom(), from.w, from.Bottom() - i.Bottom()});  // below
        add({from.x, i.y, i.x - from.x, i.h});                          // left
        add({i.Right(), i.y, from.Right() - i.Right(), i.h});           // right
        return out;
    }
};

}  // namespace rv::platform
