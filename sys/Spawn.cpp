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
pid_t g_mailStarter = 0;        // the mail composer's starter while it runs
MailState g_mailState = MailState::None;

// Starts argv; the child's id, or 0 when it could not be started.
pid_t Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return 0;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return 0;
    return pid;
}
}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapChildren();
    const pid_t pid = Spawn(argv);
    if (pid == 0) return false;
    g_children.push_back(pid);
    return true;
}

bool StartMailComposer(const MailRequest& mail) {
    if (MailStarterState() == MailState::Starting) return false;
    g_mailStarter = Spawn(MailArgs(mail));
    g_mailState = g_mailStarter != 0 ? MailState::Starting : MailState::Failed;
    return g_mailStarter != 0;
}

MailState MailStarterState() {
    if (g_mailState != MailState::Starting) return g_mailState;
    int status = 0;
    const pid_t r = waitpid(g_mailStarter, &status, WNOHANG);
    if (r == 0) return g_mailState;  // still running
    const bool ok = r == g_mailStarter && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    g_mailState = ok ? MailState::Started : MailState::Failed;
    g_mailStarter = 0;
    return g_mailState;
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
