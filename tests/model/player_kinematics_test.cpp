// Forward kinematics of the body model: link chains, hip axes, the gyro-integrated torso
// orientation and how copies of a Player share it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"

namespace {

constexpr double kPi = 3.1415926;
// Single-precision products of a handful of factors: well below any modelling error, yet
// far above float rounding.
constexpr float kTol = 2e-6f;

struct Vec {
  double x, y, z;
};

Vec Apply(const Matrix3& m, const Vec& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix3 RotationOf(const Matrix4& t) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = t[i][j];
    }
  }
  return r;
}

// Rotation by angle (degrees) about the unit axis k, in double: Rodrigues' formula.
Vec RotateAbout(const Vec& k, double degrees, const Vec& v) {
  const double a = degrees * kPi / 180;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double dot = k.x * v.x + k.y * v.y + k.z * v.z;
  const Vec cross{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
  return {v.x * c + cross.x * s + k.x * dot * (1 - c), v.y * c + cross.y * s + k.y * dot * (1 - c),
          v.z * c + cross.z * s + k.z * dot * (1 - c)};
}

void ExpectVec(const Vec& expected, const Vec& actual, double tol, const std::string& what) {
  EXPECT_NEAR(expected.x, actual.x, tol) << what;
  EXPECT_NEAR(expected.y, actual.y, tol) << what;
  EXPECT_NEAR(expected.z, actual.z, tol) << what;
}

void ExpectMatrix(const Matrix3& expected, const Matrix3& actual, double tol) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(expected[i][j], actual[i][j], tol) << "element " << i << "," << j;
    }
  }
}

Matrix3 Yaw(double degrees) {
  const float c = static_cast<float>(std::cos(degrees * kPi / 180));
  const float s = static_cast<float>(std::sin(degrees * kPi / 180));
  return Matrix3{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

class KinematicsTest : public ::testing::Test {
 protected:
  Player player_{"1"};

  void SetJoint(Player::JointID id, float degrees) {
    player_.mHingeJointMap[id].mAngle = degrees;
  }
};

TEST_F(KinematicsTest, ZeroPoseToePointsFollowTheTorseTranslation) {
  player_.mOperateMatrix.SetMatrix(1.5f, -2.25f, 0.4f, player_.mTorseGlobalTMatrix);
  player_.SetBodyTMatrix();
  player_.GetLFootHead_Location(player_.mLFootLocation.mX, player_.mLFootLocation.mY,
                                player_.mLFootLocation.mZ);
  player_.GetRFootHead_Location(player_.mRFootLocation.mX, player_.mRFootLocation.mY,
                                player_.mRFootLocation.mZ);

  ExpectVec({1.605, -2.195, 0.03},
            {player_.mLFootLocation.mX, player_.mLFootLocation.mY, player_.mLFootLocation.mZ},
            kTol, "left toe");
  ExpectVec({1.605, -2.305, 0.03},
            {player_.mRFootLocation.mX, player_.mRFootLocation.mY, player_.mRFootLocation.mZ},
            kTol, "right toe");
  // The toe transforms are kept and carry the same points.
  EXPECT_FLOAT_EQ(player_.GetFlagFromTMatrix(player_.mLFootGlobalTMatrix).mX,
                  player_.mLFootLocation.mX);
  EXPECT_FLOAT_EQ(player_.GetFlagFromTMatrix(player_.mRFootGlobalTMatrix).mY,
                  player_.mRFootLocation.mY);
}

TEST_F(KinematicsTest, ZeroPoseAnklePointsInTheTorseFrame) {
  player_.SetBodyTMatrix();
  float x = 0, y = 0, z = 0;
  player_.GetLFootHead_LocationForZreo(x, y, z);
  ExpectVec({-0.005, 0.055, -0.335}, {x, y, z}, kTol, "left ankle");
  player_.GetRFootHead_LocationForZreo(x, y, z);
  ExpectVec({-0.005, -0.055, -0.335}, {x, y, z}, kTol, "right ankle");
  EXPECT_FLOAT_EQ(player_.mRFootGlobalTMatrix[1][3], -0.055f);
}

TEST_F(KinematicsTest, HipYawPitchTurnsAboutTheSlantedAxes) {
  const double h = std::sqrt(0.5);
  struct Case {
    bool left;
    float angle;
    Vec axis;  // body frame, right-handed
  } cases[] = {{true, 0, {0, h, -h}},   {true, 90, {0, h, -h}},  {true, -37.5f, {0, h, -h}},
               {false, 0, {0, h, h}},   {false, 90, {0, h, h}},  {false, 21, {0, h, h}}};
  for (const Case& c : cases) {
    Matrix4 t{};
    if (c.left) {
      player_.GetTMatrix_Hip1L(t, c.angle);
    } else {
      player_.GetTMatrix_Hip1R(t, c.angle);
    }
    const Matrix3 r = RotationOf(t);
    const std::string what = (c.left ? "left " : "right ") + std::to_string(c.angle);
    for (const Vec& v : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
      ExpectVec(RotateAbout(c.axis, c.angle, v), Apply(r, v), 1e-6, what);
    }
    // The hip joint sits at its link offset whatever the angle.
    EXPECT_FLOAT_EQ(t[0][3], -0.01f) << what;
    EXPECT_FLOAT_EQ(t[1][3], c.left ? 0.055f : -0.055f) << what;
    EXPECT_FLOAT_EQ(t[2][3], -0.115f) << what;
  }
  // The worked value: left 90 takes x to (0, -h, -h).
  Matrix4 t{};
  player_.GetTMatrix_Hip1L(t, 90);
  ExpectVec({0, -h, -h}, Apply(RotationOf(t), {1, 0, 0}), 1e-6, "left 90 of x");
}

TEST_F(KinematicsTest, EachJointTurnsItsLinkAboutItsAxis) {
  // Sensed angles: positive pitch joints turn about -y, the others about their own axis.
  struct Case {
    Player::JointID joint;
    Matrix4 Player::*link;
    Vec axis;
    bool zeroOffset;  // the link transform carries no translation
  };
  const Case cases[] = {{Player::hj1, &Player::mNeckTMatrix, {0, 0, 1}, false},
                        {Player::hj2, &Player::mHeadTMatrix, {0, -1, 0}, false},
                        {Player::llj2, &Player::mHip2LTMatrix, {1, 0, 0}, true},
                        {Player::rlj3, &Player::mThighRTMatrix, {0, -1, 0}, true},
                        {Player::llj4, &Player::mShankLTMatrix, {0, -1, 0}, false},
                        {Player::rlj5, &Player::mAnkleRTMatrix, {0, -1, 0}, false},
                        {Player::llj6, &Player::mFootLTMatrix, {1, 0, 0}, false},
                        {Player::rlj6, &Player::mFootRotateRTMatrix, {1, 0, 0}, true},
                        {Player::laj1, &Player::mLaj1TMatrix, {0, -1, 0}, false},
                        {Player::raj2, &Player::mRaj2TMatrix, {0, 0, 1}, true},
                        {Player::laj3, &Player::mLaj3TMatrix, {1, 0, 0}, false},
                        {Player::raj4, &Player::mRaj4TMatrix, {0, 0, 1}, true}};
  for (const Case& c : cases) {
    Player p("1");
    p.mHingeJointMap[c.joint].mAngle = 33;
    p.SetBodyTMatrix();
    const Matrix4& link = p.*c.link;
    const Matrix3 r = RotationOf(link);
    const std::string what = "joint " + std::to_string(c.joint);
    ExpectVec(RotateAbout(c.axis, 33, {0.3, -0.7, 0.2}), Apply(r, {0.3, -0.7, 0.2}), 1e-6, what);
    if (c.zeroOffset) {
      EXPECT_EQ(0.0f, link[0][3] + link[1][3] * 7 + link[2][3] * 13) << what;
    }
    EXPECT_EQ(1.0f, link[3][3]) << what;
  }
}

TEST_F(KinematicsTest, SoleAndRotationOnlyFootTransforms) {
  player_.GetTMatrix_Foot(12, -8);
  // Same rotation; only the sole transform is moved to the sole.
  ExpectMatrix(RotationOf(player_.mFootRotateLTMatrix), RotationOf(player_.mFootLTMatrix), 0);
  EXPECT_FLOAT_EQ(player_.mFootLTMatrix[0][3], 0.03f);
  EXPECT_FLOAT_EQ(player_.mFootRTMatrix[2][3], -0.035f);
  EXPECT_EQ(player_.mFootRotateRTMatrix[2][3], 0.0f);
  Matrix4 l{}, r{};
  player_.GetTMatrix_Foot(l, r, 12, -8);
  EXPECT_EQ(l, player_.mFootRotateLTMatrix);
  EXPECT_EQ(r, player_.mFootRotateRTMatrix);
}

TEST_F(KinematicsTest, ReadingJointsAddsNoEntries) {
  player_.SetBodyTMatrix();
  EXPECT_TRUE(player_.mHingeJointMap.empty());
}

TEST_F(KinematicsTest, HeadOrientationComposesTorseNeckAndHead) {
  player_.SetGYRTMatrix_Torse(40);
  player_.SetBodyTMatrix();
  ExpectMatrix(*player_.mTorseRotateMatrix, player_.mHeadRotateMatrix, 0);

  SetJoint(Player::hj1, 50);
  SetJoint(Player::hj2, 30);
  player_.SetBodyTMatrix();
  // The camera looks along yaw 40 + 50 = 90 of the field, tilted up by the head's 30.
  const Vec forward = Apply(player_.mHeadRotateMatrix, {1, 0, 0});
  ExpectVec({0, std::cos(30 * kPi / 180), std::sin(30 * kPi / 180)}, forward, 1e-6,
            "camera x axis");
  ExpectVec({-1, 0, 0}, Apply(player_.mHeadRotateMatrix, {0, 1, 0}), 1e-6, "camera y axis");
}

TEST_F(KinematicsTest, GyroUpdateTurnsByTheRatesOfOneCycle) {
  struct Case {
    FlagLocation rate;  // degrees per cycle, model axes for x and y
    Vec axis;           // our frame
    double angle;       // degrees
  } cases[] = {
      {{0, 0, 90}, {0, 0, 1}, 90},    // 4500 deg/s: a quarter turn counter-clockwise
      {{0, 0, -3}, {0, 0, 1}, -3},    //
      {{10, 0, 0}, {0, -1, 0}, 10},   // model x (rightward) is our -y
      {{0, 7, 0}, {1, 0, 0}, 7},      // model y (forward) is our x
      {{0, 0, 0}, {0, 0, 1}, 0},      // no rates: the same values in a new matrix
  };
  for (const Case& c : cases) {
    Player p("1");
    p.mGYRRate = c.rate;
    p.SetGYRTMatrix_Torse();
    for (const Vec& v : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
      ExpectVec(RotateAbout(c.axis, c.angle, v), Apply(*p.mTorseRotateMatrix, v), 1e-6,
                "rate " + std::to_string(c.rate.mX) + "," + std::to_string(c.rate.mY) + "," +
                    std::to_string(c.rate.mZ));
    }
    EXPECT_EQ(p.mTorseRotateMatrix, p.mGYRRotateMatrix);
  }
}

TEST_F(KinematicsTest, GyroUpdateAppliesRollPitchYawInTheBodyFrame) {
  // Start yawed by 90: a body-frame roll then turns about the field's y axis, and the three
  // rates compose as roll, then pitch, then yaw of the current body.
  player_.SetGYRTMatrix_Torse(90);
  player_.mGYRRate = FlagLocation{4, 6, 5};
  player_.SetGYRTMatrix_Torse();
  Vec v{0.2, 0.5, -0.8};
  Vec expected = RotateAbout({0, 0, 1}, 5, v);
  expected = RotateAbout({0, -1, 0}, 4, expected);
  expected = RotateAbout({1, 0, 0}, 6, expected);
  expected = RotateAbout({0, 0, 1}, 90, expected);
  ExpectVec(expected, Apply(*player_.mTorseRotateMatrix, v), 1e-5, "composed");
}

TEST_F(KinematicsTest, CopiesShareTheOrientationUntilTheNextGyroUpdate) {
  Player copy = player_;
  ASSERT_EQ(copy.mTorseRotateMatrix, player_.mTorseRotateMatrix);

  // A yaw written through the copy reaches the source and its gyro alias at once.
  copy.SetGYRTMatrix_Torse(30);
  const float c = std::cos(static_cast<float>(30 * kPi / 180));
  const float s = std::sin(static_cast<float>(30 * kPi / 180));
  const Matrix3 rows{{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
  ExpectMatrix(rows, *player_.mTorseRotateMatrix, 1e-7);
  ExpectMatrix(rows, *player_.mGYRRotateMatrix, 1e-7);

  // The source integrates a reading: the copy keeps the orientation it had.
  player_.mGYRRate = FlagLocation{0, 0, 90};
  player_.SetGYRTMatrix_Torse();
  ExpectMatrix(rows, *copy.mTorseRotateMatrix, 1e-7);
  ExpectMatrix(Yaw(120), *player_.mTorseRotateMatrix, 1e-6);
  EXPECT_NE(copy.mTorseRotateMatrix, player_.mTorseRotateMatrix);
  EXPECT_EQ(player_.mTorseRotateMatrix, player_.mGYRRotateMatrix);

  // A later reset through a new copy reaches the source but not the old copy.
  Player later = player_;
  later.SetGYRTMatrix_Torse(-10);
  ExpectMatrix(Yaw(-10), *player_.mGYRRotateMatrix, 1e-6);
  ExpectMatrix(rows, *copy.mGYRRotateMatrix, 1e-7);
}

TEST_F(KinematicsTest, GyroUpdateLeavesCopiesHeldInOtherObjectsAlone) {
  // The motion library keeps its copy from one cycle to the next, the gait keeps one by
  // value, and a container keeps another: none of them may see the source's next reading.
  Action action(player_);
  struct Holder {
    Player held;
  } holder{player_};
  WalkAction walkAction;
  walkAction.mPlayer = player_;
  const Matrix3 before = *player_.mTorseRotateMatrix;

  player_.mGYRRate = FlagLocation{0, 0, 90};
  player_.SetGYRTMatrix_Torse();
  ExpectMatrix(Yaw(90), *player_.mTorseRotateMatrix, 1e-6);
  for (const Player* copy : {&action.mPlayer, &holder.held, &walkAction.mPlayer}) {
    ExpectMatrix(before, *copy->mTorseRotateMatrix, 0);
    ExpectMatrix(before, *copy->mGYRRotateMatrix, 0);
  }

  // The next cycle's copy shares the new orientation until the source's next reading, and
  // a yaw written through a copy reaches the source.
  action.SetPlayerInfo(player_, WorldModel());
  player_.SetGYRTMatrix_Torse();
  ExpectMatrix(Yaw(180), *player_.mTorseRotateMatrix, 1e-6);
  ExpectMatrix(Yaw(90), *action.mPlayer.mTorseRotateMatrix, 1e-6);
  action.SetPlayerInfo(player_, WorldModel());
  action.mPlayer.SetGYRTMatrix_Torse(-60);
  ExpectMatrix(Yaw(-60), *player_.mTorseRotateMatrix, 1e-6);
  ExpectMatrix(Yaw(-60), *player_.mGYRRotateMatrix, 1e-6);
  ExpectMatrix(before, *holder.held.mTorseRotateMatrix, 0);
}

TEST_F(KinematicsTest, YawSetDropsPitchAndRoll) {
  player_.mGYRRate = FlagLocation{20, -15, 0};
  player_.SetGYRTMatrix_Torse();
  player_.SetGYRTMatrix_Torse(-135);
  ExpectMatrix(Yaw(-135), *player_.mTorseRotateMatrix, 1e-6);
}

TEST_F(KinematicsTest, GyroHeadingGrowsOverManyReadings) {
  // 100 readings of 0.9 degrees each; the running product must not drift noticeably.
  player_.mGYRRate = FlagLocation{0, 0, 0.9f};
  for (int i = 0; i < 100; ++i) {
    player_.SetGYRTMatrix_Torse();
  }
  ExpectMatrix(Yaw(90), *player_.mTorseRotateMatrix, 1e-5);
}

TEST_F(KinematicsTest, UpperBodyMassPointOfTheZeroPose) {
  player_.SetBodyTMatrix();
  const FlagLocation c = player_.CalCentroidLocation();
  // Neck, head and the arm joints at their zero-pose places, weighted and over 2.42.
  EXPECT_NEAR(c.mX, 2 * (0.035 + 0.2) * 0.09 / 2.42, 1e-6);
  EXPECT_NEAR(c.mY, 0.0, 1e-6);
  EXPECT_NEAR(c.mZ,
              (0.05 * 0.09 + 0.35 * 0.15 + 2 * (0.07 + 0.15) * 0.075 + 2 * (0.035 + 0.2) * 0.084) /
                  2.42,
              1e-6);
  // Raising one arm moves the point off the middle line.
  SetJoint(Player::laj2, 90);
  player_.SetBodyTMatrix();
  EXPECT_GT(player_.CalCentroidLocation().mY, 0.005f);
}

TEST_F(KinematicsTest, CurrentAnglePrintMarksItsGroups) {
  for (int j = Player::hj1; j <= Player::raj4; ++j) {
    SetJoint(static_cast<Player::JointID>(j), static_cast<float>(j));
  }
  testing::internal::CaptureStdout();
  player_.TestCurrentAngle();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("0~~~~~~~~~~~~1uuuuuuuuuuuu2~~~~~~~~~~~`3~~~~~~~~~~~~", 0), 0u) << out;
  EXPECT_NE(out.find("13uuuuuuuuuuuu14~~~~~~~~~~~~"), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 15), "21~~~~~~~~~~~~\n");
}

}  // namespace
