// Invariants over every stand-up, stumble and kick table: the phase chain each motion walks,
// whole positive durations, and the total length of each motion.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "motion/keyframes_kicks.h"
#include "motion/keyframes_standup.h"
#include "tests/motion/keyframe_rows.h"

namespace {

// One motion table together with the phase numbers of its rows in storage order. The phase list
// can skip a number, as StandFaceFloor skips 4 and the PLMK kicks skip 4 and 6.
struct Case {
  const char* name;
  std::span<const KeyFrame> frames;
  std::vector<int> phases;  // the keyframes in the order the motion plays them
  double totalCycles;       // sum of the durations, stand holds at their nominal length
  int bridgedPhase;         // a phase run by code, not by a row (-1: none)
};

// StandFaceFloor's row for phase 3 points to 4, which has no row. That is why its bridge is 4 and
// its next stored row is phase 5.
const Case kCases[] = {
    {"StandFaceSky", kStandFaceSkyFrames, {0, 1, 2, 3, 4, 5, 6}, 122, -1},
    {"StandFaceFloor", kStandFaceFloorFrames, {0, 1, 2, 3, 5, 6}, 73, 4},
    {"StumbleLeft", kStumbleLeftFrames, {0, 1}, 9, -1},
    {"StumbleRight", kStumbleRightFrames, {0, 1}, 9, -1},
    {"StandUpForward", kStandUpForwardFrames, {0, 1, 2, 3, 4, 5}, 130, -1},
    {"StandUpBack", kStandUpBackFrames, {0, 1, 2, 3, 4}, 182, -1},
    {"SmallKickRight", kSmallKickRightFrames, {0, 1}, 6, -1},
    {"SmallKickLeft", kSmallKickLeftFrames, {0, 1}, 6, -1},
    {"KickLeftPelm", kKickLeftPelmFrames, {0, 1, 2, 3, 4}, 85, -1},
    {"RightKickPLMK", kRightKickPLMKFrames, {0, 1, 2, 3, 5, 7, 8, 9}, 86, -1},
    {"KickPLMK", kKickPLMKFrames, {0, 1, 2, 3, 5, 7, 8, 9}, 86, -1},
    {"KickRight", kKickRightFrames, {0, 1, 2, 3, 4, 5, 6}, 44, -1},
    {"KickLeft", kKickLeftFrames, {0, 1, 2, 3, 4, 5, 6}, 44, -1},
    {"KickFlyBall", kKickFlyBallFrames, {0, 1, 2, 3, 4, 5, 6, 7}, 128, -1},
    {"KickLeftFlyBall", kKickLeftFlyBallFrames, {0, 1, 2, 3, 4, 5, 6, 7}, 127, -1},
    {"KickRightFlyBall", kKickRightFlyBallFrames, {0, 1, 2, 3, 4, 5, 6, 7}, 128, -1},
};

TEST(MotionTables, PhasesChainFromZeroBackToZero) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // ASSERT_EQ ends the whole test, so a table whose size disagrees with its phase list stops the
    // checks for every later case too.
    ASSERT_EQ(c.frames.size(), c.phases.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      // The stored phase of each row must match the list, which pins both the order and the gaps.
      EXPECT_EQ(c.frames[i].phase, c.phases[i]) << "row " << i;
      const bool last = i + 1 == c.frames.size();
      if (last) {
        // Every motion's final row must hand control back to phase 0.
        EXPECT_EQ(c.frames[i].nextPhase, 0);
      } else if (c.frames[i].nextPhase != c.bridgedPhase) {
        // RightKickPLMK's row for phase 3 must point to 5, because 5 is the next stored row and
        // phase 4 has none.
        EXPECT_EQ(c.frames[i].nextPhase, c.phases[i + 1]) << "row " << i;
      } else {
        // A row pointing at the bridged phase passes only if the code-run phase leads to the
        // following row. In StandFaceFloor, 4 + 1 = 5 is the phase of the row after phase 3.
        EXPECT_EQ(c.bridgedPhase + 1, c.phases[i + 1]) << "the bridge must lead to the next row";
      }
    }
  }
}

// Every duration must be a whole number of cycles above 0. StumbleLeft's two rows, for example,
// must add up to 9.
TEST(MotionTables, DurationsAreWholePositiveCyclesAndAddUp) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    double total = 0;
    for (const KeyFrame& f : c.frames) {
      // A zero or negative duration fails here and names the offending phase.
      EXPECT_GT(f.cycles, 0) << "phase " << f.phase;
      EXPECT_EQ(f.cycles, std::floor(f.cycles)) << "phase " << f.phase;
      total += f.cycles;
    }
    // The sum of whole numbers is exact in a double, so an exact comparison works here.
    EXPECT_EQ(total, c.totalCycles);
  }
}


// A sampled row checked for its successor, its duration and its pose. The pose is written as one
// string of 22 numbers, some with bars between the head, arm and leg groups, and is turned into
// values by PoseValues.
struct RowCase {
  const char* name;
  std::span<const KeyFrame> frames;
  int phase;
  // The expected successor is checked as well, so a sampled row also pins its place in the chain.
  int nextPhase;
  double cycles;
  const char* targets;
};

// StandFaceFloor phase 3 is sampled with successor 4, which is the bridged phase. KickLeftFlyBall
// and KickRightFlyBall phase 5 show the 7 and 8 cycle swings, which make their totals 127 and 128.
const RowCase kRows[] = {
    {"StandFaceSky", kStandFaceSkyFrames, 4, 5, 16,
     "0 0 0 0 0 0 0 0 0 0 -89 -89 0 0 0 0 60 60 40 40 -1 -1"},
    {"StandFaceSky", kStandFaceSkyFrames, 5, 6, 50,
     "-30 0.001 120 120 20 -20 -80 80 -80 80 -0.001 -0.001 -0.001 0.001 -24.5 -24.5 77 77 "
     "-52.49 -52.49 -0.0001 -0.001"},
    {"StandFaceFloor", kStandFaceFloorFrames, 3, 4, 7,
     "0 0 5 5 0 0 0 0 -60 60 0 0 0 0 0 0 0 0 -45 -45 0 0"},
    {"StandFaceFloor", kStandFaceFloorFrames, 5, 6, 22,
     "0 0 0 0 0 0 0 0 0 0 -70 -70 0 0 -100 -100 130 130 0 0 -20 20"},
    {"StumbleRight", kStumbleRightFrames, 1, 0, 4,
     "0 0 0.0001 20 0 0 0 0 0 0 0 0 0.0001 20 -50 -10 0 0 0 0 0 0"},
    {"StandUpForward", kStandUpForwardFrames, 1, 2, 30,
     "0 0 60 60 0 0 0 0 0 0 -45 -45 15 -15 -100 -100 120 120 -15 -15 -30 30"},
    {"StandUpBack", kStandUpBackFrames, 3, 4, 30,
     "0 0 0 0 0 0 0 0 0 0 -90 -90 45 -45 -90 -90 0 0 -0.0001 -0.0001 0 0"},
    {"KickLeftFlyBall", kKickLeftFlyBallFrames, 5, 6, 7,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | 0 0 -7 10 -100 0.0001 -1 90 30 90 0 -10"},
    {"KickRightFlyBall", kKickRightFlyBallFrames, 5, 6, 8,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | 0 0 -10 7 0.0001 -100 90 -1 90 25 10 0"},
    {"KickRightFlyBall", kKickRightFlyBallFrames, 7, 0, 8,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | 0 0 0 0 0.0001 -100 0.0001 90 0 -30 0 0"},
    {"KickFlyBall", kKickFlyBallFrames, 4, 5, 30,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | 0 0 0 0 25 0.0001 120 0.0001 -60 -0.0001 0 0"},
    {"KickFlyBall", kKickFlyBallFrames, 6, 7, 2,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | 0 0 0 0 -100 0.0001 1 120 -90 0.0001 0 0"},
    {"SmallKickLeft", kSmallKickLeftFrames, 0, 1, 3,
     "0 0 | 0 0 0 0 0 0 0 0 | 0 0 10 10 -50 -40 80 60 -40 -30 0.0001 -10"},
    {"KickLeftPelm", kKickLeftPelmFrames, 2, 3, 10,
     "0.0001 0.0001 | 80 80 0.0001 -0.0001 -0.0001 0.0001 -0.0001 0.0001 | "
     "0 0 8.86 10.23 38.45 28.28 74.26 12.07 -62.52 -23.53 -8.86 -10.99"},
    {"RightKickPLMK", kRightKickPLMKFrames, 9, 0, 6,
     "-30.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | "
     "-0.0001 0.0001 0.0001 0.0001 -30 -30 60 60 -30 -30 -0.0001 -0.0001"},
    {"KickPLMK", kKickPLMKFrames, 7, 8, 2,
     "0.0001 0.0001 | 90 90 20 -20 -80 80 -80 80 | -17 0 0.5 4 -50 -30 30 75 -20 -30 -15 -15"},
    {"KickRight", kKickRightFrames, 0, 1, 5,
     "0 0 | 120 120 20 -20 -80 80 -80 80 | "
     "0.001 0.001 0.001 0.001 -30 -30 60 60 -30 -30 0.0001 0.001"},
    {"KickLeft", kKickLeftFrames, 6, 0, 3,
     "0 0 | 0 0 0 0 0 0 0 0 | 0 0 0 0 -60 -30 40 60 10 -30 0 0"},
};

TEST(MotionTables, SampledRowsMatchTheirSource) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(std::string(c.name) + " phase " + std::to_string(c.phase));
    const KeyFrame* row = FindRow(c.frames, c.phase);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nextPhase, c.nextPhase);
    EXPECT_EQ(row->cycles, c.cycles);
    // The string is converted first, and then the whole pose is compared column by column by
    // ExpectPose.
    ExpectPose(*row, PoseValues(c.targets));
  }
}

// The right fly-ball kick is the left one with the legs exchanged, except that its shoulders
// stay at 90, its swing lasts 8 cycles and the swing's right ankle pitch is 25.
TEST(MotionTables, TheRightFlyBallKickMirrorsTheLeftOneButForItsListedDifferences) {
  // These are pose column indices: 3 is the second arm column, 10 is the first leg column, and 19
  // is the right column of the fifth leg pair, the ankle pitch.
  constexpr int rae1 = 3, lle1 = 10;
  constexpr int rle5 = 19;
  // The mirrored walk below indexes both tables by position, so their lengths must match first.
  ASSERT_EQ(kKickRightFlyBallFrames.size(), kKickLeftFlyBallFrames.size());
  for (std::size_t i = 0; i < kKickLeftFlyBallFrames.size(); ++i) {
    const KeyFrame& left = kKickLeftFlyBallFrames[i];
    const KeyFrame& right = kKickRightFlyBallFrames[i];
    SCOPED_TRACE("phase " + std::to_string(left.phase));
    EXPECT_EQ(right.phase, left.phase);
    EXPECT_EQ(right.nextPhase, left.nextPhase);
    // Only the swing row differs in duration: 7 cycles on the left against 8 on the right, which
    // accounts for the totals of 127 and 128.
    EXPECT_EQ(right.cycles, left.phase == 5 ? 8 : left.cycles);
    // Head and arm columns 0 to 9 are copied unchanged, except that column 3 is forced to 90.
    std::array<double, 22> mirrored = left.pose;
    mirrored[rae1] = 90;
    // Leg pairs: hip yaw-pitch, roll, pitch, knee, ankle pitch, ankle roll; rolls change sign.
    for (int pair = 0; pair < 6; ++pair) {
      // Leg columns are interleaved in pairs: the left value sits at the even index and the right
      // value at the odd index that follows it.
      const int l = lle1 + 2 * pair;
      // Pairs 1 and 5 are the hip and ankle rolls. In the left swing row, roll pair (-7, 10)
      // becomes (-10, 7) and ankle roll pair (0, -10) becomes (10, -0). The -0 still compares
      // equal to 0.
      const double sign = (pair == 1 || pair == 5) ? -1 : 1;
      mirrored[l] = sign * left.pose[l + 1];
      mirrored[l + 1] = sign * left.pose[l];
    }
    // The left swing row's ankle pair (30, 90) swaps to (90, 30), and then the right column is set
    // to 25, which gives the right table's (90, 25).
    if (left.phase == 5) mirrored[rle5] = 25;
    // Each column is compared exactly, and a failure message names the column.
    for (std::size_t j = 0; j < 22; ++j) EXPECT_EQ(right.pose[j], mirrored[j]) << "column " << j;
  }
}

}  // namespace
