// AVI files as ffmpeg writes them, with each video and audio codec it can
// put in an AVI here: the length held to what ffmpeg decodes, the tone
// heard, and the picture seen in the device's window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mm/conformance.h"
#include "tests/mm/video_window_helpers.h"
#include "tests/support/case_name.h"

namespace {

using namespace orv::testing;

// The size is spelt out again in kPicture (s=64x48, and a box 24 rows high), so change them
// together. kRate serves both the sink and the reference decode, which lets sample counts be
// turned into seconds alike.
constexpr int kWidth = 64, kHeight = 48, kRate = 48000;
// Must match the sine=f=440 source in write_with_ffmpeg.
constexpr double kTone = 440;
// The picture: a red upper half over a green lower half, colours that an
// 8-bit palette holds exactly and that a swap of red and blue changes.
constexpr uint32_t kTop = 0xFF0000, kBottom = 0x00FF00;
constexpr const char* kPicture = "color=c=0x00FF00:s=64x48:r=10:d=3,drawbox=x=0:y=0:w=64:h=24:color=0xFF0000:t=fill";

enum class Rows { AsWritten, BottomUp };
// The index as written, or laid again by hand: pointing past the chunks it
// names, naming sizes forty times theirs, or counting from the file's start.
enum class Index { AsWritten, Shifted, Oversized, FromFileStart };

struct AviCase {
    const char* name;
    std::vector<std::string> codec_args;  // ffmpeg's -c:v and -c:a options
    int colour_tolerance = 40;
    Rows rows = Rows::AsWritten;
    // A codec GStreamer has no decoder for here: the open says so.
    bool no_decoder = false;
    Index index = Index::AsWritten;
};
// googletest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the object's bytes.
void PrintTo(const AviCase& c, std::ostream* os) { *os << c.name; }

// The list is fetched once per process. The spaces around the name keep it from matching inside a
// longer one, as "mp2" would in "mp2fixed". If ffmpeg cannot run, no encoder is found and the
// conformance cases are skipped.
bool has_encoder(const std::string& name) {
    static const std::optional<std::string> list = run_tool({"ffmpeg", "-hide_banner", "-encoders"});
    return list && list->find(" " + name + " ") != std::string::npos;
}

// Collects the value after each codec option: video("mpeg4") gives mpeg4 and pcm_s16le.
std::vector<std::string> encoders_of(const std::vector<std::string>& args) {
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "-c:v" || args[i] == "-c:a") names.push_back(args[i + 1]);
    return names;
}

bool write_with_ffmpeg(const std::string& path, const std::vector<std::string>& codec_args) {
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", kPicture,
                                     "-f", "lavfi", "-i", "sine=f=440:d=3:sample_rate=44100"};
    // The codec options go after both inputs and before the output path, because ffmpeg applies
    // options to the next file named.
    argv.insert(argv.end(), codec_args.begin(), codec_args.end());
    argv.push_back(path);
    return run_tool(argv).has_value();
}

// Lays the frames of an uncompressed AVI that ffmpeg stored top-down (a
// negative height) out bottom-up, as Video for Windows writers store them.
void make_bottom_up(const std::string& path, int bits) {
    std::string s = read_file(path);
    // The first strf chunk is that of the video stream. Its height lies 16 bytes on: 4 for the
    // tag, 4 for the chunk size, then 4 each for the header's own size and the width.
    const size_t format = s.find("strf");
    ASSERT_NE(format, std::string::npos);
    const int32_t height = int32_t(get32(s, format + 16));
    ASSERT_EQ(height, -kHeight);
    std::string upright;
    put32(upright, uint32_t(kHeight));
    s.replace(format + 16, 4, upright);
    // Rows are padded to whole 32-bit words. At 24 bits, 64 pixels make 1536 bits, or 192 bytes a
    // row and 9216 a frame.
    const size_t stride = size_t((kWidth * bits + 31) / 32 * 4), frame = stride * kHeight;
    for (size_t at = s.find("00d"); at != std::string::npos; at = s.find("00d", at + 4)) {
        // The tag also turns up in the index and may occur by chance in pixel data; only a match
        // followed by the exact frame size is taken as a frame chunk. Its pixels start 8 bytes
        // after the tag.
        if (at + 8 + frame > s.size() || get32(s, at + 4) != frame) continue;
        // Swaps row 0 with row 47 and so on inward, in place, so chunk sizes and index offsets
        // stay valid.
        for (size_t top = 0, bottom = kHeight - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(s.begin() + long(at + 8 + top * stride), s.begin() + long(at + 8 + (top + 1) * stride),
                             s.begin() + long(at + 8 + bottom * stride));
    }
    write_file(path, s);
}

// Lays the entries of the file's idx1 chunk again as `index` says.
void relay_index(const std::string& path, Index index) {
    std::string s = read_file(path);
    const size_t idx1 = s.find("idx1"), movi = s.find("movi");
    ASSERT_NE(idx1, std::string::npos);
    ASSERT_EQ(get32(s, idx1 + 16), 4u) << "the first entry points at the list's first chunk";
    for (size_t entry = idx1 + 8; entry + 16 <= idx1 + 8 + get32(s, idx1 + 4); entry += 16) {
        std::string fields;
        const uint32_t offset = get32(s, entry + 8), size = get32(s, entry + 12);
        switch (index) {
            case Index::Shifted: put32(fields, offset + 1000), put32(fields, size); break;
            case Index::Oversized: put32(fields, offset), put32(fields, size * 40); break;
            case Index::FromFileStart: put32(fields, uint32_t(movi + offset)), put32(fields, size); break;
            case Index::AsWritten: return;
        }
        s.replace(entry + 8, 8, fields);
    }
    write_file(path, s);
}

// The middle half of a sound, clear of a codec's priming and padding.
std::vector<float> middle(const std::vector<float>& samples) {
    return {samples.begin() + long(samples.size() / 4), samples.end() - long(samples.size() / 4)};
}

// The case's ffmpeg options: a video codec with PCM sound, or an audio codec with MPEG-4 video.
const std::vector<std::string> kPcm = {"-c:a", "pcm_s16le"};
// The extra options come right after the codec, which puts the pixel format of the raw cases at
// index 3, where the conformance test reads it.
std::vector<std::string> video(const std::string& codec, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"-c:v", codec};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), kPcm.begin(), kPcm.end());
    return args;
}
std::vector<std::string> audio(const std::string& codec) { return {"-c:v", "mpeg4", "-c:a", codec}; }
// The 0 is a tolerance that is not consulted when the open is refused, since play_through then
// returns before any picture is looked at.
AviCase undecodable(const char* name, std::vector<std::string> args) { return {name, std::move(args), 0, Rows::AsWritten, true}; }

// Covers the formats the bottom-up cases use. Any other name counts as 24 bits, so a 32-bit format
// needs its own branch before it can be flipped.
int bits_of(const std::string& pixel_format) {
    return pixel_format == "pal8" ? 8 : pixel_format == "rgb555le" ? 16 : 24;
}

class AviFiles : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        // Set before any device is opened, so that what it plays lands in the file play_through
        // reads back.
        use_audio_sink(mono_float_sink(dir.native("out.wav"), kRate));
    }
    // Closes devices that a failed assertion left open, while the directory member still exists.
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }
    TempTree dir;
};

class AviConformance : public AviFiles, public ::testing::WithParamInterface<AviCase> {};

TEST_P(AviConformance, LengthSoundAndPictureAsFfmpegDecodesThem) {
    const AviCase& c = GetParam();
    for (const std::string& e : encoders_of(c.codec_args))
        if (!has_encoder(e)) GTEST_SKIP() << "ffmpeg has no " << e;
    const std::string file = dir.native("clip.avi");
    ASSERT_TRUE(write_with_ffmpeg(file, c.codec_args));
    if (c.rows == Rows::BottomUp) make_bottom_up(file, bits_of(c.codec_args[3]));
    // Of an index laid again, the reference is the file as written: ffmpeg
    // too believes the sizes of an index.
    const auto reference = ffmpeg_decode(file, kRate);
    ASSERT_TRUE(reference) << "ffmpeg decodes nothing";
    const auto pictures_s = ffmpeg_video_seconds(file);
    ASSERT_TRUE(pictures_s) << "ffmpeg decodes no pictures";
    relay_index(file, c.index);
    const double sound_s = double(reference->size()) / kRate, reference_s = std::max(sound_s, *pictures_s);

    bool top = false, bottom = false;
    Played p = play_through("avivideo", dir.windows("clip.avi"), dir.native("out.wav"), 60000, [&](MCIDEVICEID) {
        HWND w = window_titled("clip.avi");
        if (!w) return;
        top = pump_until(w, [&] { return shows_colour(w, kWidth / 2, kHeight / 4, kTop, c.colour_tolerance); });
        bottom = shows_colour(w, kWidth / 2, 3 * kHeight / 4, kBottom, c.colour_tolerance);
    });
    if (c.no_decoder) {
        EXPECT_EQ(p.open_error, MCIERR_ORV_NO_DECODER) << error_text(p.open_error);
        return;
    }
    ASSERT_EQ(p.open_error, 0u) << error_text(p.open_error);
    EXPECT_TRUE(close_in_length(p.length_ms / 1000.0, reference_s)) << p.length_ms << " ms for " << reference_s << " s";
    const double played_s = double(p.samples.size()) / kRate;
    EXPECT_TRUE(close_in_length(played_s, sound_s)) << played_s << " s of sound played for " << sound_s << " s";
    EXPECT_NEAR(tone_frequency(middle(p.samples), kRate), kTone, kTone * 0.02);
    EXPECT_TRUE(top) << "the upper half is not red";
    EXPECT_TRUE(bottom) << "the lower half is not green";
}

// The first string is only a label and may differ from the encoder's name: msmpeg4v3 is written by
// msmpeg4, flv1 by flv.
INSTANTIATE_TEST_SUITE_P(
    Video, AviConformance,
    ::testing::Values(AviCase{"raw_bgr24", video("rawvideo", {"-pix_fmt", "bgr24"}), 8},
                      AviCase{"raw_bgr24_bottom_up", video("rawvideo", {"-pix_fmt", "bgr24"}), 8, Rows::BottomUp},
                      AviCase{"raw_pal8", video("rawvideo", {"-pix_fmt", "pal8"}), 8},
                      AviCase{"raw_pal8_bottom_up", video("rawvideo", {"-pix_fmt", "pal8"}), 8, Rows::BottomUp},
                      AviCase{"raw_bgra", video("rawvideo", {"-pix_fmt", "bgra"}), 8},
                      AviCase{"raw_rgb555", video("rawvideo", {"-pix_fmt", "rgb555le"}), 8},
                      AviCase{"raw_rgb555_bottom_up", video("rawvideo", {"-pix_fmt", "rgb555le"}), 8, Rows::BottomUp},
                      AviCase{"raw_yuv420p", video("rawvideo", {"-pix_fmt", "yuv420p"})},
                      AviCase{"raw_yuyv422", video("rawvideo", {"-pix_fmt", "yuyv422"})},
                      AviCase{"mpeg4", video("mpeg4")}, AviCase{"msmpeg4v2", video("msmpeg4v2")},
                      AviCase{"msmpeg4v3", video("msmpeg4")}, AviCase{"mjpeg", video("mjpeg")},
                      AviCase{"h264", video("libx264")}, AviCase{"ffv1", video("ffv1")},
                      AviCase{"huffyuv", video("huffyuv")}, undecodable("ffvhuff", video("ffvhuff")),
                      AviCase{"cinepak", video("cinepak")}, AviCase{"msvideo1", video("msvideo1")},
                      AviCase{"mpeg2", video("mpeg2video")}, AviCase{"wmv1", video("wmv1")},
                      AviCase{"wmv2", video("wmv2")}, AviCase{"png", video("png")},
                      undecodable("magicyuv", video("magicyuv")), undecodable("utvideo", video("utvideo")),
                      AviCase{"zmbv", video("zmbv")}, AviCase{"flv1", video("flv")},
                      AviCase{"h263p", video("h263p")}, AviCase{"asv2", video("asv2")},
                      undecodable("jpegls", video("jpegls")), AviCase{"vp8", video("libvpx")},
                      undecodable("vp9", video("libvpx-vp9")), AviCase{"xvid", video("libxvid")}),
    orv::testing::CaseName());

// These carry MPEG-4 pictures, so the window's colours are checked here too, with the default
// tolerance.
INSTANTIATE_TEST_SUITE_P(
    Audio, AviConformance,
    ::testing::Values(AviCase{"pcm_u8", audio("pcm_u8")}, AviCase{"pcm_s24le", audio("pcm_s24le")},
                      AviCase{"pcm_f32le", audio("pcm_f32le")}, AviCase{"mp3", audio("libmp3lame")},
                      AviCase{"mp2", audio("mp2")}, AviCase{"ac3", audio("ac3")}, undecodable("eac3", audio("eac3")),
                      AviCase{"aac", audio("aac")}, AviCase{"adpcm_ima", audio("adpcm_ima_wav")},
                      AviCase{"adpcm_ms", audio("adpcm_ms")}, AviCase{"alaw", audio("pcm_alaw")},
                      AviCase{"mulaw", audio("pcm_mulaw")}, undecodable("flac", audio("flac")),
                      undecodable("vorbis", audio("libvorbis")), AviCase{"wmav2", audio("wmav2")}),
    orv::testing::CaseName());

AviCase with_index(const char* name, Index index) { return {name, video("mpeg4"), 40, Rows::AsWritten, false, index}; }

// An index that does not point at the chunks it names is not read: the
// stream's own chunks give its length and timing, as ffmpeg finds them.
INSTANTIATE_TEST_SUITE_P(Index, AviConformance,
                         ::testing::Values(with_index("shifted", Index::Shifted),
                                           with_index("oversized", Index::Oversized),
                                           with_index("from_file_start", Index::FromFileStart),
                                           AviCase{"raw_pal8_shifted", video("rawvideo", {"-pix_fmt", "pal8"}), 8,
                                                   Rows::AsWritten, false, Index::Shifted}),
                         orv::testing::CaseName());

// An AVI cut short inside its headers: ffmpeg refuses it, and so does the open.
class CutAvi : public AviFiles, public ::testing::WithParamInterface<size_t> {};

TEST_P(CutAvi, WhatFfmpegRefusesIsRefusedAtOpen) {
    const std::string file = dir.native("clip.avi");
    ASSERT_TRUE(write_with_ffmpeg(file, video("mpeg4")));
    write_file(file, read_file(file).substr(0, GetParam()));
    // Confirms the premise first: if ffmpeg accepted the cut file, a refusal by the open would
    // prove nothing.
    ASSERT_FALSE(run_tool({"ffmpeg", "-v", "quiet", "-nostdin", "-i", file, "-f", "null", "-"})) << "ffmpeg took it";
    MCIDEVICEID id = 0;
    EXPECT_NE(open_device("avivideo", dir.windows("clip.avi"), id), 0u);
}

// The parameter is the number of bytes kept; 12 leaves just the RIFF tag, its size and the form
// type.
INSTANTIATE_TEST_SUITE_P(, CutAvi, ::testing::Values(size_t(12), size_t(200), size_t(1000)));

}  // namespace
