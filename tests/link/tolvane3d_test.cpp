// Options, the interrupt handler and the main loop, run inside the test process.
#include "link/tolvane3d.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "model/worldmodel.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"

namespace {

using testing_tools::FakeServer;
using std::chrono::milliseconds;

static_assert(std::is_same_v<decltype(gLoop), volatile std::sig_atomic_t>,
              "the loop flag is written by a signal handler");

// Restores the option values and the loop flag that these tests change.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    gHost = "127.0.0.1";
    gPort = 3100;
    unum = "0";
    BASIC::Unum = "1";
    gLoop = 1;
  }
  static void Read(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    ReadOptions(static_cast<int>(argv.size()), argv.data());
  }
  // Points the global socket at the fake server through the options' values.
  static void ConnectTo(const FakeServer& server) {
    gSocket.Open();
    gPort = server.Port();
    ASSERT_TRUE(Init());
  }
};

TEST_F(RuntimeTest, OptionsSetHostPortAndNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
    std::string host;
    int port;
    std::string unum;
    std::string basicUnum;
  };
  const Case cases[] = {
      {"no options", {"agent"}, "127.0.0.1", 3100, "0", "1"},
      {"all three", {"agent", "--host=10.1.2.3", "--port=3200", "--unum=7"}, "10.1.2.3", 3200,
       "7", "7"},
      {"later options override earlier ones",
       {"agent", "--port=3100", "--unum=2", "--port=3200", "--unum=11", "--host=1.1.1.1",
        "--host=2.2.2.2"},
       "2.2.2.2", 3200, "11", "11"},
      {"seventh character is not examined", {"agent", "--portX3200", "--unum:4"}, "127.0.0.1",
       3200, "4", "4"},
      {"lowest and highest numbers", {"agent", "--port=1", "--unum=0"}, "127.0.0.1", 1, "0",
       "0"},
      {"highest numbers", {"agent", "--port=65535", "--unum=11"}, "127.0.0.1", 65535, "11",
       "11"},
      {"leading zeros", {"agent", "--port=03100", "--unum=07"}, "127.0.0.1", 3100, "07", "07"},
      {"the digit nine", {"agent", "--port=3900", "--unum=9"}, "127.0.0.1", 3900, "9", "9"},
      {"host matched on six characters", {"agent", "--hostname=10.0.0.1"}, "ame=10.0.0.1",
       3100, "0", "1"},
      {"unknown arguments ignored", {"agent", "-h", "--verbose", "port=1", "--hel", "--help=1"},
       "127.0.0.1", 3100, "0", "1"},
      {"program name is examined too", {"--port=5"}, "127.0.0.1", 5, "0", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Read(c.argv);
    EXPECT_EQ(gHost, c.host);
    EXPECT_EQ(gPort, c.port);
    EXPECT_EQ(unum, c.unum);
    EXPECT_EQ(BASIC::Unum, c.basicUnum);
  }
}

// A value that is no number of its kind ends the program before it connects, with one
// line that names the option and the value. Bytes that could break the line or act on the
// terminal are printed as \xNN, and a long value is cut short; the cases for those match
// the whole output, so that a second line or a longer value would not pass.
TEST_F(RuntimeTest, OptionValuesOfTheWrongKindAreRefused) {
  struct Case {
    std::string argument;
    std::string line;
  };
  const std::string nines(36, '9');
  const Case cases[] = {
      {"--unum=1)(teamname Other",
       "--unum: \"1\\)\\(teamname Other\" is not a uniform number from 0 to 11\n"},
      {"--unum=abc", "--unum: \"abc\" is not a uniform number"},
      {"--unum=3 4", "--unum: \"3 4\" is not a uniform number"},
      {"--unum=12", "--unum: \"12\" is not a uniform number"},
      {"--unum=-1", "--unum: \"-1\" is not a uniform number"},
      {"--unum=+1", "--unum: \"\\+1\" is not a uniform number"},
      {"--unum=99999999999999999999", "is not a uniform number"},
      {"--port=3100x", "--port: \"3100x\" is not a port number from 1 to 65535\n"},
      {"--port=abc", "--port: \"abc\" is not a port number"},
      {"--port= 3100", "--port: \" 3100\" is not a port number"},
      {"--port=-42", "--port: \"-42\" is not a port number"},
      {"--port=0", "--port: \"0\" is not a port number"},
      {"--port=65536", "--port: \"65536\" is not a port number"},
      {"--port=4294970396", "--port: \"4294970396\" is not a port number"},
      {"--unum=1\n(say x)",
       "^--unum: \"1\\\\x0a\\(say x\\)\" is not a uniform number from 0 to 11\n$"},
      {"--port=\x1b[2J\x01\x7f\x80\xff",
       "^--port: \"\\\\x1b\\[2J\\\\x01\\\\x7f\\\\x80\\\\xff\" is not a port number from 1 to "
       "65535\n$"},
      // The edges of the bytes printed raw: the last control byte and the space, the tilde
      // and the delete byte.
      {"--unum=\x1f \x7e\x7f",
       "^--unum: \"\\\\x1f ~\\\\x7f\" is not a uniform number from 0 to 11\n$"},
      // Typed as it would be printed for a line break, but printed differently.
      {"--unum=\\x0a", "^--unum: \"\\\\x5cx0a\" is not a uniform number from 0 to 11\n$"},
      {"--unum=" + std::string(100 * 1024, '7'),
       "^--unum: \"7{40}\"\\.\\.\\. is not a uniform number from 0 to 11\n$"},
      // An escape that just fits in the part printed, and one that would not.
      {"--port=" + nines + "\x01",
       "^--port: \"9{36}\\\\x01\" is not a port number from 1 to 65535\n$"},
      {"--port=" + nines + "9\x01",
       "^--port: \"9{37}\"\\.\\.\\. is not a port number from 1 to 65535\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument.substr(0, 60));
    EXPECT_EXIT(Read({"agent", "--port=3200", c.argument, "--unum=5"}),
                ::testing::ExitedWithCode(2), c.line);
  }
}

TEST_F(RuntimeTest, InitHandsThePortOverAsSixteenBits) {
  FakeServer server;
  gSocket.Open();
  gPort = server.Port() + 65536;
  EXPECT_TRUE(Init());
  EXPECT_TRUE(server.Accept(milliseconds(1000)));
  Done();
}

TEST_F(RuntimeTest, OnlyTheInterruptClearsTheLoopFlag) {
  handler(SIGTERM);
  handler(SIGUSR1);
  EXPECT_EQ(gLoop, 1);
  handler(SIGINT);
  EXPECT_EQ(gLoop, 0);
}

TEST_F(RuntimeTest, LoopAnswersEveryMessageUntilTheServerLeaves) {
  const std::vector<std::string> traffic = testing_tools::ReadTraffic("left1.log");
  ASSERT_GE(traffic.size(), 3u);
  FakeServer server;
  ConnectTo(server);
  ASSERT_TRUE(server.Accept());
  server.Background([&] {
    EXPECT_EQ(server.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
    ASSERT_TRUE(server.SendFrame(traffic[0]));
    EXPECT_EQ(server.ReadFrame(), "(init (unum 0)(teamname Tolvane3D))");
    // Then the zero pose before the beam: one keyframe, so the same speeds twice.
    ASSERT_TRUE(server.SendFrame(traffic[1]));
    const std::optional<std::string> first = server.ReadFrame();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->rfind("(he1 ", 0), 0u);
    ASSERT_TRUE(server.SendFrame(traffic[2]));
    EXPECT_EQ(server.ReadFrame(), first);
    server.CloseClient();
  });
  const int cyclesBefore = WorldModel::circleCount;
  // Every message goes through the parser: the clock follows the server and the
  // game state's side reaches the team constants before kick-off.
  BASIC::TeamSide = "right";
  MyTime::totalTime = -1.0f;
  testing::internal::CaptureStderr();
  const bool interrupted = ::Run();
  const std::string err = testing::internal::GetCapturedStderr();
  server.Join();
  EXPECT_FALSE(interrupted);
  EXPECT_EQ(WorldModel::circleCount - cyclesBefore, 3);
  EXPECT_FLOAT_EQ(MyTime::totalTime, 1869.82f);
  EXPECT_EQ(BASIC::TeamSide, "left");
  EXPECT_EQ(err, "(GetMessage) the server closed the connection\n");
  EXPECT_EQ(Behavior::mState, 12);
  Done();
}

TEST_F(RuntimeTest, ClearedFlagStopsTheLoopBeforeTheNextReceive) {
  FakeServer server;
  ConnectTo(server);
  ASSERT_TRUE(server.Accept());
  gLoop = 0;
  EXPECT_TRUE(::Run());
  Done();
  EXPECT_EQ(server.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
  EXPECT_TRUE(server.ClientClosed());
}

}  // namespace
