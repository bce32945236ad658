// The strongest exact A* we could write for these grids, to measure ours against: the same
// costs, neighbours, level locks and first cell, over the same shared grid, but with no tie
// rule at all. Open cells sit in a ring of buckets by F, each a plain stack (the last pushed of
// equal F goes first), and the search state is stamped per search in reused arrays.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "map/PathGrid.h"
#include "map/PathNode.h"
#include "map/Pathfinding.h"
#include "platform/math/Int2.h"

namespace rv::reference {

// A search picks its first cell, then alternates between relaxing the eight neighbours of the
// current cell and taking the next cell from the lowest filled bucket, until the end is taken or
// nothing is open. The path is traced through the parents, so it runs from the end back to the
// first cell. State stays in the object between calls: it can go from grid to grid, but serves one
// search at a time.
class ReferenceBucketPathfinding {
public:
    // As Pathfinding::FindPath on a grid; equal-cost paths may pass other cells.
    std::vector<PathNode> FindPath(const PathNode& startNode, const PathNode& endNode, const PathGrid& grid,
                                   int32_t level) {
        if (cells.size() < grid.Size())
            cells.resize(grid.Size());
        // Zero marks an untouched cell. When the counter wraps, old stamps could match again, so
        // all cells are wiped and counting restarts at 1.
        if (++stamp == 0) {
            std::fill(cells.begin(), cells.end(), Cell{});
            stamp = 1;
        }
        // A search that reached its end leaves open entries behind.
        for (std::vector<uint32_t>& b : buckets)
            b.clear();
        const platform::Int2 end = endNode.Position();
        if (!grid.Contains(startNode.Position()))
            return {};
        platform::Int2 first = startNode.Position();
        // From a blocked start the first walkable neighbour in offset order is taken, not the one
        // nearest the end.
        if (!startNode.IsWalkableOnLevel(level)) {
            bool found = false;
            for (platform::Int2 o : Pathfinding::NEIGHBOUR_OFFSETS)
                if (grid.Contains(first + o) && grid.IsWalkable(grid.Index(first + o), level)) {
                    first = first + o;
                    found = true;
                    break;
                }
            if (!found)
                return {};
        }
        const auto firstIndex = static_cast<uint32_t>(grid.Index(first));
        cells[firstIndex] = {stamp, 0, 0, NONE};
        if (first == end)
            return Trace(grid, firstIndex, end);
        // Without this test a blocked end would cost a search of every reachable cell before
        // failing.
        if (!grid.Contains(end) || !grid.IsWalkable(grid.Index(end), level))
            return {};
        const int32_t stride = grid.Stride();
        std::array<int32_t, 8> step{}, cost{}, ox{}, oy{};
        for (size_t k = 0; k < 8; ++k) {
            const platform::Int2 o = Pathfinding::NEIGHBOUR_OFFSETS[k];
            step[k] = o.x * stride + o.y;
            cost[k] = o.x && o.y ? Pathfinding::MOVE_DIAGONAL_COST : Pathfinding::MOVE_STRAIGHT_COST;
            ox[k] = o.x;
            oy[k] = o.y;
        }
        const auto endIndex = static_cast<uint32_t>(grid.Index(end));
        size_t open = 0;
        const PathGrid::Lock* locks = grid.Locks();
        uint32_t index = firstIndex;
        int32_t f = H(first.x, first.y, end);
        for (;;) {
            cells[index].closed = stamp;
            // Undoes the index of a grid with a one-cell border: with stride 10, index 34 is cell
            // (2, 3). The neighbour loop has no bounds test, so border cells must fail the lock
            // test.
            const int32_t cx = static_cast<int32_t>(index / static_cast<uint32_t>(stride)) - 1;
            const int32_t cy = static_cast<int32_t>(index % static_cast<uint32_t>(stride)) - 1;
            const int32_t g = cells[index].g;
            for (size_t k = 0; k < 8; ++k) {
                // A negative step wraps as unsigned and the sum wraps back: 34 - 9 gives 25.
                const uint32_t ni = index + static_cast<uint32_t>(step[k]);
                Cell& n = cells[ni];
                if (n.closed == stamp || !locks[ni].IsWalkableOnLevel(level))
                    continue;
                const int32_t t = g + cost[k];
                if (n.seen == stamp && t >= n.g)
                    continue;
                n = {stamp, n.closed, t, index};
                // An improved cell is pushed again; its older entry stays and is skipped once the
                // cell is closed.
                buckets[static_cast<uint32_t>(t + H(cx + ox[k], cy + oy[k], end)) % BUCKETS].push_back(ni);
                ++open;
            }
            do {
                // The count includes outdated entries. Without it the scan below would circle an
                // empty ring forever.
                if (open == 0)
                    return {};
                std::vector<uint32_t>* bucket = &buckets[static_cast<uint32_t>(f) % BUCKETS];
                while (bucket->empty())
                    bucket = &buckets[static_cast<uint32_t>(++f) % BUCKETS];
                index = bucket->back();
                bucket->pop_back();
                --open;
            } while (cells[index].closed == stamp);
            // Tested when taken, not when first reached, as a cheaper way in may still turn up
            // until then.
            if (index == endIndex)
                return Trace(grid, endIndex, end);
        }
    }

private:
    static constexpr uint32_t NONE = std::numeric_limits<uint32_t>::max();
    // Must exceed the spread of open F values. One move adds at most 14 to g and 14 to H, so they
    // lie within f to f + 28 and no two share a bucket.
    static constexpr uint32_t BUCKETS = 32;
    struct Cell {
        uint32_t seen = 0;
        uint32_t closed = 0;
        int32_t g = 0;
        uint32_t parent = NONE;
    };

    // Octile distance: dx 3, dy 5 gives 14 * 3 + 10 * 2 = 62. The literals must match the move
    // costs; an estimate above the true cost could make the path dearer than necessary.
    static int32_t H(int32_t x, int32_t y, platform::Int2 end) {
        const int32_t dx = std::abs(x - end.x), dy = std::abs(y - end.y);
        return dx < dy ? 14 * dx + 10 * (dy - dx) : 14 * dy + 10 * (dx - dy);
    }

    // The front node carries the total cost. The first cell has no parent, so its hCost and
    // previous position stay as the grid gave them.
    std::vector<PathNode> Trace(const PathGrid& grid, uint32_t i, platform::Int2 end) const {
        std::vector<PathNode> path;
        for (;; i = cells[i].parent) {
            const platform::Int2 p = grid.Position(i);
            PathNode node = grid.Node(p);
            node.gCost = cells[i].g;
            if (cells[i].parent != NONE) {
                node.hCost = H(p.x, p.y, end);
                node.SetPrevNodePosition(grid.Position(cells[i].parent));
            }
            path.push_back(node);
            if (cells[i].parent == NONE)
                return path;
        }
    }

    std::vector<Cell> cells;
    uint32_t stamp = 0;
    std::array<std::vector<uint32_t>, BUCKETS> buckets;
};

}  // namespace rv::reference
