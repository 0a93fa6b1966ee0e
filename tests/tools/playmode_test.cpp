// The play-mode script that gives a game without a referee its kick-off: what reaches the
// monitor port, and that nothing but a play-mode word gets through.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "tools/childprocess.h"
#include "tools/netio.h"

namespace {

using std::chrono::milliseconds;

const std::string kScript = std::string(AGENT_SOURCE_DIR) + "/tools/playmode.sh";

TEST(PlayModeScript, SendsOneFramedPlayModeCommand) {
  for (const std::string mode : {"KickOff_Left", "PlayOn", "BeforeKickOff"}) {
    std::uint16_t port = 0;
    const int listener = testing_tools::ListenLoopback(port);
    ASSERT_GE(listener, 0);
    testing_tools::ChildProcess script("/bin/bash", {kScript, mode, std::to_string(port)});
    const int peer = accept(listener, nullptr, nullptr);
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
  struct Case {
    std::string mode;
    std::string port;
  };
  for (const Case& c : {Case{"KickOff_Left)(ball (pos 0 0 0))", "3200"}, Case{"a b", "3200"},
                        Case{"", "3200"}, Case{"PlayOn", "32x0"}}) {
    testing_tools::ChildProcess script("/bin/bash", {kScript, c.mode, c.port});
    const testing_tools::ChildResult result = script.Wait();
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 2) << c.mode << " " << c.port;
    EXPECT_NE(result.err.find("playmode.sh: not a"), std::string::npos) << result.err;
  }
}

}  // namespace
