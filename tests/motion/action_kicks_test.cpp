// The kicks driven cycle by cycle as the decision driver runs them.
#include <gtest/gtest.h>

#include "tests/motion/motion_driver.h"

namespace {

class KickTest : public ::testing::Test, protected MotionDriver {};

const std::vector<int> kPLMKPhases{0, 1, 2, 3, 5, 7, 8, 9, 0};
const std::vector<int> kEightPhases{0, 1, 2, 3, 4, 5, 6, 7, 0};
const std::vector<int> kSevenPhases{0, 1, 2, 3, 4, 5, 6, 0};

const PlainMotionCase kKicks[] = {
    {"SmallKickRight", &Action::ActionSmallKickRight, &Action::mSmallKickRightPhase, 6, {0, 1, 0}},
    {"SmallKickLeft", &Action::ActionSmallKickLeft, &Action::mSmallKickLeftPhase, 6, {0, 1, 0}},
    {"KickLeftPelm", &Action::ActionKickLeftPelm, &Action::mKickLeftPelmPhase, 85,
     {0, 1, 2, 3, 4, 0}},
    {"RightKickPLMK", &Action::ActionRightKickPLMK, &Action::mKickPLMKPhase, 86, kPLMKPhases},
    {"KickPLMK", &Action::ActionKickPLMK, &Action::mKickPLMKPhase, 86, kPLMKPhases},
    {"KickRight", &Action::ActionKickRight, &Action::mKickRightPhase, 44, kSevenPhases},
    {"KickLeft", &Action::ActionKickLeft, &Action::mKickLeftPhase, 44, kSevenPhases},
    {"KickFlyBall", &Action::ActionKickFlyBall, &Action::mKickFlyBallPhase, 128, kEightPhases},
    {"KickLeftFlyBall", &Action::ActionKickLeftFlyBall, &Action::mKickLeftFlyBallPhase, 127,
     kEightPhases},
    {"KickRightFlyBall", &Action::ActionKickRightFlyBall, &Action::mKickRightFlyBallPhase, 128,
     kEightPhases},
};

TEST_F(KickTest, EveryKickIsTrueOnlyInTheCallThatEndsItsLastKeyframe) {
  for (const PlainMotionCase& c : kKicks) ExpectPlainRun(c);
}

TEST_F(KickTest, AKickLeftPartWayResumesAtItsStoredPhase) {
  StepUntilPhase(&Action::ActionKickLeftFlyBall, &Action::mKickLeftFlyBallPhase, 5);
  ASSERT_EQ(action.mKickLeftFlyBallPhase, 5);
  // The decision runs something else for a while, then returns to the kick.
  counter = 1;
  for (int i = 0; i < 4; ++i) Step(&Action::ActionSmallKickRight, &Action::mSmallKickRightPhase);
  counter = 1;
  const auto rest = RunToEnd(&Action::ActionKickLeftFlyBall, &Action::mKickLeftFlyBallPhase);
  EXPECT_EQ(rest.size(), 7u + 2u + 8u);
  EXPECT_EQ(PhasesVisited(rest), (std::vector<int>{5, 6, 7, 0}));
  EXPECT_TRUE(rest.back().done);
}

TEST_F(KickTest, EveryKickLeftPartWayResumesAtItsStoredPhase) {
  for (const PlainMotionCase& c : kKicks) {
    SCOPED_TRACE(c.name);
    // Leave the kick in its second keyframe, at the end of that keyframe's first call.
    const int stored = c.phases[1];
    counter = 1;
    std::size_t before = 0;
    for (; action.*c.phase != stored && before < c.calls; ++before) {
      ASSERT_FALSE(Step(c.motion, c.phase).done);
    }
    ASSERT_EQ(action.*c.phase, stored);
    ASSERT_FALSE(Step(c.motion, c.phase).done);
    ++before;
    ASSERT_EQ(action.*c.phase, stored);
    // Something else runs, then the kick comes back with the counter its keyframe had
    // reached, so it finishes in exactly the calls it still owed.
    const int resumeCounter = counter;
    counter = 1;
    for (int i = 0; i < 3; ++i) Step(&Action::ActionStumble_Left, &Action::mStumbleLeftPhase);
    action.mStumbleLeftPhase = 0;
    counter = resumeCounter;
    const auto rest = RunToEnd(c.motion, c.phase);
    EXPECT_EQ(PhasesVisited(rest), std::vector<int>(c.phases.begin() + 1, c.phases.end()));
    EXPECT_EQ(before + rest.size(), c.calls);
    EXPECT_TRUE(rest.back().done);
    EXPECT_EQ(action.*c.phase, 0);
  }
}

TEST_F(KickTest, ThePLMKPairContinuesEachOthersPhaseWithItsOwnRows) {
  StepUntilPhase(&Action::ActionRightKickPLMK, &Action::mKickPLMKPhase, 3);
  ASSERT_EQ(action.mKickPLMKPhase, 3);
  EXPECT_EQ(counter, 1);
  // From rest, the left kick's phase 3 brings the left hip pitch to -10 (sent negated) in 2
  // cycles, where the right kick's row would bring it to -30.
  action.SetTempAngleChangleInit();
  const auto rest = RunToEnd(&Action::ActionKickPLMK, &Action::mKickPLMKPhase);
  ASSERT_FALSE(rest.empty());
  EXPECT_DOUBLE_EQ(ItemValue(rest.front().text, "lle3"), 4.363);
  EXPECT_EQ(rest.size(), 2u + 2u + 2u + 16u + 6u);
  EXPECT_EQ(PhasesVisited(rest), (std::vector<int>{3, 5, 7, 8, 9, 0}));
  EXPECT_TRUE(rest.back().done);
}

TEST_F(KickTest, KickRightHoldsHeadAndArmsAfterItsFirstKeyframe) {
  const auto calls = RunToEnd(&Action::ActionKickRight, &Action::mKickRightPhase);
  ASSERT_EQ(calls.size(), 44u);
  int checked = 0;
  for (const MotionCall& call : calls) {
    if (call.phaseBefore == 0) continue;
    for (const char* joint : {"he1", "he2", "lae1", "rae1", "lae2", "rae2", "lae3", "rae3",
                              "lae4", "rae4"}) {
      EXPECT_EQ(ItemValue(call.text, joint), 0.0) << joint << " in phase " << call.phaseBefore;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 44 - 5);
}

}  // namespace
