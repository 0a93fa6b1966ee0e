// Nearest-player judgements: who is nearest to the ball, to the goal and to a point, who
// crowds whom, and the evasion turn around opponents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "foundation/basic.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "motion/walk.h"

namespace {

struct Heard {
  const char* key;
  float x, y;  // metres, field
};

class NearestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BASIC::Unum = "4";
    Walk::Y_Distance = 0.0f;
  }
  void TearDown() override { BASIC::Unum = "1"; }

  // Me at the torso position with the given ball distance; the ball on the field at
  // (bx, by) in my own world-model copy; the given teammates heard.
  static Player Situation(float myDistance, float bx, float by, const std::vector<Heard>& heard,
                          float torsoX = 0.0f, float torsoY = 0.0f) {
    Player me("4");
    me.mBallToPart.mBallDistance = myDistance;
    ::SetFlagLocation(me.mWorldModel.mBall.mGlobal, bx, by, 0.04f);
    ::SetFlagLocation(me.mTorseLocation, torsoX, torsoY, 0.4f);
    for (const Heard& h : heard) {
      ::SetFlagLocation(me.mWorldModel.mFriendGlobalMap[h.key].mLocation, h.x, h.y, 0.0f);
    }
    return me;
  }
};

// The n-th test exactly as the rule reads: ask every lower test afresh, fail at the first
// that holds, then count the heard teammates nearer to the ball than me.
bool ReferenceNth(Player& me, int n) {
  if (n == 1) {
    return me.JudgeNearest_1Ball();
  }
  for (int k = 1; k < n; ++k) {
    if (ReferenceNth(me, k)) {
      return false;
    }
  }
  const float bx = IsZero(me.mWorldModel.mBall.mGlobal.mX);
  const float by = IsZero(me.mWorldModel.mBall.mGlobal.mY);
  int count = 0;
  for (const auto& [key, heard] : me.mWorldModel.mFriendGlobalMap) {
    const float dx = heard.mLocation.mX - bx;
    const float dy = heard.mLocation.mY - by;
    if (std::sqrt(dx * dx + dy * dy) < me.mBallToPart.mBallDistance && ++count == n) {
      return false;
    }
  }
  return true;
}

bool AskNth(Player& me, int n) {
  switch (n) {
    case 2: return me.JudgeNearest_2Ball();
    case 3: return me.JudgeNearest_3Ball();
    case 4: return me.JudgeNearest_4Ball();
    case 5: return me.JudgeNearest_5Ball();
    case 6: return me.JudgeNearest_6Ball();
    case 7: return me.JudgeNearest_7Ball();
    case 8: return me.JudgeNearest_8Ball();
    case 9: return me.JudgeNearest_9Ball();
    case 10: return me.JudgeNearest_10Ball();
    default: return me.JudgeNearest_11Ball();
  }
}

TEST_F(NearestTest, FirstBallTestComparesWithSeenTeammatesInTheBodyFrame) {
  struct Case {
    const char* name;
    float ballX, ballY;                             // body frame
    std::vector<std::pair<const char*, FlagLocation>> seen;  // body frame
    bool nearest;
  };
  const std::vector<Case> cases = {
      {"nobody seen", 2.0f, 0.0f, {}, true},
      {"teammate farther", 1.0f, 0.0f, {{"2", {3.0f, 0.0f, 0.0f}}}, true},
      {"teammate nearer", 2.0f, 0.0f, {{"2", {2.5f, 0.0f, 0.0f}}}, false},
      {"exactly as far keeps me", 1.0f, 0.0f, {{"2", {2.0f, 0.0f, 0.0f}}}, true},
      {"stale entry never wins", 3.0f, 0.0f, {{"2", {65535.0f, 65535.0f, 65535.0f}}}, true},
      // The ball's body position snaps: at (1, 0.005) it counts as (1, 0), exactly as far
      // from me as from a teammate at (1, 1); unsnapped, the teammate would be nearer.
      {"snapped ball", 1.0f, 0.005f, {{"3", {1.0f, 1.0f, 0.0f}}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player me("4");
    ::SetFlagLocation(me.mWorldModel.mBall.mBodyRelative, c.ballX, c.ballY, 0.0f);
    for (const auto& [key, at] : c.seen) {
      me.mWorldModel.mFriendRelativeMap[key].mLocation = at;
    }
    EXPECT_EQ(me.JudgeNearest_1Ball(), c.nearest);
    EXPECT_EQ(me.JudgeNearestSeeTheBall(), c.nearest);
  }
}

TEST_F(NearestTest, NthBallTestsMatchTheChainOfLowerTests) {
  // Heard teammates at 1, 2, 3, ... m from the ball; my distance puts me among them.
  const std::vector<Heard> all = {{"2", 1.0f, 0.0f}, {"3", 2.0f, 0.0f}, {"5", 3.0f, 0.0f},
                                  {"6", 4.0f, 0.0f}, {"10", 5.0f, 0.0f}, {"11", 6.0f, 0.0f}};
  const float myDistances[] = {0.5f, 1.0f, 1.5f, 2.5f, 3.5f, 4.5f, 10.0f};
  for (const bool seenNearer : {false, true}) {
    for (const float mine : myDistances) {
      Player me = Situation(mine, 0.0f, 0.0f, all);
      ::SetFlagLocation(me.mWorldModel.mBall.mBodyRelative, 1.0f, 0.0f, 0.0f);
      if (seenNearer) {
        me.mWorldModel.mFriendRelativeMap["7"].mLocation = FlagLocation{1.1f, 0.0f, 0.0f};
      }
      for (int n = 2; n <= 11; ++n) {
        SCOPED_TRACE(::testing::Message() << "mine " << mine << " n " << n << " seen nearer "
                                          << seenNearer);
        testing::internal::CaptureStdout();
        EXPECT_EQ(AskNth(me, n), ReferenceNth(me, n));
        testing::internal::GetCapturedStdout();
      }
    }
  }
  // Spelled out once: with one heard teammate nearer and nobody seen nearer, I am second.
  Player second = Situation(1.5f, 0.0f, 0.0f, all);
  ::SetFlagLocation(second.mWorldModel.mBall.mBodyRelative, 1.0f, 0.0f, 0.0f);
  second.mWorldModel.mFriendRelativeMap["7"].mLocation = FlagLocation{1.1f, 0.0f, 0.0f};
  EXPECT_FALSE(second.JudgeNearest_1Ball());
  EXPECT_TRUE(second.JudgeNearest_2Ball());
  EXPECT_FALSE(second.JudgeNearest_3Ball());
}

TEST_F(NearestTest, SecondTestNeedsTheFirstToFail) {
  // Nearest by the seen teammates: the second test never holds.
  Player first = Situation(5.0f, 0.0f, 0.0f, {{"2", 1.0f, 0.0f}});
  ::SetFlagLocation(first.mWorldModel.mBall.mBodyRelative, 5.0f, 0.0f, 0.0f);
  EXPECT_TRUE(first.JudgeNearest_1Ball());
  EXPECT_FALSE(first.JudgeNearest_2Ball());
  // A seen teammate nearer but no heard one nearer: the second test holds.
  Player second = Situation(5.0f, 0.0f, 0.0f, {{"2", 6.0f, 0.0f}});
  ::SetFlagLocation(second.mWorldModel.mBall.mBodyRelative, 5.0f, 0.0f, 0.0f);
  second.mWorldModel.mFriendRelativeMap["2"].mLocation = FlagLocation{4.0f, 0.0f, 0.0f};
  EXPECT_TRUE(second.JudgeNearest_2Ball());
  // A heard teammate exactly as far from the ball as I am does not count as nearer.
  Player tie = Situation(5.0f, 0.0f, 0.0f, {{"2", 5.0f, 0.0f}, {"3", 4.0f, 0.0f}});
  ::SetFlagLocation(tie.mWorldModel.mBall.mBodyRelative, 5.0f, 0.0f, 0.0f);
  tie.mWorldModel.mFriendRelativeMap["2"].mLocation = FlagLocation{4.0f, 0.0f, 0.0f};
  EXPECT_TRUE(tie.JudgeNearest_2Ball());
}

TEST_F(NearestTest, TenthTestPrintsTheBallOnceWhenAsked) {
  Player me = Situation(9.0f, 2.5f, -1.25f, {});
  // A seen teammate nearer, so that the lower tests fail and the chain reaches the 10th.
  ::SetFlagLocation(me.mWorldModel.mBall.mBodyRelative, 1.0f, 0.0f, 0.0f);
  me.mWorldModel.mFriendRelativeMap["2"].mLocation = FlagLocation{1.0f, 0.5f, 0.0f};
  for (int h = 0; h < 9; ++h) {
    me.mWorldModel.mFriendGlobalMap[std::to_string(h + 2)].mLocation =
        FlagLocation{2.5f, -1.25f, 0.0f};
  }
  // Nine heard teammates nearer: I am tenth, so the eleventh test asks the tenth (which
  // prints) and fails.
  const std::string line = "ball   2.5    -1.25\n";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(me.JudgeNearest_11Ball());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(me.JudgeNearest_10Ball());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  // A lower test that holds stops the chain before the 10th: nothing printed.
  me.mWorldModel.mFriendGlobalMap.clear();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(me.JudgeNearest_11Ball());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(me.JudgeNearest_9Ball());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(NearestTest, NearestAndSecondNearestNumbers) {
  struct Case {
    const char* name;
    float mine;
    std::vector<Heard> heard;
    int nearest, nearer;
  };
  const std::vector<Case> cases = {
      {"nobody heard", 2.0f, {}, 4, 4},
      {"me nearest, teammates behind", 1.0f, {{"7", 3.0f, 0.0f}, {"2", 2.0f, 0.0f}}, 4, 2},
      // Tie between 3 and 5: the earlier key keeps it; the other is second.
      {"tie between teammates", 4.0f, {{"5", 1.0f, 0.0f}, {"3", 1.0f, 0.0f}}, 3, 5},
      // "10" comes before "2" in key order, so it wins the tie.
      {"key order", 4.0f, {{"2", 1.0f, 0.0f}, {"10", 1.0f, 0.0f}}, 10, 2},
      // Exactly as far as me is not nearer: I stay the nearest.
      {"tie with me", 2.0f, {{"3", 2.0f, 0.0f}}, 4, 3},
      {"teammate nearest, me second", 2.0f, {{"3", 1.0f, 0.0f}, {"6", 3.0f, 0.0f}}, 3, 4},
      {"teammate nearest, another second", 2.0f, {{"3", 1.0f, 0.0f}, {"6", 1.5f, 0.0f}}, 3,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player me = Situation(c.mine, 0.0f, 0.0f, c.heard);
    EXPECT_EQ(me.GetNearestTheBallNum(), c.nearest);
    EXPECT_EQ(me.GetNearerTheBallNum(), c.nearer);
  }
}

TEST_F(NearestTest, NearestToAPointSkipsTheListedNumbers) {
  // I stand at (0, 0); the point is (3, 0).
  const std::vector<Heard> one = {{"8", 10.0f, 10.0f}};
  const std::vector<Heard> several = {{"2", 2.5f, 0.0f}, {"5", 2.0f, 0.0f}, {"9", 6.0f, 0.0f}};
  Player alone = Situation(1.0f, 0.0f, 0.0f, {});
  Player far = Situation(1.0f, 0.0f, 0.0f, one);
  Player crowd = Situation(1.0f, 0.0f, 0.0f, several);

  EXPECT_EQ(alone.GetNearestPointNum(3.0f, 0.0f), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f), 2);
  // One to four numbers: listing me takes me out of the race, so any teammate at all (at
  // less than 65535 m) beats me, but with nobody left I am still the answer.
  EXPECT_EQ(alone.GetNearestPointNum(3.0f, 0.0f, 4, 7), 4);
  EXPECT_EQ(far.GetNearestPointNum(3.0f, 0.0f, 4, 7), 8);
  EXPECT_EQ(far.GetNearestPointNum(3.0f, 0.0f, 1), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5), 2);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5, 2), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5, 2, 4), 9);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5, 2, 4, 9), 4);
  // Five or more: I stay a candidate even when listed.
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5, 2, 4, 9, 1), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 5, 2, 4, 1, 3), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(40.0f, 0.0f, 5, 2, 4, 1, 3), 9);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 4, 1, 3, 2, 7, 8), 5);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 4, 1, 3, 2, 7, 8, 10), 5);
  EXPECT_EQ(crowd.GetNearestPointNum(3.0f, 0.0f, 4, 1, 3, 2, 7, 8, 10, 5), 4);
  EXPECT_EQ(crowd.GetNearestPointNum(40.0f, 0.0f, 4, 1, 3, 2, 7, 8, 10, 5, 6), 9);
  EXPECT_EQ(crowd.GetNearestPointNum(40.0f, 0.0f, 4, 1, 3, 2, 7, 8, 10, 5, 6, 9), 4);
  // The point snaps, my torso does not: at (0.005, 0) I am 0.005 m from the snapped
  // point (0, 0), nearer than a teammate 0.004 m from the unsnapped point.
  Player close = Situation(1.0f, 0.0f, 0.0f, {{"6", 0.009f, 0.0f}}, 0.005f, 0.0f);
  EXPECT_EQ(close.GetNearestPointNum(0.009f, 0.0f), 4);
}

TEST_F(NearestTest, NearestToGoalOrPointAndPlayersAtTheBall) {
  Player me = Situation(1.0f, 0.0f, 0.0f, {{"2", -12.0f, 0.0f}}, -13.0f, 0.0f);
  EXPECT_TRUE(me.JudgeNearestTheGoal());
  ::SetFlagLocation(me.mTorseLocation, -11.0f, 0.0f, 0.4f);
  EXPECT_FALSE(me.JudgeNearestTheGoal());
  // Exactly as far as the teammate: still nearest (strict comparison).
  ::SetFlagLocation(me.mTorseLocation, -12.0f, 0.0f, 0.4f);
  EXPECT_TRUE(me.JudgeNearestTheGoal());
  EXPECT_TRUE(Situation(1.0f, 0.0f, 0.0f, {}).JudgeNearestTheGoal());

  ::SetFlagLocation(me.mTorseLocation, -13.0f, 0.0f, 0.4f);
  EXPECT_TRUE(me.JudgeNearestPoint(-14.0f, 0.0f));
  EXPECT_FALSE(me.JudgeNearestPoint(0.0f, 0.0f));

  Player atBall = Situation(1.0f, 1.0f, 1.0f, {{"3", 1.0f, 2.0f}});
  EXPECT_TRUE(atBall.FriendPlayToBall(1.5f));
  EXPECT_FALSE(atBall.FriendPlayToBall(1.0f));  // exactly 1 m away is not within 1 m
  EXPECT_FALSE(Situation(1.0f, 1.0f, 1.0f, {}).FriendPlayToBall(100.0f));

  struct OpponentCase {
    const char* name;
    FlagLocation head;
    bool atTheBall;
  };
  const OpponentCase opponents[] = {
      {"on the ball", {1.2f, 1.0f, 0.5f}, true},
      {"half a metre away", {1.5f, 1.0f, 0.5f}, false},
      {"head below the ground", {1.0f, 1.0f, -0.2f}, false},
      // Compared in double: the float -0.1 lies just below -0.1 and does not count.
      {"head at -0.1f", {1.0f, 1.0f, -0.1f}, false},
      {"head at -0.09", {1.0f, 1.0f, -0.09f}, true},
  };
  for (const OpponentCase& c : opponents) {
    SCOPED_TRACE(c.name);
    Player seeing = Situation(1.0f, 1.0f, 1.0f, {});
    seeing.mWorldModel.mOppositeGlobalMap["1"].mLocation = c.head;
    EXPECT_EQ(seeing.OppositePlayToBall(0.5f), c.atTheBall);
  }
}

TEST_F(NearestTest, CrowdingTeammateAndItsSide) {
  struct Case {
    const char* name;
    float distance, bearing;
    bool crowds, side;
  };
  const Case cases[] = {
      {"right ahead-right", 0.69f, -30.0f, true, true},
      {"ahead-left", 0.5f, 20.0f, true, false},
      {"bearing exactly 0", 0.5f, 0.0f, false, false},
      {"bearing 60", 0.5f, 60.0f, false, false},
      {"too far", 0.75f, -30.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player me("4");
    WorldModel wm;
    const float rad = c.bearing * 3.1415926f / 180.0f;
    wm.mFriendRelativeMap["6"] = headFlagLocation{
        FlagLocation{c.distance * std::cos(rad), c.distance * std::sin(rad), 0.0f}, c.bearing};
    bool side = false;
    EXPECT_EQ(me.MissSelfPlayer(wm, side), c.crowds);
    EXPECT_EQ(side, c.side);
  }
  // The first qualifying entry in key order decides; no entry leaves side untouched.
  Player me("4");
  WorldModel wm;
  wm.mFriendRelativeMap["2"] = headFlagLocation{FlagLocation{0.3f, 0.3f, 0.0f}, 45.0f};
  wm.mFriendRelativeMap["10"] = headFlagLocation{FlagLocation{0.3f, -0.3f, 0.0f}, -45.0f};
  bool side = false;
  EXPECT_TRUE(me.MissSelfPlayer(wm, side));
  EXPECT_TRUE(side);
  bool untouched = true;
  EXPECT_FALSE(me.MissSelfPlayer(WorldModel(), untouched));
  EXPECT_TRUE(untouched);
}

class EvasionTest : public NearestTest {
 protected:
  void SetUp() override {
    NearestTest::SetUp();
    Reset();
  }
  // An empty view resets both evasions' turns.
  void Reset() {
    Player me("4");
    me.PassOppositePlayer(WorldModel(), "", true);
    me.PassSelfPlayer(WorldModel(), "", true);
  }
  static WorldModel With(const char* key, float distance, float bearing, bool opponent = true) {
    WorldModel wm;
    const float rad = bearing * 3.1415926f / 180.0f;
    const headFlagLocation entry{
        FlagLocation{distance * std::cos(rad), distance * std::sin(rad), 0.0f}, bearing};
    (opponent ? wm.mOppositeRelativeMap : wm.mFriendRelativeMap)[key] = entry;
    return wm;
  }
};

TEST_F(EvasionTest, OpponentInTheWayTurnsTenDegreesMorePerCallUpToEighty) {
  Player me("4");
  ::SetFlagLocation(me.mTorseLocation, 0.0f, 0.0f, 0.4f);
  const WorldModel wm = With("3", 1.0f, -20.0f);
  for (int call = 1; call <= 8; ++call) {
    SCOPED_TRACE(call);
    Walk::Y_Distance = 0.0f;
    EXPECT_EQ(me.PassOppositePlayer(wm, "", true), 10.0f * static_cast<float>(call));
    EXPECT_EQ(Walk::Y_Distance, 0.05f);
  }
  Walk::Y_Distance = 0.0f;
  EXPECT_EQ(me.PassOppositePlayer(wm, "", true), 80.0f);
  EXPECT_EQ(Walk::Y_Distance, 0.0f);  // at the limit nothing is written
  // Nobody in the way: the turn resets and the side step becomes -0.0.
  EXPECT_EQ(me.PassOppositePlayer(WorldModel(), "", true), 0.0f);
  EXPECT_EQ(Walk::Y_Distance, 0.0f);
  EXPECT_TRUE(std::signbit(Walk::Y_Distance));
  // An opponent on the left turns the other way.
  EXPECT_EQ(me.PassOppositePlayer(With("3", 1.0f, 20.0f), "", true), -10.0f);
  EXPECT_EQ(Walk::Y_Distance, -0.05f);
}

TEST_F(EvasionTest, WhatCountsAsInTheWay) {
  struct Case {
    const char* name;
    float distance, bearing;
    float torsoX, face;
    float turn;
  };
  const Case cases[] = {
      {"ahead-right", 1.0f, -20.0f, 0.0f, 0.0f, 10.0f},
      {"wide but very close", 0.3f, 50.0f, 0.0f, 0.0f, -10.0f},
      {"wide and not close enough", 0.5f, 50.0f, 0.0f, 0.0f, 0.0f},
      {"just beyond two metres", 2.01f, -20.0f, 0.0f, 0.0f, 0.0f},
      {"nearer than 0.1 m ignored", 0.05f, -20.0f, 0.0f, 0.0f, 0.0f},
      {"straight ahead", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
      // Beyond x = 12 the evasion applies only while heading between the posts.
      {"near the goal, facing away", 1.0f, -20.0f, 13.0f, 90.0f, 0.0f},
      {"near the goal, facing the goal", 1.0f, -20.0f, 13.0f, 0.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Player me("4");
    ::SetFlagLocation(me.mTorseLocation, c.torsoX, 0.0f, 0.4f);
    me.mFaceAngle = c.face;
    WorldModel wm = With("3", c.distance, c.bearing);
    wm.mBallToOppositeGoal.mLeftPostAngle = 30.0f;
    wm.mBallToOppositeGoal.mRightPostAngle = -30.0f;
    EXPECT_EQ(me.PassOppositePlayer(wm, "", true), c.turn);
  }
}

TEST_F(EvasionTest, TeammateEvasionHasNoGateAndItsOwnTurn) {
  Player me("4");
  ::SetFlagLocation(me.mTorseLocation, 14.0f, 9.5f, 0.4f);  // outside the opponents' gate
  me.mFaceAngle = 170.0f;
  EXPECT_EQ(me.PassSelfPlayer(With("2", 1.0f, -30.0f, false), "", true), 10.0f);
  EXPECT_EQ(Walk::Y_Distance, 0.05f);
  EXPECT_EQ(me.PassSelfPlayer(With("2", 1.0f, -30.0f, false), "", true), 20.0f);
  // 35 degrees is the teammates' limit.
  EXPECT_EQ(me.PassSelfPlayer(With("2", 1.0f, -36.0f, false), "", true), 0.0f);
  // The opponents' turn is separate.
  EXPECT_EQ(me.PassSelfPlayer(With("2", 1.0f, -30.0f, false), "", true), 10.0f);
  EXPECT_EQ(me.PassSelfPlayer(With("2", 1.0f, -30.0f, false), "", true), 20.0f);
  ::SetFlagLocation(me.mTorseLocation, 0.0f, 0.0f, 0.4f);
  EXPECT_EQ(me.PassOppositePlayer(With("2", 1.0f, -30.0f), "", true), 10.0f);
}

TEST_F(NearestTest, SmallHelpers) {
  EXPECT_EQ(GlobalGetIntFromString("7"), 7);
  EXPECT_EQ(GlobalGetIntFromString("  11abc"), 11);
  EXPECT_EQ(GlobalGetIntFromString("abc"), 0);
  EXPECT_EQ(GlobalGetIntFromString(""), 0);
  Player me("4");
  EXPECT_EQ(me.Max(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(me.Max(2.0f, 1.0f), 2.0f);

  // Only my own slot is filled, so I count as closest unless my number has no slot.
  me.mBallToPart.mBallDistance = 2.5f;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(me.IAmClosesetBall());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  BASIC::Unum = "2";
  testing::internal::CaptureStdout();
  EXPECT_TRUE(me.IAmClosesetBall());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "dis222222222        2.5\n");
  BASIC::Unum = "12";  // no slot: the largest is 0
  EXPECT_FALSE(me.IAmClosesetBall());
  me.mBallToPart.mBallDistance = 0.0f;
  EXPECT_TRUE(me.IAmClosesetBall());
}

}  // namespace
