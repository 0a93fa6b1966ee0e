// Leg inverse kinematics: the worked poses, the mirror symmetry of the two legs, the
// unreachable and singular targets, and the forward kinematics of the body model fed with
// the solver's answer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/player.h"
#include "motion/walk.h"

namespace {

std::string Describe(const LegWalkAngle& a) {
  return "(" + std::to_string(a.mLj1) + ", " + std::to_string(a.mLj2) + ", " +
         std::to_string(a.mLj3) + ", " + std::to_string(a.mLj4) + ", " + std::to_string(a.mLj5) +
         ", " + std::to_string(a.mLj6) + ")";
}

void ExpectNoZeroAndFinite(const LegWalkAngle& a, const std::string& what) {
  for (const float v : {a.mLj1, a.mLj2, a.mLj3, a.mLj4, a.mLj5, a.mLj6}) {
    EXPECT_TRUE(std::isfinite(v)) << what << " " << Describe(a);
    EXPECT_NE(v, 0.0f) << what << " " << Describe(a);
  }
}

class LegIKTest : public ::testing::Test {
 protected:
  Player player_{"1"};

  LegWalkAngle Solve(bool left, const FlagLocation& angles, const FlagLocation& ankle,
                     const FlagLocation& torso) const {
    return left ? player_.WalkFromLeftFootToTorse(angles, ankle, torso)
                : player_.WalkFromRightFootToTorse(angles, ankle, torso);
  }
};

TEST_F(LegIKTest, WorkedPoses) {
  struct Case {
    const char* name;
    bool left;
    FlagLocation ankle, torso;
    float hipPitch, knee, anklePitch;
  } cases[] = {
      {"left, 0.165 m below the hip", true, {0, 0.055f, 0.05f}, {0.01f, 0, 0.33f}, -34.62f,
       80.92f, -46.30f},
      {"right, 0.165 m below the hip", false, {0, -0.055f, 0.05f}, {0.01f, 0, 0.33f}, -34.62f,
       80.92f, -46.30f},
      {"left, torso leaning forward", true, {0, 0.055f, 0.05f}, {0.035f, 0, 0.33f}, -25.37f,
       79.41f, -54.04f},
  };
  for (const Case& c : cases) {
    const LegWalkAngle a = Solve(c.left, FlagLocation{}, c.ankle, c.torso);
    EXPECT_NEAR(a.mLj3, c.hipPitch, 0.005) << c.name << " " << Describe(a);
    EXPECT_NEAR(a.mLj4, c.knee, 0.005) << c.name << " " << Describe(a);
    EXPECT_NEAR(a.mLj5, c.anklePitch, 0.005) << c.name << " " << Describe(a);
  }
  // Straight below the hip with a flat foot: the pitches cancel, nothing turns sideways,
  // and the exact zeros come out as the executor's "move to about zero".
  for (const bool left : {true, false}) {
    const LegWalkAngle a =
        Solve(left, {}, {0, left ? 0.055f : -0.055f, 0.05f}, {0.01f, 0, 0.33f});
    EXPECT_NEAR(a.mLj3 + a.mLj4 + a.mLj5, 0.0, 0.001) << Describe(a);
    EXPECT_EQ(a.mLj1, 0.0001f) << Describe(a);
    EXPECT_EQ(a.mLj6, 0.0001f) << Describe(a);
    EXPECT_NEAR(a.mLj2, 0.0, 0.001) << Describe(a);
    ExpectNoZeroAndFinite(a, left ? "left" : "right");
  }
}

TEST_F(LegIKTest, MirroredTargetsGiveMirroredAngles) {
  struct Case {
    FlagLocation ankle, footAngles, torso;
  } cases[] = {
      {{0.03f, 0.06f, 0.05f}, {0, 0, 10}, {0.035f, -0.01f, 0.33f}},
      {{-0.02f, 0.1f, 0.06f}, {0, 0, -25}, {0.01f, 0.02f, 0.32f}},
      {{0.05f, 0.03f, 0.08f}, {4, -6, 15}, {0.0f, -0.02f, 0.34f}},
  };
  for (const Case& c : cases) {
    const LegWalkAngle l = player_.WalkFromLeftFootToTorse(c.footAngles, c.ankle, c.torso);
    const FlagLocation mirrorAnkle{c.ankle.mX, -c.ankle.mY, c.ankle.mZ};
    const FlagLocation mirrorAngles{-c.footAngles.mX, c.footAngles.mY, -c.footAngles.mZ};
    const FlagLocation mirrorTorso{c.torso.mX, -c.torso.mY, c.torso.mZ};
    const LegWalkAngle r = player_.WalkFromRightFootToTorse(mirrorAngles, mirrorAnkle,
                                                            mirrorTorso);
    const std::string what = Describe(l) + " vs " + Describe(r);
    // The hip yaw-pitch axes are mirror images that the joints turn the same way about.
    EXPECT_NEAR(l.mLj1, r.mLj1, 0.002) << what;
    EXPECT_NEAR(l.mLj2, -r.mLj2, 0.002) << what;
    EXPECT_NEAR(l.mLj3, r.mLj3, 0.002) << what;
    EXPECT_NEAR(l.mLj4, r.mLj4, 0.002) << what;
    EXPECT_NEAR(l.mLj5, r.mLj5, 0.002) << what;
    EXPECT_NEAR(l.mLj6, -r.mLj6, 0.002) << what;
  }
  const LegWalkAngle l =
      player_.WalkFromLeftFootToTorse(FlagLocation{0, 0, 10}, {0.03f, 0.06f, 0.05f},
                                      {0.035f, -0.01f, 0.33f});
  EXPECT_NEAR(l.mLj1, -12.94, 0.005) << Describe(l);
  EXPECT_NEAR(l.mLj2, 5.61, 0.005) << Describe(l);
  EXPECT_NEAR(l.mLj6, -4.82, 0.005) << Describe(l);
}

TEST_F(LegIKTest, AngleFormBuildsTheFootRotationYawRollPitch) {
  const FlagLocation angles{5, -8, 20};
  const OperateMatrix& om = player_.mOperateMatrix;
  const Matrix3 R =
      om.Muti(om.Muti(om.GetRotateZ(angles.mZ), om.GetRotateX(angles.mX)), om.GetRotateY(angles.mY));
  const FlagLocation ankle{0.02f, 0.07f, 0.06f};
  const FlagLocation torso{0.03f, 0.0f, 0.33f};
  const LegWalkAngle byAngles = player_.WalkFromLeftFootToTorse(angles, ankle, torso);
  const LegWalkAngle byMatrix = player_.WalkFromLeftFootToTorse(R, ankle, torso);
  EXPECT_EQ(Describe(byAngles), Describe(byMatrix));
  // The record form takes the foot rotation from the second record's angles.
  const LegWalkAngle byRecords = player_.WalkFromLeftFootToTorse(
      FootLocationAndAngle{ankle, FlagLocation{}}, FootLocationAndAngle{torso, angles});
  EXPECT_EQ(Describe(byAngles), Describe(byRecords));
}

TEST_F(LegIKTest, UnreachableAndSingularTargetsStayNumbers) {
  const Matrix3 flat = player_.mOperateMatrix.GetRotateZ(0);
  const float h = static_cast<float>(0.165 * std::sqrt(0.5));
  struct Case {
    const char* name;
    bool left;
    Matrix3 R;
    FlagLocation ankle, torso;
  } cases[] = {
      {"one metre below", true, flat, {0, 0.055f, -0.7f}, {0.01f, 0, 0.33f}},
      {"ankle at the hip", true, flat, {0, 0.055f, 0.215f}, {0.01f, 0, 0.33f}},
      {"ankle 1 cm from the hip", false, flat, {0.01f, -0.055f, 0.215f}, {0.01f, 0, 0.33f}},
      {"far to the side", false, flat, {0, -0.6f, 0.2f}, {0.01f, 0, 0.33f}},
      // Foot rolled by -45 with the leg along its axis: the left hip roll is at -45.
      {"left singular roll", true, player_.mOperateMatrix.GetRotateX(-45),
       {0.0f, 0.055f - h, 0.215f - h}, {0.01f, 0, 0.33f}},
      {"right singular roll", false, player_.mOperateMatrix.GetRotateX(45),
       {0.0f, -0.055f + h, 0.215f - h}, {0.01f, 0, 0.33f}},
  };
  for (const Case& c : cases) {
    const LegWalkAngle a = c.left ? player_.WalkFromLeftFootToTorse(c.R, c.ankle, c.torso)
                                  : player_.WalkFromRightFootToTorse(c.R, c.ankle, c.torso);
    ExpectNoZeroAndFinite(a, c.name);
  }
  // Out of reach the leg is straight (the knee undoes only its offset) and points at it.
  const LegWalkAngle far =
      player_.WalkFromLeftFootToTorse(flat, {0, 0.055f, -0.7f}, {0.01f, 0, 0.33f});
  EXPECT_NEAR(far.mLj4, -2.39, 1e-4) << Describe(far);
  EXPECT_NEAR(far.mLj3 + far.mLj4 + far.mLj5, 0.0, 1e-3) << Describe(far);
}

// The body model's own chain from the torso point to the ankle, fed with the solver's
// angles turned back into sensed angles (hip pitch, knee and ankle pitch negated, as the
// keyframe executor does) must land on the target ankle with the target foot orientation.
class LegRoundTripTest : public LegIKTest {
 protected:
  static constexpr double kReach = 5e-5;  // metres
  static constexpr double kTurn = 5e-5;   // rotation matrix elements
  struct Reached {
    FlagLocation ankle;  // metres, in the target frame
    Matrix3 foot;        // foot orientation in the target frame
  };

  Reached Forward(bool left, const LegWalkAngle& a, const FlagLocation& torso) {
    Player body("1");
    const Player::JointID ids[6] = {
        left ? Player::llj1 : Player::rlj1, left ? Player::llj2 : Player::rlj2,
        left ? Player::llj3 : Player::rlj3, left ? Player::llj4 : Player::rlj4,
        left ? Player::llj5 : Player::rlj5, left ? Player::llj6 : Player::rlj6};
    const float sensed[6] = {a.mLj1, a.mLj2, -a.mLj3, -a.mLj4, -a.mLj5, a.mLj6};
    for (int i = 0; i < 6; ++i) {
      body.mHingeJointMap[ids[i]].mAngle = sensed[i];
    }
    body.SetBodyTMatrix();
    Reached out{};
    FlagLocation p;
    if (left) {
      body.GetLFootHead_LocationForZreo(p.mX, p.mY, p.mZ);
    } else {
      body.GetRFootHead_LocationForZreo(p.mX, p.mY, p.mZ);
    }
    out.ankle = torso + p;
    const Matrix4& t = left ? body.mLFootGlobalTMatrix : body.mRFootGlobalTMatrix;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        out.foot[i][j] = t[i][j];
      }
    }
    return out;
  }

  // Solves one target, runs the answer forward and compares ankle and foot orientation.
  LegWalkAngle CheckReach(bool left, const FlagLocation& footAngles, const FlagLocation& ankle,
                          const FlagLocation& torso) {
    const OperateMatrix& om = player_.mOperateMatrix;
    const LegWalkAngle a = Solve(left, footAngles, ankle, torso);
    const Reached got = Forward(left, a, torso);
    const std::string what =
        std::string(left ? "left" : "right") + " torso (" + std::to_string(torso.mX) + ", " +
        std::to_string(torso.mY) + ", " + std::to_string(torso.mZ) + ") ankle (" +
        std::to_string(ankle.mX) + ", " + std::to_string(ankle.mY) + ", " +
        std::to_string(ankle.mZ) + ") foot (" + std::to_string(footAngles.mX) + ", " +
        std::to_string(footAngles.mY) + ", " + std::to_string(footAngles.mZ) + ") " +
        Describe(a);
    // The solver's straight thigh with its knee offset rounded to 2.39 degrees against the
    // model's bent thigh (2.386 degrees) leaves about 0.01 mm; a wrong sign, axis or factor
    // order costs millimetres to centimetres.
    EXPECT_NEAR(got.ankle.mX, ankle.mX, kReach) << what;
    EXPECT_NEAR(got.ankle.mY, ankle.mY, kReach) << what;
    EXPECT_NEAR(got.ankle.mZ, ankle.mZ, kReach) << what;
    const Matrix3 R = om.Muti(
        om.Muti(om.GetRotateZ(footAngles.mZ), om.GetRotateX(footAngles.mX)),
        om.GetRotateY(footAngles.mY));
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(got.foot[i][j], R[i][j], kTurn) << what << " foot " << i << j;
      }
    }
    ExpectNoZeroAndFinite(a, what);
    return a;
  }

  // Torso heights around the gait's 0.33 m, the foot ahead, behind, in and out, turned and
  // tilted. Lower torsos with the foot far ahead and turned inwards need a hip pitch beyond
  // 90 degrees, which the arcsine of the hip pitch cannot give; no motion asks for that.
  // Returns how many targets were checked, so a grid that silently empties is noticed.
  int CheckGrid(bool left) {
    const float side = left ? 1.0f : -1.0f;
    int checked = 0;
    for (const float torsoX : {-0.02f, 0.01f, 0.035f, 0.06f}) {
      for (const float torsoZ : {0.31f, 0.33f, 0.35f}) {
        for (const float ankleX : {-0.06f, 0.0f, 0.05f}) {
          for (const float ankleY : {0.03f, 0.055f, 0.09f}) {
            for (const float lift : {0.05f, 0.06f}) {
              for (const FlagLocation angles :
                   {FlagLocation{0, 0, 0}, FlagLocation{0, 0, 25}, FlagLocation{0, 0, -25},
                    FlagLocation{6, -8, 10}}) {
                CheckReach(left, FlagLocation{side * angles.mX, angles.mY, side * angles.mZ},
                           FlagLocation{ankleX, side * ankleY, lift},
                           FlagLocation{torsoX, 0, torsoZ});
                ++checked;
              }
            }
          }
        }
      }
    }
    return checked;
  }
};

TEST_F(LegRoundTripTest, LeftLegReachesEveryGridTarget) { EXPECT_EQ(CheckGrid(true), 864); }

TEST_F(LegRoundTripTest, RightLegReachesEveryGridTarget) { EXPECT_EQ(CheckGrid(false), 864); }

TEST_F(LegRoundTripTest, ScriptedPosesAreReached) {
  const FlagLocation stand{0.035f, -0.055f, 0.37f};
  struct Case {
    bool left;
    FlagLocation footAngles, ankle, torso;
  } cases[] = {
      {true, {}, {0, 0.055f, 0.05f}, stand},
      {true, {}, {0, 0.055f, 0.057f}, stand},
      {true, {0, 60, 0}, {-0.09f, 0.055f, 0.26f}, stand},  // the kick's back swing
      {true, {}, {0.16f, 0.055f, 0.05f}, {0.035f, 0, 0.333f}},
      {false, {}, {0, -0.055f, 0.05f}, stand},
      {false, {}, {0, -0.055f, 0.05f}, {0.035f, 0, 0.333f}},
      {true, {}, {0.08f, 0.055f, 0.07f}, {0.035f, -0.055f, 0.333f}},
  };
  for (const Case& c : cases) {
    CheckReach(c.left, c.footAngles, c.ankle, c.torso);
  }
}

TEST_F(LegRoundTripTest, OutOfReachLegPointsStraightAtTheTarget) {
  // The kick's frames 40-49: 0.246 m from the hip, the leg is 0.22 m long.
  const FlagLocation torso{0.035f, -0.055f, 0.37f};
  const FlagLocation ankle{0.16f, 0.055f, 0.057f};
  const LegWalkAngle a = Solve(true, FlagLocation{}, ankle, torso);
  ExpectNoZeroAndFinite(a, Describe(a));
  EXPECT_NEAR(a.mLj4, -2.39, 1e-4) << Describe(a);
  const FlagLocation hip = torso + player_.mHip1LLinkOffset;
  const FlagLocation toTarget = ankle - hip;
  const float distance = std::sqrt(toTarget.mX * toTarget.mX + toTarget.mY * toTarget.mY +
                                   toTarget.mZ * toTarget.mZ);
  const FlagLocation reached = Forward(true, a, torso).ankle - hip;
  const float length = std::sqrt(reached.mX * reached.mX + reached.mY * reached.mY +
                                 reached.mZ * reached.mZ);
  EXPECT_NEAR(length, 0.2201, 2e-4);
  const FlagLocation along = toTarget * (length / distance);
  EXPECT_NEAR(reached.mX, along.mX, kReach);
  EXPECT_NEAR(reached.mY, along.mY, kReach);
  EXPECT_NEAR(reached.mZ, along.mZ, kReach);
}

TEST_F(LegIKTest, FirstSolverFormsAgreeUpToTheRollSign) {
  const FlagLocation ankle{0.0f, 0.055f, -0.28f};
  const LegWalkAngle byMatrix = player_.WalkFromLeftFootToTorse(
      player_.mOperateMatrix.GetRotateZ(0), ankle);
  const LegWalkAngle byAngles = player_.WalkFromLeftFootToTorse(0.0f, 0.0f, 0.0f, ankle);
  EXPECT_EQ(byMatrix.mLj2, -byAngles.mLj2);
  EXPECT_EQ(byMatrix.mLj4, byAngles.mLj4);
  for (const LegWalkAngle& a :
       {byMatrix, byAngles,
        player_.WalkFromRightFootToTorse(0.0f, 0.0f, 0.0f, FlagLocation{0, -0.055f, -0.28f})}) {
    for (const float v : {a.mLj1, a.mLj2, a.mLj3, a.mLj4, a.mLj5, a.mLj6}) {
      EXPECT_TRUE(std::isfinite(v)) << Describe(a);
    }
    // The knee bends: the hip is 0.165 m above a sole-offset-shifted ankle.
    EXPECT_GT(a.mLj4, 10.0f) << Describe(a);
  }
}

TEST_F(LegIKTest, FixedPoseSolvesBothLegs) {
  LegWalkAngle left, right;
  player_.CalStepAngle1(left, right);
  EXPECT_EQ(Describe(right),
            Describe(player_.WalkFromRightFootToTorse(FlagLocation{}, {0, -0.055f, 0.05f},
                                                      {0.035f, -0.055f, 0.333f})));
  EXPECT_EQ(Describe(left),
            Describe(player_.WalkFromLeftFootToTorse(FlagLocation{}, {0.08f, 0.055f, 0.07f},
                                                     {0.035f, -0.055f, 0.333f})));
}

// The frame counter is process-wide, so this one test walks the whole script.
TEST_F(LegIKTest, ScriptedKickFramesFollowTheSharedCounter) {
  struct Span {
    int lastCall;
    int cycles;
  } spans[] = {{24, 24}, {26, 2}, {39, 13}, {49, 10}, {151, 102}, {160, -1}};
  int call = 0;
  for (const Span& s : spans) {
    while (call < s.lastCall) {
      ++call;
      LegWalkAngle left{}, right{};
      // Every tenth frame goes through the printing variant, which shares the counter.
      int cycles = 0;
      if (call % 10 == 0) {
        testing::internal::CaptureStdout();
        cycles = player_.CalStepAngle2(left, right);
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
      } else {
        cycles = player_.CalStepAngle3(left, right);
      }
      ASSERT_EQ(cycles, s.cycles) << "call " << call;
      if (cycles == -1) {
        EXPECT_EQ(left.mLj4, 0.0f) << "legs untouched after the script";
      } else {
        ExpectNoZeroAndFinite(right, "call " + std::to_string(call));
      }
    }
  }
  LegWalkAngle left{}, right{};
  EXPECT_EQ(player_.CalStepAngle3(left, right), -1);
}

TEST_F(LegIKTest, FixedTestGaitAdvancesTheGait) {
  Walk::SetFootFirst(true, 0.2f);
  const int before = Walk::stepCount * 1000 + Walk::oneStepCount;
  LegWalkAngle left, right;
  player_.CalStepAngle(left, right);
  EXPECT_NE(Walk::stepCount * 1000 + Walk::oneStepCount, before);
  ExpectNoZeroAndFinite(left, "left");
  ExpectNoZeroAndFinite(right, "right");
  // Each leg is solved for its own foot of this cycle's targets.
  FootLocationAndAngle leftFoot, rightFoot;
  FlagLocation torso;
  player_.mWalk.GetTorseAndAnkle(leftFoot, rightFoot, torso);
  EXPECT_EQ(Describe(left), Describe(player_.WalkFromLeftFootToTorse(
                                leftFoot.mAngle, leftFoot.mLocation, torso)));
  EXPECT_EQ(Describe(right), Describe(player_.WalkFromRightFootToTorse(
                                 rightFoot.mAngle, rightFoot.mLocation, torso)));
  // The knees bend in a walking pose.
  EXPECT_GT(left.mLj4, 5.0f) << Describe(left);
  EXPECT_GT(right.mLj4, 5.0f) << Describe(right);
}

}  // namespace
