// The tone timeline and the music language: durations, frequencies, state kept between texts,
// the waiting rules of the two modes, the bounded queue, stopping, and refused texts.
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/headless_console.h"

namespace {

constexpr double Near_s = 1e-9;

struct Heard {
  double frequency_hz;
  double sounding_s;
  double silent_s;
};

void ExpectSounds(const std::vector<ToneEvent>& log, const std::vector<Heard>& expected) {
  ASSERT_EQ(log.size(), expected.size());
  double start_s = log.empty() ? 0 : log.front().start_s;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("sound " + std::to_string(i));
    EXPECT_EQ(log[i].frequency_hz, expected[i].frequency_hz);
    EXPECT_NEAR(log[i].sounding_s, expected[i].sounding_s, Near_s);
    EXPECT_NEAR(log[i].silent_s, expected[i].silent_s, Near_s);
    EXPECT_NEAR(log[i].start_s, start_s, 1e-6);  // each sound follows the one before
    start_s = log[i].End();
  }
}

// Thirty-second notes at tempo 220: 240 / (220 x 32) s.
constexpr double RunNote_s = 240.0 / (220.0 * 32.0);

TEST(MusicText, BallRunPlaysFourteenLegatoNotesWhileTheCallerGoesOn) {
  HeadlessConsole console;
  ASSERT_EQ(PlayMusic("MB ML T220 L32 o1 CDEFGAB o2 CDEFGAB"), Status::Ok);
  EXPECT_EQ(console.Seconds(), 0.0);
  std::vector<Heard> expected;
  for (const double hz : {131, 147, 165, 175, 196, 220, 247, 262, 294, 330, 349, 392, 440, 494}) {
    expected.push_back({hz, RunNote_s, 0});
  }
  ExpectSounds(console.host.toneLog, expected);
}

TEST(MusicText, WinJingleEndsOnADoublyDottedQuarter) {
  HeadlessConsole console;
  ASSERT_EQ(PlayMusic("MBMNT150o3L8<G>CL16ECL8<G>ECL16ECL8<G>ECL16ECL8<G>CL4EC.."), Status::Ok);
  // G of octave 2 is 392 Hz, C and E of octave 3 are 523 and 659 Hz; an eighth at tempo 150 is
  // 0.2 s, a sixteenth 0.1 s, a quarter 0.4 s, and the doubly dotted quarter 0.7 s.
  const double g = 392, c = 523, e = 659;
  const std::vector<std::pair<double, double>> notes = {
      {g, 0.2}, {c, 0.2}, {e, 0.1}, {c, 0.1}, {g, 0.2}, {e, 0.2}, {c, 0.2}, {e, 0.1}, {c, 0.1},
      {g, 0.2}, {e, 0.2}, {c, 0.2}, {e, 0.1}, {c, 0.1}, {g, 0.2}, {c, 0.2}, {e, 0.4}, {c, 0.7}};
  std::vector<Heard> expected;
  for (const auto& [hz, length_s] : notes) expected.push_back({hz, length_s * 7 / 8, length_s / 8});
  ExpectSounds(console.host.toneLog, expected);
  EXPECT_NEAR(console.host.toneLog.back().End(), 3.7, 1e-9);
  const MusicState& state = Model().tones.music;
  EXPECT_EQ(state.defaultLength, 4);
  EXPECT_EQ(state.tempo, 150);
  EXPECT_EQ(state.octave, 3);
  EXPECT_EQ(state.mode, MusicMode::Background);
}

struct NoteCase {
  const char* text;
  double frequency_hz;  // 0 for a rest
  double length_s;      // the whole length of the note or rest
  double soundingShare;
};

class MusicNote : public testing::TestWithParam<NoteCase> {};

TEST_P(MusicNote, SoundsAsWorkedOut) {
  HeadlessConsole console;
  const NoteCase& c = GetParam();
  ASSERT_EQ(PlayMusic(std::string("MB ") + c.text), Status::Ok);
  const double sounding_s = c.frequency_hz == 0 ? 0 : c.length_s * c.soundingShare;
  ExpectSounds(console.host.toneLog, {{c.frequency_hz, sounding_s, c.length_s - sounding_s}});
}

// Start state: tempo 120 (a quarter is 0.5 s), length 4, octave 4, normal articulation.
INSTANTIATE_TEST_SUITE_P(
    Notes, MusicNote,
    testing::Values(NoteCase{"O2 A", 440, 0.5, 7.0 / 8}, NoteCase{"O2 C", 262, 0.5, 7.0 / 8},
                    NoteCase{"O4 C", 1047, 0.5, 7.0 / 8}, NoteCase{"C", 1047, 0.5, 7.0 / 8},
                    NoteCase{"o6 b", 7902, 0.5, 7.0 / 8}, NoteCase{"O0 C", 65, 0.5, 7.0 / 8},
                    NoteCase{"O0 < C", 65, 0.5, 7.0 / 8}, NoteCase{"O6 > C", 4186, 0.5, 7.0 / 8},
                    NoteCase{"O3 > < > A", 1760, 0.5, 7.0 / 8},
                    NoteCase{"O2 A#", 466, 0.5, 7.0 / 8}, NoteCase{"O2 A+", 466, 0.5, 7.0 / 8},
                    NoteCase{"O2 B-", 466, 0.5, 7.0 / 8}, NoteCase{"O2 G+", 415, 0.5, 7.0 / 8},
                    NoteCase{"N34", 440, 0.5, 7.0 / 8}, NoteCase{"N1", 65, 0.5, 7.0 / 8},
                    NoteCase{"N84", 7902, 0.5, 7.0 / 8}, NoteCase{"N0", 0, 0.5, 0},
                    NoteCase{"P4", 0, 0.5, 0}, NoteCase{"P8.", 0, 0.375, 0},
                    NoteCase{"C8", 1047, 0.25, 7.0 / 8}, NoteCase{"C8.", 1047, 0.375, 7.0 / 8},
                    NoteCase{"C2..", 1047, 1.75, 7.0 / 8}, NoteCase{"ML C", 1047, 0.5, 1.0},
                    NoteCase{"MS C", 1047, 0.5, 3.0 / 4}, NoteCase{"T60 L2 C", 1047, 2.0, 7.0 / 8},
                    NoteCase{"t255 l64 c", 1047, 240.0 / (255 * 64), 7.0 / 8},
                    NoteCase{"L16 C4", 1047, 0.5, 7.0 / 8}, NoteCase{"P0 L8 N0", 0, 0.25, 0}));

TEST(MusicText, StateHoldsFromOneTextToTheNext) {
  HeadlessConsole console;
  ASSERT_EQ(PlayMusic("MB ML T200 O5 L8"), Status::Ok);
  EXPECT_TRUE(console.host.toneLog.empty());
  ASSERT_EQ(PlayMusic("C"), Status::Ok);
  // Octave 5 C is 2093 Hz; an eighth at tempo 200 is 0.15 s, legato.
  ExpectSounds(console.host.toneLog, {{2093, 0.15, 0}});
}

TEST(MusicText, EmptyTextPlaysNothingAndChangesNothing) {
  HeadlessConsole console;
  ASSERT_EQ(PlayMusic("MB T200 O2"), Status::Ok);
  for (const char* text : {"", "   "}) {
    ASSERT_EQ(PlayMusic(text), Status::Ok);
    EXPECT_TRUE(console.host.toneLog.empty());
    const MusicState& state = Model().tones.music;
    EXPECT_EQ(state.tempo, 200);
    EXPECT_EQ(state.octave, 2);
    EXPECT_EQ(state.defaultLength, 4);
    EXPECT_EQ(state.mode, MusicMode::Background);
  }
}

// A host that notes when each sound was handed over.
struct RecordingHost : HeadlessHost {
  RecordingHost() : HeadlessHost(TestOptions()) {}
  void PlaySound(const ToneEvent& tone) override {
    queuedAt_s.push_back(NowMonotonic());
    HeadlessHost::PlaySound(tone);
  }
  std::vector<double> queuedAt_s;
};

struct RecordingConsole {
  RecordingConsole() { StartConsole(host); }
  ~RecordingConsole() { StopConsole(); }
  RecordingHost host;
};

TEST(ToneQueue, ForegroundMusicRunsAtMostOneSoundAhead) {
  RecordingConsole console;
  // Four quarters of 0.5 s: C and D go at once, E once C has ended, F once D has ended, and the
  // call returns when only F is left, as it starts at 1.5 s.
  ASSERT_EQ(PlayMusic("MF T120 L4 CDEF"), Status::Ok);
  EXPECT_NEAR(console.host.NowMonotonic(), 1.5, 1e-6);
  const std::vector<double> expected = {0, 0, 0.5, 1.0};
  ASSERT_EQ(console.host.queuedAt_s.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(console.host.queuedAt_s[i], expected[i], 1e-6) << "note " << i;
  }
}

TEST(ToneQueue, ForegroundTonesWaitForAllButOneEarlierSound) {
  RecordingConsole console;
  // 18.2 ticks are one second; the mode starts as foreground.
  const std::vector<double> returnsAt_s = {0, 0, 1, 2};
  for (const double expected_s : returnsAt_s) {
    ASSERT_EQ(PlayTone(440, 18.2), Status::Ok);
    EXPECT_NEAR(console.host.NowMonotonic(), expected_s, 1e-6);
  }
  for (std::size_t i = 0; i < returnsAt_s.size(); ++i) {
    EXPECT_NEAR(console.host.toneLog[i].start_s, static_cast<double>(i), 1e-6);
  }
}

TEST(ToneQueue, BackgroundCallerWaitsOnlyForRoomInAFullQueue) {
  RecordingConsole console;
  // Forty notes: 32 fill the queue at once; each further one waits for the oldest to end, so
  // the call returns when the eighth note ends.
  const double note_s = 240.0 / (255 * 64);
  ASSERT_EQ(PlayMusic("MB T255 L64 " + std::string(40, 'C')), Status::Ok);
  EXPECT_NEAR(console.host.NowMonotonic(), 8 * note_s, 1e-6);
  ASSERT_EQ(console.host.queuedAt_s.size(), 40u);
  EXPECT_EQ(console.host.queuedAt_s[31], 0.0);
  EXPECT_NEAR(console.host.queuedAt_s[32], note_s, 1e-6);
  EXPECT_NEAR(console.host.toneLog[39].start_s, 39 * note_s, 1e-6);
  EXPECT_LE(Model().tones.queued.size(), 32u);
}

TEST(ToneQueue, LengthZeroStopsAndEmptiesTheQueue) {
  HeadlessConsole console;
  ASSERT_EQ(PlayMusic("MB"), Status::Ok);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlayTone(500, 18.2), Status::Ok);
  EXPECT_EQ(Model().tones.queued.size(), 3u);
  ASSERT_EQ(PlayTone(500, 0), Status::Ok);
  EXPECT_TRUE(Model().tones.queued.empty());
  // The next tone starts now instead of after the three that were dropped.
  ASSERT_EQ(PlayTone(800, 9.1), Status::Ok);
  EXPECT_EQ(console.host.toneLog.back().frequency_hz, 800);
  EXPECT_NEAR(console.host.toneLog.back().start_s, 0, 1e-9);
  EXPECT_NEAR(console.host.toneLog.back().sounding_s, 0.5, 1e-9);
}

struct RefusalCase {
  const char* text;
  const char* fault;  // part of the message that names the fault
};

class MusicRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(MusicRefusal, QueuesNothingAndKeepsTheState) {
  HeadlessConsole console;
  SetErrorTrap(true);
  const RefusalCase& c = GetParam();
  // The faults sit after valid commands: nothing before them may sound or stick.
  EXPECT_EQ(PlayMusic(std::string("MB T200 O2 L8 CDE ") + c.text), Status::IllegalFunctionCall);
  EXPECT_TRUE(console.host.toneLog.empty());
  EXPECT_TRUE(Model().tones.queued.empty());
  const MusicState& state = Model().tones.music;
  EXPECT_EQ(state.tempo, 120);
  EXPECT_EQ(state.octave, 4);
  EXPECT_EQ(state.defaultLength, 4);
  EXPECT_EQ(state.mode, MusicMode::Foreground);
}

TEST_P(MusicRefusal, UntrappedStopsTheProgramNamingTheFault) {
  const RefusalCase& c = GetParam();
  EXPECT_EXIT(
      {
        HeadlessConsole console;
        PlayMusic(std::string("MB ") + c.text);
      },
      testing::ExitedWithCode(1), c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MusicRefusal,
    testing::Values(RefusalCase{"X", "invalid command 'X'"}, RefusalCase{"B#", "B#"},
                    RefusalCase{"C-", "C-"}, RefusalCase{"E+", "E#"}, RefusalCase{"F-", "F-"},
                    RefusalCase{"L0", "L0 out of range"}, RefusalCase{"L65", "L65"},
                    RefusalCase{"T31", "T31"}, RefusalCase{"T256", "T256"}, RefusalCase{"O7", "O7"},
                    RefusalCase{"N85", "N85"}, RefusalCase{"P65", "P65"},
                    RefusalCase{"C0", "note length 0"}, RefusalCase{"C65", "note length 65"},
                    RefusalCase{"MX", "MX"}, RefusalCase{"M", "M without"},
                    RefusalCase{"T", "missing number after T"}, RefusalCase{"O", "after O"},
                    RefusalCase{"N", "after N"}, RefusalCase{"P", "after P"},
                    RefusalCase{"L", "after L"}, RefusalCase{"C;", "';'"},
                    RefusalCase{"T99999999999", "T99999999999 out of range"},
                    RefusalCase{"O2 .", "'.'"}));

TEST(ToneRefusal, FrequencyAndLengthOutsideTheirRanges) {
  HeadlessConsole console;
  SetErrorTrap(true);
  EXPECT_EQ(PlayTone(36, 1), Status::IllegalFunctionCall);
  EXPECT_EQ(PlayTone(36.9, 1), Status::IllegalFunctionCall);
  EXPECT_EQ(PlayTone(32768, 1), Status::IllegalFunctionCall);
  EXPECT_EQ(PlayTone(440, -1), Status::IllegalFunctionCall);
  EXPECT_EQ(PlayTone(std::nan(""), 1), Status::IllegalFunctionCall);
  EXPECT_TRUE(console.host.toneLog.empty());
  ASSERT_EQ(PlayMusic("MB"), Status::Ok);
  EXPECT_EQ(PlayTone(37, 1), Status::Ok);
  EXPECT_EQ(PlayTone(32767, 1), Status::Ok);
  EXPECT_EQ(console.host.toneLog.size(), 2u);
}

}  // namespace
