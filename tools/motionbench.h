// One robot driven straight from the motion library on the real server, with no decision
// in between: for measuring what a motion does to the body. Every cycle it parses the
// perception into the body model as the player does, gives the one Action this cycle's
// body, runs the motion of the cycle and answers (an empty answer when the motion wrote
// nothing, so that a sync relay lets the cycle go at once).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/action.h"
#include "tools/netio.h"

namespace testing_tools {

using std::chrono::milliseconds;

// One call of a motion with the motion protocol: true in the call that finishes it.
using MotionCallFn = std::function<bool(Action&, std::stringstream&, int&)>;

class MotionBench {
 public:
  MotionBench();
  ~MotionBench();
  MotionBench(const MotionBench&) = delete;
  MotionBench& operator=(const MotionBench&) = delete;

  // Connects, names the robot model and answers the first perception with the init command.
  bool Connect(std::uint16_t port, int unum, const std::string& team,
               milliseconds limit = milliseconds(15000));
  // One cycle: the next perception, then motion (if any) with the counter, which is raised
  // by 1 afterwards as the decision does. The motion's result, or false when there was
  // none; Alive() tells whether the cycle came at all.
  bool Cycle(const MotionCallFn& motion = {});
  // Cycles until the motion returns true or limit calls; the calls made.
  int RunToEnd(const MotionCallFn& motion, int limit);

  bool Alive() const { return mAlive; }
  const Player& Body() const { return mPlayer; }
  float Sensed(Player::JointID joint) const;
  double ServerTime() const { return mServerTime; }
  const std::string& LastReply() const { return mLastReply; }
  int& Counter() { return mCounter; }

 private:
  int mSocket = -1;
  FrameReader mReader;
  Player mPlayer{"1"};  // built as the player program builds it, joint names and all
  WorldModel mWorld;
  MsgParse mParser;
  std::unique_ptr<Action> mAction;
  int mCounter = 1;
  bool mAlive = false;
  double mServerTime = 0.0;
  std::string mLastReply;
};

}  // namespace testing_tools
