/*
 * Turns the YAML text of a language file into a tree of texts and child nodes. Read parses the
 * text, follows the isolation path, when there is one, inside each top entry, and hands the node
 * it reaches to BuildNode, which recurses and adds to one shared root. BuildNode charges its steps
 * to a counter kept in the reader and reset by Read, so one reader must not run two reads at once.
 * Input of the wrong shape ends the whole read with an exception; no partial tree is returned.
 */
#include "shell/YamlLanguageFileReader.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <unordered_set>

#include "shell/PluralCategory.h"

namespace zanvel {

namespace {

std::string KeyText(const YAML::Node& key) {
    if (!key.IsScalar()) throw LanguageFileError("Language file key is not a plain text");
    return key.Scalar();
}

// A mapping whose every key names a plural category.
bool IsPluralTable(const YAML::Node& map) {
    // An empty mapping passes as well, so "key: {}" becomes a text without forms instead of a
    // child node.
    for (const auto& entry : map) {
        if (!entry.first.IsScalar() || !ParsePluralCategory(entry.first.Scalar(), true)) return false;
    }
    return true;
}

// Expects a mapping that IsPluralTable accepted; the unchecked dereference of each parsed category
// relies on it.
PluralForms ReadPluralForms(const std::string& key, const YAML::Node& map) {
    PluralForms forms;
    for (const auto& entry : map) {
        const PluralCategory category = *ParsePluralCategory(entry.first.Scalar(), true);
        // Compares categories, not key texts, so two keys that parse to the same category would
        // clash as well.
        if (ResourceNode::FindForm(forms, category))
            throw LanguageFileError(fmt::format("Plural category '{}' repeated in key '{}'",
                                                PluralCategoryName(category), key));
        if (!entry.second.IsScalar())
            throw LanguageFileError(fmt::format("Plural form '{}' of key '{}' is not a plain text",
                                                PluralCategoryName(category), key));
        forms.emplace_back(category, entry.second.Scalar());
    }
    return forms;
}

}  // namespace

void YamlLanguageFileReader::Visit(int depth) {
    if (depth > MaxDepth) throw LanguageFileError("Language file is nested too deeply");
    // The count runs on over all top entries of one Read. Exactly 100,000 visits pass and the next
    // one throws.
    if (++visited_ > MaxVisitedNodes) throw LanguageFileError("Language file holds too many nodes");
}

void YamlLanguageFileReader::BuildNode(const YAML::Node& node, ResourceNode& target, bool nested, int depth) {
    Visit(depth);
    ResourceNode::Texts texts;
    if (node.IsMap()) {
        std::unordered_set<std::string> seen;
        for (const auto& entry : node) {
            // An entry is charged here and, if it becomes a child node, again when BuildNode
            // enters it. A mapping holding one child mapping with two plain texts costs 1 + 1 + 1
            // + 2 = 5 visits.
            Visit(depth + 1);
            const std::string key = KeyText(entry.first);
            const ResourcePathSegment segment(key);
            // yaml-cpp keeps repeated keys when it loads a mapping, so they have to be caught
            // here.
            if (!seen.insert(key).second) throw LanguageFileError("Language file key '" + key + "' repeated");
            const YAML::Node& value = entry.second;
            if (value.IsScalar()) {
                texts.emplace(segment, PluralForms{{PluralCategory::Other, value.Scalar()}});
            } else if (value.IsMap() && IsPluralTable(value)) {
                texts.emplace(segment, ReadPluralForms(key, value));
            } else if ((value.IsMap() || value.IsSequence()) && nested) {
                // An earlier top entry may have created this child already; it is then reused, and
                // the new content is added to it.
                auto& child = target.GetChildren()[segment];
                if (!child) child = std::make_shared<ResourceNode>();
                BuildNode(value, *child, true, depth + 1);
            }
        }
    } else if (node.IsSequence()) {
        std::int32_t position = 0;
        // The position advances for texts and children alike: [a, {k: v}, b] gives texts 0 and 2
        // and child 1. Elements are entered even with nested off, and a mapping here is not tested
        // for being a plural table.
        for (const auto& element : node) {
            Visit(depth + 1);
            if (element.IsScalar()) {
                texts.emplace(ResourcePathSegment(ResourcePathSegment::FormatIndex(position)),
                              PluralForms{{PluralCategory::Other, element.Scalar()}});
            } else {
                auto& child = target.GetChildren()[ResourcePathSegment(position)];
                if (!child) child = std::make_shared<ResourceNode>();
                BuildNode(element, *child, nested, depth + 1);
            }
            ++position;
        }
    } else {
        return;
    }
    target.SetPluralTable(std::move(texts));
}

std::shared_ptr<ResourceNode> YamlLanguageFileReader::Read(std::string_view text,
                                                           const std::optional<ResourcePath>& isolation,
                                                           bool nested) {
    auto root = std::make_shared<ResourceNode>();
    visited_ = 0;
    // Empty text yields an empty root, whereas text holding only comments loads as null and fails
    // the mapping check below.
    if (text.empty()) return root;
    YAML::Node document;
    try {
        document.reset(YAML::Load(std::string(text)));
    } catch (const YAML::Exception& error) {
        throw LanguageFileError(std::string("Language file is not valid YAML: ") + error.what());
    }
    if (!document.IsMap()) throw LanguageFileError("Language file does not hold a mapping at its top");

    std::unordered_set<std::string> topKeys;
    for (const auto& top : document) {
        const std::string topKey = KeyText(top.first);
        if (!topKeys.insert(topKey).second) throw LanguageFileError("Language file key '" + topKey + "' repeated");
        YAML::Node current;
        // In yaml-cpp, assigning to a node writes through to the node it refers to and would alter
        // the document; reset only points the handle elsewhere.
        current.reset(top.second);
        if (isolation) {
            // The top key is not part of the path: in "en: {a: {b: x}}" the path a leads to {b:
            // x}. Each top entry must contain the path, or the read fails.
            for (const ResourcePathSegment& segment : isolation->Segments()) {
                YAML::Node next;
                if (segment.Kind() == ResourcePathSegmentKind::MAPPING_KEY) {
                    if (!current.IsMap())
                        throw LanguageFileError("Path " + isolation->ToString() + " cannot find next node called " +
                                                segment.ToString());
                    // The lookup goes through a const node because on a mutable one operator[] may
                    // add the missing key instead of reporting it undefined.
                    const YAML::Node map = current;
                    const YAML::Node found = map[segment.GetKey()];
                    if (!found.IsDefined())
                        throw LanguageFileError(fmt::format(
                            "Text resource in language file '{}' cannot isolate to mapping node level '{}' for key "
                            "mapping path '{}'. Please check file to see if path exists.",
                            topKey, segment.ToString(), isolation->ToString()));
                    next.reset(found);
                } else {
                    if (!current.IsSequence())
                        throw LanguageFileError("Path " + isolation->ToString() + " cannot find next node called " +
                                                segment.ToString());
                    const std::int32_t index = segment.GetIndex();
                    if (index < 0 || static_cast<std::size_t>(index) >= current.size())
                        throw LanguageFileError(fmt::format("Text resource in language file '{}' c", topKey));
                    const YAML::Node sequence = current;
                    next.reset(sequence[static_cast<std::size_t>(index)]);
                }
                // Applies to the last segment too. A null node passes: it fails at the next
                // segment, or adds nothing if the path ends there.
                if (next.IsScalar())
                    throw LanguageFileError(fmt::format(
                        "Resulting node for isolation '{}' in language file '{}' is a scalar node which cannot "
                        "provide further resources: On path '{}'",
                        segment.ToString(), topKey, isolation->ToString()));
                current.reset(next);
            }
        }
        BuildNode(current, *root, nested, 0);
    }
    return root;
}

}  // namespace zanvel
