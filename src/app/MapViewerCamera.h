// The map viewer's free camera: fits the whole map on its first frame, then pans with the
// keyboard axes (arrows or WASD) and zooms with +/-; Home fits the map again.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec2.h"

namespace rv::app {

class MapViewerCamera final : public platform::ComponentOf<MapViewerCamera> {
public:
    MapViewerCamera() = default;
    // The map's world rectangle (its top-left corner is at mapMin.x, mapMax.y).
    MapViewerCamera(platform::Vec2 mapMin_, platform::Vec2 mapMax_) : mapMin(mapMin_), mapMax(mapMax_) {}

    void Start() override;
    void Update() override;
    // Centres the map and zooms so that all of it is visible on the current output.
    void Fit();

    // Screen heights per second, so panning feels the same at every zoom.
    float panSpeed = 0.8f;
    // Zoom factor per second while a zoom key is held.
    float zoomRate = 2.0f;
    // Free space around the fitted map, as a share of its size.
    float margin = 0.04f;

private:
    // Writes the view to the camera, on whole pixels (see the .cpp).
    void Apply();

    platform::Vec2 mapMin;
    platform::Vec2 mapMax;
    platform::Vec2 centre;
    float pixelsPerUnit = 32.0f;
    float fittedPixelsPerUnit = 32.0f;
};

}  // namespace rv::app
