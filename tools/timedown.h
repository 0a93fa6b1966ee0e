// Judging from the monitor's scenes how the robots of a game fell and got up again: the
// falls themselves, and the three ways a robot's time on the ground shows that its player
// has given up on it or cannot get it up.
#pragma once

#include <string>
#include <vector>

#include "tools/monitorstream.h"

namespace testing_tools {

// Seconds of simulation between two monitor updates.
inline constexpr double kMonitorUpdate = 0.04;

// The robot has fallen: tilted so far that the accelerometer's up component would read
// below 6 m/s², or its head is below 0.3 m.
bool Fallen(const RobotPose& robot);

// A stretch of monitor scenes in which one robot lay fallen for a whole second or more.
struct Fall {
  double start = 0.0;  // updates counted from the first scene judged, times 0.04 s
  double end = 0.0;    // when it stood again; equal to the last scene's when it never did
  bool recovered = false;
};

// The falls of one robot over scenes (oldest first), each monitor update being 0.04 s of
// simulation; a robot not in a scene is skipped.
std::vector<Fall> FallsOf(const std::vector<SceneState>& scenes, char side, int unum);

// What the robots' time down came to over a game's scenes, oldest first.
struct TimeDown {
  std::vector<std::string> faults;  // one line each: the robot, the rule, and when
  // The faults, each followed by where the robot lay meanwhile, once a second, and so are
  // the tangles, which break no rule.
  std::vector<std::string> notes;
  int falls = 0;              // as FallsOf counts them, of every robot
  double longestDown = 0.0;   // seconds, of those falls
  int downLong = 0;           // falls of more than 10 s
  double longestLying = 0.0;  // seconds lying within one stretch between the server's moves
  int tangles = 0;            // stretches of 20 s lying with something in the way
  double longestStill = 0.0;  // seconds
};

// The rules, for every robot in the scenes:
// - still: it may lie flat and still for less than 8 s;
// - lying alone: within one stretch fallen, ended by the server's move of the robot as well
//   as by standing up, it may lie for less than 20 s, unless for at least 80 % of that time
//   another robot, or a goal's post or back wall, was within 0.8 m of its torso;
// - never up: it may be fallen, in any posture and across the server's moves, for less
//   than 45 s at a stretch.
TimeDown JudgeTimeDown(const std::vector<SceneState>& scenes);
std::vector<std::string> TimeDownFaults(const std::vector<SceneState>& scenes);

}  // namespace testing_tools
