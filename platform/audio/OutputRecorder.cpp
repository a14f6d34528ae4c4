/*
 * Passes float frames through libsndfile into a WAV file that stays open for the recorder's
 * lifetime.
 */
#include "audio/OutputRecorder.h"

#include <sndfile.h>

#include <stdexcept>
#include <string>

namespace engine {

struct OutputRecorder::File {
    SNDFILE* handle = nullptr;
    // Also runs when the constructor throws, since file_ is already built by then; the handle is
    // null in that case.
    ~File() {
        if (handle) sf_close(handle);
    }
};

OutputRecorder::OutputRecorder(const std::filesystem::path& file, int sampleRate) : file_(std::make_unique<File>()) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_->handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!file_->handle) throw std::runtime_error("Cannot write " + file.string() + ": " + sf_strerror(nullptr));
    sf_command(file_->handle, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    // Mixed frames can exceed full scale; they are clipped as a device would.
    sf_command(file_->handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

// Defined here because unique_ptr needs the complete File type to delete it.
OutputRecorder::~OutputRecorder() = default;

// A frame is a left and right pair, so `stereo` must hold 2 * frames floats.
void OutputRecorder::Write(const float* stereo, int frames) { sf_writef_float(file_->handle, stereo, frames); }

}  // namespace engine
