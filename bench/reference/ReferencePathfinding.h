// Plain A* as first described: open and closed sets as lists with linear membership tests,
// the open list fully re-sorted by F before every expansion. Kept as the reference the fast
// search is measured and checked against; header-only so tests can use it too.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "platform/math/Int2.h"

namespace rv::reference {

// A search keeps its state in the table the caller passes in: costs and predecessor links are
// written there, cleared at the start of the next FindPath and left behind after it. Two searches
// must not run on one table at the same time.
class ReferencePathfinding {
public:
    // Integer costs in the ratio of 1 to the square root of 2, scaled by ten.
    static constexpr int MOVE_STRAIGHT_COST = 10;
    static constexpr int MOVE_DIAGONAL_COST = 14;

    struct PathNodeFCostComparer {
        const PathNodeTable& pathNodes;
        int Compare(platform::Int2 a, platform::Int2 b) const {
            const int fa = pathNodes.At(a).gCost + pathNodes.At(a).hCost;
            const int fb = pathNodes.At(b).gCost + pathNodes.At(b).hCost;
            if (fa < fb)
                return -1;
            if (fa > fb)
                return 1;
            return 0;
        }
    };

    std::vector<PathNode> FindPath(const PathNode& startNode, const PathNode& endNode,
                                   PathNodeTable& pathNodes, int levelOfNPC) {
        std::vector<platform::Int2> openList;
        std::vector<platform::Int2> closedList;
        // Guard the transcription adds: a start outside the table has nothing to search.
        if (!pathNodes.Contains(startNode.Position()))
            return {};

        // A start that is blocked at this level is replaced by its first walkable neighbour in
        // offset order, and the path then begins there. With no such neighbour the open list stays
        // empty and the result is an empty path.
        if (IsWalkable(startNode, levelOfNPC)) {
            openList.push_back(startNode.Position());
        } else {
            for (const PathNode& n : GetNeighbours(startNode.Position(), pathNodes))
                if (IsWalkable(n, levelOfNPC)) {
                    openList.push_back(n.Position());
                    break;
                }
        }

        // The reset has to come before the start's gCost is set to 0, or it would wipe it. INT_MAX
        // marks a node as not reached yet, so the first tentative cost always wins.
        for (PathNode& node : pathNodes) {
            node.gCost = INT_MAX;
            node.hCost = 0;
            node.ResetPrevNodePosition();
        }
        if (!openList.empty())
            pathNodes.At(openList[0]).gCost = 0;

        const PathNodeFCostComparer comparer{pathNodes};
        while (!openList.empty()) {
            // Costs of nodes already in the list can drop between rounds, so the order is rebuilt
            // each time. std::sort is not stable, so which of two nodes with equal F comes first
            // is unspecified.
            std::sort(openList.begin(), openList.end(),
                      [&](platform::Int2 a, platform::Int2 b) { return comparer.Compare(a, b) < 0; });
            const platform::Int2 current = openList[0];
            if (current == endNode.Position()) {
                // The path is built backwards, from the end node to the start. The walk stops at
                // the start because its link was cleared by the reset and closed nodes are not
                // relinked.
                std::vector<PathNode> path;
                path.push_back(pathNodes.At(current));
                while (path.back().HasPrevNode)
                    path.push_back(pathNodes.At(path.back().PrevNodePosition));
                return path;
            }
            openList.erase(openList.begin());
            closedList.push_back(current);

            for (const PathNode& neighbour : GetNeighbours(current, pathNodes)) {
                const platform::Int2 n = neighbour.Position();
                if (Contains(closedList, n))
                    continue;
                if (!IsWalkable(pathNodes.At(n), levelOfNPC)) {
                    // Closing a blocked node saves testing it again from other neighbours. A
                    // blocked end node is therefore never opened, and the search returns an empty
                    // path.
                    closedList.push_back(n);
                    continue;
                }
                const int tentative = pathNodes.At(current).gCost + FindDistance(current, n);
                if (tentative < pathNodes.At(n).gCost) {
                    pathNodes.At(n).SetPrevNodePosition(current);
                    pathNodes.At(n).gCost = tentative;
                    pathNodes.At(n).hCost = FindDistance(n, endNode.Position());
                }
                // A node that is already open has just had its cost lowered in the table, so it
                // must not be listed twice.
                if (!Contains(openList, n))
                    openList.push_back(n);
            }
        }
        return {};
    }

    static std::vector<PathNode> GetNeighbours(platform::Int2 node, const PathNodeTable& pathNodes) {
        static constexpr platform::Int2 offsets[] = {{0, 1},  {0, -1}, {1, 1},  {1, 0},
                                                     {1, -1}, {-1, 1}, {-1, 0}, {-1, -1}};
        std::vector<PathNode> list;
        for (platform::Int2 o : offsets) {
            const platform::Int2 p = node + o;
            if (pathNodes.Contains(p))
                list.push_back(pathNodes.At(p));
        }
        return list;
    }

    // Diagonal steps cover the shorter axis and straight steps the rest: a distance of (3, 1)
    // costs 14 * 1 + 10 * 2 = 34. It serves as both step cost and heuristic.
    static int FindDistance(platform::Int2 a, platform::Int2 b) {
        const int dx = std::abs(a.x - b.x);
        const int dy = std::abs(a.y - b.y);
        return MOVE_DIAGONAL_COST * std::min(dx, dy) + MOVE_STRAIGHT_COST * std::abs(dx - dy);
    }

private:
    // The lock band is inclusive and blocks the levels inside it: with 2 to 5, levels 2 and 5 are
    // blocked while 1 and 6 pass.
    static bool IsWalkable(const PathNode& n, int level) {
        return level < n.LevelLockMin || level > n.LevelLockMax;
    }
    static bool Contains(const std::vector<platform::Int2>& list, platform::Int2 p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    }
};

}  // namespace rv::reference
