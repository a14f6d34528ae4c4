#pragma once
// Fades and blocks a whole UI subtree: alpha multiplies every element below it. Beside it the two
// clips of a subtree: Mask cuts by a scissor box, RectClip cuts the quads themselves.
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

// Clips every graphic on its object and under it to its own rectangle (the box around it on the
// canvas), inside any clip around it. The quads are cut as they are batched, so that many clipped
// labels (a list's marquees) still draw together in one batch.
class RectClip : public Component {
public:
    using TraitClass = RectClip;
    static Trait ComponentTrait() {
        static const Trait trait = RegisterTrait();
        return trait;
    }
    RectClip() { AddTrait(ComponentTrait()); }
};

}  // namespace engine::ui
