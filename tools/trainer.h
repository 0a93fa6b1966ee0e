// The trainer's side of the real server: on the monitor port it sets play modes and
// places robots and the ball, and it follows the monitor stream on a thread of its own
// (the stream must be read, or the server may block), keeping every scene it saw.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/monitorstream.h"

namespace testing_tools {

using std::chrono::milliseconds;

class Trainer {
 public:
  Trainer() = default;
  ~Trainer();
  Trainer(const Trainer&) = delete;
  Trainer& operator=(const Trainer&) = delete;

  // Connects and waits for the first full scene; false when none came within the limit.
  bool Connect(std::uint16_t monitorPort, milliseconds limit = milliseconds(10000));

  bool SetPlayMode(const std::string& mode);
  // Puts a robot upright at (x, y, z) of the server's global frame, facing heading degrees
  // (0 along +x, counter-clockwise); exact, with no noise.
  bool PlaceRobot(char side, int unum, double x, double y, double z, double heading);
  bool PlaceBall(const Vec3& position, const Vec3& velocity = {});
  bool Send(const std::string& command);

  SceneState Latest() const;
  // Every scene seen so far, oldest first.
  std::vector<SceneState> History() const;
  // Waits until holds(scene) is true of the latest scene or of one that arrives later; the
  // scene that made it true, or nothing at the limit.
  std::optional<SceneState> WaitFor(const std::function<bool(const SceneState&)>& holds,
                                    milliseconds limit);
  // Monitor messages that could not be followed.
  long Unreadable() const;
  // The raw text of the messages taken in, when recording was asked for before Connect.
  void Record(bool on) { mRecording = on; }
  std::vector<std::string> Recorded() const;

 private:
  void Read();

  int mSocket = -1;
  int mWake[2] = {-1, -1};
  MonitorStream mStream;
  std::vector<SceneState> mHistory;
  std::vector<std::string> mRecorded;
  bool mRecording = false;
  long mUnreadable = 0;
  mutable std::mutex mLock;
  std::thread mReader;
};

}  // namespace testing_tools
