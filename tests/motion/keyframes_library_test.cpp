// Invariants over the head scan, keeper catch, turn, step, side-step and keyframe walk tables,
// and sampled rows read against their source value by value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "motion/keyframes_library.h"
#include "tests/motion/keyframe_rows.h"

namespace {

// One motion table with the row count and the total duration it must have; the test below walks
// every entry of kTables against these numbers.
struct TableCase {
  const char* name;
  std::span<const KeyFrame> frames;
  int rows;
  double totalCycles;  // the sum of the durations: the number of calls from start to end
};

// Each total is the sum of the table's durations, so Step, with 4 rows adding to 12, takes 12
// calls from its first row back to phase 0.
const TableCase kTables[] = {
    {"HeadRotate", kHeadRotateFrames, 5, 84},
    {"KeeperCatch", kKeeperCatchFrames, 10, 316},
    {"TurnLeft", kTurnLeftFrames, 4, 47},
    {"TurnRight", kTurnRightFrames, 4, 47},
    {"TurnLeft_30", kTurnLeft30Frames, 7, 82},
    {"TurnRight_30", kTurnRight30Frames, 7, 82},
    {"Step", kStepFrames, 4, 12},
    {"StepFast", kStepFastFrames, 4, 12},
    {"BackStep", kBackStepFrames, 4, 12},
    {"BeamRight", kBeamRightFrames, 3, 15},
    {"BeamLeft", kBeamLeftFrames, 3, 15},
    {"BeamRightRotate", kBeamRightRotateFrames, 3, 15},
    {"BeamLeftRotate", kBeamLeftRotateFrames, 3, 15},
    {"BeamRightCircle", kBeamRightCircleFrames, 3, 12},
    {"BeamLeftCircle", kBeamLeftCircleFrames, 3, 12},
    {"Walk", kWalkFrames, 7, 90},
};

// Every motion plays its rows in rising order from 0 and its last row hands back 0; the
// durations are whole cycles, and their sum is the number of calls the motion takes.
TEST(LibraryTables, RowsChainFromZeroBackToZeroInWholeCyclesThatAddUp) {
  for (const TableCase& c : kTables) {
    SCOPED_TRACE(c.name);
    // ASSERT_EQ returns from the whole test function, so a size mismatch here also skips every
    // table listed after this one.
    ASSERT_EQ(static_cast<int>(c.frames.size()), c.rows);
    double total = 0;
    for (int i = 0; i < c.rows; ++i) {
      const KeyFrame& f = c.frames[i];
      // The phase must equal the row index, so rows are stored in play order starting at 0 with no
      // gaps or repeats.
      EXPECT_EQ(f.phase, i);
      // For HeadRotate's 5 rows, rows 0 to 3 must point to 1 to 4 and row 4 must point back to 0,
      // which closes the loop.
      EXPECT_EQ(f.nextPhase, i + 1 == c.rows ? 0 : i + 1) << "row " << i;
      EXPECT_GT(f.cycles, 0) << "row " << i;
      // Comparing a duration with its floor rejects fractional values such as 2.5 while letting 40
      // pass.
      EXPECT_EQ(f.cycles, std::floor(f.cycles)) << "row " << i;
      total += f.cycles;
    }
    // Whole numbers add exactly in a double, so the total can be compared with EXPECT_EQ and needs
    // no tolerance.
    EXPECT_EQ(total, c.totalCycles);
  }
}

// One sampled row, found by its phase number, with the duration and the 22 joint targets it must
// hold.
struct RowCase {
  const char* name;
  std::span<const KeyFrame> frames;
  int phase;
  double cycles;
  std::array<double, 22> targets;  // he2 he1 | arms | legs
};

// Targets follow the column order given above: two head values, eight arm values, then twelve leg
// values. Values such as 120.001 or -0.0001 are written exactly as the row must hold them.
const RowCase kRows[] = {
    {"HeadRotate", kHeadRotateFrames, 2, 40,
     {-30, 120.001, /**/ 120, 120, 20, -20, -80, 80, -80, 80, /**/
      -0.001, -0.001, -0.001, 0.001, -24.5, -24.5, 77, 77, -52.49, -52.49, -0.0001, -0.001}},
    {"HeadRotate", kHeadRotateFrames, 4, 20,
     {-30, 0.001, /**/ 120, 120, 20, -20, -80, 80, -80, 80, /**/
      -0.001, -0.001, -0.001, 0.001, -24.5, -24.5, 77, 77, -52.49, -52.49, -0.0001, -0.001}},
    {"KeeperCatch", kKeeperCatchFrames, 4, 2,
     {0.0001, 0.0001, /**/ 0.0001, 0.0001, 75, -75, -0.0001, 0.0001, -0.0001, 0.0001, /**/
      -90, -90, 45, -45, -99, -99, 60, 60, -45, -45, 0, 0}},
    {"KeeperCatch", kKeeperCatchFrames, 8, 200,
     {30, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"TurnLeft", kTurnLeftFrames, 2, 20,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, -10, -10, 0, 0, 60, 50, -25, -25, 15, 10}},
    {"TurnRight", kTurnRightFrames, 0, 2,
     {0, 0, /**/ 120, 120, 20, -20, -80, 80, -80, 80, /**/
      0.001, 0.001, 0.001, 0.001, -30, -30, 60, 60, -30, -30, 0.0001, 0.001}},
    {"TurnLeft_30", kTurnLeft30Frames, 3, 10,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 18, 15, -3, -30, 66, 60, -27, -30, 5, -15}},
    {"TurnRight_30", kTurnRight30Frames, 6, 15,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/
      0.001, 0.001, 0.001, 0.001, 0, 0, 0, 0, 0, 0, 0.001, 0.001}},
    {"StepFast", kStepFastFrames, 3, 3,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, -40, -30, 50, 60, -22, -39.9, 0, 0}},
    {"BackStep", kBackStepFrames, 1, 3,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, -35.2, -13, 60, 55, -30, -50, 0, 0}},
    {"BeamRight", kBeamRightFrames, 1, 5,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 0.0001, -10, 0, 0, 0, 0, 0, 0, -6.1, 0.001}},
    {"BeamLeftRotate", kBeamLeftRotateFrames, 2, 5,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/
      -0.001, -0.001, 0.001, 0.001, -44, -30, 60, 60, -30, -30, 0.001, 0.001}},
    {"BeamRightCircle", kBeamRightCircleFrames, 1, 3,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, 5, -10, 0, 0, 0, 0, 0, 0, -6.1, 1}},
    {"BeamLeftCircle", kBeamLeftCircleFrames, 0, 4,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ -6, 2, 0, 0, -42, -35, 70, 60, 0, 0, 0, 0}},
    {"Walk", kWalkFrames, 5, 20,
     {0, 0, /**/ 0, 0, 0, 0, 0, 0, 0, 0, /**/ 0, 0, -15, -15, -30, 0.01, 60, 45, -30, -45, 15, 15}},
};

TEST(LibraryTables, SampledRowsMatchTheirSource) {
  for (const RowCase& c : kRows) {
    // The label joins name and phase, because some motions, such as HeadRotate, are sampled more
    // than once.
    SCOPED_TRACE(std::string(c.name) + " phase " + std::to_string(c.phase));
    const KeyFrame* row = FindRow(c.frames, c.phase);
    // Stopping on a null result keeps the dereferences below from ever reading through a null
    // pointer.
    ASSERT_NE(row, nullptr);
    // The duration is compared exactly, since table durations are whole numbers.
    EXPECT_EQ(row->cycles, c.cycles);
    ExpectPose(*row, c.targets);
  }
}

}  // namespace
