#include "map/Pathfinding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace rv {

using platform::Int2;

namespace {

constexpr int32_t UNVISITED = std::numeric_limits<int32_t>::max();
constexpr uint32_t NO_PARENT = std::numeric_limits<uint32_t>::max();
// Entries span at most two diagonal steps of F above the one being expanded.
constexpr uint32_t BUCKETS = 32;
static_assert(2 * Pathfinding::MOVE_DIAGONAL_COST < static_cast<int32_t>(BUCKETS));

// A bucket holds its entries in push order until its F comes up, so push order needs no field.
struct Entry {
    int32_t h;
    uint32_t index;
};

struct Cell {
    // The search that last wrote `g` and `parent`; older stamps read as unvisited.
    uint32_t seen = 0;
    uint32_t closed = 0;
    int32_t g = 0;
    uint32_t parent = NO_PARENT;
};

// One per thread, reused by every search on it.
struct Workspace {
    std::vector<Cell> cells;
    uint32_t stamp = 0;
    std::vector<Entry> buckets[BUCKETS];

    void Begin(size_t size) {
        if (cells.size() < size)
            cells.resize(size);
        if (++stamp == 0) {
            std::fill(cells.begin(), cells.end(), Cell{});
            stamp = 1;
        }
        for (std::vector<Entry>& b : buckets)
            b.clear();
    }
    bool Seen(size_t i) const { return cells[i].seen == stamp; }
};

// Highest h first and, within one h, the latest pushed first, so the back is taken next. The
// bucket holds its entries in push order: reversed, a stable sort by h gives that order.
void SortForTaking(std::vector<Entry>& bucket) {
    if (bucket.size() < 32) {
        std::reverse(bucket.begin(), bucket.end());
        for (size_t i = 1; i < bucket.size(); ++i) {
            const Entry e = bucket[i];
            size_t at = i;
            for (; at > 0 && bucket[at - 1].h < e.h; --at)
                bucket[at] = bucket[at - 1];
            bucket[at] = e;
        }
        return;
    }
    std::reverse(bucket.begin(), bucket.end());
    std::stable_sort(bucket.begin(), bucket.end(), [](const Entry& a, const Entry& b) { return a.h > b.h; });
}

Workspace& ThreadWorkspace() {
    thread_local Workspace workspace;
    return workspace;
}

int32_t Distance(int32_t x, int32_t y, Int2 end) {
    const int32_t dx = std::abs(x - end.x), dy = std::abs(y - end.y);
    return dx < dy ? Pathfinding::MOVE_DIAGONAL_COST * dx + Pathfinding::MOVE_STRAIGHT_COST * (dy - dx)
                   : Pathfinding::MOVE_DIAGONAL_COST * dy + Pathfinding::MOVE_STRAIGHT_COST * (dx - dy);
}

std::optional<Int2> FirstCell(const PathNode& startNode, const PathGrid& grid, int32_t level) {
    if (startNode.IsWalkableOnLevel(level))
        return startNode.Position();
    for (Int2 offset : Pathfinding::NEIGHBOUR_OFFSETS) {
        const Int2 p = startNode.Position() + offset;
        if (grid.Contains(p) && grid.IsWalkable(grid.Index(p), level))
            return p;
    }
    return std::nullopt;
}

// The cell as a table entry would read after the search.
PathNode NodeOf(const PathGrid& grid, const Workspace& ws, size_t index, Int2 end) {
    const Int2 p = grid.Position(index);
    PathNode node = grid.Node(p);
    const Cell& c = ws.cells[index];
    node.gCost = c.g;
    if (c.parent != NO_PARENT) {
        node.hCost = Pathfinding::FindDistance(p, end);
        node.SetPrevNodePosition(grid.Position(c.parent));
    }
    return node;
}

std::vector<PathNode> TracePath(const PathGrid& grid, const Workspace& ws, size_t endIndex, Int2 end) {
    std::vector<PathNode> path;
    for (size_t i = endIndex;; i = ws.cells[i].parent) {
        path.push_back(NodeOf(grid, ws, i, end));
        if (ws.cells[i].parent == NO_PARENT)
            return path;
    }
}

// The search proper; leaves its state in the thread's workspace.
std::vector<PathNode> Search(const PathNode& startNode, const PathNode& endNode, const PathGrid& grid,
                             int32_t level, Workspace& ws) {
    ws.Begin(grid.Size());
    const Int2 end = endNode.Position();
    if (!grid.Contains(startNode.Position()))
        return {};
    const std::optional<Int2> first = FirstCell(startNode, grid, level);
    if (!first)
        return {};
    const size_t firstIndex = grid.Index(*first);
    ws.cells[firstIndex] = {ws.stamp, 0, 0, NO_PARENT};
    if (*first == end)
        return TracePath(grid, ws, firstIndex, end);
    // The first cell is walkable, so a blocked or missing end could never be entered.
    if (!grid.Contains(end) || !grid.IsWalkable(grid.Index(end), level))
        return {};

    const int32_t stride = grid.Stride();
    std::array<int32_t, 8> step{};
    std::array<int32_t, 8> cost{};
    for (size_t k = 0; k < 8; ++k) {
        const Int2 o = Pathfinding::NEIGHBOUR_OFFSETS[k];
        step[k] = o.x * stride + o.y;
        cost[k] = o.x != 0 && o.y != 0 ? Pathfinding::MOVE_DIAGONAL_COST : Pathfinding::MOVE_STRAIGHT_COST;
    }
    const auto endIndex = static_cast<uint32_t>(grid.Index(end));
    Cell* cells = ws.cells.data();
    const PathGrid::Lock* locks = grid.Locks();
    const uint32_t stamp = ws.stamp;
    size_t open = 0;
    // The first cell is the only one open: expanded at once, it sets where F starts.
    uint32_t index = static_cast<uint32_t>(firstIndex);
    int32_t f = Distance(first->x, first->y, end);
    // The F whose bucket is sorted and being taken from; none yet.
    int32_t sortedLevel = -1;
    size_t sameCount = 0;
    for (;;) {
        Cell& current = cells[index];
        current.closed = stamp;
        const int32_t cx = static_cast<int32_t>(index / static_cast<uint32_t>(stride)) - 1;
        const int32_t cy = static_cast<int32_t>(index % static_cast<uint32_t>(stride)) - 1;
        const int32_t g = current.g;
        for (size_t k = 0; k < 8; ++k) {
            const uint32_t ni = index + static_cast<uint32_t>(step[k]);
            Cell& n = cells[ni];
            const bool seen = n.seen == stamp;
            if ((seen && n.closed == stamp) || !locks[ni].IsWalkableOnLevel(level))
                continue;
            const int32_t tentative = g + cost[k];
            if (seen && tentative >= n.g)
                continue;
            n.seen = stamp;
            n.g = tentative;
            n.parent = index;
            const Int2 o = Pathfinding::NEIGHBOUR_OFFSETS[k];
            const int32_t h = Distance(cx + o.x, cy + o.y, end);
            ws.buckets[static_cast<uint32_t>(tentative + h) % BUCKETS].push_back({h, ni});
            sameCount += tentative + h == f ? 1 : 0;
            ++open;
        }
        // Entries of the F being expanded have a lower h than any left in its bucket (they are
        // one step nearer the end than the cell just taken, the lowest): with the few just
        // pushed put highest h first, the bucket stays sorted.
        if (sameCount > 1 && sortedLevel == f) {
            std::vector<Entry>& bucket = ws.buckets[static_cast<uint32_t>(f) % BUCKETS];
            const auto tail = bucket.end() - static_cast<std::ptrdiff_t>(sameCount);
            for (auto i = tail + 1; i != bucket.end(); ++i)
                for (auto at = i; at != tail && (at - 1)->h < at->h; --at)
                    std::iter_swap(at, at - 1);
        }
        sameCount = 0;
        // The next cell to expand: lowest F, then lowest (h, order); stale entries skipped.
        for (;;) {
            if (open == 0)
                return {};
            std::vector<Entry>* bucket = &ws.buckets[static_cast<uint32_t>(f) % BUCKETS];
            while (bucket->empty())
                bucket = &ws.buckets[static_cast<uint32_t>(++f) % BUCKETS];
            // A bucket is sorted once, when its F comes up, lowest (h, order) last.
            if (sortedLevel != f) {
                // Entries of cells reached more cheaply since are dropped first: never expanded.
                const size_t before = bucket->size();
                std::erase_if(*bucket, [&](const Entry& e) {
                    const Cell& c = cells[e.index];
                    return c.closed == stamp || c.g + e.h != f;
                });
                open -= before - bucket->size();
                if (bucket->empty())
                    continue;
                SortForTaking(*bucket);
                sortedLevel = f;
            }
            index = bucket->back().index;
            bucket->pop_back();
            --open;
            if (cells[index].closed != stamp)
                break;
        }
        if (index == endIndex)
            return TracePath(grid, ws, endIndex, end);
    }
}

}  // namespace

std::vector<PathNode> Pathfinding::FindPath(const PathNode& startNode, const PathNode& endNode,
                                            const PathGrid& grid, int32_t level) const {
    return Search(startNode, endNode, grid, level, ThreadWorkspace());
}

std::vector<PathNode> Pathfinding::FindPath(const PathNode& startNode, const PathNode& endNode,
                                            PathNodeTable& table, int32_t level) const {
    // A start outside the table has no cells to search from, and leaves the table as it was.
    if (!table.Contains(startNode.Position()))
        return {};
    const PathGrid grid(table);
    Workspace& ws = ThreadWorkspace();
    std::vector<PathNode> path = Search(startNode, endNode, grid, level, ws);
    const Int2 end = endNode.Position();
    for (PathNode& node : table) {
        const size_t i = grid.Index(node.Position());
        if (ws.Seen(i)) {
            node = NodeOf(grid, ws, i, end);
        } else {
            node.gCost = UNVISITED;
            node.hCost = 0;
            node.ResetPrevNodePosition();
        }
    }
    return path;
}

std::vector<PathNode> Pathfinding::GetNeighbours(Int2 node, const PathNodeTable& table) {
    std::vector<PathNode> neighbours;
    neighbours.reserve(NEIGHBOUR_OFFSETS.size());
    for (Int2 offset : NEIGHBOUR_OFFSETS) {
        const Int2 p = node + offset;
        if (table.Contains(p))
            neighbours.push_back(table.At(p));
    }
    return neighbours;
}

int32_t Pathfinding::FindDistance(Int2 a, Int2 b) {
    const int64_t dx = std::llabs(static_cast<int64_t>(a.x) - b.x);
    const int64_t dy = std::llabs(static_cast<int64_t>(a.y) - b.y);
    const int64_t d = MOVE_DIAGONAL_COST * std::min(dx, dy) + MOVE_STRAIGHT_COST * std::llabs(dx - dy);
    return static_cast<int32_t>(std::min<int64_t>(d, std::numeric_limits<int32_t>::max()));
}

}  // namespace rv
