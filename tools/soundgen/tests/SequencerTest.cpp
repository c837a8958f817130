#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tools/soundgen/Chord.h"
#include "tools/soundgen/Sequencer.h"

namespace pawlish {
namespace {

TEST(ChordTest, NoteNamesAndChordSymbols) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case& c : {Case{"C4", 60}, Case{"A4", 69}, Case{"Bb3", 58}, Case{"F#5", 78}, Case{"Cb4", 59},
                        Case{"B#3", 60}, Case{"C-1", 0}})
    EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
  for (const char* bad : {"H4", "C", "C#", "Cx4", "", "c4"})
    EXPECT_THROW(NoteNumber(bad), std::invalid_argument) << bad;
  EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
  EXPECT_NEAR(NoteFrequency(57), 220.0, 1e-9);

  // Two chords in a bar share it; the voicing keeps every tone within one octave over `low`.
  const std::vector<Chord> chords = Progression("Fmaj7 | Gm7 C7 | Bb", 4);
  ASSERT_EQ(chords.size(), 4u);
  EXPECT_EQ(chords[1].beat, 4.0);
  EXPECT_EQ(chords[1].beats, 2.0);
  EXPECT_EQ(chords[2].beat, 6.0);
  EXPECT_EQ(chords[3].beat, 8.0);
  EXPECT_EQ(chords[0].VoicingFrom(60), (std::vector<int>{65, 69, 60, 64}));
  EXPECT_EQ(chords[3].RootFrom(40), 46);
  EXPECT_THROW(Progression("Fxyz", 4), std::invalid_argument);
}

TEST(SequencerTest, PhrasesPlaceNotesChordsAndRests) {
  Track t;
  const double end = t.Phrase(8, "C5:.5 r:.5 [C4 E4 G4]:1 A4:2! |", 0.5f);
  EXPECT_EQ(end, 12.0);
  ASSERT_EQ(t.notes.size(), 5u);
  EXPECT_EQ(t.notes[0].beat, 8.0);
  EXPECT_EQ(t.notes[0].pitch, 72.0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.notes[static_cast<size_t>(i)].beat, 9.0);
  EXPECT_EQ(t.notes[4].beats, 2.0);
  EXPECT_FLOAT_EQ(t.notes[4].velocity, 0.65f);

  // A miscounted bar is caught at its bar line instead of shifting the rest of the tune.
  Track miscounted;
  EXPECT_THROW(miscounted.Phrase(0, "C5:1 D5:1 E5:1 | F5:1", 0.5f), std::invalid_argument);
  EXPECT_THROW(miscounted.Phrase(0, "C5", 0.5f), std::invalid_argument);
  EXPECT_THROW(miscounted.Phrase(0, "[C5 E5:1", 0.5f), std::invalid_argument);
}

TEST(SequencerTest, SwingDelaysOnlyTheOffBeats) {
  const Sequencer straight(120.0, 4, 1, 0.5), swung(120.0, 4, 1, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(straight.SecondsAt(1.5), 0.75);
  EXPECT_DOUBLE_EQ(swung.SecondsAt(1.0), 0.5);
  EXPECT_NEAR(swung.SecondsAt(1.5), 0.5 + 0.5 * 2.0 / 3.0, 1e-12);
  EXPECT_DOUBLE_EQ(swung.SecondsAt(2.0), 1.0);
  // 126 bpm is 21000 samples a beat: the loop is exactly its bars long.
  EXPECT_EQ(Sequencer(126.0, 4, 24, 0.58).LoopFrames(), 24u * 4u * 21000u);
}

// A note struck just before the loop ends must ring on at the start of the loop, exactly as it
// would if the loop were played twice in a row; otherwise every repeat starts with a gap.
TEST(SequencerTest, TailsOfTheLastNotesRingOnAtTheStart) {
  Sequencer seq(120.0, 4, 1, 0.5);  // 2 s
  const Instrument tone = [](double, double, float, uint64_t) {
    Signal s = Signal::Seconds(1.0);
    for (size_t i = 0; i < s.Size(); ++i) s[i] = 0.5f;
    return s;
  };
  Track& t = seq.AddTrack(tone, 1.0f, 0.0f, 0.0f);
  t.timingJitter = 0.0;
  t.velocityJitter = 0.0f;
  t.Add(3.5, 0.5, 60, 1.0f);  // at 1.75 s, 1 s long: 0.75 s of it belongs to the next repeat
  const StereoSignal out = seq.Render(1, 0.5f, 0.5f);
  ASSERT_EQ(out.left.Size(), 2u * SAMPLE_RATE);
  EXPECT_FLOAT_EQ(out.left[0], 0.5f);
  EXPECT_FLOAT_EQ(out.left[static_cast<size_t>(0.74 * SAMPLE_RATE)], 0.5f);
  EXPECT_FLOAT_EQ(out.left[static_cast<size_t>(0.76 * SAMPLE_RATE)], 0.0f);
  EXPECT_FLOAT_EQ(out.left[static_cast<size_t>(1.8 * SAMPLE_RATE)], 0.5f);
  EXPECT_FLOAT_EQ(out.right[0], out.left[0]);  // centred
}

}  // namespace
}  // namespace pawlish
