// URIs among the names the program is given: which are URIs, and the native
// path of a local file URI.
#include "platform/fs/file_uri.h"

#include "platform/modules/dbus/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace {

struct UriCase {
    const char* name;
    const char* text;
    bool uri;
    std::optional<std::string> native;  // none: no local file
};
void PrintTo(const UriCase& c, std::ostream* os) { *os << c.name; }

class FileUri : public ::testing::TestWithParam<UriCase> {};

TEST_P(FileUri, IsAUriAndNamesALocalFileOrNot) {
    const UriCase& c = GetParam();
    EXPECT_EQ(orv::fs::is_uri(c.text), c.uri);
    // An empty optional equals only another empty one, so returning an empty string for a refused
    // URI would fail here.
    EXPECT_EQ(orv::fs::native_from_file_uri(c.text), c.native);
    // The Win32 function must give the same verdict as is_uri, as exactly TRUE or FALSE.
    EXPECT_EQ(PathIsURLA(c.text), c.uri ? TRUE : FALSE);
}

// Escapes become bytes, not characters: %C3%A9 gives the two UTF-8 bytes of one letter, and %FF
// stays a lone byte that is not UTF-8. An escaped slash or NUL is refused, since it would split a
// name or end a C string early. One slash after the colon is enough for "file" but not for
// "notes", and a single letter before a colon is taken as a drive even with two slashes after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileUri,
    ::testing::Values(
        UriCase{"noHost", "file:///srv/music/long.wav", true, "/srv/music/long.wav"},
        UriCase{"localhost", "file://localhost/srv/a.wav", true, "/srv/a.wav"},
        UriCase{"localhostInCapitals", "file://LocalHost/srv/a.wav", true, "/srv/a.wav"},
        UriCase{"schemeInCapitals", "FILE:///srv/a.wav", true, "/srv/a.wav"},
        UriCase{"oneSlash", "file:/srv/a.wav", true, "/srv/a.wav"},
        UriCase{"escapes", "file:///srv/long%20one%2C%C3%A9.wav", true, "/srv/long one,\xC3\xA9.wav"},
        UriCase{"escapeOfNoUtf8Kept", "file:///srv/%FF.wav", true, "/srv/\xFF.wav"},
        UriCase{"lowerCaseHex", "file:///srv/a%2c.wav", true, "/srv/a,.wav"},
        UriCase{"root", "file:///", true, "/"},
        UriCase{"remoteHost", "file://elsewhere/srv/a.wav", true, std::nullopt},
        UriCase{"hostWithoutPath", "file://localhost", true, std::nullopt},
        UriCase{"escapedSlash", "file:///srv/a%2Fb.wav", true, std::nullopt},
        UriCase{"escapedNul", "file:///srv/a%00.wav", true, std::nullopt},
        UriCase{"brokenEscape", "file:///srv/a%zz.wav", true, std::nullopt},
        UriCase{"cutEscape", "file:///srv/a%2", true, std::nullopt},
        UriCase{"fragment", "file:///srv/a.wav#x", true, std::nullopt},
        UriCase{"http", "http://example.org/a.wav", true, std::nullopt},
        UriCase{"smb", "smb://host/share/a.wav", true, std::nullopt},
        UriCase{"schemeWithDigitsAndPlus", "svn+ssh2://host/a.wav", true, std::nullopt},
        UriCase{"nativePath", "/srv/music/long.wav", false, std::nullopt},
        UriCase{"relativePath", "music/long.wav", false, std::nullopt},
        UriCase{"driveWithBackslash", "C:\\srv\\a.wav", false, std::nullopt},
        UriCase{"driveWithSlashes", "c://srv/a.wav", false, std::nullopt},
        UriCase{"colonInAName", "notes:/a.wav", false, std::nullopt},
        UriCase{"fileWithoutSlash", "file:a.wav", false, std::nullopt},
        UriCase{"schemeStartingWithADigit", "1http://x/a.wav", false, std::nullopt},
        UriCase{"empty", "", false, std::nullopt}),
    orv::testing::CaseName());

// Each URI that names no file the program can open says why.
struct RefusalCase {
    const char* name;
    // A std::string because the overlong case is put together at run time.
    std::string uri;
    std::optional<std::string> path;
    // Only the beginning of the message is compared. An empty value matches any message, so the
    // local case relies on the check that a path comes with no refusal.
    std::string refusal_starts;
    DWORD refused;  // the code the box names it by
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UriPath : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UriPath, IsThePathOrWhyThereIsNone) {
    const RefusalCase& c = GetParam();
    orv::bus::PathFromUri got = orv::bus::path_from_uri(c.uri.c_str());
    EXPECT_EQ(got.path, c.path);
    // substr stops at the end of a shorter message, which then fails the comparison instead of
    // throwing.
    EXPECT_EQ(got.refusal.substr(0, c.refusal_starts.size()), c.refusal_starts) << got.refusal;
    // Exactly one of the two is given: a path, or the reason there is none.
    EXPECT_EQ(got.refusal.empty(), got.path.has_value());
    EXPECT_EQ(got.refused, c.refused);
}

// Paths come out in Windows form, so "/srv/a.wav" becomes "C:\srv\a.wav". The overlong one counts
// 7 bytes for "C:\srv\" and 100000 for the name, hence 100007; 259 is MAX_PATH less its
// terminating NUL. A backslash decoded from %5C would read as a separator in that form, so it is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, UriPath,
    ::testing::Values(RefusalCase{"local", "file:///srv/a.wav", "C:\\srv\\a.wav", "", MCO_OPEN},
                      RefusalCase{"otherHost", "file://elsewhere/srv/a.wav", std::nullopt, "Only local files", MCO_NOT_LOCAL},
                      RefusalCase{"http", "http://example.org/a.wav", std::nullopt, "Only local files", MCO_NOT_LOCAL},
                      RefusalCase{"tooLong", "file:///srv/" + std::string(100000, 'a'), std::nullopt,
                                  "The path is too long to be opened (100007 bytes; at most 259)", MCO_TOO_LONG},
                      RefusalCase{"backslash", "file:///srv/a%5Cb.wav", std::nullopt, "A name in the path holds a backslash",
                                  MCO_BAD_NAME}),
    orv::testing::CaseName());

}  // namespace
