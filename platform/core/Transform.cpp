/*
 * Keeps local placement as the source of truth and derives world placement from the parent chain
 * on demand. Setters, including those taking world values, store local values and mark the subtree
 * as moved; the next world query recomputes through KnowWorld, parents first, and caches the
 * result. World-to-local matrices are built afresh on each call. Reparenting reads the world
 * placement under the old parent and converts it back to local values under the new one.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace quillow {

// Skipping a child that is already unknown is sound because WorkOutWorld makes every ancestor
// known first: below an unknown transform nothing can be known. Code that changes a parent link or
// a local value must keep this true.
void Transform::MarkMovedBelow() {
  worldKnown_ = false;
  lossyScaleKnown_ = false;
  for (Transform* child : children_)
    if (child->worldKnown_) child->MarkMovedBelow();
}

void Transform::WorkOutWorld() const {
  if (!parent_) {
    localToWorld_ = LocalMatrix();
    rotation_ = localRotation_;
  } else {
    parent_->KnowWorld();
    localToWorld_ = parent_->localToWorld_ * LocalMatrix();
    // The rotation is kept apart from the matrix, where it is mixed with scale; normalizing at
    // each level stops rounding errors from growing down a deep chain.
    rotation_ = glm::normalize(parent_->rotation_ * localRotation_);
  }
  worldKnown_ = true;
  lossyScaleKnown_ = false;
}

Vector3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
  if (!parent_) localPosition_ = p;
  else localPosition_ = Vector3(parent_->WorldToLocalMatrix() * Vector4(p, 1.0f));
  MarkMoved();
}

Quaternion Transform::Rotation() const {
  if (!parent_) return localRotation_;
  KnowWorld();
  return rotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the local one is the parent's inverse times the
  // wanted world rotation, in that order.
  if (!parent_) localRotation_ = glm::normalize(q);
  else localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
  MarkMoved();
}

namespace {
Vector3 Diagonal(const glm::mat3& m) { return {m[0][0], m[1][1], m[2][2]}; }
}  // namespace

Vector3 Transform::LossyScale() const {
  if (!parent_) return localScale_;
  KnowWorld();
  // The world matrix with the world rotation taken out, read along this object's own axes: a
  // child turned a quarter turn under a parent stretched along x is stretched along its own y.
  if (!lossyScaleKnown_) {
    // For an unscaled child turned 90 degrees about z under a parent scaled (2, 1, 1), the
    // product's diagonal is (1, 2, 1).
    lossyScale_ = Diagonal(glm::mat3_cast(glm::inverse(rotation_)) * glm::mat3(localToWorld_));
    lossyScaleKnown_ = true;
  }
  return lossyScale_;
}

Matrix4 Transform::LocalMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Matrix4 Transform::LocalToWorldMatrix() const {
  KnowWorld();
  return localToWorld_;
}

Matrix4 Transform::WorldToLocalMatrix() const {
  // Undone level by level rather than by inverting the whole matrix, so that a parent scaled to
  // nothing (a pop-in tween starting from zero) gives 0 on its collapsed axes, not NaN for good.
  auto safeInverse = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
  // LocalMatrix applies scale, rotation, then translation, so the inverse undoes them in reverse.
  // With position x 3, scale 2 and no rotation, a parent-space x of 7 becomes (7 - 3) * 0.5 = 2.
  // The conjugate equals the inverse only for a unit quaternion, so localRotation_ must stay
  // normalized.
  const Vector3 inverseScale(safeInverse(localScale_.x), safeInverse(localScale_.y), safeInverse(localScale_.z));
  const Matrix4 local = glm::scale(Matrix4(1.0f), inverseScale) * glm::mat4_cast(glm::conjugate(localRotation_)) *
                        glm::translate(Matrix4(1.0f), -localPosition_);
  return parent_ ? local * parent_->WorldToLocalMatrix() : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
  const Quaternion delta = QuaternionFromEuler(eulerDegrees);
  if (worldSpace) {
    // Multiplying the turn on the left applies it about the world axes; on the right, as below,
    // about the object's own.
    SetRotation(delta * Rotation());
    return;
  }
  localRotation_ = glm::normalize(localRotation_ * delta);
  MarkMoved();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Local values stay as they are, so the world placement may jump; SetParent reads it beforehand.
// The remaining siblings keep their order.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkMoved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts the object itself, so making it its own parent is refused here too.
  if (parent && parent->IsChildOf(*this)) {
    owner_->GetWorld().Log().Warning("Cannot parent " + owner_->Name() + " under its own child");
    return;
  }
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even after DetachFromParent, which returns without marking anything when there was no
  // old parent.
  MarkMoved();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // The new parent's stretch as this object's own axes will feel it.
    const Vector3 parentScale =
        parent_ ? Diagonal(glm::mat3_cast(glm::inverse(Rotation())) * glm::mat3(parent_->LocalToWorldMatrix()) *
                           glm::mat3_cast(localRotation_))
                : Vector3(1);
    // Rotation must be set before this, since the parent's stretch is measured along the new axes.
    // A world scale of 3 under a stretch of 2 gives 1.5; on an axis the parent flattens to 0, the
    // world scale is taken over undivided.
    localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                          parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                          parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    MarkMoved();
  }
  owner_->GetWorld().RefreshActivation(*owner_);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// A root also answers 0, so 0 alone does not mean a first child.
int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_->removed_ || child->owner_->Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // A failed branch does not end the search: if two children are named "a" and only the second
    // holds "b", "a/b" is still found.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace quillow
