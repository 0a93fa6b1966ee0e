// Time to take one recorded perception message through the parser and the per-cycle
// analysis, the work the program does before every decision.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "tools/fixtures.h"

namespace {

void BM_ParseAndAnalyse(benchmark::State& state, const char* file) {
  const std::vector<std::string> messages = testing_tools::ReadTraffic(file);
  if (messages.empty()) {
    state.SkipWithError("fixture traffic not found");
    return;
  }
  std::size_t handled = 0;
  for (auto _ : state) {
    // Each pass replays the whole file from a fresh start, as one run of the program would.
    state.PauseTiming();
    BASIC::TeamSide = "left";
    BASIC::Unum = "1";
    MyTime::totalTime = -1.0f;
    Behavior::mState = 12;
    Player player("1");
    WorldModel world;
    MsgParse parse;
    state.ResumeTiming();
    for (const std::string& message : messages) {
      parse.PareseMsg(message, player, world);
      player.DataAnalyse(world);
    }
    benchmark::DoNotOptimize(world.mBall.mGlobal);
    benchmark::DoNotOptimize(player.mTorseLocation);
    handled += messages.size();
  }
  // Reported as time per message.
  state.counters["per_message"] = benchmark::Counter(
      static_cast<double>(handled), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<int64_t>(handled));
}

BENCHMARK_CAPTURE(BM_ParseAndAnalyse, left1, "left1.log")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseAndAnalyse, right1, "right1.log")->Unit(benchmark::kMicrosecond);

}  // namespace
