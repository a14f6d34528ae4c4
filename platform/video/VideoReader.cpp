/*
 * Decodes the video stream of a file or memory block into RGBA pictures through FFmpeg. Open and
 * OpenMemory differ only in where the bytes come from and share Start, which sets up the decoder.
 * ReadFrame then feeds packets until a picture comes out, and Seek jumps to an earlier point and
 * leaves ReadFrame to pass over pictures up to the wanted time. A failure in these steps drops the
 * state, so after a false ReadFrame, isOpen() tells a normal end from a broken file. Nothing here
 * locks, so one thread at a time may use a reader.
 */
#include "video/VideoReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// The containers a song or background video comes in. Playlist and concatenation formats, which
// open further files or addresses named inside the file, are left out on purpose.
constexpr const char* AllowedFormats = "mov,mp4,m4a,3gp,3g2,mj2,avi,matroska,webm,ogg,mpeg,mpegts,mpegvideo,ivf,m4v,h264,hevc";
// Packets in a row that give no picture before the file counts as broken.
constexpr int MaxFruitlessPackets = 4096;
constexpr int MemoryBufferSize = 32 * 1024;

// The reader reports its own failures (callers log them with the file's name); the library's messages
// would only repeat them on the standard error stream.
void QuietLibraryLog() {
    // The log level is global to the process, and readers may be created on several threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Only a view: the bytes must stay alive and unchanged for as long as the reader uses them.
struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::int64_t position = 0;
};

// Copies what is left, up to size: with 100 bytes and position 90, a request for 32 returns 10 and
// the next one returns end of file.
int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto& in = *static_cast<MemoryInput*>(opaque);
    const std::int64_t left = static_cast<std::int64_t>(in.bytes.size()) - in.position;
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<std::int64_t>(size, left));
    std::memcpy(buffer, in.bytes.data() + in.position, static_cast<std::size_t>(n));
    in.position += n;
    return n;
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto& in = *static_cast<MemoryInput*>(opaque);
    const auto size = static_cast<std::int64_t>(in.bytes.size());
    // FFmpeg asks for the total size this way; the position must not move.
    if (whence == AVSEEK_SIZE) return size;
    std::int64_t target = offset;
    // The mask removes extra flag bits that FFmpeg may combine with whence, such as AVSEEK_FORCE.
    if ((whence & 3) == SEEK_CUR) target = in.position + offset;
    if ((whence & 3) == SEEK_END) target = size + offset;
    // A target equal to the size is allowed; the next read then reports the end.
    if (target < 0 || target > size) return -1;
    in.position = target;
    return target;
}

}  // namespace

// Owns the FFmpeg objects of one open video. It lives on the heap, so the address of memory given
// to the I/O context stays valid.
struct VideoReader::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* passed = nullptr;  // the last picture passed over while seeking: shown when the file ends first
    SwsContext* scaler = nullptr;
    AVIOContext* io = nullptr;
    MemoryInput memory;
    int stream = -1;
    int outWidth = 0, outHeight = 0;
    double timeBase = 0;
    std::int64_t startPts = 0;  // the stream's first time stamp, time 0 of the video
    double interval = 1.0 / 30;
    double skipBefore = -1;  // pictures that end before this time are passed over after a seek
    bool draining = false;

    // The free functions accept null, so a half-built state can be destroyed too. The format
    // context goes before io because closing it may still use the I/O. The buffer is freed through
    // io because FFmpeg may have replaced the one first passed in.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_frame_free(&passed);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }
};

VideoReader::VideoReader() { QuietLibraryLog(); }
VideoReader::~VideoReader() = default;

// Destroys the state, so references into it are dead afterwards and callers must return at once.
bool VideoReader::Fail(std::string message) {
    error_ = std::move(message);
    state_.reset();
    return false;
}

bool VideoReader::Open(const std::filesystem::path& path) {
    error_.clear();
    state_ = std::make_unique<State>();
    AVDictionary* options = nullptr;
    // Limits what a container can make the library open: local files only, in the listed formats.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
    const int result = avformat_open_input(&state_->format, path.c_str(), nullptr, &options);
    // Frees the entries that were not consumed. On failure avformat_open_input has already freed
    // the context and set the pointer to null.
    av_dict_free(&options);
    if (result < 0) return Fail("cannot open " + path.string() + ": " + AvError(result));
    return Start();
}

bool VideoReader::OpenMemory(std::span<const std::uint8_t> bytes) {
    error_.clear();
    state_ = std::make_unique<State>();
    state_->memory.bytes = bytes;
    // FFmpeg may free or replace this buffer itself, so it has to come from av_malloc. Until the
    // I/O context exists the buffer belongs to this function.
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(MemoryBufferSize));
    state_->io = avio_alloc_context(buffer, MemoryBufferSize, 0, &state_->memory, ReadMemory, nullptr, SeekMemory);
    if (!state_->io) {
        av_free(buffer);
        return Fail("out of memory");
    }
    // Allocated by hand because the custom I/O must be attached before the input is opened.
    state_->format = avformat_alloc_context();
    if (!state_->format) return Fail("out of memory");
    state_->format->pb = state_->io;
    // Tells FFmpeg that the caller owns pb; the state's destructor frees it.
    state_->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    av_dict_set(&options, "format_whitelist", AllowedFormats, 0);
    const int result = avformat_open_input(&state_->format, nullptr, nullptr, &options);
    av_dict_free(&options);
    if (result < 0) return Fail("cannot read video: " + AvError(result));
    return Start();
}

bool VideoReader::Start() {
    State& s = *state_;
    if (const int r = avformat_find_stream_info(s.format, nullptr); r < 0) return Fail("no stream information: " + AvError(r));
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) return Fail("no playable video stream");
    AVStream* stream = s.format->streams[s.stream];
    // Lets the demuxer drop packets of sound and other streams early; ReadFrame still checks the
    // stream index.
    for (unsigned i = 0; i < s.format->nb_streams; ++i)
        if (static_cast<int>(i) != s.stream) s.format->streams[i]->discard = AVDISCARD_ALL;
    const AVCodecParameters* parameters = stream->codecpar;
    // Rejects bad sizes before a decoder is set up. Convert checks again, since a picture can
    // differ from the header.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > MaxSide || parameters->height > MaxSide)
        return Fail("unsupported picture size " + std::to_string(parameters->width) + "x" + std::to_string(parameters->height));
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || avcodec_parameters_to_context(s.codec, parameters) < 0) return Fail("cannot set up the decoder");
    s.codec->thread_count = 1;  // the caller decides which thread decodes
    if (const int r = avcodec_open2(s.codec, decoder, nullptr); r < 0) return Fail("cannot open the decoder: " + AvError(r));
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    s.passed = av_frame_alloc();
    if (!s.packet || !s.frame || !s.passed) return Fail("out of memory");
    s.timeBase = av_q2d(stream->time_base);
    if (stream->start_time != AV_NOPTS_VALUE) s.startPts = stream->start_time;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // 25 pictures a second give 0.04 s. The clamp keeps odd rates between 1/240 s and 1 s, and
    // without a usable rate the default of 1/30 s stays.
    if (rate.num > 0 && rate.den > 0) s.interval = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 240, 1.0);
    s.outWidth = parameters->width;
    s.outHeight = parameters->height;
    return true;
}

bool VideoReader::isOpen() const { return state_ != nullptr; }
int VideoReader::width() const { return state_ ? state_->format->streams[state_->stream]->codecpar->width : 0; }
int VideoReader::height() const { return state_ ? state_->format->streams[state_->stream]->codecpar->height : 0; }
double VideoReader::frameInterval() const { return state_ ? state_->interval : 1.0 / 30; }

// The stream's own length comes first, in time base units, then the container's in microseconds:
// 5000000 gives 5 s. An unknown length is negative in FFmpeg, so it fails both tests and gives 0.
double VideoReader::duration() const {
    if (!state_) return 0;
    const AVStream* stream = state_->format->streams[state_->stream];
    if (stream->duration > 0) return static_cast<double>(stream->duration) * state_->timeBase;
    if (state_->format->duration > 0) return static_cast<double>(state_->format->duration) / AV_TIME_BASE;
    return 0;
}

// Takes effect at the next picture, because Convert asks for a scaler of this size each time.
// Sizes of zero or less are ignored.
void VideoReader::SetOutputSize(int width, int height) {
    if (!state_ || width <= 0 || height <= 0) return;
    state_->outWidth = std::min(width, MaxSide);
    state_->outHeight = std::min(height, MaxSide);
}

// Asks the decoder for a picture first and reads a packet only when it wants more input, since one
// packet may yield no picture or several. False with the state kept means the end; false after
// Fail means the file is broken.
bool VideoReader::ReadFrame(VideoFrame& out) {
    if (!state_) return false;
    State& s = *state_;
    int fruitless = 0;
    while (true) {
        int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == AVERROR_EOF && s.passed->buf[0]) {
            // A seek past the end shows the last picture.
            av_frame_move_ref(s.frame, s.passed);
            // Without this the picture would count as too early again and go straight back into
            // passed.
            s.skipBefore = -1;
            received = 0;
        }
        if (received == 0) {
            const double time = FrameTime();
            // Compares the picture's end, so the one showing at the target is kept. With an
            // interval of 0.04 and a target of 1.01, the picture at 0.96 ends at 1.00 and is
            // passed over; the one at 1.00 is returned.
            if (s.skipBefore >= 0 && time + s.interval <= s.skipBefore) {
                // av_frame_move_ref overwrites its destination without freeing it, so the older
                // picture has to be released first.
                av_frame_unref(s.passed);
                av_frame_move_ref(s.passed, s.frame);
                if (++fruitless > MaxFruitlessPackets) return Fail("too many pictures before the seek target");
                continue;
            }
            // The target is reached. The kept picture is dropped as well, or it would appear again
            // at the end of the file.
            s.skipBefore = -1;
            av_frame_unref(s.passed);
            return Convert(out, time);
        }
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) return Fail("cannot decode a picture: " + AvError(received));
        if (s.draining) return false;
        if (++fruitless > MaxFruitlessPackets) return Fail("no picture in the stream");

        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // An I/O error or damaged data counts as the end, so a truncated file still plays what
            // was decoded.
            if (read != AVERROR_EOF && read != AVERROR(EIO) && read != AVERROR_INVALIDDATA) return Fail("cannot read the file: " + AvError(read));
            s.draining = true;
            // The null packet starts draining: the decoder hands out the pictures it held back for
            // reordering, then reports the end.
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        if (s.packet->stream_index == s.stream) {
            // A packet the decoder refuses is passed over; the fruitless count ends a file made only of them.
            const int sent = avcodec_send_packet(s.codec, s.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
                av_packet_unref(s.packet);
                return Fail("cannot decode a packet: " + AvError(sent));
            }
        }
        // Each successful read hands over a reference to packet data, including packets of other
        // streams.
        av_packet_unref(s.packet);
    }
}

// Measures from the stream's first time stamp: start 1800, stamp 5400 and a time base of 1/90000
// give 0.04 s. A picture without a stamp gets 0, and one before the start is raised to 0.
double VideoReader::FrameTime() const {
    const State& s = *state_;
    const std::int64_t pts = s.frame->best_effort_timestamp != AV_NOPTS_VALUE ? s.frame->best_effort_timestamp : s.frame->pts;
    return pts == AV_NOPTS_VALUE ? 0.0 : std::max(0.0, static_cast<double>(pts - s.startPts) * s.timeBase);
}

bool VideoReader::Convert(VideoFrame& out, double time) {
    State& s = *state_;
    if (s.frame->width <= 0 || s.frame->height <= 0 || s.frame->width > MaxSide || s.frame->height > MaxSide) {
        av_frame_unref(s.frame);
        return Fail("unsupported picture size in the stream");
    }
    // Reuses the scaler while sizes and format match; otherwise the old one is freed and replaced,
    // so the result must be stored back.
    s.scaler = sws_getCachedContext(s.scaler, s.frame->width, s.frame->height, static_cast<AVPixelFormat>(s.frame->format),
                                    s.outWidth, s.outHeight, AV_PIX_FMT_RGBA, SWS_AREA, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        av_frame_unref(s.frame);
        return Fail("cannot convert the picture format");
    }
    out.image = Image(s.outWidth, s.outHeight);
    // RGBA is packed into a single plane, four bytes a pixel: a width of 1280 gives a stride of
    // 5120.
    std::uint8_t* planes[4] = {out.image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {s.outWidth * 4, 0, 0, 0};
    sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.frame->height, planes, strides);
    out.time = time;
    av_frame_unref(s.frame);
    return true;
}

// Moves to a key picture at or before the target, as decoding cannot start just anywhere;
// skipBefore makes the next ReadFrame cover the rest. For 2 s at a time base of 1/90000 the target
// is startPts + 180000.
bool VideoReader::Seek(double seconds) {
    if (!state_) return false;
    State& s = *state_;
    seconds = std::max(0.0, seconds);
    const std::int64_t target = s.startPts + (s.timeBase > 0 ? static_cast<std::int64_t>(std::floor(seconds / s.timeBase)) : 0);
    // If the index cannot serve the target, the stream's start is tried, accepting a picture that
    // is not a key picture.
    if (av_seek_frame(s.format, s.stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(s.format, s.stream, s.startPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return Fail("cannot seek in the file");
    // Drops pictures from the old position and takes the decoder out of draining; after the end of
    // the file it would otherwise accept no more packets.
    avcodec_flush_buffers(s.codec);
    s.draining = false;
    s.skipBefore = seconds;
    return true;
}

}  // namespace engine
