// Gait state: initial values, the pendulum constants and the restart.
#include "motion/walk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "decision/strategy.h"

namespace {

// Reads the gait statics before any Walk is built, so it holds only while no earlier test in this
// suite has built a Walk or changed them; nothing here resets them between tests.
TEST(GaitState, StartValuesBeforeAnyWalkIsBuilt) {
  struct Case {
    const char* name;
    float value;
    float start;
  } cases[] = {
      {"zc", Walk::zc, 0.3323f},
      {"Tc", Walk::Tc, 0.0f},
      {"Tsup", Walk::Tsup, 0.2f},
      {"C", Walk::C, 0.0f},
      {"S", Walk::S, 0.0f},
      {"Scurrent.y", Walk::Scurrent.mY, 0.0f},
      {"Slatter.x", Walk::Slatter.mX, 0.0f},
      {"Slatter.y", Walk::Slatter.mY, 0.11f},
      {"Slatter.z", Walk::Slatter.mZ, 0.0f},
      {"pyn_1", Walk::pyn_1, 0.0f},
      {"yUnit", Walk::yUnit, 0.0f},
      {"centroidLocationy", Walk::centroidLocationy, 0.0f},
      {"stepXRange", Walk::stepXRange, 0.0995f},
      {"stepYRange", Walk::stepYRange, 0.11f},
      {"X_Distance", Walk::X_Distance, 0.12f},
      {"Y_Distance", Walk::Y_Distance, 0.0f},
      {"rotateAngle", Walk::rotateAngle, 0.0f},
      {"StepPreAngle", StepPreAngle, 0.0f},
      {"preX_Distance", preX_Distance, 0.0f},
      {"preY_Distance", preY_Distance, 0.0f},
      {"torseHeight", torseHeight, 0.33f},
      {"TorseToZmp", TorseToZmp, 0.035f},
      {"ankleHeight", ankleHeight, 0.05f},
  };
  // EXPECT_EQ on floats compares exactly, so each start value must be the same float literal,
  // 0.0995f for example.
  for (const Case& c : cases) {
    EXPECT_EQ(c.value, c.start) << c.name;
  }
  EXPECT_TRUE(Walk::init);
  EXPECT_FALSE(Walk::Isleftfootup);
  EXPECT_EQ(Walk::oneStepCount, 0);
  EXPECT_EQ(Walk::stepCount, 0);
  EXPECT_EQ(Walk::initStepCount, 0);
}

// The first Walk clears init and derives the pendulum constants: Tc = sqrt(0.3323 / 9.8) ≈
// 0.184142, and with Tsup = 0.2 the ratio Tsup / Tc ≈ 1.0861 gives C = cosh ≈ 1.65014 and S = sinh
// ≈ 1.31262.
TEST(GaitState, FirstWalkSetsTheStepRecordsAndPendulumConstants) {
  EXPECT_EQ(Walk::Tsup, 0.2f);
  const Walk walk;
  EXPECT_EQ(walk.mFootLiftHeight, 0.0087f);
  EXPECT_EQ(walk.mSpareLocation1.mX, 0.0f);
  EXPECT_FALSE(Walk::init);
  EXPECT_EQ(Walk::Slatter.mY, 0.11f);
  EXPECT_EQ(Walk::Stemp.mY, 0.11f);
  EXPECT_EQ(Walk::Scurrent.mY, 0.0f);
  // Tc is worked in double and then rounded to float, and the exact compare needs the constructor
  // to round the same way.
  EXPECT_EQ(Walk::Tc, static_cast<float>(std::sqrt(static_cast<double>(0.3323f) / 9.8)));
  EXPECT_NEAR(Walk::Tc, 0.184142f, 1e-6f);
  EXPECT_NEAR(Walk::C, 1.65014f, 1e-5f);
  EXPECT_NEAR(Walk::S, 1.31262f, 1e-5f);
  EXPECT_EQ(Walk::X_Distance, 0.12f);
  EXPECT_EQ(Walk::stepXRange, 0.0995f);
  EXPECT_EQ(NT, 10);
  EXPECT_EQ(torseHeight, 0.33f);
  EXPECT_FALSE(Strategy::findBall);
}

// Each step time gives C = cosh(Tsup / Tc) and S = sinh(Tsup / Tc); for 0.16 the ratio is about
// 0.8689, giving 1.40185 and 0.982432.
TEST(GaitState, ChangeTsupRecomputesTheHyperbolicTerms) {
  const Walk walk;
  struct Case {
    float tsup, c, s;
  } cases[] = {{0.16f, 1.40185f, 0.982432f},
               {0.12f, 1.21996f, 0.698786f},
               {0.08f, 1.09587f, 0.448244f},
               {0.2f, 1.65014f, 1.31262f}};
  for (const Case& c : cases) {
    Walk::ChangeTsup(c.tsup);
    EXPECT_EQ(Walk::Tsup, c.tsup);
    EXPECT_NEAR(Walk::C, c.c, 2e-5f) << c.tsup;
    EXPECT_NEAR(Walk::S, c.s, 2e-5f) << c.tsup;
  }
}

// A second Walk must leave the running step records, step time and C as they are.
TEST(GaitState, SecondWalkKeepsTheRunningGait) {
  const Walk first;
  Walk::Slatter = FlagLocation{0.05f, 0.1f, 3.0f};
  Walk::ChangeTsup(0.16f);
  const float c = Walk::C;
  const Walk second;
  EXPECT_EQ(Walk::Slatter.mX, 0.05f);
  EXPECT_EQ(Walk::Slatter.mZ, 3.0f);
  EXPECT_EQ(Walk::Tsup, 0.16f);
  EXPECT_EQ(Walk::C, c);
  // Puts the step time back, since these statics outlive the test.
  Walk::ChangeTsup(0.2f);
}

// The two-argument restart starts the count at 0 for a left first foot and 1 for a right one,
// while an explicit count is used as given for either foot.
TEST(GaitState, RestartSetsTheCountsForTheFirstFoot) {
  const Walk walk;
  struct Case {
    bool leftFirst;
    int startCount;  // -1: the two-argument form
    int expected;
  } cases[] = {{true, -1, 0}, {false, -1, 1}, {true, 2, 2}, {false, 2, 2}};
  for (const Case& c : cases) {
    // Stale counts show that the restart overwrites all three.
    Walk::oneStepCount = 7;
    Walk::stepCount = 9;
    Walk::initStepCount = 9;
    if (c.startCount < 0) {
      Walk::SetFootFirst(c.leftFirst, 0.16f);
    } else {
      Walk::SetFootFirst(c.leftFirst, 0.16f, c.startCount);
    }
    EXPECT_EQ(Walk::oneStepCount, 0);
    EXPECT_EQ(Walk::stepCount, c.expected);
    EXPECT_EQ(Walk::initStepCount, c.expected);
    EXPECT_EQ(Walk::Tsup, 0.16f);
    EXPECT_NEAR(Walk::C, 1.40185f, 2e-5f);
  }
  // Leaves the step time at its start value for later tests.
  Walk::SetFootFirst(true, 0.2f);
}

}  // namespace
