#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Only web addresses, and nothing that a terminal or a parser could read as more than one argument.
bool IsWebAddress(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
}

// Starts the system's opener on one argument, never through a shell, and reaps it when it ends
// without holding up the frame.
bool StartOpener(const std::string& target) {
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Could not start xdg-open for " + target);
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace

bool Application::OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        Debug::LogWarning("Not opening what is not a folder: " + folder.string());
        return false;
    }
    // An absolute path: a relative one starting with '-' would read as an option.
    return StartOpener(std::filesystem::absolute(folder, error).string());
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Not opening an address that is not a web address: " + url);
        return false;
    }
    if (urlOpener) {
        urlOpener(url);
        return true;
    }
    return StartOpener(url);
}

}  // namespace engine
