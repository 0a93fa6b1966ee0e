// The per-cycle analysis: landmark fix, torso position, ball motion, other players and the
// torso-frame queries.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "foundation/operatematrix.h"
#include "model/player.h"
#include "model/worldmodel.h"

namespace {

// Single-precision arithmetic on metre-sized values; far below any geometric error.
constexpr float kTol = 1e-4f;

void ExpectNear(const FlagLocation& actual, float x, float y, float z, float tol = kTol) {
  EXPECT_NEAR(actual.mX, x, tol);
  EXPECT_NEAR(actual.mY, y, tol);
  EXPECT_NEAR(actual.mZ, z, tol);
}

class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BASIC::TeamSide = "left";
    BASIC::Unum = "1";
    MyTime::totalTime = 1.0f;
  }
  void TearDown() override {
    BASIC::TeamSide = "left";
    BASIC::Unum = "1";
    MyTime::totalTime = -1.0f;
  }

  void SetJoint(Player::JointID id, float degrees) { player_.mHingeJointMap[id].mAngle = degrees; }

  // One landmark in this cycle's vision, nearest of all.
  void SeeLandmark(const std::string& name, float x, float y, float z) {
    wm_.mSeeFlagMap.clear();
    wm_.mSeeFlagMap[name] = FRPFlagLocation{{x, y, z}, {}, MyTime::totalTime};
    player_.mNearestFlagName = name;
  }

  // One analysis of a message that shows the ball at (x, 0.5, 0) of the camera frame and no
  // landmark: the camera stays at the field origin, so that is also the ball's field position.
  void SeeBallWithoutLandmark(float time, float x) {
    MyTime::totalTime = time;
    wm_.mBall.mSeeTime = time;
    wm_.mBall.mHeadRelative = FlagLocation{x, 0.5f, 0.0f};
    player_.DataAnalyse(wm_);
  }

  Player player_{"1"};
  WorldModel wm_;
};

TEST_F(AnalysisTest, LandmarkFixDependsOnTheSide) {
  struct Case {
    const char* side;
    float x, y, z;
  } const cases[] = {{"left", 12.0f, 10.0f, 0.0f}, {"right", -18.0f, -10.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    BASIC::TeamSide = c.side;
    Player player("1");
    WorldModel wm;
    wm.mSeeFlagMap["F1R"] = FRPFlagLocation{{3.0f, 0.0f, 0.0f}, {}, MyTime::totalTime};
    player.mNearestFlagName = "F1R";
    Matrix3 identity;
    OperateMatrix().SetNormalMatrix(identity);
    player.CaculateHead_Location(identity, wm, player.mHeadLocation.mX, player.mHeadLocation.mY,
                                 player.mHeadLocation.mZ);
    ExpectNear(player.mHeadLocation, c.x, c.y, c.z);
    EXPECT_EQ(player.mHeadGlobalTMatrix[0][3], player.mHeadLocation.mX);
    EXPECT_EQ(player.mHeadGlobalTMatrix[1][3], player.mHeadLocation.mY);
    EXPECT_EQ(player.mHeadGlobalTMatrix[2][3], player.mHeadLocation.mZ);
  }
}

TEST_F(AnalysisTest, LandmarkFixUsesTheCameraOrientation) {
  // Camera turned 90 degrees to the left: a flag 3 m straight ahead lies 3 m along +y.
  const Matrix3 r = OperateMatrix().GetRotateZ(90.0f);
  SeeLandmark("F1L", 3.0f, 0.0f, 0.0f);
  player_.CaculateHead_Location(r, wm_, player_.mHeadLocation.mX, player_.mHeadLocation.mY,
                                player_.mHeadLocation.mZ);
  ExpectNear(player_.mHeadLocation, -15.0f, 7.0f, 0.0f);
  EXPECT_NEAR(player_.mHeadGlobalTMatrix[1][0], 1.0f, kTol);
}

TEST_F(AnalysisTest, OnlyThisCyclesLandmarkFixesTheCamera) {
  SeeLandmark("F1R", 3.0f, 0.0f, 0.0f);
  wm_.mSeeFlagMap["F1R"].mTime = MyTime::totalTime - 0.02f;  // the previous cycle's vision
  ::SetFlagLocation(player_.mHeadLocation, -1.0f, -2.0f, 0.5f);
  const Matrix4 before = player_.mHeadGlobalTMatrix;
  Matrix3 identity;
  OperateMatrix().SetNormalMatrix(identity);
  player_.CaculateHead_Location(identity, wm_, player_.mHeadLocation.mX, player_.mHeadLocation.mY,
                                player_.mHeadLocation.mZ);
  ExpectNear(player_.mHeadLocation, -1.0f, -2.0f, 0.5f);
  EXPECT_EQ(player_.mHeadGlobalTMatrix, before);
  // The lookups are made on a copy: the caller's maps gain nothing.
  player_.mNearestFlagName = "nowhere";
  player_.CaculateHead_Location(identity, wm_, player_.mHeadLocation.mX, player_.mHeadLocation.mY,
                                player_.mHeadLocation.mZ);
  EXPECT_EQ(wm_.mSeeFlagMap.size(), 1u);
}

TEST_F(AnalysisTest, TorsoFollowsTheHeadAnglesBetweenFixes) {
  SeeLandmark("F1R", 3.0f, 0.0f, -0.5f);
  player_.DataAnalyse(wm_);
  // Standing upright with the neck straight: the torso lies 0.155 m below the camera.
  ExpectNear(player_.mHeadLocation, 12.0f, 10.0f, 0.5f);
  ExpectNear(player_.mTorseLocation, 12.0f, 10.0f, 0.345f);
  EXPECT_EQ(player_.mTorseGlobalTMatrix[2][3], player_.mTorseLocation.mZ);

  // Next cycle: no vision, the head pitched 30 degrees. The camera transform stays as it
  // was fixed, so the torso is put where a pitched head would have it.
  MyTime::totalTime = 1.02f;
  SetJoint(Player::hj2, 30.0f);
  const Matrix4 camera = player_.mHeadGlobalTMatrix;
  player_.DataAnalyse(wm_);
  EXPECT_EQ(player_.mHeadGlobalTMatrix, camera);
  ExpectNear(player_.mHeadLocation, 12.0f, 10.0f, 0.5f);
  ExpectNear(player_.mTorseLocation, 12.0f - 0.075f, 10.0f, 0.5f - 0.134904f);
  ExpectNear(player_.mPreTorseLocation, 12.0f, 10.0f, 0.345f);
}

TEST_F(AnalysisTest, IsBoundLooksAtThePlanarMoveOnly) {
  struct Case {
    float dx, dy, dz;
    bool bound;
  } const cases[] = {
      {0.5f, 0.0f, 0.0f, false}, {0.0f, 1.0f, 0.0f, true},  {0.3f, 0.4f, 5.0f, false},
      {-0.8f, 0.6f, 0.0f, true}, {0.0f, 0.0f, 2.0f, false}, {0.7f, 0.7f, 0.0f, false},
  };
  for (const Case& c : cases) {
    Player player("1");
    ::SetFlagLocation(player.mPreTorseLocation, 2.0f, -3.0f, 0.35f);
    ::SetFlagLocation(player.mTorseLocation, 2.0f + c.dx, -3.0f + c.dy, 0.35f + c.dz);
    EXPECT_EQ(player.IsBound(), c.bound) << c.dx << " " << c.dy << " " << c.dz;
  }
  // The single-precision distance is compared in double: a move of 0.99f is 0.99000001 m.
  Player player("1");
  ::SetFlagLocation(player.mTorseLocation, 0.99f, 0.0f, 0.35f);
  EXPECT_TRUE(player.IsBound());
}

TEST_F(AnalysisTest, BodyRelativeVectorsUseTheAnglesOfTheSighting) {
  SetJoint(Player::hj1, -40.0f);  // this cycle's neck angle plays no part
  wm_.mBall.mHeadRelative = FlagLocation{1.0f, 0.0f, 0.0f};
  wm_.mBall.mSeeHeadAngle = 30.0f;
  wm_.mStillFlagMap["F2R"].mHeadRelative = FlagLocation{2.0f, 0.0f, -0.5f};
  wm_.mStillFlagMap["F2R"].mSeeNeckAngle = 90.0f;
  player_.SetHeadFlagToWorldFlag(wm_);
  ExpectNear(wm_.mBall.mBodyRelative, 0.866025f, 0.0f, 0.5f);
  ExpectNear(wm_.mStillFlagMap["F2R"].mBodyRelative, 0.0f, 2.0f, -0.5f);
}

float RollingDistance(double speed) {
  // The same decay summed as a geometric series: the first step at full speed, then the
  // steps 2 ... n, n the first whose speed is no more than 0.02 m/s.
  const double k = 0.0277 / 0.026 * 0.02;
  if (speed * std::exp(-k) <= 0.02) {
    return static_cast<float>(speed * 0.02);
  }
  const int n = static_cast<int>(std::ceil(std::log(speed / 0.02) / k));
  const double r = std::exp(-k);
  return static_cast<float>(0.02 * speed * (1 + (r * r - std::pow(r, n + 1)) / (1 - r)));
}

TEST(CalBallLocationFromVelTest, SumsTheDecayingSpeed) {
  struct Case {
    float v;
    float expected;
    float tol;
  } const cases[] = {
      {0.0f, 0.0f, 0.0f},
      {0.02f, 0.02f * 0.02f, 1e-9f},  // already slow: only the first step counts
      {1.0f, RollingDistance(1.0), 2e-5f},
      {-1.0f, -RollingDistance(1.0), 2e-5f},
      {3.5f, RollingDistance(3.5), 5e-5f},
      {-0.3f, -RollingDistance(0.3), 1e-5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CalBallLocationFromVel(c.v), c.expected, c.tol) << c.v;
  }
  EXPECT_NEAR(CalBallLocationFromVel(1.0f), 0.9106f, 1e-3f);
  EXPECT_EQ(CalBallLocationFromVel(-1.0f), -CalBallLocationFromVel(1.0f));
}

TEST_F(AnalysisTest, BallVelocityIsSampledEveryThreeCycles) {
  const auto see = [this](float time, float x) { SeeBallWithoutLandmark(time, x); };
  see(1.00f, 0.0f);
  ExpectNear(wm_.mBall.mPreGlobal, 0.0f, 0.5f, 0.0f);
  EXPECT_EQ(wm_.mBall.mPreSeeTime, 1.00f);

  see(1.06f, 0.06f);
  EXPECT_NEAR(wm_.mBall.mVelocity.mX, 1.0f, 1e-4f);
  EXPECT_NEAR(wm_.mBall.mVelocity.mY, 0.0f, 1e-6f);
  EXPECT_NEAR(wm_.mBall.mStopLocation.mX, 0.06f + CalBallLocationFromVel(1.0f), 1e-4f);
  EXPECT_NEAR(wm_.mBall.mStopLocation.mY, 0.5f, 1e-6f);
  EXPECT_EQ(wm_.mBall.mStopLocation.mZ, 0.0f);
  EXPECT_EQ(wm_.mBall.mPreSeeTime, 1.06f);

  // Only 0.02 s later: no new sample.
  see(1.08f, 0.5f);
  EXPECT_NEAR(wm_.mBall.mVelocity.mX, 1.0f, 1e-4f);
  EXPECT_NEAR(wm_.mBall.mPreGlobal.mX, 0.06f, 1e-6f);
  EXPECT_NEAR(wm_.mBall.mGlobal.mX, 0.5f, 1e-6f);

  // 0.1 s after the last sample the move is still divided by 0.06.
  see(1.16f, 0.16f);
  EXPECT_NEAR(wm_.mBall.mVelocity.mX, 0.1f / 0.06f, 1e-3f);
}

TEST_F(AnalysisTest, BallSampleNeedsAboutFiftyMillisecondsAndDividesInDouble) {
  const auto see = [this](float time, float x) { SeeBallWithoutLandmark(time, x); };
  see(1.00f, 0.0f);
  see(1.045f, 0.1f);  // less than 0.05 s: no sample
  EXPECT_EQ(wm_.mBall.mPreSeeTime, 1.00f);
  EXPECT_EQ(wm_.mBall.mVelocity.mX, 0.0f);
  see(1.055f, 0.3f);  // a little short of three cycles still counts
  EXPECT_EQ(wm_.mBall.mPreSeeTime, 1.055f);
  EXPECT_EQ(wm_.mBall.mPreGlobal.mX, 0.3f);
  // 0.3f / 0.06 in double is 5 exactly; divided in single precision it would be 5.0000005.
  EXPECT_EQ(wm_.mBall.mVelocity.mX, 5.0f);
}

// Each step of one analysis works on what the steps before it derived in the same cycle.
TEST_F(AnalysisTest, OneAnalysisBuildsEachStepOnTheOnesBefore) {
  SeeLandmark("F1R", 3.0f, 0.0f, -0.5f);  // camera at (12, 10, 0.5), torso at (12, 10, 0.345)
  wm_.mBall.mHeadRelative = FlagLocation{2.0f, 0.0f, -0.3f};
  wm_.mBall.mSeeTime = MyTime::totalTime;
  PlayerSeeInfoFlagLocation opponent;
  opponent.mHead = FlagLocation{1.0f, 0.0f, 0.0f};
  opponent.mHeadTime = MyTime::totalTime;
  wm_.mOppositeSeeMap["7"] = opponent;

  player_.DataAnalyse(wm_);

  // Toe points from this cycle's torso transform.
  ExpectNear(player_.mLFootLocation, 12.105f, 10.055f, -0.025f);
  ExpectNear(player_.mRFootLocation, 12.105f, 9.945f, -0.025f);
  // Ball and opponent through this cycle's camera transform.
  ExpectNear(wm_.mBall.mGlobal, 14.0f, 10.0f, 0.2f);
  ExpectNear(wm_.mBall.mPreGlobal, 14.0f, 10.0f, 0.2f);  // the velocity sample's position
  ExpectNear(wm_.mOppositeGlobalMap["7"].mLocation, 13.0f, 10.0f, 0.5f);
  // Relations from this cycle's torso, toe points, ball and body-frame ball.
  const double toOwnGoal = std::hypot(29.0, 10.0);
  const double k = (toOwnGoal - 1.5) / toOwnGoal;
  ExpectNear(player_.mKickPoint, static_cast<float>(-15.0 + 29.0 * k),
             static_cast<float>(10.0 * k), 0.0f);
  EXPECT_NEAR(player_.mGoalToPart.mGoalDistance, std::hypot(3.0, 10.0), kTol);
  EXPECT_NEAR(player_.mBallToPart.mBallDistance, 2.0f, kTol);
  EXPECT_NEAR(player_.mBallToPart.mLFootBallDistance, std::hypot(1.895, 0.055), kTol);
  EXPECT_NEAR(wm_.mBallToOppositeGoal.mDistance, std::hypot(1.0, 10.0), kTol);
  EXPECT_NEAR(wm_.mBallToOwnGoal.mDistance, toOwnGoal, kTol);
}

TEST_F(AnalysisTest, BallFollowsTheCameraBetweenSightings) {
  wm_.mBall.mHeadRelative = FlagLocation{2.0f, 0.0f, -0.3f};
  SeeLandmark("F1R", 3.0f, 0.0f, -0.5f);
  player_.DataAnalyse(wm_);
  ExpectNear(wm_.mBall.mGlobal, 14.0f, 10.0f, 0.2f);
  // The next fix moves the camera by 1 m; the old camera-frame reading moves with it.
  MyTime::totalTime = 1.02f;
  SeeLandmark("F1R", 4.0f, 0.0f, -0.5f);
  player_.DataAnalyse(wm_);
  ExpectNear(wm_.mBall.mGlobal, 13.0f, 10.0f, 0.2f);
}

TEST_F(AnalysisTest, OwnCopyLagsOneCycleBehind) {
  wm_.mBall.mHeadRelative = FlagLocation{2.0f, 0.0f, -0.3f};
  SeeLandmark("F1R", 3.0f, 0.0f, -0.5f);
  player_.DataAnalyse(wm_);
  MyTime::totalTime = 1.02f;
  wm_.mBall.mHeadRelative = FlagLocation{1.0f, 0.0f, -0.3f};
  SeeLandmark("F2R", 3.0f, 0.0f, -0.5f);
  player_.DataAnalyse(wm_);
  // This cycle's readings with the previous cycle's derived values.
  EXPECT_EQ(player_.mWorldModel.mBall.mHeadRelative.mX, 1.0f);
  EXPECT_EQ(player_.mWorldModel.mSeeFlagMap.count("F2R"), 1u);
  ExpectNear(player_.mWorldModel.mBall.mGlobal, 14.0f, 10.0f, 0.2f);
  ExpectNear(wm_.mBall.mGlobal, 13.0f, -10.0f, 0.2f);
  EXPECT_EQ(player_.CalculateGYR(), 1);
}

TEST_F(AnalysisTest, StaleFootForceIsClearedByTheAnalysis) {
  player_.mLFootFRP = FRPFlagLocation{{0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 0.98f};
  player_.mRFootFRP = FRPFlagLocation{{0.01f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 1.0f};
  player_.DataAnalyse(wm_);
  EXPECT_EQ(player_.mLFootFRP.mForce.mZ, 0.0f);
  EXPECT_EQ(player_.mRFootFRP.mForce.mZ, 20.0f);
}

class OtherPlayersTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    MyTime::totalTime = 10.0f;
    // Camera at (1, 2, 0.5) looking along +x; the neck turned 90 degrees to the left.
    OperateMatrix().SetMatrix(1.0f, 2.0f, 0.5f, player_.mHeadGlobalTMatrix);
    SetJoint(Player::hj1, 90.0f);
  }

  static PlayerSeeInfoFlagLocation SeenHead(float x, float y, float z, float time) {
    PlayerSeeInfoFlagLocation seen;
    seen.mHead = FlagLocation{x, y, z};
    seen.mHeadTime = time;
    seen.mLastTime = time;
    return seen;
  }
};

TEST_F(OtherPlayersTest, OpponentsFreshStaleAndHeadless) {
  wm_.mOppositeSeeMap["1"] = SeenHead(2.0f, 0.0f, 0.0f, 9.96f);   // seen 0.04 s ago
  wm_.mOppositeSeeMap["2"] = SeenHead(0.0f, 3.0f, 0.0f, 9.8f);    // seen 0.2 s ago
  wm_.mOppositeSeeMap["3"] = SeenHead(5.0f, 0.0f, 0.0f, 0.0f);    // head not in view
  wm_.mOppositeRelativeMap["3"] = headFlagLocation{{7.0f, 7.0f, 7.0f}, 12.0f};

  player_.SetPlayToGlobal(wm_);

  ExpectNear(wm_.mOppositeSeeMap["1"].mGlobal, 3.0f, 2.0f, 0.5f);
  ExpectNear(wm_.mOppositeGlobalMap["1"].mLocation, 3.0f, 2.0f, 0.5f);
  EXPECT_EQ(wm_.mOppositeGlobalMap["1"].mValue, 0.0f);
  // Relative to the torso the neck turn counts: a head 2 m ahead of the camera is on the left.
  ExpectNear(wm_.mOppositeRelativeMap["1"].mLocation, 0.0f, 2.0f, 0.0f);
  EXPECT_NEAR(wm_.mOppositeRelativeMap["1"].mValue, 90.0f, 1e-3f);

  ExpectNear(wm_.mOppositeGlobalMap["2"].mLocation, 1.0f, 5.0f, 0.5f);
  ExpectNear(wm_.mOppositeRelativeMap["2"].mLocation, 65535.0f, 65535.0f, 65535.0f, 0.0f);
  EXPECT_EQ(wm_.mOppositeRelativeMap["2"].mValue, 0.0f);

  ExpectNear(wm_.mOppositeRelativeMap["3"].mLocation, 7.0f, 7.0f, 7.0f, 0.0f);
  EXPECT_EQ(wm_.mOppositeRelativeMap["3"].mValue, 12.0f);
  ExpectNear(wm_.mOppositeSeeMap["3"].mGlobal, 0.0f, 0.0f, 0.0f, 0.0f);
}

TEST_F(OtherPlayersTest, TeammatesGetAHeardEntry) {
  wm_.mFriendSeeMap["4"] = SeenHead(2.0f, 0.0f, 0.0f, 9.98f);   // seen, never heard
  wm_.mFriendSeeMap["5"] = SeenHead(0.0f, -1.0f, 0.0f, 9.98f);  // heard after it was seen
  wm_.mFriendGlobalMap["5"] = headFlagLocation{{-4.0f, 1.0f, 0.0f}, 9.99f};

  player_.SetPlayToGlobal(wm_);

  ASSERT_EQ(wm_.mFriendGlobalMap.count("4"), 1u);
  ExpectNear(wm_.mFriendGlobalMap["4"].mLocation, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(wm_.mFriendGlobalMap["4"].mValue, 0.0f);
  ExpectNear(wm_.mFriendSeeMap["4"].mGlobal, 3.0f, 2.0f, 0.5f);
  ExpectNear(wm_.mFriendRelativeMap["4"].mLocation, 0.0f, 2.0f, 0.0f);

  // The heard position is newer: the sighting's field position is not refreshed, the heard
  // entry is left alone, and the relative entry still is.
  ExpectNear(wm_.mFriendSeeMap["5"].mGlobal, 0.0f, 0.0f, 0.0f, 0.0f);
  ExpectNear(wm_.mFriendGlobalMap["5"].mLocation, -4.0f, 1.0f, 0.0f, 0.0f);
  ExpectNear(wm_.mFriendRelativeMap["5"].mLocation, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(wm_.mFriendRelativeMap["5"].mValue, 0.0f, 1e-3f);
}

TEST_F(AnalysisTest, FieldPointsInTheTorsoFrame) {
  // Torso at (1, 1) facing +y.
  *player_.mTorseRotateMatrix = OperateMatrix().GetRotateZ(90.0f);
  ::SetFlagLocation(player_.mTorseLocation, 1.0f, 1.0f, 0.0f);
  OperateMatrix().SetMatrix(*player_.mTorseRotateMatrix, 1.0f, 1.0f, 0.0f,
                            player_.mTorseGlobalTMatrix);
  struct Case {
    float x, y;
    float rx, ry, bearing, distance, angle;
  } const cases[] = {
      {1.0f, 3.0f, 2.0f, 0.0f, 0.0f, 2.0f, 0.0f},
      {0.0f, 1.0f, 0.0f, 1.0f, 90.0f, 1.0f, 90.0f},
      {3.0f, 1.0f, 0.0f, -2.0f, -90.0f, 2.0f, -90.0f},
      {1.0f, -1.0f, -2.0f, 0.0f, 180.0f, 2.0f, 180.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    float rx = 0.0f;
    float ry = 0.0f;
    float bearing = 0.0f;
    player_.CaculateTorseToRandomPoint(c.x, c.y, rx, ry, bearing);
    EXPECT_NEAR(rx, c.rx, kTol);
    EXPECT_NEAR(ry, c.ry, kTol);
    EXPECT_NEAR(std::fabs(NormalizeAngle(bearing - c.bearing)), 0.0, 1e-3);
    float distance = 0.0f;
    float angle = 0.0f;
    player_.CaculateTorseToRandomPoint(c.x, c.y, distance, angle);
    EXPECT_NEAR(distance, c.distance, kTol);
    EXPECT_NEAR(std::fabs(NormalizeAngle(angle - c.angle)), 0.0, 1e-3);
  }
}

TEST_F(AnalysisTest, GyroErrorNeedsAStableStanceAndASlightTilt) {
  const auto stand = [](Player& p) {
    p.mLFootFRP = FRPFlagLocation{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}, 1.0f};
    p.mRFootFRP = p.mLFootFRP;
  };
  struct Case {
    const char* name;
    float roll;
    bool standing;
    bool error;
  } const cases[] = {
      {"upright", 0.0f, true, false},
      {"tilted 15 degrees", 15.0f, true, true},
      {"tilted 25 degrees", 25.0f, true, false},
      {"tilted but not standing", 15.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player("1");
    if (c.standing) {
      stand(player);
    } else {
      player.mLFootFRP.mTime = 0.5f;
    }
    *player.mTorseRotateMatrix = OperateMatrix().GetRotateX(c.roll);
    EXPECT_EQ(player.IsGYRError(), c.error);
  }
}

}  // namespace
