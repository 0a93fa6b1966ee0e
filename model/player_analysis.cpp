// The per-cycle analysis: from the raw readings the parser stored, the body transforms, the
// camera and torso positions from one landmark, the ball's field position and motion, the
// toe points, the other players and the ball and goal relations.
#include <algorithm>
#include <cmath>

#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/arcdegrees.h"
#include "model/player.h"

namespace {

// The accelerometer as a second opinion on how the torso lies. Impacts and steps shake it
// for a few cycles; a lying body is still, so a contradiction that lasts half a second
// means the integrated orientation was lost, not that the body moves.
constexpr float kAccelerometerSmoothing = 0.2f;  // share of a new reading in the low-pass
constexpr double kAccelerometerLeast = 3.0;      // m/s², below it the reading has no direction
// The two verticals contradict each other when they are 30 degrees or more apart. A margin
// on each component alone let a belief 30 to 45 degrees off pass, and one that tilts a body
// lying flat by that much keeps the fall test from ever seeing it lie. A standing or
// walking body's low-passed reading tilts no more than about 15 degrees.
constexpr double kUpAgreement = 0.8660254037844386;  // cosine of 30 degrees
constexpr int kOrientationLostCycles = 25;       // 0.5 s

double Length(const FlagLocation& v) {
  return std::sqrt(static_cast<double>(v.mX) * v.mX + static_cast<double>(v.mY) * v.mY +
                   static_cast<double>(v.mZ) * v.mZ);
}

// A float overflows from two readings near its largest value, so only readings a body can
// reach enter the low-pass; a NaN stays in it for good.
bool Reachable(const FlagLocation& reading) {
  const double length = Length(reading);
  return std::isfinite(length) && length <= Player::kAccelerometerMost;
}

// Only called on vectors at least kAccelerometerLeast long.
FlagLocation UnitOf(const FlagLocation& v) {
  return v * static_cast<float>(1.0 / Length(v));
}

// Stands in for the position of a player that has not been seen lately, far beyond the field.
constexpr float kUnseen = 65535.0f;

float JointAngle(const std::map<Player::JointID, Player::HingeJointSense>& joints,
                 Player::JointID id) {
  const auto it = joints.find(id);
  return it == joints.end() ? 0.0f : it->second.mAngle;
}

// The camera's rotation relative to the torso for the given neck yaw and head pitch.
Matrix3 NeckRotation(const OperateMatrix& om, float neck, float head) {
  return om.Muti(om.GetRotateZ(neck), om.GetRotateY(-head));
}

// Field position of a landmark for the player's side; the origin for an unknown name.
FlagLocation LandmarkPosition(const WorldModel& wm, const std::string& name) {
  const auto& table = BASIC::TeamSide == "left" ? wm.mFlagOriginLeftMap : wm.mFlagOriginRightMap;
  const auto it = table.find(name);
  return it == table.end() ? FlagLocation{} : it->second;
}

// A head sighting older than 0.1 s (five cycles, more than one vision period) no longer
// says where the player stands relative to us.
headFlagLocation RelativeEntry(const FlagLocation& relative, float headTime) {
  if (static_cast<double>(headTime) > static_cast<double>(MyTime::totalTime) - 0.1) {
    return headFlagLocation{relative, ArcDegrees(std::atan2(relative.mY, relative.mX))};
  }
  return headFlagLocation{FlagLocation{kUnseen, kUnseen, kUnseen}, 0.0f};
}

// Samples the ball's velocity when at least about three cycles have passed since the last
// sample. The ball is seen every third cycle, so the divisor is that period, whatever the
// exact gap.
void SampleBallMotion(WorldModel::BallLocation& ball) {
  const float sinceSample = ball.mSeeTime - ball.mPreSeeTime;
  if (!(static_cast<double>(sinceSample) - 0.06 > -0.01)) {
    return;
  }
  const FlagLocation moved = ball.mGlobal - ball.mPreGlobal;
  ball.mVelocity = FlagLocation{static_cast<float>(moved.mX / 0.06),
                                static_cast<float>(moved.mY / 0.06),
                                static_cast<float>(moved.mZ / 0.06)};
  ball.mStopLocation.mX = ball.mGlobal.mX + CalBallLocationFromVel(ball.mVelocity.mX);
  ball.mStopLocation.mY = ball.mGlobal.mY + CalBallLocationFromVel(ball.mVelocity.mY);
  ball.mPreGlobal = ball.mGlobal;
  ball.mPreSeeTime = ball.mSeeTime;
}

}  // namespace

float CalBallLocationFromVel(float v) {
  // The rolling ball's speed decays as s e^(-k t), k = 0.0277 / 0.026 per second.
  constexpr double kE = 2.718281828459;
  const float s = std::fabs(v);
  const float dt = 0.02f;
  const auto speedAt = [s, dt](int i) {
    const float t = static_cast<float>(i) * dt;
    return static_cast<float>(s * std::pow(kE, t * -0.0277 / 0.026));
  };
  int i = 1;
  float speed = speedAt(i);
  float d = s * dt;
  while (static_cast<double>(speed) > 0.02) {
    ++i;
    speed = speedAt(i);
    d = d + speed * dt;
  }
  return v < 0 ? -d : d;
}

void Player::DataAnalyse(WorldModel& wm) {
  mWorldModel = wm;
  SetBodyTMatrix();
  SetHeadFlagToWorldFlag(wm);
  CaculateHead_Location(mHeadRotateMatrix, wm, mHeadLocation.mX, mHeadLocation.mY,
                        mHeadLocation.mZ);
  CaculateTorse_Location();
  GetBall_Location(wm.mBall.mGlobal.mX, wm.mBall.mGlobal.mY, wm.mBall.mGlobal.mZ, wm);
  SampleBallMotion(wm.mBall);
  GetLFootHead_Location(mLFootLocation.mX, mLFootLocation.mY, mLFootLocation.mZ);
  GetRFootHead_Location(mRFootLocation.mX, mRFootLocation.mY, mRFootLocation.mZ);
  SetPlayToGlobal(wm);
  GetZMPLoaction();
  CaculateBallToPart(wm);
  CompareUpWithAccelerometer();
}

void Player::CompareUpWithAccelerometer() {
  const bool fresh = mAccelerometerFresh;
  mAccelerometerFresh = false;
  // Without a reading of this cycle nothing speaks against the orientation.
  if (!fresh || !mTorseRotateMatrix) {
    mUpDisagreement = 0;
    return;
  }
  // A reading no body reaches says nothing either way. Were it to end the count, one such
  // reading every half second would keep the accelerometer from ever overruling.
  if (!Reachable(mAccelerometer)) {
    return;
  }
  if (!std::isfinite(Length(mAccelerometerLowPass))) {
    mAccelerometerLowPass = FlagLocation{};
  }
  mAccelerometerLowPass =
      mAccelerometerLowPass + (mAccelerometer - mAccelerometerLowPass) * kAccelerometerSmoothing;
  // Falling freely or bouncing, the sensor feels next to nothing and tells no direction.
  if (Length(mAccelerometerLowPass) < kAccelerometerLeast) {
    mUpDisagreement = 0;
    return;
  }
  const FlagLocation sensed = UnitOf(mAccelerometerLowPass);
  const Matrix3& r = *mTorseRotateMatrix;
  const FlagLocation believed{r[2][0], r[2][1], r[2][2]};
  // Multiplied up from the gyro in single precision, the rotation drifts from unit length.
  const double cosine =
      (static_cast<double>(sensed.mX) * believed.mX + static_cast<double>(sensed.mY) * believed.mY +
       static_cast<double>(sensed.mZ) * believed.mZ) /
      Length(believed);
  const bool contradicts = cosine <= kUpAgreement;
  // Counted no further than it matters, so that a body that lies for ever cannot overflow it.
  mUpDisagreement = contradicts ? std::min(mUpDisagreement + 1, kOrientationLostCycles) : 0;
}

FlagLocation Player::TorsoVertical() const {
  const Matrix3& r = *mTorseRotateMatrix;
  if (mUpDisagreement < kOrientationLostCycles) {
    return FlagLocation{r[2][0], r[2][1], r[2][2]};
  }
  return UnitOf(mAccelerometerLowPass);
}

void Player::SetHeadFlagToWorldFlag(WorldModel& wm) {
  WorldModel::BallLocation& ball = wm.mBall;
  ball.mBodyRelative = mOperateMatrix.Muti(
      NeckRotation(mOperateMatrix, ball.mSeeNeckAngle, ball.mSeeHeadAngle), ball.mHeadRelative);
  for (auto& [name, sighting] : wm.mStillFlagMap) {
    sighting.mBodyRelative = mOperateMatrix.Muti(
        NeckRotation(mOperateMatrix, sighting.mSeeNeckAngle, sighting.mSeeHeadAngle),
        sighting.mHeadRelative);
  }
}

void Player::CaculateHead_Location(const Matrix3& R, WorldModel wm, float& x, float& y,
                                   float& z) {
  // Only the nearest landmark of this very cycle's vision fixes the camera; an older one
  // would pull the estimate back to where the camera used to be.
  const auto seen = wm.mSeeFlagMap.find(mNearestFlagName);
  const FRPFlagLocation nearest =
      seen == wm.mSeeFlagMap.end() ? FRPFlagLocation{} : seen->second;
  if (!(std::fabs(static_cast<double>(nearest.mTime - MyTime::totalTime)) < 0.001)) {
    return;
  }
  if (!mNearestFlagName.empty()) {
    const FlagLocation origin = LandmarkPosition(wm, mNearestFlagName);
    const FlagLocation turned = mOperateMatrix.Muti(R, nearest.mContact);
    x = origin.mX - turned.mX;
    y = origin.mY - turned.mY;
    z = origin.mZ - turned.mZ;
    ::SetFlagLocation(mHeadLocation, x, y, z);
  }
  mOperateMatrix.SetMatrix(R, mHeadLocation.mX, mHeadLocation.mY, mHeadLocation.mZ,
                           mHeadGlobalTMatrix);
}

void Player::CaculateTorse_Location() {
  mPreTorseLocation = mTorseLocation;
  const Matrix4 torsoToCamera =
      mOperateMatrix.Muti(mOperateMatrix.Muti(mNeckTMatrix, mHeadTMatrix), mEyeTMatrix);
  const Matrix4 torso =
      mOperateMatrix.Muti(mHeadGlobalTMatrix, mOperateMatrix.TransWalk(torsoToCamera));
  mTorseLocation = GetFlagFromTMatrix(torso);
  mOperateMatrix.SetMatrix(*mTorseRotateMatrix, mTorseLocation.mX, mTorseLocation.mY,
                           mTorseLocation.mZ, mTorseGlobalTMatrix);
}

bool Player::IsBound() const {
  const float dx = mPreTorseLocation.mX - mTorseLocation.mX;
  const float dy = mPreTorseLocation.mY - mTorseLocation.mY;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy)) > 0.99;
}

void Player::GetBall_Location(float& x, float& y, float& z, WorldModel& wm) {
  const FlagLocation global = mOperateMatrix.Muti(mHeadGlobalTMatrix, wm.mBall.mHeadRelative);
  x = global.mX;
  y = global.mY;
  z = global.mZ;
}

void Player::SetPlayToGlobal(WorldModel& wm) {
  const Matrix3 neck = NeckRotation(mOperateMatrix, JointAngle(mHingeJointMap, hj1),
                                    JointAngle(mHingeJointMap, hj2));
  for (auto& [key, seen] : wm.mOppositeSeeMap) {
    headFlagLocation& global = wm.mOppositeGlobalMap[key];
    // Nothing stamps the opponents' field entries, so this asks whether the head was ever
    // part of a sighting.
    if (seen.mHeadTime > global.mValue) {
      seen.mGlobal = mOperateMatrix.Muti(mHeadGlobalTMatrix, seen.mHead);
      global.mLocation = seen.mGlobal;
      wm.mOppositeRelativeMap[key] =
          RelativeEntry(mOperateMatrix.Muti(neck, seen.mHead), seen.mHeadTime);
    }
  }
  for (auto& [key, seen] : wm.mFriendSeeMap) {
    // A teammate that was seen but never heard still takes part in the nearness tests
    // through this entry.
    const headFlagLocation& heard = wm.mFriendGlobalMap[key];
    if (seen.mHeadTime > heard.mValue) {
      seen.mGlobal = mOperateMatrix.Muti(mHeadGlobalTMatrix, seen.mHead);
    }
    wm.mFriendRelativeMap[key] =
        RelativeEntry(mOperateMatrix.Muti(neck, seen.mHead), seen.mHeadTime);
  }
}

void Player::CaculateTorseToRandomPoint(float x, float y, float& rx, float& ry, float& bearing) {
  const FlagLocation local =
      mOperateMatrix.Muti(mOperateMatrix.TransWalk(mTorseGlobalTMatrix), FlagLocation{x, y, 0.0f});
  rx = local.mX;
  ry = local.mY;
  bearing = ArcToAngle(std::atan2(ry, rx));
}

void Player::CaculateTorseToRandomPoint(float x, float y, float& distance, float& angle) {
  const float tx = IsZero(mTorseLocation.mX);
  const float ty = IsZero(mTorseLocation.mY);
  const Matrix3& g = *mGYRRotateMatrix;
  const float heading = ArcDegrees(std::atan2(IsZero(g[1][0]), IsZero(g[0][0])));
  distance = std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y));
  angle = static_cast<float>(
      NormalizeAngle(static_cast<double>(ArcDegrees(std::atan2(y - ty, x - tx)) - heading)));
}

bool Player::IsGYRError() {
  const Matrix3& r = *mTorseRotateMatrix;
  return JudgeStable() && static_cast<double>(r[2][2]) > 0.95 &&
         static_cast<double>(r[2][2]) < 0.98 && static_cast<double>(r[0][0]) > 0.95;
}

int Player::CalculateGYR() { return static_cast<int>(mWorldModel.mSeeFlagMap.size()); }
