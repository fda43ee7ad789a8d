#pragma once
// A headless world for the boot screens and outward links: scripted input, an in-memory
// progress store, the shipped service settings (with a test's own on top), a publisher bridge
// that counts what it was asked, and a URL opener that only writes down the addresses.
#include "runtime/core/config.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/services/url_routing.h"
#include "runtime/settings/settings_store.h"
#include "runtime/core/text_file.h"
#include "platform/publisher.h"
#include "tests/input/input_world.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace sh::testing {

class CountingBridge final : public PublisherBridge {
public:
    int initDataCalls = 0;
    int quitCalls = 0;
    bool isShielded() const override { return false; }
    void showBanner() override {}
    void showInterstitial(float) override {}
    void adEvent(int, std::function<void()>) override {}
    void initData() override { ++initDataCalls; }
    void quit() override { ++quitCalls; }
    void openMoreGames() override {}
    void openPrivacy() override {}
    void openCustomerService() override {}
};

class MenusWorld : public InputWorld {
protected:
    void SetUp() override {
        InputWorld::SetUp();
        useSettingsStore(SettingsStore::openInMemory());
        auto owned = std::make_unique<CountingBridge>();
        bridge = owned.get();
        PublisherBridge::install(std::move(owned));
        installUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        useConfig(nlohmann::json::object());
    }
    void TearDown() override {
        InputWorld::TearDown();
        installUrlOpener({});
        PublisherBridge::install(nullptr);
        useSettingsStore(nullptr);
        std::string why;
        Config::loadText("{}", "test", why);
    }

    // The shipped assets/config.json with `patch` merged over it.
    void useConfig(const nlohmann::json& patch) {
        std::string text, why;
        ASSERT_TRUE(readTextFile(assetsRoot() / "config.json", text, why)) << why;
        nlohmann::json settings = nlohmann::json::parse(text);
        settings.merge_patch(patch);
        ASSERT_TRUE(Config::loadText(settings.dump(), "test settings", why)) << why;
    }

    void play(std::string_view script) {
        InputScript parsed;
        std::string why;
        ASSERT_TRUE(InputScript::parse(script, "test.jsonl", parsed, why)) << why;
        scripted->play(parsed);
    }
    void tap(const std::string& path) {
        play(R"({"frame": 1, "tap": ")" + path + R"("})");
        step(2);
    }

    // Steps frames, with a little real time between them for worker threads, until `done`
    // holds or the guard runs out; the result says which.
    bool stepUntil(const std::function<bool()>& done, double guardSeconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    CountingBridge* bridge = nullptr;
    std::vector<std::string> opened;
};

} // namespace sh::testing
