// The pendulum gait engine: step timing, the unit and stop rules, the pendulum's closed
// form and the foot placement.
#include "motion/walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gait_reset.h"

namespace {

class WalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGaitForTesting(); }
  void TearDown() override { ResetGaitForTesting(); }
};

TEST_F(WalkTest, StepTimeGivesCyclesAndHyperbolicTerms) {
  struct Case {
    float tsup;
    int cycles;
    int mid;
    float c;
    float s;
  };
  const Case cases[] = {
      {0.2f, 10, 5, 1.65014f, 1.31262f},
      {0.16f, 8, 4, 1.40185f, 0.982432f},  // 7.9999998 before the rounding margin
      {0.12f, 6, 3, 1.21996f, 0.698786f},
      {0.08f, 4, 2, 1.09587f, 0.448244f},
  };
  Walk walk;
  EXPECT_NEAR(Walk::Tc, 0.184142f, 1e-6f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tsup);
    Walk::ChangeTsup(c.tsup);
    EXPECT_EQ(Walk::CyclesPerStep(), c.cycles);
    EXPECT_EQ(Walk::MidStepCycle(), c.mid);
    EXPECT_NEAR(Walk::C, c.c, 2e-5f);
    EXPECT_NEAR(Walk::S, c.s, 2e-5f);
  }
}

TEST_F(WalkTest, RestartChoosesTheFirstSwingFoot) {
  Walk::SetFootFirst(true, 0.16f);
  Walk::WalkStepAI();
  EXPECT_EQ(Walk::oneStepCount, 1);
  EXPECT_EQ(Walk::stepCount, 1);
  EXPECT_EQ(Walk::initStepCount, 0);

  Walk::SetFootFirst(false, 0.16f);
  EXPECT_EQ(Walk::initStepCount, 1);
  Walk::WalkStepAI();
  EXPECT_EQ(Walk::oneStepCount, 1);
  EXPECT_EQ(Walk::stepCount, 2);

  Walk::SetFootFirst(false, 0.12f, 7);
  EXPECT_EQ(Walk::stepCount, 7);
  EXPECT_EQ(Walk::initStepCount, 7);
  EXPECT_EQ(Walk::oneStepCount, 0);
  EXPECT_FLOAT_EQ(Walk::Tsup, 0.12f);
}

// Every driver that follows the unit rule completes its first unit at the end of step 2
// after a restart from 0 and then at the end of every step.
TEST_F(WalkTest, UnitRuleFirstAtSecondStepEndThenEveryStep) {
  struct Case {
    const char* name;
    float tsup;
    std::function<bool()> driver;
  };
  const Case cases[] = {
      {"walk", 0.16f, [] { return Walk::WalkStepAI(); }},
      {"rotate", 0.08f, [] { return Walk::WalkStepRotate(); }},
      {"circle", 0.12f, [] { return Walk::WalkBeamCircle(); }},
      {"kick step", 0.16f, [] { return Walk::WalkKickBeamStep(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGaitForTesting();
    Walk::rotateAngle = 10.0f;
    Walk::SetFootFirst(true, c.tsup);
    const int cycles = Walk::CyclesPerStep();
    for (int call = 1; call <= 6 * cycles; ++call) {
      const bool expected = call >= 2 * cycles && call % cycles == 0;
      ASSERT_EQ(c.driver(), expected) << "call " << call;
    }
    EXPECT_EQ(Walk::stepCount, 6);
  }
}

TEST_F(WalkTest, WalkingAtTheSlowStepTimeCompletesOn16thCallThenEvery8th) {
  Walk::SetFootFirst(true, 0.16f);
  int firstTrue = 0;
  int trues = 0;
  for (int call = 1; call <= 48; ++call) {
    if (Walk::WalkStepAI()) {
      ++trues;
      if (firstTrue == 0) firstTrue = call;
      EXPECT_EQ((call - 16) % 8, 0) << "call " << call;
    }
  }
  EXPECT_EQ(firstTrue, 16);
  EXPECT_EQ(trues, 5);
}

// The stop always ends at the end of an even (right-foot) step.
TEST_F(WalkTest, StopEndsTwoOrThreeStepsAfterTheRequest) {
  struct Case {
    int requestAt;
    int endStep;
  };
  const Case cases[] = {{0, 2}, {4, 6}, {5, 8}, {1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requestAt);
    ResetGaitForTesting();
    Walk::SetFootFirst(true, 0.16f, c.requestAt);
    int calls = 0;
    while (!Walk::WalkStepAIEnd()) {
      ASSERT_LT(++calls, 100);
    }
    EXPECT_EQ(Walk::stepCount, c.endStep);
    EXPECT_EQ(Walk::oneStepCount, 8);
    EXPECT_EQ(calls + 1, (c.endStep - c.requestAt) * 8);
    // The stopping steps bring the feet side by side.
    EXPECT_FLOAT_EQ(Walk::Slatter.mX, 0.0f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mY, 0.11f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mZ, 0.0f);
  }
}

TEST_F(WalkTest, StopRequestedDuringAWalkCountsFromTheRequest) {
  Walk::SetFootFirst(true, 0.16f);
  for (int i = 0; i < 3 * 8 + 3; ++i) Walk::WalkStepAI();  // inside step 4
  ASSERT_EQ(Walk::stepCount, 4);
  Walk::initStepCount = Walk::stepCount;
  int calls = 1;
  while (!Walk::WalkStepAIEnd()) ++calls;
  EXPECT_EQ(Walk::stepCount, 6);
  EXPECT_EQ(calls, 5 + 2 * 8);
}

TEST_F(WalkTest, PendulumPathMatchesItsClosedForm) {
  Walk walk;
  for (float tsup : {0.2f, 0.16f, 0.12f, 0.08f}) {
    SCOPED_TRACE(tsup);
    Walk::ChangeTsup(tsup);
    const float p = 0.03f;
    EXPECT_FLOAT_EQ(Walk::CentroidEquation(0.0f, p, 0.7f), -p);
    // The forward start velocity carries the mass from -p to +p in one step, the sideways
    // one back to -p.
    const float forward = (1 + Walk::C) / (Walk::S * Walk::Tc) * p;
    const float sideways = (Walk::C - 1) / (Walk::S * Walk::Tc) * p;
    EXPECT_NEAR(Walk::CentroidEquation(Walk::Tsup, p, forward), p, 1e-7);
    EXPECT_NEAR(Walk::CentroidEquation(Walk::Tsup, p, sideways), -p, 1e-7);
    // The sideways path turns at mid-step.
    EXPECT_NEAR(Walk::GetCentroidVelocity(Walk::Tsup / 2, p, sideways), 0.0f, 1e-6);

    // The velocity is the path's derivative and the path obeys x'' = x / Tc^2.
    const double dt = 1e-3;
    for (float t : {0.02f, 0.05f, 0.07f}) {
      const double x0 = Walk::CentroidEquation(t - dt, p, forward);
      const double x1 = Walk::CentroidEquation(t, p, forward);
      const double x2 = Walk::CentroidEquation(t + dt, p, forward);
      EXPECT_NEAR((x2 - x0) / (2 * dt), Walk::GetCentroidVelocity(t, p, forward), 1e-4);
      const double tc = Walk::Tc;
      EXPECT_NEAR((x2 - 2 * x1 + x0) / (dt * dt), x1 / (tc * tc), 0.05);
    }
  }
}

TEST_F(WalkTest, ASecondWalkKeepsTheRunningGait) {
  Walk first;
  Walk::SetFootFirst(true, 0.16f);
  Walk::rotateAngle = 2.0f;
  for (int i = 0; i < 30; ++i) Walk::WalkStepAI();
  const FlagLocation current = Walk::Scurrent;
  const FlagLocation latter = Walk::Slatter;
  const float tc = Walk::Tc;
  const float c = Walk::C;
  const float s = Walk::S;
  Walk second;
  EXPECT_FLOAT_EQ(Walk::Scurrent.mX, current.mX);
  EXPECT_FLOAT_EQ(Walk::Scurrent.mZ, current.mZ);
  EXPECT_FLOAT_EQ(Walk::Slatter.mY, latter.mY);
  EXPECT_FLOAT_EQ(Walk::Slatter.mZ, latter.mZ);
  EXPECT_FLOAT_EQ(Walk::Tc, tc);
  EXPECT_FLOAT_EQ(Walk::C, c);
  EXPECT_FLOAT_EQ(Walk::S, s);
  EXPECT_FLOAT_EQ(second.mFootLiftHeight, 0.0087f);
}

TEST_F(WalkTest, TestGaitTurnsOnEvenStepsOnly) {
  Walk::SetFootFirst(true, 0.2f);
  for (int step = 1; step <= 4; ++step) {
    for (int k = 1; k <= 10; ++k) Walk::WalkStep();
    EXPECT_EQ(Walk::stepCount, step);
    EXPECT_FLOAT_EQ(Walk::Slatter.mX, 0.08f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mY, 0.11f);
    EXPECT_FLOAT_EQ(Walk::Slatter.mZ, step % 2 == 0 ? -7.0f : 0.0f);
  }
}

TEST_F(WalkTest, FootPlacementFollowsTheSwingingSide) {
  struct Case {
    int n;
    FlagLocation current;
    FlagLocation latter;
  };
  const Case cases[] = {
      {1, {0.06f, 0.11f, 0.0f}, {0.05f, 0.13f, 0.0f}},
      {2, {0.06f, 0.11f, 0.0f}, {0.05f, 0.13f, 0.0f}},
      {3, {0.04f, 0.10f, -3.0f}, {0.06f, 0.12f, 3.0f}},
      {4, {0.008f, 0.14f, 0.0f}, {0.008f, 0.09f, -16.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Walk::stepCount = c.n;
    Walk::Scurrent = c.current;
    Walk::Slatter = c.latter;
    Walk::FootLocation();
    const double s = c.n % 2 == 1 ? 1.0 : -1.0;
    const double ac = c.current.mZ * 3.1415926 / 180;
    const double al = c.latter.mZ * 3.1415926 / 180;
    EXPECT_NEAR(Walk::pxn, c.current.mX * std::cos(ac) + s * c.current.mY * std::sin(ac), 1e-7);
    EXPECT_NEAR(Walk::pyn, c.current.mX * std::sin(ac) - s * c.current.mY * std::cos(ac), 1e-7);
    EXPECT_NEAR(Walk::pxn_1, c.latter.mX * std::cos(al) - s * c.latter.mY * std::sin(al), 1e-7);
    EXPECT_NEAR(Walk::pyn_1, c.latter.mX * std::sin(al) + s * c.latter.mY * std::cos(al), 1e-7);
    // Without turns the landing lies on the swinging side, the start on the other.
    if (c.current.mZ == 0.0f && c.latter.mZ == 0.0f) {
      EXPECT_FLOAT_EQ(Walk::pyn, static_cast<float>(-s * c.current.mY));
      EXPECT_FLOAT_EQ(Walk::pyn_1, static_cast<float>(s * c.latter.mY));
    }
  }
}

// Over a walk whose width changes, the forward path ends every step at half of the coming
// landing and the sway ends halfway between the support foot and the landing point.
TEST_F(WalkTest, CentreOfMassEndsEachStepHalfwayToTheLanding) {
  Walk::SetFootFirst(true, 0.16f);
  Walk::X_Distance = 0.12f;
  const float sideways[] = {0.0f, 0.03f, 0.0f, -0.05f, 0.0f, 0.09f, 0.0f, 0.0f};
  for (float y : sideways) {
    Walk::Y_Distance = y;
    for (int k = 1; k <= 8; ++k) Walk::WalkStepAI();
    EXPECT_NEAR(Walk::centroidLocationx, Walk::pxn_1 / 2, 2e-6);
    EXPECT_NEAR(Walk::centroidLocationy, Walk::pyn_1 / 2, 2e-6);
  }
}

}  // namespace
