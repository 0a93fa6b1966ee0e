// World model record: construction, landmark tables, formations and deep copies.
#include "model/worldmodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One landmark name with its expected position in the left and right tables. The right position is
// the left one turned by 180 degrees: x and y negated, z kept.
struct LandmarkCase {
  const char* name;
  FlagLocation left;
  FlagLocation right;
};

// Corner flags sit at (±15, ±10, 0) and goal posts at (±15, ±1.05, 0.8). For example, F1L is (-15,
// 10, 0) on the left and (15, -10, 0) on the right.
const LandmarkCase kLandmarks[] = {
    {"F1L", {-15, 10, 0}, {15, -10, 0}},          {"F2L", {-15, -10, 0}, {15, 10, 0}},
    {"F1R", {15, 10, 0}, {-15, -10, 0}},          {"F2R", {15, -10, 0}, {-15, 10, 0}},
    {"G1L", {-15, 1.05f, 0.8f}, {15, -1.05f, 0.8f}}, {"G2L", {-15, -1.05f, 0.8f}, {15, 1.05f, 0.8f}},
    {"G1R", {15, 1.05f, 0.8f}, {-15, -1.05f, 0.8f}}, {"G2R", {15, -1.05f, 0.8f}, {-15, 1.05f, 0.8f}},
};

void ExpectLocation(const FlagLocation& actual, const FlagLocation& expected, const std::string& what) {
  EXPECT_EQ(actual.mX, expected.mX) << what;
  EXPECT_EQ(actual.mY, expected.mY) << what;
  EXPECT_EQ(actual.mZ, expected.mZ) << what;
}

// A new record is in "BeforeKickOff" with every map empty and all ball and goal fields at zero.
// The static circleCount is also 0.
TEST(WorldModelRecord, FreshRecordIsBeforeKickOffWithEmptyMapsAndZeroBall) {
  const WorldModel wm;
  EXPECT_EQ(wm.mPlayMode, "BeforeKickOff");
  EXPECT_EQ(wm.mGameTime, 0.0f);
  EXPECT_EQ(wm.mPreGameTime, 0.0f);
  EXPECT_TRUE(wm.mSeeFlagMap.empty());
  EXPECT_TRUE(wm.mStillFlagMap.empty());
  EXPECT_TRUE(wm.mFriendSeeMap.empty());
  EXPECT_TRUE(wm.mOppositeSeeMap.empty());
  EXPECT_TRUE(wm.mFriendGlobalMap.empty());
  EXPECT_TRUE(wm.mOppositeGlobalMap.empty());
  EXPECT_TRUE(wm.mOppositeRelativeMap.empty());
  EXPECT_TRUE(wm.mFriendRelativeMap.empty());
  const WorldModel::BallLocation& b = wm.mBall;
  for (const FlagLocation* l : {&b.mHeadRelative, &b.mBodyRelative, &b.mGlobal, &b.mPreGlobal,
                                &b.mVelocity, &b.mStopLocation}) {
    ExpectLocation(*l, {}, "ball");
  }
  for (float f : {b.mSeeTime, b.mPreSeeTime, b.mSeeNeckAngle, b.mSeeHeadAngle, b.mSpare}) {
    EXPECT_EQ(f, 0.0f);
  }
  for (const WorldModel::BallToGoal* g : {&wm.mBallToOppositeGoal, &wm.mBallToOwnGoal}) {
    EXPECT_EQ(g->mDistance, 0.0f);
    EXPECT_EQ(g->mAngle, 0.0f);
    EXPECT_EQ(g->mLeftPostAngle, 0.0f);
    EXPECT_EQ(g->mRightPostAngle, 0.0f);
  }
  EXPECT_EQ(WorldModel::circleCount, 0);
}

// Both tables must hold exactly 8 entries, so no name beyond the listed eight is present.
TEST(WorldModelRecord, LandmarkTablesHoldTheEightFieldPositionsForBothSides) {
  const WorldModel wm;
  ASSERT_EQ(wm.mFlagOriginLeftMap.size(), 8u);
  ASSERT_EQ(wm.mFlagOriginRightMap.size(), 8u);
  for (const LandmarkCase& c : kLandmarks) {
    ASSERT_TRUE(wm.mFlagOriginLeftMap.count(c.name)) << c.name;
    ASSERT_TRUE(wm.mFlagOriginRightMap.count(c.name)) << c.name;
    ExpectLocation(wm.mFlagOriginLeftMap.at(c.name), c.left, std::string("left ") + c.name);
    ExpectLocation(wm.mFlagOriginRightMap.at(c.name), c.right, std::string("right ") + c.name);
  }
}

// operator[] on an unknown name inserts a zero location, growing the copy's table to 9. The
// original keeps 8, so the tables are not shared.
TEST(WorldModelRecord, UnknownLandmarkReadsTheOriginOnACopyOnly) {
  const WorldModel main;
  WorldModel copy = main;
  ExpectLocation(copy.mFlagOriginLeftMap["F3L"], {}, "unknown name");
  EXPECT_EQ(copy.mFlagOriginLeftMap.size(), 9u);
  EXPECT_EQ(main.mFlagOriginLeftMap.size(), 8u);
}

// The formation entries carry fixed numbers and places with z = 0. mFormationAll covers numbers 1
// to 6, while Front holds 1 and 2 and Back holds 3 to 6.
TEST(WorldModelRecord, FormationArraysHoldTheFixedPlaces) {
  const WorldModel wm;
  struct Case {
    const PlayerFlagLocation* entry;
    int num;
    float x, y;
  } cases[] = {
      {&wm.mFormationFront[0], 1, -1, 1},   {&wm.mFormationFront[1], 2, -1, -1},
      {&wm.mFormationBack[0], 3, -4, 0},    {&wm.mFormationBack[1], 4, -6, 2.5f},
      {&wm.mFormationBack[2], 5, -6, -2.5f}, {&wm.mFormationBack[3], 6, -8.6f, 0},
      {&wm.mFormationAll[0], 1, -2, 2},     {&wm.mFormationAll[1], 2, -2, -2},
      {&wm.mFormationAll[2], 3, -4, 0},     {&wm.mFormationAll[3], 4, -6, 2},
      {&wm.mFormationAll[4], 5, -6, -2},    {&wm.mFormationAll[5], 6, -8.6f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry->mNum, c.num);
    ExpectLocation(c.entry->mLocation, {c.x, c.y, 0}, "number " + std::to_string(c.num));
  }
}

// After a copy and an assignment, changes to the source do not reach either. These include new map
// keys, a cleared map, the ball, the play mode and even the landmark table, whose F1L x was -15.
TEST(WorldModelRecord, CopiesShareNothing) {
  WorldModel main;
  main.mFriendGlobalMap["2"].mLocation = {1, 2, 0};
  main.mSeeFlagMap["G1R"].mTime = 3.0f;
  const WorldModel before = main;
  WorldModel assigned;
  assigned = main;

  // What the per-cycle analysis does to the main loop's record.
  main.mFriendGlobalMap["2"].mLocation.mX = 9.0f;
  main.mFriendGlobalMap["7"].mValue = 4.0f;
  main.mSeeFlagMap.clear();
  main.mBall.mGlobal = {5, 6, 0};
  main.mPlayMode = "PlayOn";
  main.mFlagOriginLeftMap["F1L"].mX = 0.0f;

  const WorldModel* const copies[] = {&before, &assigned};
  for (const WorldModel* copy : copies) {
    EXPECT_EQ(copy->mFriendGlobalMap.size(), 1u);
    EXPECT_EQ(copy->mFriendGlobalMap.at("2").mLocation.mX, 1.0f);
    EXPECT_EQ(copy->mSeeFlagMap.at("G1R").mTime, 3.0f);
    EXPECT_EQ(copy->mBall.mGlobal.mX, 0.0f);
    EXPECT_EQ(copy->mPlayMode, "BeforeKickOff");
    EXPECT_EQ(copy->mFlagOriginLeftMap.at("F1L").mX, -15.0f);
  }
}

TEST(WorldModelRecord, PlayerMapsRunInByteOrderOfTheNumberText) {
  WorldModel wm;
  for (const char* num : {"2", "10", "1", "11", "9"}) {
    wm.mFriendGlobalMap[num];
  }
  std::vector<std::string> order;
  for (const auto& [num, entry] : wm.mFriendGlobalMap) {
    order.push_back(num);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1", "10", "11", "2", "9"}));
}

}  // namespace
