// Head control: ball-seen test, the walking neck yaw and the head search sweep.
#include "decision/headvision.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/mytime.h"

namespace {

// Several tests overwrite process-wide values: the clock, Player::sphereAngleBallToHead1 and
// HeadVision::stepRotateCount. SetUp saves these three and TearDown puts them back, so no later
// test sees values left behind here.
class HeadVisionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedClock = MyTime::totalTime;
    savedMarker = Player::sphereAngleBallToHead1;
    savedStepCount = HeadVision::stepRotateCount;
  }
  void TearDown() override {
    MyTime::totalTime = savedClock;
    Player::sphereAngleBallToHead1 = savedMarker;
    HeadVision::stepRotateCount = savedStepCount;
  }
  // A world in which the ball was last seen at seeTime, with the clock at now.
  void BallSeenAt(float seeTime, float now) {
    world.mBall.mSeeTime = seeTime;
    MyTime::totalTime = now;
  }
  // The search reads hj1's angle as the current neck yaw. GetNeckAngle also writes its answer back
  // into hj1.
  void Neck(float angle) { player.mHingeJointMap[Player::hj1].mAngle = angle; }

  HeadVision head;
  Player player;
  WorldModel world;
  float savedClock = 0.0f;
  float savedMarker = 0.0f;
  int savedStepCount = 0;
};

// The rows fix the window by example. A gap of 0.06 or 0.08 s counts as seen and 0.1 s does not.
// The same holds when the see time lies after the clock (10.06 at 10.0 is seen, 10.1 at 10.0 is
// not), so only the size of the gap matters.
TEST_F(HeadVisionTest, BallCountsAsSeenWithinFourCycles) {
  struct Case {
    float seeTime;
    float now;
    bool seen;
  } cases[] = {
      {10.0f, 10.06f, true},  {10.0f, 10.1f, false}, {10.06f, 10.0f, true},
      {10.1f, 10.0f, false},  {0.0f, 0.05f, true},   {0.0f, -0.05f, true},
      {0.0f, 5.0f, false},    {12.0f, 12.0f, true},  {10.0f, 10.08f, true},
  };
  for (const Case& c : cases) {
    BallSeenAt(c.seeTime, c.now);
    EXPECT_EQ(head.IsFindBall(world), c.seen) << c.seeTime << " at " << c.now;
  }
}

// Bearings strictly inside ±30 count as ahead and give 0.001 rather than 0. Otherwise, in these
// rows, yaw is the bearing minus 10 when lastSightAngle is positive and plus 10 when it is zero or
// negative (50 with 0 gives 60). The bearing is capped at 120 only on the side the offset points
// to: 125 with 5 gives 120, but 119 with -5 gives 129.
TEST_F(HeadVisionTest, NeckToOriginFollowsTheBallBearing) {
  struct Case {
    float bearing;
    float lastSightAngle;
    float yaw;
    bool ahead;
  } cases[] = {
      {29.9f, 5.0f, 0.001f, true},    {-29.9f, -5.0f, 0.001f, true},
      {0.0f, 0.0f, 0.001f, true},     {30.0f, 5.0f, 20.0f, false},
      {50.0f, 5.0f, 40.0f, false},    {50.0f, 0.0f, 60.0f, false},
      {125.0f, 5.0f, 120.0f, false},  {-125.0f, -5.0f, -120.0f, false},
      {119.0f, -5.0f, 129.0f, false},  // the limit on the other side does not apply
      {-125.0f, 5.0f, -135.0f, false}, {-50.0f, -5.0f, -40.0f, false},
      {115.0f, 5.0f, 105.0f, false},
  };
  for (const Case& c : cases) {
    player.mBallToPart.mBallAngle = c.bearing;
    player.mBallSeeAngle = c.lastSightAngle;
    // -999 is never a result, so the check below shows that yaw is written in every case.
    float yaw = -999.0f;
    EXPECT_EQ(head.GetNeckToOrigin(player, world, yaw), c.ahead) << c.bearing;
    EXPECT_FLOAT_EQ(yaw, c.yaw) << c.bearing << " / " << c.lastSightAngle;
  }
}

// With the ball last seen four seconds ago the search moves 20 degrees per call in the direction
// given by the marker's sign. A marker of 0 counts as positive (0 gives 20). Only a neck strictly
// past ±120 reverses the direction and writes ±1000 into the marker, so 120 still goes on to 140.
// The call returns false and also writes the new yaw into hj1.
TEST_F(HeadVisionTest, SearchSweepsTwentyDegreesAndReversesPastTheLimits) {
  BallSeenAt(1.0f, 5.0f);
  struct Case {
    float neck;
    float markerBefore;
    float yaw;
    float markerAfter;
  } cases[] = {
      {100.0f, 5.0f, 120.0f, 5.0f},          {121.0f, 5.0f, 101.0f, -1000.0f},
      {-121.0f, -1000.0f, -101.0f, 1000.0f}, {120.0f, 5.0f, 140.0f, 5.0f},
      {0.0f, 0.0f, 20.0f, 0.0f},             {10.0f, -3.0f, -10.0f, -3.0f},
  };
  for (const Case& c : cases) {
    Neck(c.neck);
    Player::sphereAngleBallToHead1 = c.markerBefore;
    float yaw = 0.0f;
    EXPECT_FALSE(head.GetNeckAngle(player, world, yaw));
    EXPECT_FLOAT_EQ(yaw, c.yaw) << c.neck;
    EXPECT_FLOAT_EQ(player.mHingeJointMap[Player::hj1].mAngle, c.yaw) << c.neck;
    EXPECT_FLOAT_EQ(Player::sphereAngleBallToHead1, c.markerAfter) << c.neck;
  }
}

// Each answer lands in hj1, so the calls chain. From 100 the sweep goes to 120 and then 140. Past
// the limit it turns back through 120 down to -140, where it reverses again.
TEST_F(HeadVisionTest, SearchFedItsOwnAnswerSweepsBetweenTheLimits) {
  BallSeenAt(1.0f, 5.0f);
  Neck(100.0f);
  Player::sphereAngleBallToHead1 = 5.0f;
  std::vector<float> yaws;
  for (int i = 0; i < 18; ++i) {
    float yaw = 0.0f;
    head.GetNeckAngle(player, world, yaw);
    yaws.push_back(yaw);
  }
  const std::vector<float> expected = {120,  140,  120,  100,  80,   60,  40,  20,  0,
                                       -20,  -40,  -60,  -80,  -100, -120, -140, -120, -100};
  ASSERT_EQ(yaws.size(), expected.size());
  for (std::size_t i = 0; i < yaws.size(); ++i) EXPECT_FLOAT_EQ(yaws[i], expected[i]) << i;
}

// A gap of 0.02 s counts as seen. In this branch neither hj1 nor the marker is written, and the
// answer is the current neck or a ±120 limit. Only the row with marker 10 and neck 0 reports
// false.
TEST_F(HeadVisionTest, SearchWithTheBallInViewHoldsOrTurnsToTheLimit) {
  BallSeenAt(5.0f, 5.02f);
  struct Case {
    float lastSightAngle;
    float neck;
    float yaw;
    bool done;
  } cases[] = {
      {40.0f, 10.0f, 120.0f, true},  {-35.0f, -5.0f, -120.0f, true}, {40.0f, 0.0f, -120.0f, true},
      {10.0f, 0.0f, 0.0f, false},    {10.0f, -15.0f, -15.0f, true},  {30.0f, 25.0f, 25.0f, true},
      {-1000.0f, 50.0f, 120.0f, true},
  };
  for (const Case& c : cases) {
    Neck(c.neck);
    Player::sphereAngleBallToHead1 = c.lastSightAngle;
    float yaw = -999.0f;
    EXPECT_EQ(head.GetNeckAngle(player, world, yaw), c.done) << c.lastSightAngle << " " << c.neck;
    EXPECT_FLOAT_EQ(yaw, c.yaw) << c.lastSightAngle << " " << c.neck;
    EXPECT_FLOAT_EQ(player.mHingeJointMap[Player::hj1].mAngle, c.neck);
    EXPECT_FLOAT_EQ(Player::sphereAngleBallToHead1, c.lastSightAngle);
  }
}

// The constructor resets the shared scan position: headRotateCount goes to 1 and IsStep to false.
// With no scan set up, GetRotateAngleNow gives 0.
TEST_F(HeadVisionTest, ConstructionResetsTheScanPosition) {
  HeadVision::headRotateCount = 7.0f;
  HeadVision::IsStep = true;
  HeadVision fresh;
  EXPECT_FLOAT_EQ(HeadVision::headRotateCount, 1.0f);
  EXPECT_FALSE(HeadVision::IsStep);
  EXPECT_EQ(fresh.mStepNum, 0);
  EXPECT_EQ(fresh.mStepAngle, 0.0f);
  EXPECT_EQ(fresh.GetRotateAngleNow(), 0.0f);  // no scan set up: no division by zero
}

// The rows fit steps = floor(range / max) + 1 and step = range / steps, with a max step of 10
// lowered to 7. For example, 30 / 7 gives 4 + 1 = 5 steps of 6 degrees. A zero max step gives a
// single step across the whole range.
TEST_F(HeadVisionTest, ScanSetUpDividesTheRangeIntoEvenSteps) {
  struct Case {
    float maxStep;
    float range;
    float maxAfter;
    int steps;
    float step;
  } cases[] = {
      {10.0f, 30.0f, 7.0f, 5, 6.0f},
      {5.0f, 30.0f, 5.0f, 7, 30.0f / 7.0f},
      {7.0f, 21.0f, 7.0f, 4, 5.25f},
      {0.0f, 30.0f, 0.0f, 1, 30.0f},  // no usable step size: one step
  };
  for (const Case& c : cases) {
    HeadVision scan(c.maxStep, c.range);
    EXPECT_FLOAT_EQ(scan.mMaxStepAngle, c.maxAfter);
    EXPECT_FLOAT_EQ(scan.mRangeAngle, c.range);
    EXPECT_EQ(scan.mStepNum, c.steps);
    EXPECT_FLOAT_EQ(scan.mStepAngle, c.step);
  }
  HeadVision scan(10.0f, 30.0f);  // 5 steps of 6 degrees
  // headRotateCount 0..20 traces a triangle over 20 positions: up to +30, down to -30, back to 0
  // and on to 6.
  const float expected[] = {6, 12, 18, 24, 30, 24, 18, 12, 6, 0, -6, -12, -18, -24, -30,
                            -24, -18, -12, -6, 0, 6};
  for (int position = 0; position < 21; ++position) {
    HeadVision::headRotateCount = static_cast<float>(position);
    EXPECT_FLOAT_EQ(scan.GetRotateAngleNow(), expected[position]) << position;
  }
}

// With the ball unseen, the search turns to the limit on the side away from the neck (30 gives
// -120). With the ball in view it answers the current neck, -30.
TEST_F(HeadVisionTest, FindBallTurnsTowardsTheLargerRange) {
  BallSeenAt(1.0f, 5.0f);
  Neck(30.0f);
  EXPECT_FLOAT_EQ(head.FindBall(player, world), -120.0f);
  Neck(-30.0f);
  EXPECT_FLOAT_EQ(head.FindBall(player, world), 120.0f);
  BallSeenAt(5.0f, 5.0f);
  EXPECT_FLOAT_EQ(head.FindBall(player, world), -30.0f);
}

// The two-argument form returns six angles before stepRotateCount advances by one. A call with
// other arguments returns 45 without advancing it.
TEST_F(HeadVisionTest, StepPatterns) {
  HeadVision::stepRotateCount = 0;
  const float threeByThree[] = {45.0f, 0.001f, -45.0f, 0.001f, 0.001f, 45.0f};
  for (float expected : threeByThree) EXPECT_FLOAT_EQ(head.GetStepHeadAngle(3, 3), expected);
  EXPECT_EQ(HeadVision::stepRotateCount, 1);
  EXPECT_FLOAT_EQ(head.GetStepHeadAngle(2, 3), 45.0f);  // no advance
  EXPECT_EQ(HeadVision::stepRotateCount, 1);

  HeadVision::stepRotateCount = 0;
  const float rising[] = {15, 30, 45, 30, 15, 0, -15, -30, -45, -30, -15, -45, -30};
  for (float expected : rising) EXPECT_FLOAT_EQ(head.GetStepHeadAngle(15.0f), expected);

  const int before = HeadVision::stepRotateCount;
  // Step sizes of 50, 0, -5 and 1e-12 each yield 0.001 and leave the counter untouched.
  for (float step : {50.0f, 0.0f, -5.0f, 1e-12f}) {
    EXPECT_FLOAT_EQ(head.GetStepHeadAngle(step), 0.001f) << step;
  }
  EXPECT_EQ(HeadVision::stepRotateCount, before);
}

}  // namespace
