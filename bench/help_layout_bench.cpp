// Lays out help documents the way the viewer does when it opens one: our own
// help file, a text just under the size limit and a page of 20,000 distinct
// CJK characters. Prints the time per layout.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/help/help_file.h"
#include "platform/help/help_layout.h"

namespace {

void measure(const char* name, const std::string& text) {
    using namespace orv::help;
    HelpFonts fonts = HelpFonts::standard();
    constexpr int kWidth = 448;  // the viewer's text width at scale 1
    const int runs = text.size() > 50000 ? 3 : 50;
    size_t lines = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) lines = layout_help(parse_help(text), fonts, kWidth).size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
    std::printf("%-22s %8zu bytes -> %7zu lines: %8.2f ms per parse and layout\n", name, text.size(), lines,
                seconds * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    const char* own = argc > 1 ? argv[1] : "player/resources/orvelline.hlp";
    std::stringstream file;
    file << std::ifstream(own, std::ios::binary).rdbuf();
    if (!file.str().empty()) measure("orvelline.hlp", file.str());
    std::string largest = "T\n" + std::string(100000, 'w') + "\n";
    while (largest.size() < orv::help::kMaxHelpFileBytes - 16) largest += "word wordy w\n";
    measure("just under the limit", largest);
    std::string cjk = "T\n";
    for (char32_t c = 0x4E00; c < 0x4E00 + 20000; ++c)
        cjk += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    measure("20,000 CJK characters", cjk + "\n");
    return 0;
}
