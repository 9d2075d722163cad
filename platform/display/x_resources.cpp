/*
 * Fetches the X resource text over a connection opened just for that and parses Xft.dpi out of it,
 * as separate steps, so that the fetch can run on its own thread and the parse later.
 */
#include "platform/display/x_resources.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace orv::display {
namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};
struct DatabaseDestroyer {
    void operator()(_XrmHashBucketRec* db) const { XrmDestroyDatabase(db); }
};

std::optional<double> positive_number(const XrmValue& value) {
    if (!value.addr || value.size == 0) return std::nullopt;
    // The value may lack a terminating null within its size, so the copy is bounded and strtod
    // gets a terminated string.
    const std::string text(value.addr, strnlen(value.addr, value.size));
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Refuses text without a number, trailing characters ("96dpi" stops at the d), zero, negatives
    // and, as the comparison is negated, NaN.
    if (end == text.c_str() || *end || !(v > 0)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<std::string> x_resource_string() {
    // The resource string comes with the connection: no round trip.
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) return std::nullopt;
    const char* resources = XResourceManagerString(display.get());
    if (!resources) return std::nullopt;
    // Copied, because Xlib owns the text and frees it with the connection on return.
    return std::string(resources);
}

std::optional<double> xft_dpi_of(const std::string& resources) {
    XrmInitialize();
    std::unique_ptr<_XrmHashBucketRec, DatabaseDestroyer> db(XrmGetStringDatabase(resources.c_str()));
    char* type = nullptr;
    XrmValue value{};
    if (!db || !XrmGetResource(db.get(), "Xft.dpi", "Xft.Dpi", &type, &value)) return std::nullopt;
    // The value points into the database, so it is converted before db is destroyed.
    return positive_number(value);
}

std::optional<double> xft_dpi() {
    const std::optional<std::string> resources = x_resource_string();
    return resources ? xft_dpi_of(*resources) : std::nullopt;
}

std::shared_future<std::optional<std::string>> x_resource_string_ahead() {
    XInitThreads();
    return std::async(std::launch::async, x_resource_string).share();
}

}  // namespace orv::display
