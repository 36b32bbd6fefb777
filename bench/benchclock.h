// What the benchmarks that time their own parts share.
#ifndef BENCHCLOCK_H
#define BENCHCLOCK_H

#include <algorithm>
#include <ctime>
#include <vector>

/**
 * The milliseconds this thread has run: on a shared machine steadier than
 * the time on the clock, which counts the other processes' turns too.
 */
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/** The median of @p values; 0 for none. */
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

#endif
