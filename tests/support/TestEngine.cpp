/*
 * Gives each test a temp folder of its own, named by process, counter and a random number, and a
 * headless engine that keeps its data there. The shared log is silenced and emptied before the
 * engine starts. A restart builds from the same stored config, so files in the folder carry over.
 */
#include "support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>
#include <utility>

#include "platform/core/Log.h"

namespace rv::test {

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("ravenous-test-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

ScratchDir::~ScratchDir() {
    // With an error code passed in, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

EngineTest::EngineTest(platform::EngineConfig config) : engineConfig(std::move(config)) {
    engineConfig.headless = true;
    engineConfig.dataDir = dir.Path();
    platform::Log::Instance().SetEcho(false);
    platform::Log::Instance().Clear();
    engine = std::make_unique<platform::Engine>(engineConfig);
}

EngineTest::~EngineTest() {
    engine.reset();
}

void EngineTest::RestartEngine() {
    engine.reset();
    engine = std::make_unique<platform::Engine>(engineConfig);
}

}  // namespace rv::test
