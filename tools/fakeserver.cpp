// The scripted fake server used by the link tests.
#include "tools/fakeserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// A socket bound to 127.0.0.1 on a port the system chooses.
int BoundLoopbackSocket(std::uint16_t& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    throw std::runtime_error("fake server: socket failed");
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof(address);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("fake server: bind failed");
  }
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

std::string HeaderOf(std::uint32_t length) {
  return {static_cast<char>(length >> 24), static_cast<char>((length >> 16) & 0xFF),
          static_cast<char>((length >> 8) & 0xFF), static_cast<char>(length & 0xFF)};
}

std::string FrameOf(const std::string& body) {
  return HeaderOf(static_cast<std::uint32_t>(body.size())) + body;
}

std::uint16_t ClosedPort() {
  std::uint16_t port = 0;
  close(BoundLoopbackSocket(port));
  return port;
}

FakeServer::FakeServer() {
  mListener = BoundLoopbackSocket(mPort);
  if (listen(mListener, 4) != 0) {
    close(mListener);
    throw std::runtime_error("fake server: listen failed");
  }
}

FakeServer::~FakeServer() {
  Join();
  CloseClient();
  close(mListener);
}

bool FakeServer::Accept(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  pollfd waiting{mListener, POLLIN, 0};
  while (true) {
    const int ready = poll(&waiting, 1, RemainingMs(deadline));
    if (ready > 0) {
      break;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
  CloseClient();
  mClient = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
  return mClient >= 0;
}

bool FakeServer::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t result = send(mClient, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (result > 0) {
      sent += static_cast<std::size_t>(result);
    } else if (result < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

bool FakeServer::SendPieces(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    std::this_thread::sleep_for(piece.delayBefore);
    if (!Send(piece.bytes)) {
      return false;
    }
  }
  return true;
}

bool FakeServer::WaitReadable(Clock::time_point deadline) {
  pollfd waiting{mClient, POLLIN, 0};
  while (true) {
    const int ready = poll(&waiting, 1, RemainingMs(deadline));
    if (ready > 0) {
      return true;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
}

std::optional<std::string> FakeServer::ReadRaw(std::size_t count, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    if (!WaitReadable(deadline)) {
      return std::nullopt;
    }
    const ssize_t result = recv(mClient, bytes.data() + got, count - got, 0);
    if (result > 0) {
      got += static_cast<std::size_t>(result);
    } else if (result == 0 || errno != EINTR) {
      return std::nullopt;
    }
  }
  return bytes;
}

std::optional<std::string> FakeServer::ReadFrame(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  const auto header = ReadRaw(4, limit);
  if (!header) {
    return std::nullopt;
  }
  std::uint32_t length = 0;
  for (const char byte : *header) {
    length = (length << 8) | static_cast<unsigned char>(byte);
  }
  return ReadRaw(length, milliseconds(RemainingMs(deadline)));
}

bool FakeServer::StaysQuiet(milliseconds span) {
  if (!WaitReadable(Clock::now() + span)) {
    return true;
  }
  return false;
}

bool FakeServer::ClientClosed(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  char sink[4096];
  while (WaitReadable(deadline)) {
    const ssize_t result = recv(mClient, sink, sizeof(sink), 0);
    if (result == 0) {
      return true;
    }
    if (result < 0 && errno != EINTR) {
      return errno == ECONNRESET;
    }
  }
  return false;
}

void FakeServer::CloseClient() {
  if (mClient >= 0) {
    close(mClient);
    mClient = -1;
  }
}

void FakeServer::Background(std::function<void()> work) {
  Join();
  mWorker = std::thread([work = std::move(work)] {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    work();
  });
}

void FakeServer::Join() {
  if (mWorker.joinable()) {
    mWorker.join();
  }
}

}  // namespace testing_tools
