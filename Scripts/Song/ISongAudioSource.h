#pragma once
// An audio stem as the audio manager plays it: a package entry or a plain file of a song folder.
#include <cstdint>

#include "audio/AudioTypes.h"

namespace zanvel {

class ISongAudioSource {
public:
    virtual ~ISongAudioSource() = default;
    // The stem slot this source feeds; throws std::logic_error when it has none.
    virtual std::int32_t StemIndex() const = 0;
    // The decoding audio stream; throws std::logic_error when none is made.
    virtual engine::AudioHandle Handle() const = 0;
    // Makes the decoding audio stream when there is none; throws std::runtime_error when the audio
    // layer refuses the data.
    virtual void CreateStream() = 0;
    virtual void FreeStream() = 0;
    // Ends the source; it must not be used afterwards.
    virtual void Release() = 0;
    // Frees the audio stream. A package entry stays usable and can make a new one; a plain file
    // source is released.
    virtual void Dispose() = 0;
};

}  // namespace zanvel
