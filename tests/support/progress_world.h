#pragma once
// A headless engine with an in-memory progress store: what every test that plays the game's
// own scenes starts from, so saved progress never leaks between tests or onto the disk.
#include "runtime/settings/settings_store.h"
#include "tests/support/test_world.h"

namespace sh::testing {

class ProgressWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useSettingsStore(SettingsStore::openInMemory());
    }
    void TearDown() override {
        TestWorld::TearDown();
        useSettingsStore(nullptr);
    }
};

} // namespace sh::testing
