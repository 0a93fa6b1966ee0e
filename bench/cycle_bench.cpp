// Time of one whole cycle over the recorded traffic: parse, analysis, the decision
// (Behavior::Think) and the framed reply, message by message, with the median and the
// 99.9th percentile of the single cycles; and the same cycle under a stream that names a new
// player in every message, with its early and late cost and its memory growth. Built once
// per decision variant.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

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

// Resident memory of this process in megabytes, 0 where /proc cannot tell.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A garbled or hostile stream: the recorded vision messages, each naming one more player
// under a new id and a made-up team. What matters is that late cycles cost what early ones
// do and that memory stays where it started, so both are reported rather than the mean.
void BM_FullCycleNamingNewPlayers(benchmark::State& state) {
  constexpr int kMessages = 20000;
  constexpr std::size_t kWindow = 1000;
  std::vector<std::string> withVision;
  for (const std::string& message : testing_tools::ReadTraffic("left1.log")) {
    if (message.find("(See ") != std::string::npos) withVision.push_back(message);
  }
  if (withVision.empty()) {
    state.SkipWithError("recorded traffic not found");
    return;
  }
  std::vector<double> cycles;  // microseconds, one per message
  double growth = 0.0;         // megabytes
  for (auto _ : state) {
    state.PauseTiming();
    testing_tools::FreshProcess("1");
    Behavior behavior("1");
    Player player("1");
    WorldModel world;
    MsgParse parse;
    cycles.clear();
    double startMemory = 0.0;
    state.ResumeTiming();
    for (int i = 0; i < kMessages; ++i) {
      std::string message = withVision[static_cast<std::size_t>(i) % withVision.size()];
      message.insert(message.find("(See ") + 5, "(P (team Other" + std::to_string(i % 3) +
                                                    ") (id " + std::to_string(12 + i) +
                                                    ") (head (pol 3 10 -5)))");
      const Clock::time_point start = Clock::now();
      parse.PareseMsg(message, player, world);
      player.DataAnalyse(world);
      const std::string reply = behavior.Think(message, player, world);
      benchmark::DoNotOptimize(reply.data());
      cycles.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (cycles.size() == kWindow) startMemory = ResidentMegabytes();
    }
    growth = std::max(growth, ResidentMegabytes() - startMemory);
  }
  std::vector<double> early(cycles.begin(), cycles.begin() + kWindow);
  std::vector<double> late(cycles.end() - kWindow, cycles.end());
  state.counters["early_median_us"] = Percentile(early, 0.5);
  state.counters["late_median_us"] = Percentile(late, 0.5);
  state.counters["rss_growth_MB"] = growth;
  state.SetItemsProcessed(static_cast<int64_t>(kMessages) * state.iterations());
}

BENCHMARK(BM_FullCycleNamingNewPlayers)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_FullCycle, left1_number1, "left1.log", "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullCycle, left2_number2, "left2.log", "2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullCycle, right1_number1, "right1.log", "1")->Unit(benchmark::kMillisecond);

}  // namespace
