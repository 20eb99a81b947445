#pragma once
// Runs a piece of a test in a child process of its own: what it reports through a pipe, how it
// ended, and, when traced, a say at each of its system calls (to kill it at any of them). Also
// the drop to the unprivileged user for a child that must meet the file permissions as a
// player does (root writes into read-only folders).
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace rtltest {

constexpr int NoTracing = 77;  // the child's exit when the system lets no process trace it

struct Child {
    int status = 0;
    std::string said;  // what the child wrote into its pipe
    int stops = 0;     // system-call stops seen while traced
    bool Killed() const { return WIFSIGNALED(status); }
    bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

inline std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    for (ssize_t got; (got = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(got));
    return s;
}

inline void Say(int fd, const std::string& text) {
    if (write(fd, text.data(), text.size()) < 0) _exit(4);
}

// What the parent does at a stop of a traced child.
enum class AtStop { Go, Kill, Release };

// Runs body(fd) in a child; with onStop the child is traced and onStop(n, pid) is asked at its
// n-th system-call stop (an entry and an exit are a stop each).
inline Child RunChild(const std::function<void(int fd)>& body,
               const std::function<AtStop(int stop, pid_t child)>& onStop = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (onStop) {
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(NoTracing);
            raise(SIGSTOP);
        }
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    Child c;
    if (onStop) {
        int st = 0;
        waitpid(pid, &st, 0);  // stopped by its own SIGSTOP, or gone
        if (WIFSTOPPED(st)) {
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
            int deliver = 0;
            bool traced = true;
            for (;;) {
                ptrace(traced ? PTRACE_SYSCALL : PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
                deliver = 0;
                if (waitpid(pid, &st, 0) != pid || !WIFSTOPPED(st)) break;
                if (WSTOPSIG(st) != (SIGTRAP | 0x80)) {
                    deliver = WSTOPSIG(st);  // a signal of its own (SIGXFSZ): passed on
                    continue;
                }
                const AtStop what = onStop(++c.stops, pid);
                if (what == AtStop::Kill) {
                    kill(pid, SIGKILL);
                    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
                    waitpid(pid, &st, 0);
                    break;
                }
                if (what == AtStop::Release) traced = false;
            }
            c.said = ReadAll(fds[0]);
            close(fds[0]);
            c.status = st;
            return c;
        }
        c.said = ReadAll(fds[0]);
        close(fds[0]);
        c.status = st;
        return c;
    }
    c.said = ReadAll(fds[0]);
    close(fds[0]);
    waitpid(pid, &c.status, 0);
    return c;
}

// In a child: when it runs as root, goes on as nobody, and lets nobody pass through folder (the
// test's temporary folder; the folders above it are the system's). False when it could not.
inline bool RunAsNobody(const std::filesystem::path& folder) {
    if (geteuid() != 0) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, ec);
    return !ec && setgid(65534) == 0 && setuid(65534) == 0;
}

}  // namespace rtltest
