#pragma once
// The benchmarks' one clock and one summary: seconds from the performance counter, and the
// median of a run's samples (robust against a loaded machine's outliers).
#include <windows.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double now() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER v;
        QueryPerformanceFrequency(&v);
        return v;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// The median, in milliseconds, of a step timed `runs` times.
template <typename Step>
double medianMs(int runs, Step&& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double t0 = now();
        step();
        ms.push_back((now() - t0) * 1e3);
    }
    return median(ms);
}

}  // namespace bench
