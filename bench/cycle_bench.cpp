// Time of one whole cycle over the recorded traffic: parse, analysis, the decision
// (Behavior::Think) and the framed reply, message by message, with the median and the
// 99.9th percentile of the single cycles. Built once per decision variant.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "decision/behavior.h"
#include "foundation/basic.h"
#include "foundation/mytime.h"
#include "link/msgparse.h"
#include "model/player.h"
#include "model/worldmodel.h"
#include "tools/fakeserver.h"
#include "tools/fixtures.h"
#include "tools/processstate.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double>& samples, double fraction) {
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                   samples.end());
  return samples[at];
}

void BM_FullCycle(benchmark::State& state, const char* file, const char* unum) {
  const std::vector<std::string> messages = testing_tools::ReadTraffic(file);
  if (messages.empty()) {
    state.SkipWithError("recorded traffic not found");
    return;
  }
  std::vector<double> cycles;  // microseconds, one per message
  std::size_t sent = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testing_tools::FreshProcess(unum);
    Behavior behavior(unum);
    Player player(unum);
    WorldModel world;
    MsgParse parse;
    state.ResumeTiming();
    for (const std::string& message : messages) {
      const Clock::time_point start = Clock::now();
      parse.PareseMsg(message, player, world);
      player.DataAnalyse(world);
      const std::string reply = behavior.Think(message, player, world);
      const std::string frame = reply.empty() ? std::string() : testing_tools::FrameOf(reply);
      cycles.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      sent += frame.size();
    }
  }
  benchmark::DoNotOptimize(sent);
  state.counters["median_us"] = Percentile(cycles, 0.5);
  state.counters["p99.9_us"] = Percentile(cycles, 0.999);
  state.counters["max_us"] = *std::max_element(cycles.begin(), cycles.end());
  state.SetItemsProcessed(static_cast<int64_t>(cycles.size()));
}

BENCHMARK_CAPTURE(BM_FullCycle, left1_number1, "left1.log", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullCycle, left2_number2, "left2.log", "2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullCycle, right1_number1, "right1.log", "1")->Unit(benchmark::kMillisecond);

}  // namespace
