/*
 * Finds a song's album art, decodes it on a background thread and copies the result into a reused
 * texture. Request records the wanted song and starts a decode, or leaves it pending while another
 * runs; Update, polled each frame, takes the finished result and starts the pending one. Requests
 * made during a decode replace each other, so only the latest is decoded next. Until the job's
 * finished flag is true, its pixel buffer belongs to the decoder thread.
 */
#include "menus/AlbumArtLoader.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <span>
#include <thread>

#include "Song/PackageImageKind.h"
#include "Song/SongEntry.h"
#include "Song/SongPackage.h"
#include "engine/Debug.h"
#include "render/Texture.h"
#include "shell/VXImage.h"

namespace zanvel {

namespace {

void Decode(const std::shared_ptr<AlbumArtJob>& job) {
    // A std::exception becomes the Error state here, since one leaving the thread's function would
    // terminate the program.
    try {
        if (job->package) {
            const SongPackage package(job->file);
            if (!package.HasFile(PackageImageKind::ALBUM_ART)) throw std::runtime_error("the package has no album art");
            std::span<std::uint32_t> colours(reinterpret_cast<std::uint32_t*>(job->pixels.data()),
                                             job->pixels.size() / 4);
            package.LoadImagePixels(PackageImageKind::ALBUM_ART, colours, AlbumArtJob::Size, AlbumArtJob::Size);
        } else {
            std::ifstream in(job->file, std::ios::binary);
            if (!in) throw std::runtime_error("cannot open the file");
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            VXImage::DecodeInto(bytes, job->pixels, AlbumArtJob::Size, AlbumArtJob::Size);
        }
        job->state = AlbumArtLoadState::Loaded;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("Album art of " + job->file.string() + " not shown: " + error.what());
        job->state = AlbumArtLoadState::Error;
    }
    // Set last, because the loader reads the state and the pixels as soon as it sees this flag.
    job->finished = true;
}

}  // namespace

// Defined here, where engine::Texture is complete, as deleting it through the unique_ptr requires.
AlbumArtLoader::AlbumArtLoader() = default;
AlbumArtLoader::~AlbumArtLoader() = default;

std::optional<std::filesystem::path> AlbumArtLoader::FindAlbumFile(const std::filesystem::path& folder) {
    for (const char* name : {"album.png", "album.jpg", "album.jpeg"}) {
        // With an error_code the check doesn't throw, so a folder that can't be read counts as
        // having no art.
        std::error_code error;
        const std::filesystem::path file = folder / name;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

void AlbumArtLoader::Request(std::shared_ptr<SongEntry> song) {
    wanted_ = std::move(song);
    if (!wanted_) {
        shown_ = Shown::Nothing;
        pending_ = false;
        return;
    }
    // Only loose folders are checked up front. A package is opened on the decoder thread, and one
    // without art reaches Default through the error path.
    if (!wanted_->isEnc && !FindAlbumFile(wanted_->folderPath)) {
        shown_ = Shown::Default;
        pending_ = false;
        return;
    }
    shown_ = Shown::Loading;
    pending_ = true;
    if (!job_ || job_->finished) StartDecode();
}

void AlbumArtLoader::StartDecode() {
    pending_ = false;
    decoding_ = wanted_;
    auto job = std::make_shared<AlbumArtJob>();
    // The buffer of the finished job is reused; only one job writes into it at a time.
    if (job_) job->pixels = std::move(job_->pixels);
    job->package = decoding_->isEnc;
    job->file = decoding_->isEnc ? std::filesystem::path(decoding_->folderPath)
                                 : *FindAlbumFile(decoding_->folderPath);
    job_ = job;
    if (decoder_.joinable()) decoder_.join();  // done: a new job starts only once the last one finished
    decoder_ = std::jthread([job] { Decode(job); });
}

void AlbumArtLoader::Update() {
    if (!job_ || !job_->finished) return;
    if (decoding_) {
        if (decoding_ == wanted_) {
            if (job_->state == AlbumArtLoadState::Loaded) {
                if (!texture_) {
                    texture_ = std::make_unique<engine::Texture>(AlbumArtJob::Size, AlbumArtJob::Size,
                                                                 engine::TextureFormat::RGBA32, false, false);
                    texture_->wrapMode = engine::TextureWrapMode::Clamp;
                }
                // Copies 512 x 512 x 4 = 1,048,576 bytes, so the job's buffer and the texture must
                // keep the same size and format.
                std::memcpy(texture_->GetRawTextureData().data(), job_->pixels.data(), job_->pixels.size());
                texture_->Apply(false);
                shown_ = Shown::Art;
            } else {
                shown_ = Shown::Default;
            }
        }
        // The job stays finished, so without this reset its pixels would be uploaded again every
        // frame.
        decoding_.reset();
    }
    // Comes after the upload, because StartDecode moves the pixel buffer out of the finished job.
    if (pending_ && wanted_) StartDecode();
}

}  // namespace zanvel
