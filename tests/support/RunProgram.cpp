// Runs a program to its end and captures what it printed.

#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace pendrake::test {
namespace {

// A pipe whose ends close with the object.
struct Pipe {
    // A value of -1 marks an end that is closed or was never opened.
    int fds[2] = {-1, -1};
    Pipe() {
        // Close-on-exec keeps the original ends out of the child; the copies made by dup2 do not
        // inherit the flag and stay open there.
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() {
        if (fds[0] >= 0)
            close(fds[0]);
        // Forgetting the number makes a second close harmless; otherwise the destructor could
        // close an unrelated descriptor that had since been given the same number.
        fds[0] = -1;
    }
    void CloseWrite() {
        if (fds[1] >= 0)
            close(fds[1]);
        fds[1] = -1;
    }
};

// Inherited entries whose name is in `extra` are dropped first, so each overridden variable
// appears once, with the new value.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (extra.find(name) == extra.end())
            merged.push_back(text);
    }
    for (const auto& [name, value] : extra)
        merged.push_back(name + "=" + value);
    return merged;
}

// The pointers borrow the strings' storage: `texts` must outlive them and stay unchanged. The
// closing null ends the array, as posix_spawn requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads both pipes until both are closed, so neither can fill up and stall the child.
void Drain(Pipe& outPipe, Pipe& errPipe, ProgramResult& result) {
    std::array<pollfd, 2> polls{pollfd{outPipe.fds[0], POLLIN, 0},
                                pollfd{errPipe.fds[0], POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        for (std::size_t i = 0; i < polls.size(); ++i) {
            // Other events than POLLIN must reach the read too: a hangup alone is how poll may
            // report the end of a pipe.
            if (polls[i].fd < 0 || polls[i].revents == 0)
                continue;
            const ssize_t got = read(polls[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // End of file or a real error retires the pipe. poll ignores negative descriptors,
                // so the other one can go on without the arrays being rebuilt.
                polls[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

// The program is taken as a path, with no search through PATH. Failing to start it throws, while a
// failing program is reported through the exit code.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment) {
    Pipe outPipe;
    Pipe errPipe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input is at its end from the start, so a child that reads it does not wait for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe.fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe.fds[1], 2);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = MergedEnvironment(environment);
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(envp);

    pid_t child = 0;
    // The error is the return value here, not errno.
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argvPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::system_error(spawned, std::generic_category(), "posix_spawn " + program);
    // The parent's write ends must go before draining: while one is open, its pipe never reaches
    // end of file and Drain would wait forever.
    outPipe.CloseWrite();
    errPipe.CloseWrite();

    ProgramResult result;
    // Draining comes before waiting, because a child blocked on a full pipe would never exit.
    Drain(outPipe, errPipe, result);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "waitpid");
    }
    // A child ended by a signal gives -1, which no normal exit status, 0 to 255, can equal.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace pendrake::test
