// The framing of messages on the server link, against the scripted fake server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "link/tcpsocket.h"
#include "link/tolvane3d.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"

namespace {

using testing_tools::FakeServer;
using testing_tools::FrameOf;
using testing_tools::HeaderOf;
using testing_tools::Piece;
using std::chrono::milliseconds;

// A client socket connected to a fake server that has taken it.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client.SetServerAddr("127.0.0.1", static_cast<short>(server.Port()));
    ASSERT_TRUE(client.Connect());
    ASSERT_TRUE(server.Accept());
  }

  FakeServer server;
  TcpSocket client;
};

std::vector<Piece> OneBytePerPiece(const std::string& bytes, milliseconds delay) {
  std::vector<Piece> pieces;
  for (const char byte : bytes) {
    pieces.push_back({std::string(1, byte), delay});
  }
  return pieces;
}

TEST_F(LinkTest, AssemblesMessagesHoweverTheBytesArrive) {
  const std::string perception = testing_tools::ReadTraffic("left1.log").at(0);
  std::string largest(16380, 'x');
  largest.back() = 'z';
  std::vector<Piece> headerByBytes = OneBytePerPiece(HeaderOf(perception.size()), milliseconds(15));
  headerByBytes.push_back({perception, milliseconds(15)});
  const std::string body = "(time (now 12.34))(GS (t 0.00) (pm BeforeKickOff))";

  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"whole recorded message", {{FrameOf(perception)}}, {perception}},
      {"header one byte per receive", headerByBytes, {perception}},
      {"body in several pieces",
       {{HeaderOf(body.size()) + body.substr(0, 5)},
        {body.substr(5, 20), milliseconds(20)},
        {body.substr(25), milliseconds(20)}},
       {body}},
      {"two messages in one piece", {{FrameOf("(a)") + FrameOf("(bc)")}}, {"(a)", "(bc)"}},
      {"message of 0 bytes", {{HeaderOf(0) + FrameOf("(next)")}}, {"", "(next)"}},
      {"NUL byte cuts the text", {{FrameOf(std::string("(ab)\0(cd)", 9)) + FrameOf("(e)")}},
       {"(ab)", "(e)"}},
      {"longest message accepted", {{FrameOf(largest)}}, {largest}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Background([&] { server.SendPieces(c.pieces); });
    for (const std::string& expected : c.expected) {
      std::string text = "stale";
      ASSERT_TRUE(GetMessage(client, text));
      EXPECT_EQ(text, expected);
    }
    server.Join();
  }
}

TEST_F(LinkTest, SceneCommandFrameStartsWithItsBigEndianLength) {
  ASSERT_TRUE(PutMessage(client, "(scene rsg/agent/nao/nao.rsg)"));
  EXPECT_EQ(server.ReadRaw(4), std::string("\x00\x00\x00\x1D", 4));
  EXPECT_EQ(server.ReadRaw(29), "(scene rsg/agent/nao/nao.rsg)");
}

TEST_F(LinkTest, EmptyReplySendsNothing) {
  ASSERT_TRUE(PutMessage(client, ""));
  ASSERT_TRUE(PutMessage(client, "(x)"));
  // The very first bytes the server sees are those of the second message.
  EXPECT_EQ(server.ReadRaw(7), FrameOf("(x)"));
  EXPECT_TRUE(server.StaysQuiet(milliseconds(100)));
}

TEST_F(LinkTest, LengthNeedingThreeBytesIsWrittenWhole) {
  const std::string text(70000, 'q');
  server.Background([&] { EXPECT_EQ(server.ReadFrame(), text); });
  ASSERT_TRUE(PutMessage(client, text));
  server.Join();
}

void CountAlarm(int) {}

// Signals arriving during a large send cut it short; the rest must follow so that the
// server reads one intact frame and then the next one.
TEST_F(LinkTest, InterruptedSendStillDeliversTheWholeFrame) {
  std::string text(6 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>('a' + i % 23);
  }
  struct sigaction alarm {};
  alarm.sa_handler = CountAlarm;  // no SA_RESTART: the send really is interrupted
  struct sigaction previous {};
  ASSERT_EQ(sigaction(SIGALRM, &alarm, &previous), 0);
  const itimerval every{{0, 500}, {0, 500}};
  server.Background([&] {
    std::string got;
    while (got.size() < text.size() + 4) {
      const auto chunk = server.ReadRaw(std::min<std::size_t>(65536, text.size() + 4 - got.size()));
      ASSERT_TRUE(chunk.has_value());
      got += *chunk;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    EXPECT_TRUE(got == FrameOf(text));
    EXPECT_EQ(server.ReadFrame(), "(after)");
  });
  ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
  const bool sent = PutMessage(client, text);
  const itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_TRUE(sent);
  EXPECT_TRUE(PutMessage(client, "(after)"));
  server.Join();
}

TEST_F(LinkTest, ServerClosingEndsTheReceivePromptlyWithOneLine) {
  struct Case {
    const char* name;
    std::string before;   // what the server sends before it closes
    int wholeMessages;    // of which this many are complete
  };
  const Case cases[] = {
      {"nothing sent", "", 0},
      {"inside the header", std::string("\x00\x00", 2), 0},
      {"inside the body", HeaderOf(10) + "(abc", 0},
      {"after a whole message", FrameOf("(t)"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeServer closing;
    TcpSocket socket;
    socket.SetServerAddr("127.0.0.1", static_cast<short>(closing.Port()));
    ASSERT_TRUE(socket.Connect());
    ASSERT_TRUE(closing.Accept());
    ASSERT_TRUE(closing.Send(c.before));
    closing.CloseClient();
    std::string text;
    for (int i = 0; i < c.wholeMessages; ++i) {
      EXPECT_TRUE(GetMessage(socket, text));
    }
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    const bool got = GetMessage(socket, text);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(got);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(err, "(GetMessage) the server closed the connection\n");
  }
}

TEST_F(LinkTest, SendToAClosedServerFailsWithOneLineInsteadOfASignal) {
  server.CloseClient();
  bool sent = true;
  testing::internal::CaptureStderr();
  // The first frames may still fit the local buffer; the reset comes back a moment later.
  for (int i = 0; i < 100 && sent; ++i) {
    sent = PutMessage(client, "(say hello)");
    std::this_thread::sleep_for(milliseconds(5));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(sent);
  EXPECT_EQ(err.rfind("(PutMessage) send failed ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// Everything runs inside the dying statement, so the forked child has its own server.
void ReceiveAfter(const std::string& bytes) {
  FakeServer server;
  TcpSocket socket;
  socket.SetServerAddr("127.0.0.1", static_cast<short>(server.Port()));
  socket.Connect();
  server.Accept();
  server.Send(bytes);
  std::string text;
  GetMessage(socket, text);
}

TEST(LinkDeathTest, LengthAboveTheBufferAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ReceiveAfter(HeaderOf(16381) + std::string(16381, 'x')),
               "^message too long; aborting\n$");
  EXPECT_DEATH(ReceiveAfter(HeaderOf(0xFFFFFFFFu)), "^message too long; aborting\n$");
}

void IgnoreAlarm(int) {}

// Interrupts arrive at 4 and 8 seconds into the wait. A wait that started its 10 seconds
// over at every interrupt would never end, so a watchdog ends the process after 13 seconds
// with a line of its own.
void ReceiveAfterWhileInterrupted(const std::string& bytes) {
  struct sigaction alarm {};
  alarm.sa_handler = IgnoreAlarm;
  sigaction(SIGALRM, &alarm, nullptr);
  sigset_t onlyAlarm;
  sigemptyset(&onlyAlarm);
  sigaddset(&onlyAlarm, SIGALRM);
  // The watchdog thread starts with the alarm blocked, so the interrupts hit the wait.
  pthread_sigmask(SIG_BLOCK, &onlyAlarm, nullptr);
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(13));
    const char line[] = "the wait started over\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, line, sizeof(line) - 1);
    _exit(3);
  }).detach();
  pthread_sigmask(SIG_UNBLOCK, &onlyAlarm, nullptr);
  const itimerval every{{4, 0}, {4, 0}};
  setitimer(ITIMER_REAL, &every, nullptr);
  ReceiveAfter(bytes);
}

TEST(LinkDeathTest, TenSecondsOfSilenceAbortsHoweverOftenTheWaitIsInterrupted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(ReceiveAfterWhileInterrupted(HeaderOf(5) + "(ab"),
               "^\\(SelectInput\\) no message from the server for 10 seconds; aborting\n$");
}

// A wait that cannot even start is told apart from silence by the system's own reason.
TEST(LinkDeathTest, WaitOnAClosedSocketAbortsWithTheSystemsReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TcpSocket socket;
        socket.Close();
        socket.SelectInput();
      },
               "^\\(SelectInput\\) select failed Bad file descriptor\n$");
}

TEST(TcpSocketTest, AddressIsDottedTextOnlyAndThePortWrapsToSixteenBits) {
  struct Case {
    const char* host;
    int port;
    std::uint32_t address;  // host byte order
    std::uint16_t wirePort;
  };
  const Case cases[] = {
      {"127.0.0.1", 3100, 0x7F000001u, 3100},
      {"10.0.0.1", 65535, 0x0A000001u, 65535},
      // The text an option like --hostname=10.0.0.1 leaves behind.
      {"ame=10.0.0.1", 3100, 0xFFFFFFFFu, 3100},
      {"localhost", 3100, 0xFFFFFFFFu, 3100},
      {"127.0.0.1", 65536 + 3100, 0x7F000001u, 3100},
      {"127.0.0.1", 0, 0x7F000001u, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
    TcpSocket socket;
    socket.SetServerAddr(c.host, static_cast<short>(c.port));
    EXPECT_EQ(socket.GetServerAddr().sin_family, AF_INET);
    EXPECT_EQ(ntohl(socket.GetServerAddr().sin_addr.s_addr), c.address);
    EXPECT_EQ(ntohs(socket.GetServerAddr().sin_port), c.wirePort);
  }
}

TEST(TcpSocketTest, SecondCloseLeavesALaterSocketAlone) {
  FakeServer server;
  TcpSocket first;
  first.Close();
  // The system hands the freed descriptor number to the next socket.
  TcpSocket second;
  first.Close();
  second.SetServerAddr("127.0.0.1", static_cast<short>(server.Port()));
  ASSERT_TRUE(second.Connect());
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(PutMessage(second, "(still open)"));
  EXPECT_EQ(server.ReadFrame(), "(still open)");
}

}  // namespace
