/*
 * Turns the description of a wave file's data into the GStreamer caps that let a decoder or
 * converter be chosen for it. The format tag picks a builder: samples get a full raw description,
 * coded sound a media type with the fields added for that coding. Caps are returned with a
 * reference the caller owns, and null means the tag or sample size has no match here. Two further
 * queries tell whether the data is plain samples and which unit its segment is counted in.
 */
#include "platform/modules/gst/wave_caps.h"

#include <gst/audio/audio.h>

#include <bit>

#include "platform/formats/wave_tags.h"

namespace orv::mm {
namespace {

// Samples stored in `bytes` bytes each (the container, not the valid bits).
const char* pcm_format(uint16_t tag, int bytes, bool big_endian) {
    if (tag == wave_tag::kFloat && big_endian) return bytes == 4 ? "F32BE" : bytes == 8 ? "F64BE" : nullptr;
    if (tag == wave_tag::kFloat) return bytes == 4 ? "F32LE" : bytes == 8 ? "F64LE" : nullptr;
    switch (bytes) {
        // One-byte samples in wave files are unsigned, the wider ones signed.
        case 1: return "U8";
        case 2: return big_endian ? "S16BE" : "S16LE";
        case 3: return big_endian ? "S24BE" : "S24LE";
        case 4: return big_endian ? "S32BE" : "S32LE";
        default: return nullptr;
    }
}

// Beyond stereo, the speakers of the file's channel mask where they are of
// the first eleven (fronts, backs, centres, LFE, sides), whose order
// GStreamer's mask keeps; else the default layout for the channel count.
uint64_t channel_mask(const WaveData& d) {
    constexpr uint32_t kPlainSpeakers = 0x7FF, kWaveSideLeft = 1u << 9;
    const uint32_t mask = d.channel_mask;
    // The mask must name exactly one speaker for each channel; a zero mask, or six channels with
    // four bits set, gets the default layout.
    if (d.channels <= 2 || (mask & ~kPlainSpeakers) || std::popcount(mask) != d.channels)
        return gst_audio_channel_get_fallback_mask(d.channels);
    // Up to the back centre the bits are the same; the sides follow GStreamer's second LFE.
    return (mask & (kWaveSideLeft - 1)) | (uint64_t(mask & ~(kWaveSideLeft - 1)) << 1);
}

GstCaps* raw_caps(const WaveData& d) {
    // One frame divided among its channels gives the container size: a block of 4 bytes in stereo
    // is 2 bytes a sample, so S16LE. The channel count must not be zero.
    const char* format = pcm_format(d.tag, d.block_align / d.channels, d.big_endian);
    if (!format) return nullptr;
    // The values must have the exact width their types read from the variable arguments: gint for
    // the integers, 64 bits for the mask.
    return gst_caps_new_simple("audio/x-raw", "format", G_TYPE_STRING, format, "layout", G_TYPE_STRING, "interleaved",
                               "rate", G_TYPE_INT, gint(d.rate), "channels", G_TYPE_INT, gint(d.channels),
                               "channel-mask", GST_TYPE_BITMASK, channel_mask(d),
                               nullptr);
}

GstCaps* coded_caps(const char* type, const WaveData& d) {
    return gst_caps_new_simple(type, "rate", G_TYPE_INT, gint(d.rate), "channels", G_TYPE_INT, gint(d.channels),
                               nullptr);
}

GstCaps* adpcm_caps(const char* layout, const WaveData& d) {
    GstCaps* caps = coded_caps("audio/x-adpcm", d);
    // ADPCM blocks of the Microsoft and DVI layouts each begin with their own header, so the
    // decoder must know the block size to find them.
    gst_caps_set_simple(caps, "layout", G_TYPE_STRING, layout, "block_align", G_TYPE_INT, gint(d.block_align),
                        nullptr);
    return caps;
}

// G.726's decoder takes its code size from the bit rate.
GstCaps* g726_caps(const WaveData& d) {
    GstCaps* caps = adpcm_caps("g726", d);
    // For example, 8000 samples a second at 4 bits make 32000.
    gst_caps_set_simple(caps, "bitrate", G_TYPE_INT, gint(d.rate * d.bits), nullptr);
    return caps;
}

GstCaps* mpeg_caps(const WaveData& d) {
    // Marked as not parsed, so that a parser is put before the decoder to find the frames.
    GstCaps* caps = gst_caps_new_simple("audio/mpeg", "mpegversion", G_TYPE_INT, 1, "parsed", G_TYPE_BOOLEAN, FALSE,
                                        nullptr);
    // The general MPEG tag leaves the layer open, for the stream itself to tell.
    if (d.tag == wave_tag::kMp3) gst_caps_set_simple(caps, "layer", G_TYPE_INT, 3, nullptr);
    return caps;
}

}  // namespace

GstCaps* wave_data_caps(const WaveData& d) {
    switch (d.tag) {
        case wave_tag::kPcm:
        case wave_tag::kFloat: return raw_caps(d);
        case wave_tag::kAlaw: return coded_caps("audio/x-alaw", d);
        case wave_tag::kMulaw: return coded_caps("audio/x-mulaw", d);
        case wave_tag::kMsAdpcm: return adpcm_caps("microsoft", d);
        case wave_tag::kImaAdpcm: return adpcm_caps("dvi", d);
        case wave_tag::kYamahaAdpcm: return adpcm_caps("yamaha", d);
        case wave_tag::kSwfAdpcm: return adpcm_caps("swf", d);
        case wave_tag::kG722: return coded_caps("audio/G722", d);
        case wave_tag::kG726: return g726_caps(d);
        case wave_tag::kGsm:
        case wave_tag::kMsnAudio: return coded_caps("audio/ms-gsm", d);
        case wave_tag::kMpeg:
        case wave_tag::kMp3: return mpeg_caps(d);
        default: return nullptr;
    }
}

bool wave_data_is_samples(const WaveData& d) {
    return d.tag == wave_tag::kPcm || d.tag == wave_tag::kFloat;
}

GstFormat wave_data_segment_format(const WaveData& d) {
    // Samples and MPEG audio are counted in bytes; the other codings, A-law for one, in time.
    const bool parsed = wave_data_is_samples(d) || d.tag == wave_tag::kMpeg || d.tag == wave_tag::kMp3;
    return parsed ? GST_FORMAT_BYTES : GST_FORMAT_TIME;
}

}  // namespace orv::mm
