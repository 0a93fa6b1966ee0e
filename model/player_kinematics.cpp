// Forward kinematics of the body model: one transform per link from the joint table, the
// camera orientation, the gyro-integrated torso orientation and the toe and ankle points.
#include <initializer_list>
#include <iostream>
#include <memory>
#include <utility>

#include "model/player.h"

namespace {

// A joint that was never reported reads 0 degrees; reading it must not add map entries.
float JointAngle(const std::map<Player::JointID, Player::HingeJointSense>& joints,
                 Player::JointID id) {
  const auto it = joints.find(id);
  return it == joints.end() ? 0.0f : it->second.mAngle;
}

// Starts from a value-initialised matrix and sets the three diagonal entries to 1. It stands in
// for the torso orientation while mTorseRotateMatrix is still empty.
Matrix3 Identity3() {
  Matrix3 m{};
  for (int i = 0; i < 3; ++i) {
    m[i][i] = 1.0f;
  }
  return m;
}

// Four-by-four counterpart of Identity3, used as the start of chains rooted at the first hip joint
// rather than at the torso's global transform.
Matrix4 Identity4() {
  Matrix4 m{};
  for (int i = 0; i < 4; ++i) {
    m[i][i] = 1.0f;
  }
  return m;
}

// The frame's origin in the parent frame, as a rigid transform.
void SetLink(const OperateMatrix& om, const Matrix3& rotation, const FlagLocation& offset,
             Matrix4& out) {
  om.SetMatrix(rotation, offset.mX, offset.mY, offset.mZ, out);
}

// start times the links in order; the product goes to out and its origin to x, y, z.
void ChainPoint(const OperateMatrix& om, const Matrix4& start,
                std::initializer_list<const Matrix4*> links, Matrix4& out, float& x, float& y,
                float& z) {
  Matrix4 t = start;
  // Each link is multiplied on the right, so the result is start·L1·L2·…·Ln and list order
  // matters. With an identity start and a single link, out equals that link and x, y, z is its
  // translation.
  for (const Matrix4* link : links) {
    t = om.Muti(t, *link);
  }
  out = t;
  // Rows 0 to 2 of column 3 hold the translation of the composed transform, which is the chain's
  // end point expressed in start's frame.
  x = t[0][3];
  y = t[1][3];
  z = t[2][3];
}

}  // namespace

// ---- link transforms into given matrices ----

void Player::GetTMatrix_Head(Matrix4& out, float a) const {
  // Head pitch turns about y with the angle negated, so a positive joint angle turns about -y. The
  // neck below yaws about z with the angle as given.
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-a), mHeadLinkOffset, out);
}

void Player::GetTMatrix_Neck(Matrix4& out, float a) const {
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateZ(a), mNeckLinkOffset, out);
}

// The hip yaw-pitch axes lie at 45 degrees between y and -z (left) or y and z (right).
void Player::GetTMatrix_Hip1L(Matrix4& out, float a) const {
  // Conjugating RotZ(a) by RotX(-135) and RotX(135) turns the z rotation into one about a tilted
  // axis. At a = 0 the two x turns cancel, so a zero joint leaves only the link offset.
  const Matrix3 r = mOperateMatrix.Muti(
      mOperateMatrix.Muti(mOperateMatrix.GetRotateX(-135), mOperateMatrix.GetRotateZ(a)),
      mOperateMatrix.GetRotateX(135));
  SetLink(mOperateMatrix, r, mHip1LLinkOffset, out);
}

// Mirror of the left hip, using 45 instead of 135 for the conjugating x turns.
void Player::GetTMatrix_Hip1R(Matrix4& out, float a) const {
  const Matrix3 r = mOperateMatrix.Muti(
      mOperateMatrix.Muti(mOperateMatrix.GetRotateX(-45), mOperateMatrix.GetRotateZ(a)),
      mOperateMatrix.GetRotateX(45));
  SetLink(mOperateMatrix, r, mHip1RLinkOffset, out);
}

// Both sides roll about x and share mHip2LinkOffset, so only the angles tell them apart.
void Player::GetTMatrix_Hip2(Matrix4& outLeft, Matrix4& outRight, float left,
                             float right) const {
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateX(left), mHip2LinkOffset, outLeft);
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateX(right), mHip2LinkOffset, outRight);
}

// Thigh, shank and ankle are all pitch joints about y with the angle negated, each pair sharing
// one offset.
void Player::GetTMatrix_Thigh(Matrix4& outLeft, Matrix4& outRight, float left,
                              float right) const {
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-left), mThighLinkOffset, outLeft);
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-right), mThighLinkOffset, outRight);
}

void Player::GetTMatrix_Shank(Matrix4& outLeft, Matrix4& outRight, float left,
                              float right) const {
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-left), mShankLinkOffset, outLeft);
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-right), mShankLinkOffset, outRight);
}

void Player::GetTMatrix_Ankle(Matrix4& outLeft, Matrix4& outRight, float left,
                              float right) const {
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-left), mAnkleLinkOffset, outLeft);
  SetLink(mOperateMatrix, mOperateMatrix.GetRotateY(-right), mAnkleLinkOffset, outRight);
}

void Player::GetTMatrix_Foot(Matrix4& outLeft, Matrix4& outRight, float left,
                             float right) const {
  // The foot only rolls about x and has zero translation here; the member form adds the sole
  // offset.
  mOperateMatrix.SetMatrix(mOperateMatrix.GetRotateX(left), 0.0f, 0.0f, 0.0f, outLeft);
  mOperateMatrix.SetMatrix(mOperateMatrix.GetRotateX(right), 0.0f, 0.0f, 0.0f, outRight);
}

void Player::GetTMatrix_Arm(Matrix4& outLaj1, Matrix4& outRaj1, Matrix4& outLaj2,
                            Matrix4& outRaj2, Matrix4& outLaj3, Matrix4& outRaj3,
                            Matrix4& outLaj4, Matrix4& outRaj4, float laj1, float raj1,
                            float laj2, float raj2, float laj3, float raj3, float laj4,
                            float raj4) const {
  // Shoulders pitch about -y, upper arms and lower arms turn about z, and elbows turn about x.
  // Both lower arms share mLowerArmLinkOffset, while the other three pairs use per-side offsets.
  const OperateMatrix& om = mOperateMatrix;
  SetLink(om, om.GetRotateY(-laj1), mShoulderLLinkOffset, outLaj1);
  SetLink(om, om.GetRotateY(-raj1), mShoulderRLinkOffset, outRaj1);
  SetLink(om, om.GetRotateZ(laj2), mUpperArmLLinkOffset, outLaj2);
  SetLink(om, om.GetRotateZ(raj2), mUpperArmRLinkOffset, outRaj2);
  SetLink(om, om.GetRotateX(laj3), mElbowLLinkOffset, outLaj3);
  SetLink(om, om.GetRotateX(raj3), mElbowRLinkOffset, outRaj3);
  SetLink(om, om.GetRotateZ(laj4), mLowerArmLinkOffset, outLaj4);
  SetLink(om, om.GetRotateZ(raj4), mLowerArmLinkOffset, outRaj4);
}

// ---- link transforms into the members ----

void Player::GetTMatrix_Head(float a) { GetTMatrix_Head(mHeadTMatrix, a); }

// Each member form writes into its matching m*TMatrix field. SetBodyTMatrix uses these to fill the
// whole body before the chain functions below read those fields.
void Player::GetTMatrix_Neck(float a) { GetTMatrix_Neck(mNeckTMatrix, a); }

void Player::GetTMatrix_Hip1L(float a) { GetTMatrix_Hip1L(mHip1LTMatrix, a); }

void Player::GetTMatrix_Hip1R(float a) { GetTMatrix_Hip1R(mHip1RTMatrix, a); }

void Player::GetTMatrix_Hip2(float left, float right) {
  GetTMatrix_Hip2(mHip2LTMatrix, mHip2RTMatrix, left, right);
}

void Player::GetTMatrix_Thigh(float left, float right) {
  GetTMatrix_Thigh(mThighLTMatrix, mThighRTMatrix, left, right);
}

void Player::GetTMatrix_Shank(float left, float right) {
  GetTMatrix_Shank(mShankLTMatrix, mShankRTMatrix, left, right);
}

void Player::GetTMatrix_Ankle(float left, float right) {
  GetTMatrix_Ankle(mAnkleLTMatrix, mAnkleRTMatrix, left, right);
}

void Player::GetTMatrix_Foot(float left, float right) {
  GetTMatrix_Foot(mFootRotateLTMatrix, mFootRotateRTMatrix, left, right);
  // The mFootRotate* matrices stay rotation-only and feed the ForZreo chains. Copies of them get
  // the sole offset and feed the toe chains.
  mFootLTMatrix = mFootRotateLTMatrix;
  mFootRTMatrix = mFootRotateRTMatrix;
  // Column 3 is overwritten directly because the rotation-only matrices were built with zero
  // translation.
  for (Matrix4* sole : {&mFootLTMatrix, &mFootRTMatrix}) {
    (*sole)[0][3] = mFootLinkOffset.mX;
    (*sole)[1][3] = mFootLinkOffset.mY;
    (*sole)[2][3] = mFootLinkOffset.mZ;
  }
}

void Player::GetTMatrix_Arm(float laj1, float raj1, float laj2, float raj2, float laj3,
                            float raj3, float laj4, float raj4) {
  GetTMatrix_Arm(mLaj1TMatrix, mRaj1TMatrix, mLaj2TMatrix, mRaj2TMatrix, mLaj3TMatrix,
                 mRaj3TMatrix, mLaj4TMatrix, mRaj4TMatrix, laj1, raj1, laj2, raj2, laj3, raj3,
                 laj4, raj4);
}

void Player::SetBodyTMatrix() {
  // Looks up each joint in mHingeJointMap; any joint that was never reported contributes 0
  // degrees.
  const auto angle = [this](JointID id) { return JointAngle(mHingeJointMap, id); };
  GetTMatrix_Head(angle(hj2));
  GetTMatrix_Neck(angle(hj1));
  GetTMatrix_Hip1L(angle(llj1));
  GetTMatrix_Hip1R(angle(rlj1));
  GetTMatrix_Hip2(angle(llj2), angle(rlj2));
  GetTMatrix_Thigh(angle(llj3), angle(rlj3));
  GetTMatrix_Shank(angle(llj4), angle(rlj4));
  GetTMatrix_Ankle(angle(llj5), angle(rlj5));
  GetTMatrix_Foot(angle(llj6), angle(rlj6));
  // Reads hj1 and hj2 from the map and the current mTorseRotateMatrix, not the link matrices just
  // built. Its result therefore reflects whatever torso orientation was set before this call.
  SetHeadToWorldRotateMatrix();
  GetTMatrix_Arm(angle(laj1), angle(raj1), angle(laj2), angle(raj2), angle(laj3), angle(raj3),
                 angle(laj4), angle(raj4));
}

// ---- orientations ----

void Player::SetHeadToWorldRotateMatrix() {
  // Head orientation is torso·RotZ(hj1)·RotY(-hj2), using the same sign conventions as the neck
  // and head link matrices.
  const Matrix3 torse = mTorseRotateMatrix ? *mTorseRotateMatrix : Identity3();
  mHeadRotateMatrix = mOperateMatrix.Muti(
      mOperateMatrix.Muti(torse, mOperateMatrix.GetRotateZ(JointAngle(mHingeJointMap, hj1))),
      mOperateMatrix.GetRotateY(-JointAngle(mHingeJointMap, hj2)));
}

void Player::SetGYRTMatrix_Torse() {
  // Right-multiplying applies each increment in the torso's own current frame, first about x, then
  // y, then z.
  const Matrix3 current = mTorseRotateMatrix ? *mTorseRotateMatrix : Identity3();
  // The model's x rate (about its rightward axis) is a pitch about our -y, its y rate a
  // roll about our x.
  const Matrix3 turned = mOperateMatrix.Muti(
      mOperateMatrix.Muti(mOperateMatrix.Muti(current, mOperateMatrix.GetRotateX(mGYRRate.mY)),
                          mOperateMatrix.GetRotateY(-mGYRRate.mX)),
      mOperateMatrix.GetRotateZ(mGYRRate.mZ));
  // Copies made earlier must keep the old orientation. When this Player's own two members
  // are the only holders nobody can tell, so the matrix is reused rather than reallocated.
  if (mTorseRotateMatrix && mTorseRotateMatrix == mGYRRotateMatrix &&
      mTorseRotateMatrix.use_count() == 2) {
    *mTorseRotateMatrix = turned;
    return;
  }
  // A fresh matrix goes through SetTorseRotateMatrix, so any other holder of the old pointer keeps
  // the previous orientation.
  SetTorseRotateMatrix(std::make_shared<Matrix3>(turned));
}

// Unlike the rate form, this writes through the existing pointer, so every holder of the same
// matrix sees the new yaw.
void Player::SetGYRTMatrix_Torse(float yaw) {
  if (!mTorseRotateMatrix) {
    // Allocated only when empty; the contents are overwritten on the next line.
    SetTorseRotateMatrix(std::make_shared<Matrix3>());
  }
  *mTorseRotateMatrix = mOperateMatrix.GetRotateZ(yaw);
}

// ---- foot points ----

void Player::GetLFootHead_Location(float& x, float& y, float& z) {
  Matrix4 toe;
  // The three-offset SetMatrix builds the last link, with 0.08 along x in the foot frame.
  mOperateMatrix.SetMatrix(0.08f, 0.0f, 0.0f, toe);
  // Needs mTorseGlobalTMatrix and the leg link members to be set first. The full product is stored
  // in mLFootGlobalTMatrix.
  ChainPoint(mOperateMatrix, mTorseGlobalTMatrix,
             {&mHip1LTMatrix, &mHip2LTMatrix, &mThighLTMatrix, &mShankLTMatrix, &mAnkleLTMatrix,
              &mFootLTMatrix, &toe},
             mLFootGlobalTMatrix, x, y, z);
}

// Mirror of the left toe chain through the right-side link members, stored in mRFootGlobalTMatrix.
void Player::GetRFootHead_Location(float& x, float& y, float& z) {
  Matrix4 toe;
  mOperateMatrix.SetMatrix(0.08f, 0.0f, 0.0f, toe);
  ChainPoint(mOperateMatrix, mTorseGlobalTMatrix,
             {&mHip1RTMatrix, &mHip2RTMatrix, &mThighRTMatrix, &mShankRTMatrix, &mAnkleRTMatrix,
              &mFootRTMatrix, &toe},
             mRFootGlobalTMatrix, x, y, z);
}

void Player::GetLFootHead_LocationForZreo(float& x, float& y, float& z) {
  // Starts at identity and ends at the rotation-only foot, giving the point relative to the first
  // hip joint with no torso, sole offset or toe. It writes the same member as the toe chain, so
  // whichever call runs last decides mLFootGlobalTMatrix.
  ChainPoint(mOperateMatrix, Identity4(),
             {&mHip1LTMatrix, &mHip2LTMatrix, &mThighLTMatrix, &mShankLTMatrix, &mAnkleLTMatrix,
              &mFootRotateLTMatrix},
             mLFootGlobalTMatrix, x, y, z);
}

void Player::GetRFootHead_LocationForZreo(float& x, float& y, float& z) {
  ChainPoint(mOperateMatrix, Identity4(),
             {&mHip1RTMatrix, &mHip2RTMatrix, &mThighRTMatrix, &mShankRTMatrix, &mAnkleRTMatrix,
              &mFootRotateRTMatrix},
             mRFootGlobalTMatrix, x, y, z);
}

// Both calls write the same x, y, z, so only the right foot's values remain, and those are
// discarded. The lasting effect is the two updated foot global matrices.
void Player::TestGetFootHead_LocationForZreo() {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  GetLFootHead_LocationForZreo(x, y, z);
  GetRFootHead_LocationForZreo(x, y, z);
}

FlagLocation Player::GetFlagFromTMatrix(const Matrix4& m) const {
  return FlagLocation{m[0][3], m[1][3], m[2][3]};
}

// ---- mass point and test helpers ----

FlagLocation Player::CalCentroidLocation() const {
  const OperateMatrix& om = mOperateMatrix;
  // Head and arm frames are composed outward from the torso: neck·head, then shoulder·upper
  // arm·elbow·lower arm on each side.
  const Matrix4 head = om.Muti(mNeckTMatrix, mHeadTMatrix);
  const Matrix4 laj2 = om.Muti(mLaj1TMatrix, mLaj2TMatrix);
  const Matrix4 raj2 = om.Muti(mRaj1TMatrix, mRaj2TMatrix);
  const Matrix4 laj3 = om.Muti(laj2, mLaj3TMatrix);
  const Matrix4 raj3 = om.Muti(raj2, mRaj3TMatrix);
  const Matrix4 laj4 = om.Muti(laj3, mLaj4TMatrix);
  const Matrix4 raj4 = om.Muti(raj3, mRaj4TMatrix);
  // Each segment's mass is taken at its joint's origin, carried into the torso frame.
  const std::pair<const Matrix4*, float> segments[] = {
      {&mNeckTMatrix, 0.05f}, {&head, 0.35f},  {&mLaj1TMatrix, 0.07f}, {&mRaj1TMatrix, 0.07f},
      {&laj2, 0.15f},         {&raj2, 0.15f},  {&laj3, 0.035f},        {&raj3, 0.035f},
      {&laj4, 0.2f},          {&raj4, 0.2f}};
  FlagLocation sum;
  for (const auto& [frame, mass] : segments) {
    sum = sum + GetFlagFromTMatrix(*frame) * mass;
  }
  // The weighted sum is divided by the fixed total 2.42. For example, a single 0.35 weight at x =
  // 0.1 adds 0.1·0.35/2.42 ≈ 0.0145 to the result's x.
  return sum / 2.42f;
}

void Player::TestWalkAngleSuccess(const LegWalkAngle& left, const LegWalkAngle& right) const {
  // Both chains are built and dropped: a check of the solver's answer by eye in a debugger.
  Matrix4 l[6];
  Matrix4 r[6];
  GetTMatrix_Hip1L(l[0], left.mLj1);
  GetTMatrix_Hip1R(r[0], right.mLj1);
  GetTMatrix_Hip2(l[1], r[1], left.mLj2, right.mLj2);
  GetTMatrix_Thigh(l[2], r[2], left.mLj3, right.mLj3);
  GetTMatrix_Shank(l[3], r[3], left.mLj4, right.mLj4);
  GetTMatrix_Ankle(l[4], r[4], left.mLj5, right.mLj5);
  GetTMatrix_Foot(l[5], r[5], left.mLj6, right.mLj6);
  // Both products start at identity and multiply the six links in order. lt and rt end as
  // hip-to-foot transforms without sole offset or torso.
  Matrix4 lt = Identity4();
  Matrix4 rt = Identity4();
  for (int i = 0; i < 6; ++i) {
    lt = mOperateMatrix.Muti(lt, l[i]);
    rt = mOperateMatrix.Muti(rt, r[i]);
  }
}

void Player::TestMatrix(const Matrix3& /*m*/) const {}

void Player::TestMatrix(const Matrix4& /*m*/) const {}

void Player::TestCurrentAngle() const {
  // Neck and head first, then the leg joints alternating left and right joint by joint, then the
  // arms.
  static constexpr JointID kOrder[] = {hj1,  hj2,  llj1, rlj1, llj2, rlj2, llj3, rlj3,
                                       llj4, rlj4, llj5, rlj5, llj6, rlj6, laj1, raj1,
                                       laj2, raj2, laj3, raj3, laj4, raj4};
  for (const JointID id : kOrder) {
    const char* separator = "~~~~~~~~~~~~";
    // A different separator follows hj2 and rlj6, closing the head and leg groups. The separator
    // after llj1 differs only in its last character.
    if (id == hj2 || id == rlj6) {
      separator = "uuuuuuuuuuuu";
    } else if (id == llj1) {
      separator = "~~~~~~~~~~~`";
    }
    std::cout << JointAngle(mHingeJointMap, id) << separator;
  }
  // All angles print on one line, which is ended and flushed here.
  std::cout << std::endl;
}
