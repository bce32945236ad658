// Test fixtures: a scratch data folder removed after the test, and an engine on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Engine.h"

namespace rv::test {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// An engine in headless mode on a scratch data folder, with a clean log.
class EngineTest : public ::testing::Test {
protected:
    // `config`'s mode and data folder are replaced by the headless mode and the scratch folder.
    explicit EngineTest(platform::EngineConfig config = {});
    ~EngineTest() override;
    // The engine goes before the test's own members, which its destroy hooks may still use.
    void TearDown() override { engine.reset(); }

    platform::Engine& E() { return *engine; }
    platform::Scene& S() { return engine->ActiveScene(); }
    void Frames(int n) { engine->RunFrames(n, 1.0f / 60.0f); }
    // Frames until `done` holds, at most `limit`; whether it holds at the end.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    // Drops the engine and makes a new one on the same data folder.
    void RestartEngine();

    ScratchDir dir;
    platform::EngineConfig engineConfig;
    std::unique_ptr<platform::Engine> engine;
};

}  // namespace rv::test
