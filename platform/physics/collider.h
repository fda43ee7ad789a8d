#pragma once
// Collider shapes. A collider with no Rigidbody on its object or an ancestor is static
// (it may still be moved through its Transform); otherwise it is part of that body.
// A switched-off collider takes part in nothing: no contacts, no query hits. Sizes are in
// the object's local units and follow its scale.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"

#include <array>
#include <span>
#include <vector>

namespace sh {

class Rigidbody;

class Collider : public Behaviour {
public:
    // A trigger reports onTriggerEnter/Exit and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<Collider>& r);

protected:
    Collider() = default; // only the concrete shapes are components

    // The shape changed: the physics world rebuilds what holds it before the next step or query.
    void shapeChanged();

private:
    bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
public:
    using ReflectBase = Collider;
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    Vector3 size() const { return size_; }
    void setSize(const Vector3& s);
    static void reflect(Reflection<BoxCollider>& r);

private:
    Vector3 center_{0};
    Vector3 size_{1};
};

class SphereCollider final : public Collider {
public:
    using ReflectBase = Collider;
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    static void reflect(Reflection<SphereCollider>& r);

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
};

enum class Axis { X, Y, Z };
inline std::span<const EnumEntry> enumEntries(Axis*) {
    static constexpr std::array<EnumEntry, 3> names{{{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return names;
}

class CapsuleCollider final : public Collider {
public:
    using ReflectBase = Collider;
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    // End to end, caps included; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    static void reflect(Reflection<CapsuleCollider>& r);

private:
    Vector3 center_{0};
    float radius_ = 0.5f;
    float height_ = 2;
    Axis direction_ = Axis::Y;
};

// A convex hull of the vertices, or (not convex) a triangle mesh. A triangle mesh is for
// static scenery only: on a dynamic body it is taken as its hull, with a warning.
class MeshCollider final : public Collider {
public:
    using ReflectBase = Collider;
    bool convex() const { return convex_; }
    void setConvex(bool convex);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; } // three per triangle
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    static void reflect(Reflection<MeshCollider>& r);

private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

} // namespace sh
