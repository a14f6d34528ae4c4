#pragma once
// Fades and blocks a whole UI subtree: alpha multiplies every element below it.
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    using TraitClass = CanvasGroup;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    CanvasGroup() { AddTrait(ComponentTrait()); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Hides what lies outside its own rectangle from its children (an axis-aligned clip).
class Mask : public Component {
public:
    using TraitClass = Mask;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    Mask() { AddTrait(ComponentTrait()); }

    bool showMaskGraphic = true;  // whether its own Graphic is drawn
};

}  // namespace engine::ui
