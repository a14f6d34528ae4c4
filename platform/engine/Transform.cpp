/*
 * Maintains the transform tree and works out world placement from local values. Setters change the
 * local values and call Moved, which marks the kept matrices of this transform and its descendants
 * as stale; localToWorldMatrix rebuilds them when asked, parents first. SetParent and
 * DetachFromParent relink through Unlink and then have the GameObject update its active state. The
 * links are plain pointers and own nothing.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform::~Transform() = default;

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one name at a time: "A/B" looks for A among the children, then for B among A's. The first
// live match is final, with no return to a second A if the first has no B. An empty path gives
// this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto& kids = at->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](Transform* child) {
            return !child->gameObject()->IsDestroyed() && child->gameObject()->name() == part;
        });
        if (it == kids.end()) return nullptr;
        at = *it;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; that is how SetParent
    // refuses an object as its own parent.
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == ancestor) return true;
    }
    return false;
}

// Leaves the active state as it was, so the caller must update it afterwards.
void Transform::Unlink() {
    if (parent_ == nullptr) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    MarkWorldStale();
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    Unlink();
    gameObject()->UpdateActiveInHierarchy();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || (parent != nullptr && parent->IsChildOf(this))) return;
    GameObject* object = gameObject();
    // Active state and world matrix depend on the present parent, so they are read before the link
    // is cut.
    const bool wasActive = object->activeInHierarchy();
    const glm::mat4 world = localToWorldMatrix();
    const int scene = object->sceneHandle();
    Unlink();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(this);
        // Unlink does nothing for a former root, so the mark is needed here: a fresh matrix below
        // a stale parent would stop Moved too early.
        MarkWorldStale();
    } else {
        object->sceneHandle_ = scene;  // a new root stays in the scene it was in
    }
    object->UpdateActiveInHierarchy();
    if (worldPositionStays) {
        // Solves parent * local = world: with the parent at x = 10 and the object at x = 12,
        // unrotated and unscaled, local x is 2.
        const glm::mat4 local = parent_ ? glm::inverse(parent_->localToWorldMatrix()) * world : world;
        localPosition_ = glm::vec3(local[3]);
        // Each column is an axis times its scale: (0, 2, 0) has length 2, and dividing by it
        // leaves the unit axis for the rotation.
        localScale_ = glm::vec3(glm::length(glm::vec3(local[0])), glm::length(glm::vec3(local[1])),
                                glm::length(glm::vec3(local[2])));
        const glm::mat3 rotationOnly(glm::vec3(local[0]) / localScale_.x, glm::vec3(local[1]) / localScale_.y,
                                     glm::vec3(local[2]) / localScale_.z);
        localRotation_ = glm::quat_cast(rotationOnly);
        MarkWorldStale();
    }
    const bool nowActive = object->activeInHierarchy();
    // Runs last, so lifecycle calls see the final links and placement.
    if (wasActive != nowActive) object->PropagateActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& kids = parent_->children_;
    return static_cast<int>(std::find(kids.begin(), kids.end(), this) - kids.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& kids = parent_->children_;
    std::erase(kids, this);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. Values
    // outside the range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = glm::quat(glm::radians(degrees));
    Moved();
}

glm::mat4 Transform::localMatrix() const {
    // Applied right to left: scale, then rotation, then translation.
    return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.0f), localScale_);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        // The recursion climbs only as far as the first ancestor whose matrix is still fresh.
        world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
        worldStale_ = false;
    }
    return world_;
}

void Transform::MarkWorldStale() {
    worldStale_ = true;
    // The counter is shared by all transforms, so two of them do not carry the same version.
    worldVersion_ = ++worldVersions_;
    for (Transform* child : children_) child->Moved();
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(world, 1.0f)) : world;
    Moved();
}

// Combined from the rotations alone, so scale in the chain has no influence.
glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const glm::quat& world) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
    Moved();
}

// Multiplied axis by axis, without regard to rotations in between: (2, 1, 1) over (3, 1, 1) gives
// (6, 1, 1).
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

}  // namespace engine
