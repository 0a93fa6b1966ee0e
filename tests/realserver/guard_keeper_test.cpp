// The keeper against the real server: a keeper-build number 1, in play, with a ball rolled
// towards its goal, ends at its guard spot and never leaves its penalty area.
#include <cmath>
#include <cstdio>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::GroundDistance;
using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr double kPlayTime = 60.0;      // seconds of simulation after the roll
constexpr double kAtSpot = 0.5;         // metres: where a walk that aims at a spot stops
// The server's penalty area in front of the left goal: 1.8 m deep, 3.9 m wide.
constexpr double kAreaFront = -15.0 + 1.8;
constexpr double kAreaHalfWidth = 3.9 / 2.0;

TEST(Keeper, GuardsItsGoalFromTheGuardSpotInsideThePenaltyArea) {
  SKIP_WITHOUT_SERVER();
  BASIC::SetPlayerLocation();
  const FlagLocation& spot = BASIC::playerGroup[10].mLocation;  // number 1's entry
  RealPlay play;
  ASSERT_EQ(play.Start(), "");
  ASSERT_EQ(play.AddPlayer(Program("agent_keeper"), 1), "");
  ASSERT_TRUE(play.RunFor(3.0, std::chrono::minutes(2))) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("PlayOn"));
  // Rolled from the penalty mark's distance, slightly off centre, towards the goal.
  const Vec3 ball{-9.0, 0.8, 0.042};
  ASSERT_TRUE(play.Coach().PlaceBall(ball, {-3.0, -0.3, 0.0}));
  const long from = BallPlaced(play, ball);
  ASSERT_TRUE(play.RunFor(kPlayTime, std::chrono::minutes(15))) << play.Stalled();

  const auto scenes = ScenesSince(play.Coach().History(), from);
  ASSERT_FALSE(scenes.empty());
  int outside = 0;
  Vec3 firstOutside;
  for (const SceneState& scene : scenes) {
    const auto* keeper = scene.Robot('L', 1);
    if (keeper == nullptr) continue;
    if (keeper->torso.x > kAreaFront || std::fabs(keeper->torso.y) > kAreaHalfWidth) {
      if (outside++ == 0) firstOutside = keeper->torso;
    }
  }
  const auto* keeper = scenes.back().Robot('L', 1);
  ASSERT_NE(keeper, nullptr);
  const double off = GroundDistance(keeper->torso, {spot.mX, spot.mY, 0.0});
  std::printf("keeper ends at (%.2f, %.2f), %.2f m from its spot (%.2f, %.2f); %d of %zu scenes "
              "outside the area (first at (%.2f, %.2f)); ball ends at (%.2f, %.2f)\n",
              keeper->torso.x, keeper->torso.y, off, spot.mX, spot.mY, outside, scenes.size(),
              firstOutside.x, firstOutside.y, scenes.back().ball.x, scenes.back().ball.y);
  EXPECT_LT(off, kAtSpot);
  EXPECT_EQ(outside, 0);
  ExpectCleanPlay(play);
}

}  // namespace
