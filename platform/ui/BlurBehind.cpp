#include "ui/BlurBehind.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace engine::ui {

void BlurBehind::Populate(UIDrawer& drawer) {
    RectTransform* rect = rectTransform();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    // What lies under it must be in the target before the copy is taken.
    drawer.Flush();
    blur_.CaptureViewport();
    Texture* texture = blur_.texture();
    if (!texture) return;

    // The canvas's viewport is what was copied: canvas units over its size are the copy's uvs.
    const glm::vec2 size = canvas->size();
    const auto corners = rect->GetCanvasCorners();
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    low = glm::clamp(low, glm::vec2(0), size);
    high = glm::clamp(high, glm::vec2(0), size);
    if (high.x <= low.x || high.y <= low.y) return;
    const glm::mat4 toLocal = glm::inverse(rect->localToCanvasMatrix());
    const glm::vec2 a(toLocal * glm::vec4(low, 0, 1)), b(toLocal * glm::vec4(high, 0, 1));
    drawer.AddQuad(texture, MakeQuad(a.x, a.y, b.x, b.y, color, low.x / size.x, low.y / size.y, high.x / size.x,
                                     high.y / size.y));
}

}  // namespace engine::ui
