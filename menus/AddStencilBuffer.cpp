/*
 * Sets the assigned texture's depth to 24 unless it already is.
 */
#include "menus/AddStencilBuffer.h"

#include "render/RenderTarget.h"

namespace zanvel {

void AddStencilBuffer::Start() {
    if (renderTexture && renderTexture->depth() != 24) renderTexture->SetDepth(24);
}

}  // namespace zanvel
