// One player's view of a decision, built up piece by piece for the tactic tests, and the
// reset of the process-wide state that the tactics read and write.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "decision/strategy.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/walk.h"
#include "tools/processstate.h"

// A freshly started process as number 5 on the left side, with the clock well past
// start-up (so that a sighting of now and one of a second ago differ) and no forward step
// commanded yet (so that a tactic that writes none leaves 0).
inline void ResetTacticsForTesting() {
  testing_tools::FreshProcess("5");
  MyTime::totalTime = 100.0f;
  Walk::X_Distance = 0.0f;
}

// A field situation: where this player stands and faces, where the ball is, which
// teammates it has heard and seen and which opponents it has seen. Make() derives the
// body-frame views and the ball and goal relations from it, the way the analysis does,
// and hands the decision its copies.
class Situation {
 public:
  Situation() : player_(BASIC::Unum) { world_.mPlayMode = "PlayOn"; }

  // Torso at (x, y), upright, heading degrees counter-clockwise from the +x axis.
  Situation& StandAt(float x, float y, float heading) {
    torso_ = {x, y, 0.0f};
    heading_ = heading;
    return *this;
  }
  Situation& BallAt(float x, float y) {
    ball_ = {x, y, 0.0f};
    return *this;
  }
  // The ball d metres away at the given bearing from the torso.
  Situation& BallAhead(float d, float bearing) {
    const float a = Radians(heading_ + bearing);
    return BallAt(torso_.mX + d * std::cos(a), torso_.mY + d * std::sin(a));
  }
  Situation& LoseBall() {
    ballSeen_ = false;
    return *this;
  }
  Situation& PlayMode(const std::string& mode) {
    world_.mPlayMode = mode;
    return *this;
  }
  // A teammate whose position has come through a say message.
  Situation& Hear(const std::string& unum, float x, float y) {
    world_.mFriendGlobalMap[unum].mLocation = FlagLocation{x, y, 0.0f};
    return *this;
  }
  // A teammate in this cycle's vision (and nothing heard of it).
  Situation& See(const std::string& unum, float x, float y) {
    seenTeammates_[unum] = FlagLocation{x, y, 0.0f};
    return *this;
  }
  // A teammate both seen and heard at (x, y).
  Situation& Teammate(const std::string& unum, float x, float y) {
    return Hear(unum, x, y).See(unum, x, y);
  }
  Situation& Opponent(const std::string& unum, float x, float y) {
    opponents_[unum] = FlagLocation{x, y, 0.0f};
    return *this;
  }
  // Torso orientation entries R[2][0] and R[2][1]: the vertical parts of the forward and
  // left axes.
  Situation& Tilt(float forwardUp, float leftUp) {
    tilt_ = {forwardUp, leftUp};
    return *this;
  }

  // The decision object of this situation. The world-model copy inside the player holds
  // the same view as the world model (this cycle's values).
  Strategy Make() {
    Player player = player_;
    player.SetTorseRotateMatrix(std::make_shared<Matrix3>(Rotation()));
    const Matrix3 r = Rotation();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        player.mTorseGlobalTMatrix[i][j] = r[i][j];
      }
    }
    player.mTorseGlobalTMatrix[0][3] = torso_.mX;
    player.mTorseGlobalTMatrix[1][3] = torso_.mY;
    player.mTorseGlobalTMatrix[2][3] = 0.35f;
    player.mTorseLocation = FlagLocation{torso_.mX, torso_.mY, 0.35f};
    player.mLFootLocation = OnField(0.08f, 0.05f);
    player.mRFootLocation = OnField(0.08f, -0.05f);

    WorldModel world = world_;
    world.mBall.mGlobal = ball_;
    world.mBall.mStopLocation = ball_;
    world.mBall.mBodyRelative = InBody(ball_);
    world.mBall.mSeeTime = ballSeen_ ? MyTime::totalTime : MyTime::totalTime - 1.0f;
    for (const auto& [unum, at] : seenTeammates_) {
      world.mFriendRelativeMap[unum] = Relative(at);
    }
    for (const auto& [unum, at] : opponents_) {
      world.mOppositeGlobalMap[unum].mLocation = FlagLocation{at.mX, at.mY, 0.45f};
      world.mOppositeRelativeMap[unum] = Relative(at);
    }
    player.CaculateBallToPart(world);
    player.mWorldModel = world;
    return Strategy(player, world);
  }

 private:
  static float Radians(float degrees) { return degrees * 3.1415926f / 180.0f; }

  Matrix3 Rotation() const {
    const float c = std::cos(Radians(heading_));
    const float s = std::sin(Radians(heading_));
    Matrix3 r{{{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    r[2][0] = tilt_.first;
    r[2][1] = tilt_.second;
    return r;
  }
  // A point given in the torso frame, on the field.
  FlagLocation OnField(float forward, float left) const {
    const float c = std::cos(Radians(heading_));
    const float s = std::sin(Radians(heading_));
    return FlagLocation{torso_.mX + c * forward - s * left, torso_.mY + s * forward + c * left,
                        0.0f};
  }
  // A field point in the torso frame (planar).
  FlagLocation InBody(const FlagLocation& at) const {
    const float c = std::cos(Radians(heading_));
    const float s = std::sin(Radians(heading_));
    const float dx = at.mX - torso_.mX;
    const float dy = at.mY - torso_.mY;
    return FlagLocation{c * dx + s * dy, -s * dx + c * dy, 0.0f};
  }
  headFlagLocation Relative(const FlagLocation& at) const {
    const FlagLocation body = InBody(at);
    return headFlagLocation{body, std::atan2(body.mY, body.mX) * 180.0f / 3.1415926f};
  }

  Player player_;
  WorldModel world_;
  FlagLocation torso_{-5.0f, 0.0f, 0.0f};
  float heading_ = 0.0f;
  FlagLocation ball_{-4.0f, 0.0f, 0.0f};
  bool ballSeen_ = true;
  std::pair<float, float> tilt_{0.0f, 0.0f};
  std::map<std::string, FlagLocation> seenTeammates_;
  std::map<std::string, FlagLocation> opponents_;
};

// The step command a tactic left behind.
struct StepCommand {
  float forward;  // metres, Walk::X_Distance
  float side;     // metres, Walk::Y_Distance
  float turn;     // degrees, Walk::rotateAngle
};

inline StepCommand CurrentStep() {
  return StepCommand{Walk::X_Distance, Walk::Y_Distance, Walk::rotateAngle};
}

inline void SetStep(const StepCommand& step) {
  Walk::X_Distance = step.forward;
  Walk::Y_Distance = step.side;
  Walk::rotateAngle = step.turn;
}

// The step command is as expected, to a tolerance that tells a single-precision constant
// from its double twin only where a case is built to show it.
inline void ExpectStep(const StepCommand& expected) {
  const StepCommand step = CurrentStep();
  EXPECT_NEAR(step.forward, expected.forward, 1e-5);
  EXPECT_NEAR(step.side, expected.side, 1e-5);
  EXPECT_NEAR(step.turn, expected.turn, 1e-4);
}

// No formation point has moved since the copy was taken.
inline void ExpectFormation(const std::array<PlayerFlagLocation, 11>& formation) {
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(BASIC::playerGroup[i].mLocation.mX, formation[i].mLocation.mX) << "number " << 11 - i;
    EXPECT_EQ(BASIC::playerGroup[i].mLocation.mY, formation[i].mLocation.mY) << "number " << 11 - i;
  }
}
