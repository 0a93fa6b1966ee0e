// Player record: construction, joint table, link offsets, scene command and the sharing
// of the torso orientation between copies.
#include "model/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The exact 3x3 identity; IsIdentity compares with ==, so it holds only for exact ones and zeros,
// with no tolerance.
const Matrix3 kIdentity3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

bool IsIdentity(const Matrix3& m) { return m == kIdentity3; }

// Each test gets a fresh Player built with number "7", plus an OperateMatrix used only to build
// expected values.
class PlayerTest : public ::testing::Test {
 protected:
  Player player{"7"};
  OperateMatrix om;
};

TEST_F(PlayerTest, ConstructionGivesIdentityOrientationAndTheJointTable) {
  EXPECT_EQ(player.mUnum, "7");
  ASSERT_TRUE(player.mTorseRotateMatrix);
  // This compares pointers, not values: the torso and gyro members must point at one and the same
  // matrix.
  EXPECT_EQ(player.mGYRRotateMatrix, player.mTorseRotateMatrix);
  EXPECT_TRUE(IsIdentity(*player.mTorseRotateMatrix));
  EXPECT_TRUE(IsIdentity(player.mHeadRotateMatrix));
  EXPECT_TRUE(player.mHingeJointMap.empty());
  // The hinge table starts empty, and operator[] then inserts rlj4 with a default angle of 0.
  EXPECT_EQ(player.mHingeJointMap[Player::rlj4].mAngle, 0.0f);

  // The names follow the JointID order, so the i-th name must map to id i, from hj1 = 0 to raj4 =
  // 21.
  const char* names[] = {"hj1",  "hj2",  "llj1", "rlj1", "llj2", "rlj2", "llj3", "rlj3",
                         "llj4", "rlj4", "llj5", "rlj5", "llj6", "rlj6", "laj1", "raj1",
                         "laj2", "raj2", "laj3", "raj3", "laj4", "raj4"};
  ASSERT_EQ(player.mJointIDMap.size(), 22u);
  for (int id = 0; id < 22; ++id) {
    ASSERT_TRUE(player.mJointIDMap.count(names[id])) << names[id];
    EXPECT_EQ(player.mJointIDMap.at(names[id]), static_cast<Player::JointID>(id)) << names[id];
  }
  EXPECT_EQ(Player::hj1, 0);
  EXPECT_EQ(Player::raj4, 21);
}

// SetupJointIDMap clears the table before filling it: the stray key "he1" is gone and the size is
// back to 22.
TEST_F(PlayerTest, SetupJointIDMapRefillsTheTable) {
  player.mJointIDMap.clear();
  player.mJointIDMap["he1"] = Player::hj1;
  player.SetupJointIDMap();
  EXPECT_EQ(player.mJointIDMap.size(), 22u);
  EXPECT_EQ(player.mJointIDMap.count("he1"), 0u);
}

// The expected transforms come from SetMatrix, not from literals. A zero offset must give each
// start transform, and the eye transform must match an offset of 0.005 in the third argument.
TEST_F(PlayerTest, TransformsStartAsIdentityExceptTheEye) {
  Matrix4 identity{};
  om.SetMatrix(0, 0, 0, identity);
  for (const Matrix4* m : {&player.mHeadGlobalTMatrix, &player.mTorseGlobalTMatrix,
                           &player.mHip1LTMatrix, &player.mRaj4TMatrix,
                           &player.mLFootGlobalTMatrix, &player.mRFootGlobalTMatrix}) {
    EXPECT_EQ(*m, identity);
  }
  Matrix4 eye{};
  om.SetMatrix(0, 0, 0.005f, eye);
  EXPECT_EQ(player.mEyeTMatrix, eye);
}

// The thigh length is the length of the shank link offset (0.005, -0.12): sqrt(0.000025 + 0.0144)
// ≈ 0.1201. The shank length 0.1 matches the ankle offset's z.
TEST_F(PlayerTest, LinkLengthsAndOffsetsAreInOurAxes) {
  EXPECT_DOUBLE_EQ(player.mThighLength, std::sqrt(0.005 * 0.005 + 0.12 * 0.12));
  EXPECT_DOUBLE_EQ(player.mShankLength, 0.1);
  struct Case {
    const char* name;
    // This is a reference, so the table reads the player's own members rather than copies.
    const FlagLocation& offset;
    FlagLocation stored;
  } cases[] = {
      {"head", player.mHeadLinkOffset, {0, 0, 0.06f}},
      {"neck", player.mNeckLinkOffset, {0, 0, 0.09f}},
      {"hip1 left", player.mHip1LLinkOffset, {-0.01f, 0.055f, -0.115f}},
      {"hip1 right", player.mHip1RLinkOffset, {-0.01f, -0.055f, -0.115f}},
      {"hip2", player.mHip2LinkOffset, {0, 0, 0}},
      {"thigh", player.mThighLinkOffset, {0, 0, 0}},
      {"shank", player.mShankLinkOffset, {0.005f, 0, -0.12f}},
      {"ankle", player.mAnkleLinkOffset, {0, 0, -0.1f}},
      {"foot", player.mFootLinkOffset, {0.03f, 0, -0.035f}},
      {"shoulder left", player.mShoulderLLinkOffset, {0, 0.098f, 0.075f}},
      {"shoulder right", player.mShoulderRLinkOffset, {0, -0.098f, 0.075f}},
      {"upper arm left", player.mUpperArmLLinkOffset, {0, 0, 0}},
      {"upper arm right", player.mUpperArmRLinkOffset, {0, 0, 0}},
      {"elbow left", player.mElbowLLinkOffset, {0.09f, 0, 0.009f}},
      {"elbow right", player.mElbowRLinkOffset, {0.09f, 0, 0.009f}},
      {"lower arm", player.mLowerArmLinkOffset, {0, 0, 0}},
      {"spare shank", player.mSpareShankLinkOffset, {0.005f, 0, -0.12f}},
      {"spare ankle", player.mSpareAnkleLinkOffset, {0, 0, -0.1f}},
  };
  // Exact float equality works because the stored values and these literals are the same float
  // constants.
  for (const Case& c : cases) {
    EXPECT_EQ(c.offset.mX, c.stored.mX) << c.name;
    EXPECT_EQ(c.offset.mY, c.stored.mY) << c.name;
    EXPECT_EQ(c.offset.mZ, c.stored.mZ) << c.name;
  }
}

// SetFlagLocation turns the model axes: x takes the second argument, y the negated first, and z is
// kept. So (-0.055, -0.01, -0.115) becomes (-0.01, 0.055, -0.115). SetFlagLocation1 stores its
// arguments as given.
TEST(PlayerSetters, ModelAxesAreTurnedAndPlainSetterKeepsThem) {
  FlagLocation l;
  Player::SetFlagLocation(l, -0.055f, -0.01f, -0.115f);
  EXPECT_EQ(l.mX, -0.01f);
  EXPECT_EQ(l.mY, 0.055f);
  EXPECT_EQ(l.mZ, -0.115f);
  Player::SetFlagLocation1(l, -0.055f, -0.01f, -0.115f);
  EXPECT_EQ(l.mX, -0.055f);
  EXPECT_EQ(l.mY, -0.01f);
  EXPECT_EQ(l.mZ, -0.115f);
}

// Only the numbered constructor builds the matrices, the joint table, the offsets and the lengths.
// A default Player has null matrix pointers, an empty table and zeros.
TEST(PlayerDefault, HoldsNoMatricesAndNoJointNames) {
  const Player blank;
  EXPECT_FALSE(blank.mTorseRotateMatrix);
  EXPECT_FALSE(blank.mGYRRotateMatrix);
  EXPECT_TRUE(blank.mJointIDMap.empty());
  EXPECT_EQ(blank.mHip1LLinkOffset.mY, 0.0f);
  EXPECT_EQ(blank.mThighLength, 0.0);
}

// Init does not depend on the number or on earlier calls: repeated calls and a default Player give
// the same scene command.
TEST_F(PlayerTest, SceneCommandIsFixed) {
  const std::string first = player.Init();
  EXPECT_EQ(first, "(scene rsg/agent/nao/nao.rsg)");
  EXPECT_EQ(player.Init(), first);
  EXPECT_EQ(Player().Init(), first);
}

// Compares cell by cell within 1e-6, since the gyro product is floating-point, and names the
// failing cell.
void ExpectNear(const Matrix3& actual, const Matrix3& expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(actual[i][j], expected[i][j], 1e-6f) << what << " [" << i << "][" << j << "]";
    }
  }
}

// Each write goes only through decisionCopy. Yet the original, a copy-constructed Player and an
// assigned Player all see it, so copying and assignment share the torso matrix.
TEST_F(PlayerTest, CopiesShareTheTorseOrientationUntilTheGyroReplacesIt) {
  // The decision writes the orientation through its own copy of the main loop's Player:
  // the beam state resets it, the corner-flag re-localisation sets a pure yaw.
  struct Case {
    const char* name;
    // A plain function pointer, so the table's lambdas must not capture.
    void (*write)(Player& decisionCopy);
    Matrix3 written;
  };
  const Case cases[] = {
      {"reset to the identity",
       [](Player& p) { p.mOperateMatrix.SetNormalMatrix(*p.mTorseRotateMatrix); }, kIdentity3},
      {"pure yaw", [](Player& p) { p.SetGYRTMatrix_Torse(-30.0f); },
       OperateMatrix().GetRotateZ(-30.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player original("7");
    // A gyro update turns the orientation away from the identity.
    SetFlagLocation(original.mGYRRate, 0.0f, 0.0f, 40.0f);
    // This first update moves the orientation off the identity. The assert below makes the later
    // matches against c.written meaningful in the reset case.
    original.SetGYRTMatrix_Torse();
    ASSERT_FALSE(IsIdentity(*original.mTorseRotateMatrix));
    const Player copy = original;
    Player assigned;
    assigned = original;

    Player decisionCopy = original;
    c.write(decisionCopy);
    const Player* const sharers[] = {&original, &copy, &assigned};
    for (const Player* p : sharers) {
      EXPECT_EQ(*p->mTorseRotateMatrix, c.written);
      EXPECT_EQ(*p->mGYRRotateMatrix, c.written);
    }

    // The next gyro update on the original starts from the written orientation and gives
    // the original a matrix of its own; the copies keep the written one.
    SetFlagLocation(original.mGYRRate, 0.0f, 0.0f, 5.0f);
    // After this update, the original's torso and gyro pointers still agree with each other. Its
    // value is c.written times GetRotateZ(5), and it no longer shares its matrix with the copies
    // (checked at 180).
    original.SetGYRTMatrix_Torse();
    EXPECT_EQ(original.mGYRRotateMatrix, original.mTorseRotateMatrix);
    ExpectNear(*original.mTorseRotateMatrix, om.Muti(c.written, om.GetRotateZ(5.0f)),
               "original after the gyro update");
    // decisionCopy belongs here as well: after the original's update, it keeps the written matrix
    // along with the other copies.
    const Player* const keepers[] = {&copy, &assigned, &decisionCopy};
    for (const Player* p : keepers) {
      EXPECT_EQ(*p->mTorseRotateMatrix, c.written);
      EXPECT_EQ(*p->mGYRRotateMatrix, c.written);
      EXPECT_NE(p->mTorseRotateMatrix, original.mTorseRotateMatrix);
    }
  }
}

// Unlike the torso matrix, the hinge table, the world model and the joint table are deep copies:
// later changes to the player leave copy untouched.
TEST_F(PlayerTest, CopiesKeepTheirOwnMapsAndWorldModel) {
  player.mHingeJointMap[Player::hj1].mAngle = 30.0f;
  player.mWorldModel.mFriendGlobalMap["3"].mValue = 1.0f;
  const Player copy = player;
  player.mHingeJointMap[Player::hj1].mAngle = -10.0f;
  player.mWorldModel.mFriendGlobalMap.clear();
  player.mJointIDMap.clear();
  EXPECT_EQ(copy.mHingeJointMap.at(Player::hj1).mAngle, 30.0f);
  EXPECT_EQ(copy.mWorldModel.mFriendGlobalMap.at("3").mValue, 1.0f);
  EXPECT_EQ(copy.mJointIDMap.size(), 22u);
}

// Class-wide statics, checked against their initial zero and false.
TEST(PlayerStatics, StartCleared) {
  EXPECT_EQ(Player::sphereAngleBallToHead1, 0.0f);
  EXPECT_FALSE(Player::s_ISErrorGYR);
}

}  // namespace
