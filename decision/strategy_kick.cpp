// Kicking and dribbling: the kick tactic that walks to the ball, turns around it to face
// the goal and dribbles, the fly-ball kick foot, and the helpers they share.
#include <cmath>
#include <optional>

#include "decision/strategy.h"
#include "decision/strategy_codes.h"
#include "foundation/basic.h"
#include "motion/walk.h"

namespace {

using namespace tactic;

// Forward steps of the dribble by the number of steps n since it began: slow while the
// ball is first pushed, then a steady pace, then, for the second schedule, longer steps
// once the goal lies open ahead.
struct DribbleSchedule {
  float firstSteps;  // metres, n <= 1
  float early;       // metres, 2 <= n <= 3
  float guarded;     // metres, n >= 4, far from the goal or at a wide angle to it
  float open;        // metres, n >= 4, close to the goal and in front of it
};
constexpr DribbleSchedule kScheduleA{0.09f, 0.12f, 0.12f, 0.12f};
constexpr DribbleSchedule kScheduleB{0.08f, 0.12f, 0.16f, 0.24f};

int StepsSinceDribbleBegan() { return Walk::stepCount - moveToGoalStep; }

void MarkBall(const WorldModel& world) {
  kickToBallLocation.mX = world.mBall.mGlobal.mX;
  kickToBallLocation.mY = world.mBall.mGlobal.mY;
}

void SetKickPhase(bool dribbling, bool settingUp) {
  Strategy::findBall = dribbling;
  findKick = settingUp;
}

// A toe point's offsets from the ball along (forward) and across (lateral) the ball's
// bearing, metres.
struct ToeOffsets {
  float lateral;
  float forward;
};

ToeOffsets ToeToBall(const FlagLocation& toe, const WorldModel& world, float bearingArc) {
  const float dx = world.mBall.mGlobal.mX - toe.mX;
  const float dy = world.mBall.mGlobal.mY - toe.mY;
  const float s = std::sin(bearingArc);
  const float c = std::cos(bearingArc);
  return ToeOffsets{dx * s + dy * c, dx * c - dy * s};
}

// The foot whose toe the ball lies more squarely in front of kicks.
int FlyBallFoot(const ToeOffsets& left, const ToeOffsets& right) {
  return std::fabs(right.lateral) > std::fabs(left.lateral) ? kKickLeftFlyBall : kKickRightFlyBall;
}

// Approach: walk to a point just short of the ball, turning towards it. No state once
// the ball is reached and marked: the set-up then runs in the same decision.
std::optional<int> Approach(Strategy& s) {
  chooseTargetAngle = kTurnToBall;
  const float d = s.mPlayer.mBallToPart.mBallDistance;
  const float b = s.mPlayer.mBallToPart.mBallAngle;
  const FlagLocation& ball = s.mWorldModel.mBall.mBodyRelative;
  if (d < 0.25f && std::fabs(b) < 15.0f) {
    SetKickPhase(false, true);
    MarkBall(s.mWorldModel);
    s.CarryBallLongStrategy();
    return std::nullopt;
  }
  if (d > 0.5f && d < 2.0f && std::fabs(b) > 11.0f) {
    return s.WalkToPoint(b, static_cast<float>(ball.mX - 0.15), ball.mY);
  }
  if (d < 0.5f) {
    return s.WalkToPoint(b, static_cast<float>(ball.mX - 0.18), ball.mY, 11.0f);
  }
  const double v = static_cast<double>(d - 0.25f) + 0.04;
  if (d < 2.0f && std::fabs(v) > 0.38) {
    return s.WalkToPoint(b, 0.38f, ball.mY);
  }
  return s.WalkToPoint(b, static_cast<float>(v), ball.mY);
}

// Set-up: circle the ball until the heading suits a play towards the goal. No state once
// the dribble has begun: it then runs in the same decision.
std::optional<int> SetUp(Strategy& s) {
  const float d = s.mPlayer.mBallToPart.mBallDistance;
  const float by = s.mWorldModel.mBall.mBodyRelative.mY;
  if (!s.BetweenKickToBall() || std::fabs(static_cast<double>(by)) >= 0.12) {
    // The ball rolled off or lies too far to the side: start over.
    SetKickPhase(false, false);
    s.CarryBallLongStrategy();
    return kStandAndDecide;
  }
  const float offGoal = static_cast<float>(NormalizeAngle(
      static_cast<double>(s.mPlayer.mFaceAngle - s.mWorldModel.mBallToOppositeGoal.mAngle)));
  chooseTargetAngle = kTurnToBall;
  const bool headingGood = s.JudgeBallToGoal(offGoal);
  if (headingGood && d <= 0.25f) {
    SetKickPhase(true, true);
    moveToGoalStep = Walk::stepCount;
    s.CarryBallLongStrategy();
    return std::nullopt;
  }
  const float closeIn = static_cast<float>(static_cast<double>(d - 0.25f) + 0.04);
  return s.JudgeTorse_GoalToBall_Goal(headingGood ? 0.0f : offGoal, closeIn);
}

// Dribble: push the ball on with short steps while the walk steers towards the goal.
int Dribble(Strategy& s, const DribbleSchedule& schedule) {
  chooseTargetAngle = kTurnToBall;
  if (!s.NearBall()) {
    SetKickPhase(false, false);
    MarkBall(s.mWorldModel);
    s.CarryBallLongStrategy();
    return kStandAndDecide;
  }
  chooseTargetAngle = kTurnToGoal;
  const int n = StepsSinceDribbleBegan();
  const WorldModel::BallToGoal& goal = s.mWorldModel.mBallToOppositeGoal;
  if (n <= 1) {
    Walk::X_Distance = schedule.firstSteps;
  } else if (n <= 3) {
    Walk::X_Distance = schedule.early;
  } else if (goal.mDistance > 5.0f || std::fabs(goal.mAngle) > 60.0f) {
    Walk::X_Distance = schedule.guarded;
  } else {
    Walk::X_Distance = schedule.open;
  }
  return kWalk;
}

// One decision of the kick tactic; it runs on into the next phase in the same call as
// soon as a phase completes.
int RunKickTactic(Strategy& s, const DribbleSchedule& schedule) {
  if (!findKick) {
    if (const std::optional<int> state = Approach(s)) {
      return *state;
    }
  }
  if (!Strategy::findBall) {
    if (const std::optional<int> state = SetUp(s)) {
      return *state;
    }
  }
  return Dribble(s, schedule);
}

}  // namespace

int Strategy::KickStrategy_A() { return RunKickTactic(*this, kScheduleA); }

int Strategy::KickStrategy() { return RunKickTactic(*this, kScheduleB); }

int Strategy::CarryBallLongStrategy() {
  const float d = mPlayer.mBallToPart.mBallDistance;
  if (d > 0.25f) {
    return WalkToPoint(mPlayer.mBallToPart.mBallAngle,
                       static_cast<float>(static_cast<double>(d - 0.25f) + 0.05));
  }
  chooseTargetAngle = kTurnToGoal;
  Walk::X_Distance = StepsSinceDribbleBegan() <= 1 ? 0.09f : 0.12f;
  return kWalk;
}

int Strategy::CarryBallWhenWalkStrategy() { return CarryBallLongStrategy(); }

bool Strategy::BetweenKickToBall() {
  const float dx = kickToBallLocation.mX - mWorldModel.mBall.mGlobal.mX;
  const float dy = kickToBallLocation.mY - mWorldModel.mBall.mGlobal.mY;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy)) <= 0.3;
}

bool Strategy::JudgeBallToGoal(float /*a*/) {
  const float face = mPlayer.mFaceAngle;
  const WorldModel::BallToGoal& goal = mWorldModel.mBallToOppositeGoal;
  if (mWorldModel.mBallToOwnGoal.mDistance < 3.0f && std::fabs(face) < 85.0f) {
    return true;  // clear the ball from the own goal in any forward direction
  }
  if (goal.mDistance > 4.0f && std::fabs(mPlayer.mTorseLocation.mY) < BASIC::FieldWidth / 2 - 2 &&
      std::fabs(face) < 60.0f) {
    return true;
  }
  // Nearer the goal the heading must point between the posts, with some slack while the
  // goal is still a few metres off.
  if (goal.mDistance > 2.0f) {
    return goal.mRightPostAngle - 20.0f < face && face < goal.mLeftPostAngle + 20.0f;
  }
  return goal.mRightPostAngle < face && face < goal.mLeftPostAngle;
}

int Strategy::JudgeTorse_GoalToBall_Goal(float a, float x) {
  Walk::X_Distance = x;
  Walk::rotateAngle = a;
  return std::fabs(a / 11.0f) >= 1.0f ? kCircleBall : kWalk;
}

int Strategy::JudgeTorse_GoalToBall_Goal(float a) {
  if (a / 11.0f >= 1.0f) {
    return 23;
  }
  if (a / 11.0f <= -1.0f) {
    return 24;
  }
  const float b = mPlayer.mBallToPart.mBallAngle;
  if (b > 10.0f) {
    return 19;
  }
  if (b < -10.0f) {
    return 20;
  }
  return kWalk;
}

bool Strategy::NearBall() {
  return mPlayer.mBallToPart.mBallDistance <= 0.25f &&
         std::fabs(mPlayer.mBallToPart.mBallAngle) <= 50.0f;
}

int Strategy::BigKickNoThink() {
  const float t = AngleToArc(mPlayer.mBallToPart.mBallAngle);
  const ToeOffsets left = ToeToBall(mPlayer.mLFootLocation, mWorldModel, t);
  const ToeOffsets right = ToeToBall(mPlayer.mRFootLocation, mWorldModel, t);
  chooseTargetAngle = kTurnToGoal;
  return FlyBallFoot(left, right);
}

int Strategy::LineUpToeThenKick(const ToeKickTuning& tuning) {
  const float t = AngleToArc(mPlayer.mBallToPart.mBallAngle);
  const ToeOffsets left = ToeToBall(mPlayer.mLFootLocation, mWorldModel, t);
  const ToeOffsets right = ToeToBall(mPlayer.mRFootLocation, mWorldModel, t);
  chooseTargetAngle = tuning.turnMode;
  for (const ToeOffsets& toe : {left, right}) {
    if (std::fabs(static_cast<double>(toe.lateral)) < 0.02 &&
        std::fabs(static_cast<double>(toe.forward)) < tuning.reach) {
      return FlyBallFoot(left, right);
    }
  }
  const ToeOffsets& toe = std::fabs(right.lateral) > std::fabs(left.lateral) ? left : right;
  Walk::Y_Distance = toe.lateral;
  Walk::X_Distance = static_cast<double>(toe.forward) > tuning.reach
                         ? static_cast<float>(static_cast<double>(toe.forward) - tuning.setBack)
                         : 0.0f;
  return kWalk;
}

int Strategy::KickAddStrategy() {
  if (static_cast<double>(mPlayer.mBallToPart.mBallDistance) < 0.15) {
    return BigKickNoThink();
  }
  return KickStrategy();
}

int Strategy::WalktoBallStrategy() {
  const float d = mPlayer.mBallToPart.mBallDistance;
  return WalkToPoint(mPlayer.mBallToPart.mBallAngle,
                     static_cast<float>(static_cast<double>(d - 0.25f) + 0.05),
                     mWorldModel.mBall.mBodyRelative.mY);
}
