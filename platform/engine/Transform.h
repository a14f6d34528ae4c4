#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the parent/child tree.
// Children keep their order (sibling index); the tree decides scene membership and activeInHierarchy.
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A descendant by a '/'-separated path of child names ("PlayerOverlays/Versus"); null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Moves this object under parent (null: to the root of its scene), keeping its world placement when
    // worldPositionStays. Activation changes that follow run the lifecycle calls. A parent inside this
    // object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& value) {
        if (SameBits(localPosition_, value)) return;
        localPosition_ = value;
        Moved();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& value) {
        if (SameBits(localRotation_, value)) return;
        localRotation_ = value;
        Moved();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& value) {
        if (SameBits(localScale_, value)) return;
        localScale_ = value;
        Moved();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::mat4 localMatrix() const;
    // Kept until this transform or one above it moves or the tree changes.
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    // A number of the world placement, new whenever the world matrix may have changed (this
    // transform or one above it moved, or the tree changed), so that what was worked out from the
    // matrix may be kept while it stays.
    std::uint64_t worldVersion() const { return worldVersion_; }
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

private:
    friend class GameObject;
    friend class ObjectRegistry;
    void DetachFromParent();
    void Unlink();  // the tree links alone, for a move that settles activation once at its end
    // The kept world matrices of this transform and those below it are out of date. A transform whose
    // matrix is out of date has every descendant's out of date too, which lets the walk stop there.
    void Moved() {
        if (!worldStale_) MarkWorldStale();
    }
    void MarkWorldStale();
    // A value set again bit for bit leaves the kept matrices as they are (a pooled note placed where
    // it stood).
    template <typename Value>
    static bool SameBits(const Value& a, const Value& b) {
        return std::memcmp(&a, &b, sizeof(Value)) == 0;
    }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
    static inline std::uint64_t worldVersions_ = 0;
    std::uint64_t worldVersion_ = ++worldVersions_;
};

}  // namespace engine
