// What each perception item handler writes into the body and world model, and when.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"
#include "tests/link/parser_state.h"
#include "tools/fixtures.h"

namespace {

// The class-wide state that the handlers read and write, restored around every test.
class MsgParseItems : public ::testing::Test {
 protected:
  void SetUp() override { ResetParserState(); }
  void TearDown() override { ResetParserState(); }

  void Fresh() {
    ResetParserState();
    player = Player("1");
    world = WorldModel();
  }

  void ExpectLocation(const FlagLocation& actual, float x, float y, float z,
                      const std::string& what) {
    EXPECT_FLOAT_EQ(actual.mX, x) << what;
    EXPECT_FLOAT_EQ(actual.mY, y) << what;
    EXPECT_FLOAT_EQ(actual.mZ, z) << what;
  }

  Player player{"1"};
  WorldModel world;
  MsgParse parse;
};

TEST_F(MsgParseItems, TimeItemSetsTheClockOnlyFromNow) {
  struct Case {
    const char* item;
    float clock;  // starting from 7
  };
  const Case cases[] = {
      {"time (now 12.5)", 12.5f},
      {"time (now 1869.78)", 1869.78f},
      {"time (now)", 0.0f},
      {"time (now nan)", 0.0f},
      {"time (now -inf)", 0.0f},
      {"time (now 0x1p3)", 0.0f},
      {"time (now 1.5) (now 2.5)", 2.5f},
      {"time", 7.0f},
      {"time (n 3)", 7.0f},
      {"time (no 3)", 7.0f},
      {"time (then 3)", 7.0f},
      {"time (nowhere 3)", 7.0f},
      {"time (now3)", 7.0f},
      {"time now 3", 7.0f},
  };
  for (const Case& c : cases) {
    MyTime::totalTime = 7.0f;
    parse.ParseTotalTime(c.item);
    EXPECT_EQ(MyTime::totalTime, c.clock) << c.item;
  }
}

TEST_F(MsgParseItems, GameStateTakesNumberAndSideOnlyBeforeKickOff) {
  struct Case {
    const char* modeBefore;
    const char* item;
    const char* unum;
    const char* side;
    const char* modeAfter;
  };
  const Case cases[] = {
      {"BeforeKickOff", "GS (unum 7) (team right) (t 0.00) (pm BeforeKickOff)", "7", "right",
       "BeforeKickOff"},
      // The mode before the item decides, not the one the item brings.
      {"BeforeKickOff", "GS (unum 7) (team right) (pm PlayOn)", "7", "right", "PlayOn"},
      {"PlayOn", "GS (unum 7) (team right) (pm PlayOn)", "1", "left", "PlayOn"},
      {"KickOff_Left", "GS (unum 7) (team right)", "1", "left", "KickOff_Left"},
      {"BeforeKickOff", "GS (sl 0) (sr 0) (t 0.00) (pm BeforeKickOff)", "1", "left",
       "BeforeKickOff"},
      {"BeforeKickOff", "GS (pm)", "1", "left", ""},
      // Each of the two is changed only when found.
      {"BeforeKickOff", "GS (unum 4) (t 0.00)", "4", "left", "BeforeKickOff"},
      {"BeforeKickOff", "GS (team right) (t 0.00)", "1", "right", "BeforeKickOff"},
      {"BeforeKickOff", "GS (unum) (team)", "", "", "BeforeKickOff"},
  };
  for (const Case& c : cases) {
    Fresh();
    world.mPlayMode = c.modeBefore;
    parse.ParseTimeInfo(c.item, world);
    EXPECT_EQ(BASIC::Unum, c.unum) << c.item;
    EXPECT_EQ(BASIC::TeamSide, c.side) << c.item;
    EXPECT_EQ(world.mPlayMode, c.modeAfter) << c.item;
  }
}

TEST_F(MsgParseItems, GameStateTimeComesFromTheChildHeadedT) {
  struct Case {
    const char* item;
    float gameTime;
    float preGameTime;
  };
  const Case cases[] = {
      {"GS (team left) (t 12.5) (pm PlayOn)", 12.5f, static_cast<float>(12.5f - 0.1)},
      {"GS (t 7.96) (pm PlayOn)", 7.96f, static_cast<float>(7.96f - 0.1)},
      {"GS (team left) (pm PlayOn)", 3.0f, 2.0f},  // team never touches the game time
      {"GS (tx 5)", 3.0f, 2.0f},
      {"GS (t)", 0.0f, static_cast<float>(0.0f - 0.1)},
      // The difference is taken in double: in float it would be exactly 0 here.
      {"GS (t 0.10)", 0.1f, static_cast<float>(0.1f - 0.1)},
  };
  for (const Case& c : cases) {
    Fresh();
    world.mGameTime = 3.0f;
    world.mPreGameTime = 2.0f;
    parse.ParseTimeInfo(c.item, world);
    EXPECT_EQ(world.mGameTime, c.gameTime) << c.item;
    EXPECT_EQ(world.mPreGameTime, c.preGameTime) << c.item;
  }
  Fresh();
  parse.ParseTimeInfo("GS (t 12.5)", world);
  EXPECT_FLOAT_EQ(world.mPreGameTime, 12.4f);
}

TEST_F(MsgParseItems, GyroStoresRatesPerCycleAndTurnsTheTorsoOnce) {
  parse.ParseGYRInfro("GYR (n torso) (rt 50 -100 25)", player);
  ExpectLocation(player.mGYRRate, 1.0f, -2.0f, 0.5f, "rates");

  // 4500 degrees per second about z is a quarter turn in one cycle; a second update would
  // have made it a half turn.
  Fresh();
  // The matrix may be turned in place, so the old orientation is kept by value.
  const Matrix3 before = *player.mTorseRotateMatrix;
  parse.ParseGYRInfro("GYR (n torso) (rt 0 0 4500)", player);
  ASSERT_NE(*player.mTorseRotateMatrix, before);
  EXPECT_EQ(player.mGYRRotateMatrix, player.mTorseRotateMatrix);
  const Matrix3& m = *player.mTorseRotateMatrix;
  EXPECT_NEAR(m[0][0], 0.0f, 1e-6);
  EXPECT_NEAR(m[1][0], 1.0f, 1e-6);
  EXPECT_NEAR(m[0][1], -1.0f, 1e-6);
  EXPECT_NEAR(m[2][2], 1.0f, 1e-6);

  // Precision: the rate is divided in float.
  parse.ParseGYRInfro("GYR (rt 0.01 -0.02 -0.36)", player);
  EXPECT_EQ(player.mGYRRate.mZ, -0.36f / 50);
}

TEST_F(MsgParseItems, GyroWithoutRatesChangesNothing) {
  const char* items[] = {"GYR (n torso)", "GYR", "GYR (r 1 2 3)"};
  for (const char* item : items) {
    Fresh();
    player.mGYRRate = FlagLocation{0.5f, 0.5f, 0.5f};
    const Matrix3 before = *player.mTorseRotateMatrix;
    parse.ParseGYRInfro(item, player);
    EXPECT_EQ(*player.mTorseRotateMatrix, before) << item;
    ExpectLocation(player.mGYRRate, 0.5f, 0.5f, 0.5f, item);
  }
}

TEST_F(MsgParseItems, AccelerometerTurnsIntoTheTorsoFrame) {
  struct Case {
    const char* message;
    bool read;
    float x, y, z;  // torso frame: forward, left, up; from (7, 7, 7) when nothing is read
  };
  const Case cases[] = {
      {"(ACC (n torso) (a 0.00 0.00 9.81))", true, 0.0f, 0.0f, 9.81f},
      // The sensor's y is forward and its x to the right.
      {"(ACC (n torso) (a -0.00 -9.81 0.30))", true, -9.81f, 0.0f, 0.30f},
      {"(ACC (n torso) (a 1.5 2.5 -3.5))", true, 2.5f, -1.5f, -3.5f},
      {"(time (now 3.1))(GYR (n torso) (rt 0 0 0))(ACC (n torso) (a 1 2 3))(HJ (n hj1) (ax 0))",
       true, 2.0f, -1.0f, 3.0f},
      // Missing or unreadable numbers read 0.
      {"(ACC (n torso) (a 1 2))", true, 2.0f, -1.0f, 0.0f},
      {"(ACC (n torso) (a))", true, 0.0f, 0.0f, 0.0f},
      {"(ACC (n torso) (a nan x 0x1p3))", true, 0.0f, 0.0f, 0.0f},
      // Without a reading nothing changes.
      {"(ACC (n torso))", false, 7.0f, 7.0f, 7.0f},
      {"(ACC)", false, 7.0f, 7.0f, 7.0f},
      {"(ACC (n torso) (a 1 2 3", false, 7.0f, 7.0f, 7.0f},
      {"(ACCEL (n torso) (a 1 2 3))", false, 7.0f, 7.0f, 7.0f},
      {"(GYR (n torso) (rt 1 2 3))", false, 7.0f, 7.0f, 7.0f},
  };
  for (const Case& c : cases) {
    Fresh();
    player.mAccelerometer = FlagLocation{7.0f, 7.0f, 7.0f};
    parse.PareseMsg(c.message, player, world);
    EXPECT_EQ(player.mAccelerometerFresh, c.read) << c.message;
    ExpectLocation(player.mAccelerometer, c.x, c.y, c.z, c.message);
  }
}

TEST_F(MsgParseItems, HingeJointStoresDegreesForNamedJoint) {
  struct Case {
    const char* item;
    Player::JointID joint;
    float angle;
  };
  const Case cases[] = {
      {"HJ (n hj1) (ax -30.5)", Player::hj1, -30.5f},
      {"HJ (n raj4) (ax 120.34)", Player::raj4, 120.34f},
      {"HJ (n llj6) (ax)", Player::llj6, 0.0f},
      {"HJ (n rlj3) (ax 1) (ax 2)", Player::rlj3, 2.0f},
  };
  for (const Case& c : cases) {
    Fresh();
    parse.ParseHingeJointInfo(c.item, player);
    ASSERT_EQ(player.mHingeJointMap.size(), 1u) << c.item;
    EXPECT_EQ(player.mHingeJointMap[c.joint].mAngle, c.angle) << c.item;
    EXPECT_EQ(player.mHingeJointMap[c.joint].mSpare, 0.0f) << c.item;
  }
  // Two joints in one item: each angle goes to the joint named before it.
  Fresh();
  parse.ParseHingeJointInfo("HJ (n hj1) (ax 5) (n hj2) (ax 6)", player);
  EXPECT_EQ(player.mHingeJointMap[Player::hj1].mAngle, 5.0f);
  EXPECT_EQ(player.mHingeJointMap[Player::hj2].mAngle, 6.0f);
}

TEST_F(MsgParseItems, HingeJointUnknownOrMissingNameStoresNothing) {
  struct Case {
    const char* item;
    bool reports;
  };
  const Case cases[] = {
      {"HJ (n neck) (ax 5)", true},
      {"HJ (n) (ax 5)", true},
      {"HJ (n foo) (n hj1) (ax 5)", true},  // the rest of the item is skipped
      {"HJ (ax 5)", false},                 // an angle before any name has no joint
      {"HJ (ax 5) (n hj1)", false},
      {"HJ", false},
  };
  for (const Case& c : cases) {
    Fresh();
    ::testing::internal::CaptureStderr();
    parse.ParseHingeJointInfo(c.item, player);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(player.mHingeJointMap.empty()) << c.item;
    EXPECT_EQ(err, c.reports ? "(Behavior) unknown joint id!\n" : "") << c.item;
  }
  // A working item after a bad one is still handled.
  Fresh();
  ::testing::internal::CaptureStderr();
  parse.PareseMsg("(HJ (n foo) (ax 1))(HJ (n hj2) (ax 4))", player, world);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(player.mHingeJointMap[Player::hj2].mAngle, 4.0f);
}

TEST_F(MsgParseItems, FootForceGoesToTheNamedFootWholeRecordReplaced) {
  struct Case {
    const char* item;
    bool right;
    float time;
  };
  const Case cases[] = {
      {"FRP (n rf) (c 0.01 -0.02 -0.03) (f 1 2 106.84)", true, 4.0f},
      {"FRP (n lf) (c 0.01 -0.02 -0.03) (f 1 2 106.84)", false, 4.0f},
      {"FRP (n xx) (c 0.01 -0.02 -0.03) (f 1 2 106.84)", false, 4.0f},
      {"FRP (c 0.01 -0.02 -0.03) (f 1 2 106.84)", false, 0.0f},  // no name: left, no time
      {"FRP (c 0.01 -0.02 -0.03) (f 1 2 106.84) (n rf)", true, 4.0f},
  };
  for (const Case& c : cases) {
    Fresh();
    MyTime::totalTime = 4.0f;
    const FRPFlagLocation old{{9, 9, 9}, {9, 9, 9}, 9.0f};
    player.mLFootFRP = old;
    player.mRFootFRP = old;
    parse.ParseFRPInfo(c.item, player, world);
    const FRPFlagLocation& written = c.right ? player.mRFootFRP : player.mLFootFRP;
    const FRPFlagLocation& other = c.right ? player.mLFootFRP : player.mRFootFRP;
    ExpectLocation(written.mContact, 0.01f, -0.02f, -0.03f, c.item);
    ExpectLocation(written.mForce, 1.0f, 2.0f, 106.84f, c.item);
    EXPECT_EQ(written.mTime, c.time) << c.item;
    EXPECT_EQ(other.mTime, 9.0f) << c.item;
  }
  // The three numbers start at 1, 1, 1 and carry over from child to child: a child whose
  // own text holds groups is not its own item, so it finds nothing and keeps them.
  struct CarryCase {
    const char* item;
    FlagLocation force;
  };
  const CarryCase carries[] = {
      {"FRP (n lf) (f (x))", {1, 1, 1}},
      {"FRP (n lf) (c 4 5 6) (f (x))", {4, 5, 6}},
      {"FRP (n lf) (f 7 8 9) (f (x))", {7, 8, 9}},
      {"FRP (n lf) (f)", {0, 0, 0}},
  };
  for (const CarryCase& c : carries) {
    Fresh();
    parse.ParseFRPInfo(c.item, player, world);
    ExpectLocation(player.mLFootFRP.mForce, c.force.mX, c.force.mY, c.force.mZ, c.item);
  }

  // A reading without a contact child leaves the contact zero, not the old value.
  Fresh();
  player.mRFootFRP = FRPFlagLocation{{9, 9, 9}, {9, 9, 9}, 9.0f};
  parse.ParseFRPInfo("FRP (n rf) (f 1 2 3)", player, world);
  ExpectLocation(player.mRFootFRP.mContact, 0, 0, 0, "no contact");
}

TEST_F(MsgParseItems, VisionStoresLandmarksBallAndNearest) {
  MyTime::totalTime = 2.5f;
  player.mHingeJointMap[Player::hj1].mAngle = 10.0f;
  player.mHingeJointMap[Player::hj2].mAngle = -20.0f;
  world.mSeeFlagMap["G2R"] = FRPFlagLocation{};
  parse.SeeInfo(
      "See (F1L (pol 5 30 10)) (G1L (pol 3 -10 1)) (B (pol 2 90 0)) (L (pol 0.5 1 2) (pol 1 2 3))"
      " (F2L (pol 3 40 2))",
      player, world);
  ASSERT_EQ(world.mSeeFlagMap.size(), 3u);  // the old G2R entry is gone, lines are ignored
  const FRPFlagLocation& flag = world.mSeeFlagMap["F1L"];
  ExpectLocation(flag.mContact, 4.264343f, 2.462019f, 0.8682409f, "F1L contact");
  ExpectLocation(flag.mForce, 5.0f, 30.0f, 10.0f, "F1L polar");
  EXPECT_EQ(flag.mTime, 2.5f);
  // Equal distances: the earlier landmark stays the nearest.
  EXPECT_EQ(player.mNearestFlagName, "G1L");
  EXPECT_NEAR(world.mBall.mHeadRelative.mX, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(world.mBall.mHeadRelative.mY, 2.0f);
  EXPECT_EQ(world.mBall.mHeadRelative.mZ, 0.0f);
  EXPECT_EQ(world.mBall.mSeeTime, 2.5f);
  EXPECT_EQ(world.mBall.mSeeNeckAngle, 10.0f);
  EXPECT_EQ(world.mBall.mSeeHeadAngle, -20.0f);
  EXPECT_EQ(player.mBallSeeAngle, 90.0f);
  EXPECT_EQ(Player::sphereAngleBallToHead1, 90.0f);
  // Outside the head-scanning states nothing is collected as still-head data.
  EXPECT_TRUE(world.mStillFlagMap.empty());
}

TEST_F(MsgParseItems, VisionEdgeCases) {
  // Only the ball: the landmark table empties and there is no nearest landmark.
  player.mNearestFlagName = "F1L";
  world.mSeeFlagMap["F1L"] = FRPFlagLocation{};
  parse.SeeInfo("See (B (pol 1 2 3))", player, world);
  EXPECT_TRUE(world.mSeeFlagMap.empty());
  EXPECT_EQ(player.mNearestFlagName, "");

  // No children at all: everything stays.
  world.mSeeFlagMap["F1L"] = FRPFlagLocation{};
  player.mNearestFlagName = "F1L";
  parse.SeeInfo("See", player, world);
  EXPECT_EQ(world.mSeeFlagMap.size(), 1u);
  EXPECT_EQ(player.mNearestFlagName, "F1L");

  // A child without "pol" keeps the numbers of the child before it (the first (1, 1, 1)).
  Fresh();
  parse.SeeInfo("See (F1R) (G1R (pol 4 0 0)) (G2R (x 1))", player, world);
  ExpectLocation(world.mSeeFlagMap["F1R"].mForce, 1.0f, 1.0f, 1.0f, "F1R");
  ExpectLocation(world.mSeeFlagMap["G2R"].mForce, 4.0f, 0.0f, 0.0f, "G2R");
  EXPECT_EQ(player.mNearestFlagName, "F1R");

  // An empty child has no first character to recognise: it is no nameless landmark.
  Fresh();
  parse.SeeInfo("See () (G1R (pol 4 0 0))", player, world);
  ASSERT_EQ(world.mSeeFlagMap.size(), 1u);
  EXPECT_EQ(world.mSeeFlagMap.count("G1R"), 1u);
  EXPECT_EQ(player.mNearestFlagName, "G1R");
}

TEST_F(MsgParseItems, StillHeadSightingsInScanStatesWithSignedGyroTest) {
  struct Case {
    int state;
    FlagLocation rate;
    bool collected;
    bool positionUpdated;
  };
  const Case cases[] = {
      {36, {0.0f, 0.0f, 0.0f}, true, true},
      {46, {0.009f, 0.0f, 0.0f}, true, true},
      // 0.01f lies just below the double 0.01, so it still counts as still.
      {36, {0.01f, 0.01f, 0.01f}, true, true},
      {36, {0.0f, std::nextafter(0.01f, 1.0f), 0.0f}, true, false},
      {36, {0.02f, 0.0f, 0.0f}, true, false},
      {36, {0.0f, 0.0f, 0.0101f}, true, false},
      {46, {0.0f, 0.5f, 0.0f}, true, false},
      {36, {-5.0f, -5.0f, -5.0f}, true, true},  // signed: any negative increment passes
      {46, {-5.0f, 0.0f, -100.0f}, true, true},
      {12, {0.0f, 0.0f, 0.0f}, false, false},
      {35, {0.0f, 0.0f, 0.0f}, false, false},
  };
  for (const Case& c : cases) {
    Fresh();
    Behavior::mState = c.state;
    player.mGYRRate = c.rate;
    player.mHingeJointMap[Player::hj1].mAngle = 45.0f;
    player.mHingeJointMap[Player::hj2].mAngle = -15.0f;
    world.mStillFlagMap["F1L"].mHeadRelative = FlagLocation{7, 7, 7};
    MyTime::totalTime = 3.25f;
    parse.SeeInfo("See (G1L (pol 2 90 0)) (F9X (pol 2 90 0)) (F1L (pol 2 90 0))", player, world);
    const std::string what = "state " + std::to_string(c.state);
    EXPECT_EQ(world.mStillFlagMap.count("F9X"), 0u) << what;  // no landmark of the field
    ASSERT_EQ(world.mStillFlagMap.size(), c.collected ? 2u : 1u) << what;
    if (!c.collected) {
      continue;
    }
    for (const char* name : {"G1L", "F1L"}) {
      const GYRCalFlagLocation& still = world.mStillFlagMap[name];
      ExpectLocation(still.mPol, 2.0f, 90.0f, 0.0f, what);
      EXPECT_EQ(still.mSeeTime, 3.25f) << what;
      EXPECT_EQ(still.mSeeNeckAngle, 45.0f) << what;
      EXPECT_EQ(still.mSeeHeadAngle, -15.0f) << what;
    }
    const FlagLocation& kept = world.mStillFlagMap["F1L"].mHeadRelative;
    const FlagLocation& fresh = world.mStillFlagMap["G1L"].mHeadRelative;
    if (c.positionUpdated) {
      EXPECT_NEAR(kept.mY, 2.0f, 1e-6) << what;
      EXPECT_NEAR(fresh.mY, 2.0f, 1e-6) << what;
    } else {
      ExpectLocation(kept, 7.0f, 7.0f, 7.0f, what);  // the earlier position
      ExpectLocation(fresh, 0.0f, 0.0f, 0.0f, what);  // zero for a new entry
    }
  }
}

TEST_F(MsgParseItems, SeenPlayerDestinationAndParts) {
  struct Case {
    const char* unum;
    const char* child;
    enum { kFriend, kOpponent, kSelf, kIgnored } where;
    const char* key;
  };
  const Case cases[] = {
      {"1", "P (team Tolvane3D) (id 10) (head (pol 2 90 0))", Case::kFriend, "10"},
      {"1", "P (team Tolvane3D) (id 11) (head (pol 2 90 0))", Case::kFriend, "11"},
      {"11", "P (team Tolvane3D) (id 11) (head (pol 2 90 0))", Case::kSelf, ""},
      {"1", "P (team Opponent) (id 9) (head (pol 2 90 0))", Case::kOpponent, "9"},
      {"1", "P (team Opponent) (id 11) (head (pol 2 90 0))", Case::kOpponent, "11"},
      // Only the texts the server writes for 1 to 11 name a player.
      {"1", "P (team Tolvane3D) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 0) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 12) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 100) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 01) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id -1) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id +1) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 1.0) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id  1) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id 1 ) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Opponent) (id x) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Tolvane3D) (id 1x) (head (pol 2 90 0))", Case::kIgnored, ""},
      {"1", "P (team Tolvane3D) (id 2) (head (pol 2 90 0))", Case::kFriend, "2"},
      {"1", "P (team Tolvane3D) (id 1) (head (pol 2 90 0))", Case::kSelf, ""},
      {"7", "P (team Tolvane3D) (id 1) (head (pol 2 90 0))", Case::kFriend, "1"},
      {"1", "P (team Opponent) (id 1) (head (pol 2 90 0))", Case::kOpponent, "1"},
      {"1", "P (id 3) (head (pol 2 90 0))", Case::kOpponent, "3"},  // no team child
      {"1", "P (team Tolvane3DX) (id 4) (head (pol 2 90 0))", Case::kOpponent, "4"},
  };
  for (const Case& c : cases) {
    Fresh();
    BASIC::Unum = c.unum;
    MyTime::totalTime = 6.0f;
    parse.SeeInfo(std::string("See (") + c.child + ")", player, world);
    EXPECT_EQ(world.mFriendSeeMap.size(), c.where == Case::kFriend ? 1u : 0u) << c.child;
    EXPECT_EQ(world.mOppositeSeeMap.size(), c.where == Case::kOpponent ? 1u : 0u) << c.child;
    if (c.where == Case::kIgnored) {
      EXPECT_EQ(player.mSelfSeeInfo.mLastTime, 0.0f) << c.child;
      continue;
    }
    const PlayerSeeInfoFlagLocation& seen =
        c.where == Case::kFriend     ? world.mFriendSeeMap[c.key]
        : c.where == Case::kOpponent ? world.mOppositeSeeMap[c.key]
                                     : player.mSelfSeeInfo;
    EXPECT_NEAR(seen.mHead.mY, 2.0f, 1e-6) << c.child;
    EXPECT_EQ(seen.mHeadTime, 6.0f) << c.child;
    EXPECT_EQ(seen.mLastTime, 6.0f) << c.child;
  }
}

// A garbled or hostile stream that names a new player and a new landmark in every
// perception, under made-up team names too: the tables keyed by player, and those the
// analysis derives from them, never hold more than the eleven numbers a team has, and the
// still-head table no more than the field's landmarks.
TEST_F(MsgParseItems, ThousandsOfUnknownPlayersLeaveThePlayerTablesBounded) {
  const std::vector<std::string> traffic = testing_tools::ReadTraffic("left1.log");
  ASSERT_FALSE(traffic.empty());
  std::vector<std::string> withVision;
  for (const std::string& message : traffic) {
    if (message.find("(See ") != std::string::npos) withVision.push_back(message);
  }
  ASSERT_FALSE(withVision.empty());
  for (int i = 0; i < 20000; ++i) {
    std::string message = withVision[static_cast<std::size_t>(i) % withVision.size()];
    const std::string team = i % 2 == 0 ? "Tolvane3D" : "Other" + std::to_string(i % 7);
    // Uniform numbers 1 to 11 now and then, so the bound is the table's, not an empty one.
    const std::string id = std::to_string(i % 5 == 0 ? 1 + i % 11 : 12 + i);
    message.insert(message.find("(See ") + 5, "(P (team " + team + ") (id " + id +
                                                  ") (head (pol 3 10 -5))) (F" + id +
                                                  " (pol 20 30 -5)) ");
    // The head-search state, in which landmark sightings are kept beyond the message.
    Behavior::mState = 36;
    parse.PareseMsg(message, player, world);
    player.DataAnalyse(world);
  }
  EXPECT_EQ(world.mFriendSeeMap.size(), 10u);  // all but the player itself
  EXPECT_EQ(world.mOppositeSeeMap.size(), 11u);
  EXPECT_LE(world.mFriendRelativeMap.size(), 11u);
  EXPECT_LE(world.mOppositeRelativeMap.size(), 11u);
  EXPECT_LE(world.mOppositeGlobalMap.size(), 11u);
  EXPECT_LE(world.mFriendGlobalMap.size(), 11u);
  EXPECT_LE(world.mStillFlagMap.size(), world.mFlagOriginLeftMap.size());
}

TEST_F(MsgParseItems, SeenPlayerBodyPartsReplaceTheWholeRecord) {
  MyTime::totalTime = 8.0f;
  PlayerSeeInfoFlagLocation old;
  old.mHead = FlagLocation{9, 9, 9};
  old.mHeadTime = 1.0f;
  old.mGlobal = FlagLocation{9, 9, 9};
  world.mFriendSeeMap["2"] = old;
  parse.SeeInfo(
      "See (P (team Tolvane3D) (id 2) (rlowerarm (pol 1 0 0)) (llowerarm (pol 2 0 0))"
      " (rfoot (pol 3 0 0)) (lfoot (pol 4 0 0)) (l (pol 9 9 9)) (r) (x (pol 9 0 0))))",
      player, world);
  const PlayerSeeInfoFlagLocation& seen = world.mFriendSeeMap["2"];
  ExpectLocation(seen.mRLowerArm, 1, 0, 0, "rlowerarm");
  ExpectLocation(seen.mLLowerArm, 2, 0, 0, "llowerarm");
  ExpectLocation(seen.mRFoot, 3, 0, 0, "rfoot");
  ExpectLocation(seen.mLFoot, 4, 0, 0, "lfoot");
  EXPECT_EQ(seen.mRLowerArmTime, 8.0f);
  EXPECT_EQ(seen.mLLowerArmTime, 8.0f);
  EXPECT_EQ(seen.mRFootTime, 8.0f);
  EXPECT_EQ(seen.mLFootTime, 8.0f);
  EXPECT_EQ(seen.mLastTime, 8.0f);
  // Not seen this time: zero with time zero; the field position waits for the analysis.
  ExpectLocation(seen.mHead, 0, 0, 0, "head");
  EXPECT_EQ(seen.mHeadTime, 0.0f);
  ExpectLocation(seen.mGlobal, 0, 0, 0, "global");
  // A part without "pol" takes the numbers of the part before it.
  parse.SeeInfo("See (P (team Opponent) (id 5) (head (pol 2 0 0)) (lfoot))", player, world);
  ExpectLocation(world.mOppositeSeeMap["5"].mLFoot, 2, 0, 0, "carried");
  // Players are not landmarks.
  EXPECT_TRUE(world.mSeeFlagMap.empty());
}

TEST_F(MsgParseItems, HearAcceptsTeammatesMarkerAtPositionsTwoTo199) {
  const std::string& key = BASIC::hearMsgKey;
  struct Case {
    std::string item;
    const char* sender;  // nullptr: ignored
    float x, y;
  };
  const Case cases[] = {
      {"hear Tolvane3D 12.3 -30.1 " + key + "5-3.25y1.5", "5", -3.25f, 1.5f},
      {"hear Tolvane3D 12.3 self " + key + "1-3.25y1.5", nullptr, 0, 0},  // own number
      {key + "5-3.25y1.5", nullptr, 0, 0},                                 // position 0
      {"h" + key + "5-3.25y1.5", nullptr, 0, 0},                           // position 1
      {"he" + key + "5-3.25y1.5", "5", -3.25f, 1.5f},                      // position 2
      {"h" + std::string(198, 'x') + key + "5-3.25y1.5", "5", -3.25f, 1.5f},  // 199
      {"h" + std::string(199, 'x') + key + "5-3.25y1.5", nullptr, 0, 0},      // 200
      {"hear Tolvane3D 0.00 -116.56 tv2-5y-2", nullptr, 0, 0},  // no marker
      {"hear Opponent 0.00 -11.31 zz1x2y1", nullptr, 0, 0},
      {"hear T 0 0 " + key, nullptr, 0, 0},  // too short to hold a sender
      {"hear T 0 0 " + key + "0-1y1", nullptr, 0, 0},
      {"hear T 0 0 " + key + "a-1y1", nullptr, 0, 0},
      {"hear T 0 0 " + key + "9", "9", 0.0f, 0.0f},
      {"hear T 0 0 " + key + "97.5", "9", 7.5f, 0.0f},  // no "y": y reads 0
      {"hear T 0 0 " + key + "9nany-inf", "9", 0.0f, 0.0f},
      {"hear T 0 0 " + key + "3y", "3", 0.0f, 0.0f},
      // Only the first marker counts.
      {"hear T 0 0 " + key + "1-1y1" + key + "4-2y2", nullptr, 0, 0},
      {"hear T 0 0 " + key + "4-2y2" + key + "5-1y1", "4", -2.0f, 2.0f},
  };
  for (const Case& c : cases) {
    Fresh();
    MyTime::totalTime = 11.5f;
    parse.ParseHearMsg(c.item, player, world);
    if (c.sender == nullptr) {
      EXPECT_TRUE(world.mFriendGlobalMap.empty()) << c.item;
      continue;
    }
    ASSERT_EQ(world.mFriendGlobalMap.count(c.sender), 1u) << c.item;
    EXPECT_EQ(world.mFriendGlobalMap.size(), 1u) << c.item;
    const headFlagLocation& heard = world.mFriendGlobalMap[c.sender];
    ExpectLocation(heard.mLocation, c.x, c.y, 0.0f, c.item);
    EXPECT_EQ(heard.mValue, 11.5f) << c.item;
  }
}

// Writes a teammate message the way the say command does: marker, number, then x and y
// truncated to hundredths in float and written in the stream's default form.
std::string SayMessage(const std::string& number, float x, float y) {
  const auto hundredths = [](float v) {
    return static_cast<float>(static_cast<int>(v * 100.0f)) / 100.0f;
  };
  std::stringstream out;
  out << BASIC::hearMsgKey << number << hundredths(x) << "y" << hundredths(y);
  return out.str();
}

TEST_F(MsgParseItems, HeardMessagesRoundTripWithTheSayFormat) {
  struct Case {
    const char* number;
    float x, y;
  };
  const Case cases[] = {
      {"1", 0.0f, 0.0f},        {"1", 0.5f, -0.25f},     {"1", 0.004f, 3.0f},
      {"1", -3.456f, 2.25f},    {"1", 12.5f, 1.0f},      {"1", 1.5f, -1.5f},
      {"2", -14.7f, 9.99f},     {"7", -3.456f, 2.25f},   {"9", 0.0f, -0.009f},
      {"10", 0.0f, 0.0f},       {"10", 0.5f, 0.5f},      {"10", 5.0f, -5.0f},
      {"10", -3.25f, 1.5f},     {"10", 12.34f, -9.87f},  {"10", 0.01f, 0.01f},
      {"10", 100.0f, 0.0f},     {"10", -0.5f, 10.0f},    {"1", 10.0f, 0.0f},
      {"1", 0.09f, 0.0f},       {"1", -0.75f, 14.99f},
  };
  for (const Case& c : cases) {
    Fresh();
    BASIC::Unum = "11";
    MyTime::totalTime = 1.0f;
    const std::string said = SayMessage(c.number, c.x, c.y);
    parse.ParseHearMsg("hear Tolvane3D 12.30 -45.10 " + said, player, world);
    ASSERT_EQ(world.mFriendGlobalMap.size(), 1u) << said;
    ASSERT_EQ(world.mFriendGlobalMap.count(c.number), 1u) << said;
    const FlagLocation& heard = world.mFriendGlobalMap[c.number].mLocation;
    const float x = static_cast<float>(static_cast<int>(c.x * 100.0f)) / 100.0f;
    const float y = static_cast<float>(static_cast<int>(c.y * 100.0f)) / 100.0f;
    EXPECT_FLOAT_EQ(heard.mX, x) << said;
    EXPECT_FLOAT_EQ(heard.mY, y) << said;
  }
  // Number 10 hears its own message and ignores it.
  Fresh();
  BASIC::Unum = "10";
  parse.ParseHearMsg("hear Tolvane3D 1 self " + SayMessage("10", 1.0f, 2.0f), player, world);
  EXPECT_TRUE(world.mFriendGlobalMap.empty());
}

}  // namespace
