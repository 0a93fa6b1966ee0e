// The motion library: the keyframe executor that turns pose targets into the joint speed
// message, and the whole-body motions built on it. One Action lives for the whole run.
#pragma once

#include <array>
#include <span>
#include <sstream>
#include <string>

#include "decision/headvision.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/keyframe.h"
#include "motion/walk.h"
#include "motion/walkaction.h"

// Lengths in cycles that the stand-up motions' last keyframes return to when they finish.
extern const int StandUpFaceSkyCircle;
extern const int StandUpFaceFloorCircle;

class Action {
 public:
  Action();
  explicit Action(Player player);
  ~Action();

  // Copies this cycle's body and world model into the executor's own; call before any
  // motion runs. Assigned, not rebuilt, so the copies reuse last cycle's storage.
  void SetPlayerInfo(const Player& player, const WorldModel& world);

  // One call of a keyframe: pose p1..p22 in pose order, lasting duration cycles. Returns
  // the phase to store: currentPhase while the keyframe runs, nextPhase in the call that
  // ends it. A target of exactly 0 holds that joint.
  int ActionState(int currentPhase, int nextPhase, std::stringstream& reply, double p1,
                  double p2, double p3, double p4, double p5, double p6, double p7, double p8,
                  double p9, double p10, double p11, double p12, double p13, double p14,
                  double p15, double p16, double p17, double p18, double p19, double p20,
                  double p21, double p22, int& counter, double duration);
  int ActionState(int currentPhase, int nextPhase, std::stringstream& reply,
                  const std::array<double, 22>& pose, int& counter, double duration);
  // A keyframe that sends the all-stop message.
  int ActionState(int currentPhase, int nextPhase, std::stringstream& reply, int& counter,
                  double duration);
  // A keyframe followed by pauseCount cycles of the all-stop message.
  int ActionState(int currentPhase, int nextPhase, std::stringstream& reply, double p1,
                  double p2, double p3, double p4, double p5, double p6, double p7, double p8,
                  double p9, double p10, double p11, double p12, double p13, double p14,
                  double p15, double p16, double p17, double p18, double p19, double p20,
                  double p21, double p22, int& counter, double duration, int pauseCount);

  // Plays one call of a keyframe table with the motion protocol: the row whose phase
  // equals the phase field runs one ActionState call and its result is stored back. True
  // only in the call that ends the last keyframe (nextPhase 0). No matching row: nothing
  // is written and the result is false.
  bool RunKeyFrames(std::span<const KeyFrame> frames, int& phase, std::stringstream& reply,
                    int& counter);

  // Pose in pose order to the joint speed message of one keyframe of duration cycles.
  std::string RelativeTranslateAngleToMsg(double p1, double p2, double p3, double p4, double p5,
                                          double p6, double p7, double p8, double p9,
                                          double p10, double p11, double p12, double p13,
                                          double p14, double p15, double p16, double p17,
                                          double p18, double p19, double p20, double p21,
                                          double p22, double duration);
  // Angle differences in effector order, spread over duration cycles.
  std::string TranslateAngleToMsg_A(double d1, double d2, double d3, double d4, double d5,
                                    double d6, double d7, double d8, double d9, double d10,
                                    double d11, double d12, double d13, double d14, double d15,
                                    double d16, double d17, double d18, double d19, double d20,
                                    double d21, double d22, double duration);
  // Per-cycle changes in effector order, pose signs; no state changes.
  static std::string TranslateAngleToMsg_A(double x1, double x2, double x3, double x4,
                                           double x5, double x6, double x7, double x8,
                                           double x9, double x10, double x11, double x12,
                                           double x13, double x14, double x15, double x16,
                                           double x17, double x18, double x19, double x20,
                                           double x21, double x22);
  // Per-cycle changes in effector order; 22 zeros give the all-stop message.
  static std::string TranslateAngleToMsg(double x1, double x2, double x3, double x4, double x5,
                                         double x6, double x7, double x8, double x9,
                                         double x10, double x11, double x12, double x13,
                                         double x14, double x15, double x16, double x17,
                                         double x18, double x19, double x20, double x21,
                                         double x22);
  // Degrees per cycle to radians per second with three decimals.
  static double TranslateAngleToArc(double degreesPerCycle);

  // Forget the commanded speeds so the next keyframe starts from the sensed angles alone.
  void SetTempAngleChangleInit();
  // Cycles still needed, minus 2, for joint to reach target at its commanded change; the
  // smallest int when the joint is not moving or the count does not fit.
  int JudgeNonWaitCircle(int joint, float target);
  void TestTempAngleChange();
  void TestCurrentAngle();

  // The executor's flag shared by every motion: true when the next keyframe call that is
  // not a keyframe end must compute a new message instead of resending the stored one.
  static bool GetChange();
  static void SetChange(bool value);
  // The pause overload's flag: true when its next call starts a new pause count.
  static bool GetChangePause();
  static void SetChangePause(bool value);

  // --- walking motions ---
  // Each advances the gait by one cycle and sends this cycle's leg angles as a one-cycle
  // keyframe; true in the cycle that completes a gait unit (for the stop: the stop).
  bool ActionWalkStepAI(std::stringstream& reply, int& counter);
  // Clears the step command first, so it is empty once the stop completes.
  bool ActionWalkStepAIEnd(std::stringstream& reply, int& counter);
  bool ActionWalkRotate(std::stringstream& reply, int& counter);
  // Circles the ball with the neck and arms held.
  bool ActionWalkBeamCircle(std::stringstream& reply, int& counter);
  // The fixed test gait in two-cycle keyframes; never finishes.
  bool ActionWalkStep(std::stringstream& reply, int& counter);
  // Scripted kick frames; true once the script is over.
  bool ActionKick(std::stringstream& reply, int& counter);
  // --- stand-up and stumble motions ---
  // Each runs one cycle of its motion and is true in the call that finishes it.
  bool ActionStandFaceSky(std::stringstream& reply, int& counter);
  bool ActionStandFaceFloor(std::stringstream& reply, int& counter);
  bool ActionStumble_Left(std::stringstream& reply, int& counter);
  bool ActionStumble_Right(std::stringstream& reply, int& counter);
  bool ActionStandUpForward(std::stringstream& reply, int& counter);
  bool ActionStandUpBack(std::stringstream& reply, int& counter);
  // --- kicks ---
  // Each runs one cycle of its kick and is true in the call in which its last keyframe ends.
  bool ActionSmallKickRight(std::stringstream& reply, int& counter);
  bool ActionSmallKickLeft(std::stringstream& reply, int& counter);
  bool ActionKickLeftPelm(std::stringstream& reply, int& counter);
  // The PLMK pair shares one phase field.
  bool ActionRightKickPLMK(std::stringstream& reply, int& counter);
  bool ActionKickPLMK(std::stringstream& reply, int& counter);
  bool ActionKickRight(std::stringstream& reply, int& counter);
  bool ActionKickLeft(std::stringstream& reply, int& counter);
  bool ActionKickFlyBall(std::stringstream& reply, int& counter);
  bool ActionKickLeftFlyBall(std::stringstream& reply, int& counter);
  bool ActionKickRightFlyBall(std::stringstream& reply, int& counter);
  // --- head, catch, turn, step and beam-step motions ---
  // Each runs one cycle of its motion and is true in the call in which its last keyframe ends.
  bool ActionHeadRotate(std::stringstream& reply, int& counter);
  bool ActionKeeperCatch(std::stringstream& reply, int& counter);
  // The turns and the rotating side steps ask for the neck yaw in every call; their last
  // keyframe aims the neck with the yaw of the call in which that keyframe starts.
  bool ActionTurnLeft(std::stringstream& reply, int& counter);
  bool ActionTurnRight(std::stringstream& reply, int& counter);
  bool ActionTurnLeft_30(std::stringstream& reply, int& counter);
  bool ActionTurnRight_30(std::stringstream& reply, int& counter);
  // x (degrees) is added to the left hip pitch target of the last keyframe.
  bool ActionStep(std::stringstream& reply, int& counter, float x);
  bool ActionStepFast(std::stringstream& reply, int& counter, float x);
  bool ActionBackStep(std::stringstream& reply, int& counter, float x);
  bool ActionBeamRight(std::stringstream& reply, int& counter);
  bool ActionBeamLeft(std::stringstream& reply, int& counter);
  bool ActionBeamRightRotate(std::stringstream& reply, int& counter);
  bool ActionBeamLeftRotate(std::stringstream& reply, int& counter);
  bool ActionBeamRightCircle(std::stringstream& reply, int& counter);
  bool ActionBeamLeftCircle(std::stringstream& reply, int& counter);
  bool ActionWalk(std::stringstream& reply, int& counter);
  // --- scripted routine ---
  // Runs one cycle of the 200-keyframe routine; true in the call in which its last keyframe
  // (phase 197) ends.
  bool ActionZokPLMK(std::stringstream& reply, int& counter);

  // Phase fields: the number of the keyframe each motion plays next.
  int mWalkPhase = 0;
  int mBackStepPhase = 0;
  int mHeadRotatePhase = 0;
  int mStepPhase = 0;
  int mWalkStep = 0;  // shared by the six gait-linked motions
  int mStepFastPhase = 0;
  int mTurnRightPhase = 0;
  int mTurnLeftPhase = 0;
  int mTurnRight30Phase = 0;
  int mTurnLeft30Phase = 0;
  int mKickRightPhase = 0;
  int mKickLeftPhase = 0;
  int mStandUpBackPhase = 0;
  int mStandFaceFloorPhase = 0;
  int mStandFaceFloorEndCycles = 0;  // cycles, last keyframe of ActionStandFaceFloor
  int mStandUpForwardPhase = 0;
  int mStandFaceSkyPhase = 0;
  int mStandFaceSkyEndCycles = 0;  // cycles, hold keyframe of ActionStandFaceSky
  int mStumbleLeftPhase = 0;
  int mStumbleRightPhase = 0;
  int mBeamLeftPhase = 0;
  int mBeamRightRotatePhase = 0;
  int mBeamLeftRotatePhase = 0;
  int mBeamRightPhase = 0;
  int mBeamLeftCirclePhase = 0;
  int mBeamRightCirclePhase = 0;
  int mSmallKickRightPhase = 0;
  int mSmallKickLeftPhase = 0;
  int mKickPLMKPhase = 0;  // shared by ActionRightKickPLMK and ActionKickPLMK
  int mKeeperCatchPhase = 0;
  int mKickLeftPelmPhase = 0;
  int mKickFlyBallPhase = 0;
  int mKickLeftFlyBallPhase = 0;
  int mKickRightFlyBallPhase = 0;
  int mZokPLMKPhase = 0;

  int mCounter = 0;               // cycles, working copy of the caller's counter
  std::string mLastJointMessage;  // message of the running keyframe, resent on its later cycles
  int mPauseCycles = 0;           // cycles of all-stop still to send (pause overload)
  Player mPlayer;                 // this cycle's body model; supplies the sensed angles
  HeadVision mHeadVision;
  Walk mWalk;
  WorldModel mWorldModel;         // this cycle's world model
  WalkAction mWalkAction;
  std::array<float, 22> mTempAngleChange{};  // degrees per cycle, by Player::JointID
  std::string mSavedStreamText;   // reply text kept for one resend

 private:
  // Steps from a pose to the stored message: effector order, signs, hold rule, differences.
  void ComputePoseMessage(const std::array<double, 22>& pose, double duration);
  // Spreads the differences (effector order) over duration cycles into the change table
  // and the stored message.
  void ComputeDifferenceMessage(const std::array<double, 22>& differences, double duration);
  float SensedAngle(Player::JointID joint);
};
