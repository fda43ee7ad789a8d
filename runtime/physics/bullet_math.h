#pragma once
// Conversions between the game's GLM types and Bullet's (single precision, as Debian builds it).
#include "platform/math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace sh {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion toQuat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vector3& p, const Quaternion& q) { return btTransform(toBt(q), toBt(p)); }

} // namespace sh
