// The file-type switch, the Parameters box, and files given on the command line.
#include <gtest/gtest.h>

#include "player/app/app.h"
#include "player_fixture.h"
#include "tests/support/case_name.h"

using orv::testing::ScriptedMedia;
using player_test::Flags;
using player_test::PlayerInTree;
using player_test::Transport;
using Entries = std::vector<std::string>;

namespace {

constexpr bool off = false;

class MenuCommands : public PlayerInTree {
public:
    // The files must exist before a test starts the player. Their content, "data", matches none of
    // the byte signatures used further down, so a test that hands one over relies on its
    // extension.
    void SetUp() override {
        for (const char* name : {"a.wav", "b.wav", "clip.avi", "tune.mid"}) tree.file(std::string("Music/") + name, "data");
    }
    // Which of the three file-type items carry the check mark.
    std::vector<bool> Checks() const {
        return h.call([] {
            std::vector<bool> marks;
            // This order, video, MIDI, wave, is the one that the expected vectors follow: {false,
            // false, true} means that the mark is on wave alone.
            for (int id : {IDM_VIDEO, IDM_MIDI, IDM_WAVE})
                marks.push_back((GetMenuState(player.hMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0);
            return marks;
        });
    }
    void Select(int id) { Command(id); }
    DWORD Level() const { return h.call([] { return player.dwVolume; }); }
    LONG MarkerLeft() const { return h.call([] { return player.rcVolMarker.left; }); }
};

// One switch of the file type: the menu command, whether a wave is playing when it arrives, and
// what the browser and the menu must show afterwards. The checks are in the order of Checks().
struct TypeCase {
    const char* name;
    int command;
    bool playing;
    Entries listed;
    std::vector<bool> checks;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of dumping the struct's bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class FileTypes : public MenuCommands, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(FileTypes, StopEmptyTheQueueAndListTheNewKindInTheSameFolder) {
    const TypeCase& c = GetParam();
    Start("Music");
    Command(IDC_ADDALL);
    // One step up takes the level to 0x9000 in each half, as the refused MIDI switch below
    // confirms. Without it, the volume checks at the end could not tell a reset from a level that
    // had not moved.
    Command(IDC_VOLUP);
    if (c.playing) Command(IDC_PLAY);
    Select(c.command);
    // The third flag is expected to be 1 in the idle case too, so the switch goes through the stop
    // even when nothing plays. A player merely started has 0 there.
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 1, 0, false}));
    EXPECT_TRUE(ScriptedMedia::open_streams().empty()) << "the device was closed";
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(Buttons(), (Transport{off, off, off, off, off}));
    EXPECT_EQ(CurrentDirectory(), "C:\\Music");
    EXPECT_EQ(BrowserFiles(), c.listed);
    EXPECT_EQ(Checks(), c.checks);
    // Both 16-bit halves are back at 0x8000, and the marker's left edge at 194 goes with that
    // level; the two are stored separately and have to be reset together.
    EXPECT_EQ(Level(), 0x80008000u);
    EXPECT_EQ(MarkerLeft(), 194);
    EXPECT_EQ(NowPlaying(), "No file selected");
}

// The last case picks the type that is already chosen. That is no shortcut: it stops playback,
// empties the queue and resets the volume like a real change.
INSTANTIATE_TEST_SUITE_P(
    Types, FileTypes,
    ::testing::Values(TypeCase{"VideoWhileIdle", IDM_VIDEO, false, {"clip.avi"}, {true, false, false}},
                      TypeCase{"MidiWhilePlaying", IDM_MIDI, true, {"tune.mid"}, {false, true, false}},
                      TypeCase{"VideoWhilePlaying", IDM_VIDEO, true, {"clip.avi"}, {true, false, false}},
                      TypeCase{"TheCurrentTypeAgain", IDM_WAVE, true, {"a.wav", "b.wav"}, {false, false, true}}),
    orv::testing::CaseName());

TEST_F(MenuCommands, BackToWaveMovesTheMarkOnce) {
    Start("Music");
    Select(IDM_MIDI);
    Select(IDM_WAVE);
    // Comparing all three marks also catches one left behind on MIDI, which a look at the wave
    // item alone would miss.
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(BrowserFiles(), (Entries{"a.wav", "b.wav"}));
}

TEST_F(MenuCommands, WithoutMidiOutputMidiIsRefusedAfterTheStop) {
    ScriptedMedia::set_outputs(true, false, false);
    Start("Music");
    Command(IDC_ADDALL);
    Command(IDC_VOLUP);
    Command(IDC_PLAY);
    // The stop comes before the search for a MIDI device, so a refusal still ends playback. Type,
    // check mark, queue, browser and volume keep the values they had.
    Select(IDM_MIDI);
    ASSERT_EQ(OpenBox(), "Midi Error: No midi output devices found.");
    h.dismiss_box();
    EXPECT_EQ(PlayerFlags().playing, 0) << "what played was stopped first";
    EXPECT_EQ(h.call([] { return player.nFileType; }), FT_WAVE);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(QueueEntries().size(), 2u);
    EXPECT_EQ(BrowserFiles(), (Entries{"a.wav", "b.wav"}));
    EXPECT_EQ(Level(), 0x90009000u) << "the volume stays";
}

// ---- Parameters ----

TEST_F(MenuCommands, ParametersBeforeAnythingPlayed) {
    Start("Music");
    Command(IDM_PARAMETERS);
    // OpenBox() gives the caption, a colon and the text. For waves the item's name is the caption;
    // for the other kinds the caption is "Orvelline" and the name stands in the text.
    EXPECT_EQ(OpenBox(), "No file selected: No wave file currently selected");
    h.dismiss_box();
    Select(IDM_VIDEO);
    Command(IDM_PARAMETERS);
    EXPECT_EQ(OpenBox(), "Orvelline: Currently playing: No file selected");
}

TEST_F(MenuCommands, ParametersNameTheLastItemAfterAStopAndATypeSwitch) {
    orv::testing::TempTree& t = tree;
    // The explicit length of 36 is needed because the literal holds zero bytes; without it the
    // string would end at the first one, after five characters.
    t.file("Music/a.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 36));
    Start("Music");
    Command(IDC_ADDALL);
    Command(IDC_PLAY);
    Command(IDC_STOP);
    const std::string info = "Recorded .wav parameters are...\n\nBits Per Sample:\t8\nSamples Per Sec:\t8000\nChannels:\t\tMono";
    Command(IDM_PARAMETERS);
    // Stopping clears neither the name nor the parameters, so the box still describes a.wav.
    EXPECT_EQ(OpenBox(), "a: " + info);
    h.dismiss_box();
    Select(IDM_MIDI);
    // The switch emptied the queue, so an entry has to be added before Play has something to
    // start.
    DoubleClickBrowser("tune.mid");
    Command(IDC_PLAY);
    Command(IDM_PARAMETERS);
    EXPECT_EQ(OpenBox(), "Orvelline: Currently playing: tune");
    h.dismiss_box();
    Select(IDM_WAVE);
    Command(IDM_PARAMETERS);
    // Name and wave parameters are kept apart: playing tune replaced the first and left the
    // second. The name also outlives the switch, although the status area then reads "No file
    // selected".
    EXPECT_EQ(OpenBox(), "tune: " + info) << "the last wave's parameters under the last item's name";
}

TEST_F(MenuCommands, ALongNameIsCutToTheParametersBuffer) {
    const std::string name(200, 'n');
    tree.file("Music/" + name + ".avi", "data");
    Start("Music");
    Select(IDM_VIDEO);
    DoubleClickBrowser(name + ".avi");
    Command(IDC_PLAY);
    Command(IDM_PARAMETERS);
    ASSERT_EQ(h.open_boxes().size(), 1u);
    // The prefix takes 19 characters, so 108 of the 200 n's remain within the 127.
    EXPECT_EQ(h.open_boxes().back().text, ("Currently playing: " + name).substr(0, 127));
}

// ---- files given on the command line ----

class CommandLine : public MenuCommands {
public:
    void StartWith(std::vector<std::string> args) {
        tree.use_as_root();
        h.start_winmain(std::move(args));
    }
};

TEST_F(CommandLine, WaveFilesAreQueuedInTheOrderGivenAndPlay) {
    // A.WAV is the a.wav made in SetUp. It is found in spite of the letter case and queued as
    // spelled here, while the browser shows the name on disk.
    StartWith({tree.native("Music/b.wav"), tree.native("Music/A.WAV")});
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    EXPECT_EQ(QueueEntries(), (Entries{"C:\\Music\\b.wav", "C:\\Music\\A.WAV"}));
    EXPECT_EQ(NowPlaying(), "b");
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
    EXPECT_EQ(CurrentDirectory(), "C:\\Music");
    EXPECT_EQ(BrowserFiles(), (Entries{"a.wav", "b.wav"}));
    // This runs the clock past the end of b.wav, so the second entry must start by itself.
    h.advance(11000);
    EXPECT_EQ(NowPlaying(), "A");
}

TEST_F(CommandLine, AMidiFirstFileSwitchesTheKindAndTheOthersAreNamed) {
    // The first usable file fixes the kind. The wave after it is refused rather than switching the
    // player back, and gone.mid has the right extension but does not exist.
    StartWith({tree.native("Music/tune.mid"), tree.native("Music/a.wav"), tree.native("Music/gone.mid")});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(h.open_boxes().back().text,
              "These files were not opened: the kind chosen is Midi (.mid).\n" + tree.native("Music/a.wav") +
                  ": of another kind\n" + tree.native("Music/gone.mid") + ": not found");
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(QueueEntries(), Entries{"C:\\Music\\tune.mid"});
    EXPECT_EQ(NowPlaying(), "tune");
}

// Every pixel of a control's client area, row by row.
std::vector<COLORREF> Pixels(const orv::testing::Harness& h, HWND control) {
    // GetClientRect puts the top left corner at (0, 0), so the result holds width times height
    // colours, and two results are equal only if their sizes agree as well.
    RECT r{};
    h.call([&] { return GetClientRect(control, &r); });
    std::vector<COLORREF> pixels;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) pixels.push_back(h.color(control, int(x), int(y)));
    return pixels;
}

TEST_F(CommandLine, ControlsAreDrawnEnabledAgainOnceTheBoxCloses) {
    StartWith({tree.native("Music/missing.wav")});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    h.dismiss_box();
    const int ids[] = {IDC_EXIT, IDC_ADDALL, IDC_VOLUP, IDC_VOLDOWN, IDC_FILES, IDC_QUEUE};
    std::vector<std::vector<COLORREF>> shown;
    // These pixels are what the user sees right after the box closes. The forced repaint below
    // supplies the reference, so a control still showing a disabled look would differ from it.
    for (int id : ids) shown.push_back(Pixels(h, h.control(id)));
    for (int id : ids) {
        HWND control = h.control(id);
        h.call([&] { return InvalidateRect(control, nullptr, TRUE); });
    }
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_TRUE(Pixels(h, h.control(ids[i])) == shown[i]) << "control " << ids[i] << " was drawn stale";
}

// A box disables the main window: its controls take no input but keep their
// look; only the focus, which moves to the box, leaves its button.
TEST_F(MenuCommands, TheControlsKeepTheirLookWhileABoxIsOpen) {
    Start("Music");
    Command(IDC_ADDALL);
    // IDC_ADD is left out on purpose: it holds the focus, and its look may change when the focus
    // moves to the box.
    const int ids[] = {IDC_PLAY,    IDC_PAUSE,     IDC_SKIP,    IDC_STOP,  IDC_EXIT,  IDC_REMOVE,
                       IDC_ADDALL, IDC_VOLDOWN, IDC_VOLUP, IDC_FILES, IDC_QUEUE};
    ASSERT_EQ(h.focus(), h.control(IDC_ADD));
    std::vector<std::vector<COLORREF>> before;
    for (int id : ids) before.push_back(Pixels(h, h.control(id)));
    Command(IDM_PARAMETERS);
    ASSERT_EQ(h.open_boxes().size(), 1u);
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_TRUE(Pixels(h, h.control(ids[i])) == before[i]) << "control " << ids[i] << " changed its look";
    h.click(h.control(IDC_REMOVE));
    h.click_entry(h.control(IDC_FILES), BrowserIndex("a.wav"), 1);
    // Add All queued two entries. A click on Remove that got through the disabled window could
    // have taken one away.
    EXPECT_EQ(QueueEntries().size(), 2u) << "input reached the main window";
    EXPECT_EQ(h.open_boxes().size(), 1u);
}

TEST_F(CommandLine, NothingUsableLeavesTheUsualStart) {
    StartWith({tree.native("Music/missing.wav"), tree.native("Music"), tree.native("Music") + "/"});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    // The line about the chosen kind is absent because no file was accepted. Each path is repeated
    // as given, trailing slash included.
    EXPECT_EQ(h.open_boxes().back().text, "These files were not opened:\n" + tree.native("Music/missing.wav") +
                                              ": not found\n" + tree.native("Music") + ": a folder\n" +
                                              tree.native("Music") + "/: a folder");
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(CurrentDirectory(), "C:\\");
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
}

TEST_F(CommandLine, TheRootFolderAndAPathTooLongAreNamedForWhatTheyAre) {
    // The file name alone has 304 characters, more than the 260 of MAX_PATH. The file does not
    // exist either, so the length has to be judged before the search.
    const std::string too_long = tree.native("Music/") + std::string(300, 'q') + ".wav";
    StartWith({tree.native(""), too_long, tree.native("Music/gone.wav")});  // the tree is the root here
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(h.open_boxes().back().text, "These files were not opened:\n" + tree.native("") + ": a folder\n" + too_long +
                                              ": a path too long\n" + tree.native("Music/gone.wav") + ": not found");
    EXPECT_TRUE(QueueEntries().empty());
}

TEST_F(CommandLine, UrisOfNoLocalFileAreNamedAndNeverTakenForPaths) {
    // The last URI ends in Music/b.wav, which does exist in the tree, so dropping its host would
    // wrongly open that file. The kind comes from the second argument, the first usable one.
    StartWith({"http://example.org/a.wav", tree.native("Music/a.wav"), "file://elsewhere/Music/b.wav"});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(h.open_boxes().back().text,
              "These files were not opened: the kind chosen is Wave (.wav).\nhttp://example.org/a.wav: not a local "
              "file\nfile://elsewhere/Music/b.wav: not a local file");
    EXPECT_EQ(QueueEntries(), Entries{"C:\\Music\\a.wav"});
}

TEST_F(CommandLine, AFileOfNoKnownExtensionOrContentIsNamed) {
    // The RIFF start is shared with real media files, but the form type after it is TEXT, so the
    // first four bytes must not be enough to accept a file.
    tree.file("In/notes.txt", std::string("RIFF\x04\0\0\0TEXT", 12));
    StartWith({tree.native("In/notes.txt")});
    ASSERT_EQ(h.open_boxes().size(), 1u);
    EXPECT_EQ(h.open_boxes().back().text,
              "These files were not opened:\n" + tree.native("In/notes.txt") + ": not a wave, MIDI or video file");
    EXPECT_TRUE(QueueEntries().empty());
    EXPECT_EQ(PlayerFlags(), (Flags{0, 0, 0, 0, false}));
}

// Files handed over are taken by their extension in any letter case, and
// where it is unknown or wrong, by their first bytes.
const std::string kWaveBytes = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
const std::string kMidiBytes = std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14);
// Wave, RMID and AVI samples all begin with RIFF; the four characters at offset 8 tell them apart.
const std::string kRmidBytes = std::string("RIFF\x20\0\0\0RMIDdata", 16);
const std::string kAviBytes = std::string("RIFF\x20\0\0\0AVI LIST", 16);

// The order of the files matters: it is the order of the arguments and of the expected queue, and
// the first one settles the kind for the rest.
struct KindCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // in C:\In, with their bytes
    int checked;                                             // IDM_VIDEO, IDM_MIDI or IDM_WAVE
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class HandedOver : public CommandLine, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HandedOver, AreQueuedAsTheirKind) {
    const KindCase& c = GetParam();
    std::vector<std::string> args;
    Entries queued;
    for (const auto& [name, bytes] : c.files) {
        tree.file("In/" + name, bytes);
        args.push_back(tree.native("In/" + name));
        queued.push_back("C:\\In\\" + name);
    }
    StartWith(args);
    // An open box would mean that at least one file was refused.
    EXPECT_TRUE(h.open_boxes().empty()) << OpenBox();
    EXPECT_EQ(QueueEntries(), queued);
    EXPECT_EQ(Checks(), (std::vector<bool>{c.checked == IDM_VIDEO, c.checked == IDM_MIDI, c.checked == IDM_WAVE}));
    EXPECT_EQ(PlayerFlags(), (Flags{1, 0, 0, 0, true}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandedOver,
    ::testing::Values(
        KindCase{"MidiExtensionsInAnyCase",
                 {{"a.MIDI", "data"}, {"b.Kar", "data"}, {"c.rmi", "data"}, {"d.MID", "data"}, {"e.midi", "data"}},
                 IDM_MIDI},
        KindCase{"VideoExtensionsInAnyCase", {{"a.AVI", "data"}, {"b.DivX", "data"}, {"c.divx", "data"}}, IDM_VIDEO},
        KindCase{"WaveInCapitals", {{"A.WAV", "data"}}, IDM_WAVE},
        KindCase{"UnknownExtensionsByContent", {{"tune.dat", kMidiBytes}, {"song", kRmidBytes}}, IDM_MIDI},
        KindCase{"WrongExtensionsByContent", {{"clip.wav", kAviBytes}, {"film.mid", kAviBytes}, {"a.avi", "data"}},
                 IDM_VIDEO},
        KindCase{"WaveByContent", {{"take1", kWaveBytes}, {"take2.mid", kWaveBytes}}, IDM_WAVE}),
    orv::testing::CaseName());

}  // namespace
