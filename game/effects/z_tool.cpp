/*
 * Implements stateless helpers that act directly on the platform's clipboard, file system, camera,
 * transforms, random source and local clock. Failures are logged and answered with a plain
 * fallback value, so callers get no separate error signal. The calendar helpers at the top exist
 * to validate the dates given to InTimeRange().
 */
#include "game/effects/z_tool.h"

#include "platform/device.h"
#include "platform/engine/transform.h"
#include "platform/input.h"
#include "platform/media/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <filesystem>
#include <system_error>

namespace sh {

namespace {

// 2024 and 2000 are leap years; 1900 is not, since it divides by 100 but not by 400.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// month must be 1 to 12, as it indexes the table directly.
int daysInMonth(int year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

} // namespace

void ZTool::CopyText(const char* text) { Clipboard::setText(text ? text : ""); }
void ZTool::CopyText(const std::string& text) { Clipboard::setText(text); }

std::string ZTool::CheckAndCreateDirectory(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        // This call overwrites ec, so the "not found" that is_directory may leave there is not
        // reported as a failure.
        std::filesystem::create_directories(path, ec);
        if (ec) Log::error("ZTool.CheckAndCreateDirectory: " + path + ": " + ec.message());
    }
    // The path comes back unchanged even when creation failed.
    return path;
}

Vector2 ZTool::WorldToScreenPoint(const Canvas& canvas, const Vector3& world) {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::error("ZTool.WorldToScreenPoint: no camera to look through");
        return {0, 0};
    }
    // Applied right to left: world to camera, then camera to clip space. The 1 makes the camera's
    // translation count.
    Vector4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(world, 1);
    // A point in the camera's own plane has no screen position; keep away from the division.
    float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    // Both axes run from -1 to 1 across the view, so (0, 0) on a 1080 by 1920 screen becomes pixel
    // (540, 960).
    Vector2 ndc{clip.x / w, clip.y / w};
    Vector2 screen = Input::screenSize();
    // Screen pixels as touches measure them: from the top-left, y downwards.
    Vector2 pixel{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};

    Rect rect = canvas.screenRect();
    const RectTransform* own = canvas.getComponent<RectTransform>();
    Vector2 pivot = own ? own->pivot : Vector2{0.5f, 0.5f};
    float scale = canvas.currentScale();
    // Written as a negation so that NaN falls back to 1 as well as zero and negatives.
    if (!(scale > 0)) scale = 1;
    // The pivot counts upwards from the bottom edge while pixels count downwards, hence the
    // subtraction from yMax().
    Vector2 pivotPixel{rect.x + pivot.x * rect.width, rect.yMax() - pivot.y * rect.height};
    // With the pivot at pixel (540, 960) and scale 2, pixel (740, 760) becomes (100, 100).
    return {(pixel.x - pivotPixel.x) / scale, (pivotPixel.y - pixel.y) / scale};
}

// Resets local values only, so the transform ends up coinciding with its parent.
void ZTool::Identity(Transform& transform) {
    transform.setLocalPosition({0, 0, 0});
    transform.setLocalRotation({1, 0, 0, 0});
    transform.setLocalScale({1, 1, 1});
}

void ZTool::SetLocalPosX(Transform& transform, float x) {
    Vector3 p = transform.localPosition();
    transform.setLocalPosition({x, p.y, p.z});
}
void ZTool::SetLocalPosY(Transform& transform, float y) {
    Vector3 p = transform.localPosition();
    transform.setLocalPosition({p.x, y, p.z});
}
void ZTool::SetLocalPosZ(Transform& transform, float z) {
    Vector3 p = transform.localPosition();
    transform.setLocalPosition({p.x, p.y, z});
}
void ZTool::SetLocalPosXY(Transform& transform, float x, float y) {
    transform.setLocalPosition({x, y, transform.localPosition().z});
}
void ZTool::SetLocalPosXZ(Transform& transform, float x, float z) {
    transform.setLocalPosition({x, transform.localPosition().y, z});
}
void ZTool::SetLocalPosYZ(Transform& transform, float y, float z) {
    transform.setLocalPosition({transform.localPosition().x, y, z});
}

void ZTool::AddChild(Transform& transform, Transform& child) { child.setParent(&transform, true); }

// The chance depends on the lower bound too: IsInRange(3, 1, 11) succeeds on 1 and 2 out of ten
// values, or 20 %.
bool ZTool::IsInRange(int range, int minInclusive, int maxExclusive) {
    return Random::range(minInclusive, maxExclusive) < range;
}

bool ZTool::InShieldTime() {
    // One reading for every test: reading anew per test could straddle 18:59:59 -> 19:00:00
    // and mix two moments.
    LocalDateTime now = LocalClock::now();
    // Days count from Sunday as 0, so 6 is Saturday.
    if (now.dayOfWeek == 0 || now.dayOfWeek == 6) return false;
    // Hour 18 still passes, which keeps the window open through 18:59:59.
    if (now.hour > 18) return false;
    return now.hour > 8;
}

bool ZTool::InTimeRange(int year, int month, int day, int hour, int minute, int second) {
    // The month test must come before daysInMonth(), since && stops there and keeps a bad month
    // out of its table.
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                 second >= 0 && second <= 59;
    if (!valid) {
        Log::error("ZTool.InTimeRange: no such local time " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second));
        return false;
    }
    LocalDateTime moment{year, month, day, hour, minute, second, 0};
    // Strictly before: at the given moment itself the answer is already false.
    return LocalClock::now() < moment;
}

} // namespace sh
