#pragma once
// A behaviour that writes every hook it receives into a shared journal, "Name.hook".
#include "platform/engine.h"

#include <string>
#include <vector>

namespace sh::testing {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Behaviour {
public:
    void note(const char* hook) { journal().push_back(name() + "." + hook); }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

} // namespace sh::testing
