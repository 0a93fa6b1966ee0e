// Invariants over every stand-up, stumble and kick table: the phase chain each motion walks,
// whole positive durations, and the total length of each motion.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "motion/keyframes_kicks.h"
#include "motion/keyframes_standup.h"

namespace {

struct Case {
  const char* name;
  std::span<const KeyFrame> frames;
  std::vector<int> phases;  // the keyframes in the order the motion plays them
  double totalCycles;       // sum of the durations, stand holds at their nominal length
  int bridgedPhase;         // a phase run by code, not by a row (-1: none)
};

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
    ASSERT_EQ(c.frames.size(), c.phases.size());
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      EXPECT_EQ(c.frames[i].phase, c.phases[i]) << "row " << i;
      const bool last = i + 1 == c.frames.size();
      if (last) {
        EXPECT_EQ(c.frames[i].nextPhase, 0);
      } else if (c.frames[i].nextPhase != c.bridgedPhase) {
        EXPECT_EQ(c.frames[i].nextPhase, c.phases[i + 1]) << "row " << i;
      } else {
        EXPECT_EQ(c.bridgedPhase + 1, c.phases[i + 1]) << "the bridge must lead to the next row";
      }
    }
  }
}

TEST(MotionTables, DurationsAreWholePositiveCyclesAndAddUp) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    double total = 0;
    for (const KeyFrame& f : c.frames) {
      EXPECT_GT(f.cycles, 0) << "phase " << f.phase;
      EXPECT_EQ(f.cycles, std::floor(f.cycles)) << "phase " << f.phase;
      total += f.cycles;
    }
    EXPECT_EQ(total, c.totalCycles);
  }
}

}  // namespace
