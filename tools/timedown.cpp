// Falls and time down, judged from the monitor's scenes.
#include "tools/timedown.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

namespace testing_tools {

namespace {

// A robot that lies still has a player that has given up on it: its fall test does not
// see it lie, or its stand-up never starts. A robot that tries to get up, even one held
// down by another, moves: in 68 matches none lay still for more than 1.6 s. The catch,
// though, holds every joint for 6 s once it has dropped, so a keeper that tips over in the
// drop lies still through the hold; once in about 70 matches a keeper lay still for 4.7 s.
// The limit lies beyond that hold.
constexpr double kFlatTorso = 0.15;     // metres: the torso of a robot lying is lower
constexpr double kFlatUp = 0.3;         // and so is the z of its up axis
constexpr double kStillMove = 0.03;     // metres the torso may move in a still spell
constexpr double kStillTurn = 0.1;      // how far its unit up axis may turn meanwhile
constexpr double kLongestStill = 8.0;   // seconds
// The server moves a robot off the field once its torso has been below 0.15 m for 15 s
// (the keeper's: 30 s), or below 0.25 m for 30 s (the keeper's: 60 s); it lifts it above
// 1 m for half a second and puts it down beside a touchline, where the rule no longer
// counts. No robot gets its torso this high on its own, so a scene above it shows the
// move, which ends a stretch lying.
constexpr double kLifted = 0.9;         // metres
// Lying alone 20 s is a stand-up that keeps failing in the open, where the server's move
// would get no other robot up either. Two robots lying within reach of each other can keep
// each other down, though, and so can a goal's posts or back wall that a robot lies
// against: such a stretch is a tangle. The keeper's catch kneels with its torso 0.17 to
// 0.24 m up, bent forward far enough to count as fallen, and so do robots sitting up in a
// stand-up: only the scenes with the torso lower count as lying.
constexpr double kLongestLying = 20.0;  // seconds
constexpr double kInTheWay = 0.8;       // metres from the torso
constexpr double kTangledShare = 0.8;   // of the scenes it lay in, something in its way
// Room for the server's limit on lying (15 s; the keeper's 30 s), its move and a stand-up
// after it. A robot that sits or kneels and never stands gets past the server's rule for
// longer (the keeper may be off its feet for 60 s), but not past this.
constexpr double kLongestFallen = 45.0;  // seconds

bool Flat(const RobotPose& robot) {
  return robot.torso.z < kFlatTorso && robot.up.z < kFlatUp;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Metres from a point to the nearest solid part of a goal, as the server's colliders have
// it: for the goal on the positive side, the side walls (posts) 0.6 m deep just outside the
// 2.1 m mouth and the back wall; the other goal is its mirror image. The plate over the
// goal, 0.8 m up, is left out: no robot lying on the ground touches it.
double ToGoalFrame(const Vec3& at) {
  struct Box {
    double x0, x1, y0, y1, z0, z1;
  };
  constexpr Box kFrame[] = {
      {15.0, 15.6, 1.05, 1.09, 0.0, 0.8},    // side wall, left of the mouth seen from the field
      {15.0, 15.6, -1.09, -1.05, 0.0, 0.8},  // side wall, right
      {15.56, 15.6, -1.05, 1.05, 0.0, 0.8},  // back wall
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

InTheWay NearestTo(const SceneState& scene, const RobotPose& robot) {
  InTheWay near;
  for (const RobotPose& other : scene.robots) {
    if (&other != &robot) {
      near.robot = std::min(near.robot, GroundDistance(other.torso, robot.torso));
    }
  }
  near.goal = ToGoalFrame(robot.torso);
  return near;
}

// Scenes first to last, both included, that show one robot.
struct Span {
  std::size_t first = 0;
  std::size_t last = 0;
  double Seconds() const { return static_cast<double>(last - first) * kMonitorUpdate; }
};

class RobotJudge {
 public:
  RobotJudge(const std::vector<SceneState>& scenes, char side, int unum, TimeDown& report)
      : mScenes(scenes), mSide(side), mUnum(unum), mReport(report) {}

  void Run() {
    for (std::size_t i = 0; i < mScenes.size(); ++i) {
      if (const RobotPose* robot = mScenes[i].Robot(mSide, mUnum)) {
        Still(i, *robot);
        Down(i, *robot);
      }
    }
    EndStill();
    EndLying();
    EndDown();
  }

 private:
  struct Lying {
    Span span;
    long lying = 0;  // scenes with the torso low enough
    long near = 0;   // of those, scenes with something in its way
  };

  const RobotPose& At(std::size_t i) const { return *mScenes[i].Robot(mSide, mUnum); }

  void Still(std::size_t i, const RobotPose& robot) {
    if (!Flat(robot)) {
      EndStill();
      return;
    }
    if (mStill && (Distance(robot.torso, At(mStill->first).torso) >= kStillMove ||
                   Distance(robot.up, At(mStill->first).up) >= kStillTurn)) {
      EndStill();
    }
    if (!mStill) mStill = Span{i, i};
    mStill->last = i;
  }

  void EndStill() {
    if (!mStill) return;
    const double still = mStill->Seconds();
    mReport.longestStill = std::max(mReport.longestStill, still);
    if (still >= kLongestStill) {
      Fault(*mStill, Format("%s lay flat and still for %.1f s from game time %.1f s",
                            Name().c_str(), still, mScenes[mStill->first].gameTime));
    }
    mStill.reset();
  }

  void Down(std::size_t i, const RobotPose& robot) {
    const bool lifted = robot.torso.z >= kLifted;
    const bool fallen = Fallen(robot);
    // Lying alone: the server's move ends the stretch, and what follows it is one of its own.
    if (fallen && !lifted) {
      if (!mLying) mLying = Lying{Span{i, i}};
      mLying->span.last = i;
      if (robot.torso.z < kFlatTorso) {
        ++mLying->lying;
        mLying->near += NearestTo(mScenes[i], robot).Nearest() < kInTheWay ? 1 : 0;
      }
    } else {
      EndLying();
    }
    // Never up: a move of the server's, which may show the robot in any pose, goes on with
    // the stretch.
    if (fallen || (lifted && mDown)) {
      if (!mDown) mDown = Span{i, i};
      mDown->last = i;
    } else {
      EndDown();
    }
  }

  void EndLying() {
    if (!mLying) return;
    const double lying = static_cast<double>(mLying->lying) * kMonitorUpdate;
    mReport.longestLying = std::max(mReport.longestLying, lying);
    if (lying >= kLongestLying) {
      const bool tangled =
          static_cast<double>(mLying->near) >= kTangledShare * static_cast<double>(mLying->lying);
      const std::string what =
          Format("%s lay %.1f s in a stretch down from game time %.1f s to %.1f s, something "
                 "within %.1f m in %.0f %% of it",
                 Name().c_str(), lying, mScenes[mLying->span.first].gameTime,
                 mScenes[mLying->span.last].gameTime, kInTheWay,
                 100.0 * static_cast<double>(mLying->near) / static_cast<double>(mLying->lying));
      if (tangled) {
        ++mReport.tangles;
        mReport.notes.push_back(what + ": a tangle");
        WhereItLay(mLying->span);
      } else {
        Fault(mLying->span, what + ": it lay alone");
      }
    }
    mLying.reset();
  }

  void EndDown() {
    if (!mDown) return;
    // Counted as FallsOf counts a fall: up to the scene in which it stands again.
    const bool stood = mDown->last + 1 < mScenes.size();
    const double down = static_cast<double>(mDown->last + 1 - mDown->first) * kMonitorUpdate;
    if (down >= kLongestFallen) {
      Fault(*mDown, Format("%s was down %.1f s from game time %.1f s%s, never up",
                           Name().c_str(), down, mScenes[mDown->first].gameTime,
                           stood ? "" : " to the end"));
    }
    mDown.reset();
  }

  void Fault(const Span& span, const std::string& what) {
    mReport.faults.push_back(what);
    mReport.notes.push_back(what);
    WhereItLay(span);
  }

  // Where it lay, once a second: enough to tell a goal post, a robot lying on it or a
  // stand-up that keeps failing in the open apart.
  void WhereItLay(const Span& span) {
    int shown = 0;
    for (std::size_t i = span.first; i <= span.last; ++i) {
      const RobotPose* robot = mScenes[i].Robot(mSide, mUnum);
      if (robot == nullptr || shown++ % 25 != 0) continue;
      const InTheWay near = NearestTo(mScenes[i], *robot);
      const std::string other =
          near.robot < 1e9 ? Format("nearest robot %.2f m", near.robot) : "no other robot";
      mReport.notes.push_back(Format(
          "  %s at %.1f s: torso (%.2f, %.2f, %.2f), forward z %.2f, up z %.2f, %s, goal frame "
          "%.2f m",
          Name().c_str(), mScenes[i].gameTime, robot->torso.x, robot->torso.y, robot->torso.z,
          robot->forward.z, robot->up.z, other.c_str(), near.goal));
    }
  }

  std::string Name() const { return Format("%c%d", mSide, mUnum); }

  const std::vector<SceneState>& mScenes;
  char mSide;
  int mUnum;
  TimeDown& mReport;
  std::optional<Span> mStill;
  std::optional<Lying> mLying;
  std::optional<Span> mDown;
};

}  // namespace

bool Fallen(const RobotPose& robot) {
  return robot.up.z < 6.0 / 9.81 || (robot.hasHead && robot.head.z < 0.3);
}

std::vector<Fall> FallsOf(const std::vector<SceneState>& scenes, char side, int unum) {
  constexpr int kLasting = 25;  // updates: a second
  std::vector<Fall> falls;
  int lying = 0;
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const RobotPose* robot = scenes[i].Robot(side, unum);
    if (robot == nullptr) {
      continue;
    }
    const double at = static_cast<double>(i) * kMonitorUpdate;
    if (Fallen(*robot)) {
      if (++lying == kLasting) {
        falls.push_back({at - (kLasting - 1) * kMonitorUpdate, at, false});
      }
    } else {
      if (lying >= kLasting) {
        falls.back().end = at;
        falls.back().recovered = true;
      }
      lying = 0;
    }
    if (lying >= kLasting) {
      falls.back().end = at;
    }
  }
  return falls;
}

TimeDown JudgeTimeDown(const std::vector<SceneState>& scenes) {
  std::set<std::pair<char, int>> robots;
  for (const SceneState& scene : scenes) {
    for (const RobotPose& robot : scene.robots) {
      if (robot.side != '?' && robot.unum > 0) robots.emplace(robot.side, robot.unum);
    }
  }
  TimeDown report;
  for (const auto& [side, unum] : robots) {
    for (const Fall& fall : FallsOf(scenes, side, unum)) {
      const double down = fall.end - fall.start;
      ++report.falls;
      report.longestDown = std::max(report.longestDown, down);
      report.downLong += down > 10.0 ? 1 : 0;
    }
    RobotJudge(scenes, side, unum, report).Run();
  }
  return report;
}

std::vector<std::string> TimeDownFaults(const std::vector<SceneState>& scenes) {
  return JudgeTimeDown(scenes).faults;
}

}  // namespace testing_tools
