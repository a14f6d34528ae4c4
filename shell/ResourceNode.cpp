/*
 * Scans a key's forms in order; the pointer returned points into that list.
 */
#include "shell/ResourceNode.h"

namespace zanvel {

const std::string* ResourceNode::FindForm(const PluralForms& forms, PluralCategory category) {
    for (const auto& [formCategory, text] : forms)
        if (formCategory == category) return &text;
    return nullptr;
}

}  // namespace zanvel
