// Foot and torso targets of the gait, the walking modes' restart flag, and a cross-check of
// the leg angles against the body model's forward kinematics.
#include "motion/walkaction.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "gait_reset.h"
#include "model/player.h"
#include "motion/walk.h"

namespace {

constexpr float kLifted = 0.0087f + 0.05f;

class WalkActionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGaitForTesting(); }
  void TearDown() override { ResetGaitForTesting(); }

  struct Targets {
    FootLocationAndAngle left;
    FootLocationAndAngle right;
    FlagLocation torso;
  };
  Targets Take() const {
    Targets t;
    walk.GetTorseAndAnkle(t.left, t.right, t.torso);
    return t;
  }

  // Walks forward until step n begins (its first cycle has run).
  static void WalkUntilStep(int n) {
    Walk::SetFootFirst(true, 0.16f);
    do {
      Walk::WalkStepAI();
    } while (Walk::stepCount < n);
  }

  Walk walk;
  Player player{"1"};
  WalkAction walkAction;
};

TEST_F(WalkActionTest, SteadySwingAnkleMovesAtConstantSpeed) {
  WalkUntilStep(5);  // steps 4 and 5 are both 0.06 m: Scurrent = Slatter = (0.06, 0.11, 0)
  ASSERT_FLOAT_EQ(Walk::Scurrent.mX, 0.06f);
  ASSERT_FLOAT_EQ(Walk::Slatter.mX, 0.06f);
  const double expectedX[] = {-0.0514286, -0.0342857, -0.0171429, 0.0,
                              0.0171429,  0.0342857,  0.0514286};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    if (k > 1) Walk::WalkStepAI();
    ASSERT_EQ(Walk::oneStepCount, k);
    const Targets t = Take();
    if (k < 8) {
      EXPECT_NEAR(t.left.mLocation.mX, expectedX[k - 1], 1e-7);
      EXPECT_NEAR(t.left.mLocation.mY, 0.11, 1e-7);
      EXPECT_FLOAT_EQ(t.left.mLocation.mZ, 0.0587f);
    } else {
      EXPECT_FLOAT_EQ(t.left.mLocation.mX, 0.06f);
      EXPECT_FLOAT_EQ(t.left.mLocation.mY, 0.11f);
      EXPECT_FLOAT_EQ(t.left.mLocation.mZ, 0.05f);
    }
    EXPECT_FLOAT_EQ(t.right.mLocation.mX, 0.0f);
    EXPECT_FLOAT_EQ(t.right.mLocation.mY, 0.0f);
    EXPECT_FLOAT_EQ(t.right.mLocation.mZ, 0.05f);
    EXPECT_FLOAT_EQ(t.left.mAngle.mZ, 0.0f);
    EXPECT_FLOAT_EQ(t.right.mAngle.mZ, 0.0f);
    EXPECT_FLOAT_EQ(t.torso.mX, Walk::centroidLocationx + 0.035f);
    EXPECT_FLOAT_EQ(t.torso.mY, Walk::centroidLocationy);
    EXPECT_FLOAT_EQ(t.torso.mZ, 0.33f);
    EXPECT_TRUE(Walk::Isleftfootup);  // the landing cycle keeps the assignment
  }
  // The next step swings the right foot.
  Walk::WalkStepAI();
  const Targets t = Take();
  EXPECT_FLOAT_EQ(t.right.mLocation.mZ, kLifted);
  EXPECT_FLOAT_EQ(t.left.mLocation.mZ, 0.05f);
  EXPECT_NEAR(t.right.mLocation.mY, -0.11, 1e-7);
  EXPECT_FALSE(Walk::Isleftfootup);
}

TEST_F(WalkActionTest, FirstStepKeepsTheSwingFootDownUntilMidStep) {
  Walk::Isleftfootup = false;
  Walk::SetFootFirst(true, 0.16f);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    Walk::WalkStepAI();
    ASSERT_EQ(Walk::stepCount, 1);
    const Targets t = Take();
    if (k <= 4) {
      EXPECT_FLOAT_EQ(t.left.mLocation.mX, 0.0f);
      EXPECT_FLOAT_EQ(t.left.mLocation.mY, 0.11f);
      EXPECT_FLOAT_EQ(t.left.mLocation.mZ, k < 4 ? 0.05f : kLifted);
      EXPECT_EQ(Walk::Isleftfootup, k == 4);
    } else if (k < 8) {
      // From mid-step on the ordinary rule carries the foot to the first landing.
      EXPECT_NEAR(t.left.mLocation.mX, (k - 4) * 0.04975 / 3.5, 1e-7);
      EXPECT_FLOAT_EQ(t.left.mLocation.mZ, kLifted);
    } else {
      EXPECT_FLOAT_EQ(t.left.mLocation.mX, 0.04975f);
      EXPECT_FLOAT_EQ(t.left.mLocation.mZ, 0.05f);
    }
  }
}

TEST_F(WalkActionTest, FeetTurnOverTheNominalStepLength) {
  // The previous (left-foot) step turned by 10 degrees, the coming right-foot step by -3.
  Walk::ChangeTsup(0.16f);
  Walk::stepCount = 4;
  Walk::Scurrent = FlagLocation{0.06f, 0.11f, 10.0f};
  Walk::Slatter = FlagLocation{0.06f, 0.11f, -3.0f};
  Walk::FootLocation();
  const double nominal = static_cast<double>(0.16f) / 0.02;  // 7.9999998
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    Walk::oneStepCount = k;
    const Targets t = Take();
    const double supportYaw = 10.0 - 10.0 / nominal * k;
    EXPECT_NEAR(t.left.mAngle.mZ, supportYaw, 1e-6);
    EXPECT_NEAR(t.right.mAngle.mZ, -3.0 / nominal * k, 1e-6);
    const double w = supportYaw * 3.1415926 / 180;
    EXPECT_NEAR(t.torso.mX, Walk::centroidLocationx + 0.035 * std::cos(w), 1e-7);
    EXPECT_NEAR(t.torso.mY, Walk::centroidLocationy + 0.035 * std::sin(w), 1e-7);
  }
  // Spread over 7.9999998 cycles, not 8: the support foot ends a hair past straight.
  Walk::oneStepCount = 8;
  EXPECT_NEAR(Take().left.mAngle.mZ, -2.2351742e-7, 2e-8);
  Walk::oneStepCount = 1;
  EXPECT_NEAR(Take().left.mAngle.mZ, 8.75, 1e-5);
}

// Each mode restarts the gait with its own step time and count when the flag is set, leaves
// the flag set in the cycle that completes a unit, and always asks for one-cycle keyframes.
TEST_F(WalkActionTest, ModesRestartWithTheirOwnStepTime) {
  using Mode = bool (WalkAction::*)(LegWalkAngle&, LegWalkAngle&, int&, Player);
  struct Case {
    const char* name;
    Mode mode;
    float tsup;
    int firstStep;
    int unitCalls;
  };
  const Case cases[] = {
      {"walk", &WalkAction::CalStepAngle, 0.16f, 1, 16},
      {"stop", &WalkAction::CalStepEndAngle, 0.16f, 1, 16},
      {"rotate", &WalkAction::CalRotateAngle, 0.08f, 1, 8},
      {"circle", &WalkAction::CalBeanCircleAngle, 0.12f, 3, 12},
      {"kick step", &WalkAction::CalKickBeamStep, 0.16f, 1, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGaitForTesting();
    Walk::stepCount = 40;  // a stale gait that the restart must replace
    Walk::oneStepCount = 3;
    LegWalkAngle left;
    LegWalkAngle right;
    int cycles = 7;
    EXPECT_FALSE((walkAction.*c.mode)(left, right, cycles, player));
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(Walk::stepCount, c.firstStep);
    EXPECT_EQ(Walk::oneStepCount, 1);
    EXPECT_FLOAT_EQ(Walk::Tsup, c.tsup);
    EXPECT_NE(left.mLj4, 0.0f);
    EXPECT_NE(right.mLj4, 0.0f);
    int calls = 1;
    while (!(walkAction.*c.mode)(left, right, cycles, player)) {
      ASSERT_LT(++calls, 100);
      ASSERT_EQ(cycles, 1);
    }
    EXPECT_EQ(calls + 1, c.unitCalls);
    EXPECT_EQ(Walk::stepCount, c.firstStep + 1);
    EXPECT_TRUE(WalkAction::tempBool);
  }
}

TEST_F(WalkActionTest, ClearingTheFlagKeepsTheWalkGoingAndStopsAfterward) {
  LegWalkAngle left;
  LegWalkAngle right;
  int cycles = 0;
  int calls = 0;
  while (!walkAction.CalStepAngle(left, right, cycles, player)) ++calls;
  ASSERT_EQ(Walk::stepCount, 2);
  // The decision keeps the walk going: no restart, the step count runs on.
  WalkAction::tempBool = false;
  walkAction.CalStepAngle(left, right, cycles, player);
  EXPECT_EQ(Walk::stepCount, 3);
  EXPECT_EQ(Walk::oneStepCount, 1);
  EXPECT_FALSE(WalkAction::tempBool);
  for (int i = 0; i < 4; ++i) walkAction.CalStepAngle(left, right, cycles, player);
  // Then it stops: the stopping steps continue the same gait from step 3.
  WalkAction::tempBool = false;
  Walk::initStepCount = Walk::stepCount;
  calls = 1;
  while (!walkAction.CalStepEndAngle(left, right, cycles, player)) ++calls;
  EXPECT_EQ(Walk::stepCount, 6);
  EXPECT_EQ(calls, 3 + 3 * 8);
  EXPECT_TRUE(WalkAction::tempBool);
  // The next walking mode starts a fresh gait.
  walkAction.CalRotateAngle(left, right, cycles, player);
  EXPECT_EQ(Walk::stepCount, 1);
  EXPECT_FLOAT_EQ(Walk::Tsup, 0.08f);
}

// Sensed angles from the solver's pose-convention angles: hip pitch, knee and ankle pitch
// carry the opposite sign.
void SenseLeg(Player& player, const LegWalkAngle& leg, bool left) {
  const auto id = [left](Player::JointID l, Player::JointID r) { return left ? l : r; };
  player.mHingeJointMap[id(Player::llj1, Player::rlj1)].mAngle = leg.mLj1;
  player.mHingeJointMap[id(Player::llj2, Player::rlj2)].mAngle = leg.mLj2;
  player.mHingeJointMap[id(Player::llj3, Player::rlj3)].mAngle = -leg.mLj3;
  player.mHingeJointMap[id(Player::llj4, Player::rlj4)].mAngle = -leg.mLj4;
  player.mHingeJointMap[id(Player::llj5, Player::rlj5)].mAngle = -leg.mLj5;
  player.mHingeJointMap[id(Player::llj6, Player::rlj6)].mAngle = leg.mLj6;
}

// Over whole gaits (straight, sideways, turning, circling and stopping), the body model's
// forward kinematics, fed with the angles the leg solver returns, puts each ankle where the
// gait asked (relative to the torso point) with the foot turned by the asked yaw.
TEST_F(WalkActionTest, ForwardKinematicsReachesTheGaitTargets) {
  Player body("1");
  body.mHingeJointMap[Player::hj1].mAngle = 0.0f;
  body.mHingeJointMap[Player::hj2].mAngle = 0.0f;
  double worstPosition = 0.0;
  double worstYaw = 0.0;
  const auto check = [&](const LegWalkAngle& left, const LegWalkAngle& right) {
    const Targets t = Take();
    SenseLeg(body, left, true);
    SenseLeg(body, right, false);
    body.SetBodyTMatrix();
    std::array<float, 3> reached[2];
    body.GetLFootHead_LocationForZreo(reached[0][0], reached[0][1], reached[0][2]);
    body.GetRFootHead_LocationForZreo(reached[1][0], reached[1][1], reached[1][2]);
    const FootLocationAndAngle* asked[2] = {&t.left, &t.right};
    const Matrix4* foot[2] = {&body.mLFootGlobalTMatrix, &body.mRFootGlobalTMatrix};
    for (int side = 0; side < 2; ++side) {
      const FlagLocation want = asked[side]->mLocation - t.torso;
      const double dx = reached[side][0] - want.mX;
      const double dy = reached[side][1] - want.mY;
      const double dz = reached[side][2] - want.mZ;
      worstPosition = std::max(worstPosition, std::sqrt(dx * dx + dy * dy + dz * dz));
      // The sole stays level and turned by the asked yaw.
      const Matrix4& m = *foot[side];
      const double yaw = std::atan2(m[1][0], m[0][0]) * 180 / 3.1415926;
      worstYaw = std::max(worstYaw, std::fabs(yaw - asked[side]->mAngle.mZ));
      EXPECT_NEAR(m[2][2], 1.0, 1e-3);
    }
  };

  LegWalkAngle left;
  LegWalkAngle right;
  int cycles = 0;
  const struct {
    float x, y, turn;
  } commands[] = {{0.12f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f},  {0.12f, 0.05f, 0.0f},
                  {0.1f, -0.08f, 0.0f}, {0.12f, 0.0f, 3.0f}, {-0.1f, 0.0f, -3.0f}};
  for (const auto& command : commands) {
    Walk::X_Distance = command.x;
    Walk::Y_Distance = command.y;
    Walk::rotateAngle = command.turn;
    for (int i = 0; i < 24; ++i) {
      walkAction.CalStepAngle(left, right, cycles, body);
      WalkAction::tempBool = false;
      check(left, right);
    }
  }
  Walk::initStepCount = Walk::stepCount;
  while (!walkAction.CalStepEndAngle(left, right, cycles, body)) check(left, right);
  for (float turn : {16.0f, -16.0f}) {
    Walk::rotateAngle = turn;
    while (!walkAction.CalRotateAngle(left, right, cycles, body)) check(left, right);
    while (!walkAction.CalBeanCircleAngle(left, right, cycles, body)) check(left, right);
  }
  EXPECT_LT(worstPosition, 5e-4);  // metres
  EXPECT_LT(worstYaw, 0.01);     // degrees
}

}  // namespace
