/*
 * Tells URIs from paths and turns local file URIs into native paths. Both public functions start
 * by measuring the scheme; the conversion then takes off the host and decodes the rest, which
 * succeeds as a whole or not at all. Letters are compared as ASCII, so the locale has no say.
 */
#include "platform/fs/file_uri.h"

#include "platform/platform.h"

namespace orv::fs {

namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool same_ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The length of the scheme at the start of `text`, up to its ":"; 0 for none.
size_t scheme_length(std::string_view text) {
    if (text.empty() || !is_alpha(text[0])) return 0;
    size_t i = 1;
    while (i < text.size() && (is_alpha(text[i]) || is_digit(text[i]) || text[i] == '+' || text[i] == '-' ||
                               text[i] == '.'))
        ++i;
    // One letter before the colon is a drive ("C:\a", "c:/a"), not a scheme.
    return i >= 2 && i < text.size() && text[i] == ':' ? i : 0;
}

int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path with its escapes decoded; nothing for a broken escape, a NUL or
// an escaped "/", or a fragment.
std::optional<std::string> unescape(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '#') return std::nullopt;
        if (c != '%') {
            out += c;
            continue;
        }
        // Both digits must lie within the text: in "/a%4" the "%" is at 2 and the size is 4, so 2
        // + 2 < 4 fails and the escape is broken. "%20" gives 2 * 16 + 0 = 32, a space.
        int high = i + 2 < path.size() ? hex_value(path[i + 1]) : -1;
        int low = high >= 0 ? hex_value(path[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        char decoded = char(high * 16 + low);
        // An escaped "/" would turn one name into two, and a NUL would end the path early in C
        // calls.
        if (decoded == '\0' || decoded == '/') return std::nullopt;
        out += decoded;
        i += 2;
    }
    return out;
}

}  // namespace

bool is_uri(std::string_view text) {
    size_t scheme = scheme_length(text);
    if (scheme == 0) return false;
    std::string_view rest = text.substr(scheme + 1);
    return rest.starts_with("//") || (same_ascii(text.substr(0, scheme), "file") && rest.starts_with("/"));
}

std::optional<std::string> native_from_file_uri(std::string_view uri) {
    size_t scheme = scheme_length(uri);
    if (scheme == 0 || !same_ascii(uri.substr(0, scheme), "file")) return std::nullopt;
    std::string_view rest = uri.substr(scheme + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !same_ascii(host, "localhost")) return std::nullopt;
        rest.remove_prefix(slash);
    }
    // Turns away a relative path such as "file:a".
    if (!rest.starts_with("/")) return std::nullopt;
    return unescape(rest);
}

}  // namespace orv::fs

BOOL WINAPI PathIsURLA(LPCSTR pszPath) { return pszPath && orv::fs::is_uri(pszPath); }
