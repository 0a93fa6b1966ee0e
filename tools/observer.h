// A still observer player: a robot of its own, placed by the trainer, whose vision of the
// other robots' heads gives where they really are. It answers every perception with an
// empty message, so that a sync relay lets each cycle go at once.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/monitorstream.h"

namespace testing_tools {

using std::chrono::milliseconds;

struct HeadSighting {
  std::string team;
  int unum = 0;
  double distance = 0.0;   // metres from the observer's camera
  double azimuth = 0.0;    // degrees, counter-clockwise in the camera frame
  double elevation = 0.0;  // degrees
};

// The players' heads that one perception's vision item names.
std::vector<HeadSighting> HeadsSeen(const std::string& perception);
// Where a sighting lies in the global frame, seen from a robot whose head pose the monitor
// gives.
Vec3 SightingToGlobal(const RobotPose& observer, const HeadSighting& seen);

class Observer {
 public:
  Observer() = default;
  ~Observer();
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  // Connects, names the robot model, answers the first perception with the init command
  // and then keeps answering on a thread of its own. False when no perception came.
  bool Start(std::uint16_t port, int unum, const std::string& team,
             milliseconds limit = milliseconds(15000));
  // The heads of the latest perception that had a vision item, and the server clock then.
  std::vector<HeadSighting> Heads() const;
  double VisionTime() const;
  long Perceptions() const { return mPerceptions; }

 private:
  void Take(const std::string& perception);

  int mSocket = -1;
  std::atomic<bool> mStop{false};
  std::atomic<long> mPerceptions{0};
  std::vector<HeadSighting> mHeads;
  double mVisionTime = -1.0;
  mutable std::mutex mLock;
  std::thread mThread;
};

}  // namespace testing_tools
