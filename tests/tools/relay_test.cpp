// The sync relay against the scripted fake server: what it adds to the player's messages,
// how it lets a silent cycle go, and which commands it flags.
#include "tools/relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tools/childprocess.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"
#include "tools/netio.h"

namespace {

using std::chrono::milliseconds;
using testing_tools::FakeServer;
using testing_tools::FrameOf;
using testing_tools::Relay;

class RelayTest : public ::testing::Test {
 protected:
  // A client of the test's own, connected through the relay, which the fake server takes.
  void Connect() {
    player = testing_tools::ConnectLoopback(relay.Port(), milliseconds(5000));
    ASSERT_GE(player, 0);
    ASSERT_TRUE(testing_tools::SendAll(player, FrameOf("(scene rsg/agent/nao/nao.rsg)")));
    ASSERT_TRUE(server.Accept());
    ASSERT_EQ(server.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
  }
  std::optional<std::string> Perceive() {
    EXPECT_TRUE(server.SendFrame(perception));
    return testing_tools::ReadFrame(player, reader, milliseconds(5000));
  }
  void Answer(const std::string& text) {
    ASSERT_TRUE(testing_tools::SendAll(player, FrameOf(text)));
  }
  void TearDown() override {
    if (player >= 0) close(player);
  }

  // The test thread plays the player, which the relay cannot watch: each cycle waits for
  // its answer up to the limit. A limit no busy machine reaches keeps the answers in time.
  static constexpr milliseconds kPatient{60000};

  FakeServer server;
  Relay relay{server.Port(), {kPatient, milliseconds(0)}};
  std::string perception = testing_tools::ReadTraffic("left1.log").at(5);
  int player = -1;
  testing_tools::FrameReader reader;
};

TEST_F(RelayTest, AddsSynToEveryAnswerAndRenamesTheTeam) {
  relay.RenameTeam("Other3D");
  Connect();
  ASSERT_EQ(Perceive(), perception);
  Answer("(init (unum 4)(teamname Tolvane3D))");
  // The first answer too: a slow player answers it only after the next perception came.
  EXPECT_EQ(server.ReadFrame(), "(init (unum 4)(teamname Other3D))(syn)");
  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_EQ(Perceive(), perception);
    Answer("(he1 0.000)");
    EXPECT_EQ(server.ReadFrame(), "(he1 0.000)(syn)");
  }
  EXPECT_DOUBLE_EQ(relay.ServerTime(), 1869.88);  // the clock of the recorded perception
  const auto links = relay.Links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].team, "Other3D");
  EXPECT_EQ(links[0].unum, 4);
  EXPECT_EQ(links[0].perceptions, 4);
  EXPECT_EQ(links[0].answers, 4);
  EXPECT_TRUE(links[0].malformed.empty());
}

TEST_F(RelayTest, APlayerSlowerThanTheServersGraceStillSyncsItsCycles) {
  Connect();
  // Two perceptions before the player answers the first: the server's grace for a new
  // player let one cycle go unsynced, the next one waits.
  ASSERT_EQ(Perceive(), perception);
  ASSERT_EQ(Perceive(), perception);
  Answer("(init (unum 4)(teamname Tolvane3D))");
  EXPECT_EQ(server.ReadFrame(), "(init (unum 4)(teamname Tolvane3D))(syn)");
  ASSERT_EQ(Perceive(), perception);
  Answer("(he1 0.000)");
  EXPECT_EQ(server.ReadFrame(), "(he1 0.000)(syn)");
}

TEST_F(RelayTest, LetsACycleGoAtTheAnswerLimitAndPassesTheLateAnswerOnBare) {
  Connect();
  ASSERT_TRUE(Perceive());
  Answer("(init (unum 4)(teamname Tolvane3D))");
  ASSERT_TRUE(server.ReadFrame());
  relay.SetAnswerLimit(milliseconds(50));
  ASSERT_TRUE(Perceive());
  // A client of this very process cannot be watched; its cycle goes at the limit.
  EXPECT_EQ(server.ReadFrame(kPatient), "(syn)");
  Answer("(he1 0.000)");
  EXPECT_EQ(server.ReadFrame(), "(he1 0.000)");
  const auto links = relay.Links();
  EXPECT_EQ(links[0].timedOutCycles, 1);
  EXPECT_EQ(links[0].lateAnswers, 1);
}

TEST_F(RelayTest, HoldsTheSimulationFromTheHoldTimeUntilReleased) {
  Connect();
  ASSERT_EQ(Perceive(), perception);
  Answer("(init (unum 4)(teamname Tolvane3D))");
  ASSERT_EQ(server.ReadFrame(), "(init (unum 4)(teamname Tolvane3D))(syn)");
  // One cycle of the recorded perception (clock 1869.88): what reaches the server.
  const auto cycle = [&]() -> std::optional<std::string> {
    if (Perceive() != perception) return "no perception";
    Answer("(he1 0.000)");
    return server.ReadFrame();
  };
  // A hold later than the clock lets the cycle go.
  relay.HoldAt(1869.90);
  EXPECT_EQ(cycle(), "(he1 0.000)(syn)");
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
  // From the perception of the hold time on the answers go without their (syn), which
  // waits for the release. A hold time a hair above the clock, as a sum of printed clocks
  // may give, still means that cycle; a hold time that has passed holds at once.
  for (const double at : {1869.8805, 1000.0}) {
    relay.HoldAt(at);
    EXPECT_EQ(cycle(), "(he1 0.000)") << at;
    EXPECT_EQ(server.ReadFrame(milliseconds(300)), std::nullopt) << at;
    EXPECT_EQ(relay.StandsAt(), 1869.88) << at;
    relay.Release();
    EXPECT_EQ(relay.StandsAt(), std::nullopt) << at;
    EXPECT_EQ(server.ReadFrame(), "(syn)") << at;
    EXPECT_EQ(cycle(), "(he1 0.000)(syn)") << at;
  }
}

TEST(RelayProgram, LetsTheCycleOfAPlayerThatSaysNothingGoOnceItWaitsAgain) {
  FakeServer server;
  // An answer limit no run reaches: the cycle must go because the player is seen waiting.
  Relay relay(server.Port(), {milliseconds(600000), milliseconds(0)});
  testing_tools::ChildProcess agent(std::string(AGENT_BINARY_DIR) + "/tools/silent_player",
                                    {std::to_string(relay.Port()), "2"});
  ASSERT_TRUE(server.Accept());
  ASSERT_EQ(server.ReadFrame(), "(scene rsg/agent/nao/nao.rsg)");
  const auto traffic = testing_tools::ReadTraffic("left1.log");
  ASSERT_TRUE(server.SendFrame(traffic.at(0)));
  ASSERT_EQ(server.ReadFrame(), "(init (unum 2)(teamname Tolvane3D))(syn)");
  // This player answers nothing after its init command.
  for (int cycle = 1; cycle <= 5; ++cycle) {
    ASSERT_TRUE(server.SendFrame(traffic.at(static_cast<std::size_t>(cycle))));
    EXPECT_EQ(server.ReadFrame(milliseconds(60000)), "(syn)") << "cycle " << cycle;
  }
  const auto links = relay.Links();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].silentCycles, 5);
  EXPECT_EQ(links[0].timedOutCycles, 0);
  EXPECT_EQ(links[0].pid, agent.Pid());
}

TEST(CommandProblem, AcceptsWhatThePlayerSendsAndNamesWhatTheServerWouldNot) {
  struct Case {
    const char* text;
    bool fine;
  };
  const Case cases[] = {
      {"", true},
      {"(scene rsg/agent/nao/nao.rsg)", true},
      {"(init (unum 7)(teamname Tolvane3D))", true},
      {"(beam -3.5 0.5 0)", true},
      {"(he1 0.000)(he2 -1.250)(lle1 3.000)(rae4 0.010)", true},
      {"(say #T|9-1.8|2.0)", true},
      {"(syn)", true},
      {"(beam 1 2)", false},
      {"(beam a b c)", false},
      {"(he1)", false},
      {"(he1 abc)", false},
      {"(he9 0.1)", false},
      {"(say hello world)", false},
      {"(say a(b)", false},
      {"(say abcdefghijklmnopqrstu)", false},
      {"(init (unum 7)(colour red))", false},
      {"(((", false},
      {"(he1 0.1))", false},
      {"garbage", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing_tools::CommandProblem(c.text).empty(), c.fine) << c.text;
  }
}

}  // namespace
