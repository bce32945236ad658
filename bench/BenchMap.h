// The benchmarks' test map: 32 x 32 tiles of one world unit (top-left corner at the origin,
// extending toward +x and -y), with obstacles of the kinds tile maps carry: tile blocks,
// slopes, rotated outlines, L-shaped walls, and round or boxed obstacles that are sampled.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "map/MapObstacle.h"
#include "map/ObstacleShape.h"
#include "map/TestShapes.h"
#include "platform/math/Int2.h"
#include "platform/math/Vec2.h"

namespace rv::bench {

// Builds a repeatable random map in its constructor: each loop draws positions, sizes and level
// locks from one seeded generator and appends to `obstacles`. Polygon obstacles are made from
// their corner points, sampled ones from a shape that `shapes` owns, so the two vectors belong
// together. Since all draws advance the same generator, adding, removing or reordering one changes
// the obstacles that come after it.
struct BenchMap {
    static constexpr int TILES = 32;
    // Held by pointer, so a shape keeps its address while this vector grows.
    std::vector<std::unique_ptr<ObstacleShape>> shapes;
    std::vector<MapObstacle> obstacles;

    explicit BenchMap(uint32_t seed = 2024) {
        std::mt19937 rng(seed);
        auto whole = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
        auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        // {0, 0} is listed twice, so it comes up in 2 of 7 draws on average. The index range in
        // `lock` must follow the length of this table.
        const platform::Int2 locks[] = {{0, 0}, {0, 0}, {1, 2}, {1, 3}, {2, 3}, {3, 5}, {1, 1}};
        auto lock = [&] { return locks[whole(0, 6)]; };
        // Gives a tile's bottom-left corner, with rows counted downward: tile(3, 5) is (3, -6),
        // and that tile spans y from -6 to -5.
        auto tile = [](int tx, int ty) {
            return platform::Vec2(static_cast<float>(tx), -static_cast<float>(ty) - 1.0f);
        };
        for (int i = 0; i < 90; ++i) {  // blocks of whole tiles
            // Column 28 plus width 4 ends at the right edge, 32. Height grows upward, so a block
            // in row 0 with h = 3 spans y from -1 to 2 and sticks out above the map.
            const platform::Vec2 a = tile(whole(0, TILES - 4), whole(0, TILES - 1));
            const float w = static_cast<float>(whole(1, 4)), h = static_cast<float>(whole(1, 3));
            obstacles.push_back(MapObstacle::Polygon(
                {a, a + platform::Vec2(w, 0), a + platform::Vec2(w, h), a + platform::Vec2(0, h)}, lock()));
        }
        for (int i = 0; i < 30; ++i) {  // slopes: half tiles cut along a diagonal
            const platform::Vec2 a = tile(whole(0, TILES - 2), whole(0, TILES - 2));
            const float s = static_cast<float>(whole(1, 2));
            // Odd turns put the right angle at the bottom left, even ones at the bottom right.
            if (i % 2)
                obstacles.push_back(
                    MapObstacle::Polygon({a, a + platform::Vec2(s, 0), a + platform::Vec2(0, s)}, lock()));
            else
                obstacles.push_back(
                    MapObstacle::Polygon({a, a + platform::Vec2(s, 0), a + platform::Vec2(s, s)}, lock()));
        }
        for (int i = 0; i < 20; ++i) {  // rotated outlines, as a collider with a rotation gives
            const platform::Vec2 c(real(1, TILES - 1), -real(1, TILES - 1));
            const float angle = real(0, 6.2831853f), r = real(0.4f, 1.6f);
            const int n = whole(3, 8);
            std::vector<platform::Vec2> points;
            for (int k = 0; k < n; ++k) {
                const float t = angle + 6.2831853f * k / n;
                // Each corner gets its own distance from the centre, from 0.28 (0.4 * 0.7) up to
                // 1.6, so the outline is irregular and can reach past the map's edge.
                points.push_back(c + platform::Vec2(std::cos(t), std::sin(t)) * (r * real(0.7f, 1.0f)));
            }
            obstacles.push_back(MapObstacle::Polygon(std::move(points), lock()));
        }
        for (int i = 0; i < 8; ++i) {  // long L-shaped walls
            const platform::Vec2 a = tile(whole(0, TILES - 10), whole(0, TILES - 10));
            const float l = static_cast<float>(whole(4, 9));
            // The inner corner at a + (1, 1) makes this outline concave.
            obstacles.push_back(MapObstacle::Polygon(
                {a, a + platform::Vec2(l, 0), a + platform::Vec2(l, 1), a + platform::Vec2(1, 1),
                 a + platform::Vec2(1, l), a + platform::Vec2(0, l)},
                lock()));
        }
        for (int i = 0; i < 10; ++i) {
            shapes.push_back(std::make_unique<test::CircleShape>(
                platform::Vec2(real(1, TILES - 1), -real(1, TILES - 1)), real(0.3f, 1.5f)));
            obstacles.push_back(MapObstacle::Sampled(*shapes.back(), lock()));
        }
        for (int i = 0; i < 5; ++i) {
            // Boxes stay inside the map: x ends by 29 + 3 = 32 and y by -3 + 3 = 0.
            const platform::Vec2 a(real(0, TILES - 3), -real(3, TILES));
            shapes.push_back(
                std::make_unique<test::BoxShape>(a, a + platform::Vec2(real(0.5f, 3), real(0.5f, 3))));
            obstacles.push_back(MapObstacle::Sampled(*shapes.back(), lock()));
        }
    }
};

}  // namespace rv::bench
