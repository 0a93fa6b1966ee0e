// Tactic choice: the decision object of one cycle, the fall test, and the tactic memory
// kept between decisions.
#include "decision/strategy.h"

#include <utility>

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
  // Row 2 of the torso orientation holds the vertical components of the torso's axes.
  const Matrix3& r = *mPlayer.mTorseRotateMatrix;
  if (static_cast<double>(r[2][0]) < -0.8) {
    return 27;
  }
  if (static_cast<double>(r[2][0]) > 0.8) {
    return 28;
  }
  if (static_cast<double>(r[2][1]) > 0.95) {
    return 29;
  }
  if (static_cast<double>(r[2][1]) < -0.95) {
    return 30;
  }
  return 0;
}
