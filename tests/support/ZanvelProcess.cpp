/*
 * Starts the game under `timeout`, gathers its output through a pipe and builds the scripts,
 * environments and song folders that test runs need. A reader thread appends what the child prints
 * to the shared State, and under the same mutex writes the gate files that let a waiting input
 * script go on. Wait joins that thread, reaps the child and checks the output. The Run and Start
 * helpers differ in the arguments, environment and gates they prepare, and all end in a
 * ZanvelProcess.
 */
#include "tests/support/ZanvelProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "shell/LocalizationEngine.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace testsupport {

// Shared by the test's thread and the reader thread. The mutex guards the output, its end flag and
// the gates; `child` and `waited` are used without it, so Quit, Wait and the destruction belong to
// one thread.
struct ZanvelProcess::State {
    pid_t child = -1;
    std::chrono::steady_clock::time_point start;
    std::thread reader;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string output;
    bool outputEnded = false;
    bool waited = false;
    struct Gate {
        std::string text;
        int times;  // still to be printed
        std::filesystem::path file;
        size_t searchedTo = 0;  // where the output is still to be searched
    };
    std::vector<Gate> gates;  // not yet open

    // Writes the files of the gates whose texts the output now holds as often as they ask; called
    // with the mutex held.
    void OpenPrintedGates() {
        for (Gate& gate : gates) {
            // Counts matches that do not overlap, each search starting behind the last match, so
            // text already counted is not counted again when more output arrives.
            for (size_t at; gate.times > 0 && (at = output.find(gate.text, gate.searchedTo)) != std::string::npos;) {
                gate.searchedTo = at + gate.text.size();
                --gate.times;
            }
            // With a text of 14 characters and 100 bytes of output the next search starts at 87,
            // early enough for a match that lacks only its last character. The outer max keeps it
            // behind a match already counted, the inner min keeps the subtraction from going below
            // zero while the output is short.
            if (gate.times > 0) {
                // A text cut in two by a read is found whole next time.
                gate.searchedTo = std::max(gate.searchedTo, output.size() - std::min(output.size(), gate.text.size() - 1));
            } else {
                // The temporary stream closes at once, so the empty file exists when this
                // statement ends. Its folder must be there already.
                std::ofstream(gate.file) << "";
            }
        }
        std::erase_if(gates, [](const Gate& gate) { return gate.times <= 0; });
    }
};

ZanvelProcess::ZanvelProcess(const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& env, int timeoutSeconds)
    : state_(std::make_unique<State>()) {
    // Everything the child needs is built before the fork: the process may have other threads.
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        // Splits at the first equals sign, so a value may hold more of them: "A=b=c" gives A the
        // value "b=c".
        if (equals != nullptr) variables[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    variables.erase("DISPLAY");
    variables.erase("WAYLAND_DISPLAY");
    variables["ZANVEL_HEADLESS"] = "1";
    // Set last, so the caller's values win over the inherited ones and over the headless setting;
    // of a name given twice, the later value counts.
    for (const auto& [name, value] : env) variables[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : variables) envText.push_back(name + "=" + value);
    // Pointers are taken only once envText is complete: a growing vector moves its strings and
    // would leave them dangling.
    std::vector<char*> envp;
    for (std::string& text : envText) envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string program = ZanvelExecutable().string();
    const std::string limit = std::to_string(timeoutSeconds);
    // `timeout` ends the run at the limit and then exits with 124; a limit of 0 means none.
    std::vector<const char*> argv{"timeout", limit.c_str(), program.c_str()};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps other children started meanwhile from inheriting the write end, which
    // would hold back the end of the output until they ended too. The copies dup2 makes lack the
    // flag and so survive the exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    state_->start = std::chrono::steady_clock::now();
    state_->child = ::fork();
    // Between fork and exec the child makes only system calls, as another thread may have held the
    // allocator's lock at the fork. If `timeout` cannot be started, _exit gives 127 without
    // running the test process's exit handlers.
    if (state_->child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::execvpe("timeout", const_cast<char* const*>(argv.data()), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent's write end is closed by now; left open, it would keep the reader from ever
    // seeing the end of the output.
    if (state_->child < 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("fork failed");
    }
    // The thread keeps a plain pointer to the State, which stays valid because the destructor
    // joins the thread, through Wait, before the State goes.
    state_->reader = std::thread([state = state_.get(), fd = pipeFds[0]] {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            std::lock_guard lock(state->mutex);
            state->output.append(buffer, static_cast<size_t>(n));
            // Gates open before the waiters are woken, so when WaitForOutput returns for a text,
            // the files of gates on it are written.
            state->OpenPrintedGates();
            state->changed.notify_all();
        }
        ::close(fd);
        std::lock_guard lock(state->mutex);
        state->outputEnded = true;
        state->changed.notify_all();
    });
}

ZanvelProcess::~ZanvelProcess() {
    // After Wait the child is reaped and its process id may belong to another process, so no
    // signal may be sent.
    if (state_->waited) return;
    // `timeout` leads its own process group once it runs: the whole run goes.
    if (::kill(-state_->child, SIGKILL) != 0) ::kill(state_->child, SIGKILL);
    // Joins the reader and reaps the child, so no zombie stays; Wait's check of the output applies
    // to a killed run too.
    Wait();
}

std::string ZanvelProcess::Output() const {
    std::lock_guard lock(state_->mutex);
    return state_->output;
}

bool ZanvelProcess::WaitForOutput(const std::string& text, std::chrono::seconds limit) {
    std::unique_lock lock(state_->mutex);
    // The wait also ends when the output does, so the text is looked for once more to tell the two
    // apart. Text printed before the call counts.
    return state_->changed.wait_for(lock, limit, [&] {
        return state_->output.find(text) != std::string::npos || state_->outputEnded;
    }) && state_->output.find(text) != std::string::npos;
}

void ZanvelProcess::WriteWhenPrinted(const std::string& text, const std::filesystem::path& file) {
    WriteWhenPrintedTimes(text, 1, file);
}

void ZanvelProcess::WriteWhenPrintedTimes(const std::string& text, int times, const std::filesystem::path& file) {
    std::lock_guard lock(state_->mutex);
    state_->gates.push_back({text, times, file});
    // Searches what is already there under the same lock, so a text printed before the gate was
    // added is not missed.
    state_->OpenPrintedGates();
}

void ZanvelProcess::Quit() {
    // The signal goes to `timeout`, which passes it on to the game; the call does not wait for the
    // end.
    if (!state_->waited) ::kill(state_->child, SIGTERM);
}

ZanvelRun ZanvelProcess::Wait() {
    ZanvelRun run;
    // The reader ends when the last holder of the pipe's write end closes it, so the output is
    // complete from here on.
    if (state_->reader.joinable()) state_->reader.join();
    int status = 0;
    if (!state_->waited) ::waitpid(state_->child, &status, 0);
    state_->waited = true;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->start).count();
    // A process killed by signal 9 gives 128 + 9 = 137, as a shell reports it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = Output();
    // Every text a screen asks the localiser for has its entry in the built-in English file: a run that
    // reports one missing fails the test that made it, whatever screens it went through.
    if (const size_t missing = run.output.find(zanvel::LocalizationEngine::MissingResource); missing != std::string::npos) {
        const size_t lineEnd = run.output.find('\n', missing);
        ADD_FAILURE() << "the game asked for a text the built-in English file lacks: "
                      << run.output.substr(missing, lineEnd == std::string::npos ? std::string::npos : lineEnd - missing);
    }
    return run;
}

ZanvelRun RunZanvel(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& env, int timeoutSeconds,
                    const Gates& gates) {
    ZanvelProcess run(arguments, env, timeoutSeconds);
    for (const auto& [text, file] : gates) run.WriteWhenPrinted(text, file);
    return run.Wait();
}

Environment GameFolders(const std::filesystem::path& data, const std::filesystem::path& persistent) {
    return {{"ZANVEL_DATA_DIR", data.string()}, {"ZANVEL_PERSISTENT_DIR", persistent.string()}};
}

std::string ScreenshotSpec(const Screenshots& shots) {
    std::string spec;
    // Times get six decimals: 0.5 with a.png and 2 with b.png give
    // "0.500000:a.png,2.000000:b.png".
    for (const auto& [time, file] : shots) spec += (spec.empty() ? "" : ",") + std::to_string(time) + ":" + file.string();
    return spec;
}

void KeepWindowSize(const std::filesystem::path& persistent, int width, int height) {
    // Replaces the whole file, so other preferences kept in it are lost; the folder must exist.
    std::ofstream(persistent / "prefs.json") << "{\"windowWidth\": {\"int\": " << width << "}, \"windowHeight\": {\"int\": " << height << "}}";
}

ZanvelRun FirstStart(const Environment& folders) {
    Environment prepare = folders;
    prepare.emplace_back("ZANVEL_QUIT_ON_SCENE", "Main Menu:1");
    return RunZanvel({}, prepare, 120);
}

namespace {

// Writes the input script `input`: `script` below a gate that waits for `gate` (removed first), then
// the frames `shots` and a quit 0.1 s after the last of them and of `end`, when there is an end.
// Returns the run's environment with the script.
Environment GatedScript(const std::filesystem::path& input, const std::filesystem::path& gate, const std::string& script,
                        std::optional<double> end, const Screenshots& shots, const Environment& env) {
    // A gate file left by an earlier run in the same folder would let the script start at once.
    std::filesystem::remove(gate);
    std::ofstream out(input);
    // The screenshot lines follow the script directly, so a script that isn't empty has to end
    // with a line break.
    out << "after " << gate.string() << '\n' << script;
    double last = end.value_or(0);
    for (const auto& [seconds, file] : shots) {
        out << seconds << " screenshot " << file.string() << '\n';
        last = std::max(last, seconds);
    }
    // With an end of 3 and frames at 1 and 4.5 the quit comes at 4.6. Without an end no quit is
    // written, even when there are frames.
    if (end) out << last + 0.1 << " quit\n";
    Environment all = env;
    all.emplace_back("ZANVEL_INPUT_SCRIPT", input.string());
    return all;
}

}  // namespace

ZanvelRun RunFromTheMainMenu(const std::string& script, std::optional<double> end, const Screenshots& shots,
                             const Environment& env, const std::filesystem::path& work, int timeoutSeconds, Gates gates) {
    return StartFromTheMainMenu(script, end, shots, env, work, timeoutSeconds, std::move(gates))->Wait();
}

std::unique_ptr<ZanvelProcess> StartFromTheMainMenu(const std::string& script, std::optional<double> end,
                                                    const Screenshots& shots, const Environment& env,
                                                    const std::filesystem::path& work, int timeoutSeconds, Gates gates) {
    const std::filesystem::path menuOpen = work / "main-menu-open";
    const Environment all = GatedScript(work / "input.txt", menuOpen, script, end, shots, env);
    // Only the menu's gate file is removed beforehand; files of the caller's own gates must not
    // exist yet when the run starts.
    gates.emplace_back(MainMenuOpen, menuOpen);
    auto run = std::make_unique<ZanvelProcess>(std::vector<std::string>{}, all, timeoutSeconds);
    for (const auto& [text, file] : gates) run->WriteWhenPrinted(text, file);
    return run;
}

std::optional<double> ScreenshotWrittenAt(const std::string& output, const std::filesystem::path& file) {
    const std::string line = "Screenshot " + file.string() + " written at ";
    const size_t at = output.find(line);
    if (at == std::string::npos) return std::nullopt;
    // Reads the number right behind the matched words and stops at the first character that isn't
    // part of it; the path must be spelled as in the script.
    return std::strtod(output.c_str() + at + line.size(), nullptr);
}

ZanvelRun RunFromTheSongLoad(const std::vector<std::string>& arguments, const Screenshots& shots, const Environment& env,
                             const std::filesystem::path& work, int timeoutSeconds) {
    const std::filesystem::path loaded = work / "song-loaded";
    // The end of 0.0 makes sure a quit is written: without frames the run ends 0.1 s after the
    // gate opens.
    const Environment all = GatedScript(work / "input.txt", loaded, "", 0.0, shots, env);
    return RunZanvel(arguments, all, timeoutSeconds, {{SongLoading, loaded}});
}

void FirstStartWithTheDemoSong(const std::filesystem::path& data, const Environment& folders) {
    std::filesystem::create_directories(data / "Songs");
    // Copied before the start so that its song scan finds the file. A demo.sng already there makes
    // copy_file throw, so a data folder takes this once.
    std::filesystem::copy_file(FixturesDir() / "sng" / "demo.sng", data / "Songs" / "demo.sng");
    const ZanvelRun first = FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;
}

engine::CapturedFrame FrameAtTheEnd(const std::string& script, double end, const Environment& folders,
                                    const std::filesystem::path& work) {
    const std::filesystem::path shot = work / "end.png";
    Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    // The frame is taken at `end` and the quit follows 0.1 s later, five steps of 0.02 s.
    const ZanvelRun run = RunFromTheMainMenu(script, end, {{end, shot}}, env, work);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return ReadPngFile(shot);
}

void WriteChartSong(const std::filesystem::path& folder, const ChartSong& song) {
    std::filesystem::create_directories(folder);
    // Three seconds make 8000 * 3 = 24000 samples. This is independent of `namesItsAudio`, so a
    // chart can name a song.wav that isn't there.
    if (song.silence)
        audiotest::WriteAudio(folder / "song.wav", audiotest::Format::Wav, 8000, 1,
                              std::vector<float>(std::size_t(8000) * *song.silence, 0.0f));
    std::ofstream chart(folder / "notes.chart", std::ios::binary);
    chart << "[Song]\n{\n  Resolution = 192\n"
          << (song.namesItsAudio ? "  MusicStream = \"song.wav\"\n" : "") << "}\n";
    const auto section = [&chart](const std::string& name, const std::vector<std::string>& lines) {
        chart << "[" << name << "]\n{\n";
        for (const std::string& line : lines) chart << "  " << line << "\n";
        chart << "}\n";
    };
    section("SyncTrack", song.syncTrack);
    for (const ChartSong::Track& track : song.tracks) section(track.name, track.lines);
    std::ofstream(folder / "song.ini", std::ios::binary)
        << "[song]\nname = " << song.name << "\nartist = " << song.artist << "\n"
        << song.ini;
}

std::string Note(int tick, int lane, int length) {
    return std::to_string(tick) + " = N " + std::to_string(lane) + " " + std::to_string(length);
}

std::string Phrase(int tick, int kind, int length) {
    return std::to_string(tick) + " = S " + std::to_string(kind) + " " + std::to_string(length);
}

std::vector<std::string> NotesOnBeats(int first, int end, int lanes) {
    std::vector<std::string> notes;
    // Beats 4 up to 7 with five lanes give ticks 768, 960 and 1152 in lanes 4, 0 and 1. `lanes`
    // must not be 0.
    for (int beat = first; beat < end; ++beat) notes.push_back(Note(beat * 192, beat % lanes));
    return notes;
}

void WriteCommandLineSong(const std::filesystem::path& folder, const std::string& name, int seconds,
                          int notes, const std::string& ini, const std::string& artist) {
    std::vector<std::string> lines;
    // The first note lies 768 / 192 = 4 beats in, 2 s at 120 beats a minute, and the others follow
    // every 0.5 s: the last of ten is at 6.5 s.
    for (int note = 0; note < notes; ++note) lines.push_back(Note(768 + 192 * note, 0));
    WriteChartSong(folder, {.name = name,
                            .silence = seconds,
                            .syncTrack = {"0 = B 120000"},
                            .tracks = {{"ExpertSingle", lines}},
                            .artist = artist,
                            .ini = ini});
}

namespace {

// A bot on Expert guitar in steps of 0.02 s that draw only the frames asked for, `env` on top.
Environment BotRun(const Environment& env) {
    Environment all{{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_DRAW_CAPTURED_ONLY", "1"}};
    // Appended last, so a caller can replace the step or the drawing setting.
    all.insert(all.end(), env.begin(), env.end());
    return all;
}

std::vector<std::string> BotArguments(const std::filesystem::path& song) { return {"-s", song.string(), "-p", "guitar,expert"}; }

}  // namespace

ZanvelRun RunSongWithBot(const std::filesystem::path& song, const Environment& env, int timeoutSeconds) {
    return StartSongWithBot(song, env, timeoutSeconds)->Wait();
}

std::unique_ptr<ZanvelProcess> StartSongWithBot(const std::filesystem::path& song, const Environment& env,
                                                int timeoutSeconds) {
    return std::make_unique<ZanvelProcess>(BotArguments(song), BotRun(env), timeoutSeconds);
}

ZanvelRun RunSongWithBotFromItsLoad(const std::filesystem::path& song, const Screenshots& shots, const Environment& env,
                                    const std::filesystem::path& work, int timeoutSeconds) {
    return RunFromTheSongLoad(BotArguments(song), shots, BotRun(env), work, timeoutSeconds);
}

}  // namespace testsupport
