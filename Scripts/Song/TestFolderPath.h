#pragma once
// A diagnostic: when created, logs whether the folder "Test" and the file "Test File" that its
// path provider names exist.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace zanvel {

class IFolderPathProvider {
public:
    virtual ~IFolderPathProvider() = default;
    virtual std::string FolderPath(std::string_view name) = 0;
    virtual std::string FilePath(std::string_view name) = 0;
};

class TestFolderPath : public engine::Component {
public:
    std::shared_ptr<IFolderPathProvider> provider;

    void Awake() override;
};

}  // namespace zanvel
