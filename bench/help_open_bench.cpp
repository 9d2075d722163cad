// Opens the help viewer on a page of 20,000 distinct CJK characters and
// paints it: the time from WinHelpA to the first page drawn, the faces and
// glyphs found for the first time, then once more with them known.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_util.h"
#include "platform/help/help_viewer.h"
#include "platform/platform.h"
#include "platform/testing/harness.h"

extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace {

HWND g_main = nullptr;

int program() { return bench::run_host_window(g_main); }

std::string cjk_page() {
    std::string text = "CJK\n";
    for (char32_t c = 0x4E00; c < 0x4E00 + 20000; ++c)
        text += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    return text + "\n";
}

double open_and_paint_ms(orv::testing::Harness& h) {
    return h.call([] {
        const auto start = std::chrono::steady_clock::now();
        WinHelpA(g_main, "cjk.hlp", HELP_CONTENTS, 0);
        UpdateWindow(orv::help::help_viewer()->window);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        DestroyWindow(orv::help::help_viewer()->window);
        return ms;
    });
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/orv-help-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    std::ofstream(fs::path(tmpl) / "cjk.hlp") << cjk_page();
    orv::testing::Harness h;
    h.start(program);
    const bool moved = h.call([&] { return SetCurrentDirectoryA(tmpl) != 0; });
    if (!moved) return 1;
    const double cold = open_and_paint_ms(h);
    const double warm = open_and_paint_ms(h);
    std::printf("help page of 20,000 CJK characters: opened and painted in %.1f ms (first time), %.1f ms (again)\n",
                cold, warm);
    h.call([] { DestroyWindow(g_main); });
    fs::remove_all(tmpl);
    return 0;
}
