// The decision states: one step per cycle of the player's current activity, with the
// driver's own poses and the hand-overs between motions and tactics.
#include <array>
#include <climits>
#include <cstdint>

#include "decision/behavior.h"
#include "decision/strategy.h"
#include "model/cornerflag.h"
#include "motion/keyframes_standup.h"
#include "motion/walk.h"
#include "motion/walkaction.h"

namespace {

// Every joint near zero, taken before each beam. Exact zeros would hold the joints where
// they are, so the pose says 0.0001 instead.
constexpr std::array<double, 22> kZeroPose{
    //      he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
       -30.0001,  0.0001,  0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001, -0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,   0.001};

// The keeper's way back from the catch before it stops and decides again.
constexpr std::array<double, 22> kCatchRecoveryPose{
    //      he2      he1     lae1     rae1     lae2     rae2     lae3     rae3     lae4     rae4     lle1     rle1     lle2     rle2     lle3     rle3     lle4     rle4     lle5     rle5     lle6     rle6
         0.0001,  0.0001,      90,      90,  0.0001, -0.0001,     -90,      90, -0.0001,  0.0001,   0.001,   0.001,   0.001,   0.001, -0.0001, -0.0001,  0.0001,  0.0001, -0.0001, -0.0001,  0.0001,   0.001};

constexpr int kStandHoldCycles = 40;  // the stand hold's nominal length, cycles
// The joint that arrives last in the stand pose (left shoulder pitch) and its sensed target.
constexpr int kSlowestJoint = Player::laj1;
constexpr float kSlowestJointTarget = -120.0f;
constexpr float kGaitSupportTime = 0.2f;  // seconds, single support of a restarted gait

// waitCount plus the cycles the slowest joint still needs. The extension can be the
// smallest int, and a hold cut short by a play mode keeps its extension for the next
// one, so the sum may leave the int range; the hold then ends at its nominal length.
int ExtendedHold(int hold, int extension) {
  const std::int64_t sum = static_cast<std::int64_t>(hold) + extension;
  if (sum > INT_MAX || sum < INT_MIN) {
    return kStandHoldCycles;
  }
  return static_cast<int>(sum);
}

std::string AllStopMessage() {
  return Action::TranslateAngleToMsg(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0);
}

}  // namespace

void Behavior::StepState(std::stringstream& reply, Strategy& strategy, Player& player,
                         const WorldModel& wm) {
  switch (mState) {
    case 12:
      mState = mAction->ActionState(12, 0, reply, kZeroPose, mCount, 20);
      break;
    case 0:
      StepBeam(reply, player, wm.mPlayMode);
      break;
    case 1:
      StepStandHold(reply);
      break;
    case 6:
      StepStandTransition(reply, strategy);
      break;
    case 8:
      StepStopAndDecide(reply, strategy);
      break;
    case 9:
    case 47:
      StepWalk(reply, strategy);
      break;
    case 33:
    case 41:
      StepMotionThenDecide(&Action::ActionWalkStepAIEnd, reply, strategy);
      break;
    case 34:
      StepTurn(reply, strategy);
      break;
    case 35:
      StepMotionThenDecide(&Action::ActionWalkBeamCircle, reply, strategy);
      break;
    case 36:
      StepHeadSearch(reply, strategy, player, wm);
      break;
    case 27:
    case 28:
      StepMotion(mState == 27 ? &Action::ActionStandFaceFloor : &Action::ActionStandFaceSky,
                 reply, 6);
      if (mState == 6) {
        mStandCycles = 10;  // a player that has just stood up needs a shorter transition
      }
      break;
    case 29:
      StepStumble(&Action::ActionStumble_Left, reply, strategy);
      break;
    case 30:
      StepStumble(&Action::ActionStumble_Right, reply, strategy);
      break;
    case 43:
      StepMotion(&Action::ActionKeeperCatch, reply, 44);
      break;
    case 44:
      mState = mAction->ActionState(44, 8, reply, kCatchRecoveryPose, mCount, 10);
      break;
    case 45:
      mState = mAction->ActionState(45, 46, reply, kStandPose, mCount, 10);
      break;
    case 46:
      StepLookAround(reply, strategy, player, wm);
      break;
    case 49:
      StepMotion(&Action::ActionKickLeftFlyBall, reply, 8);
      break;
    case 50:
      StepMotion(&Action::ActionKickRightFlyBall, reply, 8);
      break;
    default:
      break;
  }
}

void Behavior::StepBeam(std::stringstream& reply, Player& player, const std::string& playMode) {
  const std::string beam = BeamCommand(playMode);
  reply << beam;
  // The beam places the player upright and facing its kick-off direction, whatever the
  // gyro made of the fall or the walk before. A player beamed turned (number 9 kicks off
  // turned by -60 degrees) starts from that turn: every landmark fix is made with this
  // heading, so a heading of 0 would put it metres from where it stands.
  if (player.mTorseRotateMatrix) {
    const float turn = BeamTurn(beam);
    if (turn == 0.0f) {
      mMatrix.SetNormalMatrix(*player.mTorseRotateMatrix);
    } else {
      player.SetGYRTMatrix_Torse(turn);
    }
  }
  if (mCount > 1) {
    mCount = 0;
    mState = 1;
  }
  mAction->SetTempAngleChangleInit();
}

void Behavior::StepStandHold(std::stringstream& reply) {
  if (mCount == kStandHoldCycles) {
    // Hold on until the slowest joint has arrived, and have the gait start afresh.
    waitCount = ExtendedHold(waitCount,
                             mAction->JudgeNonWaitCircle(kSlowestJoint, kSlowestJointTarget));
    Walk::SetFootFirst(true, kGaitSupportTime);
  }
  if (mCount <= kStandHoldCycles) {
    mState = mAction->ActionState(1, 8, reply, kStandPose, mCount, waitCount);
  } else if (mCount == waitCount) {
    mState = 8;
    mCount = 0;
  }
  if (mState == 8) {
    waitCount = kStandHoldCycles;
  }
}

void Behavior::StepStandTransition(std::stringstream& reply, Strategy& strategy) {
  mState = mAction->ActionState(6, 8, reply, kStandPose, mCount, mStandCycles);
  if (mState == 6) {
    return;
  }
  mStandCycles = 20;
  // A lost heading is re-established while the player stands still. After a stand-up that
  // failed it lies instead, and the look-around would only hold off the next attempt by two
  // seconds each time: the stop decides, and the fall test starts the stand-up again.
  if (Player::s_ISErrorGYR && strategy.JudgeStumble() == 0) {
    mCount = 0;
    mState = 45;
  }
}

void Behavior::StepStopAndDecide(std::stringstream& reply, Strategy& strategy) {
  mAction->SetTempAngleChangleInit();
  reply << AllStopMessage();
  if (mCount == 2) {
    mState = strategy.JudgeState_B();
    mCount = 0;
    mAction->SetTempAngleChangleInit();
    Walk::SetFootFirst(true, kGaitSupportTime);
  }
}

void Behavior::StepWalk(std::stringstream& reply, Strategy& strategy) {
  strategy.JudgeWalkStepOffsetAngle();
  if (!mAction->ActionWalkStepAI(reply, mCount)) {
    return;
  }
  const int decision = strategy.JudgeState_B();
  // The next gait unit follows on without a restart.
  WalkAction::tempBool = false;
  if (decision != mState) {
    mState = 33;
    Walk::initStepCount = Walk::stepCount;
  }
}

void Behavior::StepTurn(std::stringstream& reply, Strategy& strategy) {
  if (!mAction->ActionWalkRotate(reply, mCount)) {
    return;
  }
  mState = strategy.JudgeState_B();
  // A turn always comes to a stop before a walk starts.
  if (mState == 9) {
    mState = 41;
    Walk::rotateAngle = 0.0f;
  }
}

void Behavior::StepHeadSearch(std::stringstream& reply, Strategy& strategy, Player& player,
                              const WorldModel& wm) {
  float neckYaw = 0.0f;
  const bool ballFound = mHeadVision.GetNeckAngle(player, wm, neckYaw);
  std::array<double, 22> pose = kStandPose;
  pose[1] = neckYaw;
  mState = mAction->ActionState(36, 36, reply, pose, mCount, 4);
  const bool evenCount = mCount % 2 == 0;
  if (ballFound && evenCount) {
    mState = 8;
    mCount = 0;
  }
  // Getting up comes before anything the found ball would start.
  const int fallen = strategy.JudgeStumble();
  if (fallen != 0 && evenCount) {
    mState = fallen;
  }
}

void Behavior::StepLookAround(std::stringstream& reply, Strategy& strategy, Player& player,
                              const WorldModel& wm) {
  if (!mAction->ActionHeadRotate(reply, mCount)) {
    return;
  }
  // Still-head sightings taken while wobbling are no base for a new heading; the request
  // stays and the next stand transition comes back here. The player came here standing,
  // but a ball or another robot may have knocked it over during the stand hold or the
  // head's sweep, and a lying robot's feet rest in the air and read as stable: the new
  // heading is written as an upright orientation, and a lying player that believed itself
  // upright would never try to get up again.
  if (player.JudgeStable() && strategy.JudgeStumble() == 0) {
    GetLocationWithoutGYR(wm, player);
    Player::s_ISErrorGYR = false;
  }
  mCount = 0;
  mState = 8;
}

void Behavior::StepMotion(bool (Action::*motion)(std::stringstream&, int&),
                          std::stringstream& reply, int next) {
  if ((mAction.get()->*motion)(reply, mCount)) {
    mState = next;
  }
}

void Behavior::StepStumble(bool (Action::*motion)(std::stringstream&, int&),
                           std::stringstream& reply, Strategy& strategy) {
  if (!(mAction.get()->*motion)(reply, mCount)) {
    return;
  }
  // The tipping reaction neither stands a robot up nor rolls it over: one that still lies on
  // its side afterwards would be sent back into it by every decision, for good. It gets up
  // with the stand-up of the face its forward axis leans to.
  const int stumble = strategy.JudgeStumble();
  if (stumble == 29 || stumble == 30) {
    mState = strategy.mPlayer.TorsoVertical().mX < 0.0f ? 27 : 28;
  } else {
    mState = 8;
  }
}

void Behavior::StepMotionThenDecide(bool (Action::*motion)(std::stringstream&, int&),
                                    std::stringstream& reply, Strategy& strategy) {
  if ((mAction.get()->*motion)(reply, mCount)) {
    mState = strategy.JudgeState_B();
  }
}
