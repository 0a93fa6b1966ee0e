// The keyframe executor: pose targets to joint speeds, the joint speed message text, and
// the flag that links one keyframe to the next across every motion.
#include "motion/action.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <utility>

const int StandUpFaceSkyCircle = 50;
const int StandUpFaceFloorCircle = 20;

namespace {

// True when the next keyframe call that is not a keyframe end must compute a new message.
// One flag for the whole executor: an abandoned keyframe leaves it false, so whatever
// keyframe runs next resends the abandoned message until some keyframe ends.
bool change = true;
// True when the pause overload's next call starts a new pause count.
bool changePause = true;

// Speeds are sent with three decimals.
constexpr int digitBit = 1000;
constexpr double kCycleSeconds = 0.02;
constexpr double kDegreeToRadian = 3.1415926 / 180.0;
constexpr double kLargestChange = FLT_MAX;  // degrees per cycle that the change table holds

// One item of the joint speed message, in effector order.
struct EffectorSlot {
  const char* prefix;     // "(" effector name " "
  Player::JointID joint;  // sensed angle and change-table entry
  int poseIndex;          // where its target sits in a pose (pose order)
  bool negated;           // the pose gives the target with the opposite sign
};

constexpr std::array<EffectorSlot, 22> kEffectors{{
    {"(he1 ", Player::hj1, 1, false},   {"(he2 ", Player::hj2, 0, false},
    {"(lae1 ", Player::laj1, 2, true},  {"(rae1 ", Player::raj1, 3, true},
    {"(lae2 ", Player::laj2, 4, false}, {"(rae2 ", Player::raj2, 5, false},
    {"(lae3 ", Player::laj3, 6, false}, {"(rae3 ", Player::raj3, 7, false},
    {"(lae4 ", Player::laj4, 8, false}, {"(rae4 ", Player::raj4, 9, false},
    {"(lle1 ", Player::llj1, 10, false}, {"(rle1 ", Player::rlj1, 11, false},
    {"(lle2 ", Player::llj2, 12, false}, {"(rle2 ", Player::rlj2, 13, false},
    {"(lle3 ", Player::llj3, 14, true},  {"(rle3 ", Player::rlj3, 15, true},
    {"(lle4 ", Player::llj4, 16, true},  {"(rle4 ", Player::rlj4, 17, true},
    {"(lle5 ", Player::llj5, 18, true},  {"(rle5 ", Player::rlj5, 19, true},
    {"(lle6 ", Player::llj6, 20, false}, {"(rle6 ", Player::rlj6, 21, false},
}};

// Writes one item with the value in a string stream's default floating-point form
// (six significant digits, no trailing zeros, "-0" for a negative zero).
void AppendItem(std::string& out, const char* prefix, double value) {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                     std::chars_format::general, 6);
  out += prefix;
  out.append(digits, written.ptr);
  out += ')';
}

// The message for per-cycle changes in effector order.
std::string ChangesToMessage(const std::array<double, 22>& changes) {
  std::string message;
  message.reserve(256);
  for (std::size_t i = 0; i < kEffectors.size(); ++i) {
    AppendItem(message, kEffectors[i].prefix, Action::TranslateAngleToArc(changes[i]));
  }
  return message;
}

const std::string& AllStopMessage() {
  static const std::string message = ChangesToMessage({});
  return message;
}

}  // namespace

Action::Action() {
  mStandFaceFloorEndCycles = StandUpFaceFloorCircle;
  mStandFaceSkyEndCycles = StandUpFaceSkyCircle;
}

Action::Action(Player player) : Action() { mPlayer = std::move(player); }

Action::~Action() = default;

void Action::SetPlayerInfo(const Player& player, const WorldModel& world) {
  mPlayer = player;
  mWorldModel = world;
}

bool Action::GetChange() { return change; }
void Action::SetChange(bool value) { change = value; }
bool Action::GetChangePause() { return changePause; }
void Action::SetChangePause(bool value) { changePause = value; }

int Action::ActionState(int currentPhase, int nextPhase, std::stringstream& reply, double p1,
                        double p2, double p3, double p4, double p5, double p6, double p7,
                        double p8, double p9, double p10, double p11, double p12, double p13,
                        double p14, double p15, double p16, double p17, double p18,
                        double p19, double p20, double p21, double p22, int& counter,
                        double duration) {
  return ActionState(currentPhase, nextPhase, reply,
                     {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16,
                      p17, p18, p19, p20, p21, p22},
                     counter, duration);
}

int Action::ActionState(int currentPhase, int nextPhase, std::stringstream& reply,
                        const std::array<double, 22>& pose, int& counter, double duration) {
  if (duration == 1.0) {
    // A one-cycle keyframe always answers this cycle's sensed angles.
    counter = 0;
    mLastJointMessage.clear();
    ComputePoseMessage(pose, duration);
    reply << mLastJointMessage;
    change = true;
    return nextPhase;
  }
  // The last call resends; a duration of 0 or less ends at once whatever the counter.
  if (static_cast<double>(counter) > duration - 1.0 || duration <= 0.0) {
    counter = 0;
    change = true;
    reply << mLastJointMessage;
    mLastJointMessage.clear();
    return nextPhase;
  }
  if (change) ComputePoseMessage(pose, duration);
  reply << mLastJointMessage;
  return currentPhase;
}

int Action::ActionState(int currentPhase, int nextPhase, std::stringstream& reply, int& counter,
                        double duration) {
  if (static_cast<double>(counter) > duration - 1.0) {
    counter = 0;
    change = true;
    mLastJointMessage.clear();
    reply << AllStopMessage();
    return nextPhase;
  }
  reply << (change ? AllStopMessage() : mLastJointMessage);
  return currentPhase;
}

int Action::ActionState(int currentPhase, int nextPhase, std::stringstream& reply, double p1,
                        double p2, double p3, double p4, double p5, double p6, double p7,
                        double p8, double p9, double p10, double p11, double p12, double p13,
                        double p14, double p15, double p16, double p17, double p18,
                        double p19, double p20, double p21, double p22, int& counter,
                        double duration, int pauseCount) {
  if (changePause) {
    mPauseCycles = pauseCount;
    changePause = false;
  }
  // After the keyframe come the all-stop cycles; a duration of 0 or less has no keyframe
  // cycles to divide over.
  if (static_cast<double>(counter) > duration || duration <= 0.0) {
    // A count of 1 or less ends now, so a pause of 0 cannot run forever.
    if (mPauseCycles <= 1) {
      counter = 0;
      change = true;
      changePause = true;
      mLastJointMessage.clear();
      reply << AllStopMessage();
      return nextPhase;
    }
    reply << AllStopMessage();
    --mPauseCycles;
    return currentPhase;
  }
  if (change) {
    ComputePoseMessage({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16,
                        p17, p18, p19, p20, p21, p22},
                       duration);
  }
  reply << mLastJointMessage;
  return currentPhase;
}

bool Action::RunKeyFrames(std::span<const KeyFrame> frames, int& phase, std::stringstream& reply,
                          int& counter) {
  mCounter = counter;
  const auto row = std::find_if(frames.begin(), frames.end(),
                                [phase](const KeyFrame& frame) { return frame.phase == phase; });
  if (row == frames.end()) return false;
  phase = ActionState(row->phase, row->nextPhase, reply, row->pose, mCounter, row->cycles);
  counter = mCounter;
  return row->nextPhase == 0 && phase == 0;
}

std::string Action::RelativeTranslateAngleToMsg(double p1, double p2, double p3, double p4,
                                                double p5, double p6, double p7, double p8,
                                                double p9, double p10, double p11, double p12,
                                                double p13, double p14, double p15, double p16,
                                                double p17, double p18, double p19, double p20,
                                                double p21, double p22, double duration) {
  ComputePoseMessage({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17,
                      p18, p19, p20, p21, p22},
                     duration);
  return mLastJointMessage;
}

std::string Action::TranslateAngleToMsg_A(double d1, double d2, double d3, double d4, double d5,
                                          double d6, double d7, double d8, double d9, double d10,
                                          double d11, double d12, double d13, double d14,
                                          double d15, double d16, double d17, double d18,
                                          double d19, double d20, double d21, double d22,
                                          double duration) {
  ComputeDifferenceMessage({d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15,
                            d16, d17, d18, d19, d20, d21, d22},
                           duration);
  return mLastJointMessage;
}

std::string Action::TranslateAngleToMsg_A(double x1, double x2, double x3, double x4, double x5,
                                          double x6, double x7, double x8, double x9, double x10,
                                          double x11, double x12, double x13, double x14,
                                          double x15, double x16, double x17, double x18,
                                          double x19, double x20, double x21, double x22) {
  return TranslateAngleToMsg(x1, x2, -x3, -x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, -x15,
                             -x16, -x17, -x18, -x19, -x20, x21, x22);
}

std::string Action::TranslateAngleToMsg(double x1, double x2, double x3, double x4, double x5,
                                        double x6, double x7, double x8, double x9, double x10,
                                        double x11, double x12, double x13, double x14,
                                        double x15, double x16, double x17, double x18,
                                        double x19, double x20, double x21, double x22) {
  return ChangesToMessage({x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, x15, x16,
                           x17, x18, x19, x20, x21, x22});
}

double Action::TranslateAngleToArc(double degreesPerCycle) {
  const double scaled = degreesPerCycle / kCycleSeconds * kDegreeToRadian * digitBit;
  return std::round(scaled) / digitBit;
}

void Action::SetTempAngleChangleInit() { mTempAngleChange.fill(0.0f); }

int Action::JudgeNonWaitCircle(int joint, float target) {
  if (joint < 0 || joint >= static_cast<int>(mTempAngleChange.size())) return INT_MIN;
  const float perCycle = mTempAngleChange[joint];
  // A joint that is not moving never arrives; the smallest int ends any wait built on it.
  if (perCycle == 0.0f) return INT_MIN;
  const float cycles = (target - SensedAngle(static_cast<Player::JointID>(joint))) / perCycle;
  const double remaining = std::round(static_cast<double>(cycles)) - 2.0;
  if (!(remaining >= static_cast<double>(INT_MIN) && remaining <= static_cast<double>(INT_MAX))) {
    return INT_MIN;
  }
  return static_cast<int>(remaining);
}

void Action::TestTempAngleChange() {}

void Action::TestCurrentAngle() {}

void Action::ComputePoseMessage(const std::array<double, 22>& pose, double duration) {
  std::array<double, 22> differences;
  for (std::size_t i = 0; i < kEffectors.size(); ++i) {
    const EffectorSlot& slot = kEffectors[i];
    double target = pose[slot.poseIndex];
    if (slot.negated) target = -target;
    const float sensed = SensedAngle(slot.joint);
    const float commanded = mTempAngleChange[slot.joint];
    // Exactly 0 holds the joint: aim where the running speed would take it anyway.
    if (target == 0.0) target = static_cast<double>(sensed + commanded);
    differences[i] = (target - static_cast<double>(sensed)) - static_cast<double>(commanded);
  }
  ComputeDifferenceMessage(differences, duration);
}

void Action::ComputeDifferenceMessage(const std::array<double, 22>& differences,
                                      double duration) {
  mLastJointMessage.clear();
  for (std::size_t i = 0; i < kEffectors.size(); ++i) {
    // Sensed angles at the ends of the float range can ask for more than a float holds;
    // the change saturates there, so neither the table nor any later message turns inf.
    const double perCycle = std::clamp(differences[i] / duration, -kLargestChange, kLargestChange);
    mTempAngleChange[kEffectors[i].joint] = static_cast<float>(perCycle);
    AppendItem(mLastJointMessage, kEffectors[i].prefix, TranslateAngleToArc(perCycle));
  }
  change = false;
}

float Action::SensedAngle(Player::JointID joint) { return mPlayer.mHingeJointMap[joint].mAngle; }
