#pragma once
// Vector maths for game code: GLM types under the names the game uses.
// Angles handed to these helpers are degrees, as everywhere in the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sh {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat; // stored w, x, y, z; built as Quaternion(w, x, y, z)
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline Quaternion eulerDegrees(const Vector3& degrees) { return Quaternion(glm::radians(degrees)); }
inline Vector3 toEulerDegrees(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q)); }

inline constexpr Vector3 worldUp{0, 1, 0};
inline constexpr Vector3 worldForward{0, 0, 1};
inline constexpr Vector3 worldRight{1, 0, 0};

} // namespace sh
