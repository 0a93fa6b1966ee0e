// Decision situations shared by the three builds' rule tables, and the table runner.
// Unless a scene says otherwise, this player is number 5 at (-5, 0) facing the opponent
// goal, with the ball 1 m straight ahead and in view, play on, on the left side, and
// nobody else known. Walking to the keeper's spot from there means backing 9.7 m.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/decision/strategy_situation.h"

namespace scenes {

inline Situation FallenWithBallLost() {
  Situation s;
  s.Tilt(-0.9f, 0).LoseBall();
  return s;
}

inline Situation TippingRight() {
  Situation s;
  s.Tilt(0, -0.96f);
  return s;
}

inline Situation BallLost() {
  Situation s;
  s.LoseBall();
  return s;
}

// Nearest to the ball and to the own goal.
inline Situation Alone() { return Situation(); }

inline Situation Number1Alone() {
  BASIC::Unum = "1";
  return Situation();
}

// Number 1, nearest to the ball, one teammate heard nearer to the own goal.
inline Situation Number1OneHeard() {
  BASIC::Unum = "1";
  Situation s;
  s.Hear("2", -14, 0);
  return s;
}

// Number 1 with two teammates heard: one at the ball, one far up the field.
inline Situation Number1TwoHeard() {
  BASIC::Unum = "1";
  Situation s;
  s.Teammate("2", -3.9f, 0).Hear("3", 0, 5);
  return s;
}

// Number 1 up the field: a teammate at the ball, another nearer to the own goal.
inline Situation Number1UpTheField() {
  BASIC::Unum = "1";
  Situation s;
  s.Teammate("2", -3.9f, 0).Hear("3", -14, 0);
  return s;
}

inline Situation OwnKickOff() {
  Situation s;
  s.PlayMode("KickOff_Left");
  return s;
}

// The ball at the feet, a little to the left.
inline Situation OwnKickOffAtFeet() {
  Situation s;
  s.PlayMode("KickOff_Left").BallAt(-4.85f, 0.02f);
  return s;
}

// A teammate at the ball: this player is not the nearest, but the nearest to the own goal.
inline Situation TeammateAtBall() {
  Situation s;
  s.Teammate("7", -3.9f, 0);
  return s;
}

inline Situation OwnKickOffTeammateAtBall() {
  Situation s = TeammateAtBall();
  s.PlayMode("KickOff_Left");
  return s;
}

inline Situation RightSideOwnKickOffTeammateAtBall() {
  BASIC::TeamSide = "right";
  Situation s = TeammateAtBall();
  s.PlayMode("KickOff_Right");
  return s;
}

inline Situation TheirKickOffTeammateAtBall() {
  Situation s = TeammateAtBall();
  s.PlayMode("KickOff_Right");
  return s;
}

// The mode texts are compared to the letter.
inline Situation MiscapitalisedKickOffTeammateAtBall() {
  Situation s = TeammateAtBall();
  s.PlayMode("KickOff_left");
  return s;
}

// Second nearest to the ball, 0.4 m farther from it than the nearest.
inline Situation SecondNearest() {
  Situation s;
  s.Teammate("7", -3.4f, 0).Hear("2", -14, 0);
  return s;
}

// The ball 3 m ahead with an opponent 0.3 m from it; two teammates 2 m from it on either
// side and one near the own goal.
inline Situation BallUnderPressure() {
  Situation s;
  s.BallAt(-2, 0).Teammate("7", -2, 2).Hear("8", -2, -2).Hear("2", -14, 0).Opponent("3", -2.3f, 0);
  return s;
}

// The same around a ball exactly 3 m from the opponent goal centre.
inline Situation PressureAtThreeMetresFromGoal() {
  Situation s;
  s.StandAt(9, 0, 0).BallAt(12, 0).Teammate("7", 12, 2).Hear("8", 12, -2).Hear("2", -14, 0);
  s.Opponent("3", 11.7f, 0);
  return s;
}

// Two teammates nearer to the ball, one nearer to the own goal: this player takes the
// first guide point left after the keeper's spot, number 2's.
inline Situation GuidePoint() {
  Situation s;
  s.Hear("1", -14, 0).Teammate("7", -4.2f, 0).Hear("8", -4.3f, 0);
  return s;
}

// Two teammates nearer to the ball and one on each of the nine guide points, as the
// formation table holds them when the decision hands them out.
inline Situation NoGuidePointLeft() {
  Situation s;
  s.Teammate("10", -4.1f, 0).Hear("11", -4.2f, 0);
  const char* owners[] = {"1", "2", "3", "4", "6", "7", "8", "9", "12"};
  for (int k = 1; k <= 9; ++k) {
    const FlagLocation& point = BASIC::playerGroup[11 - k].mLocation;
    s.Hear(owners[k - 1], point.mX, point.mY);
  }
  return s;
}

// The same with the guide points following the ball, as the full build computes them.
inline Situation NoGuidePointLeftFollowingTheBall() {
  Situation probe = NoGuidePointLeft();
  probe.Make().CalMoveGuideCoordinate();
  return NoGuidePointLeft();
}

}  // namespace scenes

// One row of a build's rule table: the scene, the state the decision returns and the
// forward step it leaves (0 when no tactic writes one), which tells the tactics apart.
struct RuleCase {
  const char* name;
  Situation (*scene)();
  int state;
  float forward;  // metres
};

inline void ExpectRules(std::initializer_list<RuleCase> cases) {
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTacticsForTesting();
    Situation situation = c.scene();
    Strategy s = situation.Make();
    EXPECT_EQ(s.JudgeState_B(), c.state);
    EXPECT_NEAR(Walk::X_Distance, c.forward, 1e-3);
  }
}
