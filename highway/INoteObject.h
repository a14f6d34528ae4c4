#pragma once
// One pooled note object of a note renderer: placed and given a note's look every frame it is used.
#include <glm/vec3.hpp>

namespace zanvel {

class Note;

class INoteObject {
public:
    virtual ~INoteObject() = default;
    // Not called by the renderers; a kind may restore its default look here.
    virtual void Reset() = 0;
    // Places the object at a local position and gives it the look of the note. lefty is set only
    // by the six-fret renderer, for a left-handed player.
    virtual void Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty) = 0;
    // The scale the pool gave the object, so a kind can shrink it for a while and restore it.
    virtual glm::vec3 BaseScale() const = 0;
    virtual void SetBaseScale(const glm::vec3& scale) = 0;
};

}  // namespace zanvel
