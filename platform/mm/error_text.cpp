// mciGetErrorStringA: a plain text for every code the media layer returns.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/platform.h"

namespace {

// One row of a table that is constexpr, so it is complete before any code runs: a lookup needs no
// setup and no lock.
struct ErrorText {
    // Codes must not repeat: the search stops at the first row that matches, so a second row for
    // the same code would never be shown.
    MCIERROR code;
    // Points at a string literal, so a row owns nothing. The longest way to write one is as two
    // adjacent literals, which the language joins: the text for too many open files is 78 + 25 =
    // 103 characters, 104 with its terminator.
    const char* text;
};

// Each text fits the 128-byte buffer that callers pass.
constexpr ErrorText kTexts[] = {
    {0, "The media command completed without error."},
    {MCIERR_INVALID_DEVICE_ID, "This media device is not open. Open the file again before using it."},
    {MCIERR_UNRECOGNIZED_KEYWORD, "The media command contains a word that is not understood."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The media command is not one that this program's media devices understand."},
    {MCIERR_HARDWARE, "The sound output could not be started. Check that an audio device is available."},
    {MCIERR_INVALID_DEVICE_NAME, "There is no media device of that name or type."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory to play this file."},
    {MCIERR_DEVICE_OPEN, "This media device is already open."},
    {MCIERR_CANNOT_LOAD_DRIVER, "The media system could not be started, so no file can be played."},
    {MCIERR_MISSING_COMMAND_STRING, "No media command was given."},
    {MCIERR_BAD_INTEGER, "A number in the media command is not valid."},
    {MCIERR_MISSING_PARAMETER, "The media command lacks a value that it needs."},
    {MCIERR_UNSUPPORTED_FUNCTION, "This media device cannot do what the command asks."},
    {MCIERR_FILE_NOT_FOUND, "The file cannot be found. It may have been moved, renamed or deleted."},
    {MCIERR_DEVICE_NOT_READY, "The file took too long to get ready for playing. Try again."},
    {MCIERR_INTERNAL, "The media system failed unexpectedly."},
    {MCIERR_DRIVER, "The media system reported a problem while playing this file."},
    {MCIERR_CANNOT_USE_ALL, "This media command cannot be sent to all devices at once."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "The media command combines options that cannot go together."},
    {MCIERR_FILE_NOT_SAVED, "The file was not saved."},
    {MCIERR_DEVICE_TYPE_REQUIRED, "The media command must say which kind of device to open."},
    {MCIERR_DEVICE_LOCKED, "The media device is busy. Try again in a moment."},
    {MCIERR_DUPLICATE_ALIAS, "Another open media device already uses that name."},
    {MCIERR_BAD_CONSTANT, "The media command asks for a value that this device cannot report."},
    {MCIERR_MUST_USE_SHAREABLE, "The media device is in use by another part of the program."},
    {MCIERR_MISSING_DEVICE_NAME, "The media command does not name a device."},
    {MCIERR_BAD_TIME_FORMAT, "This media device measures time in milliseconds only."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The media command was sent without its parameters."},
    {MCIERR_INVALID_FILE, "The file is damaged or of a kind that cannot be played."},
    {MCIERR_UNNAMED_RESOURCE, "The media resource has no name."},
    {MCIERR_NEW_REQUIRES_ALIAS, "A new media device must be given a name."},
    {MCIERR_NOTIFY_ON_AUTO_OPEN, "A notice cannot be asked for on a device opened by the command itself."},
    {MCIERR_NO_ELEMENT_ALLOWED, "This kind of media device does not play files."},
    {MCIERR_NONAPPLICABLE_FUNCTION, "The media command does not apply in the device's present state."},
    {MCIERR_ILLEGAL_FOR_AUTO_OPEN, "The media command cannot be used on a device opened by the command itself."},
    {MCIERR_FILENAME_REQUIRED, "The media command must name the file to play."},
    {MCIERR_EXTRA_CHARACTERS, "The media command has more words after its end."},
    {MCIERR_DEVICE_NOT_INSTALLED, "That kind of media device is not installed."},
    {MCIERR_GET_CD, "The folder of the file could not be read."},
    {MCIERR_SET_CD, "The folder of the file could not be opened."},
    {MCIERR_SET_DRIVE, "The drive of the file could not be opened."},
    {MCIERR_DEVICE_LENGTH, "The media device name is too long."},
    {MCIERR_DEVICE_ORD_LENGTH, "The media device number is too long."},
    {MCIERR_NO_INTEGER, "The media command needs a number."},
    {MCIERR_WAVE_OUTPUTSINUSE, "The sound output is in use. Close other programs that play sound and try again."},
    {MCIERR_WAVE_OUTPUTUNSPECIFIED, "No sound output is set up for playing wave files."},
    {MCIERR_SEQ_NOMIDIPRESENT, "MIDI files cannot be played: no synthesizer with a General MIDI sound set is installed."},
    {MCIERR_FILE_READ, "The file cannot be read. Check that you are allowed to open it."},
    {MCIERR_ORV_NOT_WAVE, "This is not a wave (.wav) file, or its header is damaged."},
    {MCIERR_ORV_NOT_MIDI, "This is not a MIDI (.mid) file, or its header is damaged."},
    {MCIERR_ORV_NOT_AVI, "This is not an AVI video (.avi) file, or its header is damaged."},
    {MCIERR_ORV_IS_DIRECTORY, "This is a folder, not a media file. Choose a file to play."},
    {MCIERR_ORV_NOT_REGULAR, "This is a pipe or a device, not an ordinary file, so it cannot be played."},
    {MCIERR_ORV_NO_DECODER, "No decoder is installed for the sound or picture format inside this file."},
    {MCIERR_ORV_TOO_MANY_FILES, "Too many files are open, in this program or on the system, to play this file. "
                                "Close some and try again."},
};

}  // namespace

// Searches the table from the top and copies the text into the caller's buffer. TRUE means the
// code has a row, even when the text had to be cut; FALSE means an unknown code or no usable
// buffer.
BOOL WINAPI mciGetErrorStringA(MCIERROR mcierr, LPSTR pszText, UINT cchText) {
    // With no buffer, or one without room for even the terminator, nothing is written.
    if (!pszText || cchText == 0) return FALSE;
    // A plain scan, so rows may stand in whatever order reads best; nothing relies on them being
    // sorted by code.
    for (const ErrorText& e : kTexts) {
        if (e.code == mcierr) {
            // Writes at most cchText - 1 characters and then a terminator: a buffer of 10 given
            // code 0 receives "The media". The "%s" keeps a percent sign in a text from being read
            // as a format.
            std::snprintf(pszText, cchText, "%s", e.text);
            return TRUE;
        }
    }
    // The cast makes the argument match %u whatever integer type MCIERROR is. With the ten digits
    // of 4294967295 the sentence takes 63 characters, so it too fits a 128-byte buffer.
    std::snprintf(pszText, cchText, "The media system reported an unknown problem (code %u).", unsigned(mcierr));
    // The buffer holds a usable sentence here although the result is FALSE, unlike the early
    // return above, which leaves it untouched.
    return FALSE;
}
