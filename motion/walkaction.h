// The gait front end of the walking motions: one walking mode per operation, each advancing
// the class-wide gait by one cycle and turning its foot and torso targets into the two legs'
// joint angles through the body model's leg solver.
#pragma once

#include "foundation/flaglocation.h"
#include "model/player.h"
#include "motion/walk.h"

class WalkAction {
 public:
  WalkAction();
  ~WalkAction();

  // Each operation: restart the gait first when tempBool is set, run its step driver for
  // this cycle, solve both legs for the targets, set cycles to 1 (the keyframe length that
  // carries the angles) and return the new tempBool: true in the cycle that completes a
  // gait unit (or a stop).
  bool CalStepAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles, Player player);
  bool CalStepEndAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles, Player player);
  bool CalRotateAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles, Player player);
  bool CalBeanCircleAngle(LegWalkAngle& left, LegWalkAngle& right, int& cycles, Player player);
  bool CalKickBeamStep(LegWalkAngle& left, LegWalkAngle& right, int& cycles, Player player);

  // A step pattern that takes the turn on the foot opposite to its side; no walking mode
  // uses it.
  void SetWalkSlatter(float x, float y, float a);

  Player mPlayer;  // never used by the gait code
  Walk mWalk;

  // True: the last gait unit is complete and the next operation restarts the gait. The
  // decision clears it in the completing cycle to keep a walk going.
  static inline bool tempBool = true;
};
