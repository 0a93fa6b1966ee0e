// The still observer player.
#include "tools/observer.h"

#include <poll.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "tools/netio.h"

namespace testing_tools {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The text after "(key " up to the next bracket, within [from, to).
std::string Field(const std::string& text, const std::string& key, std::size_t from,
                  std::size_t to) {
  // Searches only within [from, to), so one player's fields are not taken from the next player's
  // item. For example, key "team" on "(team Foo)" gives "Foo". With key "head (pol" it gives the
  // three numbers that follow.
  const auto at = text.find("(" + key + " ", from);
  if (at == std::string::npos || at >= to) {
    return "";
  }
  const auto start = at + key.size() + 2;
  return text.substr(start, text.find_first_of("()", start) - start);
}

}  // namespace

std::vector<HeadSighting> HeadsSeen(const std::string& perception) {
  std::vector<HeadSighting> heads;
  const auto see = perception.find("(See ");
  if (see == std::string::npos) {
    return heads;
  }
  // Only player items after the vision item are read. Each item runs up to the next "(P ". Items
  // without a head position are skipped, and a missing id gives unum 0.
  for (auto at = perception.find("(P ", see); at != std::string::npos;
       at = perception.find("(P ", at + 3)) {
    // The player item ends where the next one starts, or with the vision item.
    const auto next = perception.find("(P ", at + 3);
    const auto end = next == std::string::npos ? perception.size() : next;
    const std::string polar = Field(perception, "head (pol", at, end);
    if (polar.empty()) {
      continue;
    }
    HeadSighting seen;
    seen.team = Field(perception, "team", at, end);
    seen.unum = static_cast<int>(std::strtol(Field(perception, "id", at, end).c_str(), nullptr, 10));
    char* rest = nullptr;
    // strtod picks up where the last number ended, so the numbers are read in order: distance,
    // azimuth, then elevation.
    seen.distance = std::strtod(polar.c_str(), &rest);
    seen.azimuth = std::strtod(rest, &rest);
    seen.elevation = std::strtod(rest, &rest);
    heads.push_back(seen);
  }
  return heads;
}

Vec3 SightingToGlobal(const RobotPose& observer, const HeadSighting& seen) {
  // Converts the polar sighting to camera axes. For example, distance 2, azimuth 90 and elevation
  // 0 give ahead 0, left 2 and up 0, so the result is the head position plus 2 along the left
  // axis.
  const double flat = seen.distance * std::cos(seen.elevation * kDegree);
  const double ahead = flat * std::cos(seen.azimuth * kDegree);
  const double left = flat * std::sin(seen.azimuth * kDegree);
  const double up = seen.distance * std::sin(seen.elevation * kDegree);
  const Vec3& f = observer.headForward;
  const Vec3& u = observer.headUp;
  // The camera's left axis completes forward and up to a right-handed frame.
  const Vec3 l{u.y * f.z - u.z * f.y, u.z * f.x - u.x * f.z, u.x * f.y - u.y * f.x};
  return {observer.head.x + ahead * f.x + left * l.x + up * u.x,
          observer.head.y + ahead * f.y + left * l.y + up * u.y,
          observer.head.z + ahead * f.z + left * l.z + up * u.z};
}

Observer::~Observer() {
  // The thread checks mStop at least every 100 ms, at each poll timeout. It is joined before the
  // socket is closed, so it never reads from a closed descriptor.
  mStop = true;
  if (mThread.joinable()) {
    mThread.join();
  }
  if (mSocket >= 0) {
    close(mSocket);
  }
}

bool Observer::Start(std::uint16_t port, int unum, const std::string& team, milliseconds limit) {
  mSocket = ConnectLoopback(port, limit);
  if (mSocket < 0 || !SendAll(mSocket, FrameOf("(scene rsg/agent/nao/nao.rsg)"))) {
    return false;
  }
  FrameReader reader;
  const auto first = ReadFrame(mSocket, reader, limit);
  if (!first) {
    return false;
  }
  Take(*first);
  if (!SendAll(mSocket, FrameOf("(init (unum " + std::to_string(unum) + ")(teamname " + team + "))"))) {
    return false;
  }
  // The reader is copied into the thread, together with any bytes already buffered after the first
  // frame. It is mutable because reading changes it.
  mThread = std::thread([this, reader]() mutable {
    while (!mStop) {
      pollfd waiting{mSocket, POLLIN, 0};
      if (poll(&waiting, 1, 100) <= 0) {
        continue;
      }
      const bool open = reader.ReadFrom(mSocket);
      // Every complete frame is handled before a close is acted on, so the messages that came just
      // before the peer closed are still taken.
      while (auto perception = reader.Next()) {
        Take(*perception);
        if (!SendAll(mSocket, FrameOf(""))) {
          return;
        }
      }
      if (!open) {
        return;
      }
    }
  });
  return true;
}

void Observer::Take(const std::string& perception) {
  // Every perception is counted, but only those with a vision item replace the heads. Parsing
  // happens outside the lock, so readers wait only for the swap.
  ++mPerceptions;
  if (perception.find("(See ") == std::string::npos) {
    return;
  }
  std::vector<HeadSighting> heads = HeadsSeen(perception);
  std::lock_guard<std::mutex> hold(mLock);
  mHeads = std::move(heads);
  mVisionTime = PerceptionClock(perception);
}

std::vector<HeadSighting> Observer::Heads() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mHeads;
}

double Observer::VisionTime() const {
  std::lock_guard<std::mutex> hold(mLock);
  return mVisionTime;
}

}  // namespace testing_tools
