// Step planning: lengths, turn limits, widths and the fixed turning, circling and stopping
// patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "decision/strategy.h"
#include "gait_reset.h"
#include "motion/walk.h"
#include "motion/walkaction.h"

namespace {

// The tests write static Walk members and free planner globals such as StepPreAngle and
// preY_Distance. Each test is bracketed by ResetGaitForTesting so that one test's values cannot
// reach another.
class StepPlanTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGaitForTesting(); }
  void TearDown() override { ResetGaitForTesting(); }

  // The step records planned by the forward walk for its first steps after a restart.
  static std::vector<FlagLocation> PlanWalk(int steps) {
    // Restarts the walk with the left foot first and a step time of 0.16, the same time the
    // dribble test expects when not dribbling.
    Walk::SetFootFirst(true, 0.16f);
    std::vector<FlagLocation> planned;
    while (static_cast<int>(planned.size()) < steps) {
      Walk::WalkStepAI();
      // oneStepCount being 1 marks the first call of a step, so each step adds exactly one record,
      // taken just after it was planned.
      if (Walk::oneStepCount == 1) planned.push_back(Walk::Slatter);
    }
    return planned;
  }

  // One planner call for step n.
  static FlagLocation PlanStep(int n, float x, float y, float a) {
    // The step number is set directly, so the planner sees whichever foot the test chooses without
    // running the walk's timing.
    Walk::stepCount = n;
    Walk::SetWalkStepSlatter(x, y, a);
    return Walk::Slatter;
  }
};

TEST_F(StepPlanTest, FirstTwoStepsAreShortAndLongStepsAreCut) {
  struct Case {
    float xDistance;
    float yDistance;
    float early;        // length of steps 1 and 2
    float later;        // length from step 3 on
    float earlyLeftWidth;
    float earlyRightWidth;
    float laterWidth;
  };
  // Later steps are half the distance, capped at 0.0995, and steps 1 and 2 are capped at 0.04975.
  // So 0.12 gives 0.06 later and 0.04975 early, while 0.05 gives 0.025 for both.
  const Case cases[] = {
      {0.12f, 0.0f, 0.04975f, 0.06f, 0.11f, 0.11f, 0.11f},
      {0.30f, 0.03f, 0.04975f, 0.0995f, 0.13f, 0.10f, 0.11f},  // cut steps lose sideways
      {-0.12f, 0.0f, -0.04975f, -0.06f, 0.11f, 0.11f, 0.11f},
      {0.05f, 0.0f, 0.025f, 0.025f, 0.11f, 0.11f, 0.11f},
      {0.199f, 0.0f, 0.04975f, 0.0995f, 0.11f, 0.11f, 0.11f},  // exactly the longest step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xDistance);
    // Each case restarts from a clean gait, because PlanWalk leaves the planner's memory behind.
    ResetGaitForTesting();
    Walk::X_Distance = c.xDistance;
    Walk::Y_Distance = c.yDistance;
    const std::vector<FlagLocation> planned = PlanWalk(5);
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(n);
      const FlagLocation& step = planned[n - 1];
      EXPECT_FLOAT_EQ(step.mX, n <= 2 ? c.early : c.later);
      const float width =
          n > 2 ? c.laterWidth : (n % 2 == 1 ? c.earlyLeftWidth : c.earlyRightWidth);
      EXPECT_FLOAT_EQ(step.mY, width);
      EXPECT_FLOAT_EQ(step.mZ, 0.0f);
    }
    // After the run, the planner's remembered length equals the later step length.
    EXPECT_FLOAT_EQ(preX_Distance, c.later);
  }
}

TEST_F(StepPlanTest, TurnIsLimitedByTheDribbleState) {
  struct Case {
    bool dribbling;
    float yDistance;
    float command;
    float limited;
  };
  // Without dribbling a turn is capped at 3 degrees each way, and with dribbling at 5. A dribble
  // with a sideways value of 0.02 in either direction plans no turn at all, while 0.01 still
  // allows -5.
  const Case cases[] = {
      {false, 0.0f, 10.0f, 3.0f},  {false, 0.0f, -10.0f, -3.0f}, {false, 0.0f, 2.0f, 2.0f},
      {true, 0.0f, 10.0f, 5.0f},   {true, 0.01f, -10.0f, -5.0f}, {true, 0.02f, 10.0f, 0.0f},
      {true, -0.02f, -4.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dribbling << " " << c.yDistance << " " << c.command);
    ResetGaitForTesting();
    Strategy::findBall = c.dribbling;
    Walk::Y_Distance = c.yDistance;
    // A left turn is taken on the left foot's step, a right turn on the right foot's.
    const int n = c.command > 0 ? 3 : 4;
    const FlagLocation step = PlanStep(n, 0.06f, 0.0f, c.command);
    EXPECT_FLOAT_EQ(step.mZ, c.limited);
    // The turn just planned is also stored as the planner's memory of the step before.
    EXPECT_FLOAT_EQ(StepPreAngle, c.limited);
    // The other foot never takes the turn.
    ResetGaitForTesting();
    Strategy::findBall = c.dribbling;
    Walk::Y_Distance = c.yDistance;
    EXPECT_FLOAT_EQ(PlanStep(n + 1, 0.06f, 0.0f, c.command).mZ, 0.0f);
  }
}

TEST_F(StepPlanTest, StepTimeFollowsTheDribbleState) {
  for (bool dribbling : {false, true}) {
    ResetGaitForTesting();
    Strategy::findBall = dribbling;
    Walk::SetFootFirst(true, 0.16f);
    Walk::WalkStepAI();
    // Dribbling shortens the step time from 0.16 to 0.12 and the step from 8 calls to 6.
    EXPECT_FLOAT_EQ(Walk::Tsup, dribbling ? 0.12f : 0.16f);
    EXPECT_EQ(Walk::CyclesPerStep(), dribbling ? 6 : 8);
    // The step that starts already runs with the new time.
    int calls = 2;
    while (!Walk::WalkStepAI()) ++calls;
    // The run through two steps takes 16 calls without dribbling and 12 with dribbling.
    EXPECT_EQ(calls, 2 * Walk::CyclesPerStep());
  }
}

TEST_F(StepPlanTest, TurnToTheOtherSideWaitsOneStep) {
  // A remembered right turn of -3 makes the next left turn wait.
  StepPreAngle = -3.0f;
  // The blocked step plans no turn and clears the memory.
  EXPECT_FLOAT_EQ(PlanStep(3, 0.06f, 0.0f, 3.0f).mZ, 0.0f);
  EXPECT_FLOAT_EQ(StepPreAngle, 0.0f);
  // A right-foot step never takes a left turn, but it stores 3 as the pending turn, so step 5 can
  // take it.
  EXPECT_FLOAT_EQ(PlanStep(4, 0.06f, 0.0f, 3.0f).mZ, 0.0f);  // right foot: left turn waits
  EXPECT_FLOAT_EQ(StepPreAngle, 3.0f);
  EXPECT_FLOAT_EQ(PlanStep(5, 0.06f, 0.0f, 3.0f).mZ, 3.0f);

  // And the other way round; small turns below 0.1 degrees do not block.
  EXPECT_FLOAT_EQ(PlanStep(6, 0.06f, 0.0f, -2.0f).mZ, 0.0f);
  EXPECT_FLOAT_EQ(PlanStep(8, 0.06f, 0.0f, -2.0f).mZ, -2.0f);
  StepPreAngle = 0.05f;
  // A memory of 0.05 is under the 0.1 degree threshold, so the turn goes ahead at once.
  EXPECT_FLOAT_EQ(PlanStep(10, 0.06f, 0.0f, -2.0f).mZ, -2.0f);
}

// The remembered turn survives SetFootFirst. After a walk turning -3, a left turn of 3 waits on
// step 1, cannot be taken on the right-foot step 2, and is taken on step 3.
TEST_F(StepPlanTest, PlannerMemorySurvivesARestart) {
  Walk::rotateAngle = -3.0f;
  PlanWalk(4);
  ASSERT_FLOAT_EQ(StepPreAngle, -3.0f);
  Walk::rotateAngle = 3.0f;
  const std::vector<FlagLocation> next = PlanWalk(3);
  EXPECT_FLOAT_EQ(next[0].mZ, 0.0f);
  EXPECT_FLOAT_EQ(next[1].mZ, 0.0f);
  EXPECT_FLOAT_EQ(next[2].mZ, 3.0f);
}

TEST_F(StepPlanTest, RightFootCompletesTheSidewaysStep) {
  const FlagLocation left = PlanStep(3, 0.06f, 0.03f, 0.0f);
  // With 0.03 sideways, the left foot gets 0.11 + 0.02.
  EXPECT_FLOAT_EQ(left.mY, 0.13f);
  const FlagLocation right = PlanStep(4, 0.06f, 0.0f, 0.0f);
  // With no sideways command, the right foot still gets 0.11 - 0.01 from the remembered 0.03, and
  // that memory stays at 0.03.
  EXPECT_FLOAT_EQ(right.mY, 0.10f);
  EXPECT_FLOAT_EQ(preY_Distance, 0.03f);
  // A left-foot step does not repeat it, and a commanded sideways value is kept.
  EXPECT_FLOAT_EQ(PlanStep(5, 0.06f, 0.0f, 0.0f).mY, 0.11f);
  PlanStep(7, 0.06f, 0.03f, 0.0f);
  // The remembered 0.03 is set again by step 7, yet the commanded -0.03 is used, which gives the
  // right foot 0.13.
  EXPECT_FLOAT_EQ(PlanStep(8, 0.06f, -0.03f, 0.0f).mY, 0.13f);
}

TEST_F(StepPlanTest, WidthSplitsTheSidewaysMotionBetweenTheFeet) {
  struct Case {
    float y;
    float left;
    float right;
  };
  // The left foot gets 0.11 + 2y/3 and the right foot gets 0.11 - y/3, and both are clamped to the
  // range 0.09 to 0.15. For y = 0.001 that gives 0.110667 and 0.109667, while values under 0.001
  // in size leave both at 0.11. Negative y mirrors the split.
  const Case cases[] = {
      {0.0f, 0.11f, 0.11f},       {0.0005f, 0.11f, 0.11f},   {-0.0009f, 0.11f, 0.11f},
      {0.03f, 0.13f, 0.10f},      {0.06f, 0.15f, 0.09f},     {0.09f, 0.15f, 0.09f},
      {-0.03f, 0.10f, 0.13f},     {-0.06f, 0.09f, 0.15f},    {-0.09f, 0.09f, 0.15f},
      {0.001f, 0.110666667f, 0.109666667f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // The memory is cleared before each call, so only the commanded y shapes the width.
    preY_Distance = 0.0f;
    EXPECT_FLOAT_EQ(PlanStep(3, 0.06f, c.y, 0.0f).mY, c.left);
    preY_Distance = 0.0f;
    EXPECT_FLOAT_EQ(PlanStep(4, 0.06f, c.y, 0.0f).mY, c.right);
  }
}

TEST_F(StepPlanTest, FixedPatterns) {
  struct Case {
    const char* name;
    void (*planner)(float, float, float);
    int n;
    float x, y, a;
    FlagLocation expected;
  };
  // The end step always plans (0, 0.11, 0), whatever its input. A rotation of 20 is cut to 16, and
  // the circle plans it as -16 on the right foot. A kick step puts its forward step on the left
  // foot for y > 0 and on the right foot for y < 0.
  const Case cases[] = {
      {"end", Walk::SetWalkStepEndSlatter, 3, 0.06f, 0.05f, 10.0f, {0.0f, 0.11f, 0.0f}},
      {"end", Walk::SetWalkStepEndSlatter, 4, -0.06f, 0.0f, -10.0f, {0.0f, 0.11f, 0.0f}},
      {"rotate", Walk::SetWalkRotateSlatter, 1, 0.0f, 0.11f, 20.0f, {0.0f, 0.11f, 16.0f}},
      {"rotate", Walk::SetWalkRotateSlatter, 2, 0.0f, 0.11f, 20.0f, {0.0f, 0.11f, 0.0f}},
      {"rotate", Walk::SetWalkRotateSlatter, 3, 0.0f, 0.11f, -5.0f, {0.0f, 0.11f, 0.0f}},
      {"rotate", Walk::SetWalkRotateSlatter, 4, 0.0f, 0.11f, -5.0f, {0.0f, 0.11f, -5.0f}},
      {"circle", Walk::SetWalkBeamCircleSlatter, 3, 0.06f, 0.11f, 20.0f, {0.008f, 0.14f, 0.0f}},
      {"circle", Walk::SetWalkBeamCircleSlatter, 4, 0.06f, 0.11f, 20.0f, {0.008f, 0.09f, -16.0f}},
      {"circle", Walk::SetWalkBeamCircleSlatter, 3, 0.06f, 0.11f, -8.0f, {0.008f, 0.09f, 8.0f}},
      {"circle", Walk::SetWalkBeamCircleSlatter, 4, 0.06f, 0.11f, -8.0f, {0.008f, 0.14f, 0.0f}},
      {"circle", Walk::SetWalkBeamCircleSlatter, 5, 0.0f, 0.0f, 0.0f, {0.008f, 0.09f, 0.0f}},
      {"kick", Walk::SetWalkKickBeamStepSlatter, 1, 0.05f, 0.02f, 9.0f, {0.05f, 0.13f, 0.0f}},
      {"kick", Walk::SetWalkKickBeamStepSlatter, 2, 0.05f, 0.02f, 9.0f, {0.0f, 0.11f, 0.0f}},
      {"kick", Walk::SetWalkKickBeamStepSlatter, 1, 0.05f, -0.02f, 9.0f, {0.0f, 0.11f, 0.0f}},
      {"kick", Walk::SetWalkKickBeamStepSlatter, 2, 0.05f, -0.02f, 9.0f, {0.05f, 0.09f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " n=" << c.n << " a=" << c.a);
    Walk::stepCount = c.n;
    // Filling every field with 1 first proves that each expected value was written by the planner.
    Walk::Slatter = FlagLocation{1.0f, 1.0f, 1.0f};
    c.planner(c.x, c.y, c.a);
    EXPECT_FLOAT_EQ(Walk::Slatter.mX, c.expected.mX);
    EXPECT_FLOAT_EQ(Walk::Slatter.mY, c.expected.mY);
    EXPECT_FLOAT_EQ(Walk::Slatter.mZ, c.expected.mZ);
  }
  // None of them touches the forward planner's memory.
  EXPECT_FLOAT_EQ(StepPreAngle, 0.0f);
  EXPECT_FLOAT_EQ(preY_Distance, 0.0f);
}

// A tactic that loses its ball or guide point writes a command without a number. Every
// driver must plan such a command as it plans no command at all, over several steps so that
// the planner's memory of the step before is covered too.
TEST_F(StepPlanTest, NonFiniteCommandPlansAsNoStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Driver {
    const char* name;
    bool (*step)();
  };
  const Driver drivers[] = {{"walk", Walk::WalkStepAI},         {"stop", Walk::WalkStepAIEnd},
                            {"turn", Walk::WalkStepRotate},     {"circle", Walk::WalkBeamCircle},
                            {"kick step", Walk::WalkKickBeamStep}};
  struct Command {
    float x, y, turn;
  };
  // -nan is the same quiet NaN with its sign bit set.
  const Command commands[] = {{nan, 0.0f, 0.0f}, {0.0f, nan, 0.0f}, {0.0f, 0.0f, -nan},
                              {inf, -inf, inf},  {-inf, 0.0f, nan}};
  // One planned run: 40 calls with the command rewritten before each one, keeping one record per
  // step as PlanWalk does.
  const auto plan = [](bool (*step)(), const Command& command, bool dribbling) {
    ResetGaitForTesting();
    Strategy::findBall = dribbling;
    Walk::SetFootFirst(true, 0.16f);
    std::vector<FlagLocation> planned;
    for (int cycle = 0; cycle < 40; ++cycle) {
      Walk::X_Distance = command.x;
      Walk::Y_Distance = command.y;
      Walk::rotateAngle = command.turn;
      step();
      if (Walk::oneStepCount == 1) planned.push_back(Walk::Slatter);
    }
    return planned;
  };
  for (const Driver& driver : drivers) {
    for (const Command& command : commands) {
      for (const bool dribbling : {false, true}) {
        SCOPED_TRACE(testing::Message() << driver.name << " (" << command.x << ", " << command.y
                                        << ", " << command.turn << ") dribbling " << dribbling);
        // A zero command gives the baseline that each non-finite command must reproduce step by
        // step.
        const std::vector<FlagLocation> none = plan(driver.step, {0.0f, 0.0f, 0.0f}, dribbling);
        const std::vector<FlagLocation> planned = plan(driver.step, command, dribbling);
        // The number of steps must match as well, so a non-finite value cannot change how many
        // steps start within 40 calls.
        ASSERT_EQ(planned.size(), none.size());
        for (std::size_t i = 0; i < planned.size(); ++i) {
          EXPECT_EQ(planned[i].mX, none[i].mX) << "step " << i;
          EXPECT_EQ(planned[i].mY, none[i].mY) << "step " << i;
          EXPECT_EQ(planned[i].mZ, none[i].mZ) << "step " << i;
        }
        // The centroid position must also stay finite after every non-finite command.
        EXPECT_TRUE(std::isfinite(Walk::centroidLocationx) &&
                    std::isfinite(Walk::centroidLocationy));
      }
    }
  }
}

TEST_F(StepPlanTest, CirclingAlternatesWideAndTurningSteps) {
  Walk::rotateAngle = 20.0f;
  // A step time of 0.12 gives 6 calls per step, so each inner loop below moves exactly one step
  // forward.
  Walk::SetFootFirst(true, 0.12f, 2);
  for (int step = 3; step <= 6; ++step) {
    for (int k = 0; k < 6; ++k) Walk::WalkBeamCircle();
    ASSERT_EQ(Walk::stepCount, step);
    const bool left = step % 2 == 1;
    EXPECT_FLOAT_EQ(Walk::Slatter.mX, 0.008f);
    // Left-foot steps are wide (0.14) and plan no turn, while right-foot steps are narrow (0.09)
    // and carry the rotation, cut from 20 to -16.
    EXPECT_FLOAT_EQ(Walk::Slatter.mY, left ? 0.14f : 0.09f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mZ, left ? 0.0f : -16.0f);
  }
}

TEST_F(StepPlanTest, UnusedPatternTurnsOnTheOppositeFoot) {
  WalkAction walkAction;
  struct Case {
    int n;
    float a;
    float turn;
  };
  // WalkAction passes x and y through, and puts a positive turn on step 2 and a negative turn on
  // step 1. In both cases the turn goes on the foot opposite to the one the forward planner uses
  // for that direction.
  const Case cases[] = {{1, 5.0f, 0.0f}, {2, 5.0f, 5.0f}, {1, -5.0f, -5.0f}, {2, -5.0f, 0.0f}};
  for (const Case& c : cases) {
    Walk::stepCount = c.n;
    walkAction.SetWalkSlatter(0.03f, 0.12f, c.a);
    EXPECT_FLOAT_EQ(Walk::Slatter.mX, 0.03f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mY, 0.12f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mZ, c.turn);
  }
}

}  // namespace
