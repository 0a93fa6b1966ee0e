// The keeper against the real server: a keeper-build number 1, in play, with a ball rolled
// towards its goal, ends at its guard spot and never leaves its penalty area.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::GroundDistance;
using testing_tools::RealPlay;
using testing_tools::SceneState;
using testing_tools::Vec3;

constexpr double kPlayTime = 60.0;      // seconds of simulation after the roll
constexpr double kAtSpot = 0.5;         // metres: where a walk that aims at a spot stops
constexpr std::size_t kLastScenes = 500;  // monitor updates of 0.04 s: the last 20 s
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
  // The beam leaves the robot turned by up to 10 degrees of noise while the player takes
  // its heading to be the beam's; from the goal line the nearest landmark in view is the
  // far goal, 30 m off, so that turn alone puts its own position up to 5 m astray. Put it
  // on its spot exactly, as beamed but without the noise, once it beams no more.
  ASSERT_TRUE(play.RunFor(0.1, std::chrono::minutes(2))) << play.Stalled();
  ASSERT_TRUE(play.Coach().PlaceRobot('L', 1, spot.mX, spot.mY, 0.35, 0.0));
  // Rolled from 3 m out, slightly off centre, towards the goal.
  const Vec3 ball{-12.0, 0.5, 0.042};
  ASSERT_TRUE(play.Coach().PlaceBall(ball, {-3.0, -0.1, 0.0}));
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
  // Where it ends up standing: the median distance from its spot over the last 20 s in
  // which it is upright. The keeper dives whenever it expects the ball to cross the line,
  // and its torso lies some way off its feet until it is up again.
  std::vector<double> standing;
  for (std::size_t i = scenes.size() > kLastScenes ? scenes.size() - kLastScenes : 0;
       i < scenes.size(); ++i) {
    const auto* keeper = scenes[i].Robot('L', 1);
    if (keeper != nullptr && keeper->up.z > 0.9) {
      standing.push_back(GroundDistance(keeper->torso, {spot.mX, spot.mY, 0.0}));
    }
  }
  ASSERT_FALSE(standing.empty()) << "never upright in the last 20 s";
  std::sort(standing.begin(), standing.end());
  const double off = standing[standing.size() / 2];
  std::printf("keeper stands %.2f m from its spot (%.2f, %.2f) (median of %zu upright scenes "
              "of the last 20 s); %d of %zu scenes outside the area (first at (%.2f, %.2f)); "
              "ball ends at (%.2f, %.2f)\n",
              off, spot.mX, spot.mY, standing.size(), outside, scenes.size(), firstOutside.x,
              firstOutside.y, scenes.back().ball.x, scenes.back().ball.y);
  EXPECT_LT(off, kAtSpot);
  EXPECT_EQ(outside, 0);
  ExpectCleanPlay(play);
}

}  // namespace
