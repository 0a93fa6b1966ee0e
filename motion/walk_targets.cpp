// This cycle's foot and torso targets, in the frame of the support foot (origin on the
// ground below its ankle, x forward, y left, z up).
#include <cmath>

#include "motion/walk.h"

namespace {

// The swing ankle: lifted from the first cycle to the one before landing, moving at constant
// speed from about minus the support foot's offset to the landing point.
FlagLocation SwingAnkle(int k, int ntc, int h, float px, float py, float lift) {
  if (k == ntc) {
    return FlagLocation{Walk::pxn_1, Walk::pyn_1, ankleHeight};
  }
  // The very first step after a restart from count 0 starts with both feet side by side:
  // the swing foot stays down until mid-step.
  if (Walk::stepCount == 1 && k <= h) {
    return FlagLocation{0.0f, 0.11f, k < h ? ankleHeight : lift + ankleHeight};
  }
  const float ky = (Walk::pyn_1 + py) / (ntc - 1);
  const float y = (k - 1) * ky - py + ky / 2;
  float x;
  if (k <= h) {
    const float perCycle = static_cast<float>(-px / (h - 0.5));
    x = (h - k) * perCycle;
  } else {
    const float perCycle = static_cast<float>(Walk::pxn_1 / (h - 0.5));
    x = (k - h) * perCycle;
  }
  return FlagLocation{x, y, lift + ankleHeight};
}

}  // namespace

void Walk::GetTorseAndAnkle(FootLocationAndAngle& left, FootLocationAndAngle& right,
                            FlagLocation& torso) const {
  const int k = oneStepCount;
  const int ntc = CyclesPerStep();
  const int h = ntc / 2;
  const float lift = mFootLiftHeight;
  const bool leftSwings = stepCount % 2 == 1;

  // The support foot as seen from the swing foot's start, in the support foot's heading.
  const float c = AngleToArc(Scurrent.mZ);
  const float px = pxn * std::cos(-c) - pyn * std::sin(-c);
  const float py = pxn * std::sin(-c) + pyn * std::cos(-c);

  const FlagLocation support{0.0f, 0.0f, ankleHeight};
  const FlagLocation swing = SwingAnkle(k, ntc, h, px, py, lift);

  // The swing foot turns from 0 to the coming turn, the support foot from the previous turn
  // back to 0, spread over the step's nominal (untruncated) cycle count.
  const double cyclesPerStep = static_cast<double>(Tsup) / 0.02;
  const float swingYaw = static_cast<float>(Slatter.mZ / cyclesPerStep * k);
  const float supportYaw = static_cast<float>(Scurrent.mZ - Scurrent.mZ / cyclesPerStep * k);

  FootLocationAndAngle& swingFoot = leftSwings ? left : right;
  FootLocationAndAngle& supportFoot = leftSwings ? right : left;
  swingFoot.mLocation = swing;
  swingFoot.mAngle.mZ = swingYaw;
  supportFoot.mLocation = support;
  supportFoot.mAngle.mZ = supportYaw;

  const float w = AngleToArc(supportYaw);
  torso = FlagLocation{centroidLocationx + TorseToZmp * std::cos(w),
                       centroidLocationy + TorseToZmp * std::sin(w), torseHeight};

  const float lifted = lift + ankleHeight;
  if (left.mLocation.mZ == lifted) {
    Isleftfootup = true;
  }
  if (right.mLocation.mZ == lifted) {
    Isleftfootup = false;
  }
}
