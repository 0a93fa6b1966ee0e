// A match against the real server: two teams of eleven full-build players (the second the
// same program, its team renamed on the way to the server) play two minutes of game time.
// No player ends or sends a message the server rejects, each player's memory stays flat,
// the ball leaves the centre circle, no robot lies still on the ground, and none stays
// down for 20 s unless another robot or a goal's frame is in its way (the server's rule
// moves a robot that lies 15 s off the field, where nothing else would get it up).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tests/realserver/realserver.h"

namespace {

using testing_tools::RealPlay;
using testing_tools::SceneState;

constexpr double kGameTime = 120.0;       // seconds of game time
constexpr double kBaselineTime = 10.0;    // seconds of game time: memory is measured from here
constexpr long kMemoryGrowthKiB = 4096;   // allowed growth of resident memory after that
constexpr double kCentreCircle = 2.0;     // metres, the server's centre circle radius
constexpr double kLongestDown = 20.0;     // seconds of game time a robot may lie at a stretch
// A robot that lies still has a player that has given up on it: its fall test does not
// see it lie, or its stand-up never starts. A robot that tries to get up, even one held
// down by another, moves: in 68 matches none lay still for more than 1.6 s. The catch,
// though, holds every joint for 6 s once it has dropped, so a keeper that tips over in the
// drop lies still through the hold; once in about 70 matches a keeper lay still for 4.7 s.
// The limit lies beyond that hold.
constexpr double kFlatTorso = 0.15;       // metres: the torso of a robot lying is lower
constexpr double kFlatUp = 0.3;           // and so is the z of its up axis
constexpr double kStillMove = 0.03;       // metres the torso may move in a still spell
constexpr double kStillTurn = 0.1;        // how far its unit up axis may turn meanwhile
constexpr double kLongestStill = 8.0;     // seconds of game time
// Two robots lying within reach of each other can keep each other down, and so can the
// goal's walls a robot lies against: such a stretch is a tangle, and does not fail the test.
constexpr double kInTheWay = 0.8;         // metres from the torso
constexpr double kTangledShare = 0.8;     // of the scenes it lay in, something in its way
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in its quarantine (hundreds of megabytes), so
// resident size grows whether or not the player leaks: the normal build measures it.
constexpr bool kMemoryTellsLeaks = false;
#else
constexpr bool kMemoryTellsLeaks = true;
#endif

bool Flat(const testing_tools::RobotPose& robot) {
  return robot.torso.z < kFlatTorso && robot.up.z < kFlatUp;
}

// Metres from a point to the nearest box of a goal's frame, as the server's colliders have
// it: for the goal on the positive side, the side walls (posts) 0.6 m deep just outside
// the 2.1 m mouth, the back wall and the top plate over the whole goal; the other goal is
// its mirror image.
double ToGoalFrame(const testing_tools::Vec3& at) {
  struct Box {
    double x0, x1, y0, y1, z0, z1;
  };
  constexpr Box kFrame[] = {
      {15.0, 15.6, 1.05, 1.09, 0.0, 0.8},    // side wall, left of the mouth seen from the field
      {15.0, 15.6, -1.09, -1.05, 0.0, 0.8},  // side wall, right
      {15.56, 15.6, -1.05, 1.05, 0.0, 0.8},  // back wall
      {15.0, 15.6, -1.09, 1.09, 0.8, 0.84},  // top plate
  };
  const auto outside = [](double v, double lo, double hi) {
    return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
  };
  double nearest = 1e9;
  const double x = std::fabs(at.x);
  for (const Box& b : kFrame) {
    nearest = std::min(nearest, std::hypot(outside(x, b.x0, b.x1), outside(at.y, b.y0, b.y1),
                                           outside(at.z, b.z0, b.z1)));
  }
  return nearest;
}

// What is nearest to a robot's torso: another robot (on the ground plane) or a goal's frame.
struct InTheWay {
  double robot = 1e9;
  double goal = 1e9;
  double Nearest() const { return std::min(robot, goal); }
};

InTheWay NearestTo(const SceneState& scene, const testing_tools::RobotPose& robot) {
  InTheWay near;
  for (const testing_tools::RobotPose& other : scene.robots) {
    if (&other != &robot) {
      near.robot = std::min(near.robot, testing_tools::GroundDistance(other.torso, robot.torso));
    }
  }
  near.goal = ToGoalFrame(robot.torso);
  return near;
}

// The scenes of a stretch (as FallsOf counts them) that show the robot.
std::vector<std::pair<const SceneState*, const testing_tools::RobotPose*>> StretchOf(
    const std::vector<SceneState>& scenes, char side, int unum, const Fall& fall) {
  const auto first = static_cast<std::size_t>(fall.start / kMonitorUpdate + 0.5);
  const auto last =
      std::min(scenes.size(), static_cast<std::size_t>(fall.end / kMonitorUpdate + 1.5));
  std::vector<std::pair<const SceneState*, const testing_tools::RobotPose*>> shown;
  for (std::size_t i = first; i < last; ++i) {
    const testing_tools::RobotPose* robot = scenes[i].Robot(side, unum);
    if (robot != nullptr) shown.emplace_back(&scenes[i], robot);
  }
  return shown;
}

// How long a robot lay in a stretch on the ground, and whether another robot or a goal's
// frame was in its way for most of that time. The keeper's catch kneels with its torso
// 0.17 to 0.24 m up, bent forward far enough to count as fallen to the monitor's rule, and
// so do the robots sitting up in a stand-up: only the scenes with the torso lower count.
struct Lay {
  double seconds = 0.0;
  bool tangled = false;
};

Lay LayOf(const std::vector<SceneState>& scenes, char side, int unum, const Fall& fall) {
  long lying = 0;
  long near = 0;
  for (const auto& [scene, robot] : StretchOf(scenes, side, unum, fall)) {
    if (robot->torso.z >= kFlatTorso) continue;
    ++lying;
    near += NearestTo(*scene, *robot).Nearest() < kInTheWay ? 1 : 0;
  }
  return {static_cast<double>(lying) * kMonitorUpdate,
          lying > 0 && static_cast<double>(near) >= kTangledShare * static_cast<double>(lying)};
}

// Where a robot lay too long, once a second: enough to tell a goal post, a robot lying on
// it or a stand-up that keeps failing in the open apart.
void PrintWhereItLay(const std::vector<SceneState>& scenes, char side, int unum,
                     const Fall& fall) {
  const auto shown = StretchOf(scenes, side, unum, fall);
  for (std::size_t i = 0; i < shown.size(); i += 25) {
    const SceneState& scene = *shown[i].first;
    const testing_tools::RobotPose& robot = *shown[i].second;
    const InTheWay near = NearestTo(scene, robot);
    std::printf("  %c%d at %.1f s: torso (%.2f, %.2f, %.2f), forward z %.2f, up z %.2f, "
                "nearest robot %.2f m, goal frame %.2f m\n",
                side, unum, scene.gameTime, robot.torso.x, robot.torso.y, robot.torso.z,
                robot.forward.z, robot.up.z, near.robot, near.goal);
  }
}

// The longest spell in which a robot lay flat and still, in seconds, and when it began.
// A spell is measured from its first scene: it ends when the robot stands up, moves or
// turns away from where that scene had it.
std::pair<double, double> LongestStill(const std::vector<SceneState>& scenes, char side,
                                       int unum) {
  std::pair<double, double> longest{0.0, 0.0};
  std::optional<std::pair<std::size_t, testing_tools::RobotPose>> spell;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const testing_tools::RobotPose* robot = scenes[i].Robot(side, unum);
    if (robot == nullptr) continue;
    if (!Flat(*robot)) {
      spell.reset();
      continue;
    }
    if (!spell || testing_tools::Distance(robot->torso, spell->second.torso) >= kStillMove ||
        testing_tools::Distance(robot->up, spell->second.up) >= kStillTurn) {
      spell.emplace(i, *robot);
    }
    const double lasted = static_cast<double>(i - spell->first) * kMonitorUpdate;
    if (lasted > longest.first) {
      longest = {lasted, static_cast<double>(spell->first) * kMonitorUpdate};
    }
  }
  return longest;
}

TEST(Match, TwoTeamsOfElevenPlayTwoMinutes) {
  SKIP_WITHOUT_SERVER();
  RealPlay play;
  testing_tools::SimServerOptions options;
  options.oneType = true;
  ASSERT_EQ(play.Start(options), "");
  for (const char* team : {"", "Vanotl3D"}) {
    play.Links().RenameTeam(team);
    for (int unum = 1; unum <= 11; ++unum) {
      ASSERT_EQ(play.AddPlayer(Program("agent"), unum), "");
    }
  }
  ASSERT_TRUE(play.Coach().WaitFor(
      [](const SceneState& scene) { return scene.robots.size() == 22; }, kStallLimit));
  EXPECT_EQ(play.Coach().Latest().teamLeft, BASIC::TeamName);
  EXPECT_EQ(play.Coach().Latest().teamRight, "Vanotl3D");
  ASSERT_TRUE(play.RunFor(2.0, std::chrono::minutes(2))) << play.Stalled();
  ASSERT_TRUE(play.Coach().SetPlayMode("KickOff_Left"));
  const long from = play.Coach().Latest().updates;

  const auto reached = [](double time) {
    return [time](const SceneState& scene) { return scene.gameTime >= time; };
  };
  ASSERT_TRUE(play.RunUntil(reached(kBaselineTime), 60.0, std::chrono::minutes(10)))
      << play.Stalled();
  std::map<pid_t, long> baseline;
  for (auto& player : play.Players()) {
    baseline[player.process->Pid()] = testing_tools::ResidentKiB(player.process->Pid());
  }
  ASSERT_TRUE(play.RunUntil(reached(kGameTime), 300.0, std::chrono::minutes(25)))
      << play.Stalled();

  for (auto& player : play.Players()) {
    const pid_t pid = player.process->Pid();
    const long now = testing_tools::ResidentKiB(pid);
    std::printf("player %d (pid %d): resident %ld KiB after %.0f s of game, %ld KiB at the end\n",
                player.unum, static_cast<int>(pid), baseline[pid], kBaselineTime, now);
    if (kMemoryTellsLeaks) {
      EXPECT_LE(now - baseline[pid], kMemoryGrowthKiB) << "number " << player.unum;
    }
  }
  double furthest = 0.0;
  for (const SceneState& scene : ScenesSince(play.Coach().History(), from)) {
    furthest = std::max(furthest, testing_tools::GroundDistance(scene.ball, {}));
  }
  const SceneState last = play.Coach().Latest();
  std::printf("game time %.1f, play mode %s, score %d:%d, ball at most %.2f m from the centre\n",
              last.gameTime, last.playMode.c_str(), last.scoreLeft, last.scoreRight, furthest);
  EXPECT_GT(furthest, kCentreCircle);
  const std::vector<SceneState> played = ScenesSince(play.Coach().History(), from);
  int falls = 0;
  int downLong = 0;
  int tangles = 0;
  double longest = 0.0;
  double longestLying = 0.0;
  double longestStill = 0.0;
  for (const char side : {'L', 'R'}) {
    for (int unum = 1; unum <= 11; ++unum) {
      for (const Fall& fall : FallsOf(played, side, unum)) {
        const double down = fall.end - fall.start;
        ++falls;
        longest = std::max(longest, down);
        downLong += down > 10.0 ? 1 : 0;
        const Lay lay = LayOf(played, side, unum, fall);
        longestLying = std::max(longestLying, lay.seconds);
        if (lay.seconds < kLongestDown) continue;
        tangles += lay.tangled ? 1 : 0;
        std::printf("%c%d lay %.1f s of %.1f s down from %.1f s%s, %s\n", side, unum,
                    lay.seconds, down, fall.start, fall.recovered ? "" : " to the end",
                    lay.tangled ? "a tangle" : "with nothing in its way");
        EXPECT_TRUE(lay.tangled) << side << unum << " lay " << lay.seconds << " s from "
                                 << fall.start << " s" << (fall.recovered ? "" : " to the end")
                                 << " with nothing in its way";
        PrintWhereItLay(played, side, unum, fall);
      }
      const auto [still, from] = LongestStill(played, side, unum);
      longestStill = std::max(longestStill, still);
      EXPECT_LT(still, kLongestStill) << side << unum << " lay still from " << from << " s";
      if (still >= kLongestStill) {
        PrintWhereItLay(played, side, unum, Fall{from, from + still, true});
      }
    }
  }
  const double playerMinutes = 22.0 * static_cast<double>(played.size()) * kMonitorUpdate / 60.0;
  std::printf("%d falls (%.3f per player-minute), longest down %.1f s (lying %.1f s), %d down "
              "more than 10 s, %d tangles of %.0f s or more, longest still %.1f s\n",
              falls, falls / playerMinutes, longest, longestLying, downLong, tangles,
              kLongestDown, longestStill);
  for (const testing_tools::RelayLink& link : play.Links().Links()) {
    EXPECT_EQ(link.timedOutCycles, 0) << link.team << " " << link.unum;
  }
  ExpectCleanPlay(play);
}

}  // namespace
