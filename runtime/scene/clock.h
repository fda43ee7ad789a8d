#pragma once
// The numbers behind Time::*. Kept in double so long sessions do not lose precision.
namespace sh {

struct Clock {
    double time = 0; // scaled game time
    double unscaledTime = 0;
    double fixedTime = 0;     // game time of the last fixed step
    double levelLoadTime = 0; // game time when the active scene came up
    double realtime = 0;      // since start-up
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1;
    double accumulator = 0;              // scaled time not yet consumed by fixed steps
    double maximumDeltaTime = 1.0 / 3.0; // a long stall is not replayed as a burst of steps
    long frameCount = 0;
    long fixedStepCount = 0;
    bool inFixedStep = false;
};

} // namespace sh
