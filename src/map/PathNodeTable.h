// A grid's nodes as one flat table, column by column: the private copy a path search works on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/PathNode.h"

namespace rv {

// The vector's order is the rule to keep: the constructor fills it column by column and Index
// computes that same order, so a fresh table holds at Index(p) the node whose own position is p.
class PathNodeTable {
public:
    PathNodeTable() = default;
    // Fresh nodes, each at its own position.
    PathNodeTable(int32_t width_, int32_t height_)
        : width(width_ > 0 ? width_ : 0), height(height_ > 0 ? height_ : 0) {
        // A negative width or height has already become 0, so these casts cannot wrap and such a
        // table stays empty.
        nodes.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int32_t x = 0; x < width; ++x)
            for (int32_t y = 0; y < height; ++y)
                nodes.emplace_back(x, y);
    }

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    size_t Size() const { return nodes.size(); }
    bool Contains(platform::Int2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
    // With height 4, cell (2, 1) gives 2 * 4 + 1 = 9. Check Contains first: (1, -1) would give 3,
    // which is cell (0, 3) in the column before.
    size_t Index(platform::Int2 p) const {
        return static_cast<size_t>(p.x) * static_cast<size_t>(height) + static_cast<size_t>(p.y);
    }
    PathNode& At(platform::Int2 p) { return nodes[Index(p)]; }
    const PathNode& At(platform::Int2 p) const { return nodes[Index(p)]; }
    PathNode& operator[](size_t index) { return nodes[index]; }
    const PathNode& operator[](size_t index) const { return nodes[index]; }

    std::vector<PathNode>::iterator begin() { return nodes.begin(); }
    std::vector<PathNode>::iterator end() { return nodes.end(); }
    std::vector<PathNode>::const_iterator begin() const { return nodes.begin(); }
    std::vector<PathNode>::const_iterator end() const { return nodes.end(); }

private:
    int32_t width = 0;
    int32_t height = 0;
    std::vector<PathNode> nodes;
};

}  // namespace rv
