#pragma once

// A figure with a goal, as tools/scripts/bench.sh collects them: a counter NAME beside a counter
// NAME_goal_max is listed in its summary, met when NAME <= NAME_goal_max.
//
// RatioTimer times two pieces of work alternately in one loop, so that both see the same
// machine (a shared machine's load moves between runs), and reports ours / peer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

namespace bench {

inline void ReportGoal(benchmark::State& state, const std::string& name, double measured,
                       double goalMax) {
    state.counters[name] = measured;
    state.counters[name + "_goal_max"] = goalMax;
}

class RatioTimer {
public:
    template <class Work> void Ours(Work&& work) { m_ours += Time(std::forward<Work>(work)); }
    template <class Work> void Peer(Work&& work) { m_peer += Time(std::forward<Work>(work)); }

    // The ratio, both mean times in microseconds, and the goal.
    void Report(benchmark::State& state, double goalMax) const {
        const double runs = static_cast<double>(state.iterations());
        const double ratio = m_peer > 0 ? m_ours / m_peer : 0;
        ReportGoal(state, "ratio", ratio, goalMax);
        state.counters["ours_us"] = runs > 0 ? m_ours * 1e6 / runs : 0;
        state.counters["peer_us"] = runs > 0 ? m_peer * 1e6 / runs : 0;
    }

private:
    template <class Work> static double Time(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        return std::chrono::duration<double>(end - start).count();
    }

    double m_ours = 0;
    double m_peer = 0;
};

} // namespace bench
