/*
 * Turns a parsed command line into text on a stream and an exit code. Help and version text goes
 * to `out` and then through a shared flush step, which settles between 0 and the write-error code;
 * an unknown option goes to `err` and gives 2 without that step. Run prints nothing and gives 0,
 * the same code as a successful answer, so a caller has to look at the action itself to tell the
 * two apart.
 */
#include "platform/terminal_reply.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/display/desktop_scale.h"
#include "platform/mm/engine.h"
#include "platform/mm/engine_module.h"

namespace orv {
namespace {

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

// The answer written out to its end, or the exit code of a write that failed
// (a full disk, a closed pipe), named on `err`.
int flushed(std::FILE* out, std::FILE* err) {
    // The print calls fill a buffer and their results are ignored, so a full disk may first show
    // here. ferror also catches a failure from an earlier partial flush, which a final successful
    // fflush would hide.
    if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
    // Copied before the next fprintf, which may itself change errno.
    const int error = errno;
    std::fprintf(err, "orvelline: cannot write the answer to standard output: %s\n", std::strerror(error));
    return kWriteError;
}

void print_usage(std::FILE* out) {
    // This text is a format string: the %d takes kMaxScale, and a literal percent sign added here
    // has to be written %%.
    std::fprintf(out,
                 "Usage: orvelline [--new-window] [--] [FILE...]\n"
                 "       orvelline --help | --version\n"
                 "\n"
                 "Plays wave (.wav), MIDI (.mid) and video (.avi) files from a play queue.\n"
                 "The files given are queued and played: the kind of the first file is chosen\n"
                 "and the browser opens in its folder. While a player runs in this session,\n"
                 "the files are handed to it instead.\n"
                 "\n"
                 "Options:\n"
                 "  --new-window  open a window of its own even while a player runs\n"
                 "  --help        print this help and exit\n"
                 "  --version     print the versions of Orvelline and of its media engine and exit\n"
                 "  --            end of the options: every argument after it is a file\n"
                 "\n"
                 "Settings:\n"
                 "  ORVELLINE_AUDIO_SINK  a GStreamer launch description that replaces the audio\n"
                 "                        output, e.g. 'wavenc ! filesink location=out.wav'\n"
                 "  ORVELLINE_SOUNDFONT   the General MIDI sound font (.sf2) that MIDI files play\n"
                 "                        with; without it default-GM.sf2, then another .sf2,\n"
                 "                        in sounds/sf2 or soundfonts of the system data folders\n"
                 "  ORVELLINE_SCALE       the window's scale, a whole number from 1 to %d;\n"
                 "                        without it the Wayland output's scale, the X\n"
                 "                        resource Xft.dpi (96 dpi a step), then GDK_SCALE,\n"
                 "                        then the display's DPI choose it\n"
                 "  DISPLAY               the X display to open\n"
                 "\n"
                 "See orvelline(1) for the keys and the files it reads.\n",
                 display::kMaxScale);
}

void print_version(std::string_view version, std::FILE* out) {
    // A string_view need not end in a null, so the length goes along as the precision.
    std::fprintf(out, "Orvelline %.*s\n", int(version.size()), version.data());
    const std::string engine = mm::gstreamer_engine().product();
    // An empty product name stands for an engine that could not be opened. That is still an
    // answer, so --version exits with 0 here too.
    if (engine.empty())
        std::fprintf(out, "Media engine: none (%s cannot be opened)\n", mm::kEngineModule);
    else
        std::fprintf(out, "Media engine: %s\n", engine.c_str());
}

}  // namespace

int reply_on_terminal(const CommandLine& line, std::string_view version, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLine::Action::Help:
        print_usage(out);
        return flushed(out, err);
    case CommandLine::Action::Version:
        print_version(version, out);
        return flushed(out, err);
    case CommandLine::Action::UnknownOption:
        std::fprintf(err, "orvelline: unknown option '%s'\nTry 'orvelline --help' for more information.\n",
                     line.unknown.c_str());
        return kUsageError;
    case CommandLine::Action::Run:
        break;
    }
    return 0;
}

}  // namespace orv
