// Loading the fixture maps next to these tests, and comparing world-space points.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledMapLoader.h"

namespace rv::test {

inline std::string MapPath(const std::string& name) {
    return std::string(RAVENOUS_TEST_DATA) + "/maps/" + name;
}

// Fails the test (and gives an empty map) when the fixture does not load.
inline platform::TiledMap LoadMap(const std::string& name) {
    platform::TiledLoadResult r = platform::TiledMapLoader::Load(MapPath(name));
    EXPECT_TRUE(r) << r.error;
    return r ? std::move(*r.map) : platform::TiledMap{};
}

inline const platform::TiledObject& ObjectOf(const platform::TiledMap& map, int id) {
    static const platform::TiledObject none;
    const platform::TiledObject* o = map.FindObject(id);
    EXPECT_NE(o, nullptr) << "no object " << id;
    return o ? *o : none;
}

constexpr float EPS = 1e-5f;

#define EXPECT_VEC2_NEAR(actual, ex, ey)                          \
    do {                                                          \
        auto v_ = (actual);                                       \
        EXPECT_NEAR(v_.x, (ex), ::rv::test::EPS) << #actual ".x"; \
        EXPECT_NEAR(v_.y, (ey), ::rv::test::EPS) << #actual ".y"; \
    } while (0)

}  // namespace rv::test
