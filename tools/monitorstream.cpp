// Reading the monitor stream's scene graph.
#include "tools/monitorstream.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace testing_tools {

// One parsed S-expression: an atom, or a list of expressions.
struct MonitorStream::Expr {
  // list tells a bracketed expression from an atom; "()" gives a list with no items.
  bool list = false;
  std::string atom;
  std::vector<Expr> items;

  // A static empty string is returned when there is no atom head, so callers compare against it
  // without a null check.
  const std::string& Head() const {
    static const std::string none;
    return list && !items.empty() && !items[0].list ? items[0].atom : none;
  }
};

namespace {

using Matrix = std::array<double, 16>;

constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Column-major product a * b.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix c{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) {
        // Element (row, col) sits at col * 4 + row.
        sum += a[k * 4 + row] * b[col * 4 + k];
      }
      c[col * 4 + row] = sum;
    }
  }
  return c;
}

// Column 3 is the translation; columns 1 and 2 are the local y and z axes.
Vec3 Column(const Matrix& m, int col) { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

double Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

double GroundDistance(const Vec3& a, const Vec3& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

const RobotPose* SceneState::Robot(char side, int unum) const {
  // The pointer stays valid only until the next successful Feed, because Extract rebuilds robots.
  for (const RobotPose& robot : robots) {
    if (robot.side == side && robot.unum == unum) {
      return &robot;
    }
  }
  return nullptr;
}

namespace {

// Parses the expressions of text from position at; false on unbalanced brackets.
template <typename Expr>
bool ParseSequence(const std::string& text, std::size_t& at, std::vector<Expr>& out,
                   bool nested) {
  while (at < text.size()) {
    const char c = text[at];
    // NUL bytes count as whitespace.
    if (std::isspace(static_cast<unsigned char>(c)) || c == '\0') {
      ++at;
    } else if (c == '(') {
      ++at;
      Expr list;
      list.list = true;
      if (!ParseSequence(text, at, list.items, true)) {
        return false;
      }
      out.push_back(std::move(list));
    } else if (c == ')') {
      // A ')' with no open list at the top level is unbalanced.
      if (!nested) {
        return false;
      }
      ++at;
      return true;
    } else {
      const std::size_t start = at;
      while (at < text.size() && text[at] != '(' && text[at] != ')' &&
             !std::isspace(static_cast<unsigned char>(text[at])) && text[at] != '\0') {
        ++at;
      }
      Expr atom;
      atom.atom = text.substr(start, at - start);
      out.push_back(std::move(atom));
    }
  }
  // Text ending inside a list fails: for "(a (b)" the outer list's call reaches the end with
  // nested true.
  return !nested;
}

}  // namespace

void MonitorStream::ReadNode(const Expr& expr, Node& node, bool full, bool& fits) {
  std::size_t child = 0;
  for (std::size_t i = 1; i < expr.items.size() && fits; ++i) {
    const Expr& item = expr.items[i];
    if (!item.list) {
      if (full) {
        // In full trees the last bare atom, such as TRF, sets the node kind; atoms are ignored in
        // partial updates.
        node.transform = item.atom == "TRF";
      }
      continue;
    }
    const std::string& head = item.Head();
    if (head == "nd") {
      if (full) {
        node.children.emplace_back();
      } else if (child >= node.children.size()) {
        fits = false;
        return;
      }
      ReadNode(item, node.children[child], full, fits);
      ++child;
    } else if (head == "SLT" && item.items.size() == 17) {
      for (int k = 0; k < 16; ++k) {
        node.local[static_cast<std::size_t>(k)] = std::strtod(item.items[k + 1].atom.c_str(), nullptr);
      }
      node.transform = true;
    } else if (head == "load" && item.items.size() > 1) {
      node.mesh = item.items[1].atom;
    } else if (head == "resetMaterials" || head == "sMat") {
      node.materials.clear();
      for (std::size_t k = 1; k < item.items.size(); ++k) {
        node.materials.push_back(item.items[k].atom);
      }
    }
  }
  if (!full && child != node.children.size()) {
    fits = false;
  }
}

void MonitorStream::ReadHeader(const Expr& header) {
  for (const Expr& entry : header.items) {
    const std::string& key = entry.Head();
    // Entries holding fewer than a key and a value are skipped, atoms included.
    if (entry.items.size() < 2) {
      continue;
    }
    const std::string& value = entry.items[1].atom;
    if (key == "time") {
      mScene.gameTime = std::strtod(value.c_str(), nullptr);
    } else if (key == "play_modes") {
      mPlayModes.clear();
      for (std::size_t k = 1; k < entry.items.size(); ++k) {
        mPlayModes.push_back(entry.items[k].atom);
      }
    } else if (key == "play_mode") {
      // play_mode is an index into the play_modes list last seen: with modes A B C, 2 gives C. An
      // index outside the list keeps the raw text.
      const auto index = static_cast<std::size_t>(std::strtol(value.c_str(), nullptr, 10));
      mScene.playMode = index < mPlayModes.size() ? mPlayModes[index] : value;
    } else if (key == "team_left") {
      mScene.teamLeft = value;
    } else if (key == "team_right") {
      mScene.teamRight = value;
    } else if (key == "score_left") {
      mScene.scoreLeft = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    } else if (key == "score_right") {
      mScene.scoreRight = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
    }
  }
}

bool MonitorStream::Feed(const std::string& message) {
  std::vector<Expr> parts;
  std::size_t at = 0;
  // A message is three top-level expressions: the header list, the list naming the kind, and the
  // list of top nodes.
  if (!ParseSequence(message, at, parts, false) || parts.size() != 3 || !parts[0].list ||
      !parts[2].list) {
    return false;
  }
  const std::string& kind = parts[1].Head();
  const bool full = kind == "RSG";
  // A partial update needs a tree from an earlier full message.
  if (!full && (kind != "RDS" || mTree.empty())) {
    return false;
  }
  // Works on a copy, so a message that does not fit leaves mTree unchanged.
  std::vector<Node> tree = full ? std::vector<Node>() : mTree;
  bool fits = true;
  std::size_t top = 0;
  for (const Expr& item : parts[2].items) {
    if (item.Head() != "nd") {
      continue;
    }
    if (full) {
      tree.emplace_back();
    } else if (top >= tree.size()) {
      return false;
    }
    ReadNode(item, tree[top], full, fits);
    ++top;
  }
  if (!fits || top != tree.size()) {
    return false;
  }
  mTree = std::move(tree);
  // The header is read only after the tree fit, so a rejected message changes nothing in the
  // scene.
  ReadHeader(parts[0]);
  ++mScene.updates;
  if (full) {
    ++mScene.fullTrees;
  }
  Extract();
  return true;
}

void MonitorStream::Extract() {
  // Robots and the ball are found afresh on every message from the whole held tree.
  mScene.robots.clear();
  mScene.hasBall = false;
  for (const Node& node : mTree) {
    Walk(node, kIdentity);
  }
}

namespace {

// The mesh that a body part's transform node shows: it sits one transform further down.
template <typename Node>
const Node* PartMesh(const Node& part) {
  // Only meshes exactly two levels below the part are found.
  for (const Node& shape : part.children) {
    for (const Node& mesh : shape.children) {
      if (!mesh.mesh.empty()) {
        return &mesh;
      }
    }
  }
  return nullptr;
}

}  // namespace

void MonitorStream::Walk(const Node& node, const Matrix& parentWorld) {
  // A node without a transform passes its parent's world matrix on unchanged.
  const Matrix world = node.transform ? Multiply(parentWorld, node.local) : parentWorld;
  // A robot's body parts are siblings: the torso (the naobody mesh) and the head among them.
  RobotPose robot;
  bool isRobot = false;
  for (const Node& child : node.children) {
    if (!child.transform) {
      if (StartsWith(child.mesh, "models/soccerball")) {
        mScene.hasBall = true;
        // The ball's centre is the translation of the node holding its mesh.
        mScene.ball = Column(world, 3);
      }
      continue;
    }
    const Node* mesh = PartMesh(child);
    if (mesh == nullptr) {
      continue;
    }
    // The part's world matrix is this node's world times the part's local transform.
    const Matrix part = Multiply(world, child.local);
    if (StartsWith(mesh->mesh, "models/naobody")) {
      isRobot = true;
      robot.torso = Column(part, 3);
      robot.forward = Column(part, 1);
      robot.up = Column(part, 2);
      for (const std::string& material : mesh->materials) {
        if (StartsWith(material, "matNum")) {
          // Digits after "matNum": "matNum7" gives 7.
          robot.unum = static_cast<int>(std::strtol(material.c_str() + 6, nullptr, 10));
        } else if (material == "matLeft") {
          robot.side = 'L';
        } else if (material == "matRight") {
          robot.side = 'R';
        }
      }
    } else if (StartsWith(mesh->mesh, "models/naohead")) {
      robot.hasHead = true;
      robot.head = Column(part, 3);
      robot.headForward = Column(part, 1);
      robot.headUp = Column(part, 2);
    }
  }
  // One robot per node whose children include a torso mesh.
  if (isRobot) {
    mScene.robots.push_back(robot);
  }
  // Every child is walked again, parts included, so robots deeper in the tree are found too.
  for (const Node& child : node.children) {
    Walk(child, world);
  }
}

}  // namespace testing_tools
