// The binary-heap A* the game used before the bucket queue: open cells ordered by F, then lower
// h, then push order, over a private copy of the node table. Kept to check that the bucket
// queue expands the same cells and returns the same paths, and to measure against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "map/Pathfinding.h"
#include "platform/math/Int2.h"

namespace rv::reference {

namespace heap {

using platform::Int2;

constexpr int32_t UNVISITED = std::numeric_limits<int32_t>::max();

enum : uint8_t { NEW = 0, OPEN = 1, CLOSED = 2 };

struct OpenEntry {
    int32_t f;
    int32_t h;
    uint32_t order;
    uint32_t index;
};

// std heap functions build a max-heap: "less" means "expanded later".
struct ExpandsLater {
    bool operator()(const OpenEntry& a, const OpenEntry& b) const {
        if (a.f != b.f)
            return a.f > b.f;
        if (a.h != b.h)
            return a.h > b.h;
        return a.order > b.order;
    }
};

inline void ResetSearchState(PathNodeTable& table) {
    for (PathNode& node : table) {
        node.gCost = UNVISITED;
        node.hCost = 0;
        node.ResetPrevNodePosition();
    }
}

inline std::optional<Int2> FirstCell(const PathNode& startNode, const PathNodeTable& table, int32_t level) {
    if (startNode.IsWalkableOnLevel(level))
        return startNode.Position();
    for (Int2 offset : Pathfinding::NEIGHBOUR_OFFSETS) {
        const Int2 p = startNode.Position() + offset;
        if (table.Contains(p) && table.At(p).IsWalkableOnLevel(level))
            return p;
    }
    return std::nullopt;
}

inline std::vector<PathNode> TracePath(const PathNodeTable& table, Int2 end) {
    std::vector<PathNode> path;
    const PathNode* node = &table.At(end);
    path.push_back(*node);
    while (node->HasPrevNode) {
        node = &table.At(node->PrevNodePosition);
        path.push_back(*node);
    }
    return path;
}

inline std::vector<PathNode> FindPath(const PathNode& startNode, const PathNode& endNode,
                                      PathNodeTable& table, int32_t level) {
    const Int2 end = endNode.Position();
    // A start outside the table has no cells to search from.
    if (!table.Contains(startNode.Position()))
        return {};
    const std::optional<Int2> first = FirstCell(startNode, table, level);
    ResetSearchState(table);
    if (!first)
        return {};
    table.At(*first).gCost = 0;
    if (*first == end)
        return TracePath(table, end);
    // The first cell is walkable, so a blocked or missing end could never be entered.
    if (!table.Contains(end) || !table.At(end).IsWalkableOnLevel(level))
        return {};

    const int32_t width = table.Width();
    const int32_t height = table.Height();
    std::vector<uint8_t> state(table.Size(), NEW);
    std::vector<OpenEntry> open;
    open.reserve(256);
    uint32_t order = 0;
    open.push_back({0, 0, order++, static_cast<uint32_t>(table.Index(*first))});
    state[open.back().index] = OPEN;
    const uint32_t endIndex = static_cast<uint32_t>(table.Index(end));

    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), ExpandsLater{});
        const OpenEntry top = open.back();
        open.pop_back();
        // A cell whose cost improved is in the heap more than once; only the first pop counts.
        if (state[top.index] == CLOSED)
            continue;
        if (top.index == endIndex)
            return TracePath(table, end);
        state[top.index] = CLOSED;

        const PathNode& current = table[top.index];
        const Int2 cp = current.Position();
        const int32_t currentG = current.gCost;
        for (Int2 offset : Pathfinding::NEIGHBOUR_OFFSETS) {
            const Int2 np = cp + offset;
            if (np.x < 0 || np.y < 0 || np.x >= width || np.y >= height)
                continue;
            const size_t ni = table.Index(np);
            if (state[ni] == CLOSED)
                continue;
            PathNode& n = table[ni];
            if (!n.IsWalkableOnLevel(level)) {
                state[ni] = CLOSED;
                continue;
            }
            const int32_t tentative =
                currentG + (offset.x != 0 && offset.y != 0 ? Pathfinding::MOVE_DIAGONAL_COST
                                                           : Pathfinding::MOVE_STRAIGHT_COST);
            if (tentative < n.gCost) {
                n.SetPrevNodePosition(cp);
                n.gCost = tentative;
                n.hCost = Pathfinding::FindDistance(np, end);
                open.push_back({tentative + n.hCost, n.hCost, order++, static_cast<uint32_t>(ni)});
                std::push_heap(open.begin(), open.end(), ExpandsLater{});
                state[ni] = OPEN;
            }
        }
    }
    return {};
}

}  // namespace heap

}  // namespace rv::reference
