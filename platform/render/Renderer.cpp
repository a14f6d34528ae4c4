/*
 * Registers one kind, on first use, that all renderers join, and stores the sorting layer as an
 * ID, translating names on each call.
 */
#include "render/Renderer.h"

#include "render/SortingLayer.h"

namespace engine {

ObjectRegistry::Kind Renderer::Kind() {
    static const ObjectRegistry::Kind kind = ObjectRegistry::RegisterKind();
    return kind;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

}  // namespace engine
