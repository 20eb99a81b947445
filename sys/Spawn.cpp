// Desktop helpers started as child processes from an argument vector, never a shell.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include "sys/Backend.h"

extern char** environ;

namespace sys::detail {
namespace {
std::vector<pid_t> g_children;  // started and not yet reaped
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapChildren();
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    g_children.push_back(pid);
    return true;
}

// Collects the children that have finished; never waits for one that runs.
void ReapChildren() {
    std::erase_if(g_children, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

std::vector<std::string> ShellOpenArgs(const std::string& target) { return {"xdg-open", target}; }

std::vector<std::string> MailArgs(const MailRequest& mail) {
    std::vector<std::string> args{"xdg-email", "--subject", mail.subject, "--body", mail.body};
    for (const auto& file : mail.attachments) {
        args.push_back("--attach");
        args.push_back(file);
    }
    args.push_back(mail.to);
    return args;
}

}  // namespace sys::detail
