// The scripted routine: its timing and order of play driven cycle by cycle, and its table read
// against the rows, stances and motifs it is composed from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "motion/keyframes_routine.h"
#include "tests/motion/keyframe_rows.h"
#include "tests/motion/motion_driver.h"

namespace {

// Checks the scripted routine that Action::ActionZokPLMK plays from the kZokPLMKFrames table, both
// by stepping it one call per cycle through the motion driver and by reading the table directly.
// PlayOrder and LengthsInOrderOfPlay describe the expected sequence of phases and each keyframe's
// length. The stepped tests compare the phases visited, and the calls spent in each, against those
// two lists. The table tests check that rows chain in that order, and that anchor rows, exact
// zeros and the repeated stepping motifs match value by value. The routine keeps its position in
// mZokPLMKPhase, so it can be left and resumed.
constexpr MotionFn kRoutine = &Action::ActionZokPLMK;
constexpr PhaseField kPhase = &Action::mZokPLMKPhase;
// The near-zero target the table uses for a joint that should move to about zero; an exact 0 means
// hold instead, as the zero test below checks.
constexpr double Z = 0.0001;

// 0 to 102, 200, 103 to 128, 199, 129 to 197.
std::vector<int> PlayOrder() {
  // Phases 200 and 199 are played out of numeric order, each slotted between two ordinary phases.
  // The order has 103 + 1 + 26 + 1 + 69 = 200 entries, one per table row, and 198 is never used.
  std::vector<int> order;
  for (int p = 0; p <= 102; ++p) order.push_back(p);
  order.push_back(200);
  for (int p = 103; p <= 128; ++p) order.push_back(p);
  order.push_back(199);
  for (int p = 129; p <= 197; ++p) order.push_back(p);
  return order;
}

// Keyframe lengths in order of play, written as the routine's groups: a pattern and how many
// times it repeats.
std::vector<double> LengthsInOrderOfPlay() {
  // Expanded, the groups give 200 lengths, one per entry of PlayOrder, summing to 4744 cycles. For
  // example, the first three groups give 10 for phase 0, eighteen 5s for phases 1 to 18, then 50,
  // 40, 80 and 10 for phases 19 to 22.
  const std::vector<std::pair<std::vector<double>, int>> groups = {
      {{10}, 1},          {{5}, 18},  {{50, 40, 80, 10}, 1}, {{5, 4, 5}, 8},
      {{50, 75}, 1},      {{25}, 6},  {{50, 25}, 3},         {{25, 50, 25}, 1},
      {{50}, 22},         {{25}, 3},  {{50}, 1},             {{25}, 22},
      {{50, 25}, 1},      {{10}, 1},  {{5}, 18},             {{25, 100, 10}, 1},
      {{5, 4, 5}, 8},     {{25, 75}, 1}, {{25}, 6},          {{50, 25}, 3},
      {{25}, 3},          {{40, 50, 50, 50}, 2},             {{25}, 4},
      {{50, 25, 50, 25, 25}, 1},      {{40, 10, 75}, 1},     {{75}, 3},
  };
  std::vector<double> lengths;
  for (const auto& [pattern, times] : groups) {
    for (int i = 0; i < times; ++i) lengths.insert(lengths.end(), pattern.begin(), pattern.end());
  }
  return lengths;
}

// Null when the table has no row for the phase, as for 198.
const KeyFrame* Row(int phase) { return FindRow(kZokPLMKFrames, phase); }

using Legs = std::array<double, 12>;  // lle1 rle1 ... lle6 rle6
// Copies pose columns 10 to 21, the twelve leg joints; columns 0 to 9 are head and arms.
Legs LegsOf(const KeyFrame& f) {
  Legs legs{};
  std::copy(f.pose.begin() + 10, f.pose.end(), legs.begin());
  return legs;
}

// Mixes in MotionDriver, so the tests reach its action object, its counter and its stepping
// helpers.
class RoutineTest : public ::testing::Test, protected MotionDriver {};

TEST_F(RoutineTest, AWholeRunPlaysEveryKeyframeInOrderAndIsTrueOnceAtTheEnd) {
  const auto calls = RunToEnd(kRoutine, kPhase, 6000);
  // One call per cycle: 4744 is the sum of every keyframe length in play order.
  ASSERT_EQ(calls.size(), 4744u);
  for (std::size_t i = 0; i + 1 < calls.size(); ++i) ASSERT_FALSE(calls[i].done) << i;
  EXPECT_TRUE(calls.back().done);
  EXPECT_EQ(calls.back().phaseBefore, 197);
  // After the final keyframe the stored phase is back at 0.
  EXPECT_EQ(action.mZokPLMKPhase, 0);

  std::vector<int> expected = PlayOrder();
  // The trailing 0 is the phase the last call leaves, taken from row 197's next phase.
  expected.push_back(0);
  EXPECT_EQ(PhasesVisited(calls), expected);
  for (const MotionCall& call : calls) {
    // No row exists for 198, so no call may step into it.
    ASSERT_NE(call.phaseAfter, 198);
    ASSERT_FALSE(call.text.empty()) << "phase " << call.phaseBefore;
  }

  // From rest the left shoulder pitch goes to 90 (sent negated) in 10 cycles.
  EXPECT_DOUBLE_EQ(ItemValue(calls.front().text, "lae1"), -7.854);

  // A call after the end starts the routine again from its first keyframe.
  const MotionCall again = Step(kRoutine, kPhase);
  // The stored phase is 0 again, so this extra call enters keyframe 0 afresh instead of returning
  // done.
  EXPECT_EQ(again.phaseBefore, 0);
  EXPECT_FALSE(again.done);
}

TEST_F(RoutineTest, EachKeyframeLastsItsLengthInCalls) {
  const auto calls = RunToEnd(kRoutine, kPhase, 6000);
  std::vector<double> callsPerKeyframe;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // A new count starts whenever the phase before the call changes, so each run of equal phases
    // is one keyframe's calls.
    if (i == 0 || calls[i].phaseBefore != calls[i - 1].phaseBefore) callsPerKeyframe.push_back(0);
    ++callsPerKeyframe.back();
  }
  EXPECT_EQ(callsPerKeyframe, LengthsInOrderOfPlay());

  std::map<double, int> perLength;
  // Counts table rows per length; the nine expected counts add up to 200, the row count.
  for (const KeyFrame& f : kZokPLMKFrames) ++perLength[f.cycles];
  const std::map<double, int> expected{{4, 16}, {5, 68},  {10, 5}, {25, 58}, {40, 4},
                                       {50, 41}, {75, 6}, {80, 1}, {100, 1}};
  EXPECT_EQ(perLength, expected);
}

TEST(RoutineTable, RowsChainInOrderOfPlayAndEndAtPhase197) {
  const std::vector<int> order = PlayOrder();
  ASSERT_EQ(kZokPLMKFrames.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const KeyFrame* row = Row(order[i]);
    ASSERT_NE(row, nullptr) << order[i];
    // Each row must name the next phase in play order, and the last row (197) must point back to 0
    // so a finished routine restarts.
    EXPECT_EQ(row->nextPhase, i + 1 < order.size() ? order[i + 1] : 0) << "phase " << order[i];
  }
  EXPECT_EQ(Row(198), nullptr);
}

TEST(RoutineTable, AnchorRowsMatchValueByValue) {
  struct Case {
    int phase;
    int next;
    double cycles;
    const char* pose;  // he2 he1 | arms | legs
  };
  // Rows sampled at the start, at the first stepping motifs, on both sides of the out-of-order
  // phases 200 and 199, and at the end.
  const Case cases[] = {
      {0, 1, 10,
       "0.0001 0.0001  90 0.0001 30 -90 0.0001 0.0001 -80 0.0001 "
       "0.0001 0.0001 0.0001 0.0001 -30 -30 60 60 -30 -30 0.0001 0.0001"},
      {1, 2, 5,
       "0.0001 0.0001  90 0.0001 30 -90 0.0001 0.0001 -80 0.0001 "
       "0.0001 0.0001 0.0001 0.0001 -30 -35 60 70 -30 -35 0.0001 0.0001"},
      {2, 3, 5,
       "0.0001 0.0001  90 0.0001 30 -90 0.0001 0.0001 -80 0.0001 "
       "0.0001 0.0001 0.0001 -10 -30 -35 60 70 -30 -35 -6.1 0.0001"},
      {3, 4, 5,
       "0.0001 0.0001  90 0.0001 30 -90 0.0001 0.0001 -80 0.0001 "
       "0.0001 0.0001 0.0001 0.0001 -30 -30 60 60 -30 -30 0.0001 0.0001"},
      {21, 22, 80,
       "0.0001 0.0001  100 100 90 -20 0.0001 0.0001 0 80 "
       "0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001"},
      {24, 25, 4,
       "0.0001 0.0001  100 100 90 -20 0.0001 0.0001 0 80 "
       "0.0001 0.0001 10 0.0001 -35 -30 70 60 -35 -30 0.0001 6.1"},
      {102, 200, 25,
       "0.0001 0.0001  90 -90 50 0.0001 0.0001 0.0001 -90 0.0001 "
       "0.0001 0.0001 20 -20 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 -20 20"},
      {200, 103, 25,
       "0.0001 0.0001  90 90 50 -50 0.0001 0.0001 -90 90 "
       "0.0001 0.0001 20 -20 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 -20 20"},
      {103, 104, 25,
       "0.0001 0.0001  90 90 50 -50 0.0001 0.0001 -90 90 "
       "0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001"},
      {128, 199, 5,
       "0.0001 0.0001  90 0.0001 30 -90 90 -90 -80 0.0001 "
       "0.0001 0.0001 0.0001 0.0001 -30 -30 60 60 -30 -30 0.0001 0.0001"},
      {199, 129, 5,
       "0.0001 0.0001  90 0.0001 30 -90 90 -90 -80 0.0001 "
       "0.0001 0.0001 0.0001 0.0001 -30 -35 60 70 -30 -35 0.0001 0.0001"},
      {129, 130, 5,
       "0.0001 0.0001  90 0.0001 30 -90 90 -90 -80 0.0001 "
       "0.0001 0.0001 0.0001 -10 -30 -35 60 70 -30 -35 -6.1 0.0001"},
      {197, 0, 75,
       "0.0001 -45  90 90 0.0001 0.0001 0.0001 0.0001 -25 25 "
       "0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001 0.0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    const KeyFrame* row = Row(c.phase);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nextPhase, c.next);
    EXPECT_EQ(row->cycles, c.cycles);
    ExpectPose(*row, PoseValues(c.pose));
  }
}

// An exact 0 holds a joint, so it appears only where a hold is meant; every other target of
// about zero is 0.0001, or 0.001 in a few places.
TEST(RoutineTable, ExactZerosOnlyWhereAJointIsHeld) {
  // Column indices into the 22-value pose, in the table's order: he2, he1, then arms, then legs.
  constexpr int rae2 = 5, lae4 = 8, rae4 = 9, lle2 = 12, lle3 = 14, rle5 = 19;
  // (phase, column) pairs whose target is an exact 0 by design; phases 21 to 46 all hold lae4.
  std::set<std::pair<int, int>> held{{19, rae2}, {50, rae4}, {53, rae4}};
  for (int p = 21; p <= 46; ++p) held.insert({p, lae4});
  // Pairs that carry 0.001 instead of 0.0001; phase 88 uses it on every column from lle3 to rle5.
  std::set<std::pair<int, int>> milli{{20, lae4}, {142, lle2}};
  for (int j = lle3; j <= rle5; ++j) milli.insert({88, j});

  for (const auto& [phase, joint] : held) EXPECT_EQ(Row(phase)->pose[joint], 0.0) << phase;
  for (const auto& [phase, joint] : milli) EXPECT_EQ(Row(phase)->pose[joint], 0.001) << phase;
  for (const KeyFrame& f : kZokPLMKFrames) {
    for (int j = 0; j < 22; ++j) {
      const double v = f.pose[j];
      // Values of magnitude 0.01 or more are real targets. Anything smaller that is not listed
      // above must be exactly Z, so an unintended exact 0 (a hold) fails here.
      if (std::abs(v) >= 0.01 || held.count({f.phase, j}) || milli.count({f.phase, j})) continue;
      EXPECT_EQ(v, Z) << "phase " << f.phase << " column " << j;
    }
  }
}

TEST(RoutineTable, SteppingMotifsBendShiftAndStandWithTheUpperBodyHeld) {
  // Leg columns run lle1, rle1 … lle6, rle6. Stand is hip pitch -30, knee 60 and ankle pitch -30
  // on both sides. The bent poses deepen one side to -35, 70, -35. The shift poses add rle2 -10
  // with lle6 -6.1, or lle2 10 with rle6 6.1.
  const Legs stand{Z, Z, Z, Z, -30, -30, 60, 60, -30, -30, Z, Z};
  const Legs rightBent{Z, Z, Z, Z, -30, -35, 60, 70, -30, -35, Z, Z};
  const Legs rightShift{Z, Z, Z, -10, -30, -35, 60, 70, -30, -35, -6.1, Z};
  const Legs leftBent{Z, Z, Z, Z, -35, -30, 70, 60, -35, -30, Z, Z};
  const Legs leftShift{Z, Z, 10, Z, -35, -30, 70, 60, -35, -30, Z, 6.1};
  // Phase 142 is a stand whose lle2 is 0.001, matching the milli set of the zero test.
  Legs stand142 = stand;
  stand142[2] = 0.001;

  // The second right-hand run follows play order, not numbers: 114 to 128, then 199, then 129 and
  // 130, 18 phases in all.
  std::vector<int> right2;
  for (int p = 114; p <= 128; ++p) right2.push_back(p);
  right2.insert(right2.end(), {199, 129, 130});
  struct Run {
    int opening;             // the keyframe before the motifs, whose head and arms they keep
    std::vector<int> phases;
    std::array<Legs, 3> motif;
  };
  const Run runs[] = {
      {0, {}, {rightBent, rightShift, stand}},
      {22, {}, {leftBent, leftShift, stand}},
      {113, right2, {rightBent, rightShift, stand}},
      {133, {}, {leftBent, leftShift, stand}},
  };
  for (const Run& run : runs) {
    std::vector<int> phases = run.phases;
    if (phases.empty()) {
      // Without explicit phases, a run is the consecutive phases after its opening: 18 after 0
      // (the {5}x18 group) and 24 otherwise (the {5,4,5}x8 groups).
      const int count = run.opening == 0 ? 18 : 24;
      for (int i = 1; i <= count; ++i) phases.push_back(run.opening + i);
    }
    const KeyFrame* opening = Row(run.opening);
    for (std::size_t i = 0; i < phases.size(); ++i) {
      SCOPED_TRACE(phases[i]);
      const KeyFrame* row = Row(phases[i]);
      // i % 3 walks bent, shift, stand; phase 142 is i = 8 in the run after 133, so it is a stand.
      const Legs expected = phases[i] == 142 ? stand142 : run.motif[i % 3];
      EXPECT_EQ(LegsOf(*row), expected);
      // Columns 0 to 9 (head and arms) must stay as in the opening keyframe.
      EXPECT_TRUE(std::equal(row->pose.begin(), row->pose.begin() + 10, opening->pose.begin()));
    }
  }
}

TEST(RoutineTable, TheSecondHalfRepeatsTheHalfCrouchGestures) {
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(175 + i);
    // Phases 175 to 186 repeat the whole poses of 64 to 75.
    EXPECT_EQ(Row(175 + i)->pose, Row(64 + i)->pose);
  }
}

TEST_F(RoutineTest, ARoutineLeftPartWayResumesAtItsStoredPhase) {
  // Stops once the stored phase reaches 120, leaving the routine part-way through.
  StepUntilPhase(kRoutine, kPhase, 120, 6000);
  ASSERT_EQ(action.mZokPLMKPhase, 120);
  // The decision runs something else for a while, then returns to the routine.
  counter = 1;
  // The kick keeps its own phase field, so mZokPLMKPhase still reads 120 afterwards.
  for (int i = 0; i < 4; ++i) Step(&Action::ActionSmallKickRight, &Action::mSmallKickRightPhase);
  // Reset again so phase 120 is replayed from its first cycle; the remaining count below therefore
  // includes 120's full length.
  counter = 1;
  const auto rest = RunToEnd(kRoutine, kPhase, 6000);

  const std::vector<int> order = PlayOrder();
  const auto from = std::find(order.begin(), order.end(), 120);
  std::vector<int> expected(from, order.end());
  expected.push_back(0);
  EXPECT_EQ(PhasesVisited(rest), expected);

  const std::vector<double> lengths = LengthsInOrderOfPlay();
  // Phase 120 sits at index 121 of play order (after 0 to 102, 200 and 103 to 119), so this sums
  // its length and every length after it.
  const double remaining =
      std::accumulate(lengths.begin() + (from - order.begin()), lengths.end(), 0.0);
  EXPECT_EQ(static_cast<double>(rest.size()), remaining);
  EXPECT_TRUE(rest.back().done);
}

}  // namespace
