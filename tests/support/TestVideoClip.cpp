/*
 * Encodes flat-colour pictures into a small MPEG-4 file with FFmpeg and tells tests which colours
 * to expect back. WriteTestClip paints each picture with ClipFrameColour, converts it to YUV,
 * sends it to the encoder and lets Drain move the finished packets into the container. A test can
 * look up the same colour by picture index and compare it with a decoded pixel through
 * ColoursClose.
 */
#include "tests/support/TestVideoClip.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace testsupport {

engine::Color32 ClipFrameColour(int index) {
    static constexpr std::array<engine::Color32, 6> colours{{
        {230, 30, 30, 255}, {30, 200, 30, 255}, {30, 40, 230, 255}, {240, 240, 240, 255}, {240, 220, 20, 255}, {20, 20, 20, 255},
    }};
    // The cycle repeats after six pictures: index 7 gives 7 % 6 = 1, the same green as picture 1.
    return colours[static_cast<std::size_t>(index) % colours.size()];
}

bool ColoursClose(engine::Color32 a, engine::Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

namespace {

void Check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("test clip: ") + what + " failed (" + std::to_string(result) + ")");
}

void Drain(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVPacket* packet) {
    while (avcodec_receive_packet(codec, packet) == 0) {
        packet->duration = 1;  // one picture; without it the container trims the last picture
        // The encoder counts in 1/fps and the container in a unit of its own, so the times and the
        // duration set above are converted together: at 10 fps a duration of 1 becomes 100 in a
        // stream that counts milliseconds.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        Check(av_interleaved_write_frame(format, packet), "write packet");
    }
}

}  // namespace

void WriteTestClip(const std::filesystem::path& path, int frames, int fps, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()), "output context");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) throw std::runtime_error("test clip: no MPEG-4 encoder");
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = width;
    codec->height = height;
    codec->time_base = {1, fps};
    codec->framerate = {fps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 5;
    codec->max_b_frames = 0;
    codec->bit_rate = 400000;
    // Some containers keep the codec headers once for the whole file; the encoder has to know this
    // before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(codec, encoder, nullptr), "open encoder");
    Check(avcodec_parameters_from_context(stream->codecpar, codec), "stream parameters");
    stream->time_base = codec->time_base;
    Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    Check(avformat_write_header(format, nullptr), "header");

    AVFrame* frame = av_frame_alloc();
    frame->format = codec->pix_fmt;
    frame->width = width;
    frame->height = height;
    Check(av_frame_get_buffer(frame, 0), "frame buffer");
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    engine::Image picture(width, height);
    for (int i = 0; i < frames; ++i) {
        picture = engine::Image(width, height, ClipFrameColour(i));
        // The encoder may still hold the previous picture's buffer; the frame then gets a new one,
        // so painting cannot alter a picture in use.
        Check(av_frame_make_writable(frame), "writable frame");
        const std::uint8_t* planes[1] = {picture.pixels.data()};
        const int strides[1] = {width * 4};
        sws_scale(scaler, planes, strides, 0, height, frame->data, frame->linesize);
        frame->pts = i;
        Check(avcodec_send_frame(codec, frame), "encode");
        Drain(codec, format, stream, packet);
    }
    // A null frame says that no more pictures come, so the second Drain collects what the encoder
    // still held back, before the trailer closes the clip.
    Check(avcodec_send_frame(codec, nullptr), "flush");
    Drain(codec, format, stream, packet);
    Check(av_write_trailer(format), "trailer");
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&format->pb);
    avformat_free_context(format);
}

}  // namespace testsupport
