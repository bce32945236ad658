// Something the map view sets up from the map's properties on its first frame, between the
// collision layers and the grids: traps, danger zones, parallax, clouds. Each kind comes as
// its own setup, run in the order the map view was given them.
#pragma once

namespace rv {

class GridView;

class MapFeatureSetup {
public:
    virtual ~MapFeatureSetup() = default;
    virtual void SetUp(GridView& view) = 0;
};

}  // namespace rv
