// Guarding, distance keeping and breaking the ball: the tactics of the players that do
// not go for the ball themselves.
#include <cmath>

#include "decision/strategy.h"
#include "decision/strategy_codes.h"
#include "foundation/basic.h"
#include "motion/walk.h"

namespace {

using namespace tactic;

// The ball will come to rest behind the own goal line: time for the keeper catch.
bool BallHeadsOverOwnGoalLine(const WorldModel& world) {
  return world.mBall.mStopLocation.mX < -BASIC::FieldLength / 2;
}

}  // namespace

float NearestHeardBallDistance(const WorldModel& world) {
  const float bx = IsZero(world.mBall.mGlobal.mX);
  const float by = IsZero(world.mBall.mGlobal.mY);
  bool heardAny = false;
  float nearest = 0.0f;
  for (const auto& [unum, heard] : world.mFriendGlobalMap) {
    const float dx = heard.mLocation.mX - bx;
    const float dy = heard.mLocation.mY - by;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!heardAny || d < nearest) {
      nearest = d;
      heardAny = true;
    }
  }
  return nearest;
}

int Strategy::MoveBackProtectStrategy(float x, float y) {
  float rx = 0.0f;
  float ry = 0.0f;
  float bearing = 0.0f;
  mPlayer.CaculateTorseToRandomPoint(x, y, rx, ry, bearing);
  const float e = std::sqrt(rx * rx + ry * ry);
  // The flag gives the arrival some hysteresis: in at 0.25 m, out only beyond 0.4 m, so a
  // player that sways about its point keeps facing the ball instead of walking again.
  if (static_cast<double>(e) > 0.4) {
    findMoveGuidePoint = false;
  }
  const bool arrived = e < 0.25f;
  if (arrived || findMoveGuidePoint) {
    findMoveGuidePoint = true;
    if (BallHeadsOverOwnGoalLine(mWorldModel) && (!arrived || mPlayer.JudgeNearestTheGoal())) {
      return kKeeperCatch;
    }
    WalkToPoint(static_cast<float>(NormalizeAngle(mPlayer.mBallToPart.mBallAngle)));
    return kStandAndDecide;
  }

  chooseTargetAngle = kTurnToRandomAngle;
  bool teammateOnRight = false;
  if (mPlayer.MissSelfPlayer(mWorldModel, teammateOnRight)) {
    // Step sideways away from a teammate in the way instead of walking into it.
    return WalkToPoint(0.0f, 0.0f, teammateOnRight ? 0.06f : -0.06f);
  }
  randomAngle = bearing;
  if (std::fabs(bearing) > 90.0f && rx < 0.0f) {
    // A point behind is walked to backwards, with the back turned to it.
    randomAngle = bearing > 0.0f ? bearing - 180.0f : bearing + 180.0f;
  }
  return WalkToPointCanBack(randomAngle, rx, ry);
}

int Strategy::KeepDistanceStrategy() {
  const float d = mPlayer.mBallToPart.mBallDistance;
  const float r = NearestHeardBallDistance(mPlayer.mWorldModel);
  if (static_cast<double>(std::fabs(std::fabs(d) - std::fabs(r))) <= 0.45) {
    return kStopWalking;
  }
  return RotateThenWalk(mPlayer.mBallToPart.mBallAngle, d - 0.5f,
                        mWorldModel.mBall.mBodyRelative.mY);
}

int Strategy::BreakBallStrategy() {
  chooseTargetAngle = kTurnToBall;
  if (mPlayer.mBallToPart.mBallDistance < 0.25f &&
      std::fabs(mPlayer.mBallToPart.mBallAngle) < 11.0f) {
    kickToBallLocation.mX = mWorldModel.mBall.mGlobal.mX;
    kickToBallLocation.mY = mWorldModel.mBall.mGlobal.mY;
  }
  CarryBallLongStrategy();
  return kStandAndDecide;
}

bool Strategy::JudgeNearstBallAgentIsStumble() {
  return mPlayer.JudgeNearest_1Ball() && JudgeStumble() != 0;
}
