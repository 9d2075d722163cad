// Fills a sorted list box with N entries added one by one in random order,
// then scrolls it to the end and paints it. Prints the times for N = 10,000
// and 100,000 and their ratio, then for 10,000 names in a dozen scripts
// against 10,000 ASCII ones, then for 100,000 names added in their sort
// order, as a file search reports a folder's names.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "platform/fs/name_order.h"
#include "platform/platform.h"
#include "platform/testing/harness.h"

// Times a sorted list box as it grows, as its text changes script and as its input comes
// presorted. The harness runs program, which hosts the main window, and each run makes its names
// first, then creates, fills, paints and destroys a list inside one Harness::call. The runs share
// g_main, so the harness must be started before the first of them.
extern const RESOURCEENTRYA g_ResourceTable[] = {{0, nullptr, nullptr, 0}};

namespace {

HWND g_main = nullptr;
HWND g_list = nullptr;

int program() { return bench::run_host_window(g_main, HBRUSH(COLOR_BTNFACE + 1)); }

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double add = 0;
    double paint = 0;
};

const std::vector<std::string> kAsciiStems = {"Track ", "track "};
// Twelve stems, among them right-to-left scripts, a character beyond 16 bits and one stem that
// mixes three scripts in a single line.
const std::vector<std::string> kMixedStems = {
    "Caf\u00e9 ", "\u039a\u03b1\u03bb\u03b7\u03bc\u03ad\u03c1\u03b1 ", "\u041f\u0440\u0438\u0432\u0435\u0442 ",
    "\u05e9\u05dc\u05d5\u05dd ", "\u0645\u0631\u062d\u0628\u0627 ", "\u0928\u092e\u0938\u094d\u0924\u0947 ",
    "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35 ", "\u4e2d\u6587\u6b4c\u66f2 ", "\u65e5\u672c\u8a9e\u306e\u6b4c ",
    "\ud55c\uad6d\uc5b4 ", "\U0001f3b5 ", "abc \u05e9\u05dc\u05d5\u05dd \u65e5\u672c "};

Figures run(orv::testing::Harness& h, int n, const std::vector<std::string>& stems = kAsciiStems, bool in_order = false) {
    // The fixed seed gives runs of the same size and stems the same names, so the presorted run of
    // 100,000 differs from the random one only in order.
    std::mt19937 rng(12345);
    std::vector<std::string> names;
    names.reserve(size_t(n));
    for (int i = 0; i < n; ++i) names.push_back(stems[rng() % stems.size()] + std::to_string(rng()) + ".wav");
    // Sorted before the clock starts, so the sort is not part of the add time.
    if (in_order)
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return orv::fs::sorts_before(a, b); });
    return h.call([&] {
        Figures f;
        g_list = CreateWindowExA(WS_EX_STATICEDGE, "listbox", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 14, 32, 126,
                                 160, g_main, HMENU(501), nullptr, nullptr);
        auto start = std::chrono::steady_clock::now();
        for (const std::string& s : names) SendMessageA(g_list, LB_ADDSTRING, 0, LPARAM(s.c_str()));
        f.add = seconds_since(start);
        start = std::chrono::steady_clock::now();
        // Selecting the last entry brings it into view, so the paint that follows draws the end of
        // the list.
        SendMessageA(g_list, LB_SETCURSEL, WPARAM(n - 1), 0);
        InvalidateRect(g_list, nullptr, TRUE);
        // Paints at once instead of when the queue is next empty, which keeps the drawing inside
        // the timed span.
        UpdateWindow(g_list);
        f.paint = seconds_since(start);
        DestroyWindow(g_list);
        return f;
    });
}

}  // namespace

int main() {
    orv::testing::Harness h;
    h.start(program);
    run(h, 100);  // loads the font and its glyphs before anything is timed
    // Does the same for the other scripts, whose glyphs the ASCII names do not load.
    run(h, 100, kMixedStems);
    Figures small = run(h, 10000);
    Figures large = run(h, 100000);
    std::printf("N = 10000:  add %.4f s, scroll to end and paint %.5f s, total %.4f s\n", small.add, small.paint,
                small.add + small.paint);
    std::printf("N = 100000: add %.4f s, scroll to end and paint %.5f s, total %.4f s\n", large.add, large.paint,
                large.add + large.paint);
    // About 10 means the time grows in line with N; n log n growth would give 12.5 and quadratic
    // growth 100.
    std::printf("ratio 100000 / 10000: %.1f\n", (large.add + large.paint) / (small.add + small.paint));
    Figures mixed = run(h, 10000, kMixedStems);
    std::printf("N = 10000 in 12 scripts: add %.4f s, scroll to end and paint %.5f s, total %.4f s\n", mixed.add,
                mixed.paint, mixed.add + mixed.paint);
    std::printf("ratio mixed / ASCII: %.2f\n", (mixed.add + mixed.paint) / (small.add + small.paint));
    Figures in_order = run(h, 100000, kAsciiStems, true);
    std::printf("N = 100000 in sort order: add %.4f s, scroll to end and paint %.5f s, total %.4f s\n", in_order.add,
                in_order.paint, in_order.add + in_order.paint);
    h.call([] { DestroyWindow(g_main); });
    return 0;
}
