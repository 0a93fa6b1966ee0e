// Setting up and running one real game.
#include "tools/realplay.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace testing_tools {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStallLimit = std::chrono::seconds(30);
// A trainer connected once a player has is sent the whole scene at once.
constexpr auto kTrainerCatchUp = std::chrono::seconds(120);

}  // namespace

RealPlay::~RealPlay() {
  // Players first, so that none aborts on a vanished server and leaves a core behind.
  mPlayers.clear();
  mRelay.reset();
  mServer.Stop();
}

std::string RealPlay::Start(const SimServerOptions& options, const RelayOptions& relay) {
  if (!mServer.Start(options)) {
    return mServer.Error();
  }
  mRelay = std::make_unique<Relay>(mServer.AgentPort(), relay);
  return "";
}

std::string RealPlay::ConnectTrainer() {
  // Until the first player connects the server runs flat out, and a trainer connected then
  // is sent scenes faster than it reads them: the kernel here holds up to 36 MB of them for
  // it (the rest the server drops), which the sanitizer build's trainer on a busy machine
  // was still reading three minutes after the player came.
  if (!mTrainerTried) {
    mTrainerTried = true;
    if (!mTrainer.Connect(mServer.MonitorPort())) {
      mTrainerError = "the trainer got no scene from the monitor port";
    }
  }
  return mTrainerError;
}

Trainer& RealPlay::Coach() {
  ConnectTrainer();
  return mTrainer;
}

std::string RealPlay::AddPlayer(const std::string& program, int unum) {
  const int before = mRelay->Initialised();
  PlayerProcess player;
  player.program = program;
  player.unum = unum;
  player.log = mServer.LogPath() + ".player" + std::to_string(mPlayers.size() + 1);
  player.process = std::make_unique<ChildProcess>(
      program,
      std::vector<std::string>{"--host=127.0.0.1", "--port=" + std::to_string(mRelay->Port()),
                               "--unum=" + std::to_string(unum)},
      player.log);
  mPlayers.push_back(std::move(player));
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  // What the relay saw of each link, for a failure message.
  const auto links = [this] {
    std::string text = "; server clock " + std::to_string(mRelay->ServerTime()) + ", links:";
    for (const RelayLink& link : mRelay->Links()) {
      text += " [" + link.team + " " + std::to_string(link.unum) + ": " +
              std::to_string(link.perceptions) + " perceptions" + (link.closed ? ", closed" : "") +
              "]";
    }
    if (!mServer.Running()) {
      const std::string log = mServer.Log();
      text += "; the server has ended, its log ends: " + log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
    return text;
  };
  while (mRelay->Initialised() <= before) {
    if (!mPlayers.back().process->Running()) {
      return program + " --unum=" + std::to_string(unum) + " ended before its init command: " +
             PlayerOutput(mPlayers.back()) + links();
    }
    if (Clock::now() >= deadline) {
      return program + " --unum=" + std::to_string(unum) + " sent no init command in 20 s" +
             links();
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  if (const std::string error = ConnectTrainer(); !error.empty()) {
    return error;
  }
  return AwaitRobot(unum);
}

std::string RealPlay::AwaitRobot(int unum) {
  // The first team to connect plays on the left.
  const std::vector<RelayLink> links = mRelay->Links();
  const auto mine = std::find_if(links.rbegin(), links.rend(),
                                 [unum](const RelayLink& link) { return link.unum == unum; });
  const char side = mine != links.rend() && mine->team != links.front().team ? 'R' : 'L';
  if (mTrainer.WaitFor([&](const SceneState& scene) { return scene.Robot(side, unum) != nullptr; },
                       kTrainerCatchUp)) {
    return "";
  }
  const SceneState latest = mTrainer.Latest();
  return std::string("the trainer showed no robot ") + side + std::to_string(unum) + " within " +
         std::to_string(kTrainerCatchUp.count()) + " s; its latest scene, the " +
         std::to_string(latest.updates) + "th, has " + std::to_string(latest.robots.size()) +
         " robots at server time " + std::to_string(mRelay->ServerTime());
}

std::optional<SceneState> RealPlay::RunUntil(const std::function<bool(const SceneState&)>& holds,
                                             double seconds, milliseconds wallLimit) {
  return RunTo(mRelay->ServerTime() + seconds, holds, wallLimit);
}

std::optional<SceneState> RealPlay::RunTo(double end,
                                          const std::function<bool(const SceneState&)>& holds,
                                          milliseconds wallLimit) {
  ConnectTrainer();
  const auto deadline = Clock::now() + wallLimit;
  double seen = mRelay->ServerTime();
  auto advanced = Clock::now();
  long checked = -1;
  while (true) {
    const SceneState scene = mTrainer.Latest();
    if (scene.updates != checked) {
      checked = scene.updates;
      if (holds && holds(scene)) {
        return scene;
      }
    }
    const double now = mRelay->ServerTime();
    if (now >= end) {
      mStalled.clear();
      return std::nullopt;
    }
    if (now > seen) {
      seen = now;
      advanced = Clock::now();
    }
    if (Clock::now() - advanced > kStallLimit) {
      mStalled = "the simulation stood still for 30 s of wall time at server time " +
                 std::to_string(now);
      return std::nullopt;
    }
    if (Clock::now() >= deadline) {
      mStalled = "the wall-time limit passed at server time " + std::to_string(now) +
                 ", short of " + std::to_string(end);
      return std::nullopt;
    }
    std::this_thread::sleep_for(milliseconds(2));
  }
}

bool RealPlay::RunFor(double seconds, milliseconds wallLimit) {
  RunUntil({}, seconds, wallLimit);
  return mStalled.empty();
}

bool RealPlay::RunForAndHold(double seconds, milliseconds wallLimit) {
  // The end is fixed before the simulation goes on, so the run ends where the hold begins.
  const double end = mRelay->ServerTime() + seconds;
  mRelay->HoldAt(end);
  RunTo(end - Relay::kClockTolerance, {}, wallLimit);
  if (!mStalled.empty()) {
    return false;
  }
  // A hold asked for at once may begin a cycle later, when the answer of the cycle under
  // way has already gone on with its (syn).
  const auto deadline = Clock::now() + std::min<milliseconds>(wallLimit, kStallLimit);
  while (true) {
    if (const std::optional<double> stands = mRelay->StandsAt()) {
      mHeldAt = *stands;
      return true;
    }
    if (Clock::now() >= deadline) {
      mStalled = "the hold at server time " + std::to_string(end) +
                 " never began; the server clock is at " + std::to_string(mRelay->ServerTime());
      return false;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
}

void RealPlay::Release() { mRelay->Release(); }

std::string RealPlay::PlayerOutput(const PlayerProcess& player) const {
  std::ifstream in(player.log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_tools
