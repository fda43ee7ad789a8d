#pragma once
// The engine's clock. Game time is scaled by timeScale; at 0 the game is frozen: no physics
// steps, no delayed calls, no game-time waits. Inside fixedUpdate, deltaTime is the fixed step.
namespace sh {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale); // negative values are taken as 0
    // Wall clock since start-up; under a fixed frame time it advances by that frame time,
    // so runs repeat exactly.
    static float realtimeSinceStartup();
    static long frameCount();
};

} // namespace sh
