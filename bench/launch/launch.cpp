// SPDX-License-Identifier: MIT
// Starts a program with the moment of its start in ZAFFIRA_BENCH_T0 (CLOCK_MONOTONIC ns), taken
// just before exec, so that its start-up counts the loading of its libraries too.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
    setenv("ZAFFIRA_BENCH_T0", std::to_string(ns).c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
