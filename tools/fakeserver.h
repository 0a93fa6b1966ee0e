// A scripted stand-in for the simulation server: listens on 127.0.0.1 on a port the
// system picks, takes one client, and sends and reads what a test tells it to. Every
// wait is bounded, so a test can fail but never hang.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/netio.h"

namespace testing_tools {

using std::chrono::milliseconds;

// Bytes to send, after a pause.
struct Piece {
  std::string bytes;
  milliseconds delayBefore{0};
};

class FakeServer {
 public:
  static constexpr milliseconds kWait{5000};

  FakeServer();
  // Waits for the background work, then closes the client and the listening socket.
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  std::uint16_t Port() const { return mPort; }

  // Takes the client; false when none connected within the limit.
  bool Accept(milliseconds limit = kWait);
  // Sends every byte; false when the client is gone.
  bool Send(const std::string& bytes);
  bool SendFrame(const std::string& body) { return Send(FrameOf(body)); }
  bool SendPieces(const std::vector<Piece>& pieces);

  // Exactly count bytes from the client; nothing when they did not all come in time or
  // the client closed first.
  std::optional<std::string> ReadRaw(std::size_t count, milliseconds limit = kWait);
  // One framed message's body from the client.
  std::optional<std::string> ReadFrame(milliseconds limit = kWait);
  // Every framed message from the client until it closes its end, when it does so within
  // the limit; nothing when the limit passed first or it closed in the middle of a message.
  std::optional<std::vector<std::string>> ReadFramesUntilClosed(milliseconds limit = kWait);
  // True when the client sends no byte and keeps the connection open for `span`.
  bool StaysQuiet(milliseconds span);
  // True when the client closes its end within the limit; bytes still arriving are
  // dropped.
  bool ClientClosed(milliseconds limit = kWait);

  // Closes the connection to the client, as a server that shuts down would.
  void CloseClient();
  // Ends the stream to the client but keeps reading from it: the client gets every
  // message sent so far and then the end of the stream.
  void StopSending();

  // Runs work on a thread of its own, with every signal blocked there so that a test's
  // signals reach the code under test. Joined by Join() or the destructor.
  void Background(std::function<void()> work);
  void Join();

 private:
  // Waits until the client's socket is readable; false at the deadline.
  bool WaitReadable(std::chrono::steady_clock::time_point deadline);

  int mListener = -1;
  int mClient = -1;
  std::uint16_t mPort = 0;
  std::thread mWorker;
};

// A port on 127.0.0.1 on which nothing listens: the system handed it out a moment ago
// and it has been closed again.
std::uint16_t ClosedPort();

}  // namespace testing_tools
