// Ground truth from the simulation server's monitor stream: the game state and, from the
// scene graph, where each robot's torso and head are and which way they face, and where
// the ball is. The first message holds the whole scene tree; later ones repeat the tree's
// shape and carry a transform only where something moved, so the tree is kept between
// messages.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace testing_tools {

struct Vec3 {
  double x = 0.0;  // metres (or a unit vector's component), server's global frame
  double y = 0.0;
  double z = 0.0;
};

double Distance(const Vec3& a, const Vec3& b);
// Distance in the ground plane only.
double GroundDistance(const Vec3& a, const Vec3& b);

struct RobotPose {
  char side = '?';  // 'L' or 'R'; '?' while the robot has no team yet
  int unum = 0;     // uniform number, 0 until the server has numbered it
  Vec3 torso;       // torso centre, metres
  Vec3 up;          // torso's up axis, unit vector: z near 1 when upright, near 0 when lying
  Vec3 forward;     // torso's forward axis, unit vector
  Vec3 head;        // head centre, metres
  Vec3 headUp;      // the head's axes, for turning what a robot sees into the global frame
  Vec3 headForward;
  bool hasHead = false;
};

struct SceneState {
  double gameTime = 0.0;         // seconds of game time (stands still before kick-off)
  std::string playMode;          // e.g. "BeforeKickOff", "PlayOn"
  std::string teamLeft;
  std::string teamRight;
  int scoreLeft = 0;
  int scoreRight = 0;
  bool hasBall = false;
  Vec3 ball;                     // ball centre, metres
  std::vector<RobotPose> robots;
  long updates = 0;              // messages taken in so far, full trees included
  long fullTrees = 0;

  const RobotPose* Robot(char side, int unum) const;
};

class MonitorStream {
 public:
  // Takes in one monitor message. False (and nothing changed) when the message cannot be
  // read, or is a partial update that does not fit the tree held.
  bool Feed(const std::string& message);
  const SceneState& Scene() const { return mScene; }

 private:
  struct Node {
    bool transform = false;
    std::array<double, 16> local{};  // column-major, as the server sends it
    std::string mesh;                // the model a mesh node loads
    std::vector<std::string> materials;
    std::vector<Node> children;
  };
  struct Expr;

  static void ReadNode(const Expr& expr, Node& node, bool full, bool& fits);
  void ReadHeader(const Expr& header);
  void Extract();
  void Walk(const Node& node, const std::array<double, 16>& parentWorld);

  std::vector<Node> mTree;
  std::vector<std::string> mPlayModes;
  SceneState mScene;
};

}  // namespace testing_tools
