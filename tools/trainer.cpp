// The trainer and monitor client.
#include "tools/trainer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "tools/netio.h"

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

// Fixed notation with six decimals, so 1.5 is sent as "1.500000" and a small value never turns
// into exponent notation.
std::string Number(double value) {
  std::ostringstream text;
  text.precision(6);
  text << std::fixed << value;
  return text.str();
}

}  // namespace

// The byte wakes the reader's poll through the pipe's read end, so the thread returns and can be
// joined; the descriptors are closed only after the join, while nothing polls them any more.
Trainer::~Trainer() {
  if (mReader.joinable()) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(mWake[1], &byte, 1);
    mReader.join();
  }
  for (const int fd : {mSocket, mWake[0], mWake[1]}) {
    if (fd >= 0) close(fd);
  }
}

bool Trainer::Connect(std::uint16_t monitorPort, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  // Connecting uses up part of the limit: the wait for the first full scene gets only what remains
  // of the same deadline.
  mSocket = ConnectLoopback(monitorPort, limit);
  if (mSocket < 0 || pipe2(mWake, O_CLOEXEC) != 0) {
    return false;
  }
  // The reader must run before WaitFor, since only the reader fills mHistory.
  mReader = std::thread([this] { Read(); });
  return WaitFor([](const SceneState& scene) { return scene.fullTrees > 0; },
                 milliseconds(RemainingMs(deadline)))
      .has_value();
}

void Trainer::Read() {
  FrameReader reader;
  while (true) {
    pollfd watched[2] = {{mWake[0], POLLIN, 0}, {mSocket, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // A wake request ends the thread even when socket data is pending too.
    if (watched[0].revents != 0) {
      return;
    }
    // A closed socket still yields its last framed messages below before the thread returns.
    const bool open = reader.ReadFrom(mSocket);
    // Without quick acknowledgements the server's updates arrive in bursts.
    const int on = 1;
    // Set again after every read, since TCP_QUICKACK does not stay on.
    setsockopt(mSocket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
    while (auto message = reader.Next()) {
      // Locked per message, so Latest and WaitFor can see scenes between two messages of one read.
      std::lock_guard<std::mutex> hold(mLock);
      if (mRecording) {
        mRecorded.push_back(*message);
      }
      if (mStream.Feed(*message)) {
        mHistory.push_back(mStream.Scene());
      } else {
        ++mUnreadable;
      }
    }
    if (!open) {
      return;
    }
  }
}

bool Trainer::Send(const std::string& command) {
  return mSocket >= 0 && SendAll(mSocket, FrameOf(command));
}

bool Trainer::SetPlayMode(const std::string& mode) { return Send("(playMode " + mode + ")"); }

// For example, heading 0 sends -90.000000, which the server turns to 0.
bool Trainer::PlaceRobot(char side, int unum, double x, double y, double z, double heading) {
  // The server turns a placed robot by the given angle plus 90 degrees.
  return Send("(agent (unum " + std::to_string(unum) + ")(team " +
              (side == 'L' ? "Left" : "Right") + ")(move " + Number(x) + " " + Number(y) + " " +
              Number(z) + " " + Number(heading - 90.0) + "))");
}

bool Trainer::PlaceBall(const Vec3& position, const Vec3& velocity) {
  return Send("(ball (pos " + Number(position.x) + " " + Number(position.y) + " " +
              Number(position.z) + ")(vel " + Number(velocity.x) + " " + Number(velocity.y) + " " +
              Number(velocity.z) + "))");
}

SceneState Trainer::Latest() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mHistory.empty() ? SceneState{} : mHistory.back();
}

std::vector<SceneState> Trainer::History() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mHistory;
}

long Trainer::Unreadable() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mUnreadable;
}

std::vector<std::string> Trainer::Recorded() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mRecorded;
}

std::optional<SceneState> Trainer::WaitFor(const std::function<bool(const SceneState&)>& holds,
                                           milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::size_t next = 0;
  {
    std::lock_guard<std::mutex> hold(mLock);
    // It starts at the latest scene, not the first, so an older scene cannot make it true; with no
    // scenes yet it starts at 0.
    next = mHistory.empty() ? 0 : mHistory.size() - 1;
  }
  while (true) {
    {
      std::lock_guard<std::mutex> hold(mLock);
      // next is kept across polls, so each scene is tested once; holds runs under mLock, so it
      // must not call Latest, History or other locking members.
      for (; next < mHistory.size(); ++next) {
        if (holds(mHistory[next])) {
          return mHistory[next];
        }
      }
    }
    if (Clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
}

}  // namespace testing_tools
