// Ball and goal relations: headings, kick point, bearings and distances.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/operatematrix.h"
#include "model/player.h"
#include "model/worldmodel.h"

namespace {

// Tight enough to tell a single-precision result from one computed in double.
constexpr float kTight = 1e-4f;

// Writes a pure yaw into the shared torso orientation, as the decision's writes do.
void SetYaw(Player& player, float yaw) { *player.mTorseRotateMatrix = OperateMatrix().GetRotateZ(yaw); }

void SetFootYaw(Matrix4& foot, float yaw, float x, float y) {
  OperateMatrix().SetMatrix(OperateMatrix().GetRotateZ(yaw), x, y, 0.0f, foot);
}

// Difference of two directions, so that 180 and -180 compare equal.
double AngleDiff(float a, float b) { return NormalizeAngle(static_cast<double>(a) - b); }

float Deg(double radians) { return static_cast<float>(radians * 180.0 / 3.1415926); }

struct TorsoCase {
  const char* name;
  float torsoX, torsoY, yaw;  // torso pose
  float ballX, ballY;         // ball field position
  float kickX, kickY;         // expected kick point
  float kickAngle, kickDistance;
  float goalAngle, goalDistance;
};

const TorsoCase kTorsoCases[] = {
    // Ball on the centre spot, torso behind it facing the opponent goal.
    {"centre", -3.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.5f, 0.0f, 0.0f, 1.5f, 0.0f, 18.0f},
    // A ball 1 m in front of the own goal centre puts the kick point behind that centre.
    {"near own goal", -13.0f, 0.0f, 0.0f, -14.0f, 0.0f, -15.5f, 0.0f, 180.0f, 2.5f, 0.0f, 28.0f},
    // A ball on the own goal centre gives no line; the centre stands in for the kick point.
    {"on own goal", -13.0f, 0.0f, 0.0f, -15.0f, 0.0f, -15.0f, 0.0f, 180.0f, 2.0f, 0.0f, 28.0f},
    // Facing +y: the goal straight ahead along x is seen 90 degrees to the right.
    {"facing left touchline", 0.0f, 0.0f, 90.0f, 5.0f, 0.0f, 3.5f, 0.0f, -90.0f, 3.5f, -90.0f,
     15.0f},
    // A y below the snapping threshold counts as 0, so the goal lies exactly ahead.
    {"snapped torso y", -3.0f, 0.004f, 0.0f, 0.0f, 0.0f, -1.5f, 0.0f, 0.0f, 1.5f, 0.0f, 18.0f},
};

TEST(BallToPartTest, TorsoRelationsFollowThePoseAndTheBall) {
  for (const TorsoCase& c : kTorsoCases) {
    SCOPED_TRACE(c.name);
    Player player("1");
    WorldModel wm;
    SetYaw(player, c.yaw);
    ::SetFlagLocation(player.mTorseLocation, c.torsoX, c.torsoY, 0.4f);
    ::SetFlagLocation(wm.mBall.mGlobal, c.ballX, c.ballY, 0.04f);

    player.CaculateBallToPart(wm);

    EXPECT_NEAR(player.mKickPoint.mX, c.kickX, kTight);
    EXPECT_NEAR(player.mKickPoint.mY, c.kickY, kTight);
    EXPECT_EQ(player.mKickPoint.mZ, 0.0f);
    EXPECT_EQ(player.mKickPointCopy.mX, player.mKickPoint.mX);
    EXPECT_EQ(player.mKickPointCopy.mY, player.mKickPoint.mY);
    EXPECT_NEAR(player.mFaceAngle, c.yaw, 1e-3f);
    EXPECT_EQ(player.mBallToPart.mFaceAngle, player.mFaceAngle);
    EXPECT_EQ(player.mPartFaceAngle.mTorseFaceAngle, player.mFaceAngle);
    EXPECT_NEAR(player.mBallToPart.mKickPointDistance, c.kickDistance, kTight);
    EXPECT_NEAR(player.mGoalToPart.mGoalAngle, c.goalAngle, 1e-3f);
    EXPECT_NEAR(player.mGoalToPart.mGoalDistance, c.goalDistance, 1e-3f);
    EXPECT_NEAR(AngleDiff(player.mBallToPart.mKickPointAngle, c.kickAngle), 0.0, 1e-3);
    EXPECT_GE(player.mBallToPart.mKickPointAngle, -180.0f);
    EXPECT_LE(player.mBallToPart.mKickPointAngle, 180.0f);
  }
}

TEST(BallToPartTest, BallToGoalsFromTheCentreSpot) {
  Player player("1");
  WorldModel wm;
  ::SetFlagLocation(player.mTorseLocation, -3.0f, 0.0f, 0.4f);
  wm.mBallToOwnGoal.mLeftPostAngle = 7.0f;  // never written by the relations

  player.CaculateBallToPart(wm);

  const float post = Deg(std::atan2(1.05, 15.0));
  EXPECT_NEAR(wm.mBallToOppositeGoal.mDistance, 15.0f, kTight);
  EXPECT_EQ(wm.mBallToOppositeGoal.mAngle, 0.0f);
  EXPECT_NEAR(wm.mBallToOppositeGoal.mLeftPostAngle, post, 1e-4f);
  EXPECT_NEAR(wm.mBallToOppositeGoal.mRightPostAngle, -post, 1e-4f);
  EXPECT_NEAR(post, 4.004f, 1e-3f);
  EXPECT_NEAR(wm.mBallToOwnGoal.mDistance, 15.0f, kTight);
  // The single-precision arc tangent of a half turn, divided by the system's shorter pi,
  // lands a hair above 180; a double-precision arc tangent would round to 180 itself.
  EXPECT_GT(wm.mBallToOwnGoal.mAngle, 180.0f);
  EXPECT_NEAR(wm.mBallToOwnGoal.mAngle, 180.0f, 1e-4f);
  EXPECT_EQ(wm.mBallToOwnGoal.mLeftPostAngle, 7.0f);
  EXPECT_EQ(wm.mBallToOwnGoal.mRightPostAngle, 0.0f);
}

TEST(BallToPartTest, WrappedRelativeBearing) {
  // Heading 170 with the goal at field bearing -170 from the torso: 20 degrees to the left.
  Player player("1");
  WorldModel wm;
  SetYaw(player, 170.0f);
  const double a = -170.0 * M_PI / 180.0;
  ::SetFlagLocation(player.mTorseLocation, static_cast<float>(15.0 - 5.0 * std::cos(a)),
                    static_cast<float>(-5.0 * std::sin(a)), 0.4f);

  player.CaculateBallToPart(wm);

  EXPECT_NEAR(player.mGoalToPart.mGoalAngle, 20.0f, 1e-3f);
  EXPECT_NEAR(player.mGoalToPart.mGoalDistance, 5.0f, 1e-4f);
}

TEST(BallToPartTest, BodyFrameBallIsNotSnapped) {
  struct Case {
    float x, y, distance, angle;
  } const cases[] = {
      {0.005f, 0.0f, 0.005f, 0.0f},
      {0.0f, 0.008f, 0.008f, 90.0f},
      {-0.3f, -0.4f, 0.5f, Deg(std::atan2(-0.4, -0.3))},
  };
  for (const Case& c : cases) {
    Player player("1");
    WorldModel wm;
    ::SetFlagLocation(wm.mBall.mBodyRelative, c.x, c.y, 0.3f);
    player.CaculateBallToPart(wm);
    EXPECT_NEAR(player.mBallToPart.mBallDistance, c.distance, 1e-6f);
    EXPECT_NEAR(player.mBallToPart.mBallAngle, c.angle, 1e-4f);
  }
}

TEST(BallToPartTest, ZeroOrientationGivesHeadingZero) {
  Player player("1");
  WorldModel wm;
  *player.mTorseRotateMatrix = Matrix3{};
  (*player.mTorseRotateMatrix)[0][0] = 0.004f;  // below the snapping threshold
  player.CaculateBallToPart(wm);
  EXPECT_EQ(player.mFaceAngle, 0.0f);
}

TEST(FootHeadToBallTest, FootBearingsAreRelativeGoalDirectionsAreNot) {
  Player player("1");
  WorldModel wm;
  ::SetFlagLocation(wm.mBall.mGlobal, 1.0f, 1.0f, 0.04f);
  ::SetFlagLocation(player.mLFootLocation, 0.0f, 1.0f, 0.0f);
  ::SetFlagLocation(player.mRFootLocation, 1.0f, 0.0f, 0.0f);
  SetFootYaw(player.mLFootGlobalTMatrix, 90.0f, 0.0f, 1.0f);
  SetFootYaw(player.mRFootGlobalTMatrix, -170.0f, 1.0f, 0.0f);

  player.CaculateBallToPart(wm);

  EXPECT_NEAR(player.mPartFaceAngle.mLFootFaceAngle, 90.0f, 1e-3f);
  EXPECT_NEAR(player.mPartFaceAngle.mRFootFaceAngle, -170.0f, 1e-3f);
  // Ball straight along +x of the field from the left foot, which faces +y: 90 to the right.
  EXPECT_NEAR(player.mBallToPart.mLFootBallAngle, -90.0f, 1e-3f);
  // Ball along +y from the right foot facing -170: 260 to the left, that is -100.
  EXPECT_NEAR(player.mBallToPart.mRFootBallAngle, -100.0f, 1e-3f);
  EXPECT_NEAR(player.mBallToPart.mLFootBallDistance, 1.0f, kTight);
  EXPECT_NEAR(player.mBallToPart.mRFootBallDistance, 1.0f, kTight);
  EXPECT_NEAR(player.mGoalToPart.mLFootGoalAngle, Deg(std::atan2(-1.0, 15.0)), 1e-4f);
  EXPECT_NEAR(player.mGoalToPart.mRFootGoalAngle, 0.0f, 1e-4f);

  // Turning only the foot changes its heading and ball bearing, not its goal direction.
  const float goalBefore = player.mGoalToPart.mLFootGoalAngle;
  SetFootYaw(player.mLFootGlobalTMatrix, 0.0f, 0.0f, 1.0f);
  player.CaculateBallToPart(wm);
  EXPECT_EQ(player.mGoalToPart.mLFootGoalAngle, goalBefore);
  EXPECT_NEAR(player.mBallToPart.mLFootBallAngle, 0.0f, 1e-4f);
}

}  // namespace
