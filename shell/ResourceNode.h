#pragma once
// One node of a loaded language: the texts of its keys (one form per plural category, in file
// order) and the nodes below it.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "shell/PluralCategory.h"
#include "shell/ResourcePath.h"

namespace zanvel {

// The forms of one key in the order of the file; a key with a single text has one Other form.
using PluralForms = std::vector<std::pair<PluralCategory, std::string>>;

class ResourceNode {
public:
    using Children = std::unordered_map<ResourcePathSegment, std::shared_ptr<ResourceNode>, ResourcePathSegmentHash>;
    using Texts = std::unordered_map<ResourcePathSegment, PluralForms, ResourcePathSegmentHash>;

    Children& GetChildren() { return children_; }
    const Children& GetChildren() const { return children_; }
    Texts& GetPluralTable() { return texts_; }
    const Texts& GetPluralTable() const { return texts_; }
    void SetChildren(Children children) { children_ = std::move(children); }
    void SetPluralTable(Texts texts) { texts_ = std::move(texts); }

    // The form of `category` among `forms`, or none.
    static const std::string* FindForm(const PluralForms& forms, PluralCategory category);

private:
    Children children_;
    Texts texts_;
};

}  // namespace zanvel
