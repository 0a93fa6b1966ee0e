// The keeper against the real server: a keeper-build number 1, in play, with a ball rolled
// towards its goal and then cleared, ends at its guard spot and never leaves its penalty
// area.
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

constexpr double kRollTime = 15.0;       // seconds of simulation after the roll
constexpr double kAfterClearing = 45.0;  // and after the ball has been cleared
const Vec3 kCleared{-9.0, 0.0, kBallRadius};   // in view of the keeper, far from the goal line
// Metres from its spot, along the field, that the keeper may end up standing: its walk
// stops within 0.25 m of where it believes the spot is and lets it sway out to 0.4 m before
// it walks again. Across the field it strays further: the catch ends in a fall, and after
// getting up the heading it integrates from the gyro can be a degree or two off; with the
// nearest landmark in view 30 m ahead, that moves its believed place sideways by up to a
// metre, and hardly at all along the field. Of 80 runs the keeper ended at most 0.35 m off
// along the field and 1.06 m across it. The sideways bound leaves about half a metre over
// that and is tighter than the penalty area's half width (1.95 m), which every scene
// inside the area already keeps to.
constexpr double kAtSpot = 0.5;
constexpr double kBesideSpot = 1.5;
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
  const Vec3 ball{-12.0, 0.5, kBallRadius};
  ASSERT_TRUE(play.Coach().PlaceBall(ball, {-3.0, -0.1, 0.0}));
  const long from = BallPlaced(play, ball);
  ASSERT_TRUE(play.RunFor(kRollTime, std::chrono::minutes(5))) << play.Stalled();
  // The ball has come to rest about 1 m in front of the goal line. There the keeper's
  // predicted resting point, from two sightings 0.06 s apart whose positions carry the
  // noise of its own place, crosses the line about once a second, and every time the
  // keeper drops for the catch, holds it for 6 s and falls back out of it. So the ball is
  // cleared before the keeper is judged on where it comes back to.
  ASSERT_TRUE(play.Coach().PlaceBall(kCleared));
  ASSERT_TRUE(play.RunFor(kAfterClearing, std::chrono::minutes(10))) << play.Stalled();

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
  // Where it ends up standing, over the last 20 s in which it is upright: the median
  // distance from its spot along the field, towards the goal line, and across it.
  std::vector<double> depth;
  std::vector<double> across;
  for (std::size_t i = scenes.size() > kLastScenes ? scenes.size() - kLastScenes : 0;
       i < scenes.size(); ++i) {
    const auto* keeper = scenes[i].Robot('L', 1);
    if (keeper != nullptr && keeper->up.z > 0.9) {
      depth.push_back(std::fabs(keeper->torso.x - spot.mX));
      across.push_back(std::fabs(keeper->torso.y - spot.mY));
    }
  }
  ASSERT_FALSE(depth.empty()) << "never upright in the last 20 s";
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double offDepth = median(depth);
  const double offAcross = median(across);
  std::printf("keeper stands %.2f m from its spot (%.2f, %.2f) along the field and %.2f m "
              "across it (medians of %zu upright scenes of the last 20 s); %d of %zu scenes "
              "outside the area (first at (%.2f, %.2f)); ball ends at (%.2f, %.2f)\n",
              offDepth, spot.mX, spot.mY, offAcross, depth.size(), outside, scenes.size(),
              firstOutside.x, firstOutside.y, scenes.back().ball.x, scenes.back().ball.y);
  EXPECT_LT(offDepth, kAtSpot);
  EXPECT_LT(offAcross, kBesideSpot);
  EXPECT_EQ(outside, 0);
  ExpectCleanPlay(play);
}

}  // namespace
