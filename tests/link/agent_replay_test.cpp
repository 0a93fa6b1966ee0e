// Each of the three programs over whole recorded games, through the fake server: every
// reply it sends must be one the server accepts, whatever its decision does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/childprocess.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"
#include "tools/replycheck.h"

namespace {

using std::chrono::milliseconds;
using testing_tools::ChildProcess;
using testing_tools::FakeServer;

TEST(AgentReplayTest, EveryReplyOfEveryBuildIsWellFormed) {
  const char* const builds[] = {"agent", "agent_attacker", "agent_keeper"};
  struct Recording {
    const char* file;
    const char* unum;
  };
  const Recording recordings[] = {{"left1.log", "1"}, {"left2.log", "2"}, {"right1.log", "1"}};
  for (const char* build : builds) {
    for (const Recording& recording : recordings) {
      SCOPED_TRACE(std::string(build) + " " + recording.file);
      const std::vector<std::string> traffic = testing_tools::ReadTraffic(recording.file);
      ASSERT_GT(traffic.size(), 500u);
      FakeServer server;
      ChildProcess agent(std::string(AGENT_BINARY_DIR) + "/" + build,
                         {"--unum=" + std::string(recording.unum),
                          "--port=" + std::to_string(server.Port())});
      ASSERT_TRUE(server.Accept());
      ASSERT_EQ(server.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
      // The messages go out as fast as the socket takes them; the player answers each in
      // turn, and a cycle with nothing to say sends nothing. The end of the stream after
      // the last one ends the player's run, so its close says every reply is in, however
      // long a busy machine took.
      server.Background([&server, &traffic] {
        for (const std::string& message : traffic) {
          if (!server.SendFrame(message)) {
            return;
          }
        }
        server.StopSending();
      });
      const auto all = server.ReadFramesUntilClosed(milliseconds(120000));
      server.Join();
      ASSERT_TRUE(all.has_value()) << "the player neither finished the game nor closed";
      const std::vector<std::string>& replies = *all;
      ASSERT_FALSE(replies.empty());
      EXPECT_EQ(replies.front(), "(init (unum " + std::string(recording.unum) +
                                     ")(teamname Tolvane3D))");
      for (std::size_t i = 1; i < replies.size(); ++i) {
        const std::string problem = testing_tools::CheckReply(replies[i]);
        EXPECT_EQ(problem, "") << "reply " << i << ": " << replies[i];
        if (!problem.empty()) {
          break;
        }
      }
      // At most one answer a cycle, and nearly every cycle is answered: only the stand
      // hold's quiet cycles send nothing.
      EXPECT_LE(replies.size(), traffic.size());
      EXPECT_GT(replies.size(), traffic.size() * 9 / 10);
      const testing_tools::ChildResult result = agent.Wait();
      EXPECT_TRUE(result.finished);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.err, "(GetMessage) the server closed the connection\n");
    }
  }
}

}  // namespace
