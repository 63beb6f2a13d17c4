#pragma once

#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kolbrix::testing
{

// Runs a check in a child process that sees the folder mounted read-only: the child enters
// user and mount namespaces of its own, so root there cannot write to it either, and
// nothing outside the child sees the mount. The child reports through its exit status; its
// test failures are printed by the child itself.
struct ReadOnlyRun {
    enum Outcome { Passed, Failed, NoNamespaces } outcome = Failed;
    std::string reason;
};

namespace detail
{

inline bool writeProcFile(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Exit statuses of the child besides the check's 0 and 1.
constexpr int kNoNamespaces = 77;
constexpr int kSetupFailed = 78;

[[noreturn]] inline void childExit(int status, const char* what)
{
    if (what)
        std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}

} // namespace detail

template <typename Check> ReadOnlyRun runWithFolderReadOnly(const QString& folder, Check check)
{
    const QByteArray path = QFile::encodeName(folder);
    std::fflush(stdout);
    std::fflush(stderr);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {ReadOnlyRun::Failed, std::string("pipe: ") + std::strerror(errno)};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {ReadOnlyRun::Failed, std::string("fork: ") + std::strerror(errno)};
    if (pid == 0) {
        ::close(pipeFds[0]);
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // The child has one thread, as a new user namespace requires.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            const std::string why = std::string("unshare: ") + std::strerror(errno);
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], why.data(), why.size());
            detail::childExit(detail::kNoNamespaces, nullptr);
        }
        if (!detail::writeProcFile("/proc/self/setgroups", "deny"))
            detail::childExit(detail::kSetupFailed, "setgroups");
        if (!detail::writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !detail::writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            detail::childExit(detail::kSetupFailed, "uid_map/gid_map");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            detail::childExit(detail::kSetupFailed, "mount --make-rprivate /");
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) != 0)
            detail::childExit(detail::kSetupFailed, "read-only bind mount");
        if (::access(path.constData(), W_OK) == 0 || errno != EROFS)
            detail::childExit(detail::kSetupFailed, "the mount is not read-only");
        check();
        detail::childExit(::testing::Test::HasFailure() ? 1 : 0, nullptr);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return {ReadOnlyRun::Failed, std::string("waitpid: ") + std::strerror(errno)};
    if (!WIFEXITED(status))
        return {ReadOnlyRun::Failed,
                "the child ended by signal " + std::to_string(WTERMSIG(status))};
    switch (WEXITSTATUS(status)) {
    case 0:
        return {ReadOnlyRun::Passed, {}};
    case detail::kNoNamespaces:
        return {ReadOnlyRun::NoNamespaces, said};
    case detail::kSetupFailed:
        return {ReadOnlyRun::Failed, "the read-only view could not be set up (see above)"};
    default:
        return {ReadOnlyRun::Failed, "the check failed in the child (see above)"};
    }
}

} // namespace kolbrix::testing
