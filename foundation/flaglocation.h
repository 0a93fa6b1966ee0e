// Small value records shared by every subsystem (positions, polar readings, step records,
// sensor readings) and the angle and zero-snapping helpers applied to almost every number.
#pragma once

// Three floats read by use: a position or vector (metres), a polar reading (distance,
// horizontal angle, vertical angle in degrees), a step record (length, width, turn in
// degrees) or a formation entry (x, y, beam turn in degrees).
struct FlagLocation {
  float mX = 0.0f;  // metres forward / towards the opponent goal; polar distance; step length
  float mY = 0.0f;  // metres to the left; polar horizontal angle (degrees); step width
  float mZ = 0.0f;  // metres up; polar vertical angle or turn (degrees)

  constexpr FlagLocation operator+(const FlagLocation& other) const {
    return FlagLocation{mX + other.mX, mY + other.mY, mZ + other.mZ};
  }
  constexpr FlagLocation operator-(const FlagLocation& other) const {
    return FlagLocation{mX - other.mX, mY - other.mY, mZ - other.mZ};
  }
  constexpr FlagLocation operator*(float k) const { return FlagLocation{mX * k, mY * k, mZ * k}; }
  constexpr FlagLocation operator/(float k) const { return FlagLocation{mX / k, mY / k, mZ / k}; }
};

// One foot pose of the walking engine.
struct FootLocationAndAngle {
  FlagLocation mLocation;  // metres
  FlagLocation mAngle;     // degrees about x, y, z; only z (yaw) is used
};

// The six joint angles of one leg, degrees, as the leg inverse kinematics delivers them.
struct LegWalkAngle {
  float mLj1 = 0.0f;  // hip yaw-pitch
  float mLj2 = 0.0f;  // hip roll
  float mLj3 = 0.0f;  // hip pitch
  float mLj4 = 0.0f;  // knee
  float mLj5 = 0.0f;  // ankle pitch
  float mLj6 = 0.0f;  // ankle roll
};

// One formation entry: field x, y (metres) and beam turn (degrees) as z, with the number.
struct PlayerFlagLocation {
  FlagLocation mLocation;
  int mNum = 0;  // uniform number
};

// One seen player: camera-frame positions of its parts, its head on the field, and the
// server times at which each part was seen.
struct PlayerSeeInfoFlagLocation {
  FlagLocation mHead;       // metres, camera frame
  FlagLocation mRLowerArm;  // metres, camera frame
  FlagLocation mLLowerArm;  // metres, camera frame
  FlagLocation mRFoot;      // metres, camera frame
  FlagLocation mLFoot;      // metres, camera frame
  FlagLocation mGlobal;     // metres, field position of the seen head
  float mHeadTime = 0.0f;       // seconds, server clock
  float mRLowerArmTime = 0.0f;  // seconds
  float mLLowerArmTime = 0.0f;  // seconds
  float mRFootTime = 0.0f;      // seconds
  float mLFootTime = 0.0f;      // seconds
  float mLastTime = 0.0f;       // seconds, time of the last part stored
};

// One foot force reading (contact point, force, time) or one seen landmark
// (camera-frame position, raw polar reading, time).
struct FRPFlagLocation {
  FlagLocation mContact;
  FlagLocation mForce;
  float mTime = 0.0f;  // seconds, server clock
};

// One landmark sighting taken while the head scans.
struct GYRCalFlagLocation {
  FlagLocation mHeadRelative;  // metres, camera frame
  FlagLocation mBodyRelative;  // metres, body frame
  FlagLocation mPol;           // raw polar reading
  float mSeeTime = 0.0f;       // seconds, server clock
  float mSeeNeckAngle = 0.0f;  // degrees, neck yaw at the sighting
  float mSeeHeadAngle = 0.0f;  // degrees, head pitch at the sighting
};

// One position with a time (heard positions) or a bearing in degrees (relative tables).
struct headFlagLocation {
  FlagLocation mLocation;
  float mValue = 0.0f;
};

// Stores x, y, z into the three fields of target.
void SetFlagLocation(FlagLocation& target, float x, float y, float z);

// Degrees to radians and back with pi = 3.1415926, the value the whole system uses.
float AngleToArc(float degrees);
float ArcToAngle(float radians);

// Brings an angle in degrees into [-180, 180]; exactly 180 and -180 stay as they are.
double NormalizeAngle(double degrees);

// x * 10^n plus one half, truncated toward zero, divided by 10^n (10^n = 1 for n <= 0).
double Round(double x, int n);

// Whether truncating x toward zero gives a value that an int holds; false for nan and inf,
// so a conversion guarded by it is always defined.
bool FitsInInt(double x);

// 0 when |x| is below 0.01 (compared in double), otherwise x.
float IsZero(float x);

// 0.0001 for an exact zero, otherwise x: a joint target of exactly 0 means "hold the joint"
// to the keyframe executor, so computed angles that must move a joint pass through this.
float IsZeroTo1(float x);
