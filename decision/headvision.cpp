// Head control: neck yaw targets for walking and for the search of a lost ball.
#include "decision/headvision.h"

#include <cmath>

#include "foundation/flaglocation.h"
#include "foundation/mytime.h"

namespace {

// Degrees the walking neck stays behind the ball bearing, so the head does not overshoot.
float lockAngle = 10.0f;

// Largest magnitude, in degrees, that the neck is ever asked to turn to.
constexpr float kNeckLimit = 120.0f;

// A neck target of exactly 0 would hold the joint; this one looks straight ahead instead.
constexpr float kStraightAhead = 0.001f;

// Values in the sweep marker that the perception parser overwrites at each ball sighting.
constexpr float kSweepToRight = -1000.0f;
constexpr float kSweepToLeft = 1000.0f;

constexpr float kSweepStep = 20.0f;  // degrees per search cycle

}  // namespace

HeadVision::HeadVision() { SetInit(); }

HeadVision::HeadVision(float maxStep, float range) {
  SetInit();
  SetInitAngle(maxStep, range);
}

HeadVision::~HeadVision() = default;

void HeadVision::SetInit() {
  headRotateCount = 1.0f;
  IsStep = false;
}

void HeadVision::SetInitAngle(float maxStep, float range) {
  mMaxStepAngle = maxStep < 7.0f ? maxStep : 7.0f;
  mRangeAngle = range;
  const float steps = range / mMaxStepAngle;
  // A zero or negative step size gives no usable count; fall back to one step.
  mStepNum = FitsInInt(steps) ? static_cast<int>(steps) + 1 : 1;
  mStepAngle = range / static_cast<float>(mStepNum);
}

bool HeadVision::IsFindBall(const WorldModel& world) const {
  const float sinceSeen = MyTime::totalTime - world.mBall.mSeeTime;
  return static_cast<double>(std::fabs(sinceSeen)) <= 0.08;
}

bool HeadVision::GetNeckToOrigin(Player& player, const WorldModel& /*world*/, float& yaw) const {
  const float bearing = player.mBallToPart.mBallAngle;
  if (std::fabs(bearing) < 30.0f) {
    yaw = kStraightAhead;
    return true;
  }
  // The side of the last sighting picks the only limit that applies.
  if (player.mBallSeeAngle > 0.0f) {
    yaw = bearing - lockAngle;
    if (yaw > 110.0f) yaw = kNeckLimit;
  } else {
    yaw = bearing + lockAngle;
    if (yaw < -110.0f) yaw = -kNeckLimit;
  }
  return false;
}

bool HeadVision::GetNeckAngle(Player& player, const WorldModel& world, float& yaw) const {
  float& neck = player.mHingeJointMap[Player::hj1].mAngle;
  if (!IsFindBall(world)) {
    // The marker remembers the sweep direction across cycles; it flips past either limit.
    if (neck > kNeckLimit) Player::sphereAngleBallToHead1 = kSweepToRight;
    if (neck < -kNeckLimit) Player::sphereAngleBallToHead1 = kSweepToLeft;
    neck = Player::sphereAngleBallToHead1 < 0.0f ? neck - kSweepStep : neck + kSweepStep;
    yaw = neck;
    return false;
  }
  if (std::fabs(Player::sphereAngleBallToHead1) > 30.0f) {
    yaw = neck > 0.0f ? kNeckLimit : -kNeckLimit;
    return true;
  }
  yaw = neck;
  return neck != 0.0f;
}

float HeadVision::GetRotateAngleNow() const {
  if (mStepNum == 0) return 0.0f;
  const int quarter = mStepNum;
  const int r = static_cast<int>(headRotateCount) % (4 * quarter);
  if (r < quarter) return static_cast<float>(r + 1) * mStepAngle;
  // The rest of the period walks back to the centre, out to the other side and back.
  if (r < 2 * quarter) return mRangeAngle - static_cast<float>(r - quarter + 1) * mStepAngle;
  if (r < 3 * quarter) return -static_cast<float>(r - 2 * quarter + 1) * mStepAngle;
  return -mRangeAngle + static_cast<float>(r - 3 * quarter + 1) * mStepAngle;
}

float HeadVision::FindBall(const Player& player, const WorldModel& world) const {
  const auto sensed = player.mHingeJointMap.find(Player::hj1);
  const float neck = sensed == player.mHingeJointMap.end() ? 0.0f : sensed->second.mAngle;
  if (IsFindBall(world)) return neck;
  // Turn towards the side with more of the neck's range left.
  const float leftRange = kNeckLimit - neck;
  const float rightRange = kNeckLimit + neck;
  return leftRange >= rightRange ? kNeckLimit : -kNeckLimit;
}

float HeadVision::GetStepHeadAngle(int a, int b) {
  if (a == 3 && b == 3) {
    stepRotateCount = stepRotateCount > 3 ? 0 : stepRotateCount + 1;
  }
  switch (stepRotateCount) {
    case 1:
      return 45.0f;
    case 3:
      return -45.0f;
    default:
      return kStraightAhead;
  }
}

float HeadVision::GetStepHeadAngle(float step) {
  const float quotient = 45.0f / step;
  // Steps above 45 degrees, zero or negative steps have no pattern; look ahead.
  if (!(quotient >= 1.0f) || !FitsInInt(quotient)) return kStraightAhead;
  const int n = static_cast<int>(quotient);
  const int c = ++stepRotateCount;
  const float offset = static_cast<float>(c % n) * step;
  if (c >= 0 && c < n) return offset;
  if (c >= n && c < 2 * n) return 45.0f - offset;
  if (c >= 2 * n && c < 3 * n) return -offset;
  return offset - 45.0f;
}
