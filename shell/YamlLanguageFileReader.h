#pragma once
// Builds the tree of texts of one language from a YAML language file.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "shell/ResourceNode.h"
#include "shell/ResourcePath.h"

namespace YAML {
class Node;
}

namespace zanvel {

// A language file that cannot be read: not YAML, not a mapping at its top, a key that is not a
// plain text, a repeated key or plural category, a path that cannot be isolated, or a file whose
// nesting or size is beyond what a language file needs.
class LanguageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ILanguageFileReader {
public:
    virtual ~ILanguageFileReader() = default;
    virtual std::shared_ptr<ResourceNode> Read(std::string_view text, const std::optional<ResourcePath>& isolation,
                                               bool nested) = 0;
};

class YamlLanguageFileReader : public ILanguageFileReader {
public:
    // Aliases let a small file name the same node many times over, so the walk is limited in depth
    // and in the number of nodes it visits.
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t MaxVisitedNodes = 100'000;

    // Every entry of the first document's top mapping is built into one root node, in file order
    // (so the last entry's texts are those that remain). With nested off, mappings that are not
    // plural tables, and sequences under a key, are skipped. Throws LanguageFileError.
    std::shared_ptr<ResourceNode> Read(std::string_view text, const std::optional<ResourcePath>& isolation,
                                       bool nested) override;

private:
    void BuildNode(const YAML::Node& node, ResourceNode& target, bool nested, int depth);
    void Visit(int depth);

    std::size_t visited_ = 0;
};

}  // namespace zanvel
