// One real game for a test: the server, the sync relay that players connect through, the
// trainer and the player processes, all stopped, by process id, when the object goes. The
// trainer connects once a player has: until then the server runs flat out, and the
// monitor stream would hold megabytes of scenes from before any player came. Simulated
// time is read from the server clock that the relay sees; every wait is also bounded in
// wall time, and a simulation that stops advancing ends a wait early.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/childprocess.h"
#include "tools/relay.h"
#include "tools/simserver.h"
#include "tools/trainer.h"

namespace testing_tools {

using std::chrono::milliseconds;

struct PlayerProcess {
  std::string program;  // path of the built player program
  int unum = 0;
  std::string log;      // its standard output and error stream
  std::unique_ptr<ChildProcess> process;
};

class RealPlay {
 public:
  RealPlay() = default;
  ~RealPlay();
  RealPlay(const RealPlay&) = delete;
  RealPlay& operator=(const RealPlay&) = delete;

  // Starts the server and the relay; empty on success, otherwise why not.
  std::string Start(const SimServerOptions& options = {}, const RelayOptions& relay = {});
  // Starts a player program with --unum and the relay's port and waits until it has sent
  // its init command and the trainer shows its robot, so that from then on the scenes the
  // trainer reads are no older than the player; empty on success, otherwise why not.
  std::string AddPlayer(const std::string& program, int unum);
  // Lets the simulation run for this many seconds of the server clock; false (with the
  // reason in Stalled()) when it did not get there within the wall limit or stopped
  // advancing for half a minute.
  bool RunFor(double seconds, milliseconds wallLimit);
  // Runs until holds(latest scene) or the simulated or wall limit; the scene that made it
  // true.
  std::optional<SceneState> RunUntil(const std::function<bool(const SceneState&)>& holds,
                                     double seconds, milliseconds wallLimit);
  // Lets a held simulation go on, runs it for this many seconds of the server clock as
  // RunFor does, holds it there (see Relay::HoldAt) and returns once it stands. Only
  // another RunForAndHold or Release() ends the hold: RunFor and RunUntil wait for a clock
  // that stands still and end as stalled.
  bool RunForAndHold(double seconds, milliseconds wallLimit);
  // The server time of the perception after which the last RunForAndHold stands. The
  // server is already a cycle past it: its world, and the newest scene the monitor may
  // have sent, are 0.02 s further on.
  double HeldAt() const { return mHeldAt; }
  // Ends the hold. What the trainer sent meanwhile takes effect in the next cycle or in the
  // one after, as the server reads it only every other cycle: the first perception to show
  // it is that of HeldAt() + 0.04 or + 0.06.
  void Release();
  const std::string& Stalled() const { return mStalled; }

  SimServer& Server() { return mServer; }
  Relay& Links() { return *mRelay; }
  // The trainer, connected at its first use or once the first player has sent its init
  // command, whichever comes first; a test connects a robot first.
  Trainer& Coach();
  std::vector<PlayerProcess>& Players() { return mPlayers; }
  // Text of a player's output so far.
  std::string PlayerOutput(const PlayerProcess& player) const;

 private:
  SimServer mServer;
  std::unique_ptr<Relay> mRelay;
  Trainer mTrainer;
  bool mTrainerTried = false;
  std::string mTrainerError;
  std::vector<PlayerProcess> mPlayers;
  std::string mStalled;
  double mHeldAt = 0.0;

  std::string ConnectTrainer();
  std::string AwaitRobot(int unum);
  std::optional<SceneState> RunTo(double end, const std::function<bool(const SceneState&)>& holds,
                                  milliseconds wallLimit);
};

}  // namespace testing_tools
