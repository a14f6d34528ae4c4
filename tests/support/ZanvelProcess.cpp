#include "tests/support/ZanvelProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>

#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace testsupport {

ZanvelRun RunZanvel(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& env, int timeoutSeconds) {
    // Everything the child needs is built before the fork: the process may have other threads.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr) variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    variables.erase("DISPLAY");
    variables.erase("WAYLAND_DISPLAY");
    variables["ZANVEL_HEADLESS"] = "1";
    for (const auto& [name, value] : env) variables[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables) envText.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : envText) envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string program = ZanvelExecutable().string();
    const std::string limit = std::to_string(timeoutSeconds);
    std::vector<const char*> argv{"timeout", limit.c_str(), program.c_str()};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::execvpe("timeout", const_cast<char* const*>(argv.data()), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ZanvelRun run;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace testsupport
