// Balance judgement from the two foot force readings, and the clearing of readings that
// did not come with the current message.
#include <cmath>

#include "foundation/mytime.h"
#include "model/player.h"

namespace {

// Half the sole's length and width, metres: a contact point beyond them means the foot is
// tipping over its edge.
constexpr double kContactLimitX = 0.041;
constexpr double kContactLimitY = 0.081;
// Degrees a force may lean away from the vertical and still count as standing.
constexpr double kLeanLimit = 3.0;

double LeanDegrees(float side, float vertical) { return ArcToAngle(std::atan2(side, vertical)); }

bool Upright(const FRPFlagLocation& foot) {
  return std::fabs(LeanDegrees(foot.mForce.mX, foot.mForce.mZ)) < kLeanLimit &&
         std::fabs(LeanDegrees(foot.mForce.mY, foot.mForce.mZ)) < kLeanLimit;
}

bool ContactInside(const FRPFlagLocation& foot) {
  return std::fabs(static_cast<double>(foot.mContact.mX)) < kContactLimitX &&
         std::fabs(static_cast<double>(foot.mContact.mY)) < kContactLimitY;
}

// A reading that did not arrive with the current message no longer bears any load.
void ClearIfStale(FRPFlagLocation& foot) {
  if (std::fabs(static_cast<double>(foot.mTime - MyTime::totalTime)) > 0.0001) {
    ::SetFlagLocation(foot.mForce, 0.0f, 0.0f, 0.0f);
  }
}

}  // namespace

bool Player::JudgeStable() const {
  if (!(std::fabs(static_cast<double>(mRFootFRP.mTime - mLFootFRP.mTime)) < 0.001)) {
    return false;
  }
  if (!ContactInside(mRFootFRP) || !ContactInside(mLFootFRP)) {
    return false;
  }
  return Upright(mRFootFRP) && Upright(mLFootFRP);
}

FlagLocation Player::GetZMPLoaction() {
  ClearIfStale(mRFootFRP);
  ClearIfStale(mLFootFRP);

  const float rightLoad = mRFootFRP.mForce.mZ;
  const float leftLoad = mLFootFRP.mForce.mZ;
  const float load = rightLoad + leftLoad;
  FlagLocation centre;
  // With both forces cleared there is no pressure to centre; the origin stands in.
  if (load != 0.0f) {
    centre.mX = (mRFootFRP.mContact.mX * rightLoad + mLFootFRP.mContact.mX * leftLoad) / load;
    centre.mY = (mRFootFRP.mContact.mY * rightLoad + mLFootFRP.mContact.mY * leftLoad) / load;
  }
  return centre;
}
