// Stand-ups from lying face up and face down, the two stumble reactions, and two further
// stand-ups. The live stand-ups hold their final stand pose until the left shoulder, the
// slowest joint to get there, is due to arrive.
#include <climits>
#include <cstdint>

#include "motion/action.h"
#include "motion/keyframes_standup.h"

namespace {

// The stand pose's left shoulder pitch as the executor compares it with the sensed angle.
constexpr float kStandShoulderTarget = -120.0f;

constexpr int kFaceSkyHoldPhase = 5;
constexpr int kFaceFloorSavePhase = 3;
constexpr int kFaceFloorResendPhase = 4;
constexpr int kFaceFloorHoldPhase = 6;

constexpr const KeyFrame& FrameOf(std::span<const KeyFrame> frames, int phase) {
  for (const KeyFrame& frame : frames) {
    if (frame.phase == phase) {
      return frame;
    }
  }
  return frames.front();
}

// The wait estimate may be the smallest int; a stand-up resumed in its hold adds it again,
// so the end cycle is kept at the int limits instead of wrapping.
int AddClamped(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > INT_MAX) {
    return INT_MAX;
  }
  if (sum < INT_MIN) {
    return INT_MIN;
  }
  return static_cast<int>(sum);
}

// One call of a stand-up's final stand keyframe, nominally nominalCycles long. In the call
// that reaches the nominal end the keyframe is lengthened by the cycles the left shoulder
// still needs; the extra cycles send nothing, and the last of them moves on without a
// keyframe end. Works on action.mCounter, which the caller has loaded.
void HoldStandPose(Action& action, const KeyFrame& frame, int nominalCycles, int& phase,
                   int& endCycles, std::stringstream& reply) {
  if (action.mCounter == nominalCycles) {
    endCycles = AddClamped(endCycles,
                           action.JudgeNonWaitCircle(Player::laj1, kStandShoulderTarget));
  }
  if (action.mCounter <= nominalCycles) {
    phase = action.ActionState(frame.phase, frame.nextPhase, reply, frame.pose, action.mCounter,
                               endCycles);
  } else if (action.mCounter == endCycles) {
    phase = frame.nextPhase;
    action.mCounter = 0;
  }
}

}  // namespace

bool Action::ActionStandFaceSky(std::stringstream& reply, int& counter) {
  if (mStandFaceSkyPhase != kFaceSkyHoldPhase) {
    const bool finished = RunKeyFrames(kStandFaceSkyFrames, mStandFaceSkyPhase, reply, counter);
    if (finished) {
      mStandFaceSkyEndCycles = StandUpFaceSkyCircle;
    }
    return finished;
  }
  mCounter = counter;
  HoldStandPose(*this, FrameOf(kStandFaceSkyFrames, kFaceSkyHoldPhase), StandUpFaceSkyCircle,
                mStandFaceSkyPhase, mStandFaceSkyEndCycles, reply);
  counter = mCounter;
  return false;
}

bool Action::ActionStandFaceFloor(std::stringstream& reply, int& counter) {
  switch (mStandFaceFloorPhase) {
    case kFaceFloorSavePhase:
      RunKeyFrames(kStandFaceFloorFrames, mStandFaceFloorPhase, reply, counter);
      mSavedStreamText = reply.str();
      return false;
    case kFaceFloorResendPhase:
      // Keyframe 3's last push goes out once more before the legs fold under.
      mCounter = 0;
      counter = mCounter;
      mStandFaceFloorPhase = kFaceFloorResendPhase + 1;
      reply << mSavedStreamText;
      return false;
    case kFaceFloorHoldPhase:
      mCounter = counter;
      HoldStandPose(*this, FrameOf(kStandFaceFloorFrames, kFaceFloorHoldPhase),
                    StandUpFaceFloorCircle, mStandFaceFloorPhase, mStandFaceFloorEndCycles, reply);
      counter = mCounter;
      if (mStandFaceFloorPhase != 0) {
        return false;
      }
      mStandFaceFloorEndCycles = StandUpFaceFloorCircle;
      return true;
    default:
      return RunKeyFrames(kStandFaceFloorFrames, mStandFaceFloorPhase, reply, counter);
  }
}

bool Action::ActionStumble_Left(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kStumbleLeftFrames, mStumbleLeftPhase, reply, counter);
}

bool Action::ActionStumble_Right(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kStumbleRightFrames, mStumbleRightPhase, reply, counter);
}

bool Action::ActionStandUpForward(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kStandUpForwardFrames, mStandUpForwardPhase, reply, counter);
}

bool Action::ActionStandUpBack(std::stringstream& reply, int& counter) {
  return RunKeyFrames(kStandUpBackFrames, mStandUpBackPhase, reply, counter);
}
