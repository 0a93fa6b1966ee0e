// Driving the motion library on the real server.
#include "tools/motionbench.h"

#include <unistd.h>

#include <cstdlib>

namespace testing_tools {

MotionBench::MotionBench() : mAction(std::make_unique<Action>()) {}

MotionBench::~MotionBench() {
  if (mSocket >= 0) {
    close(mSocket);
  }
}

bool MotionBench::Connect(std::uint16_t port, int unum, const std::string& team,
                          milliseconds limit) {
  mSocket = ConnectLoopback(port, limit);
  // The message from mPlayer.Init() goes first. The server's first frame is only awaited, and then
  // the init with unum and team is sent.
  if (mSocket < 0 || !SendAll(mSocket, FrameOf(mPlayer.Init()))) {
    return false;
  }
  const auto first = ReadFrame(mSocket, mReader, limit);
  mAlive = first.has_value() &&
           SendAll(mSocket, FrameOf("(init (unum " + std::to_string(unum) + ")(teamname " +
                                    team + "))"));
  return mAlive;
}

bool MotionBench::Cycle(const MotionCallFn& motion) {
  // Each cycle waits up to 10 s for a perception, whatever Connect's limit was.
  const auto perception = ReadFrame(mSocket, mReader, milliseconds(10000));
  if (!perception) {
    mAlive = false;
    return false;
  }
  mServerTime = PerceptionClock(*perception);
  mParser.PareseMsg(*perception, mPlayer, mWorld);
  mAction->SetPlayerInfo(mPlayer, mWorld);
  std::stringstream reply;
  bool done = false;
  if (motion) {
    done = motion(*mAction, reply, mCounter);
    // mCounter advances only on cycles that call motion.
    ++mCounter;
  }
  mLastReply = reply.str();
  // A reply goes out every cycle, empty when no motion is given.
  mAlive = SendAll(mSocket, FrameOf(mLastReply));
  return done;
}

int MotionBench::RunToEnd(const MotionCallFn& motion, int limit) {
  for (int calls = 1; calls <= limit; ++calls) {
    // Returns the cycle count when motion finished or the link broke. It returns limit both when
    // the last cycle finished and when none did.
    if (Cycle(motion) || !mAlive) {
      return calls;
    }
  }
  return limit;
}

float MotionBench::Sensed(Player::JointID joint) const {
  const auto found = mPlayer.mHingeJointMap.find(joint);
  // 0 for a joint the player holds no angle for.
  return found == mPlayer.mHingeJointMap.end() ? 0.0f : found->second.mAngle;
}

}  // namespace testing_tools
