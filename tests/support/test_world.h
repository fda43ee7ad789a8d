#pragma once
// A headless engine for tests: a temp data folder, a seeded random source and a fixed
// frame time, stepped by frames or by seconds.
#include "platform/engine.h"
#include "runtime/core/log_setup.h"
#include "runtime/scene/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include <unistd.h>

namespace sh::testing {

class TestWorld : public ::testing::Test {
protected:
    static constexpr double frameTime = 0.02;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("shatterhouse-test-" + std::to_string(::getpid()) + "-" + std::to_string(nextId()));
        std::filesystem::create_directories(dataDir);
        WorldConfig config;
        config.fixedFrameTime = frameTime;
        config.seed = 12345;
        config.buildList = buildList();
        world = std::make_unique<World>(config);
    }
    void TearDown() override {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Tests that load scenes override this with their fixtures' names.
    virtual std::vector<std::string> buildList() const { return {"Consent", "Main", "Gameplay"}; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->frame();
    }
    void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds / frameTime))); }

    std::unique_ptr<World> world;
    std::filesystem::path dataDir;

private:
    static int nextId() {
        static int id = 0;
        return ++id;
    }
};

} // namespace sh::testing
