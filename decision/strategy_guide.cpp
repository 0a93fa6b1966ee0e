// Guide points: the formation that follows the ball, and which player takes which of
// its points.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "decision/strategy.h"
#include "foundation/basic.h"

namespace {

constexpr float kHalfLength = BASIC::FieldLength / 2;

FlagLocation& GuidePoint(int unum) { return BASIC::playerGroup[11 - unum].mLocation; }

float PlanarDistance(const FlagLocation& a, const FlagLocation& b) {
  const float dx = a.mX - b.mX;
  const float dy = a.mY - b.mY;
  return std::sqrt(dx * dx + dy * dy);
}

// How far the defence falls back, 0 to 1: all the way with the ball within a third of the
// field length of the own goal, not at all from half the field length on.
float PullBack(float ballToOwnGoal) {
  constexpr float L = BASIC::FieldLength;
  if (ballToOwnGoal < L / 3) {
    return 1.0f;
  }
  if (ballToOwnGoal > L / 2) {
    return 0.0f;
  }
  return (L / 2 - ballToOwnGoal) / (L / 2 - L / 3);
}

// The direction from the own goal centre to the ball, given the one from the ball to the
// goal, limited so that the defence never swings far to a wing; radians.
float DefenceTurn(float ballToOwnGoalAngle) {
  float t = ballToOwnGoalAngle > 0.0f ? ballToOwnGoalAngle - 180.0f : ballToOwnGoalAngle + 180.0f;
  t = std::clamp(t, -40.0f, 40.0f);
  return static_cast<float>(t * 3.1415926 / 180);
}

// Uniform number k's guide point is handed to p(k), the player nearest to it among those
// not yet placed. The query takes the excluded numbers as separate arguments, one overload
// per count.
int NearestFreePlayer(Player& player, const FlagLocation& point, const std::array<int, 11>& ex,
                      int count) {
  const float x = point.mX;
  const float y = point.mY;
  switch (count) {
    case 2:
      return player.GetNearestPointNum(x, y, ex[0], ex[1]);
    case 3:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2]);
    case 4:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3]);
    case 5:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4]);
    case 6:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4], ex[5]);
    case 7:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4], ex[5], ex[6]);
    case 8:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4], ex[5], ex[6],
                                       ex[7]);
    case 9:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4], ex[5], ex[6], ex[7],
                                       ex[8]);
    default:
      return player.GetNearestPointNum(x, y, ex[0], ex[1], ex[2], ex[3], ex[4], ex[5], ex[6], ex[7],
                                       ex[8], ex[9]);
  }
}

}  // namespace

void Strategy::CalMoveGuideCoordinate() {
  const float f = PullBack(mWorldModel.mBallToOwnGoal.mDistance);
  const float t = DefenceTurn(mWorldModel.mBallToOwnGoal.mAngle);
  const float c = std::cos(t);
  const float s = std::sin(t);
  for (int u = 9; u >= 2; --u) {
    const FlagLocation& base = BASIC::defenseGroup[9 - u].mLocation;
    const float x = base.mX - f;
    const float y = base.mY;
    // Turned about the own goal centre, so the line stays between the ball and the goal.
    FlagLocation& point = GuidePoint(u);
    point.mX = c * (x + kHalfLength) - s * y - kHalfLength;
    point.mY = s * (x + kHalfLength) + c * y;
  }
  // The midfield stands just behind the ball, ready to take it over.
  const float gx = mWorldModel.mBall.mGlobal.mX;
  const float gy = mWorldModel.mBall.mGlobal.mY;
  constexpr std::array<std::pair<int, FlagLocation>, 4> kBehindBall{{
      {9, {-1.5f, -0.5f, 0.0f}},
      {8, {-1.5f, 0.5f, 0.0f}},
      {7, {-2.5f, 1.5f, 0.0f}},
      {6, {-2.5f, -1.5f, 0.0f}},
  }};
  for (const auto& [unum, offset] : kBehindBall) {
    GuidePoint(unum).mX = gx + offset.mX;
    GuidePoint(unum).mY = gy + offset.mY;
  }
}

int Strategy::AllMoveGuidePoint() {
  // The two players nearest to the ball go for it, so they take no point; every point
  // handed out excludes its taker from the later ones.
  std::array<int, 11> excluded{};
  excluded[0] = mPlayer.GetNearestTheBallNum();
  excluded[1] = mPlayer.GetNearerTheBallNum();
  const int me = GlobalGetIntFromString(BASIC::Unum);
  for (int k = 1; k <= 9; ++k) {
    const FlagLocation point = GuidePoint(k);
    const int taker = NearestFreePlayer(mPlayer, point, excluded, k + 1);
    if (taker == me) {
      return MoveBackProtectStrategy(point.mX, point.mY);
    }
    excluded[k + 1] = taker;
  }
  return -1;
}

bool Strategy::JugeIsHit(FlagLocation a, FlagLocation b, FlagLocation& c, FlagLocation& d) {
  const float straight = std::max(PlanarDistance(b, c), PlanarDistance(a, d));
  const float crossed = std::max(PlanarDistance(b, d), PlanarDistance(a, c));
  if (crossed > straight) {
    std::swap(c, d);
  }
  return true;
}
