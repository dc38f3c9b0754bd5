#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world placement derived from the parent chain. Euler angles are degrees brought into 0..360.
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkMoved();
  }
  Vector3 Position() const;
  void SetPosition(const Vector3& p);

  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
  }
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);

  Vector3 LocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) {
    localRotation_ = QuaternionFromEuler(e);
    MarkMoved();
  }
  Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(QuaternionFromEuler(e)); }

  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkMoved();
  }
  // The world scale along this object's own axes, as far as it can be told apart from rotation
  // (exact unless a turned child sits under a parent stretched unevenly at an angle).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }

  Matrix4 LocalMatrix() const;
  Matrix4 LocalToWorldMatrix() const;
  Matrix4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

  // Rotates by Euler angles in degrees, about the local axes or the world axes.
  void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
  void Translate(const Vector3& delta) { SetPosition(Position() + delta); }

  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Keeps the world placement unless told otherwise. A parent inside this object's own subtree
  // is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform& other) const;

  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int SiblingIndex() const;
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

 private:
  friend class World;
  void DetachFromParent();
  // The world placement is worked out once and kept until this object or one above it moves.
  // A transform marked moved has every transform below it marked too, so marking stops at the
  // first one that already is.
  void MarkMoved() {
    if (!worldKnown_) return;
    MarkMovedBelow();
  }
  void MarkMovedBelow();
  void KnowWorld() const {
    if (!worldKnown_) WorkOutWorld();
  }
  void WorkOutWorld() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 localToWorld_{1.0f};
  mutable Quaternion rotation_{1, 0, 0, 0};
  mutable Vector3 lossyScale_{1, 1, 1};
  mutable bool worldKnown_ = false;
  mutable bool lossyScaleKnown_ = false;
};

}  // namespace quillow
