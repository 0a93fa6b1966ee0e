// The walking modes: restart rule, one step driver per cycle, and the leg solver.
#include "motion/walkaction.h"

WalkAction::WalkAction() = default;

WalkAction::~WalkAction() = default;

namespace {

// One cycle of one walking mode: restart when the last unit completed, advance the gait,
// and solve both legs for this cycle's targets.
template <typename Restart, typename Driver>
bool RunWalkingMode(const Walk& walk, LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                    const Player& player, Restart restart, Driver driver) {
  if (WalkAction::tempBool) {
    restart();
  }
  WalkAction::tempBool = driver();

  FootLocationAndAngle leftPose;
  FootLocationAndAngle rightPose;
  FlagLocation torso;
  walk.GetTorseAndAnkle(leftPose, rightPose, torso);

  right = player.WalkFromRightFootToTorse(rightPose.mAngle, rightPose.mLocation, torso);
  left = player.WalkFromLeftFootToTorse(leftPose.mAngle, leftPose.mLocation, torso);
  cycles = 1;
  return WalkAction::tempBool;
}

}  // namespace

bool WalkAction::CalStepAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                              Player player) {
  return RunWalkingMode(
      mWalk, left, right, cycles, player, [] { Walk::SetFootFirst(true, 0.16f); },
      [] { return Walk::WalkStepAI(); });
}

bool WalkAction::CalStepEndAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                                 Player player) {
  return RunWalkingMode(
      mWalk, left, right, cycles, player, [] { Walk::SetFootFirst(true, 0.16f); },
      [] { return Walk::WalkStepAIEnd(); });
}

bool WalkAction::CalRotateAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                                Player player) {
  return RunWalkingMode(
      mWalk, left, right, cycles, player, [] { Walk::SetFootFirst(true, 0.08f); },
      [] { return Walk::WalkStepRotate(); });
}

bool WalkAction::CalBeanCircleAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                                    Player player) {
  // Circling restarts at count 2, so its first step swings the left foot and the unit
  // completes at the end of step 4.
  return RunWalkingMode(
      mWalk, left, right, cycles, player, [] { Walk::SetFootFirst(true, 0.12f, 2); },
      [] { return Walk::WalkBeamCircle(); });
}

bool WalkAction::CalKickBeamStep(LegWalkAngle& left, LegWalkAngle& right, int& cycles,
                                 Player player) {
  return RunWalkingMode(
      mWalk, left, right, cycles, player, [] { Walk::SetFootFirst(true, 0.16f); },
      [] { return Walk::WalkKickBeamStep(); });
}

void WalkAction::SetWalkSlatter(float x, float y, float a) {
  const bool leftSwings = Walk::stepCount % 2 == 1;
  if (a > 0) {
    Walk::Slatter = leftSwings ? FlagLocation{x, y, 0.0f} : FlagLocation{x, y, a};
  } else {
    Walk::Slatter = leftSwings ? FlagLocation{x, y, a} : FlagLocation{x, y, 0.0f};
  }
}
