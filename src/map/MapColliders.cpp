/*
 * Finds the grid cells that polygon outlines cross, spread over worker threads. Queued outlines
 * leave together as one launch, cut into bands of columns; each band scans all of the launch's
 * outlines and posts its cells to a shared result queue. The owner polls AllThreadComplete, which
 * takes posted bands and joins them per outline, in launch order, before Result hands them out.
 * Workers use only copies and shared read-only data, so the launch bookkeeping has no lock and
 * must stay on the owner's thread.
 */
#include "map/MapColliders.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rv {

using platform::Int2;
using platform::Vec2;

// Without an engine WorkerCap falls back to MAX_THREADS, so the two defaults have to agree.
static_assert(MapColliders::MAX_THREADS == platform::EngineConfig::DEFAULT_WORKERS);

namespace {

// Beyond this, single-precision rounding of the segment test is coarser than the margin the
// fast cell selection allows, so such edges are tested against every cell.
constexpr double ORDINARY_COORDINATE = 1.0e6;

struct Geometry {
    int32_t width;
    int32_t height;
    float cellSize;
    Vec2 origin;
};

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The cell's corners are computed exactly as the plain algorithm does, so both agree bit for bit.
bool EdgeCrossesCell(const Geometry& g, int32_t i, int32_t j, Vec2 p, Vec2 q) {
    const float x0 = g.origin.x + static_cast<float>(i) * g.cellSize;
    const float y0 = g.origin.y + static_cast<float>(j) * g.cellSize;
    const float x1 = x0 + g.cellSize;
    const float y1 = y0 + g.cellSize;
    // A cell counts as closed when the edge crosses either of its diagonals. An edge that lies
    // wholly between them marks nothing, and neither does the inside of an outline: only the cells
    // along its edges are found.
    return MapColliders::AreLinesIntersecting(p, q, {x0, y1}, {x1, y0}, true) ||
           MapColliders::AreLinesIntersecting(p, q, {x1, y1}, {x0, y0}, true);
}

int32_t ClampIndex(double v, int32_t count) {
    // The negated test also sends NaN to 0. Limits are checked before the cast, which is undefined
    // for values outside int32_t.
    if (!(v > 0.0))
        return 0;
    if (v > static_cast<double>(count - 1))
        return count - 1;
    return static_cast<int32_t>(v);
}

// Slow path for unusual coordinates: tests every row of the band's columns for one edge. The key
// packs column, row and edge into one number, so the caller can sort by it and divide it apart
// again.
void AllCells(const Geometry& g, Vec2 p, Vec2 q, uint64_t k, uint64_t n, int32_t first, int32_t end,
              std::vector<uint64_t>& keys) {
    for (int32_t i = first; i < end; ++i)
        for (int32_t j = 0; j < g.height; ++j)
            if (EdgeCrossesCell(g, i, j, p, q))
                keys.push_back(
                    (static_cast<uint64_t>(i) * static_cast<uint64_t>(g.height) + static_cast<uint64_t>(j)) *
                        n +
                    k);
}

// Tests the cells within one cell of the edge, column by column. An edge almost parallel to
// the cell diagonals is followed along its whole line: for a diagonal collinear with it the
// crossing is pure rounding noise and may land anywhere on that line.
void NearbyCells(const Geometry& g, Vec2 p, Vec2 q, uint64_t k, uint64_t n, int32_t first, int32_t end,
                 std::vector<uint64_t>& keys) {
    // Works in double, so that choosing candidates adds little rounding of its own; the deciding
    // test in EdgeCrossesCell stays in float.
    const double cs = g.cellSize;
    const double ox = g.origin.x;
    const double oy = g.origin.y;
    const double px = p.x;
    const double py = p.y;
    const double dx = static_cast<double>(q.x) - px;
    const double dy = static_cast<double>(q.y) - py;
    const double inf = std::numeric_limits<double>::infinity();
    // True when |dx| and |dy| differ by at most a thousandth of their sum. The dx test keeps a
    // zero-length edge out, which would otherwise pass as 0 <= 0.
    const bool wholeLine =
        dx != 0.0 && std::fabs(std::fabs(dx) - std::fabs(dy)) <= 1.0e-3 * (std::fabs(dx) + std::fabs(dy));
    const double tMin = wholeLine ? -inf : 0.0;
    const double tMax = wholeLine ? inf : 1.0;

    int32_t c0 = 0;
    int32_t c1 = g.width - 1;
    if (!wholeLine) {
        // The column range is widened by one on each side: an edge from x 2.5 to 3.5 with origin 0
        // and cell size 1 gives columns 1 to 4.
        const double lo = std::floor((std::min(px, px + dx) - ox) / cs) - 1.0;
        const double hi = std::floor((std::max(px, px + dx) - ox) / cs) + 1.0;
        if (hi < 0.0 || lo > static_cast<double>(g.width - 1))
            return;
        c0 = ClampIndex(lo, g.width);
        c1 = ClampIndex(hi, g.width);
    }
    // Restricts the work to this band. Neighbouring bands share no column, so no cell is reported
    // by two of them.
    c0 = std::max(c0, first);
    c1 = std::min(c1, end - 1);
    for (int32_t c = c0; c <= c1; ++c) {
        // Clips the edge to this column plus one cell on each side, then takes the rows that piece
        // spans. For an edge from (0.5, 0.5) to (8.5, 2.5) with origin 0 and cell size 1, column 4
        // covers x 3 to 6, so ta = 0.3125 and tb = 0.6875; y runs from 1.125 to 1.875 and rows 0
        // to 2 are tested.
        const double xlo = ox + (c - 1) * cs;
        const double xhi = ox + (c + 2) * cs;
        double ta = tMin;
        double tb = tMax;
        if (dx != 0.0) {
            ta = (xlo - px) / dx;
            tb = (xhi - px) / dx;
            // An edge running towards smaller x meets the far side first, so the parameters come
            // out reversed.
            if (ta > tb)
                std::swap(ta, tb);
            ta = std::max(ta, tMin);
            tb = std::min(tb, tMax);
            if (ta > tb)
                continue;
        } else if (px < xlo || px > xhi) {
            // A vertical edge has no parameter to clip; it is either within reach of the column
            // over its whole length or not at all.
            continue;
        }
        double ya = py + ta * dy;
        double yb = py + tb * dy;
        if (ya > yb)
            std::swap(ya, yb);
        const double lo = std::floor((ya - oy) / cs) - 1.0;
        const double hi = std::floor((yb - oy) / cs) + 1.0;
        if (hi < 0.0 || lo > static_cast<double>(g.height - 1))
            continue;
        const int32_t r1 = ClampIndex(hi, g.height);
        for (int32_t r = ClampIndex(lo, g.height); r <= r1; ++r)
            if (EdgeCrossesCell(g, c, r, p, q))
                keys.push_back(
                    (static_cast<uint64_t>(c) * static_cast<uint64_t>(g.height) + static_cast<uint64_t>(r)) *
                        n +
                    k);
    }
}

int32_t WorkerCap() {
    return platform::Engine::HasCurrent() ? platform::Engine::Current().Config().workers
                                          : MapColliders::MAX_THREADS;
}

bool Ordinary(Vec2 v) {
    return Finite(v) && std::fabs(v.x) <= ORDINARY_COORDINATE && std::fabs(v.y) <= ORDINARY_COORDINATE;
}

}  // namespace

// The pool's initializer reads maxThreads, so maxThreads must be declared before pool in the
// class. With an engine its shared pool is used, otherwise a private one is made.
MapColliders::MapColliders(int32_t gridWidth_, int32_t gridHeight_, float cellSize_, Vec2 originPosition_,
                           bool ordered)
    : maxThreads(WorkerCap()),
      callbacks(platform::ResultQueue<BandCells>::Make(ordered)),
      cancelled(std::make_shared<std::atomic<bool>>(false)),
      gridWidth(gridWidth_),
      gridHeight(gridHeight_),
      cellSize(cellSize_),
      originPosition(originPosition_),
      pool(platform::Engine::HasCurrent() ? platform::WorkerPool::Shared(platform::Engine::Current())
                                          : std::make_shared<platform::WorkerPool>(maxThreads)) {}

MapColliders::MapColliders(int32_t gridWidth_, int32_t gridHeight_, float cellSize_, Vec2 originPosition_)
    : MapColliders(gridWidth_, gridHeight_, cellSize_, originPosition_,
                   !platform::Engine::HasCurrent() || platform::Engine::Current().Deterministic()) {}

MapColliders::~MapColliders() {
    // Workers may still be running: they stop early and what they post is dropped. A pool of
    // this owner's own is stopped and joined; the engine's runs on for others.
    cancelled->store(true);
    callbacks->Cancel();
    // A count of 1 means that nobody else holds the pool.
    if (pool.use_count() == 1)
        pool->Stop();
}

// Only queues the outline; despite the name, no work starts before Launch or the next
// AllThreadComplete.
void MapColliders::StartThreadToFindClosedCells(std::vector<Vec2> colliderPoints, Int2 levelLock) {
    waiting.push_back(Job{std::move(colliderPoints), levelLock});
}

void MapColliders::Launch() {
    if (waiting.empty())
        return;
    // The bands share one constant copy of the outlines, which lives until the last task lets go
    // of it.
    auto jobs = std::make_shared<const std::vector<Job>>(std::move(waiting));
    // A moved-from vector has no promised content, so it is emptied explicitly.
    waiting.clear();
    const uint64_t id = launches++;
    // A few bands per thread even out outlines crowded into some columns.
    const int32_t bands = std::max(1, std::min(gridWidth, maxThreads * BANDS_PER_THREAD));
    LaunchState& state = launched[id];
    state.bandsOut = bands;
    // Sized up front so that Take can store bands by index in whatever order they arrive.
    state.bands.resize(static_cast<size_t>(bands));
    for (int32_t band = 0; band < bands; ++band) {
        // Neighbouring bands meet exactly and together cover each column once: width 10 in 4 bands
        // gives 0-2, 2-5, 5-7 and 7-10, ends excluded. The 64-bit product can't overflow.
        const int32_t first = static_cast<int32_t>(static_cast<int64_t>(gridWidth) * band / bands);
        const int32_t end = static_cast<int32_t>(static_cast<int64_t>(gridWidth) * (band + 1) / bands);
        // Tickets are drawn here, in band order, and not on the workers, whose order varies.
        const uint64_t ticket = callbacks->Begin();
        ++tasksStarted;
        // Captures no `this`: a task may outlive the MapColliders, and the shared pointers keep
        // what it uses alive.
        pool->Submit([queue = callbacks, cancel = cancelled, jobs, id, band, first, end, ticket,
                      w = gridWidth, h = gridHeight, cs = cellSize, o = originPosition] {
            BandCells done{id, band, {}};
            try {
                done.cells.reserve(jobs->size());
                for (const Job& job : *jobs)
                    done.cells.push_back(FindClosedCellsInColumns(job.points, w, h, cs, o, job.levelLock,
                                                                  first, end, cancel.get()));
            } catch (const std::exception& e) {
                // Still completes, or the owner would wait for it forever.
                platform::Log::Error(std::string("FindClosedCellsThread failed: ") + e.what());
                // One empty list per outline keeps the shape that Take relies on when it joins the
                // bands.
                done.cells.assign(jobs->size(), {});
            }
            queue->Post(ticket, std::move(done));
        });
    }
}

bool MapColliders::AllThreadComplete() {
    // Sends out outlines queued since the last launch, so a caller that only polls still gets them
    // mapped.
    Launch();
    // Every finished band at once; in ordered mode every outstanding one, waited for.
    while (std::optional<BandCells> band = callbacks->TryPop())
        Take(std::move(*band));
    // Waiting outlines, launches with missing bands and unposted tickets must all be gone.
    return waiting.empty() && launched.empty() && callbacks->Outstanding() == 0;
}

void MapColliders::Take(BandCells band) {
    ++tasksFinished;
    auto it = launched.find(band.launch);
    if (it == launched.end())
        return;
    LaunchState& state = it->second;
    state.bands[static_cast<size_t>(band.band)] = std::move(band.cells);
    // Launches complete in order, so outlines do too, whichever launch's bands come first.
    if (--state.bandsOut > 0 || it != launched.begin())
        return;
    // Releases every finished launch at the front. If launch 1 finishes before launch 0, it is
    // held back; the last band of launch 0 then releases both, 0 first.
    while (!launched.empty() && launched.begin()->second.bandsOut == 0) {
        LaunchState& done = launched.begin()->second;
        const size_t outlines = done.bands.empty() ? 0 : done.bands.front().size();
        for (size_t j = 0; j < outlines; ++j) {
            std::vector<PathNodeLevelLock> cells;
            // Joining bands from left to right keeps the cells in column order, so the list
            // doesn't depend on how many bands there were.
            for (auto& bandCells : done.bands)
                if (j < bandCells.size())
                    cells.insert(cells.end(), bandCells[j].begin(), bandCells[j].end());
            completed.push_back(std::move(cells));
        }
        launched.erase(launched.begin());
        resultStale = true;
    }
}

const std::vector<PathNodeLevelLock>& MapColliders::Result() const {
    // Rebuilt only after a launch has completed. The returned reference stays the same object, but
    // its content changes on a later call, so callers shouldn't hold iterators into it.
    if (resultStale) {
        result.clear();
        for (auto it = completed.rbegin(); it != completed.rend(); ++it)
            result.insert(result.end(), it->begin(), it->end());
        resultStale = false;
    }
    return result;
}

bool MapColliders::AreLinesIntersecting(Vec2 l1_p1, Vec2 l1_p2, Vec2 l2_p1, Vec2 l2_p2,
                                        bool shouldIncludeEndPoints) {
    const Vec2 r = l1_p2 - l1_p1;
    const Vec2 s = l2_p2 - l2_p1;
    // The cross product of the directions is 0 for parallel segments, including collinear and
    // zero-length ones, which count as not crossing.
    const float d = r.x * s.y - r.y * s.x;
    if (d == 0.0f)
        return false;
    // t and u say how far along each segment the lines meet. For (0, 0)-(2, 2) and (0, 2)-(2, 0),
    // d is -8 and both are -4 / -8 = 0.5, the middle of each.
    const float t = ((l1_p1.y - l2_p1.y) * s.x - (l1_p1.x - l2_p1.x) * s.y) / d;
    const float u = (r.x * (l1_p1.y - l2_p1.y) - r.y * (l1_p1.x - l2_p1.x)) / d;
    constexpr float lo = END_MARGIN;
    constexpr float hi = 1.0f - END_MARGIN;
    // Both parameters must lie between END_MARGIN and 1 - END_MARGIN; the flag only decides
    // whether those limits themselves count. NaN fails every comparison.
    if (shouldIncludeEndPoints)
        return t >= lo && t <= hi && u >= lo && u <= hi;
    return t > lo && t < hi && u > lo && u < hi;
}

std::vector<PathNodeLevelLock> MapColliders::FindClosedCells(const std::vector<Vec2>& points,
                                                             int32_t gridWidth, int32_t gridHeight,
                                                             float cellSize, Vec2 origin, Int2 levelLock,
                                                             const std::atomic<bool>* cancel) {
    // Runs all columns as a single band on the calling thread.
    return FindClosedCellsInColumns(points, gridWidth, gridHeight, cellSize, origin, levelLock, 0, gridWidth,
                                    cancel);
}

std::vector<PathNodeLevelLock> MapColliders::FindClosedCellsInColumns(
    const std::vector<Vec2>& points, int32_t gridWidth, int32_t gridHeight, float cellSize, Vec2 origin,
    Int2 levelLock, int32_t firstColumn, int32_t endColumn, const std::atomic<bool>* cancel) {
    const uint64_t n = points.size();
    firstColumn = std::max(firstColumn, 0);
    endColumn = std::min(endColumn, gridWidth);
    if (n == 0 || gridWidth <= 0 || gridHeight <= 0 || firstColumn >= endColumn)
        return {};
    const Geometry g{gridWidth, gridHeight, cellSize, origin};
    // Checks the origin and the opposite corner, so the fast path is used only if the whole grid
    // has ordinary coordinates.
    const bool ordinaryGrid = cellSize > 0.0f && Ordinary(origin) &&
                              Ordinary(origin + Vec2(static_cast<float>(gridWidth) * cellSize,
                                                     static_cast<float>(gridHeight) * cellSize));
    // Keys sort as the plain algorithm appends: column, then row, then edge.
    std::vector<uint64_t> keys;
    for (uint64_t k = 0; k < n; ++k) {
        // A cancelled run returns a partial list, which is then dropped with its queue. Relaxed
        // order is enough because the flag guards no other data.
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        const Vec2 p = points[k];
        // The last point connects back to the first, closing the outline. A single point forms a
        // zero-length edge and marks no cell.
        const Vec2 q = points[k + 1 < n ? k + 1 : 0];
        // A non-finite end point makes every crossing parameter 0, infinite or NaN: no cell.
        if (!Finite(p) || !Finite(q))
            continue;
        if (ordinaryGrid && Ordinary(p) && Ordinary(q))
            NearbyCells(g, p, q, k, n, firstColumn, endColumn, keys);
        else
            AllCells(g, p, q, k, n, firstColumn, endColumn, keys);
    }
    // Sorting makes the fast and slow paths give the same order. A cell crossed by two edges has
    // two keys and stays in the list twice.
    std::sort(keys.begin(), keys.end());
    std::vector<PathNodeLevelLock> cells;
    cells.reserve(keys.size());
    for (uint64_t key : keys) {
        // Undoes the packing. With height 4 and 3 points, cell (2, 1) and edge 2 give (2 * 4 + 1)
        // * 3 + 2 = 29; 29 / 3 = 9, then 9 / 4 = 2 and 9 % 4 = 1.
        const uint64_t cell = key / n;
        cells.emplace_back(static_cast<int32_t>(cell / static_cast<uint64_t>(gridHeight)),
                           static_cast<int32_t>(cell % static_cast<uint64_t>(gridHeight)), levelLock);
    }
    return cells;
}

}  // namespace rv
