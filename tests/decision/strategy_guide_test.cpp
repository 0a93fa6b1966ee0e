// Guide points: the formation that follows the ball, and the hand-out of its points.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/decision/strategy_situation.h"

namespace {

class StrategyGuideTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTacticsForTesting(); }

  static const FlagLocation& Point(int unum) { return BASIC::playerGroup[11 - unum].mLocation; }
};

struct GuidePoint {
  int unum;
  float x;  // metres
  float y;  // metres
};

TEST_F(StrategyGuideTest, FormationFollowsTheBall) {
  struct Case {
    float ballX;
    float ballY;
    std::array<GuidePoint, 8> points;
  };
  const Case cases[] = {
      // The centre spot: no pull-back, no turn.
      {0,
       0,
       {{{2, -11, -0.5f},
         {3, -9, 0.5f},
         {4, -7, -0.5f},
         {5, -4.5f, -5},
         {9, -1.5f, -0.5f},
         {8, -1.5f, 0.5f},
         {7, -2.5f, 1.5f},
         {6, -2.5f, -1.5f}}}},
      // 12 m from the own goal: pulled back by 0.6 m.
      {-3,
       0,
       {{{2, -11.6f, -0.5f},
         {3, -9.6f, 0.5f},
         {4, -7.6f, -0.5f},
         {5, -5.1f, -5},
         {9, -4.5f, -0.5f},
         {8, -4.5f, 0.5f},
         {7, -5.5f, 1.5f},
         {6, -5.5f, -1.5f}}}},
      // Beyond the halfway line the defence stays where it is.
      {5,
       0,
       {{{2, -11, -0.5f},
         {3, -9, 0.5f},
         {4, -7, -0.5f},
         {5, -4.5f, -5},
         {9, 3.5f, -0.5f},
         {8, 3.5f, 0.5f},
         {7, 2.5f, 1.5f},
         {6, 2.5f, -1.5f}}}},
      // Within 10 m, off to the left: pulled back a full metre, turned by the limit of 40
      // degrees instead of 45.
      {-10,
       5,
       {{{2, -12.380f, 1.545f},
         {5, -4.509f, 2.276f},
         {9, -11.5f, 4.5f},
         {8, -11.5f, 5.5f},
         {7, -12.5f, 6.5f},
         {6, -12.5f, 3.5f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ball at " << c.ballX << ", " << c.ballY);
    BASIC::SetPlayerLocation();
    const auto formation = BASIC::playerGroup;
    Situation situation;
    Strategy s = situation.BallAt(c.ballX, c.ballY).Make();
    s.CalMoveGuideCoordinate();
    for (const GuidePoint& p : c.points) {
      if (p.unum == 0) {
        continue;  // a row that lists fewer points
      }
      EXPECT_NEAR(Point(p.unum).mX, p.x, 5e-4) << "number " << p.unum;
      EXPECT_NEAR(Point(p.unum).mY, p.y, 5e-4) << "number " << p.unum;
    }
    // Only x and y of the numbers 2 to 9 change.
    for (int i = 0; i < 11; ++i) {
      const int unum = 11 - i;
      EXPECT_EQ(BASIC::playerGroup[i].mNum, unum);
      EXPECT_EQ(BASIC::playerGroup[i].mLocation.mZ, formation[i].mLocation.mZ);
      if (unum == 1 || unum >= 10) {
        EXPECT_EQ(BASIC::playerGroup[i].mLocation.mX, formation[i].mLocation.mX);
        EXPECT_EQ(BASIC::playerGroup[i].mLocation.mY, formation[i].mLocation.mY);
      }
    }
  }
}

TEST_F(StrategyGuideTest, AloneThePlayerTakesTheKeepersSpot) {
  Situation situation;
  Strategy s = situation.StandAt(-14.7f, 0, 0).BallAt(-10, 0).Make();
  EXPECT_EQ(s.AllMoveGuidePoint(), 8);
  EXPECT_TRUE(findMoveGuidePoint);
}

TEST_F(StrategyGuideTest, APointTakenEarlierIsNotOfferedAgain) {
  // Teammate 1 is the nearest to the keeper's spot and, once that is handed to it, would
  // also be the nearest to number 2's point; that point goes to this player instead.
  Situation situation;
  situation.StandAt(-9, 0.5f, 0).BallAt(0, 0);
  situation.Hear("1", -12, 0).Hear("10", 0.1f, 0).Hear("11", 0.2f, 0);
  Strategy s = situation.Make();
  EXPECT_EQ(s.AllMoveGuidePoint(), 47);
  // Walking backwards to (-11, -0.5), which lies 2 m behind and 1 m to the right.
  EXPECT_NEAR(randomAngle, 26.565f, 1e-3);
  EXPECT_NEAR(Walk::X_Distance, -2.446f, 1e-3);
}

TEST_F(StrategyGuideTest, WithAllTenTeammatesEveryPointGoesToAnotherPlayer) {
  // The nearest and second nearest to the ball take no point; every other teammate stands
  // on a point of its own, so this player is left with the last one, number 9's.
  Situation situation;
  const FlagLocation last = Point(9);
  situation.StandAt(last.mX, last.mY, 0).BallAt(0, 0).Hear("10", 0.1f, 0).Hear("11", 0.2f, 0);
  const char* owners[] = {"1", "2", "3", "4", "6", "7", "8", "9"};
  for (int k = 1; k <= 8; ++k) {
    situation.Hear(owners[k - 1], Point(k).mX, Point(k).mY);
  }
  Strategy s = situation.Make();
  EXPECT_EQ(s.AllMoveGuidePoint(), 8);
  EXPECT_TRUE(findMoveGuidePoint);

  // One more player than there are points: nothing is left for this one.
  situation.StandAt(5, 5, 0).Hear("12", last.mX, last.mY);
  findMoveGuidePoint = false;
  SetStep({7, 8, 9});
  Strategy crowded = situation.Make();
  EXPECT_EQ(crowded.AllMoveGuidePoint(), -1);
  EXPECT_FALSE(findMoveGuidePoint);
  EXPECT_EQ(Walk::X_Distance, 7.0f);
  EXPECT_EQ(Walk::rotateAngle, 9.0f);
}

TEST_F(StrategyGuideTest, PairingTestSwapsWhenTheOtherPairingIsLonger) {
  struct Case {
    FlagLocation a, b, c, d;
    bool swaps;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 1, 0}, false},
      {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}, true},
      // Given the two points themselves it never swaps.
      {{-3, 2, 0}, {4, -1, 0}, {-3, 2, 0}, {4, -1, 0}, false},
  };
  for (const Case& k : cases) {
    Strategy s = Situation().Make();
    FlagLocation c = k.c;
    FlagLocation d = k.d;
    EXPECT_TRUE(s.JugeIsHit(k.a, k.b, c, d));
    const FlagLocation& expectC = k.swaps ? k.d : k.c;
    const FlagLocation& expectD = k.swaps ? k.c : k.d;
    EXPECT_EQ(c.mX, expectC.mX);
    EXPECT_EQ(c.mY, expectC.mY);
    EXPECT_EQ(d.mX, expectD.mX);
    EXPECT_EQ(d.mY, expectD.mY);
  }
}

}  // namespace
