/*
 * Converts between file URIs and the program's paths by way of the native path in both directions.
 * A URI that cannot be converted yields a refusal in words and as a code, while the functions that
 * make URIs return an empty string on failure.
 */
#include "platform/modules/dbus/file_uri.h"

#include <gio/gio.h>

#include <memory>

#include "platform/fs/file_uri.h"
#include "platform/fs/path_mapping.h"

namespace orv::bus {

namespace {

struct GFreeDeleter {
    void operator()(char* p) const { g_free(p); }
};
using GChars = std::unique_ptr<char, GFreeDeleter>;

// Takes ownership of a GLib string and turns null, a failed conversion, into an empty string.
std::string take(char* s) { return s ? std::string(GChars(s).get()) : std::string(); }

}  // namespace

PathFromUri path_from_uri(const char* uri) {
    std::optional<std::string> native = fs::native_from_file_uri(uri ? uri : "");
    if (!native) return {std::nullopt, "Only local files can be opened", MCO_NOT_LOCAL};
    std::optional<std::string> path = fs::to_windows_any_length(*native);
    if (!path) return {std::nullopt, "A name in the path holds a backslash, which cannot be opened", MCO_BAD_NAME};
    // Measured on the converted path, not the URI; a path of exactly the maximum passes.
    if (path->size() > fs::kMaxPathLength)
        return {std::nullopt, "The path is too long to be opened (" + std::to_string(path->size()) +
                                  " bytes; at most " + std::to_string(fs::kMaxPathLength) + ")",
                MCO_TOO_LONG};
    return {std::move(path), {}};
}

std::string uri_from_path(std::string_view path) {
    std::optional<std::string> native = fs::to_native(path);
    if (!native) return {};
    return take(g_filename_to_uri(native->c_str(), nullptr, nullptr));
}

std::string uri_from_native(const char* native) {
    // Made absolute first, since g_filename_to_uri fails on relative paths.
    GChars absolute(g_canonicalize_filename(native, nullptr));
    return take(g_filename_to_uri(absolute.get(), nullptr, nullptr));
}

}  // namespace orv::bus
