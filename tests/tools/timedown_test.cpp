// The judgement of time down over short made-up games: a robot's time on the ground told
// apart from a tangle, a catch or a move of the server's.
#include "tools/timedown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_tools::RobotPose;
using testing_tools::SceneState;
using testing_tools::Vec3;

// Torso height and the z of its up axis.
struct Posture {
  double torsoZ;
  double upZ;
};
constexpr Posture kStanding{0.38, 1.0};
constexpr Posture kLying{0.10, 0.05};
constexpr Posture kSitting{0.20, 0.5};
constexpr Posture kKneeling{0.20, 0.45};  // the catch: torso 0.17 to 0.24 m, bent forward
constexpr Posture kLifted{1.10, 0.05};    // in the server's hands, turned as it lay

// Some seconds of one robot (the row's) in one posture at one place, perhaps with another
// robot standing by.
struct Stretch {
  double seconds;
  Posture posture;
  Vec3 at;                     // on the ground; the posture gives the height
  bool moving = false;         // shifts by 5 cm every half second, as one trying to get up
  std::optional<Vec3> other{};  // another robot's torso
};

RobotPose Pose(char side, int unum, const Vec3& at, const Posture& posture) {
  RobotPose robot;
  robot.side = side;
  robot.unum = unum;
  robot.torso = {at.x, at.y, posture.torsoZ};
  robot.up = {std::sqrt(1.0 - posture.upZ * posture.upZ), 0.0, posture.upZ};
  robot.forward = {posture.upZ, 0.0, -robot.up.x};
  return robot;
}

std::vector<SceneState> Game(int unum, const std::vector<Stretch>& stretches) {
  std::vector<SceneState> scenes;
  for (const Stretch& stretch : stretches) {
    const int count =
        static_cast<int>(std::lround(stretch.seconds / testing_tools::kMonitorUpdate));
    for (int k = 0; k < count; ++k) {
      SceneState scene;
      scene.gameTime = static_cast<double>(scenes.size()) * testing_tools::kMonitorUpdate;
      scene.updates = static_cast<long>(scenes.size());
      Vec3 at = stretch.at;
      at.x += stretch.moving && (k / 12) % 2 == 1 ? 0.05 : 0.0;
      scene.robots.push_back(Pose('L', unum, at, stretch.posture));
      if (stretch.other) scene.robots.push_back(Pose('R', 5, *stretch.other, kStanding));
      scenes.push_back(scene);
    }
  }
  return scenes;
}

struct Row {
  const char* name;
  int unum;
  std::vector<Stretch> game;
  std::vector<std::string> faults;  // what each fault line says, in order
  int tangles;
};

const Vec3 kKeeperSpot{-14.7, 0.0, 0.0};  // the keeper's guard spot: the goal's top plate
                                          // over it is 0.76 m from a lying torso
const Vec3 kOpen{3.0, 2.0, 0.0};
const Vec3 kBesideOpen{3.5, 2.0, 0.0};
const Vec3 kTouchline{-3.6, 10.5, 0.0};  // where the server puts a robot it moved
const Vec3 kLifting{-3.6, 10.5, 0.0};
const Vec3 kBackWall{-15.45, 0.2, 0.0};  // inside the goal, 0.11 m from its back wall

TEST(TimeDown, FaultsOfMadeUpGames) {
  const std::vector<Row> rows = {
      {"alone at the keeper's spot",
       1,
       {{25.0, kLying, kKeeperSpot, true}, {2.0, kStanding, kKeeperSpot}},
       {"L1 lay 25.0 s in a stretch down from game time 0.0 s to 25.0 s, something within "
        "0.8 m in 0 % of it: it lay alone"},
       0},
      {"sitting still",
       9,
       {{120.0, kSitting, kOpen}},
       {"L9 was down 120.0 s from game time 0.0 s to the end, never up"},
       0},
      {"sitting across one of the server's moves",
       9,
       {{30.0, kSitting, kOpen}, {0.5, kLifted, kLifting}, {20.0, kSitting, kTouchline},
        {2.0, kStanding, kTouchline}},
       {"L9 was down 50.5 s from game time 0.0 s, never up"},
       0},
      {"tangled across one of the server's moves",
       9,
       {{15.0, kLying, kOpen, true, kBesideOpen}, {0.5, kLifted, kLifting},
        {5.5, kLying, kTouchline, true}, {2.0, kStanding, kTouchline}},
       {},
       0},
      {"the keeper kneeling in its catch",
       1,
       {{2.0, kStanding, kKeeperSpot}, {10.0, kKneeling, kKeeperSpot},
        {2.0, kStanding, kKeeperSpot}},
       {},
       0},
      {"the keeper lying against its goal's back wall until moved",
       1,
       {{30.0, kLying, kBackWall, true}, {0.5, kLifted, kLifting}, {3.0, kLying, kTouchline, true},
        {2.0, kStanding, kTouchline}},
       {},
       1},
      {"lying still", 9, {{9.0, kLying, kOpen}, {2.0, kStanding, kOpen}},
       {"L9 lay flat and still for 9.0 s from game time 0.0 s"}, 0},
      {"lying alone in the open",
       9,
       {{21.0, kLying, kOpen, true}, {2.0, kStanding, kOpen}},
       {"L9 lay 21.0 s in a stretch down from game time 0.0 s to 21.0 s, something within "
        "0.8 m in 0 % of it: it lay alone"},
       0},
      {"a fall and a stand-up", 9,
       {{2.0, kStanding, kOpen}, {3.0, kLying, kOpen}, {2.0, kStanding, kOpen}}, {}, 0},
      {"still just under the limit", 9, {{7.9, kLying, kOpen}, {2.0, kStanding, kOpen}}, {}, 0},
      {"alone just under the limit", 9,
       {{19.9, kLying, kOpen, true}, {2.0, kStanding, kOpen}}, {}, 0},
      {"sitting just under the limit", 9,
       {{44.9, kSitting, kOpen}, {2.0, kStanding, kOpen}}, {}, 0},
      {"tangled with another robot", 9,
       {{25.0, kLying, kOpen, true, kBesideOpen}, {2.0, kStanding, kOpen}}, {}, 1},
      {"tangled for less than four fifths", 9,
       {{15.0, kLying, kOpen, true, kBesideOpen}, {6.0, kLying, kOpen, true},
        {2.0, kStanding, kOpen}},
       {"L9 lay 21.0 s in a stretch down from game time 0.0 s to 21.0 s, something within "
        "0.8 m in 71 % of it: it lay alone"},
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const testing_tools::TimeDown down = testing_tools::JudgeTimeDown(Game(row.unum, row.game));
    EXPECT_EQ(down.faults, row.faults);
    EXPECT_EQ(down.tangles, row.tangles);
    EXPECT_EQ(testing_tools::TimeDownFaults(Game(row.unum, row.game)), row.faults);
  }
}

// Every fault comes with where the robot lay, once a second; at the keeper's spot the
// nearest of the goal is its back wall, not the plate over the goal.
TEST(TimeDown, AFaultSaysWhereTheRobotLay) {
  const testing_tools::TimeDown down =
      testing_tools::JudgeTimeDown(Game(1, {{21.0, kLying, kKeeperSpot, true}}));
  ASSERT_EQ(down.faults.size(), 1u);
  ASSERT_EQ(down.notes.size(), 1u + 21u);  // the fault, then 21 s of scenes once a second
  EXPECT_EQ(down.notes[0], down.faults[0]);
  EXPECT_EQ(down.notes[1],
            "  L1 at 0.0 s: torso (-14.70, 0.00, 0.10), forward z -1.00, up z 0.05, no other "
            "robot, goal frame 0.86 m");
  EXPECT_EQ(down.notes[2],
            "  L1 at 1.0 s: torso (-14.70, 0.00, 0.10), forward z -1.00, up z 0.05, no other "
            "robot, goal frame 0.86 m");
}

}  // namespace
