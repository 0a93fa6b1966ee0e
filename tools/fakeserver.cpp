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

}  // namespace

std::uint16_t ClosedPort() {
  std::uint16_t port = 0;
  // port goes in as 0 and comes back as the one the system picked. Closing the listener at once
  // leaves that port with no listener.
  close(ListenLoopback(port));
  return port;
}

FakeServer::FakeServer() { mListener = ListenLoopback(mPort, 4); }

// Join comes first so background work that uses the client finishes before its socket is closed.
FakeServer::~FakeServer() {
  Join();
  CloseClient();
  close(mListener);
}

bool FakeServer::Accept(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  pollfd waiting{mListener, POLLIN, 0};
  while (true) {
    // Each poll gets only the time left, so an EINTR restart never stretches the limit.
    const int ready = poll(&waiting, 1, RemainingMs(deadline));
    if (ready > 0) {
      break;
    }
    if (ready == 0 || errno != EINTR) {
      return false;
    }
  }
  // A second Accept drops the earlier client.
  CloseClient();
  mClient = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
  return mClient >= 0;
}

bool FakeServer::Send(const std::string& bytes) { return SendAll(mClient, bytes); }

bool FakeServer::SendPieces(const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    // Delays add up in order: pieces delayed 0, 50 and 50 ms finish after about 100 ms.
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
    // recv may return fewer bytes than asked; the loop keeps appending at got.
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
    // Big-endian length: header bytes 00 00 01 02 give 258.
    length = (length << 8) | static_cast<unsigned char>(byte);
  }
  // The body gets only what is left of the one limit.
  return ReadRaw(length, milliseconds(RemainingMs(deadline)));
}

std::optional<std::vector<std::string>> FakeServer::ReadFramesUntilClosed(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::vector<std::string> frames;
  while (WaitReadable(deadline)) {
    char next = 0;
    // MSG_PEEK tells end of stream from the start of another frame without taking the byte, which
    // ReadFrame then reads as part of the header.
    const ssize_t peeked = recv(mClient, &next, 1, MSG_PEEK);
    if (peeked == 0) {
      return frames;
    }
    if (peeked < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    auto frame = ReadFrame(milliseconds(RemainingMs(deadline)));
    if (!frame) {
      return std::nullopt;
    }
    frames.push_back(std::move(*frame));
  }
  return std::nullopt;
}

bool FakeServer::StaysQuiet(milliseconds span) {
  // A client that closes also makes the socket readable, so closing does not count as quiet.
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
      // A reset counts as closed too.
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

void FakeServer::StopSending() {
  if (mClient >= 0) {
    shutdown(mClient, SHUT_WR);
  }
}

void FakeServer::Background(std::function<void()> work) {
  // Assigning a new thread over a joinable one would call std::terminate, so the previous work is
  // joined first.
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
