// The play-mode script that gives a game without a referee its kick-off: what reaches the
// monitor port, and that nothing but a play-mode word gets through.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tools/childprocess.h"
#include "tools/netio.h"

namespace {

using std::chrono::milliseconds;

const std::string kScript = std::string(AGENT_SOURCE_DIR) + "/tools/playmode.sh";

// The script's connection, or -1 when it has not connected within the limit: a script that
// never connects fails the test instead of hanging it.
int AcceptWithin(int listener, milliseconds limit) {
  pollfd waiting{listener, POLLIN, 0};
  if (poll(&waiting, 1, static_cast<int>(limit.count())) != 1) {
    return -1;
  }
  return accept(listener, nullptr, nullptr);
}

TEST(PlayModeScript, SendsOneFramedPlayModeCommand) {
  // The server's longest mode name among them: its header must still give its length.
  for (const std::string mode :
       {"KickOff_Left", "PlayOn", "BeforeKickOff", "direct_free_kick_right"}) {
    std::uint16_t port = 0;
    const int listener = testing_tools::ListenLoopback(port);
    ASSERT_GE(listener, 0);
    testing_tools::ChildProcess script("/bin/bash", {kScript, mode, std::to_string(port)});
    const int peer = AcceptWithin(listener, milliseconds(10000));
    ASSERT_GE(peer, 0) << mode;
    testing_tools::FrameReader reader;
    EXPECT_EQ(testing_tools::ReadFrame(peer, reader, milliseconds(10000)),
              "(playMode " + mode + ")");
    const testing_tools::ChildResult result = script.Wait();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    // Nothing follows the one command.
    char rest = 0;
    EXPECT_EQ(recv(peer, &rest, 1, 0), 0) << mode;
    close(peer);
    close(listener);
  }
}

TEST(PlayModeScript, RefusesAnythingButAPlayModeWord) {
  // A port of the case's own listener, so that a word that got through would be seen here
  // and never reach a server on the standard port.
  const std::string kOwnPort = "own";
  struct Case {
    std::string mode;
    std::string port;
  };
  // Longer than any mode the server knows: one letter over its longest, and words whose
  // message would not fit a one-byte length.
  const std::vector<Case> cases = {
      {"KickOff_Left)(ball (pos 0 0 0))", kOwnPort}, {"a b", kOwnPort}, {"", kOwnPort},
      {"PlayOn", "32x0"}, {"direct_free_kick_rightx", kOwnPort},
      {std::string(245, 'a'), kOwnPort}, {std::string(300, 'a'), kOwnPort}};
  for (const Case& c : cases) {
    std::uint16_t port = 0;
    const int listener = testing_tools::ListenLoopback(port);
    ASSERT_GE(listener, 0);
    const std::string portArg = c.port == kOwnPort ? std::to_string(port) : c.port;
    testing_tools::ChildProcess script("/bin/bash", {kScript, c.mode, portArg});
    const testing_tools::ChildResult result = script.Wait();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 2) << c.mode << " " << c.port;
    EXPECT_NE(result.err.find("playmode.sh: not a"), std::string::npos) << result.err;
    const int peer = AcceptWithin(listener, milliseconds(0));
    EXPECT_LT(peer, 0) << "connected for " << c.mode;
    if (peer >= 0) close(peer);
    close(listener);
  }
}

}  // namespace
