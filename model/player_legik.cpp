// Leg inverse kinematics: the six joint angles of one leg that put its foot at a given
// pose below a given torso point, and the fixed test gait and scripted frames built on it.
#include <algorithm>
#include <cmath>

#include "foundation/basic.h"
#include "model/player.h"

namespace {

constexpr double kPi = 3.1415926;
constexpr double kSqrt2 = 1.4142135623730951;

double Degrees(double radians) { return radians * 180 / kPi; }

float Degrees(float radians) { return static_cast<float>(180 * radians / kPi); }

// Unreachable targets and the singular hip rolls push the arguments of the inverse sines
// and cosines out of [-1, 1] (or to 0/0); the nearest reachable angle is used instead.
double ClampUnit(double x) {
  if (std::isnan(x)) {
    return 0.0;
  }
  return std::clamp(x, -1.0, 1.0);
}

enum class Side { kLeft, kRight };

struct LegLengths {
  double thigh;  // metres, hip pitch to knee
  double shank;  // metres, knee to ankle
};

// Knee, ankle pitch and ankle roll (degrees) from the hip centre as seen in the foot frame.
struct LowerLeg {
  float q4;
  float q5;
  float q6;
};

LowerLeg SolveLowerLeg(const LegLengths& leg, const FlagLocation& v) {
  const float r2 = v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ;
  const double r = std::sqrt(static_cast<double>(r2));
  const double t = leg.thigh;
  const double s = leg.shank;
  LowerLeg out{};
  out.q4 = static_cast<float>(180 - Degrees(std::acos(ClampUnit((t * t + s * s - r * r) /
                                                                 (2 * t * s)))) -
                              BASIC::q5Offset);
  out.q6 = Degrees(std::atan2(v.mY, v.mZ));
  const float b = 180 - out.q4 - BASIC::q5Offset;
  const double a = Degrees(std::asin(ClampUnit(t * std::sin(AngleToArc(b)) / r)));
  const float pitch = Degrees(std::atan2(v.mX, std::sqrt(v.mY * v.mY + v.mZ * v.mZ)));
  out.q5 = static_cast<float>(-pitch - a);
  return out;
}

// The rotation the three hip joints must make: hipTurn R RotX(q6)^T RotY(q5)^T RotY(q4)^T.
Matrix3 HipRotation(const OperateMatrix& om, float hipTurn, const Matrix3& R,
                    const LowerLeg& low) {
  Matrix3 j = om.Muti(om.GetRotateX(hipTurn), R);
  j = om.Muti(j, om.TransWalk(om.GetRotateX(low.q6)));
  j = om.Muti(j, om.TransWalk(om.GetRotateY(low.q5)));
  return om.Muti(j, om.TransWalk(om.GetRotateY(low.q4)));
}

LegWalkAngle Solve(const OperateMatrix& om, Side side, const LegLengths& leg,
                   const FlagLocation& hipOffset, const Matrix3& R, const FlagLocation& ankle,
                   const FlagLocation& torso) {
  const FlagLocation hip = torso + hipOffset;
  const FlagLocation v = om.Muti(om.TransWalk(R), hip - ankle);
  const LowerLeg low = SolveLowerLeg(leg, v);
  const bool left = side == Side::kLeft;
  const Matrix3 j = HipRotation(om, left ? 135.0f : 45.0f, R, low);

  float roll = 0.0f;
  double yawPitch = 0.0;
  double pitch = 0.0;
  if (left) {
    roll = Degrees(std::asin(std::clamp(-j[2][1], -1.0f, 1.0f))) + 45;
    const float c = std::cos(AngleToArc(roll));
    const float s = std::sin(AngleToArc(roll));
    yawPitch = Degrees(std::asin(ClampUnit(kSqrt2 * j[0][1] / (c + s))));
    pitch = Degrees(std::asin(ClampUnit(kSqrt2 * j[2][0] / (-s - c))));
  } else {
    roll = Degrees(std::asin(std::clamp(j[2][1], -1.0f, 1.0f))) - 45;
    const float c = std::cos(AngleToArc(roll));
    const float s = std::sin(AngleToArc(roll));
    yawPitch = Degrees(std::asin(ClampUnit(-kSqrt2 * j[0][1] / (c - s))));
    pitch = Degrees(std::asin(ClampUnit(kSqrt2 * j[2][0] / (c - s))));
  }

  LegWalkAngle out;
  out.mLj1 = IsZeroTo1(static_cast<float>(yawPitch));
  out.mLj2 = IsZeroTo1(roll);
  out.mLj3 = -IsZeroTo1(static_cast<float>(pitch));
  out.mLj4 = IsZeroTo1(low.q4);
  out.mLj5 = IsZeroTo1(low.q5);
  out.mLj6 = IsZeroTo1(low.q6);
  return out;
}

// The first solver: torso at the origin, the foot rotation applied untransposed and the
// sole offset added; raw angles in joint order.
LegWalkAngle SolveFromOrigin(const OperateMatrix& om, Side side, const LegLengths& leg,
                             const FlagLocation& hipOffset, const FlagLocation& soleOffset,
                             const Matrix3& R, const FlagLocation& ankle) {
  const FlagLocation v = om.Muti(R, hipOffset - ankle) + soleOffset;
  const LowerLeg low = SolveLowerLeg(leg, v);
  const bool left = side == Side::kLeft;
  const Matrix3 j = HipRotation(om, left ? -135.0f : -45.0f, R, low);

  const float roll = left ? Degrees(std::asin(std::clamp(-j[2][1], -1.0f, 1.0f))) - 45
                          : Degrees(std::asin(std::clamp(j[2][1], -1.0f, 1.0f))) + 45;
  const float c = std::cos(AngleToArc(roll));
  const float s = std::sin(AngleToArc(roll));
  const float divisor = left ? s - c : c + s;
  LegWalkAngle out;
  out.mLj1 = static_cast<float>(Degrees(std::asin(ClampUnit(-kSqrt2 * j[0][1] / divisor))));
  out.mLj2 = -roll;
  out.mLj3 = static_cast<float>(Degrees(std::asin(ClampUnit(kSqrt2 * j[2][0] / divisor))));
  out.mLj4 = low.q4;
  out.mLj5 = low.q5;
  out.mLj6 = low.q6;
  return out;
}

// R = RotZ(z) RotX(x) RotY(y) for foot angles in degrees.
Matrix3 FootRotation(const OperateMatrix& om, float x, float y, float z) {
  return om.Muti(om.Muti(om.GetRotateZ(z), om.GetRotateX(x)), om.GetRotateY(y));
}

Matrix3 FootRotation(const OperateMatrix& om, const FlagLocation& angles) {
  return FootRotation(om, angles.mX, angles.mY, angles.mZ);
}

// Frame counter of the scripted kick, shared by every player of the process.
int count = 0;

}  // namespace

// ---- the solvers ----

LegWalkAngle Player::WalkFromLeftFootToTorse(const Matrix3& R, const FlagLocation& ankle,
                                             const FlagLocation& torso) const {
  return Solve(mOperateMatrix, Side::kLeft, {mThighLength, mShankLength}, mHip1LLinkOffset, R,
               ankle, torso);
}

LegWalkAngle Player::WalkFromRightFootToTorse(const Matrix3& R, const FlagLocation& ankle,
                                              const FlagLocation& torso) const {
  return Solve(mOperateMatrix, Side::kRight, {mThighLength, mShankLength}, mHip1RLinkOffset, R,
               ankle, torso);
}

LegWalkAngle Player::WalkFromLeftFootToTorse(const FlagLocation& footAngles,
                                             const FlagLocation& ankle,
                                             const FlagLocation& torso) const {
  return WalkFromLeftFootToTorse(FootRotation(mOperateMatrix, footAngles), ankle, torso);
}

LegWalkAngle Player::WalkFromRightFootToTorse(const FlagLocation& footAngles,
                                              const FlagLocation& ankle,
                                              const FlagLocation& torso) const {
  return WalkFromRightFootToTorse(FootRotation(mOperateMatrix, footAngles), ankle, torso);
}

LegWalkAngle Player::WalkFromLeftFootToTorse(const FootLocationAndAngle& foot,
                                             const FootLocationAndAngle& torso) const {
  return WalkFromLeftFootToTorse(FootRotation(mOperateMatrix, torso.mAngle), foot.mLocation,
                                 torso.mLocation);
}

LegWalkAngle Player::WalkFromRightFootToTorse(const FootLocationAndAngle& foot,
                                              const FootLocationAndAngle& torso) const {
  return WalkFromRightFootToTorse(FootRotation(mOperateMatrix, torso.mAngle), foot.mLocation,
                                  torso.mLocation);
}

LegWalkAngle Player::WalkFromLeftFootToTorse(const Matrix3& R, const FlagLocation& ankle) const {
  return SolveFromOrigin(mOperateMatrix, Side::kLeft, {mThighLength, mShankLength},
                         mHip1LLinkOffset, mFootLinkOffset, R, ankle);
}

LegWalkAngle Player::WalkFromRightFootToTorse(const Matrix3& R,
                                              const FlagLocation& ankle) const {
  return SolveFromOrigin(mOperateMatrix, Side::kRight, {mThighLength, mShankLength},
                         mHip1RLinkOffset, mFootLinkOffset, R, ankle);
}

// The angle forms of the first solver report the hip roll with the opposite sign.
LegWalkAngle Player::WalkFromLeftFootToTorse(float x, float y, float z,
                                             const FlagLocation& ankle) const {
  LegWalkAngle out = WalkFromLeftFootToTorse(FootRotation(mOperateMatrix, x, y, z), ankle);
  out.mLj2 = -out.mLj2;
  return out;
}

LegWalkAngle Player::WalkFromRightFootToTorse(float x, float y, float z,
                                              const FlagLocation& ankle) const {
  LegWalkAngle out = WalkFromRightFootToTorse(FootRotation(mOperateMatrix, x, y, z), ankle);
  out.mLj2 = -out.mLj2;
  return out;
}

// ---- fixed gait, fixed pose and scripted frames ----

void Player::CalStepAngle(LegWalkAngle& left, LegWalkAngle& right) {
  Walk::WalkStep();
  FootLocationAndAngle leftFoot;
  FootLocationAndAngle rightFoot;
  FlagLocation torso;
  mWalk.GetTorseAndAnkle(leftFoot, rightFoot, torso);
  right = WalkFromRightFootToTorse(rightFoot.mAngle, rightFoot.mLocation, torso);
  left = WalkFromLeftFootToTorse(leftFoot.mAngle, leftFoot.mLocation, torso);
}

void Player::CalStepAngle1(LegWalkAngle& left, LegWalkAngle& right) {
  const FlagLocation torso{0.035f, -0.055f, 0.333f};
  Matrix3 identity;
  mOperateMatrix.SetNormalMatrix(identity);
  right = WalkFromRightFootToTorse(identity, FlagLocation{0.0f, -0.055f, 0.05f}, torso);
  left = WalkFromLeftFootToTorse(FlagLocation{}, FlagLocation{0.08f, 0.055f, 0.07f}, torso);
  TestGetFootHead_LocationForZreo();
}

namespace {

// One frame of the scripted kick: the left foot's pose, the torso point and the frame's
// keyframe length. The two scripts differ only in the kicking foot's last two targets.
struct KickFrame {
  FlagLocation leftAnkle;
  FlagLocation leftAngles;
  FlagLocation torso;
  int cycles;
};

bool PickKickFrame(int frame, const FlagLocation& kickAnkle, const FlagLocation& holdAnkle,
                   KickFrame& out) {
  const FlagLocation standTorso{0.035f, -0.055f, 0.37f};
  if (frame <= 24) {
    out = {{0.0f, 0.055f, 0.05f}, {}, standTorso, 24};
  } else if (frame <= 26) {
    out = {{0.0f, 0.055f, 0.057f}, {}, standTorso, 2};
  } else if (frame <= 39) {
    out = {{-0.09f, 0.055f, 0.26f}, {0.0f, 60.0f, 0.0f}, standTorso, 13};
  } else if (frame <= 49) {
    out = {kickAnkle, {}, standTorso, 10};
  } else if (frame <= 151) {
    out = {holdAnkle, {}, {0.035f, 0.0f, 0.333f}, 102};
  } else {
    return false;
  }
  return true;
}

// Advances the shared frame counter and solves both legs for the new frame.
int ScriptedKickStep(const Player& player, const FlagLocation& kickAnkle,
                     const FlagLocation& holdAnkle, LegWalkAngle& left, LegWalkAngle& right) {
  ++count;
  KickFrame f;
  if (!PickKickFrame(count, kickAnkle, holdAnkle, f)) {
    return -1;
  }
  right = player.WalkFromRightFootToTorse(FlagLocation{}, FlagLocation{0.0f, -0.055f, 0.05f},
                                          f.torso);
  left = player.WalkFromLeftFootToTorse(f.leftAngles, f.leftAnkle, f.torso);
  return f.cycles;
}

}  // namespace

int Player::CalStepAngle3(LegWalkAngle& left, LegWalkAngle& right) {
  return ScriptedKickStep(*this, {0.16f, 0.055f, 0.057f}, {0.16f, 0.055f, 0.05f}, left, right);
}

int Player::CalStepAngle2(LegWalkAngle& left, LegWalkAngle& right) {
  TestCurrentAngle();
  return ScriptedKickStep(*this, {0.0f, 0.055f, 0.06f}, {0.0f, 0.055f, 0.05f}, left, right);
}
