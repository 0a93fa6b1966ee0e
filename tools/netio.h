// Socket plumbing shared by the test tools: loopback sockets, whole-buffer sends with a
// bounded wait, and a reader that cuts a byte stream into length-prefixed messages without
// blocking, so one thread can serve many connections.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace testing_tools {

using std::chrono::milliseconds;

// A listening socket on 127.0.0.1; port 0 lets the system choose, and the port taken is
// written back.
int ListenLoopback(std::uint16_t& port, int backlog = 16);
// A socket connected to 127.0.0.1:port, with no delay on small writes; tried again until
// limit while nothing listens there yet. -1 when no connection could be made.
int ConnectLoopback(std::uint16_t port, milliseconds limit);
// Sends every byte, waiting at most limit for room in a full socket buffer; false when the
// peer is gone or the limit passed.
bool SendAll(int fd, const std::string& bytes, milliseconds limit = milliseconds(10000));
// The 4-byte big-endian length header for a body of `length` bytes.
std::string HeaderOf(std::uint32_t length);
// Header followed by the body: one whole message on the wire.
std::string FrameOf(const std::string& body);

// Collects bytes as they come and hands out whole messages.
class FrameReader {
 public:
  // Reads what the socket holds now. False when the peer closed or the read failed.
  bool ReadFrom(int fd);
  void Append(const char* data, std::size_t size);
  // The next whole message's body, if one is complete.
  std::optional<std::string> Next();

 private:
  std::string mBuffer;
  std::size_t mStart = 0;  // bytes of mBuffer already handed out
};

// Waits for one whole message on fd; nothing when the limit passed or the peer closed.
std::optional<std::string> ReadFrame(int fd, FrameReader& reader, milliseconds limit);

// The server clock of a perception message in seconds; -1 when it carries none.
double PerceptionClock(const std::string& perception);

// Milliseconds from now to deadline, 0 once it has passed: a poll timeout.
int RemainingMs(std::chrono::steady_clock::time_point deadline);

}  // namespace testing_tools
