// Ball and goal relations: the last step of each analysis, turning this cycle's torso pose,
// toe points and ball position into headings, bearings and distances for the decision.
#include <cmath>

#include "foundation/basic.h"
#include "model/arcdegrees.h"
#include "model/player.h"

namespace {

struct Point2 {
  float x = 0.0f;  // metres, field frame
  float y = 0.0f;  // metres, field frame
};

// Small coordinates snap to 0 before they enter the geometry, so a player standing on a
// line does not see bearings jitter about it.
Point2 Snapped(float x, float y) { return Point2{IsZero(x), IsZero(y)}; }

float Bearing(const Point2& from, const Point2& to) {
  return ArcDegrees(std::atan2(to.y - from.y, to.x - from.x));
}

float Distance(const Point2& a, const Point2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// A field direction minus a heading, brought into [-180, 180].
float Relative(float direction, float heading) {
  return static_cast<float>(NormalizeAngle(static_cast<double>(direction - heading)));
}

Point2 OpponentGoal() { return Point2{BASIC::FieldLength / 2, 0.0f}; }
Point2 OwnGoal() { return Point2{-BASIC::FieldLength / 2, 0.0f}; }

}  // namespace

void Player::CaculateFootHeadToBall(WorldModel& wm) {
  const Point2 left = Snapped(mLFootLocation.mX, mLFootLocation.mY);
  const Point2 right = Snapped(mRFootLocation.mX, mRFootLocation.mY);
  const Point2 ball = Snapped(wm.mBall.mGlobal.mX, wm.mBall.mGlobal.mY);
  const float lt00 = IsZero(mLFootGlobalTMatrix[0][0]);
  const float lt10 = IsZero(mLFootGlobalTMatrix[1][0]);
  const float rt00 = IsZero(mRFootGlobalTMatrix[0][0]);
  const float rt10 = IsZero(mRFootGlobalTMatrix[1][0]);

  mPartFaceAngle.mLFootFaceAngle = ArcDegrees(std::atan2(lt10, lt00));
  mPartFaceAngle.mRFootFaceAngle = ArcDegrees(std::atan2(rt10, rt00));

  mBallToPart.mLFootBallAngle = Relative(Bearing(left, ball), mPartFaceAngle.mLFootFaceAngle);
  mBallToPart.mRFootBallAngle = Relative(Bearing(right, ball), mPartFaceAngle.mRFootFaceAngle);
  mBallToPart.mRFootBallDistance = Distance(right, ball);
  mBallToPart.mLFootBallDistance = Distance(left, ball);

  mGoalToPart.mLFootGoalAngle = Bearing(left, OpponentGoal());
  mGoalToPart.mRFootGoalAngle = Bearing(right, OpponentGoal());
}

void Player::CaculateBallToPart(WorldModel& wm) {
  CaculateFootHeadToBall(wm);

  const Point2 torso = Snapped(mTorseLocation.mX, mTorseLocation.mY);
  const float g00 = IsZero((*mGYRRotateMatrix)[0][0]);
  const float g10 = IsZero((*mGYRRotateMatrix)[1][0]);
  const Point2 ball = Snapped(wm.mBall.mGlobal.mX, wm.mBall.mGlobal.mY);
  const Point2 ownGoal = OwnGoal();
  const Point2 opponentGoal = OpponentGoal();

  // The kick point lies short of the ball on the line from the own goal centre through
  // it. A ball right on that centre gives no line; the centre itself then stands in.
  const float toBall = Distance(ball, ownGoal);
  Point2 kick = ownGoal;
  if (toBall != 0.0f) {
    const float k = (toBall - BASIC::KickDistanceToBall) / toBall;
    kick = Point2{ownGoal.x + k * (ball.x - ownGoal.x), ownGoal.y + k * (ball.y - ownGoal.y)};
  }
  ::SetFlagLocation(mKickPoint, kick.x, kick.y, 0.0f);
  ::SetFlagLocation(mKickPointCopy, kick.x, kick.y, 0.0f);

  const float face = ArcDegrees(std::atan2(g10, g00));
  mFaceAngle = face;
  mBallToPart.mFaceAngle = face;
  mPartFaceAngle.mTorseFaceAngle = face;

  mBallToPart.mKickPointAngle = Relative(Bearing(torso, kick), face);
  mBallToPart.mKickPointDistance = Distance(torso, kick);

  // The body-frame ball is used as it stands: near the feet every centimetre counts.
  const float bx = wm.mBall.mBodyRelative.mX;
  const float by = wm.mBall.mBodyRelative.mY;
  mBallToPart.mBallDistance = std::sqrt(bx * bx + by * by);
  mBallToPart.mBallAngle = ArcDegrees(std::atan2(by, bx));

  mGoalToPart.mGoalAngle = Relative(Bearing(torso, opponentGoal), face);
  mGoalToPart.mGoalDistance = Distance(torso, opponentGoal);

  const Point2 leftPost{BASIC::FieldLength / 2, BASIC::GoalWidth / 2};
  const Point2 rightPost{BASIC::FieldLength / 2, -BASIC::GoalWidth / 2};
  wm.mBallToOppositeGoal.mDistance = Distance(ball, opponentGoal);
  wm.mBallToOppositeGoal.mAngle = Bearing(ball, opponentGoal);
  wm.mBallToOppositeGoal.mLeftPostAngle = Bearing(ball, leftPost);
  wm.mBallToOppositeGoal.mRightPostAngle = Bearing(ball, rightPost);

  wm.mBallToOwnGoal.mDistance = Distance(ball, ownGoal);
  wm.mBallToOwnGoal.mAngle = Bearing(ball, ownGoal);
}
