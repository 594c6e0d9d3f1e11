#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

// Grows this process's descriptor table to hold `count` at once. Once a
// process has threads, every growth of the table waits for an RCU grace
// period, milliseconds each, stalling whoever opens the next socket: a crowd of
// a thousand connections meant five of them, half the time it took to let the
// crowd in. Called before the threads start, the growth costs nothing; the
// table never shrinks. Best effort: bounded by the open-files limit.
inline void reserveDescriptors(size_t count) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < 2) return;
    // The kernel's own cap on descriptors (fs.nr_open) defaults to 2^20.
    auto highest = static_cast<int>(std::min<rlim_t>({count, limit.rlim_cur - 1, rlim_t{1} << 20}));
    // Open already (inherited, say): the table holds it, and dup2 would close it.
    if (highest <= 2 || fcntl(highest, F_GETFD) != -1) return;
    // F_DUPFD would take the lowest free number; dup2 places it at the top.
    if (int fd = dup2(STDERR_FILENO, highest); fd >= 0) close(fd);
}
