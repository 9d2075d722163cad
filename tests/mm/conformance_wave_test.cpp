// Wave files as sox and ffmpeg write them, and laid out again by hand as
// other writers lay them out: each plays in full, its length as ffmpeg
// decodes it, its sound what the file holds. What ffmpeg refuses, the open
// refuses.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/mm/conformance.h"
#include "tests/support/case_name.h"

namespace {

using namespace orv::testing;

// The reference decode and the sink share this rate, so a sample count divided by it gives seconds
// on both sides, whatever rate the file itself has.
constexpr int kRate = 48000;  // of the mono sink the tone is heard in

// How the chunks of the written file are laid out again: one letter a
// chunk, in order (f fmt, d data, a fact, l LIST of odd size, j JUNK, c cue,
// b bext); empty keeps the file as its writer wrote it.
struct Layout {
    // Tested by its first character and walked to its terminator, so it must not be null. A letter
    // that relaid() does not know adds nothing.
    const char* order = "";
    // Zero and Unknown change the size field alone; the sound's bytes are still written whole
    // after it.
    enum { Exact, Zero, Unknown } size = Exact;  // the data size field: as is, 0, 0xFFFFFFFF
    bool pad = true;                              // the pad byte after an odd data chunk
};

// The table below fills this by position, so a new field belongs at the end, and a case that sets
// a layout must write out its tone first, even when it is 0.
struct WaveConformanceCase {
    const char* name;
    std::vector<std::string> make;  // the writer's command; "OUT" is the file
    double tone = 0;                // Hz; 0: the samples themselves are compared (PCM)
    Layout layout;
    // Exactly four characters, or the replacement would shift the rest of the file.
    const char* form = "";  // written over the file's first four bytes (BW64 over RF64)
    // Joined on after the RIFF size was written, so that size does not count these bytes.
    std::string tail;       // bytes after what the writer wrote
    // The same sound by another writer, whose decode by ffmpeg is the
    // reference where ffmpeg misreads the file itself; empty: the file.
    std::vector<std::string> reference;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the case as raw bytes.
void PrintTo(const WaveConformanceCase& c, std::ostream* os) { *os << c.name; }

// Options before OUT describe the output file, and what follows it is the effect. For example,
// {"-e", "ima-adpcm"} with "2.015 sine 440" becomes: sox -D -n -e ima-adpcm OUT synth 2.015 sine
// 440. The words of `synth` are split at white space, so no single argument can hold a space.
std::vector<std::string> sox(std::vector<std::string> format, std::string synth) {
    std::vector<std::string> argv{"sox", "-D", "-n"};  // no dither: the same file each time
    argv.insert(argv.end(), format.begin(), format.end());
    argv.insert(argv.end(), {"OUT", "synth"});
    std::istringstream words(synth);
    for (std::string w; words >> w;) argv.push_back(w);
    return argv;
}

// `tone` is the option string of the sine source, such as "f=440:d=1" for one second at 440 Hz.
// The codec options must come after -i to apply to the output and not to the input.
std::vector<std::string> ffmpeg(const std::string& tone, std::vector<std::string> codec) {
    std::vector<std::string> argv{"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", "sine=" + tone};
    argv.insert(argv.end(), codec.begin(), codec.end());
    argv.insert(argv.end(), {"-f", "wav", "OUT"});
    return argv;
}

// `size` goes into the header as given and may disagree with the body, which is how the false data
// sizes are made. The pad byte follows the body's real length: 17 bytes with `pad` take 8 + 17 + 1
// = 26.
std::string riff_chunk(const std::string& id, const std::string& body, uint32_t size, bool pad) {
    std::string c = id;
    put32(c, size);
    return c + body + (pad && body.size() % 2 ? std::string(1, '\0') : "");
}

// The chunks of a RIFF WAVE file by id, as their sizes say (the data to the
// end of the file when its size runs past it).
std::map<std::string, std::string> chunks_of(const std::string& file) {
    std::map<std::string, std::string> chunks;
    // Starts past "RIFF", the size and "WAVE". Asking for eight bytes more keeps get32 inside the
    // string and the subtraction below from wrapping.
    for (size_t at = 12; at + 8 <= file.size();) {
        const uint32_t size = get32(file, at + 4);
        // emplace keeps the first chunk where an id comes twice.
        chunks.emplace(file.substr(at, 4), file.substr(at + 8, std::min<size_t>(size, file.size() - at - 8)));
        // The size is widened before the sum, since 0xFFFFFFFF plus 8 would wrap in 32 bits and
        // send the loop back over the file. An odd chunk steps over its pad byte: 7717 bytes of
        // data advance 8 + 7717 + 1 = 7726.
        at += 8 + size_t(size) + (size & 1);
    }
    return chunks;
}

// Takes just the format, fact and data from the written file; the other chunks are made up here,
// and what else the writer put in is dropped.
std::string relaid(const std::string& file, const Layout& layout) {
    std::map<std::string, std::string> chunks = chunks_of(file);
    // A file without a fact chunk gets one that counts zero samples, so a layout can ask for 'a'
    // with plain PCM too.
    std::string fact = chunks.count("fact") ? chunks["fact"] : std::string(4, '\0');
    std::string body = "WAVE";
    for (const char* c = layout.order; *c; ++c) switch (*c) {
            case 'f': body += riff_chunk("fmt ", chunks["fmt "], uint32_t(chunks["fmt "].size()), true); break;
            case 'a': body += riff_chunk("fact", fact, 4, true); break;
            // The length is given because the literal holds zero bytes, at which a plain
            // conversion would stop. INFO, ISFT, a four-byte size and the five bytes of "hand"
            // with its terminator make 17, so a pad byte follows that a reader must step over to
            // find the next chunk.
            case 'l': body += riff_chunk("LIST", std::string("INFOISFT\x05\0\0\0hand\0", 17), 17, true); break;
            case 'j': body += riff_chunk("JUNK", std::string(28, '\0'), 28, true); break;
            case 'c': body += riff_chunk("cue ", std::string(4, '\0'), 4, true); break;
            case 'b': body += riff_chunk("bext", std::string(602, ' '), 602, true); break;
            case 'd': {
                const std::string& data = chunks["data"];
                // For 7717 bytes of data the field says 7717, 0 or 0xFFFFFFFF, and the same 7717
                // bytes follow in each case.
                const uint32_t size = layout.size == Layout::Zero      ? 0
                                      : layout.size == Layout::Unknown ? 0xFFFFFFFF
                                                                       : uint32_t(data.size());
                // Of all the chunks, the data alone may go without its pad byte.
                body += riff_chunk("data", data, size, layout.pad);
                break;
            }
        }
    std::string out = "RIFF";
    // Counted from the bytes really laid out, "WAVE" included, so the RIFF size stays true even
    // where the data's own size does not.
    put32(out, uint32_t(body.size()));
    return out + body;
}

// The samples but the first and last tenth: a coder's last block may end in
// a quiet tail whose noise crosses zero at random.
std::vector<float> middle(const std::vector<float>& samples) {
    // 48000 samples lose 4800 at each end and leave 38400. Fewer than ten lose none, and an empty
    // vector stays empty.
    const size_t tenth = samples.size() / 10;
    return {samples.begin() + ptrdiff_t(tenth), samples.end() - ptrdiff_t(tenth)};
}

class WaveConformance : public ::testing::TestWithParam<WaveConformanceCase> {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        // Full level for left (low word) and right (high word): the samples are compared by value,
        // so a lower level would make them differ.
        waveOutSetVolume(nullptr, 0xFFFFFFFF);
        if (!have_tool("sox") || !have_tool("ffmpeg")) GTEST_SKIP() << "sox or ffmpeg missing";
    }
    // Runs after a failed assertion as well, so a device left open does not reach the next case.
    void TearDown() override { mciSendStringA("close all", nullptr, 0, nullptr); }

    // Takes the command by value because it rewrites it; the table's copy keeps its "OUT". An
    // argument is replaced only when it is "OUT" as a whole.
    bool run_writer(std::vector<std::string> argv, const std::string& name) {
        for (std::string& a : argv)
            if (a == "OUT") a = dir.native(name);
        return run_tool(argv).has_value();
    }

    // The case's file, written by its writer and laid out as it says, and
    // the file of its reference sound.
    bool write_case(const WaveConformanceCase& c) {
        if (!run_writer(c.make, "made.wav")) return false;
        std::string made = read_file(dir.native("made.wav"));
        // The order matters: relaid() starts its result with "RIFF", so the form has to be written
        // over it afterwards, and the tail comes last to stay outside the layout.
        if (*c.layout.order) made = relaid(made, c.layout);
        if (*c.form) made.replace(0, 4, c.form);
        write_file(dir.native("case.wav"), made + c.tail);
        // In the copy "OUT" is the source, since run_writer turns it into the path of case.wav;
        // the destination is already written in full. The reference is then the finished file,
        // with its layout, form and tail.
        return c.reference.empty() ? run_writer({"cp", "OUT", dir.native("reference.wav")}, "case.wav")
                                   : run_writer(c.reference, "reference.wav");
    }

    TempTree dir;
};

TEST_P(WaveConformance, PlaysInFullWhatTheFileHolds) {
    const WaveConformanceCase& c = GetParam();
    ASSERT_TRUE(write_case(c)) << "the writer failed";
    const std::string file = dir.native("reference.wav");
    // This decode serves for the length alone; the tone or the samples are checked further down.
    const std::optional<std::vector<float>> reference = ffmpeg_decode(file, kRate);
    ASSERT_TRUE(reference) << "ffmpeg refuses the file";
    const double seconds = double(reference->size()) / kRate;

    use_audio_sink(mono_float_sink(dir.native("heard.wav"), kRate));
    const Played heard = play_through("waveaudio", dir.windows("case.wav"), dir.native("heard.wav"));
    // Stops here on a refused open, so that the lengths below are not reported as further
    // failures.
    ASSERT_EQ(heard.open_error, 0u) << error_text(heard.open_error);
    EXPECT_PRED2(close_in_length, heard.length_ms / 1000.0, seconds) << "the length reported";
    EXPECT_PRED2(close_in_length, double(heard.samples.size()) / kRate, seconds) << "the length played";
    // Lossy codings are judged by pitch, as two good decoders need not agree sample for sample.
    // The 2 % allows 431.2 to 448.8 Hz for a tone of 440.
    if (c.tone) {
        EXPECT_NEAR(tone_frequency(middle(heard.samples), kRate), c.tone, c.tone * 0.02);
        return;
    }
    // Unlike the first pass, neither this decode nor the sink below is given a rate, as resampling
    // would spoil a comparison by value. The file is therefore played a second time.
    const std::optional<std::vector<float>> samples = ffmpeg_decode_float(file);
    ASSERT_TRUE(samples);
    use_audio_sink(float_sink(dir.native("exact.wav")));
    const Played exact = play_through("waveaudio", dir.windows("case.wav"), dir.native("exact.wav"));
    // Must be an assertion that ends the test: the loop indexes both vectors by the reference's
    // size.
    ASSERT_EQ(exact.samples.size(), samples->size());
    size_t differ = 0;
    // One step of 16-bit sound is about 3.1e-5 and is counted; one step of 24-bit sound is about
    // 1.2e-7 and passes. Counting gives one line of failure instead of thousands.
    for (size_t i = 0; i < samples->size(); ++i) differ += std::fabs(exact.samples[i] - (*samples)[i]) > 1e-6f;
    EXPECT_EQ(differ, 0u) << "samples that differ from ffmpeg's";
}

// sox's 0.7 s of u8 at 11025 Hz: 7717 bytes, an odd size.
const auto kOddU8 = sox({"-r", "11025", "-c", "1", "-b", "8", "-e", "unsigned-integer"}, "0.7 sine 500");
// 8001 samples of one byte each: an odd data size again, this time in a compressed format.
const auto kOddMulaw = sox({"-r", "8000", "-c", "1", "-e", "u-law"}, "8001s sine 700");
// These constants are commands, not files: each case that names one runs the writer anew in its
// own folder.
const auto kMp3 = ffmpeg("f=440:d=2", {"-c:a", "libmp3lame"});
const auto kIma = sox({"-e", "ima-adpcm"}, "2.015 sine 440");
// "always" forces the RF64 form on a file short enough for plain RIFF.
const auto kRf64 = ffmpeg("f=440:d=1", {"-c:a", "pcm_s16le", "-ac", "2", "-rf64", "always"});
// Twenty bytes, the length given because of the zeros: an eight-byte header and the 12 it
// declares, INFO, ISFT and an empty size. A reader that takes the data to the end of the file
// would play them as five more 16-bit stereo frames, and the sample counts would differ.
const std::string kListAfter("LIST\x0c\0\0\0INFOISFT\0\0\0\0", 20);

// sox writes RIFX with -B; ffmpeg reads its samples as little-endian, so
// the reference is the same sound written little-endian.
WaveConformanceCase rifx(const char* name, std::vector<std::string> format) {
    WaveConformanceCase c{name, {}};
    // Must come before "-B" is inserted, or the reference would be big-endian as well.
    c.reference = sox(format, "1 sine 440");
    format.insert(format.begin(), "-B");
    c.make = sox(format, "1 sine 440");
    return c;
}

// In the cases of unknown size the reference is decoded from the same laid-out file, so ffmpeg
// settles whether a pad byte at the end counts as sound.
INSTANTIATE_TEST_SUITE_P(
    , WaveConformance,
    ::testing::Values(
        // Every PCM width, float, 1 to 8 channels, 8 kHz to 192 kHz.
        WaveConformanceCase{"sox_u8_mono_11k_odd", kOddU8},
        WaveConformanceCase{"sox_s16_stereo_44k", sox({"-r", "44100", "-c", "2", "-b", "16"}, "1 sine 440")},
        WaveConformanceCase{"sox_s24_mono_96k_odd", sox({"-r", "96000", "-c", "1", "-b", "24"}, "67201s sine 440")},
        WaveConformanceCase{"sox_s32_stereo_192k",
                            sox({"-r", "192000", "-c", "2", "-b", "32", "-e", "signed-integer"}, "0.5 sine 1000")},
        WaveConformanceCase{"sox_f32_stereo_48k",
                            sox({"-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point"}, "1 sine 440")},
        WaveConformanceCase{"sox_f64_mono_22k",
                            sox({"-r", "22050", "-c", "1", "-b", "64", "-e", "floating-point"}, "1 sine 440")},
        WaveConformanceCase{"sox_s24_3ch_32k", sox({"-r", "32000", "-c", "3", "-b", "24"}, "0.8 sine 440")},
        WaveConformanceCase{"sox_s16_6ch_48k", sox({"-r", "48000", "-c", "6", "-b", "16"}, "1 sine 440")},
        WaveConformanceCase{"sox_s16_8ch_8k", sox({"-r", "8000", "-c", "8", "-b", "16"}, "1 sine 440")},
        WaveConformanceCase{"ffmpeg_s16_mono_with_list", ffmpeg("f=440:d=1", {"-c:a", "pcm_s16le"})},
        WaveConformanceCase{"ffmpeg_u8_mono_odd", ffmpeg("f=440:d=1", {"-c:a", "pcm_u8", "-ar", "11025"})},
        WaveConformanceCase{"ffmpeg_s24_stereo_bext",
                            ffmpeg("f=440:d=1", {"-c:a", "pcm_s24le", "-ac", "2", "-write_bext", "1"})},
        WaveConformanceCase{"ffmpeg_s32_mono", ffmpeg("f=440:d=1", {"-c:a", "pcm_s32le"})},
        WaveConformanceCase{"ffmpeg_f32_mono", ffmpeg("f=440:d=1", {"-c:a", "pcm_f32le"})},
        WaveConformanceCase{"ffmpeg_f64_stereo", ffmpeg("f=440:d=1", {"-c:a", "pcm_f64le", "-ac", "2"})},
        WaveConformanceCase{"ffmpeg_s16_5ch_16k",
                            ffmpeg("f=440:d=1", {"-c:a", "pcm_s16le", "-ac", "5", "-ar", "16000"})},
        // Compressed kinds.
        WaveConformanceCase{"sox_ms_adpcm_mono_22k", sox({"-r", "22050", "-e", "ms-adpcm"}, "1.3 sine 440"), 440},
        WaveConformanceCase{"sox_ms_adpcm_stereo_44k", sox({"-r", "44100", "-c", "2", "-e", "ms-adpcm"}, "1 sine 440"),
                            440},
        WaveConformanceCase{"sox_ima_adpcm_mono_48k", kIma, 440},
        WaveConformanceCase{"ffmpeg_ima_adpcm_stereo_8k",
                            ffmpeg("f=440:d=1.5", {"-c:a", "adpcm_ima_wav", "-ac", "2", "-ar", "8000"}), 440},
        WaveConformanceCase{"ffmpeg_ms_adpcm_mono", ffmpeg("f=440:d=1", {"-c:a", "adpcm_ms"}), 440},
        WaveConformanceCase{"sox_mulaw_mono_8k_odd", kOddMulaw, 700},
        WaveConformanceCase{"sox_alaw_stereo_44k", sox({"-r", "44100", "-c", "2", "-e", "a-law"}, "1 sine 440"), 440},
        WaveConformanceCase{"ffmpeg_alaw_mono_odd", ffmpeg("f=440:d=0.9999", {"-c:a", "pcm_alaw", "-ar", "8000"}), 440},
        WaveConformanceCase{"ffmpeg_mulaw_stereo", ffmpeg("f=440:d=1", {"-c:a", "pcm_mulaw", "-ac", "2"}), 440},
        WaveConformanceCase{"sox_gsm_mono_8k", sox({"-r", "8000", "-c", "1", "-e", "gsm-full-rate"}, "1.5 sine 440"),
                            440},
        WaveConformanceCase{"ffmpeg_gsm_ms", ffmpeg("f=440:d=1.5", {"-c:a", "libgsm_ms", "-ar", "8000"}), 440},
        WaveConformanceCase{"ffmpeg_mp3_mono_44k", kMp3, 440},
        WaveConformanceCase{"ffmpeg_mp3_stereo_48k",
                            ffmpeg("f=440:d=1.5", {"-c:a", "libmp3lame", "-ac", "2", "-ar", "48000"}), 440},
        WaveConformanceCase{"ffmpeg_mp2_stereo_44k", ffmpeg("f=440:d=1.5", {"-c:a", "mp2", "-ac", "2"}), 440},
        WaveConformanceCase{"ffmpeg_g722_16k", ffmpeg("f=440:d=1.5", {"-c:a", "adpcm_g722", "-ar", "16000"}), 440},
        WaveConformanceCase{"ffmpeg_g722_8k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_g722", "-ar", "8000"}), 440},
        WaveConformanceCase{"ffmpeg_g726_16k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_g726", "-ar", "8000", "-b:a", "16k"}),
                            440},
        WaveConformanceCase{"ffmpeg_g726_24k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_g726", "-ar", "8000", "-b:a", "24k"}),
                            440},
        WaveConformanceCase{"ffmpeg_g726_32k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_g726", "-ar", "8000", "-b:a", "32k"}),
                            440},
        WaveConformanceCase{"ffmpeg_g726_40k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_g726", "-ar", "8000", "-b:a", "40k"}),
                            440},
        WaveConformanceCase{"ffmpeg_yamaha_mono_44k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_yamaha"}), 440},
        WaveConformanceCase{"ffmpeg_yamaha_stereo_22k",
                            ffmpeg("f=440:d=1.2", {"-c:a", "adpcm_yamaha", "-ac", "2", "-ar", "22050"}), 440},
        WaveConformanceCase{"ffmpeg_swf_mono_22k", ffmpeg("f=440:d=1", {"-c:a", "adpcm_swf", "-ar", "22050"}), 440},
        WaveConformanceCase{"ffmpeg_swf_stereo_44k",
                            ffmpeg("f=440:d=1", {"-c:a", "adpcm_swf", "-ac", "2", "-ar", "44100"}), 440},
        // RF64 and BW64, their data's size in ds64; RIFX, big-endian.
        WaveConformanceCase{"ffmpeg_rf64_s16_stereo", kRf64},
        WaveConformanceCase{"rf64_as_bw64", kRf64, 0, {}, "BW64"},
        WaveConformanceCase{"rf64_list_after_data", kRf64, 0, {}, "", kListAfter},
        WaveConformanceCase{"ffmpeg_rf64_s24_mono", ffmpeg("f=440:d=1", {"-c:a", "pcm_s24le", "-rf64", "always"})},
        WaveConformanceCase{"ffmpeg_rf64_mp3", ffmpeg("f=440:d=1.5", {"-c:a", "libmp3lame", "-rf64", "always"}), 440},
        WaveConformanceCase{"ffmpeg_rf64_ima", ffmpeg("f=440:d=1", {"-c:a", "adpcm_ima_wav", "-rf64", "always"}), 440},
        rifx("sox_rifx_u8_mono", {"-r", "11025", "-c", "1", "-b", "8", "-e", "unsigned-integer"}),
        rifx("sox_rifx_s16_stereo", {"-r", "44100", "-c", "2", "-b", "16"}),
        rifx("sox_rifx_s24_mono", {"-r", "48000", "-c", "1", "-b", "24"}),
        rifx("sox_rifx_s32_stereo", {"-r", "22050", "-c", "2", "-b", "32", "-e", "signed-integer"}),
        rifx("sox_rifx_f32_mono", {"-r", "22050", "-c", "1", "-b", "32", "-e", "floating-point"}),
        // Laid out by hand: odd sizes, sizes that say nothing, chunks around the data.
        WaveConformanceCase{"odd_u8_without_pad", kOddU8, 0, {"fd", Layout::Exact, false}},
        WaveConformanceCase{"odd_mulaw_without_pad", kOddMulaw, 700, {"fd", Layout::Exact, false}},
        WaveConformanceCase{"odd_mulaw_with_pad", kOddMulaw, 700, {"fd"}},
        WaveConformanceCase{"size_zero", kOddU8, 0, {"fd", Layout::Zero, false}},
        WaveConformanceCase{"size_zero_mp3", kMp3, 440, {"fad", Layout::Zero}},
        WaveConformanceCase{"size_unknown", kOddU8, 0, {"fd", Layout::Unknown}},
        WaveConformanceCase{"size_unknown_ima", kIma, 440, {"fad", Layout::Unknown}},
        WaveConformanceCase{"junk_fmt_list_data_cue", kOddU8, 0, {"jfldc"}},
        WaveConformanceCase{"list_fmt_data_list", kOddU8, 0, {"lfdl"}},
        WaveConformanceCase{"bext_junk_fmt_fact_data", kOddU8, 0, {"bjfad"}},
        WaveConformanceCase{"fmt_data_fact_cue_list", kOddU8, 0, {"fdacl"}},
        WaveConformanceCase{"ima_fmt_data_fact_list", kIma, 440, {"fdal"}},
        WaveConformanceCase{"mp3_fmt_list_fact_cue_data", kMp3, 440, {"flacd"}},
        WaveConformanceCase{"mp3_without_fact_or_byte_rate", kMp3, 440, {"flcd"}}),
    orv::testing::CaseName());

// Holds the file's bytes and not a command, so these cases need no writer.
struct RefusedCase {
    const char* name;
    std::string file;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// A canonical header with the given format fields, then `data`.
std::string with_format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block, uint16_t bits,
                        const std::string& data = std::string(1600, '\0')) {
    std::string fmt;
    // The fields go in unchecked, which lets a case state an impossible format. The byte rate is
    // worked out from the others, so a rate of 0 gives 0 there too.
    put16(fmt, tag), put16(fmt, channels), put32(fmt, rate), put32(fmt, rate * block), put16(fmt, block),
        put16(fmt, bits);
    // Puts the format fields at bytes 20 to 35, the data header at 36 and the data at 44; the cut
    // cases below rely on these offsets.
    std::string body = "WAVE" + riff_chunk("fmt ", fmt, 16, true);
    body += riff_chunk("data", data, uint32_t(data.size()), true);
    std::string out = "RIFF";
    put32(out, uint32_t(body.size()));
    return out + body;
}

class WaveRefusedFiles : public ::testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        if (!have_tool("ffmpeg")) GTEST_SKIP() << "ffmpeg missing";
    }
    TempTree dir;
};

TEST_P(WaveRefusedFiles, WhatFfmpegRefusesTheOpenRefuses) {
    write_file(dir.native("bad.wav"), GetParam().file);
    // If ffmpeg played the file, the case would say nothing about agreeing with it, so the test
    // ends here.
    ASSERT_FALSE(ffmpeg_decode(dir.native("bad.wav"))) << "ffmpeg plays it";
    // A sink that needs no sound device, so a refusal is not owed to a missing one.
    use_audio_sink("fakesink");
    MCIDEVICEID id = 0;
    // Expected and not asserted, so that a device opened against expectation still gets closed
    // below.
    EXPECT_NE(open_device("waveaudio", dir.windows("bad.wav"), id), 0u);
    if (id) command(id, MCI_CLOSE);
}

// 1600 zero bytes at 2 a frame are 800 frames, 0.1 s; the whole file is 1644 bytes and its RIFF
// size 1636.
const std::string kGood = with_format(1, 1, 8000, 2, 16);

// The last three cases cut up kGood. 30 bytes keep 10 of the 16 format bytes, 36 end just before
// the data header, and the last joins the data straight to "WAVE". All three still carry the RIFF
// size of the whole file.
INSTANTIATE_TEST_SUITE_P(
    , WaveRefusedFiles,
    ::testing::Values(RefusedCase{"no_channels", with_format(1, 0, 8000, 2, 16)},
                      RefusedCase{"rate_zero", with_format(1, 1, 0, 2, 16)},
                      RefusedCase{"forty_bit_samples", with_format(1, 1, 8000, 5, 40)},
                      RefusedCase{"unknown_coding", with_format(0x1234, 1, 8000, 2, 16)},
                      RefusedCase{"format_chunk_cut", kGood.substr(0, 30)},
                      RefusedCase{"no_data_chunk", kGood.substr(0, 36)},
                      RefusedCase{"data_without_format", "RIFF" + kGood.substr(4, 4) + "WAVE" + kGood.substr(36)}),
    orv::testing::CaseName());

}  // namespace
