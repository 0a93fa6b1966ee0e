// The head scan, the keeper catch, the keyframe turns, the steps in place, the short side
// steps and the slow keyframe walk: each plays its keyframe table, one keyframe call per
// cycle. The turns and the rotating side steps aim the neck in their last keyframe, and the
// steps take a shift of their last left hip pitch.
#include <array>
#include <cstddef>

#include "motion/action.h"
#include "motion/keyframes_library.h"

namespace {

constexpr std::size_t kNeckYawColumn = 1;        // he1 in pose order
constexpr std::size_t kLeftHipPitchColumn = 14;  // lle3 in pose order

// One call of frames with one target of the last keyframe set by the caller. The executor
// reads a keyframe's targets only in that keyframe's first call, so the value given then is
// the one that counts.
template <std::size_t N>
bool RunWithLastTarget(Action& action, const std::array<KeyFrame, N>& frames, std::size_t column,
                       double target, int& phase, std::stringstream& reply, int& counter) {
  std::array<KeyFrame, N> played = frames;
  played.back().pose[column] = target;
  return action.RunKeyFrames(played, phase, reply, counter);
}

// The neck yaw is asked for in every call, whatever the phase, and used only by the last
// keyframe.
template <std::size_t N>
bool RunAimingNeck(Action& action, const std::array<KeyFrame, N>& frames, int& phase,
                   std::stringstream& reply, int& counter) {
  float yaw = 0.0f;
  action.mHeadVision.GetNeckToOrigin(action.mPlayer, action.mWorldModel, yaw);
  return RunWithLastTarget(action, frames, kNeckYawColumn, yaw, phase, reply, counter);
}

// The shift is added in single precision; a shift of 0 leaves the table's target.
template <std::size_t N>
bool RunShiftedStep(Action& action, const std::array<KeyFrame, N>& frames, float x, int& phase,
                    std::stringstream& reply, int& counter) {
  const float target = x + static_cast<float>(frames.back().pose[kLeftHipPitchColumn]);
  return RunWithLastTarget(action, frames, kLeftHipPitchColumn, target, phase, reply, counter);
}

}  // namespace

bool Action::ActionHeadRotate(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kHeadRotateFrames, mHeadRotatePhase, reply, counter);
}

bool Action::ActionKeeperCatch(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kKeeperCatchFrames, mKeeperCatchPhase, reply, counter);
}

bool Action::ActionTurnLeft(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kTurnLeftFrames, mTurnLeftPhase, reply, counter);
}

bool Action::ActionTurnRight(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kTurnRightFrames, mTurnRightPhase, reply, counter);
}

bool Action::ActionTurnLeft_30(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kTurnLeft30Frames, mTurnLeft30Phase, reply, counter);
}

bool Action::ActionTurnRight_30(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kTurnRight30Frames, mTurnRight30Phase, reply, counter);
}

bool Action::ActionStep(std::stringstream& reply, int& counter, float x) {
  return RunShiftedStep(*this, kStepFrames, x, mStepPhase, reply, counter);
}

bool Action::ActionStepFast(std::stringstream& reply, int& counter, float x) {
  return RunShiftedStep(*this, kStepFastFrames, x, mStepFastPhase, reply, counter);
}

bool Action::ActionBackStep(std::stringstream& reply, int& counter, float x) {
  return RunShiftedStep(*this, kBackStepFrames, x, mBackStepPhase, reply, counter);
}

bool Action::ActionBeamRight(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kBeamRightFrames, mBeamRightPhase, reply, counter);
}

bool Action::ActionBeamLeft(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kBeamLeftFrames, mBeamLeftPhase, reply, counter);
}

bool Action::ActionBeamRightRotate(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kBeamRightRotateFrames, mBeamRightRotatePhase, reply, counter);
}

bool Action::ActionBeamLeftRotate(std::stringstream& reply, int& counter) {
  return RunAimingNeck(*this, kBeamLeftRotateFrames, mBeamLeftRotatePhase, reply, counter);
}

bool Action::ActionBeamRightCircle(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kBeamRightCircleFrames, mBeamRightCirclePhase, reply, counter);
}

bool Action::ActionBeamLeftCircle(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kBeamLeftCircleFrames, mBeamLeftCirclePhase, reply, counter);
}

bool Action::ActionWalk(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kWalkFrames, mWalkPhase, reply, counter);
}
