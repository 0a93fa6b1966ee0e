// Drives one Action motion the way the decision driver does: a fresh reply stream for each
// cycle and the cycle counter raised by 1 after every call, with the executor's shared flag
// reset first so that each test starts from a known executor state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"

using MotionFn = bool (Action::*)(std::stringstream&, int&);
using PhaseField = int Action::*;

struct MotionCall {
  int phaseBefore;   // the motion's phase field when the call began
  int counterIn;     // the counter handed to the call
  std::string text;  // what the call appended to the reply
  bool done;         // the call's result
  int phaseAfter;    // the phase field after the call
  bool changeAfter;  // the executor's shared flag after the call
};

// The value of one item of a joint speed message; NaN when the item is missing.
inline double ItemValue(const std::string& message, const std::string& effector) {
  const std::string key = "(" + effector + " ";
  const auto at = message.find(key);
  if (at == std::string::npos) return std::numeric_limits<double>::quiet_NaN();
  return std::stod(message.substr(at + key.size()));
}

// The phases a run went through, each once, in order, ending with the phase it stored last.
inline std::vector<int> PhasesVisited(const std::vector<MotionCall>& calls) {
  std::vector<int> phases;
  for (const MotionCall& call : calls) {
    if (phases.empty() || phases.back() != call.phaseBefore) phases.push_back(call.phaseBefore);
  }
  if (!calls.empty()) phases.push_back(calls.back().phaseAfter);
  return phases;
}

// A keyframe motion without logic of its own: how many calls it takes and the phases it
// stores, in order, back to 0.
struct PlainMotionCase {
  const char* name;
  MotionFn motion;
  PhaseField phase;
  std::size_t calls;
  std::vector<int> phases;
};

class MotionDriver {
 public:
  MotionDriver() {
    Action::SetChange(true);
    Sense(0.0f);
  }

  // Every joint sensed at 0 degrees except the left shoulder pitch.
  void Sense(float leftShoulder) {
    Player player;
    for (int joint = Player::hj1; joint <= Player::raj4; ++joint) {
      player.mHingeJointMap[static_cast<Player::JointID>(joint)].mAngle = 0.0f;
    }
    player.mHingeJointMap[Player::laj1].mAngle = leftShoulder;
    action.SetPlayerInfo(player, WorldModel());
  }

  // A motion is anything that runs one call: a member pointer such as
  // &Action::ActionStumble_Left, or a callable taking (Action&, std::stringstream&, int&),
  // which lets a motion with arguments of its own be driven as well.
  template <typename Motion>
  MotionCall Step(const Motion& motion, PhaseField phase) {
    MotionCall call{action.*phase, counter, "", false, 0, false};
    std::stringstream reply;
    call.done = std::invoke(motion, action, reply, counter);
    ++counter;
    call.text = reply.str();
    call.phaseAfter = action.*phase;
    call.changeAfter = Action::GetChange();
    return call;
  }

  // Calls the motion until it reports done, at most limit times; beforeCall may change the
  // sensed angles from the phase and counter that the next call will see.
  template <typename Motion>
  std::vector<MotionCall> RunToEnd(const Motion& motion, PhaseField phase, int limit = 1000,
                                   const std::function<void(int, int)>& beforeCall = {}) {
    std::vector<MotionCall> calls;
    while (static_cast<int>(calls.size()) < limit) {
      if (beforeCall) beforeCall(action.*phase, counter);
      calls.push_back(Step(motion, phase));
      if (calls.back().done) break;
    }
    return calls;
  }

  // Calls the motion until its phase field holds target, at most limit times.
  template <typename Motion>
  void StepUntilPhase(const Motion& motion, PhaseField phase, int target, int limit = 1000) {
    for (int i = 0; i < limit && action.*phase != target; ++i) Step(motion, phase);
  }

  // Runs the motion from the counter 1 of a fresh decision state: it must send in every call,
  // visit the phases in order and be true only in its last call, leaving its phase at 0.
  // Any case record with name, motion, phase, calls and phases fields will do.
  template <typename Case = PlainMotionCase>
  void ExpectPlainRun(const Case& c) {
    SCOPED_TRACE(c.name);
    counter = 1;
    const auto calls = RunToEnd(c.motion, c.phase);
    ASSERT_EQ(calls.size(), c.calls);
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) ASSERT_FALSE(calls[i].done) << i;
    EXPECT_TRUE(calls.back().done);
    EXPECT_EQ(PhasesVisited(calls), c.phases);
    EXPECT_EQ(action.*c.phase, 0);
    for (const MotionCall& call : calls) EXPECT_FALSE(call.text.empty());
  }

  Action action;
  int counter = 1;
};
