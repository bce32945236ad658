// A square walkability grid laid over the map. Filled once by the collider mapping, then
// only read; path searches share one read-only search grid built from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "map/GridCell.h"
#include "map/PathGrid.h"
#include "map/PathNode.h"
#include "map/PathNodeTable.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace rv {

class MapGrid {
public:
    // Cells are created column by column (x outer, y inner).
    MapGrid(int32_t width, int32_t height, float cellSize, platform::Vec3 originPosition, int32_t hCells,
            int32_t vCells);
    MapGrid(const MapGrid&) = delete;
    MapGrid& operator=(const MapGrid&) = delete;

    struct Created {
        std::unique_ptr<MapGrid> grid;
        // Radius of the circle through the map's corners; the spawn circle.
        float radius = 0.0f;
    };
    // A grid centred on the map (a square of hCells x cellSize units whose top-left corner is
    // the world origin) reaching one cell beyond the circle through its corners. `scaleX` is
    // the map view's horizontal scale factor.
    static Created CreateGrid(int32_t hCells, int32_t vCells, float cellSize, float scaleX = 1.0f);

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    float CellSize() const { return cellSize; }
    platform::Vec3 OriginPosition() const { return originPosition; }
    int32_t HCells() const { return hCells; }
    int32_t VCells() const { return vCells; }

    // Lower-left corner of cell (x, y); any integers, (width, height) is the far corner.
    platform::Vec3 GetWorldPosition(int32_t x, int32_t y) const;
    platform::Vec2 GetWorldPosition2(int32_t x, int32_t y) const;
    // Null outside the grid. The writable forms drop the search grid built so far.
    GridCell* GetCell(int32_t x, int32_t y);
    const GridCell* GetCell(int32_t x, int32_t y) const;
    // The cell under the point (rounding toward minus infinity; z ignored). Null outside the
    // grid, and for non-finite or huge points.
    GridCell* GetCell(platform::Vec3 worldPosition);
    const GridCell* GetCell(platform::Vec3 worldPosition) const;
    // A fresh copy of every cell's node.
    PathNodeTable GetPathNodes() const;
    // The cells' locks for path searches, built on first use after the cells last changed and
    // then shared by every search; main thread only.
    std::shared_ptr<const PathGrid> SearchGrid() const;
    // Cell centres of the nodes, in order; nodes outside the grid are skipped.
    std::vector<platform::Vec2> ConvertGridPathToWorldPath(const std::vector<PathNode>& path) const;

private:
    size_t Index(int32_t x, int32_t y) const {
        return static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
    }

    int32_t width;
    int32_t height;
    float cellSize;
    platform::Vec3 originPosition;
    int32_t hCells;
    int32_t vCells;
    std::vector<GridCell> gridArray;
    mutable std::shared_ptr<const PathGrid> searchGrid;
};

}  // namespace rv
