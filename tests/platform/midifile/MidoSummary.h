#pragma once
// Runs one of our Python yardstick scripts (tests/.../tools/*.py, built on mido) over files and
// collects its "path<TAB>key...<TAB>value" lines, so a test can compare our readers with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace testmidi {

// key: every column but the last, joined with tabs; value: the last column.
using MidoFigures = std::map<std::string, long long>;

inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline MidoFigures RunMidoScript(const std::filesystem::path& script,
                                 const std::vector<std::filesystem::path>& files) {
    // Debian's interpreter, which has python3-mido, even when another python3 comes first on PATH.
    std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string command = python + " " + ShellQuote(script.string());
    for (const auto& file : files) command += " " + ShellQuote(file.string());
    MidoFigures figures;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return figures;
    }
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << command;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        size_t tab = line.rfind('\t');
        if (tab != std::string::npos) figures[line.substr(0, tab)] = std::stoll(line.substr(tab + 1));
    }
    return figures;
}

}  // namespace testmidi
