#pragma once
// Position, rotation and scale, local to the parent. Every object has exactly one, first
// among its components. The world matrix is cached and refreshed only after a change above.
#include "platform/engine/component.h"
#include "platform/math.h"

#include <string_view>

namespace sh {

struct TransformWatch; // the runtime's listeners for a changed world matrix

enum class Space { Self, World };

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& q);
    void setLocalScale(const Vector3& s);
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(eulerDegrees(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return toEulerDegrees(rotation()); }
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    void setEulerAngles(const Vector3& degrees) { setRotation(eulerDegrees(degrees)); }

    Vector3 forward() const { return rotation() * worldForward; }
    Vector3 right() const { return rotation() * worldRight; }
    Vector3 up() const { return rotation() * worldUp; }

    const Matrix4& localToWorld() const;
    Matrix4 worldToLocal() const;
    Vector3 transformPoint(const Vector3& p) const;
    Vector3 inverseTransformPoint(const Vector3& p) const;
    Vector3 transformDirection(const Vector3& d) const;
    Vector3 inverseTransformDirection(const Vector3& d) const;

    void translate(const Vector3& delta, Space relativeTo = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& target, const Vector3& up = worldUp);

    // Hierarchy. Child order is data: child(1) is the second child as authored.
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* child(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A child by name, or by a path of names "Arm/Hand/Gun"; null when absent.
    Transform* find(std::string_view path) const;
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;

private:
    friend struct EngineAccess;
    void markDirty();
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable bool dirty_ = true;
    TransformWatch* watches_ = nullptr;
};

} // namespace sh
