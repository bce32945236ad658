// What the map view tells the level it belongs to. The level script implements it.
#pragma once

namespace rv {

class MapLevel {
public:
    virtual ~MapLevel() = default;
    // Once, when both walkability grids are filled.
    virtual void OnGridViewReady() = 0;
};

}  // namespace rv
