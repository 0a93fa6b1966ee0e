// A test-only go-between for players and a server in sync mode. The player program sends
// no (syn), so the relay adds one to every message with which a player answers a
// perception; for a cycle in which the player sends nothing it lets the cycle go once the
// player has read the perception and gone back to waiting (or after a bounded wait). It
// lets one player connect at a time and holds the simulation while it does, because the
// stock server can hang when a player connects while the simulation runs flat out. It can
// also rename the team of the players that connect from a given moment on, so that two
// teams can be made of one program whose team name is compiled in.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_tools {

using std::chrono::milliseconds;

struct RelayOptions {
  // Longest wait for a player's answer before its cycle goes anyway: a player that falls
  // this far behind still plays, one cycle late.
  milliseconds answerLimit{2000};
  // How long the simulation is held after a player's connection has been passed on.
  milliseconds connectHold{150};
};

// What the relay has seen of one player's connection.
struct RelayLink {
  std::string team;          // from the init command, after any renaming
  int unum = -1;             // from the init command
  pid_t pid = -1;            // the process holding the player's socket; -1 while unknown
  long perceptions = 0;      // messages passed from the server to the player
  long answers = 0;          // player messages that answered a perception
  long lateAnswers = 0;      // answers that came after their cycle had already gone
  long silentCycles = 0;     // cycles let go because the player had finished without answering
  long timedOutCycles = 0;   // cycles let go at the answer limit
  bool closed = false;       // either side has closed the connection
  std::vector<std::string> malformed;  // player messages that are no well-formed commands
};

class Relay {
 public:
  Relay(std::uint16_t serverPort, RelayOptions options = {});
  // Stops the relay's thread and closes every connection.
  ~Relay();
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  // The port players connect to.
  std::uint16_t Port() const { return mPort; }
  // Init commands of players accepted from now on announce this team name instead; empty
  // to stop renaming.
  void RenameTeam(const std::string& name);
  // A copy of every link seen so far, in the order the players connected.
  std::vector<RelayLink> Links() const;
  // Changes the longest wait for an answer from now on.
  void SetAnswerLimit(milliseconds limit);
  // Players that have sent their init command.
  int Initialised() const;
  // The latest server clock value seen in a perception, in seconds; 0 before any.
  double ServerTime() const;
  // From the first perception of this server time on (or at once, when it has passed), no
  // (syn) reaches the server until Release(), and the simulation stops one cycle past a
  // known one: the server sends a perception at the start of the cycle after the one it
  // reports, works that cycle out, and waits for the (syn) before it begins the next. It
  // reads the trainer only at the start of every other cycle, so what a trainer sends
  // meanwhile takes effect in the cycle it waits to begin or in the one after. The players
  // wait too, and a player that has had no message for 10 s of wall time aborts, so a hold
  // must end well within that.
  void HoldAt(double serverTime);
  // Lets the simulation go on; a later HoldAt holds it again.
  void Release();
  // Once a hold has begun and the server waits for a (syn) the relay withholds from every
  // open link: the server time of the perception after which the simulation stands. None
  // while it may still go on.
  std::optional<double> StandsAt() const;
  // Seconds: clock values come as printed decimals, and a sum of them may lie a hair above
  // the one meant, so a hold begins this much early.
  static constexpr double kClockTolerance = 0.001;

 private:
  struct Connection;

  void Run();
  void Admit();
  void PassOnFromServer(Connection& link);
  void PassOnFromPlayer(Connection& link);
  void SettleSilentPlayers();
  void SendSyn(Connection& link);
  bool Holding() const;

  std::uint16_t mServerPort;
  RelayOptions mOptions;
  std::uint16_t mPort = 0;
  int mListener = -1;
  int mWake[2] = {-1, -1};  // written to stop the thread
  std::vector<std::unique_ptr<Connection>> mLinks;
  std::vector<int> mWaiting;  // accepted players not yet passed on to the server
  std::chrono::steady_clock::time_point mHoldUntil{};
  double mHoldAt = std::numeric_limits<double>::infinity();  // server time of HoldAt()
  bool mAdmitting = false;  // holding until the server waits on every link, then connecting
  std::chrono::steady_clock::time_point mAdmitStart{};
  std::string mRename;
  double mServerTime = 0.0;
  mutable std::mutex mLock;  // guards everything the public functions read or write
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// Why text is not a message the player program may send, or empty when it is: balanced
// items, each a known command with arguments of the right kind.
std::string CommandProblem(const std::string& text);

}  // namespace testing_tools
