// Nearest-player judgements: every player decides by itself who goes to the ball, who
// guards the goal and who takes which formation point, from its own picture of where its
// teammates are. Only the two evasions keep state (their turn) and write the side step.
#include <cmath>
#include <iostream>
#include <map>
#include <span>
#include <sstream>
#include <string>

#include "foundation/basic.h"
#include "model/player.h"

int GlobalGetIntFromString(const std::string& text) {
  std::istringstream stream(text);
  int value = 0;
  if (!(stream >> value)) {
    return 0;
  }
  return value;
}

namespace {

struct Point2 {
  float x = 0.0f;  // metres
  float y = 0.0f;  // metres
};

// Small coordinates snap to 0 before they enter the judgements.
Point2 Snapped(float x, float y) { return Point2{IsZero(x), IsZero(y)}; }

float Distance(const Point2& a, const Point2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

Point2 At(const FlagLocation& location) { return Point2{location.mX, location.mY}; }

int MyNumber() { return GlobalGetIntFromString(BASIC::Unum); }

// The ball as the player's own world-model copy last derived it, snapped.
Point2 BallOnField(const Player& me) {
  return Snapped(me.mWorldModel.mBall.mGlobal.mX, me.mWorldModel.mBall.mGlobal.mY);
}

// Heard teammates strictly nearer to the ball than my body-frame ball distance.
int HeardNearerToBall(const Player& me) {
  const Point2 ball = BallOnField(me);
  int count = 0;
  for (const auto& [key, heard] : me.mWorldModel.mFriendGlobalMap) {
    if (Distance(At(heard.mLocation), ball) < me.mBallToPart.mBallDistance) {
      ++count;
    }
  }
  return count;
}

// No heard teammate is strictly nearer to target than mine.
bool NoHeardTeammateNearer(const Player& me, float mine, const Point2& target) {
  for (const auto& [key, heard] : me.mWorldModel.mFriendGlobalMap) {
    if (mine > Distance(At(heard.mLocation), target)) {
      return false;
    }
  }
  return true;
}

void PrintBall(const Player& me) {
  const Point2 ball = BallOnField(me);
  std::cout << "ball   " << ball.x << "    " << ball.y << '\n';
}

// The n-th ball test (n >= 2). Each test first asks every lower test in turn and fails as
// soon as one holds; the lower tests are pure, so their chain is walked once here instead
// of being re-asked at every level, with the same answers and the same output.
bool NthNearestToBall(Player& me, int n) {
  if (n == 10) {
    PrintBall(me);
  }
  if (me.JudgeNearest_1Ball()) {
    return false;
  }
  const int nearer = HeardNearerToBall(me);
  for (int k = 2; k < n; ++k) {
    if (k == 10) {
      PrintBall(me);  // asking the 10th test prints
    }
    if (nearer < k) {
      return false;  // I am already the k-th
    }
  }
  return nearer < n;
}

bool Listed(int number, std::span<const int> numbers) {
  for (const int listed : numbers) {
    if (listed == number) {
      return true;
    }
  }
  return false;
}

// The player nearest to (x, y) among me and the heard teammates not listed. With
// skipMeWhenListed (the overloads of one to four numbers) I start out of the race when my
// own number is listed; even then I am the answer when no teammate qualifies.
int NearestToPoint(const Player& me, float x, float y, std::span<const int> excluded,
                   bool skipMeWhenListed) {
  const Point2 point = Snapped(x, y);
  const int mine = MyNumber();
  const float myDistance = Distance(At(me.mTorseLocation), point);
  float best = myDistance;
  if (skipMeWhenListed) {
    best = Listed(mine, excluded) ? 65535.0f : myDistance;
  }
  int result = mine;
  for (const auto& [key, heard] : me.mWorldModel.mFriendGlobalMap) {
    const int number = GlobalGetIntFromString(key);
    if (Listed(number, excluded)) {
      continue;
    }
    const float d = Distance(At(heard.mLocation), point);
    if (d < best) {
      best = d;
      result = number;
    }
  }
  return result;
}

// Turn away from the nearest player of seen that stands in the way: 10 degrees further per
// call, up to 80, with a side step away from it. Anything else, and an evasion that does
// not apply here, resets the turn.
float Evade(bool applies, const std::map<std::string, headFlagLocation>& seen, float wayAngle,
            float& retAngle) {
  float best = 65525.0f;
  float bearing = 0.0f;
  for (const auto& [key, other] : seen) {
    const float x = other.mLocation.mX;
    const float y = other.mLocation.mY;
    const float d = std::sqrt(x * x + y * y);
    if (static_cast<double>(d) > 0.1 && d < best) {
      best = d;
      bearing = other.mValue;
    }
  }
  const bool inTheWay = applies && best < 2.0f && 0.00001 < std::fabs(static_cast<double>(bearing)) &&
                        (std::fabs(bearing) < wayAngle || static_cast<double>(best) < 0.4);
  if (!inTheWay) {
    Walk::Y_Distance = -0.0f;
    retAngle = 0.0f;
    return 0.0f;
  }
  if (bearing < 0.0f) {
    if (retAngle < 80.0f) {
      retAngle += 10.0f;
      Walk::Y_Distance = 0.05f;
    }
  } else if (retAngle > -80.0f) {
    retAngle -= 10.0f;
    Walk::Y_Distance = -0.05f;
  }
  return retAngle;
}

}  // namespace

bool Player::JudgeNearest_1Ball() {
  const Point2 ball =
      Snapped(mWorldModel.mBall.mBodyRelative.mX, mWorldModel.mBall.mBodyRelative.mY);
  const float mine = std::sqrt(ball.x * ball.x + ball.y * ball.y);
  for (const auto& [key, seen] : mWorldModel.mFriendRelativeMap) {
    if (mine > Distance(At(seen.mLocation), ball)) {
      return false;
    }
  }
  return true;
}

bool Player::JudgeNearest_2Ball() { return NthNearestToBall(*this, 2); }
bool Player::JudgeNearest_3Ball() { return NthNearestToBall(*this, 3); }
bool Player::JudgeNearest_4Ball() { return NthNearestToBall(*this, 4); }
bool Player::JudgeNearest_5Ball() { return NthNearestToBall(*this, 5); }
bool Player::JudgeNearest_6Ball() { return NthNearestToBall(*this, 6); }
bool Player::JudgeNearest_7Ball() { return NthNearestToBall(*this, 7); }
bool Player::JudgeNearest_8Ball() { return NthNearestToBall(*this, 8); }
bool Player::JudgeNearest_9Ball() { return NthNearestToBall(*this, 9); }
bool Player::JudgeNearest_10Ball() { return NthNearestToBall(*this, 10); }
bool Player::JudgeNearest_11Ball() { return NthNearestToBall(*this, 11); }

int Player::GetNearestTheBallNum() {
  const Point2 ball = BallOnField(*this);
  float best = mBallToPart.mBallDistance;
  int result = MyNumber();
  for (const auto& [key, heard] : mWorldModel.mFriendGlobalMap) {
    const float d = Distance(At(heard.mLocation), ball);
    if (d < best) {
      best = d;
      result = GlobalGetIntFromString(key);
    }
  }
  return result;
}

int Player::GetNearerTheBallNum() {
  const Point2 ball = BallOnField(*this);
  const int nearest = GetNearestTheBallNum();
  const auto& heard = mWorldModel.mFriendGlobalMap;
  float best = mBallToPart.mBallDistance;
  int result = MyNumber();
  // When I am the nearest myself, the race starts from the first heard teammate instead.
  if (result == nearest && !heard.empty()) {
    result = GlobalGetIntFromString(heard.begin()->first);
    best = Distance(At(heard.begin()->second.mLocation), ball);
  }
  for (const auto& [key, teammate] : heard) {
    const float d = Distance(At(teammate.mLocation), ball);
    const int number = GlobalGetIntFromString(key);
    if (d < best && number != nearest) {
      best = d;
      result = number;
    }
  }
  return result;
}

int Player::GetNearestPointNum(float x, float y) { return NearestToPoint(*this, x, y, {}, false); }

int Player::GetNearestPointNum(float x, float y, int e1) {
  const int excluded[] = {e1};
  return NearestToPoint(*this, x, y, excluded, true);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2) {
  const int excluded[] = {e1, e2};
  return NearestToPoint(*this, x, y, excluded, true);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3) {
  const int excluded[] = {e1, e2, e3};
  return NearestToPoint(*this, x, y, excluded, true);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4) {
  const int excluded[] = {e1, e2, e3, e4};
  return NearestToPoint(*this, x, y, excluded, true);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5) {
  const int excluded[] = {e1, e2, e3, e4, e5};
  return NearestToPoint(*this, x, y, excluded, false);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5,
                               int e6) {
  const int excluded[] = {e1, e2, e3, e4, e5, e6};
  return NearestToPoint(*this, x, y, excluded, false);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                               int e7) {
  const int excluded[] = {e1, e2, e3, e4, e5, e6, e7};
  return NearestToPoint(*this, x, y, excluded, false);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                               int e7, int e8) {
  const int excluded[] = {e1, e2, e3, e4, e5, e6, e7, e8};
  return NearestToPoint(*this, x, y, excluded, false);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                               int e7, int e8, int e9) {
  const int excluded[] = {e1, e2, e3, e4, e5, e6, e7, e8, e9};
  return NearestToPoint(*this, x, y, excluded, false);
}

int Player::GetNearestPointNum(float x, float y, int e1, int e2, int e3, int e4, int e5, int e6,
                               int e7, int e8, int e9, int e10) {
  const int excluded[] = {e1, e2, e3, e4, e5, e6, e7, e8, e9, e10};
  return NearestToPoint(*this, x, y, excluded, false);
}

bool Player::JudgeNearestTheGoal() {
  const Point2 goal{-BASIC::FieldLength / 2, 0.0f};
  const float mine = Distance(Snapped(mTorseLocation.mX, mTorseLocation.mY), goal);
  return NoHeardTeammateNearer(*this, mine, goal);
}

bool Player::JudgeNearestPoint(float x, float y) {
  const Point2 point{x, y};
  const float mine = Distance(Snapped(mTorseLocation.mX, mTorseLocation.mY), point);
  return NoHeardTeammateNearer(*this, mine, point);
}

bool Player::JudgeNearestSeeTheBall() { return JudgeNearest_1Ball(); }

bool Player::FriendPlayToBall(float r) {
  const Point2 ball = BallOnField(*this);
  for (const auto& [key, heard] : mWorldModel.mFriendGlobalMap) {
    if (Distance(At(heard.mLocation), ball) < r) {
      return true;
    }
  }
  return false;
}

bool Player::OppositePlayToBall(float r) {
  const Point2 ball = BallOnField(*this);
  for (const auto& [key, seen] : mWorldModel.mOppositeGlobalMap) {
    // A head seen below the ground is no opponent standing at the ball.
    if (!(static_cast<double>(seen.mLocation.mZ) > -0.1)) {
      continue;
    }
    if (Distance(At(seen.mLocation), ball) < r) {
      return true;
    }
  }
  return false;
}

bool Player::MissSelfPlayer(WorldModel wm, bool& side) {
  for (const auto& [key, seen] : wm.mFriendRelativeMap) {
    const float x = seen.mLocation.mX;
    const float y = seen.mLocation.mY;
    const float bearing = seen.mValue;
    if (static_cast<double>(std::sqrt(x * x + y * y)) < 0.7 &&
        0.00001 < std::fabs(static_cast<double>(bearing)) && std::fabs(bearing) < 60.0f) {
      side = bearing < 0.0f;
      return true;
    }
  }
  return false;
}

float Player::PassOppositePlayer(WorldModel wm, std::string, bool) {
  static float retAngle = 0.0f;
  const bool inField = mTorseLocation.mX < BASIC::FieldLength / 2 - 3 &&
                       std::fabs(mTorseLocation.mY) < BASIC::FieldWidth / 2 - 2;
  const bool facingGoal = wm.mBallToOppositeGoal.mRightPostAngle < mFaceAngle &&
                          mFaceAngle < wm.mBallToOppositeGoal.mLeftPostAngle;
  return Evade(inField || facingGoal, wm.mOppositeRelativeMap, 40.0f, retAngle);
}

float Player::PassSelfPlayer(WorldModel wm, std::string, bool) {
  static float retAngle = 0.0f;
  return Evade(true, wm.mFriendRelativeMap, 35.0f, retAngle);
}

bool Player::IAmClosesetBall() {
  float slots[12] = {};  // by uniform number 1 to 11
  const int mine = MyNumber();
  if (BASIC::Unum == "1") {
    std::cout << "dis1111111111        " << mBallToPart.mBallDistance << '\n';
  } else if (BASIC::Unum == "2") {
    std::cout << "dis222222222        " << mBallToPart.mBallDistance << '\n';
  }
  if (mine >= 1 && mine <= 11) {
    slots[mine] = mBallToPart.mBallDistance;
  }
  float largest = slots[1];
  for (int number = 2; number <= 11; ++number) {
    largest = Max(largest, slots[number]);
  }
  return std::fabs(largest - mBallToPart.mBallDistance) < 0.001f;
}

float Player::Max(float a, float b) { return a > b ? a : b; }
