// Loopback sockets and message framing for the test tools.
#include "tools/netio.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in LoopbackAddress(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

}  // namespace

// Negative results are clamped to 0 because poll treats a negative timeout as wait forever. With
// the clamp, a deadline that has passed returns at once.
int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads the number just after the 5 characters of "(now ", and strtod stops at the closing
// bracket. For example, "(time (now 12.34))" gives 12.34.
double PerceptionClock(const std::string& perception) {
  const auto at = perception.find("(now ");
  return at == std::string::npos ? -1.0 : std::strtod(perception.c_str() + at + 5, nullptr);
}

int ListenLoopback(std::uint16_t& port, int backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    throw std::runtime_error("loopback listener: socket failed");
  }
  sockaddr_in address = LoopbackAddress(port);
  socklen_t size = sizeof(address);
  // With port 0 the kernel picks a free port during bind, and getsockname is the only way to learn
  // which one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      listen(fd, backlog) != 0) {
    close(fd);
    throw std::runtime_error("loopback listener: bind or listen failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

int ConnectLoopback(std::uint16_t port, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  const sockaddr_in address = LoopbackAddress(port);
  while (true) {
    // Each try uses a new socket, because a socket whose connect failed cannot be reused for
    // another connect.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
      const int on = 1;
      // TCP_NODELAY makes small frames go out at once instead of waiting to be merged with later
      // writes.
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
      return fd;
    }
    close(fd);
    if (Clock::now() >= deadline) {
      return -1;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

bool SendAll(int fd, const std::string& bytes, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t result =
        send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (result > 0) {
      sent += static_cast<std::size_t>(result);
      continue;
    }
    if (result < 0 && errno == EINTR) {
      continue;
    }
    if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      // The send is tried again while room appeared or the deadline is still ahead. A send of 0
      // bytes and any other error end the send with false.
      if (poll(&room, 1, RemainingMs(deadline)) > 0 || Clock::now() < deadline) {
        continue;
      }
    }
    return false;
  }
  return true;
}

// The length is written big-endian. For example, 300 gives the bytes 00 00 01 2C.
std::string HeaderOf(std::uint32_t length) {
  return {static_cast<char>(length >> 24), static_cast<char>((length >> 16) & 0xFF),
          static_cast<char>((length >> 8) & 0xFF), static_cast<char>(length & 0xFF)};
}

std::string FrameOf(const std::string& body) {
  return HeaderOf(static_cast<std::uint32_t>(body.size())) + body;
}

bool FrameReader::ReadFrom(int fd) {
  char chunk[65536];
  while (true) {
    const ssize_t got = recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
    if (got > 0) {
      Append(chunk, static_cast<std::size_t>(got));
      // A read shorter than the chunk means the socket is drained for now. A full 64 KiB chunk
      // means more may be waiting, so the loop reads again.
      if (static_cast<std::size_t>(got) < sizeof(chunk)) {
        return true;
      }
      continue;
    }
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // EAGAIN means nothing is left to read, and the peer is still open. A return of 0 (the peer
    // closed) or any other error gives false.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void FrameReader::Append(const char* data, std::size_t size) {
  // Drop what was handed out once it is most of the buffer, so long streams stay small.
  if (mStart > 0 && mStart * 2 >= mBuffer.size()) {
    mBuffer.erase(0, mStart);
    mStart = 0;
  }
  mBuffer.append(data, size);
}

std::optional<std::string> FrameReader::Next() {
  // Returns nothing until the 4-byte header and the whole body are buffered. For example, 00 00 00
  // 05 followed by "hello" gives "hello" and moves mStart on by 9.
  if (mBuffer.size() - mStart < 4) {
    return std::nullopt;
  }
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    length = (length << 8) | static_cast<unsigned char>(mBuffer[mStart + i]);
  }
  if (mBuffer.size() - mStart - 4 < length) {
    return std::nullopt;
  }
  std::string body = mBuffer.substr(mStart + 4, length);
  mStart += 4 + length;
  return body;
}

std::optional<std::string> ReadFrame(int fd, FrameReader& reader, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (true) {
    if (auto body = reader.Next()) {
      return body;
    }
    pollfd waiting{fd, POLLIN, 0};
    // Each wait uses only the time left, so repeated waits never add up past the limit. An EINTR
    // retries the wait.
    const int ready = poll(&waiting, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || !reader.ReadFrom(fd)) {
      // A peer that closed may still have left a whole message behind.
      return reader.Next();
    }
  }
}

}  // namespace testing_tools
