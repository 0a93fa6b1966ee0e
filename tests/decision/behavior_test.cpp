// The decision driver's reply of each cycle.
#include "decision/behavior.h"

#include <gtest/gtest.h>

#include "foundation/basic.h"

namespace {

TEST(BehaviorTest, FirstReplyIsTheInitCommandAlone) {
  struct Case {
    const char* unum;
    const char* init;
  };
  const Case cases[] = {
      {"0", "(init (unum 0)(teamname Tolvane3D))"},
      {"7", "(init (unum 7)(teamname Tolvane3D))"},
      {"11", "(init (unum 11)(teamname Tolvane3D))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unum);
    Behavior::mState = 30;
    Behavior behavior(c.unum);
    EXPECT_EQ(Behavior::mState, 12);
    EXPECT_NE(behavior.mAction, nullptr);
    EXPECT_FALSE(behavior.mInitSent);
    EXPECT_EQ(behavior.mStandCycles, 20);
    EXPECT_EQ(behavior.Think("(time (now 0.08))", Player(c.unum), WorldModel()), c.init);
    EXPECT_TRUE(behavior.mInitSent);
    // The first call makes no state step: state, counter and gyro flag stay as they were.
    EXPECT_EQ(behavior.mCount, 0);
    EXPECT_EQ(Behavior::mState, 12);
    EXPECT_FALSE(Player::s_ISErrorGYR);
    EXPECT_EQ(behavior.Think("(time (now 0.10))", Player(c.unum), WorldModel()), "");
  }
}

TEST(BehaviorTest, InitAnnouncesTheGivenTextNotTheServersNumber) {
  BASIC::Unum = "4";
  Behavior behavior("9");
  EXPECT_EQ(behavior.Think("", Player("9"), WorldModel()), "(init (unum 9)(teamname Tolvane3D))");
  BASIC::Unum = "1";
}

TEST(BehaviorTest, MembersOnlyConstructionSetsNoState) {
  Behavior::mState = 33;
  const Behavior behavior;
  EXPECT_EQ(Behavior::mState, 33);
  EXPECT_FALSE(behavior.mInitSent);
  EXPECT_EQ(behavior.mAction, nullptr);
  EXPECT_EQ(behavior.mStandCycles, 20);
  Behavior::mState = 12;
}

}  // namespace
