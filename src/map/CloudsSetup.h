// Makes every tile layer with "moveClouds" an endless cloud layer the size of the map.
#pragma once

#include "map/MapFeatureSetup.h"

namespace rv {

class CloudsSetup : public MapFeatureSetup {
public:
    void SetUp(GridView& view) override;
};

}  // namespace rv
