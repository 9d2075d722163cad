// The MIDI reader on files laid out by hand: each event at its time by the
// tempo map, worked out here from how the file was made.
#include <gtest/gtest.h>

#include "platform/formats/midi_file.h"
#include "tests/mm/midi_files.h"
#include "tests/support/case_name.h"

namespace {

using namespace orv::testing;

orv::mm::MidiSequence read(const std::string& s, MCIERROR expected = 0) {
    orv::mm::MidiSequence out;
    EXPECT_EQ(orv::mm::read_midi_file(orv::mm::MemorySource({reinterpret_cast<const uint8_t*>(s.data()), s.size()}),
                                      out),
              expected);
    return out;
}

MidiTrack note_for(uint32_t ticks) { return MidiTrack().event(0, {0x90, 69, 100}).event(ticks, {0x80, 69, 0}); }

struct TimingCase {
    const char* name;
    std::string file;
    std::vector<uint64_t> note_times_us;  // of the note events, in order
    uint64_t length_us;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

const TimingCase kTimings[] = {
    {"default tempo", smf_file(0, 96, {note_for(96)}), {0, 500000}, 500000},
    // A tempo track's change applies to the notes of another track.
    {"tempo from another track",
     smf_file(1, 100, {MidiTrack().tempo(50, 1000000), note_for(150)}), {0, 250000 + 1000000}, 1250000},
    // A note on the tick of a change takes the old tempo's time; after it, the new one.
    {"note on the tick of a tempo change",
     smf_file(0, 100, {MidiTrack().event(0, {0x90, 60, 1}).tempo(100, 2000000).event(0, {0x80, 60, 0})
                           .event(100, {0x90, 61, 1})}),
     {0, 500000, 2500000}, 2500000},
    // Each pattern from the end of the one before, at the default tempo until its own change.
    {"format 2 in turn",
     smf_file(2, 100, {MidiTrack().tempo(0, 1000000).event(100, {0x90, 60, 1}), note_for(100)}),
     {1000000, 1000000, 1500000}, 1500000},
    {"SMPTE 30 frames of 10 ticks", smf_file(0, uint16_t(0xE20A), {note_for(600)}), {0, 2000000}, 2000000},
    // 29 is 29.97 frames a second.
    {"SMPTE drop frame", smf_file(0, uint16_t(0xE364), {note_for(3000)}), {0, 1001000}, 1001000},
    {"end of track after the last note", smf_file(0, 100, {note_for(100).ends(200)}), {0, 500000}, 1500000},
    // Damage common in files from the web, played as other players play it.
    {"no end of track", smf_file(0, 100, {note_for(100).unended()}), {0, 500000}, 500000},
    {"no end of track in either track",
     smf_file(1, 100, {MidiTrack().tempo(50, 1000000).unended(), note_for(150).unended()}), {0, 1250000}, 1250000},
    {"zero bytes after the end of track",
     smf_file(0, 100, {note_for(100).ends(100).then(std::string(6, '\0'))}), {0, 500000}, 1000000},
    {"events after the end of track", smf_file(0, 100, {note_for(100).then("\x10\x90\x45\x64\x00\xF1")}),
     {0, 500000}, 500000},
    // The cut falls within the note after the first: "\x64\x90\x46" is left of it.
    {"cut within its last event", cut_short(smf_file(0, 100, {note_for(100).event(100, {0x90, 70, 100})}), 5),
     {0, 500000}, 500000},
    {"cut within a tempo event",
     cut_short(smf_file(1, 100, {note_for(100), MidiTrack().tempo(300, 1000000)}), 6), {0, 500000}, 500000},
    {"cut within the last track's header", cut_short(smf_file(1, 100, {note_for(100), note_for(300)}), 18),
     {0, 500000}, 500000},
    {"more tracks declared than held",
     declaring_tracks(smf_file(1, 100, {MidiTrack().tempo(50, 1000000), note_for(150)}), 5), {0, 1250000}, 1250000},
    {"running status across meta and sysex events",
     smf_file(0, 100, {MidiTrack().event(0, {0x90, 69, 100}).event(50, {0xFF, 0x01, 1, 'x'}).event(50, {69, 0})
                           .event(0, {0xF0, 2, 0x7E, 0xF7}).event(100, {70, 100})}),
     {0, 500000, 1000000}, 1000000},
};

class MidiFileTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(MidiFileTiming, EachEventAtItsTime) {
    const orv::mm::MidiSequence s = read(GetParam().file);
    std::vector<uint64_t> times;
    for (const auto& e : s.events)
        if ((e.status & 0xE0) == 0x80) times.push_back(e.time_us);
    EXPECT_EQ(times, GetParam().note_times_us);
    EXPECT_EQ(s.length_us, GetParam().length_us);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileTiming, ::testing::ValuesIn(kTimings), CaseName());

TEST(MidiFile, KeepsWholeSysexMessagesAndChannelEventsInRunningStatus) {
    MidiTrack t;
    t.event(0, {0xF0, 3, 0x7E, 0x01, 0xF7}).event(0, {0xF0, 2, 0x43, 0x12}).event(0, {0xF7, 2, 0x10, 0xF7});
    t.event(0, {0xB0, 7, 90}).event(10, {10, 30});
    const orv::mm::MidiSequence s = read(smf_file(0, 100, {t}));
    ASSERT_EQ(s.events.size(), 3u);  // the divided message is not sent
    EXPECT_EQ(s.events[0].status, orv::mm::kMidiSysex);
    EXPECT_EQ(std::vector<uint8_t>(s.sysex.begin() + s.events[0].sysex_at,
                                   s.sysex.begin() + s.events[0].sysex_at + s.events[0].sysex_size),
              (std::vector<uint8_t>{0x7E, 0x01}));
    EXPECT_EQ(s.events[2].status, 0xB0);
    EXPECT_EQ(s.events[2].data1, 10);
    EXPECT_EQ(s.events[2].data2, 30);
    EXPECT_EQ(s.events[2].time_us, 50000u);
}

struct RefusedCase {
    const char* name;
    std::string file;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"first track cut within its first event", cut_short(smf_file(0, 100, {note_for(100)}), 10)},
    {"first track empty", smf_file(0, 100, {MidiTrack().unended()})},
    {"no track at all", cut_short(smf_file(0, 100, {note_for(100)}), 20)},
    // Only the end of the file excuses an event left unfinished.
    {"track ending within an event", smf_file(1, 100, {MidiTrack().event(0, {0x90, 69}).unended(), note_for(100)})},
    {"running status before any status", smf_file(0, 100, {MidiTrack().event(0, {0xFF, 0x01, 1, 'x'}).event(0, {69, 1})})},
    {"a cut track with a wrong byte", cut_short(smf_file(0, 100, {note_for(100).event(0, {0x90, 0x90})}), 4)},
};

class MidiFileRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(MidiFileRefused, GivesNoEvents) {
    const orv::mm::MidiSequence s = read(GetParam().file, MCIERR_INVALID_FILE);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.length_us, 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileRefused, ::testing::ValuesIn(kRefused), CaseName());

}  // namespace
