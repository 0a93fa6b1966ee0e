// The built player program as a whole: exit statuses, the first reply, the interrupt and
// a server that goes away, each run as a child process against the fake server.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/childprocess.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"

namespace {

using testing_tools::ChildProcess;
using testing_tools::ChildResult;
using testing_tools::FakeServer;
using std::chrono::milliseconds;

const std::string kAgent = std::string(AGENT_BINARY_DIR) + "/agent";
const std::string kScene = "(scene rsg/agent/nao/nao.rsg)";
// The exact standard-error line the program writes when the server closes the link.
const std::string kLinkLostLine = "(GetMessage) the server closed the connection\n";

std::string PortOption(int port) { return "--port=" + std::to_string(port); }

// Replaces "{port}" in every argument with the fake server's port.
std::vector<std::string> WithPort(std::vector<std::string> arguments, int port) {
  for (std::string& argument : arguments) {
    const auto at = argument.find("{port}");
    if (at != std::string::npos) {
      // 6 is the length of "{port}". Only the first occurrence in each argument is replaced.
      argument.replace(at, 6, std::to_string(port));
    }
  }
  return arguments;
}

// Unless a case sets them, cases that do not connect expect exit status 0 and nothing on standard
// error. Bare "--host", "--host=", "--unum=" and "--port=" end the program like --help.
TEST(AgentProgramTest, OptionsDecideWhetherItConnects) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool connects;
    int status = 0;     // when it does not connect
    std::string err{};  // when it does not connect
  };
  // "--portX{port}" still connects, so the value is read after the seventh character whatever it
  // is. A rejected value is quoted with a line break as \x0a, and a long value is cut to 40
  // characters followed by "...".
  const Case cases[] = {
      {"--help", {"--port={port}", "--help"}, false},
      {"--help before the port", {"--help", "--port={port}"}, false},
      {"--host of six characters", {"--port={port}", "--host"}, false},
      {"--host= of seven characters", {"--port={port}", "--host="}, false},
      {"--unum= of seven characters", {"--port={port}", "--unum="}, false},
      {"--port= of seven characters", {"--port={port}", "--port="}, false},
      {"a team name in the uniform number", {"--port={port}", "--unum=1)(teamname Other"}, false,
       2, "--unum: \"1)(teamname Other\" is not a uniform number from 0 to 11\n"},
      {"letters after the port", {"--port={port}x"}, false, 2,
       "--port: \"{port}x\" is not a port number from 1 to 65535\n"},
      {"a line break and a command in the uniform number",
       {"--port={port}", "--unum=1\n(say x)"}, false, 2,
       "--unum: \"1\\x0a(say x)\" is not a uniform number from 0 to 11\n"},
      {"a uniform number of 100 KB", {"--port={port}", "--unum=" + std::string(100 * 1024, '7')},
       false, 2,
       "--unum: \"" + std::string(40, '7') + "\"... is not a uniform number from 0 to 11\n"},
      {"later port overrides", {"--port=1", "--port={port}"}, true},
      {"--unum=5 of eight characters", {"--unum=5", "--port={port}"}, true},
      {"any seventh character", {"--portX{port}"}, true},
      {"unknown arguments ignored", {"-h", "--verbose", "--helpme", "--port={port}"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServer server;
    ChildProcess agent(kAgent, WithPort(c.arguments, server.Port()));
    if (!c.connects) {
      const ChildResult result = agent.Wait();
      ASSERT_TRUE(result.finished);
      EXPECT_EQ(result.exitStatus, c.status);
      EXPECT_EQ(result.out, "");
      // The expected error also has its port filled in, because the message quotes the rejected
      // port value.
      EXPECT_EQ(result.err, WithPort({c.err}, server.Port()).front());
      // A connection would be waiting in the backlog by now.
      EXPECT_FALSE(server.Accept(milliseconds(100)));
      continue;
    }
    // A connecting run sends the scene command; when the server then closes, the program exits 1
    // with the link-lost line.
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(server.ReadFrame(), kScene);
    server.CloseClient();
    const ChildResult result = agent.Wait();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, kLinkLostLine);
  }
}

// Failing to connect gives status 1, like losing the link, but writes nothing to either stream.
TEST(AgentProgramTest, NoServerListeningExitsOneSilently) {
  ChildProcess agent(kAgent, {PortOption(testing_tools::ClosedPort())});
  const ChildResult result = agent.Wait();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

// Without --unum the init command carries uniform number 0.
TEST(AgentProgramTest, FirstReplyIsTheInitCommandThenTheZeroPose) {
  const std::vector<std::string> traffic = testing_tools::ReadTraffic("left1.log");
  ASSERT_GE(traffic.size(), 2u);
  struct Case {
    std::vector<std::string> unumOptions;
    std::string init;
  };
  const Case cases[] = {
      {{"--unum=7"}, "(init (unum 7)(teamname Tolvane3D))"},
      {{}, "(init (unum 0)(teamname Tolvane3D))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init);
    FakeServer server;
    std::vector<std::string> arguments = c.unumOptions;
    arguments.push_back(PortOption(server.Port()));
    ChildProcess agent(kAgent, arguments);
    ASSERT_TRUE(server.Accept());
    // The bytes are read without framing, so the test checks a fixed four-byte header followed
    // directly by the scene command.
    EXPECT_EQ(server.ReadRaw(4), std::string("\x00\x00\x00\x1D", 4));
    EXPECT_EQ(server.ReadRaw(kScene.size()), kScene);
    // The first recorded message is answered with init. The second is answered by a message
    // starting "(he1 ".
    ASSERT_TRUE(server.SendFrame(traffic[0]));
    EXPECT_EQ(server.ReadFrame(), c.init);
    ASSERT_TRUE(server.SendFrame(traffic[1]));
    const std::optional<std::string> pose = server.ReadFrame();
    ASSERT_TRUE(pose.has_value());
    EXPECT_EQ(pose->rfind("(he1 ", 0), 0u);
    server.CloseClient();
    const ChildResult result = agent.Wait();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, kLinkLostLine);
  }
}

TEST(AgentProgramTest, InterruptWhileWaitingFinishesAndAnswersTheCycle) {
  FakeServer server;
  ChildProcess agent(kAgent, {"--unum=3", PortOption(server.Port())});
  ASSERT_TRUE(server.Accept());
  ASSERT_EQ(server.ReadFrame(), kScene);
  // Having sent its scene command, the next call it blocks in is the wait for the first
  // message.
  ASSERT_TRUE(agent.WaitUntilBlocked());
  // The interrupt arrives while the program waits for its first message.
  agent.Signal(SIGINT);
  // The wait goes on: no reply and no close until a message comes.
  EXPECT_TRUE(server.StaysQuiet(milliseconds(300)));
  ASSERT_TRUE(server.SendFrame("(time (now 0.02))"));
  // The pending cycle is still answered with init; then the program closes the link and exits 0
  // without any output.
  EXPECT_EQ(server.ReadFrame(), "(init (unum 3)(teamname Tolvane3D))");
  EXPECT_TRUE(server.ClientClosed());
  const ChildResult result = agent.Wait();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(AgentProgramTest, ServerClosingEndsTheRunPromptly) {
  FakeServer server;
  ChildProcess agent(kAgent, {PortOption(server.Port())});
  ASSERT_TRUE(server.Accept());
  ASSERT_EQ(server.ReadFrame(), kScene);
  ASSERT_TRUE(server.SendFrame("(time (now 0.02))"));
  ASSERT_TRUE(server.ReadFrame().has_value());
  // The header announces a 40-byte message but only "(time" follows. The program must notice the
  // close rather than wait for the rest.
  ASSERT_TRUE(server.Send(testing_tools::HeaderOf(40) + "(time"));
  const auto closedAt = std::chrono::steady_clock::now();
  server.CloseClient();
  const ChildResult result = agent.Wait(milliseconds(5000));
  ASSERT_TRUE(result.finished);
  // Wait is capped at 5 s, but the run must end within 3 s of the close.
  EXPECT_LT(std::chrono::steady_clock::now() - closedAt, std::chrono::seconds(3));
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err, kLinkLostLine);
}

TEST(AgentProgramTest, OverlongMessageAborts) {
  FakeServer server;
  ChildProcess agent(kAgent, {PortOption(server.Port())});
  ASSERT_TRUE(server.Accept());
  ASSERT_EQ(server.ReadFrame(), kScene);
  // Only the header is sent. It alone makes the program abort with SIGABRT and its error line.
  ASSERT_TRUE(server.Send(testing_tools::HeaderOf(16381)));
  const ChildResult result = agent.Wait();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.signal, SIGABRT);
  EXPECT_EQ(result.err, "message too long; aborting\n");
}

}  // namespace
