// Player record: construction, the joint-name table and the scene command.
#include "model/player.h"

#include <cmath>
#include <utility>

Player::Player() = default;

Player::Player(const std::string& unum) : mUnum(unum) {
  SetupJointIDMap();
  // Hip-pitch-to-knee span from the shank link offset (0.005 forward, 0.12 down): sqrt(0.000025 +
  // 0.0144) ≈ 0.1201 m; the shank length below is the 0.1 m ankle drop.
  mThighLength = std::sqrt(0.005 * 0.005 + 0.12 * 0.12);
  mShankLength = std::sqrt(0.0 * 0.0 + 0.1 * 0.1);

  mTorseRotateMatrix = std::make_shared<Matrix3>();
  mOperateMatrix.SetNormalMatrix(*mTorseRotateMatrix);
  // The gyro alias points at the same matrix, so a write through either member changes what the
  // other reads.
  mGYRRotateMatrix = mTorseRotateMatrix;
  mOperateMatrix.SetNormalMatrix(mHeadRotateMatrix);
  for (Matrix4* transform :
       {&mHeadGlobalTMatrix, &mHeadTMatrix, &mNeckTMatrix, &mTorseGlobalTMatrix,
        &mHip1LTMatrix, &mHip1RTMatrix, &mHip2LTMatrix, &mHip2RTMatrix, &mThighLTMatrix,
        &mThighRTMatrix, &mShankLTMatrix, &mShankRTMatrix, &mAnkleLTMatrix, &mAnkleRTMatrix,
        &mFootLTMatrix, &mFootRTMatrix, &mFootRotateLTMatrix, &mFootRotateRTMatrix,
        &mLaj1TMatrix, &mRaj1TMatrix, &mLaj2TMatrix, &mRaj2TMatrix, &mLaj3TMatrix,
        &mRaj3TMatrix, &mLaj4TMatrix, &mRaj4TMatrix, &mLFootGlobalTMatrix,
        &mRFootGlobalTMatrix}) {
    mOperateMatrix.SetMatrix(0.0f, 0.0f, 0.0f, *transform);
  }
  // Only the eye transform gets a 0.005 offset; CaculateTorse_Location chains neck, head and eye
  // to get from the camera back to the torso.
  mOperateMatrix.SetMatrix(0.0f, 0.0f, 0.005f, mEyeTMatrix);

  // Offsets as the robot model gives them: a to the right, b forward, c up.
  SetFlagLocation(mHeadLinkOffset, 0.0f, 0.0f, 0.06f);
  SetFlagLocation(mNeckLinkOffset, 0.0f, 0.0f, 0.09f);
  // The axes swap: (-0.055, -0.01, -0.115) is stored as (-0.01, 0.055, -0.115), so the left hip
  // sits 0.055 m to the left, 0.01 m back and 0.115 m down.
  SetFlagLocation(mHip1LLinkOffset, -0.055f, -0.01f, -0.115f);
  SetFlagLocation(mHip1RLinkOffset, 0.055f, -0.01f, -0.115f);
  SetFlagLocation(mHip2LinkOffset, 0.0f, 0.0f, 0.0f);
  SetFlagLocation(mThighLinkOffset, 0.0f, 0.0f, 0.0f);
  SetFlagLocation(mShankLinkOffset, 0.0f, 0.005f, -0.12f);
  SetFlagLocation(mAnkleLinkOffset, 0.0f, 0.0f, -0.1f);
  SetFlagLocation(mFootLinkOffset, 0.0f, 0.03f, -0.035f);
  SetFlagLocation(mShoulderLLinkOffset, -0.098f, 0.0f, 0.075f);
  SetFlagLocation(mShoulderRLinkOffset, 0.098f, 0.0f, 0.075f);
  SetFlagLocation(mUpperArmLLinkOffset, 0.0f, 0.0f, 0.0f);
  SetFlagLocation(mUpperArmRLinkOffset, 0.0f, 0.0f, 0.0f);
  SetFlagLocation(mElbowLLinkOffset, 0.0f, 0.09f, 0.009f);
  SetFlagLocation(mElbowRLinkOffset, 0.0f, 0.09f, 0.009f);
  SetFlagLocation(mLowerArmLinkOffset, 0.0f, 0.0f, 0.0f);
  // The spare shank and ankle offsets repeat the leg's knee and ankle offsets.
  SetFlagLocation(mSpareShankLinkOffset, 0.0f, 0.005f, -0.12f);
  SetFlagLocation(mSpareAnkleLinkOffset, 0.0f, 0.0f, -0.1f);
}

std::string Player::Init() const { return "(scene rsg/agent/nao/nao.rsg)"; }

void Player::SetupJointIDMap() {
  static constexpr std::pair<const char*, JointID> kJoints[] = {
      {"hj1", hj1},   {"hj2", hj2},   {"llj1", llj1}, {"rlj1", rlj1}, {"llj2", llj2},
      {"rlj2", rlj2}, {"llj3", llj3}, {"rlj3", rlj3}, {"llj4", llj4}, {"rlj4", rlj4},
      {"llj5", llj5}, {"rlj5", rlj5}, {"llj6", llj6}, {"rlj6", rlj6}, {"laj1", laj1},
      {"raj1", raj1}, {"laj2", laj2}, {"raj2", raj2}, {"laj3", laj3}, {"raj3", raj3},
      {"laj4", laj4}, {"raj4", raj4}};
  // Clearing first means that after any call the map holds exactly these 22 perceptor names.
  mJointIDMap.clear();
  for (const auto& [name, id] : kJoints) {
    mJointIDMap[name] = id;
  }
}

// Example: a = 1, b = 2, c = 3 is stored as (2, -1, 3).
void Player::SetFlagLocation(FlagLocation& location, float a, float b, float c) {
  ::SetFlagLocation(location, b, -a, c);
}

void Player::SetFlagLocation1(FlagLocation& location, float a, float b, float c) {
  ::SetFlagLocation(location, a, b, c);
}

void Player::SetTorseRotateMatrix(std::shared_ptr<Matrix3> orientation) {
  // Both members are re-pointed; moving only the torso one would leave the gyro alias on the old
  // matrix.
  mTorseRotateMatrix = std::move(orientation);
  mGYRRotateMatrix = mTorseRotateMatrix;
}
