// Scrolls a 100,000-entry list the way a list box paints it: 20 lines per
// paint, each line's cell filled and its text drawn in the system font.
// Prints paints per second; with a path argument, also saves the last paint.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/gdi/dc.h"

int main(int argc, char** argv) {
    using namespace orv::gdi;
    constexpr int kEntries = 100000;
    constexpr int kLines = 20;
    Surface surface(300, kLines * 16, 0xFFFFFFFF);
    HDC dc = create_dc(surface, {0, 0}, Region({0, 0, surface.width(), surface.height()}));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const int line = int(tm.tmHeight + tm.tmExternalLeading);

    char text[64];
    const auto start = std::chrono::steady_clock::now();
    long glyphs = 0;
    for (int top = 0; top + kLines <= kEntries; ++top) {
        for (int i = 0; i < kLines; ++i) {
            const int n = std::snprintf(text, sizeof text, "track_%06d_some_title.wav", top + i);
            const bool selected = i == 3;
            SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
            SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
            const RECT row{0, i * line, surface.width(), (i + 1) * line};
            FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            TextOutA(dc, 2, i * line, text, n);
            glyphs += n;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int paints = kEntries - kLines + 1;
    std::printf("%d paints of %d lines in %.3f s: %.0f paints/s, %.1f us per line, %.1f Mglyphs/s\n", paints,
                kLines, seconds, paints / seconds, seconds * 1e6 / (double(paints) * kLines), glyphs / seconds / 1e6);
    if (argc > 1 && !surface.save_png(argv[1]))
        std::fprintf(stderr, "could not save %s\n", argv[1]);
    destroy_dc(dc);
    return 0;
}
