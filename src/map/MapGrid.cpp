/*
 * Builds the cell grid, converts between world points and cell indices, and derives path-search
 * data from the cells' locks. Cells lie in one flat array with y running fastest, so the
 * constructor's fill order and Index must agree. SearchGrid keeps its PathGrid until a non-const
 * GetCell drops it, so fetch the cell again before changing a lock once a search grid has been
 * built.
 */
#include "map/MapGrid.h"

#include <cmath>
#include <utility>

namespace rv {

using platform::Vec2;
using platform::Vec3;

namespace {

// Truncation toward zero that cannot overflow: nonsense sizes give an empty grid.
int32_t TruncatedCount(float v) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(v >= 0.0f) || v > 1.0e8f)
        return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

MapGrid::MapGrid(int32_t width_, int32_t height_, float cellSize_, Vec3 originPosition_, int32_t hCells_,
                 int32_t vCells_)
    : width(width_ > 0 ? width_ : 0),
      height(height_ > 0 ? height_ : 0),
      cellSize(cellSize_),
      originPosition(originPosition_),
      hCells(hCells_),
      vCells(vCells_) {
    // The clamping above matters here: a negative size cast to size_t would ask for a huge
    // reservation.
    gridArray.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            gridArray.emplace_back(x, y, GetWorldPosition2(x, y), cellSize);
}

MapGrid::Created MapGrid::CreateGrid(int32_t hCells, int32_t vCells, float cellSize, float scaleX) {
    // Example: 10 cells of size 1 at scale 1 give half 5 and radius 7.07, so size is 14 + 2 = 16
    // and the origin is about (-3.07, -13.07).
    const float half = static_cast<float>(hCells) * cellSize * 0.5f;
    const float radius = half * 1.4142135f * scaleX;
    const int32_t size = TruncatedCount(2.0f * radius / cellSize) + 2;
    const Vec3 origin(half - radius - cellSize, -half - radius - cellSize, 0.0f);
    return {std::make_unique<MapGrid>(size, size, cellSize, origin, hCells, vCells), radius};
}

Vec3 MapGrid::GetWorldPosition(int32_t x, int32_t y) const {
    return {static_cast<float>(x) * cellSize + originPosition.x,
            static_cast<float>(y) * cellSize + originPosition.y, originPosition.z};
}

Vec2 MapGrid::GetWorldPosition2(int32_t x, int32_t y) const {
    return GetWorldPosition(x, y).XY();
}

GridCell* MapGrid::GetCell(int32_t x, int32_t y) {
    // A writable cell may change its lock: the next search grid is built afresh.
    searchGrid.reset();
    // The cast only removes the const that as_const added, so both forms share one bounds test.
    return const_cast<GridCell*>(std::as_const(*this).GetCell(x, y));
}

const GridCell* MapGrid::GetCell(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return nullptr;
    return &gridArray[Index(x, y)];
}

GridCell* MapGrid::GetCell(Vec3 p) {
    searchGrid.reset();
    return const_cast<GridCell*>(std::as_const(*this).GetCell(p));
}

const GridCell* MapGrid::GetCell(Vec3 p) const {
    // A plain cast would truncate -0.5 to 0 and place a point left of the grid in column 0; floor
    // gives -1.
    const float fx = std::floor((p.x - originPosition.x) / cellSize);
    const float fy = std::floor((p.y - originPosition.y) / cellSize);
    // Compared as floats first: NaN, infinities and huge values never reach the conversion.
    if (!(fx >= 0.0f && fx < static_cast<float>(width) && fy >= 0.0f && fy < static_cast<float>(height)))
        return nullptr;
    return GetCell(static_cast<int32_t>(fx), static_cast<int32_t>(fy));
}

PathNodeTable MapGrid::GetPathNodes() const {
    PathNodeTable table(width, height);
    // Copying by flat index needs the table to order its cells as gridArray does.
    for (size_t i = 0; i < gridArray.size(); ++i)
        table[i] = gridArray[i].pathNode;
    return table;
}

std::shared_ptr<const PathGrid> MapGrid::SearchGrid() const {
    // Dropping the cache releases only this object's reference; a search still holding the earlier
    // grid keeps it alive and unchanged.
    if (!searchGrid) {
        auto grid = std::make_shared<PathGrid>(width, height);
        for (const GridCell& cell : gridArray)
            grid->SetLock({cell.X(), cell.Y()}, cell.pathNode.LevelLockMin, cell.pathNode.LevelLockMax);
        searchGrid = std::move(grid);
    }
    return searchGrid;
}

std::vector<Vec2> MapGrid::ConvertGridPathToWorldPath(const std::vector<PathNode>& path) const {
    std::vector<Vec2> points;
    points.reserve(path.size());
    for (const PathNode& node : path)
        if (const GridCell* cell = GetCell(node.X(), node.Y()))
            points.push_back(cell->center);
    return points;
}

}  // namespace rv
