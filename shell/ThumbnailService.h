#pragma once
// What the game state asks of the thumbnail cache: where a file's thumbnail lives, and making thumbnails
// on its worker. The cache installs itself here when it is built; until then the game state makes no
// thumbnails and finds none (a highway's thumbnail is then absent, as for a file whose thumbnail is
// not made yet).
#include <filesystem>
#include <vector>

#include "engine/Routine.h"

namespace zanvel {

class ThumbnailService {
public:
    virtual ~ThumbnailService() = default;
    virtual std::filesystem::path GetThumbnailPath(const std::filesystem::path& source) = 0;
    virtual void StartWorker() = 0;
    virtual void QueueImageThumbnail(const std::filesystem::path& image) = 0;
    // Runs as a routine of the game state; builtInClips are the built-in highway clips' files.
    virtual engine::Routine MakeVideoThumbnails(std::vector<std::filesystem::path> videos,
                                                std::vector<std::filesystem::path> builtInClips) = 0;

    // None until a cache installs itself.
    static ThumbnailService* Current() { return current_; }
    static void Install(ThumbnailService* service) { current_ = service; }

private:
    static inline ThumbnailService* current_ = nullptr;
};

}  // namespace zanvel
