/*
 * Chooses a whole-number scale and lowers it where the window would not fit. Sources are asked in
 * a fixed order and the first usable answer wins; an absent or unusable one passes the choice on,
 * down to 1.
 */
#include "platform/display/desktop_scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv::display {
namespace {

constexpr double kBaseDpi = 96.0;

std::optional<int> whole_scale(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale error would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || *end || v < 1 || v > kMaxScale) return std::nullopt;
    return int(v);
}

// Rounded to the nearest whole scale, so that every metric stays whole.
std::optional<int> scale_of_dpi(std::optional<double> dpi) {
    if (!dpi || !std::isfinite(*dpi) || *dpi <= 0) return std::nullopt;
    // Halves round up: 144 dpi is 1.5 and gives 2; 40 dpi rounds to 0 and is raised to 1.
    return int(std::clamp(std::lround(*dpi / kBaseDpi), 1L, long(kMaxScale)));
}

}  // namespace

int desktop_scale(const ScaleSources& sources) {
    if (const char* own = sources.setting("ORVELLINE_SCALE"); own && *own) {
        if (auto s = whole_scale(own)) return *s;
        std::fprintf(stderr, "orvelline: ORVELLINE_SCALE=\"%s\" is not a whole number from 1 to %d; ignored\n", own,
                     kMaxScale);
    }
    // Too large a value is capped here, whereas whole_scale refuses it.
    if (auto s = sources.output_scale(); s && *s >= 1) return std::min(*s, kMaxScale);
    if (auto s = scale_of_dpi(sources.xft_dpi())) return *s;
    if (auto s = whole_scale(sources.setting("GDK_SCALE"))) return *s;
    if (auto s = scale_of_dpi(sources.display_dpi())) return *s;
    return 1;
}

int scale_that_fits(int scale, int width, int height) {
    // A scale of 1 is kept even if the window is still too big.
    int fits = scale;
    while (fits > 1 && (kWindowWidthAtScale1 * fits > width || kWindowHeightAtScale1 * fits > height)) --fits;
    return fits;
}

}  // namespace orv::display
