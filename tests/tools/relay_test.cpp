// The sync relay against the scripted fake server: what it adds to the player's messages,
// how it lets a silent cycle go, when a held simulation stands, and which commands it flags.
#include "tools/relay.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tools/childprocess.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"
#include "tools/netio.h"

namespace {

using std::chrono::milliseconds;
using testing_tools::FakeServer;
using testing_tools::FrameOf;
using testing_tools::Relay;

// The test thread plays the players, which the relay cannot watch: each cycle waits for
// their answers up to the limit. A limit no busy machine reaches keeps the answers in time.
constexpr milliseconds kPatient{60000};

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
    // The (syn) of the cycle before has gone, so the server is still at work: the hold
    // begins with the next perception.
    EXPECT_EQ(relay.StandsAt(), std::nullopt) << at;
    EXPECT_EQ(cycle(), "(he1 0.000)") << at;
    EXPECT_EQ(server.ReadFrame(milliseconds(300)), std::nullopt) << at;
    EXPECT_EQ(relay.StandsAt(), 1869.88) << at;
    relay.Release();
    EXPECT_EQ(relay.StandsAt(), std::nullopt) << at;
    EXPECT_EQ(server.ReadFrame(), "(syn)") << at;
    EXPECT_EQ(cycle(), "(he1 0.000)(syn)") << at;
  }
}

// The server end of every link the relay makes, each taken in turn, for tests of more than
// one player.
class ServerOfManyLinks {
 public:
  ServerOfManyLinks() : mListener(testing_tools::ListenLoopback(mPort)) {}
  ~ServerOfManyLinks() {
    for (const Link& link : mLinks) close(link.fd);
    close(mListener);
  }
  ServerOfManyLinks(const ServerOfManyLinks&) = delete;
  ServerOfManyLinks& operator=(const ServerOfManyLinks&) = delete;

  std::uint16_t Port() const { return mPort; }
  // Takes the relay's next connection; its index, or -1 when none came in time.
  int Accept() {
    pollfd waiting{mListener, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(FakeServer::kWait.count())) <= 0) return -1;
    const int fd = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return -1;
    mLinks.push_back({fd, {}});
    return static_cast<int>(mLinks.size()) - 1;
  }
  bool Send(int link, const std::string& body) {
    return testing_tools::SendAll(At(link).fd, FrameOf(body));
  }
  std::optional<std::string> Read(int link, milliseconds limit = FakeServer::kWait) {
    return testing_tools::ReadFrame(At(link).fd, At(link).reader, limit);
  }
  // The relay has closed this link within the limit.
  bool Closed(int link) {
    const auto deadline = std::chrono::steady_clock::now() + FakeServer::kWait;
    while (true) {
      pollfd waiting{At(link).fd, POLLIN, 0};
      if (poll(&waiting, 1, testing_tools::RemainingMs(deadline)) <= 0) return false;
      char sink[4096];
      const ssize_t got = recv(At(link).fd, sink, sizeof sink, 0);
      if (got == 0) return true;
      if (got < 0 && errno != EINTR) return errno == ECONNRESET;
    }
  }

 private:
  struct Link {
    int fd = -1;
    testing_tools::FrameReader reader;
  };
  Link& At(int link) { return mLinks.at(static_cast<std::size_t>(link)); }

  std::uint16_t mPort = 0;  // before the listener, which sets it
  int mListener;
  std::vector<Link> mLinks;
};

// A client of the test's own that plays a player through the relay.
struct TestPlayer {
  explicit TestPlayer(std::uint16_t relayPort)
      : fd(testing_tools::ConnectLoopback(relayPort, milliseconds(5000))) {}
  ~TestPlayer() { Leave(); }
  TestPlayer(const TestPlayer&) = delete;
  TestPlayer& operator=(const TestPlayer&) = delete;
  bool Send(const std::string& text) { return testing_tools::SendAll(fd, FrameOf(text)); }
  std::optional<std::string> Read() {
    return testing_tools::ReadFrame(fd, reader, milliseconds(5000));
  }
  void Leave() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fd;
  testing_tools::FrameReader reader;
};

TEST(RelayOfTwoPlayers, AHoldStandsOnlyOnceEveryOpenLinkOwesTheServerItsSyn) {
  ServerOfManyLinks server;
  Relay relay{server.Port(), {kPatient, milliseconds(0)}};
  const std::string perception = testing_tools::ReadTraffic("left1.log").at(5);
  // With no link at all nothing holds the server up, even with a hold whose time has come:
  // the server time is 0 before any perception.
  relay.HoldAt(0.0);
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
  relay.Release();
  // One cycle of one link: the perception through to the player, its answer back.
  const auto cycle = [&](int link, TestPlayer& player, const std::string& answer) {
    if (!server.Send(link, perception) || player.Read() != perception) {
      return std::optional<std::string>("no perception");
    }
    return player.Send(answer) ? server.Read(link) : std::nullopt;
  };
  // The relay lets a second player connect only once the first has played past the
  // server's grace for new players; it connects it while the server waits for the first.
  TestPlayer first(relay.Port());
  ASSERT_GE(first.fd, 0);
  ASSERT_TRUE(first.Send("(scene rsg/agent/nao/nao.rsg)"));
  const int a = server.Accept();
  ASSERT_GE(a, 0);
  ASSERT_EQ(server.Read(a), "(scene rsg/agent/nao/nao.rsg)");
  ASSERT_EQ(cycle(a, first, "(init (unum 4)(teamname Tolvane3D))"),
            "(init (unum 4)(teamname Tolvane3D))(syn)");
  for (int grace = 0; grace < 6; ++grace) {
    ASSERT_EQ(cycle(a, first, "(he1 0.000)"), "(he1 0.000)(syn)");
  }
  TestPlayer second(relay.Port());
  ASSERT_GE(second.fd, 0);
  ASSERT_TRUE(second.Send("(scene rsg/agent/nao/nao.rsg)"));
  // Whether the relay takes the second player before or after this answer, the answer
  // reaches the server with its (syn), which may follow on its own.
  std::optional<std::string> answer = cycle(a, first, "(he1 0.000)");
  ASSERT_TRUE(answer.has_value());
  if (*answer == "(he1 0.000)") answer = *answer + server.Read(a).value_or("nothing");
  EXPECT_EQ(answer, "(he1 0.000)(syn)");
  const int b = server.Accept();
  ASSERT_GE(b, 0);
  ASSERT_EQ(server.Read(b), "(scene rsg/agent/nao/nao.rsg)");
  ASSERT_EQ(cycle(b, second, "(init (unum 5)(teamname Tolvane3D))"),
            "(init (unum 5)(teamname Tolvane3D))(syn)");

  // The server sends a cycle's perceptions one link after another and waits only once
  // each has been sent: while one link has had its perception and the other not, the
  // simulation may still go on.
  relay.HoldAt(1000.0);
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
  EXPECT_EQ(cycle(a, first, "(he1 0.000)"), "(he1 0.000)");
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
  // A player that has its perception and has not answered yet holds the server too.
  ASSERT_TRUE(server.Send(b, perception));
  ASSERT_EQ(second.Read(), perception);
  EXPECT_EQ(relay.StandsAt(), 1869.88);
  ASSERT_TRUE(second.Send("(he1 0.000)"));
  EXPECT_EQ(server.Read(b), "(he1 0.000)");
  EXPECT_EQ(relay.StandsAt(), 1869.88);
  EXPECT_EQ(server.Read(a, milliseconds(300)), std::nullopt);
  EXPECT_EQ(server.Read(b, milliseconds(300)), std::nullopt);
  relay.Release();
  EXPECT_EQ(server.Read(a), "(syn)");
  EXPECT_EQ(server.Read(b), "(syn)");

  // A link that has closed owes nothing and holds nothing up.
  second.Leave();
  ASSERT_TRUE(server.Closed(b));
  relay.HoldAt(1000.0);
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
  EXPECT_EQ(cycle(a, first, "(he1 0.000)"), "(he1 0.000)");
  EXPECT_EQ(relay.StandsAt(), 1869.88);
  relay.Release();
  EXPECT_EQ(server.Read(a), "(syn)");
  // Nor, once every link has closed, does any hold.
  first.Leave();
  ASSERT_TRUE(server.Closed(a));
  relay.HoldAt(1000.0);
  EXPECT_EQ(relay.StandsAt(), std::nullopt);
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
