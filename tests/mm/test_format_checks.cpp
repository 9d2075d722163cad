// The structural checks of MIDI, wave and AVI files, on bytes in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/formats/avi_index.h"
#include "platform/formats/dib_format.h"
#include "platform/formats/format_checks.h"
#include "platform/formats/soundfont_check.h"
#include "tests/mm/conformance.h"
#include "tests/support/sound_font_file.h"
#include "tests/support/soundfonts.h"

namespace {

using namespace orv::testing;
using orv::mm::MemorySource;

// Writes the high byte first, as MIDI files store their numbers: be32(100) gives 00 00 00 64. Each
// shifted value is cut to its low eight bits by the cast to char.
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// Builds from a range and not from a C string, so zero bytes stay in the result; a value such as
// 0xFF is narrowed to the one byte FF.
std::string bytes(std::initializer_list<int> b) { return std::string(b.begin(), b.end()); }
// Builds a 14-byte header chunk whose three fields are 16-bit and big-endian. A division of 480
// becomes 01 E0, ticks per quarter note. With the top bit set it is SMPTE time: in 0xE728 the byte
// E7 is -25, for 25 frames a second, and 0x28 is 40 ticks a frame; 0xE928 asks for 23 frames,
// which is no SMPTE rate.
std::string header(int format, int tracks, int division) {
    return "MThd" + be32(6) + bytes({0, format, tracks >> 8, tracks & 0xFF, division >> 8, division & 0xFF});
}
// The size is taken from the events given, so a case that cuts an event short still has a correct
// chunk around it. Cases that need a wrong size write "MTrk" and be32 themselves.
std::string track(const std::string& events) { return "MTrk" + be32(uint32_t(events.size())) + events; }
// Delta time 0, then the end-of-track meta event FF 2F with a length of 0.
const std::string kEnd = bytes({0, 0xFF, 0x2F, 0});
// Note 60 goes on at once and off after the delta 83 60, which is 3 * 128 + 96 = 480 ticks, one
// quarter note at the usual division here. With kEnd it makes 13 bytes.
const std::string kNotes = bytes({0, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0}) + kEnd;

// The source is built over the string's own bytes and lasts for this one call, so a temporary
// string may be passed.
MCIERROR midi(const std::string& s) {
    return orv::mm::check_midi(MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}));
}
// Hands back the whole result and not just the error, because the tests also read the exact length
// and the place of the sound.
orv::mm::FormatCheck wave(const std::string& s) {
    return orv::mm::check_wave(MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}));
}
MCIERROR avi(const std::string& s) {
    return orv::mm::check_avi(MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}));
}

// Damage alone does not decide the outcome: a file is expected to pass when its first track can
// still be played, even with a track missing, a size past the end or no end-of-track event.
// Refusal is for events that cannot be read, header values with no meaning, or no track at all.
TEST(MidiCheck, AcceptsWellFormedFilesAndRefusesEveryDamage) {
    std::string rmid_body = header(0, 1, 480) + track(kNotes);
    // The RIFF size is left at zero, so the RMID case also shows that this field is not held
    // against the file's length. The size appended below is that of the data chunk, 35 bytes.
    std::string rmid = "RIFF" + std::string(4, '\0') + "RMIDdata";
    put32(rmid, uint32_t(rmid_body.size()));
    rmid += rmid_body;
    // Three bytes go from the end while the data chunk still claims 35, leaving 32. Unlike a plain
    // track that runs past the end, this is expected to be refused.
    std::string rmid_cut = rmid.substr(0, rmid.size() - 3);
    // Some numbers in the rows: a delta time has at most four bytes, so 81 81 81 81 01 is too
    // long; the sysex length 8F 7F is 15 * 128 + 127 = 2047 with one byte there; in the second
    // track of the format 1 case, 10, 62, 100 is a delta of 10 and a note that reuses the status
    // 0x90.
    struct Case {
        const char* what;
        std::string file;
        MCIERROR code;
    } cases[] = {
        {"the tests' tune", midi_with_tempo_change(), 0},
        {"format 1, two tracks, running status", header(1, 2, 96) + track(kNotes) +
             track(bytes({0, 0x90, 60, 100, 10, 62, 100, 0, 0xB0, 7, 100}) + kEnd), 0},
        {"unknown chunk skipped", header(0, 1, 480) + "XYZW" + be32(3) + "abc" + track(kNotes), 0},
        {"sysex and text", header(0, 1, 480) + track(bytes({0, 0xF0, 2, 0x7E, 0xF7, 0, 0xFF, 1, 3, 'a', 'b', 'c'}) + kEnd), 0},
        {"SMPTE division", header(0, 1, 0xE728) + track(kNotes), 0},
        {"RMID", rmid, 0},
        {"not MIDI", "RIFF....WAVEfmt ", MCIERR_ORV_NOT_MIDI},
        {"short header chunk", "MThd" + be32(5) + bytes({0, 0, 0, 1, 1}) + track(kNotes), MCIERR_INVALID_FILE},
        {"format 3", header(3, 1, 480) + track(kNotes), MCIERR_INVALID_FILE},
        {"division 0", header(0, 1, 0) + track(kNotes), MCIERR_INVALID_FILE},
        {"SMPTE rate 23", header(0, 1, 0xE928) + track(kNotes), MCIERR_INVALID_FILE},
        // Damage other players play past.
        {"fewer tracks than said", header(1, 2, 480) + track(kNotes), 0},
        {"track past the end", header(0, 1, 480) + "MTrk" + be32(100) + kNotes, 0},
        {"partial chunk header before the last track", header(1, 2, 480) + track(kNotes) + "MTr", 0},
        {"running status after a meta event",
         header(0, 1, 480) + track(bytes({0, 0x90, 60, 100, 0, 0xFF, 1, 0, 0, 62, 100}) + kEnd), 0},
        {"no end of track", header(0, 1, 480) + track(bytes({0, 0xC0, 1, 0x64, 2})), 0},
        {"events after the end of track", header(0, 1, 480) + track(kNotes + bytes({0, 0xC0, 1})), 0},
        {"first track past the end, cut in its first event", header(0, 1, 480) + "MTrk" + be32(100) + bytes({0, 0x90}),
         MCIERR_INVALID_FILE},
        {"no track at all", header(0, 1, 480), MCIERR_INVALID_FILE},
        {"partial chunk header after the last track, not read", header(0, 1, 480) + track(kNotes) + "MTr", 0},
        {"chunk past the end after the last track, not read",
         header(0, 1, 480) + track(kNotes) + "MTrk" + be32(100) + "ab", 0},
        {"running status with no status", header(0, 1, 480) + track(bytes({0, 60, 100}) + kEnd), MCIERR_INVALID_FILE},
        {"data byte with the high bit", header(0, 1, 480) + track(bytes({0, 0x90, 60, 0x90}) + kEnd), MCIERR_INVALID_FILE},
        {"event cut by the track's end", header(0, 1, 480) + track(bytes({0, 0x90, 60})), MCIERR_INVALID_FILE},
        {"delta of five bytes", header(0, 1, 480) + track(bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0}) + kEnd),
         MCIERR_INVALID_FILE},
        {"meta longer than the track", header(0, 1, 480) + track(bytes({0, 0xFF, 1, 0x7F, 'a'})), MCIERR_INVALID_FILE},
        {"sysex longer than the track", header(0, 1, 480) + track(bytes({0, 0xF0, 0x8F, 0x7F, 1})), MCIERR_INVALID_FILE},
        {"tempo of two bytes", header(0, 1, 480) + track(bytes({0, 0xFF, 0x51, 2, 1, 2}) + kEnd), MCIERR_INVALID_FILE},
        {"tempo zero", header(0, 1, 480) + track(bytes({0, 0xFF, 0x51, 3, 0, 0, 0}) + kEnd), MCIERR_INVALID_FILE},
        {"system message in a track", header(0, 1, 480) + track(bytes({0, 0xF8}) + kEnd), MCIERR_INVALID_FILE},
        {"RMID data past the end", rmid_cut, MCIERR_INVALID_FILE},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the others; the text names the row
    // that failed.
    for (const Case& c : cases) EXPECT_EQ(midi(c.file), c.code) << c.what;
}

TEST(WaveCheck, LengthIsTheWholeFramesPresent) {
    // The fields are format tag, channels, sample rate and bits per sample. One frame here is 2 *
    // 2 = 4 bytes, so a second takes 32000.
    const WaveFormat stereo16{1, 2, 8000, 16};
    std::string full = wave_bytes(stereo16, std::string(8000 * 4, '\0'));  // one second
    // The cut file keeps 16002 bytes after its 44-byte header though its data chunk still claims
    // 32000. That is 4000 whole frames and two bytes over, so 500 ms. The float file has 800
    // frames of four bytes, 100 ms.
    struct Case {
        const char* what;
        std::string file;
        DWORD ms;
    } cases[] = {
        {"whole file", full, 1000},
        {"data cut short, half a frame over", full.substr(0, 44 + 4000 * 4 + 2), 500},
        {"float mono", wave_bytes({3, 1, 8000, 32}, std::string(800 * 4, '\0')), 100},
    };
    for (const Case& c : cases) {
        orv::mm::FormatCheck w = wave(c.file);
        EXPECT_EQ(w.error, 0u) << c.what;
        EXPECT_EQ(w.exact_length_ms, c.ms) << c.what;
    }
}

TEST(WaveCheck, RefusesFilesThatDescribeNoSound) {
    const WaveFormat mono16{1, 1, 8000, 16};
    // Its 1600 bytes of data are the base for every length worked out below: 800 frames, or 100
    // ms, as plain PCM.
    const std::string good = wave_bytes(mono16, std::string(1600, '\0'));
    // Overwrites a field in a fresh copy of the good file, keeping the length. The offsets rest on
    // the layout of wave_bytes: format size at 16, tag at 20, channels at 22, rate at 24, byte
    // rate at 28, block align at 32, bits at 34, and the data from 44.
    auto with = [&](size_t at, std::string field) { return std::string(good).replace(at, field.size(), field); };
    // Low byte first, as RIFF stores numbers: 0x28F becomes 8F 02. Joining two results fills two
    // neighbouring fields in one replacement.
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    // MS ADPCM, mono: 256-byte blocks of 4-bit samples.
    const std::string adpcm = with(20, le16(2)).replace(32, 4, std::string("\x00\x01\x04\x00", 4));
    // Swaps two whole chunks: from 36 on stands the data chunk with its header, and the 24 bytes
    // from 12 are the format chunk.
    std::string data_first = "RIFF" + std::string(4, '\0') + "WAVE" + good.substr(36) + good.substr(12, 24);
    // Each row breaks one rule and leaves the rest plausible. Cutting at 45 leaves one byte of a
    // two-byte frame. The G.726 row gives 0x07D0 = 2000 bytes a second, which at 8000 Hz is 2 bits
    // a sample, against the 4 its bits field says. The first SWF ADPCM row asks for blocks of 2051
    // bytes where there are 1600.
    struct Case {
        const char* what;
        std::string file;
        MCIERROR code;
    } cases[] = {
        {"not RIFF WAVE", "RIFF" + std::string(4, '\0') + "AVI LIST", MCIERR_ORV_NOT_WAVE},
        {"data before fmt", data_first, MCIERR_INVALID_FILE},
        {"no data chunk", good.substr(0, 36), MCIERR_INVALID_FILE},
        {"no whole frame", good.substr(0, 45), MCIERR_INVALID_FILE},
        {"no channels", with(22, le16(0)), MCIERR_INVALID_FILE},
        {"rate zero", with(24, std::string(4, '\0')), MCIERR_INVALID_FILE},
        {"block align not of the samples", with(32, le16(3)), MCIERR_INVALID_FILE},
        {"40 bits a sample", with(34, le16(40)), MCIERR_INVALID_FILE},
        {"short format chunk", with(16, std::string("\x0A\0\0\0", 4)), MCIERR_INVALID_FILE},
        {"compressed with no byte rate", std::string(adpcm).replace(28, 4, std::string(4, '\0')), MCIERR_INVALID_FILE},
        {"ADPCM blocks too short for their headers", std::string(adpcm).replace(32, 2, le16(4)), MCIERR_INVALID_FILE},
        // A decoder spun on this one until the open gave up.
        {"GSM in stereo, four-byte blocks", with(20, le16(0x32) + le16(2)).replace(32, 2, le16(4)), MCIERR_INVALID_FILE},
        {"G.726 whose bit rate is not its code size's",
         with(20, le16(0x45)).replace(28, 8, std::string("\xD0\x07\0\0", 4) + le16(1) + le16(4)), MCIERR_INVALID_FILE},
        {"SWF ADPCM: no whole block", with(20, le16(0x5346)).replace(32, 4, le16(2051) + le16(4)), MCIERR_INVALID_FILE},
        {"SWF ADPCM blocks not of their code size", with(20, le16(0x5346)).replace(32, 4, le16(2000) + le16(4)),
         MCIERR_INVALID_FILE},
        {"unknown compression", with(20, le16(0x1234)), MCIERR_INVALID_FILE},
    };
    for (const Case& c : cases) EXPECT_EQ(wave(c.file).error, c.code) << c.what;
    // MPEG layer 3 with a byte rate of zero, which is refused for the ADPCM file above but must
    // pass here, since the rate can come from a frame header in the data.
    const std::string mp3 = with(20, le16(0x55)).replace(28, 6, std::string(4, '\0') + le16(1152));
    // An empty ms means the check passes the file but gives no exact length. Lengths count whole
    // blocks of the 1600 bytes: at 256 bytes, 6 blocks of 500 samples are 3000 samples, 375 ms at
    // 8000 Hz; at 65 bytes, 24 blocks of 320 are 7680, or 960 ms. For G.726 at 3000 bytes a
    // second, 533.3 ms becomes 533. At 128 kbit/s a second takes 16000 bytes, so 1600 make 100 ms.
    struct Compressed {
        const char* what;
        std::string file;
        std::optional<DWORD> ms;
    } compressed[] = {
        {"MS ADPCM: 6 blocks of 500 samples", adpcm, 375},
        {"A-law", with(20, le16(6)).replace(32, 4, le16(1) + le16(8)), 200},
        {"GSM: 24 blocks of 320 samples", with(20, le16(0x31)).replace(32, 2, le16(65)), 960},
        {"G.726 at 32 kbit/s: 3200 samples", with(20, le16(0x45)).replace(28, 8, std::string("\xA0\x0F\0\0", 4) + le16(1) + le16(4)), 400},
        {"G.726 at 24 kbit/s: 3 bytes for 8 samples", with(20, le16(0x45)).replace(28, 8, std::string("\xB8\x0B\0\0", 4) + le16(3) + le16(3)), 533},
        {"G.722: two samples a byte", with(20, le16(0x28F)).replace(32, 4, le16(1) + le16(4)), 400},
        {"Yamaha ADPCM: one whole block of 2048 samples", with(20, le16(0x20)).replace(32, 4, le16(1024) + le16(4)),
         256},
        {"MPEG layer 3 with no byte rate and no frame: the decoder's length", mp3, std::nullopt},
        {"MPEG layer 3 with no byte rate: its first frame's 128 kbit/s",
         std::string(mp3).replace(50, 4, std::string("\xFF\xFB\x90\x00", 4)), 100},
    };
    for (const Compressed& c : compressed) {
        EXPECT_EQ(wave(c.file).error, 0u) << c.what;
        EXPECT_EQ(wave(c.file).exact_length_ms, c.ms) << c.what;
    }
}

// Where the sound lies: the data chunk's body, whole blocks of it, wherever
// the other chunks stand.
TEST(WaveCheck, TheSoundIsTheDataChunksWholeBlocks) {
    // Frames of one byte allow data of odd size, which needs a pad byte; frames of four bytes
    // allow a size that ends inside a frame.
    const WaveFormat mono8{1, 1, 8000, 8}, stereo16{1, 2, 8000, 16};
    // Rewrites the size at offset 40, which is the data chunk's in the plain 44-byte layout, and
    // leaves the data itself alone.
    auto sized = [](std::string file, uint32_t size) {
        std::string field;
        put32(field, size);
        return file.replace(40, 4, field);
    };
    // RIFF chunks start on even offsets, so an odd body gets a pad byte that its size does not
    // count. The bext case depends on it: 603 bytes take up 604.
    auto chunk = [](const char* id, const std::string& body) {
        std::string c = id;
        put32(c, uint32_t(body.size()));
        return c + body + (body.size() % 2 ? std::string(1, '\0') : "");
    };
    // 801 frames at 8000 Hz last 100.125 ms, which the rows expect as 100.
    const std::string odd = wave_bytes(mono8, std::string(801, 'x'));
    const std::string fmt = wave_bytes(mono8, "").substr(12, 24);
    // The literal holds zero bytes, so its length is given; without it the string would end after
    // the first byte.
    const std::string list = chunk("LIST", "INFOISFT" + std::string("\4\0\0\0sox\0", 8));
    auto riff = [](const std::string& body) {
        std::string s = "RIFF";
        put32(s, uint32_t(4 + body.size()));
        return s + "WAVE" + body;
    };
    // The offset is that of the first sound byte in the file. With chunks before and after it is
    // 12 + 36 + 24 + 12 + 24 + 8 = 116, and with bext first 12 + 8 + 604 + 24 + 8 = 656. For half
    // a frame over, 322 bytes shrink to 320, which is 80 frames or 10 ms.
    struct Case {
        const char* what;
        std::string file;
        uint64_t offset, size;
        DWORD ms;
    } cases[] = {
        {"odd size with its pad byte", odd + std::string(1, '\0'), 44, 801, 100},
        {"odd size without it", odd, 44, 801, 100},
        {"size 0: to the end of the file", sized(odd, 0), 44, 801, 100},
        {"size past the end", sized(odd, 0xFFFFFFFF), 44, 801, 100},
        {"half a frame over", wave_bytes(stereo16, std::string(4 * 80 + 2, 'x')), 44, 320, 10},
        {"chunks before and after",
         riff(chunk("JUNK", std::string(28, '\0')) + fmt + chunk("fact", std::string("\x21\3\0\0", 4)) + list +
              chunk("data", std::string(801, 'x')) + chunk("cue ", std::string(4, '\0')) + list),
         12 + 36 + 24 + 12 + list.size() + 8, 801, 100},
        {"bext first", riff(chunk("bext", std::string(603, 'b')) + fmt + chunk("data", std::string(801, 'x'))),
         12 + 8 + 604 + 24 + 8, 801, 100},
    };
    for (const Case& c : cases) {
        orv::mm::FormatCheck w = wave(c.file);
        ASSERT_EQ(w.error, 0u) << c.what;
        // The place of the sound is optional, so it must be there before the next lines read
        // through it.
        ASSERT_TRUE(w.wave) << c.what;
        EXPECT_EQ(w.wave->offset, c.offset) << c.what;
        EXPECT_EQ(w.wave->size, c.size) << c.what;
        EXPECT_EQ(w.exact_length_ms, c.ms) << c.what;
    }
    // A size of 0 stands for the rest of the file, and here that rest is empty, so there is no
    // whole frame and the file is refused.
    EXPECT_EQ(wave(sized(wave_bytes(mono8, ""), 0)).error, MCIERR_INVALID_FILE) << "size 0 and nothing after it";
}

// RF64 and BW64 give the data's size in ds64, their first chunk; RIFX
// writes every number big-endian.
TEST(WaveCheck, SizesOfTheOtherForms) {
    const WaveFormat mono8{1, 1, 8000, 8};
    const std::string fmt = wave_bytes(mono8, "").substr(12, 24);
    // The body is 28 bytes: the RIFF size and the data size at 8 each, then 12 zero bytes. Each
    // 64-bit number goes in as two halves, the low one first.
    auto ds64 = [](uint64_t data_size) {
        std::string c = "ds64";
        put32(c, 28);
        put32(c, 0), put32(c, 0);  // the RIFF size, not read
        put32(c, uint32_t(data_size)), put32(c, uint32_t(data_size >> 32));
        return c + std::string(12, '\0');
    };
    // The size field and the number of bytes really there are set apart, so a row can make them
    // disagree.
    auto data = [](uint32_t size_field, size_t bytes) {
        std::string c = "data";
        put32(c, size_field);
        return c + std::string(bytes, 'x');
    };
    const std::string list = std::string("LIST\4\0\0\0INFO", 12);
    auto form = [](const char* id, const std::string& body) { return id + std::string("\xFF\xFF\xFF\xFFWAVE") + body; };
    std::string rifx = wave_bytes(mono8, std::string(800, 'x'));
    // Turns the little-endian file into a big-endian one in place. These are the 32-bit fields:
    // RIFF size, format size, sample rate, byte rate and data size. The 16-bit ones follow, and
    // the samples need no swap because they are one byte each.
    for (size_t field : {4, 16, 24, 28, 40}) std::reverse(rifx.begin() + ptrdiff_t(field), rifx.begin() + ptrdiff_t(field + 4));
    for (size_t field : {20, 22, 32, 34}) std::swap(rifx[field], rifx[field + 1]);
    rifx.replace(0, 4, "RIFX");
    // A data size of 0xFFFFFFFF sends the reader to ds64, while any real size in the chunk wins:
    // 400 is kept though ds64 says 800. The 5 GB row needs both halves of the number, as 5 << 30
    // is 0x140000000, and is then held to the 800 bytes present.
    struct Case {
        const char* what;
        std::string file;
        uint64_t size;
        DWORD ms;
    } cases[] = {
        {"RF64: the size in ds64, a chunk after the data", form("RF64", ds64(800) + fmt + data(0xFFFFFFFF, 800) + list), 800, 100},
        {"BW64", form("BW64", ds64(400) + fmt + data(0xFFFFFFFF, 800)), 400, 50},
        {"RF64 with a data size of its own", form("RF64", ds64(800) + fmt + data(400, 800)), 400, 50},
        {"RF64 beyond 4 GB: what the file holds", form("RF64", ds64(uint64_t(5) << 30) + fmt + data(0xFFFFFFFF, 800)), 800, 100},
        {"RIFX", rifx, 800, 100},
    };
    for (const Case& c : cases) {
        orv::mm::FormatCheck w = wave(c.file);
        ASSERT_EQ(w.error, 0u) << c.what;
        EXPECT_EQ(w.wave->size, c.size) << c.what;
        EXPECT_EQ(w.exact_length_ms, c.ms) << c.what;
    }
    EXPECT_TRUE(wave(rifx).wave->big_endian);
    EXPECT_EQ(wave(form("RF64", fmt + data(800, 800))).error, MCIERR_INVALID_FILE) << "RF64 without ds64";
    // Twenty bytes keep the chunk header, the RIFF size and the low half of the data size, so the
    // high half is missing.
    EXPECT_EQ(wave(form("RF64", ds64(800).substr(0, 20))).error, MCIERR_INVALID_FILE) << "ds64 cut short";
    std::string rifx_adpcm = rifx;
    // Byte 21 is the low byte of the big-endian format tag, so the tag becomes 2, MS ADPCM.
    // Big-endian files are expected to pass as PCM but not with this coder.
    rifx_adpcm[21] = 2;
    EXPECT_EQ(wave(rifx_adpcm).error, MCIERR_INVALID_FILE) << "RIFX of a coder";
}

TEST(AviCheck, NeedsAHeaderListWithAStream) {
    gst_init(nullptr, nullptr);
    TempTree dir;
    ASSERT_TRUE(write_avi(dir.native("clip.avi"), 0xFF00FF00, 1));
    const std::string clip = read_file(dir.native("clip.avi"));
    // The size of a list counts its four-byte type as well as its body, hence the 4.
    auto list = [](const char* type, const std::string& body) {
        std::string s = "LIST";
        put32(s, uint32_t(4 + body.size()));
        return s + type + body;
    };
    // Bodies are all zeros, so the case built here passes on its nesting and sizes alone, with no
    // real values in the headers.
    auto chunk = [](const char* id, size_t size) {
        std::string s = id;
        put32(s, uint32_t(size));
        return s + std::string(size, '\0');
    };
    const std::string riff = "RIFF" + std::string(4, '\0') + "AVI ";
    // The least that passes is a header list holding a stream list with both strh and strf. In the
    // last row the cut at 40 leaves 12 bytes of RIFF header, 12 of list header and type, 8 of
    // chunk header and 8 of the 56-byte body, while the list claims 68.
    struct Case {
        const char* what;
        std::string file;
        MCIERROR code;
    } cases[] = {
        {"written by GStreamer", clip, 0},
        {"built here", riff + list("hdrl", chunk("avih", 56) + list("strl", chunk("strh", 56) + chunk("strf", 40))), 0},
        {"not AVI", "RIFF" + std::string(4, '\0') + "WAVEfmt ", MCIERR_ORV_NOT_AVI},
        {"no header list", riff + chunk("JUNK", 10), MCIERR_INVALID_FILE},
        {"no stream", riff + list("hdrl", chunk("avih", 56)), MCIERR_INVALID_FILE},
        {"stream without a format", riff + list("hdrl", chunk("avih", 56) + list("strl", chunk("strh", 56))),
         MCIERR_INVALID_FILE},
        {"header list past the end", (riff + list("hdrl", chunk("avih", 56))).substr(0, 40), MCIERR_INVALID_FILE},
    };
    for (const Case& c : cases) EXPECT_EQ(avi(c.file), c.code) << c.what;
}

}  // namespace

namespace {

// Empty when no bitmap format can be read, as the cut file at the end of the test below shows.
std::optional<orv::mm::DibFormat> dib(const std::string& s) {
    return orv::mm::read_dib_format(MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}));
}

}  // namespace

TEST(DibFormat, ReadsTheBitmapHeaderAndPaletteOfTheFirstVideoStream) {
    TempTree dir;
    const std::string file = dir.native("pal.avi");
    ASSERT_TRUE(run_tool({"ffmpeg", "-v", "error", "-nostdin", "-f", "lavfi", "-i", "color=c=0xFF0000:s=64x48:r=10:d=0.2",
                          "-f", "lavfi", "-i", "sine=d=0.2", "-c:a", "pcm_s16le", "-c:v", "rawvideo", "-pix_fmt",
                          "pal8", file}));
    const auto format = dib(read_file(file));
    ASSERT_TRUE(format);
    EXPECT_EQ(format->width, 64);
    EXPECT_EQ(format->height, -48);  // ffmpeg stores rows top-down
    EXPECT_EQ(format->bit_count, 8);
    EXPECT_TRUE(format->palettized());
    // Looks for red anywhere in the palette, since its place is the encoder's choice, and allows
    // for colour rounding: 0xFFFE0000 counts as red. Entries hold alpha, red, green and blue from
    // the top byte down.
    EXPECT_TRUE(std::any_of(format->palette.begin(), format->palette.end(), [](uint32_t c) {
        return (c >> 24) == 0xFF && ((c >> 16) & 0xFF) >= 0xF0 && (c & 0xFFFF) < 0x0808;  // opaque red
    }));

    // A colour table shorter than the header says: the entries missing are black.
    std::string strf;
    // A 40-byte bitmap header: its own size, width 2, height 2, then planes and depth in one
    // number, where 0x00080001 is one plane and 8 bits. The ninth value claims 256 colours, though
    // just two follow.
    for (uint32_t v : {40u, 2u, 2u, 0x00080001u, 0u, 16u, 0u, 0u, 256u, 0u}) put32(strf, v);
    // Colours lie in the file as blue, green, red and a spare byte, so 10 20 30 00 must come out
    // as 0xFF302010 with the alpha filled in.
    strf += bytes({0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0});
    std::string strh = "vids" + std::string(52, '\0');
    auto chunk = [](const char* id, const std::string& body) {
        std::string s = id;
        put32(s, uint32_t(body.size()));
        return s + body;
    };
    const std::string strl = chunk("LIST", "strl" + chunk("strh", strh) + chunk("strf", strf));
    const std::string built = "RIFF" + std::string(4, '\0') + "AVI " +
                              chunk("LIST", "hdrl" + chunk("avih", std::string(56, '\0')) + strl);
    const auto small = dib(built);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->height, 2);
    EXPECT_EQ(small->palette[0], 0xFF302010u);
    EXPECT_EQ(small->palette[1], 0xFF605040u);
    // A missing entry is plain zero, without the opaque alpha that the entries read from the file
    // get.
    EXPECT_EQ(small->palette[2], 0u);
    // The format chunk stands last in the file, so the cut takes its 48 bytes down to 28, less
    // than the bitmap header needs.
    EXPECT_FALSE(dib(built.substr(0, built.size() - 20)));  // the format chunk cut short
}

// An index holds when each entry names the id and size of the chunk at its
// offset, counted from the "movi" list's type or from the file's start.
TEST(AviIndex, MisleadsWhereItsEntriesDoNotNameTheirChunks) {
    auto chunk = [](const char* id, const std::string& body) {
        std::string c = id;
        put32(c, uint32_t(body.size()));
        return c + body + (body.size() % 2 ? std::string(1, '\0') : "");
    };
    // An index entry is 16 bytes: id, flags, offset and size. The flag 0x10 marks a key frame.
    auto entry = [](const char* id, uint32_t offset, uint32_t size) {
        std::string e = id;
        put32(e, 0x10), put32(e, offset), put32(e, size);
        return e;
    };
    const std::string head = "LIST" + std::string("\4\0\0\0hdrl", 8);  // 12 bytes, at 12
    const std::string movi = chunk("LIST", "movi" + chunk("00dc", "abc") + chunk("01wb", "wxyz"));
    // The "movi" type stands at 12 + 12 + 8 = 32. Counted from it, the first chunk is at 4, and
    // the second at 16, because the three-byte body is padded to four. From the file's start they
    // are at 36 and 48.
    const size_t movi_type = 12 + head.size() + 8, first = 4, second = first + 12;
    // Inside this test the name hides the avi function above: this one builds a file around the
    // given index entries.
    auto avi = [&](const std::string& entries) {
        std::string body = "AVI " + head + movi + chunk("idx1", entries);
        std::string s = "RIFF";
        put32(s, uint32_t(body.size()));
        return s + body;
    };
    // Where the idx1 chunk begins: 12 + 12 + 36 = 60. A misleading index is reported by this
    // offset, and cutting the file here removes the index altogether.
    const uint64_t idx1 = 12 + head.size() + movi.size();
    const std::string good = entry("00dc", first, 3) + entry("01wb", second, 4);
    // An empty result means there is nothing to distrust, which also covers an absent or empty
    // index. One wrong entry is enough to condemn the index, even when the entry before it is
    // right.
    struct Case {
        const char* what;
        std::string file;
        std::optional<uint64_t> misleading;
    } cases[] = {
        {"offsets from the list", avi(good), std::nullopt},
        {"offsets from the file's start",
         avi(entry("00dc", uint32_t(movi_type + first), 3) + entry("01wb", uint32_t(movi_type + second), 4)),
         std::nullopt},
        {"an entry cut short is not read", avi(good + "00dc"), std::nullopt},
        {"an empty index", avi(""), std::nullopt},
        {"no index", avi(good).substr(0, idx1), std::nullopt},
        {"the second entry past its chunk", avi(entry("00dc", first, 3) + entry("01wb", second + 2, 4)), idx1},
        {"a size not the chunk's", avi(entry("00dc", first, 3) + entry("01wb", second, 4000)), idx1},
        {"an id not the chunk's", avi(entry("00dc", first, 3) + entry("00dc", second, 4)), idx1},
        {"every entry past the end", avi(entry("00dc", 90000, 3)), idx1},
    };
    for (const Case& c : cases) {
        const orv::mm::MemorySource src({reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size()});
        EXPECT_EQ(orv::mm::misleading_avi_index(src), c.misleading) << c.what;
    }
}

namespace {

// Gives the fault as the text that describes it, or nothing for a font that passes.
std::optional<std::string> soundfont(const std::string& s) {
    return orv::mm::soundfont_fault(MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}));
}

// Starts from a whole font and lets the caller change one thing before the bytes are made. The
// parameter is a plain function pointer, so the lambdas passed in cannot capture.
std::string spoiled(void (*spoil)(SoundFontFile&)) {
    SoundFontFile f;
    spoil(f);
    return f.bytes();
}

TEST(SoundFontCheck, PassesWholeFontsAndNamesEachDamage) {
    const std::string whole = SoundFontFile().bytes();
    std::string version3 = spoiled([](SoundFontFile& f) { f.version = 3; });
    // The RIFF size should be the file's length less the 8 bytes of id and size. Writing the full
    // length makes it claim 8 bytes that are not there, so the expected fault is the same as for a
    // font cut short.
    std::string grown = whole;
    std::string size;
    put32(size, uint32_t(whole.size()));  // 8 bytes more than follow the size
    grown.replace(4, 4, size);
    // The fault is compared word for word, so a change to a message in the checker must be made
    // here too.
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::string> fault;
    } cases[] = {
        {"whole", whole, std::nullopt},
        {"version 3, samples not compressed", version3, std::nullopt},
        {"empty", "", "is not a sound font"},
        {"RIFF alone", "RIFF", "is not a sound font"},
        {"a wave file", "RIFF" + std::string(4, '\0') + "WAVEfmt ", "is not a sound font"},
        {"cut short", whole.substr(0, whole.size() - 10), "is cut short"},
        {"its size past the end", grown, "is cut short"},
        {"bytes after its end", whole + "JUNK", "is damaged: bytes follow its end"},
        {"version 1", spoiled([](SoundFontFile& f) { f.version = 1; }), "is of sound font version 1, which is not known"},
        {"no sample headers", spoiled([](SoundFontFile& f) { f.with_shdr = false; }),
         "is damaged: its preset data is incomplete"},
        {"a preset's zone past its table", spoiled([](SoundFontFile& f) { f.preset_bag = 2; }),
         "is damaged: its presets point outside its tables"},
        {"a zone's sample past its table", spoiled([](SoundFontFile& f) { f.sample_id = 1; }),
         "is damaged: its presets point outside its tables"},
        {"a sample past the samples", spoiled([](SoundFontFile& f) { f.sample_end = 5000; }),
         "is damaged: a sample lies outside its samples"},
    };
    for (const Case& c : cases) EXPECT_EQ(soundfont(c.bytes), c.fault) << c.what;
}

// The fonts Debian ships pass as they are.
TEST(SoundFontCheck, PassesTheInstalledGeneralMidiFonts) {
    for (const SoundFont& font : kSoundFonts) {
        FILE* f = std::fopen(font.path, "rb");
        if (!f) {
            // A font that is not installed fails the test but does not end it, so the other fonts
            // are still checked.
            ADD_FAILURE() << not_installed(font);
            continue;
        }
        std::fseek(f, 0, SEEK_END);
        // The source is given the length along with the descriptor, so the length is measured
        // first by seeking to the end, and the file is then opened anew for reading.
        const long size = std::ftell(f);
        std::fclose(f);
        const int fd = ::open(font.path, O_RDONLY);
        ASSERT_GE(fd, 0);
        // The source is a temporary that ends with this statement, before the descriptor it was
        // given is closed.
        EXPECT_EQ(orv::mm::soundfont_fault(orv::mm::FileSource(fd, uint64_t(size))), std::nullopt) << font.name;
        ::close(fd);
    }
}

}  // namespace
