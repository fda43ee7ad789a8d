#pragma once
// The game's toolbox of small static helpers: the clipboard, transforms, directories, screen
// points, random picks and the calendar windows. It holds no state.
#include "platform/clock.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/math.h"

#include <span>
#include <string>
#include <vector>

namespace sh {

class Canvas;
class Transform;

class ZTool {
public:
    // Puts the text on the system clipboard; a null text leaves the empty text there.
    static void CopyText(const char* text);
    static void CopyText(const std::string& text);

    // Creates the directory (and any missing parents) when it is not there; an error line
    // names the path and the reason when it cannot be made.
    static std::string CheckAndCreateDirectory(const std::string& path);

    // Where `world` shows on `canvas`, in the canvas's own units from its pivot, y upwards,
    // seen through the main camera. (0, 0) with an error line when there is no camera.
    static Vector2 WorldToScreenPoint(const Canvas& canvas, const Vector3& world);

    static void Identity(Transform& transform);
    static void SetLocalPosX(Transform& transform, float x);
    static void SetLocalPosY(Transform& transform, float y);
    static void SetLocalPosZ(Transform& transform, float z);
    static void SetLocalPosXY(Transform& transform, float x, float y);
    static void SetLocalPosXZ(Transform& transform, float x, float z);
    static void SetLocalPosYZ(Transform& transform, float y, float z);
    // `child` goes under `transform` and keeps its place in the world.
    static void AddChild(Transform& transform, Transform& child);

    // A draw from [minInclusive, maxExclusive) below `range`: IsInRange(30, 0, 100) is a 30 %
    // chance.
    static bool IsInRange(int range, int minInclusive, int maxExclusive);

    // One element drawn uniformly; null, with an error line, from an empty array.
    template <class T>
    static T* GetRandomFrom(std::span<T> items) {
        if (items.empty()) {
            Log::error("ZTool.GetRandomFrom: the array is empty");
            return nullptr;
        }
        return &items[static_cast<std::size_t>(Random::range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static T* GetRandomFrom(std::vector<T>& items) {
        return GetRandomFrom(std::span<T>(items));
    }
    template <class T>
    static const T* GetRandomFrom(const std::vector<T>& items) {
        return GetRandomFrom(std::span<const T>(items));
    }

    // Monday to Friday, 09:00:00 to 18:59:59 on the local clock.
    static bool InShieldTime();
    // Whether the local clock is still before the given local moment. A moment that cannot
    // exist (month 13, 31 April, 24:00) is an error line and false.
    static bool InTimeRange(int year, int month, int day, int hour, int minute, int second);
};

} // namespace sh
