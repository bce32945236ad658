#include "support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <random>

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
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

namespace {
platform::EngineConfig ConfigFor(const std::filesystem::path& dataDir) {
    platform::EngineConfig c;
    c.headless = true;
    c.dataDir = dataDir;
    return c;
}
}  // namespace

EngineTest::EngineTest() {
    platform::Log::Instance().SetEcho(false);
    platform::Log::Instance().Clear();
    engine = std::make_unique<platform::Engine>(ConfigFor(dir.Path()));
}

EngineTest::~EngineTest() {
    engine.reset();
}

void EngineTest::RestartEngine() {
    engine.reset();
    engine = std::make_unique<platform::Engine>(ConfigFor(dir.Path()));
}

}  // namespace rv::test
