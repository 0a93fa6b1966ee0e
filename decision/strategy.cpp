// Tactic choice: the decision object of one cycle, the fall test, the set-play rule, the
// rules the builds share, and the tactic memory kept between decisions.
#include "decision/strategy.h"

#include <string>
#include <utility>

#include "decision/strategy_codes.h"
#include "foundation/basic.h"

bool Strategy::findBall = false;
bool findKick = false;
int chooseTargetAngle = 0;
float randomAngle = 0.0f;
FlagLocation kickToBallLocation;
int moveToGoalStep = 0;
bool findMoveGuidePoint = false;
float protectedBallDistance = 1.5f;

// mWalkTurnAngle is left unset on purpose: the turn chooser writes it before anything
// reads it.
Strategy::Strategy() {}

// A Strategy is made every cycle: its copies are moved in rather than built empty first.
Strategy::Strategy(Player player, WorldModel world)
    : mPlayer(std::move(player)), mWorldModel(std::move(world)) {}

Strategy::~Strategy() = default;

int Strategy::JudgeStumble() {
  if (!mPlayer.mTorseRotateMatrix) {
    return 0;  // a bare Player has no orientation yet: upright
  }
  // How far each torso axis points up: forward axis down is lying face down, up face up.
  const FlagLocation vertical = mPlayer.TorsoVertical();
  if (static_cast<double>(vertical.mX) < -0.8) {
    return 27;
  }
  if (static_cast<double>(vertical.mX) > 0.8) {
    return 28;
  }
  if (static_cast<double>(vertical.mY) > 0.95) {
    return 29;
  }
  if (static_cast<double>(vertical.mY) < -0.95) {
    return 30;
  }
  return 0;
}

int Strategy::FallenOrBallLost() {
  const int fallen = JudgeStumble();
  if (fallen != 0) {
    return fallen;
  }
  if (!mHeadVision.IsFindBall(mWorldModel)) {
    return tactic::kSearchBall;
  }
  return 0;
}

int Strategy::GuardOwnGoal() {
  const FlagLocation& keeperSpot = BASIC::playerGroup[11 - 1].mLocation;
  return MoveBackProtectStrategy(keeperSpot.mX, keeperSpot.mY);
}

int Strategy::KickOffKick() { return NearBall() ? BigKickNoThink() : KickStrategy_A(); }

bool Strategy::BallUnderPressure() {
  return mPlayer.OppositePlayToBall(0.5f) && !mPlayer.FriendPlayToBall(protectedBallDistance) &&
         mWorldModel.mBallToOppositeGoal.mDistance > 3.0f;
}

int Strategy::GuidePointOrKick() {
  const int state = AllMoveGuidePoint();
  return state == -1 ? KickStrategy_A() : state;
}

namespace {

// What the player nearest to the ball does in a set play: the opponents' set plays are
// contested with the kick tactic, the team's own are taken with a kick; in the first of
// them the other players also stop.
enum class SetPlayKick { Contest, Take, TakeOthersStop };

struct SetPlayRow {
  const char* modeWhenLeft;
  const char* modeWhenRight;
  SetPlayKick kick;
};

// Compared to the letter. These are not all the server's mode texts: it sends KickIn_Left,
// corner_kick_left and _right, goal_kick_left and _right, so the texts here that differ
// from those never match. Nothing acts on the rule's result, only on what its tactics leave
// behind.
constexpr SetPlayRow kSetPlays[] = {
    {"KickIn_Right", "KickIn_left", SetPlayKick::Contest},
    {"KickIn_left", "KickIn_Right", SetPlayKick::TakeOthersStop},
    {"corner_Kick_left", "corner_Kick_right", SetPlayKick::Take},
    {"corner_Kick_right", "corner_Kick_left", SetPlayKick::Contest},
    {"goal_Kick_right", "goal_Kick_left", SetPlayKick::Contest},
    {"goal_Kick_left", "goal_Kick_right", SetPlayKick::Take},
    {"offside_right", "offside_left", SetPlayKick::Contest},
    {"offside_left", "offside_right", SetPlayKick::Take},
};

// The first row whose mode is this cycle's mode for the own side.
const SetPlayRow* SetPlayOf(const std::string& playMode) {
  for (const SetPlayRow& row : kSetPlays) {
    if ((BASIC::TeamSide == "left" && playMode == row.modeWhenLeft) ||
        (BASIC::TeamSide == "right" && playMode == row.modeWhenRight)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

int Strategy::Judge_WhatToDo_In_Different_ModelStrategy() {
  const SetPlayRow* row = SetPlayOf(mWorldModel.mPlayMode);
  if (row == nullptr) {
    return 0;
  }
  const bool nearest = mPlayer.JudgeNearest_1Ball();
  if (row->kick == SetPlayKick::Contest) {
    return nearest ? KickStrategy() : 0;
  }
  if (nearest) {
    return KickOffKick();
  }
  return row->kick == SetPlayKick::TakeOthersStop ? tactic::kStopWalking : 0;
}
