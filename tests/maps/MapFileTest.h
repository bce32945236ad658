// A shipped map built into a scene as a level scene gets it, with its colliders gathered the
// way the map view gathers its obstacles.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "map/GridView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/tiled/TiledMapBuilder.h"
#include "platform/tiled/TiledMapComponent.h"
#include "support/TestEngine.h"

namespace rv::test {

class MapFileTest : public EngineTest {
protected:
    explicit MapFileTest(std::filesystem::path file) : mapFile(std::move(file)) {}

    void SetUp() override {
        platform::Log::Instance().Clear();
        root = platform::TiledMapBuilder::Load(S(), mapFile);
        ASSERT_NE(root, nullptr) << mapFile;
        map = root->GetComponent<platform::TiledMapComponent>();
        ASSERT_NE(map, nullptr);
        colliders = GridView::FindAllCollidersIn(*root);
    }

    std::filesystem::path mapFile;
    platform::GameObject* root = nullptr;
    platform::TiledMapComponent* map = nullptr;
    std::vector<platform::Collider*> colliders;
};

}  // namespace rv::test
