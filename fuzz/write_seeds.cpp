// Writes seed inputs for every fuzz target into <folder>/<target>/, made by
// the tests' own media writers.
#include <gst/gst.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/mm/media_files.h"
#include "tests/support/sound_font_file.h"

namespace {

using namespace orv::testing;
namespace fs = std::filesystem;

// The variants below are cut from out[0] and out[1] by byte offset, so they rely on a 44-byte
// header: format chunk at 12, data tag at 36, its size at 40, samples from 44.
std::vector<std::string> waves() {
    std::vector<std::string> out;
    for (WaveFormat f : {WaveFormat{1, 1, 8000, 8}, WaveFormat{1, 2, 44100, 16}, WaveFormat{1, 2, 48000, 24},
                         WaveFormat{3, 1, 22050, 32}})
        out.push_back(wave_bytes(f, noise_data(f, 2000)));
    // A list chunk between the format and the data.
    std::string listed = out[1];
    std::string info = "LIST";
    put32(info, 8);
    info += "INFOabcd";
    listed.insert(36, info);
    out.push_back(listed);
    // RF64, the data's size in ds64.
    std::string rf64 = "RF64\xFF\xFF\xFF\xFFWAVEds64";
    // The 28 bytes are a 64-bit RIFF size left at zero, the 64-bit data size, and 12 zero bytes
    // for the sample count and table length.
    put32(rf64, 28);
    put32(rf64, 0), put32(rf64, 0), put32(rf64, uint32_t(out[1].size() - 44)), put32(rf64, 0);
    // Bytes 12 to 39 bring the format chunk and the data tag; the 32-bit size after them is all
    // ones, which refers the reader to ds64.
    rf64 += std::string(12, '\0') + out[1].substr(12, 28) + "\xFF\xFF\xFF\xFF" + out[1].substr(44);
    out.push_back(rf64);
    // RIFX: the same header big-endian.
    std::string rifx = out[0];
    // Four-byte fields are reversed, two-byte ones swapped. The samples stay as they are: out[0]
    // has 8-bit ones, which have no byte order.
    for (size_t field : {4, 16, 24, 28, 40}) std::reverse(rifx.begin() + ptrdiff_t(field), rifx.begin() + ptrdiff_t(field + 4));
    for (size_t field : {20, 22, 32, 34}) std::swap(rifx[field], rifx[field + 1]);
    out.push_back(rifx.replace(0, 4, "RIFX"));
    // G.726 at 32 kbit/s.
    std::string g726 = out[0];
    // 8000 samples of 4 bits make 4000 bytes a second, 0x0FA0, low byte first. Lengths are passed
    // because the strings hold zero bytes.
    g726.replace(20, 2, "\x45\0", 2).replace(28, 8, std::string("\xA0\x0F\0\0\1\0\4\0", 8));
    out.push_back(g726);
    return out;
}

std::vector<std::string> midis() {
    std::string smf = midi_with_tempo_change();
    std::string rmid = "RIFF";
    // The 12 are RMID, the data tag and its size field, 4 bytes apiece.
    put32(rmid, uint32_t(12 + smf.size()));
    rmid += "RMIDdata";
    put32(rmid, uint32_t(smf.size()));
    return {smf, rmid + smf};
}

void write_all(const fs::path& dir, const std::vector<std::string>& inputs) {
    fs::create_directories(dir);
    for (size_t i = 0; i < inputs.size(); ++i) write_file((dir / ("seed-" + std::to_string(i))).string(), inputs[i]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    gst_init(nullptr, nullptr);
    const fs::path root = argv[1];
    const std::string avi_path = (root / "clip.avi").string();
    fs::create_directories(root);
    if (!write_avi(avi_path, 0xFF3080C0u, 1)) return 1;
    const std::vector<std::string> avis = {read_file(avi_path)};
    fs::remove(avi_path);

    write_all(root / "fuzz_wave_check", waves());
    write_all(root / "fuzz_mci_wave", waves());
    write_all(root / "fuzz_midi_check", midis());
    write_all(root / "fuzz_midi_file", midis());
    write_all(root / "fuzz_mci_midi", midis());
    write_all(root / "fuzz_avi_check", avis);
    SoundFontFile version3;
    version3.version = 3;
    write_all(root / "fuzz_soundfont", {SoundFontFile().bytes(), version3.bytes()});
    write_all(root / "fuzz_mci_avi", avis);
    // Read 18 bytes at 20, as the player does; then seeks from the end and back.
    const std::string script = std::string("\x01\x14\0\0\0\x00\x12\0\0\0\x05\xF0\xFF\xFF\xFF\x00\x40\0\0\0", 20);
    // The length 20 is passed because the script holds zero bytes, where a C string would end.
    write_all(root / "fuzz_mmio", {script + waves()[1]});
    // The last name starts with a slash, which path_mapping_fuzz.cpp also hands straight to
    // to_windows.
    write_all(root / "fuzz_path_mapping", {"music\\a.wav", "MUSIC\\SUB\\..\\a.wav", "C:\\tmp\\x", "back\\slash\\x.mid",
                                           "mu\xff\\B.AVI", "..\\..\\..\\etc", "D:rel\\path", "/music/sub/"});
    return 0;
}
