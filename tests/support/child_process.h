#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace store_tests {

struct ChildResult {
    int exitStatus = -1;  // -1 when the child did not exit by itself
    std::string report;   // what the child wrote into its report
};

// Runs the body in a forked child process, as a second game process would be. The body
// returns the child's exit status and may write a report for the parent to check.
inline ChildResult runInChild(const std::function<int(std::string& report)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        std::string report;
        const int status = body(report);
        for (std::size_t written = 0; written < report.size();) {
            const ssize_t count =
                ::write(pipeEnds[1], report.data() + written, report.size() - written);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        ::_exit(status);
    }
    ::close(pipeEnds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
        result.report.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        result.exitStatus = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace store_tests
