/*
 * Multiplies interleaved raw samples in place by a left and a right gain. apply() reads both gains
 * once, so one buffer is scaled with the same values throughout, then walks it frame by frame and
 * leaves each sample's format to scale_sample. Integer results are rounded and clamped, so a gain
 * above 1 saturates instead of wrapping; float results are not clamped.
 */
#include "platform/modules/gst/channel_gain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace orv::mm {
namespace {

// Copies the bytes because a sample's address need not be aligned for T.
template <typename T>
T load(const guint8* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(guint8* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

long scaled(long sample, float gain, long lo, long hi) {
    return std::clamp(std::lround(float(sample) * gain), lo, hi);
}

// Scales one sample of `format` at p.
void scale_sample(GstAudioFormat format, guint8* p, float g) {
    switch (format) {
        // Unsigned silence is 128, so the sample is centred on zero first: 192 at gain 0.5 becomes
        // 64, then 32, and is stored as 160.
        case GST_AUDIO_FORMAT_U8: p[0] = guint8(scaled(long(p[0]) - 128, g, -128, 127) + 128); break;
        case GST_AUDIO_FORMAT_S8: p[0] = guint8(gint8(scaled(gint8(p[0]), g, -128, 127))); break;
        case GST_AUDIO_FORMAT_S16LE: store(p, gint16(scaled(load<gint16>(p), g, -32768, 32767))); break;
        case GST_AUDIO_FORMAT_S32LE:
            // Works in double because a float cannot hold every 32-bit sample exactly.
            store(p, gint32(std::clamp(std::llround(double(load<gint32>(p)) * g), -2147483648LL, 2147483647LL)));
            break;
        case GST_AUDIO_FORMAT_S24_32LE: store(p, gint32(scaled(load<gint32>(p), g, -8388608, 8388607))); break;
        case GST_AUDIO_FORMAT_S24LE: {
            // Only the top byte is sign-extended, which gives the whole value its sign: bytes 00
            // 00 80 make -8388608.
            long v = long(p[0]) | (long(p[1]) << 8) | (long(gint8(p[2])) << 16);
            long s = scaled(v, g, -8388608, 8388607);
            p[0] = guint8(s);
            p[1] = guint8(s >> 8);
            p[2] = guint8(s >> 16);
            break;
        }
        case GST_AUDIO_FORMAT_F32LE: store(p, load<float>(p) * g); break;
        case GST_AUDIO_FORMAT_F64LE: store(p, load<double>(p) * double(g)); break;
        default: break;
    }
}

bool known(GstAudioFormat f) {
    switch (f) {
        case GST_AUDIO_FORMAT_U8: case GST_AUDIO_FORMAT_S8: case GST_AUDIO_FORMAT_S16LE:
        case GST_AUDIO_FORMAT_S24LE: case GST_AUDIO_FORMAT_S24_32LE: case GST_AUDIO_FORMAT_S32LE:
        case GST_AUDIO_FORMAT_F32LE: case GST_AUDIO_FORMAT_F64LE:
            return true;
        default:
            return false;
    }
}

}  // namespace

void ChannelGain::apply(const GstAudioInfo& info, guint8* data, gsize size) const {
    const float left = left_.load(), right = right_.load();
    const int channels = GST_AUDIO_INFO_CHANNELS(&info);
    // This is bytes per sample, not bits: 3 for S24LE but 4 for S24_32LE.
    const int width = GST_AUDIO_INFO_BPS(&info);
    const GstAudioFormat format = GST_AUDIO_INFO_FORMAT(&info);
    if ((left == 1.0f && right == 1.0f) || channels <= 0 || width <= 0 || !known(format) ||
        GST_AUDIO_INFO_LAYOUT(&info) != GST_AUDIO_LAYOUT_INTERLEAVED)
        return;

    // Mono takes the mean; channels past the second the mean as well.
    const float mean = (left + right) / 2;
    // With left 1.0 and right 0.5, mono is scaled by 0.75, and so is the third channel of a
    // surround stream.
    std::vector<float> gains(size_t(channels), mean);
    if (channels >= 2) {
        gains[0] = left;
        gains[1] = right;
    }
    const gsize frame = gsize(channels) * gsize(width);
    // A partial frame at the end of the data is left as it is.
    for (gsize at = 0; at + frame <= size; at += frame)
        for (int c = 0; c < channels; ++c) scale_sample(format, data + at + gsize(c) * gsize(width), gains[size_t(c)]);
}

}  // namespace orv::mm
