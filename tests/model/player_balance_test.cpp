// Balance judgement and the clearing of stale foot force readings.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/mytime.h"
#include "model/player.h"

namespace {

constexpr float kNow = 12.34f;

// A force of 20 N leaning the given degrees forward (x) and sideways (y).
FlagLocation Leaning(double forwardDegrees, double sideDegrees) {
  const double z = 20.0;
  return FlagLocation{static_cast<float>(z * std::tan(forwardDegrees * M_PI / 180)),
                      static_cast<float>(z * std::tan(sideDegrees * M_PI / 180)),
                      static_cast<float>(z)};
}

class BalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MyTime::totalTime = kNow;
    // Both feet flat, read in this message, leaning 2 degrees: the stable reference.
    player_.mRFootFRP = FRPFlagLocation{{0.02f, -0.05f, 0.0f}, Leaning(2, -2), kNow};
    player_.mLFootFRP = FRPFlagLocation{{-0.03f, 0.07f, 0.0f}, Leaning(-2, 2), kNow};
  }
  void TearDown() override { MyTime::totalTime = -1.0f; }

  Player player_{"1"};
};

TEST_F(BalanceTest, StableOnlyInsideEveryBound) {
  struct Case {
    const char* name;
    void (*change)(Player&);
    bool stable;
  } const cases[] = {
      {"reference", [](Player&) {}, true},
      {"right contact x at the edge", [](Player& p) { p.mRFootFRP.mContact.mX = 0.041f; }, false},
      {"left contact x at the edge", [](Player& p) { p.mLFootFRP.mContact.mX = -0.041f; }, false},
      {"right contact y at the edge", [](Player& p) { p.mRFootFRP.mContact.mY = -0.081f; }, false},
      {"left contact y at the edge", [](Player& p) { p.mLFootFRP.mContact.mY = 0.081f; }, false},
      {"contact just inside", [](Player& p) { p.mLFootFRP.mContact.mY = 0.0805f; }, true},
      {"right leans 3.5 forward", [](Player& p) { p.mRFootFRP.mForce = Leaning(3.5, 0); }, false},
      {"left leans 3.5 sideways", [](Player& p) { p.mLFootFRP.mForce = Leaning(0, -3.5); }, false},
      {"lean 2.9 still stable", [](Player& p) { p.mLFootFRP.mForce = Leaning(2.9, -2.9); }, true},
      {"force pointing down", [](Player& p) { p.mRFootFRP.mForce = FlagLocation{0.1f, 0.1f, -20.0f}; },
       false},
      {"left reading of an older message", [](Player& p) { p.mLFootFRP.mTime = kNow - 0.02f; },
       false},
      {"right reading of an older message", [](Player& p) { p.mRFootFRP.mTime = kNow - 0.04f; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player = player_;
    c.change(player);
    EXPECT_EQ(player.JudgeStable(), c.stable);
  }
}

TEST_F(BalanceTest, ZmpWeightsTheContactsByLoad) {
  player_.mRFootFRP.mForce = FlagLocation{0.0f, 0.0f, 30.0f};
  player_.mLFootFRP.mForce = FlagLocation{0.0f, 0.0f, 10.0f};
  const FlagLocation zmp = player_.GetZMPLoaction();
  EXPECT_NEAR(zmp.mX, (0.02f * 30 + -0.03f * 10) / 40, 1e-7f);
  EXPECT_NEAR(zmp.mY, (-0.05f * 30 + 0.07f * 10) / 40, 1e-7f);
  EXPECT_EQ(zmp.mZ, 0.0f);
  EXPECT_EQ(player_.mRFootFRP.mForce.mZ, 30.0f);
  EXPECT_EQ(player_.mLFootFRP.mForce.mZ, 10.0f);
}

TEST_F(BalanceTest, StaleReadingLosesItsForce) {
  player_.mLFootFRP.mTime = kNow - 0.02f;
  const FlagLocation zmp = player_.GetZMPLoaction();
  EXPECT_EQ(player_.mLFootFRP.mForce.mX, 0.0f);
  EXPECT_EQ(player_.mLFootFRP.mForce.mY, 0.0f);
  EXPECT_EQ(player_.mLFootFRP.mForce.mZ, 0.0f);
  EXPECT_EQ(player_.mLFootFRP.mContact.mY, 0.07f);  // the contact point stays
  EXPECT_NE(player_.mRFootFRP.mForce.mZ, 0.0f);
  // All the load is on the right foot now.
  EXPECT_NEAR(zmp.mX, 0.02f, 1e-7f);
  EXPECT_NEAR(zmp.mY, -0.05f, 1e-7f);
}

TEST_F(BalanceTest, BothReadingsOfAnEarlierMessage) {
  player_.mRFootFRP.mTime = kNow - 0.06f;
  player_.mLFootFRP.mTime = kNow - 0.06f;
  const FlagLocation zmp = player_.GetZMPLoaction();
  // No load at all: no division by the zero total, the origin stands in.
  EXPECT_EQ(zmp.mX, 0.0f);
  EXPECT_EQ(zmp.mY, 0.0f);
  EXPECT_EQ(zmp.mZ, 0.0f);
  EXPECT_EQ(player_.mRFootFRP.mForce.mZ, 0.0f);
  EXPECT_EQ(player_.mLFootFRP.mForce.mZ, 0.0f);
  // Equal times and zero forces (no lean) with the contacts inside the sole: stable.
  EXPECT_TRUE(player_.JudgeStable());
  player_.mRFootFRP.mContact.mX = 0.05f;
  EXPECT_FALSE(player_.JudgeStable());
}

}  // namespace
