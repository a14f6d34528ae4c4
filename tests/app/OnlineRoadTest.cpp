// Real executables on loopback play an online set list together, each driven only by scripted
// keyboard input. Each seats a guest and switches it to a bot in the profile panel, then opens
// Online. The host creates a server (the dialog offers the name and port its settings remember), the
// joiner picks it in the server browser (its settings list the address and keep the browser off the
// local network) and a third game joins it to watch. The host proposes the song twice and a longer
// one after it and plays the set list, the players choose their part and get ready, the bots play the
// first two songs, the players ready up on the results after each while the spectator waits for no
// one, and in the third the host ends the set list from its pause menu and then takes everyone back
// to the lobby. Each game sends its own analytics collector the songs' records. The joiner's browser
// is probed on the way.
//
// The song is a folder song whose song.ini differs between the games: the joiner's delays the notes
// past the song's end, so only the host's options, which every game must play with, let the joiner's
// bot hit them.
//
// Each script taps green again and again where it has to wait for the other game: a tap that comes
// too early does nothing (the joiner's song requests are the host's to make), so the games' own
// waiting keeps them in step. Where one press would mean different things at different moments (the
// host's Start Game, its proposals, its way back to the lobby), the host's script waits for a file
// that the test writes once it has seen the games get there.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/FakeUpnpGateway.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

using testsupport::RoadScript;
// On the keyboard green confirms and red goes back.
constexpr int Green = testsupport::Action::Confirm, Red = testsupport::Action::Back, Down = testsupport::Action::Down,
              Start = testsupport::Action::Start;
// Orange opens the server browser's join dialog.
constexpr int Orange = 4;

// A UDP port that was free a moment ago (the kernel hands out ephemeral ports in turn, so it is not
// handed out again soon).
int FreeUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

// Sets "key = value" in a section of an ini file, adding the key (or the section) when missing.
void SetSetting(const fs::path& file, const std::string& section, const std::string& key, const std::string& value) {
    std::ifstream in(file);
    std::ostringstream out;
    std::string line, current;
    bool written = false;
    auto trimmed = [](const std::string& s) {
        const auto first = s.find_first_not_of(" \t\r");
        return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
    };
    while (std::getline(in, line)) {
        const std::string text = trimmed(line);
        if (text.size() > 1 && text.front() == '[' && text.back() == ']') {
            if (current == section && !written) out << key << " = " << value << "\n";
            written = written || current == section;
            current = text.substr(1, text.size() - 2);
        } else if (current == section && !written && text.rfind(key, 0) == 0 &&
                   trimmed(text.substr(key.size())).rfind('=', 0) == 0) {
            out << key << " = " << value << "\n";
            written = true;
            continue;
        }
        out << line << "\n";
    }
    if (!written) out << (current == section ? "" : "[" + section + "]\n") << key << " = " << value << "\n";
    in.close();
    std::ofstream(file) << out.str();
}

// Writes `file` once `run` has printed `text`, which moves on a script waiting for it; false when the
// run did not print it within `limit`.
bool MoveOnWhenPrinted(testsupport::ZanvelProcess& run, const std::string& text, const fs::path& file, std::chrono::seconds limit) {
    if (!run.WaitForOutput(text, limit)) return false;
    std::ofstream(file) << "";
    return true;
}

// The files in `marks` that a game's way into the online menu waits for, written by WalkIn.
fs::path MainMenuOpen(const fs::path& marks) { return marks / "main-menu-open"; }
fs::path OnlineMenuOpen(const fs::path& marks) { return marks / "online-menu-open"; }

// Once its main menu is open, Start seats the keyboard and green takes the guest. A bot's Start opens
// the profile's options, where "Bot" is the eleventh row, and red closes the panel. Then Online on
// the main menu; once the online menu is open, its row `onlineRow` (Join Server 0, Join as Spectator
// 1, Create Server 2) is chosen at 1.5 s, and the script's times go on from that part's start.
// Loading, the sign-in and the opening of the online menu take real time while frames may take
// almost none, so the script waits for what the game says rather than for its own clock.
RoadScript ToOnlineMenuRow(const fs::path& marks, int onlineRow, bool bot = true) {
    fs::create_directories(marks);
    RoadScript script;
    script.After(MainMenuOpen(marks));
    script.At(0.5).Tap(Start);
    script.At(1.0).Tap(Green);
    if (bot) {
        script.At(2.0).Tap(Start);
        script.At(2.5).Tap(Down, 10, 0.25);
        script.At(5.5).Tap(Green);
        script.At(6.1).Tap(Red);
    }
    script.At(7.0).Tap(Down, 3, 0.3);
    script.At(8.3).Tap(Green);
    script.After(OnlineMenuOpen(marks));
    script.At(0.5).Tap(Down, onlineRow, 0.3);
    script.At(1.5).Tap(Green);
    return script;
}

// Moves a game started with a script of ToOnlineMenuRow into its online menu; false when it did not
// get there.
bool WalkIn(testsupport::ZanvelProcess& run, const fs::path& marks) {
    return MoveOnWhenPrinted(run, "Main menu open", MainMenuOpen(marks), std::chrono::seconds(120)) &&
           MoveOnWhenPrinted(run, "Online menu open", OnlineMenuOpen(marks), std::chrono::seconds(120));
}

// The host's way in: Create Server on the online menu, and green a second later opens the server.
RoadScript HostCreatingTheServer(const fs::path& marks) {
    RoadScript script = ToOnlineMenuRow(marks, 2);
    script.At(2.5).Tap(Green);
    return script;
}

// The host ends the set list: `pauseAt` seconds after `inSong` exists it pauses, goes down to "End
// Setlist" and answers "Yes"; two seconds after `inSongSelect` exists, red with the set list empty
// takes everyone to the lobby.
void EndSetlistThenGoToTheLobby(RoadScript& host, const fs::path& inSong, double pauseAt, const fs::path& inSongSelect) {
    host.After(inSong);
    host.At(pauseAt).Tap(Start);
    host.At(pauseAt + 1.0).Tap(Down, 4, 0.3);
    host.At(pauseAt + 2.5).Tap(Green);
    host.At(pauseAt + 3.5).Tap(Green);
    host.After(inSongSelect);
    host.At(2.0).Tap(Red);
}

struct Game {
    // `songDelay`: the delay (ms) this game's song.ini gives the song.
    Game(const std::string& name, int songDelay) : data(name + "-data"), persistent(name + "-persistent") {
        const fs::path song = data / "Songs" / "Fixture Song";
        fs::create_directories(song);
        for (const char* file : {"notes.chart", "guitar.wav", "song.ini"})
            fs::copy_file(testsupport::FixturesDir() / "sng" / "demo-source" / file, song / file);
        SetSetting(song / "song.ini", "song", "delay", std::to_string(songDelay));
        collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    }
    // Makes the song `seconds` long, with a note on every beat of its first four seconds, so that a
    // game can stop in the middle of it.
    void LengthenSong(int seconds, const std::string& name = "Fixture Song") const {
        const fs::path song = data / "Songs" / name;
        std::ostringstream chart;
        chart << "[Song]\n{\n  Name = \"" << name << "\"\n  Resolution = 192\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n"
              << "[ExpertSingle]\n{\n";
        for (int beat = 0; beat < 8; ++beat) chart << "  " << beat * 192 << " = N " << beat % 5 << " 0\n";
        chart << "}\n";
        std::ofstream(song / "notes.chart") << chart.str();
        audiotest::WriteAudio(song / "guitar.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000 * seconds, 0.0f));
        SetSetting(song / "song.ini", "song", "song_length", std::to_string(seconds * 1000));
    }
    // Another song: a copy of the fixture under its own name (LengthenSong gives it a chart of its own).
    void AddSong(const std::string& name) const {
        const fs::path song = data / "Songs" / name;
        fs::create_directories(song);
        for (const char* file : {"notes.chart", "guitar.wav", "song.ini"})
            fs::copy_file(testsupport::FixturesDir() / "sng" / "demo-source" / file, song / file);
        SetSetting(song / "song.ini", "song", "name", name);
    }
    Env Folders() const {
        return {{"ZANVEL_DATA_DIR", data.path().string()}, {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}};
    }
    // A first start unpacks the built-in files, scans the songs and writes every setting, taking as
    // many frames as the machine needs; the scripted start after it keeps to the script's times.
    std::unique_ptr<testsupport::ZanvelProcess> StartFirstRun() const {
        Env env = Folders();
        env.emplace_back("ZANVEL_QUIT_ON_SCENE", "Main Menu:1");
        return std::make_unique<testsupport::ZanvelProcess>(std::vector<std::string>{}, env, 120);
    }
    std::unique_ptr<testsupport::ZanvelProcess> Start(const fs::path& script, Env extra = {}) {
        Env env = Folders();
        env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"},
                               {"ZANVEL_INPUT_SCRIPT", script.string()},
                               {"ZANVEL_SERVICES_URL", collector.Url("/events")}});
        env.insert(env.end(), extra.begin(), extra.end());
        return std::make_unique<testsupport::ZanvelProcess>(std::vector<std::string>{}, env, 1100);
    }
    std::vector<nlohmann::json> Records(const std::string& eventName) const {
        std::vector<nlohmann::json> records;
        for (const auto& request : collector.requests()) {
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object() && body.value("eventName", "") == eventName) records.push_back(body["parameters"]);
        }
        return records;
    }

    testsupport::TempDir data, persistent;
    testsupport::HttpTestServer collector;
};

// Nothing leaves loopback: no router is asked to open a port and the browsers ask only the servers
// they list. The host serves "Host Room" on `port`, which every other game lists as its first server,
// at the address `listedAt` (empty: none listed).
void ServeOnLoopback(const Game& host, std::initializer_list<const Game*> others, int port,
                     const std::string& listedAt = "127.0.0.1") {
    SetSetting(host.data / "settings.ini", "online", "port_mapping", "0");
    SetSetting(host.data / "settings.ini", "online", "lan_discovery", "0");
    SetSetting(host.data / "settings.ini", "online", "server_name", "Host Room");
    SetSetting(host.data / "settings.ini", "online", "server_port", std::to_string(port));
    for (const Game* game : others) {
        SetSetting(game->data / "settings.ini", "online", "port_mapping", "0");
        SetSetting(game->data / "settings.ini", "online", "lan_discovery", "0");
        SetSetting(game->data / "settings.ini", "servers", "server0", listedAt.empty() ? "" : listedAt + ":" + std::to_string(port));
    }
}

// The games' first starts, side by side.
void Prepare(std::initializer_list<Game*> games) {
    std::vector<std::unique_ptr<testsupport::ZanvelProcess>> runs;
    for (Game* game : games) runs.push_back(game->StartFirstRun());
    for (auto& run : runs) {
        const testsupport::ZanvelRun first = run->Wait();
        EXPECT_EQ(first.exitCode, 0) << first.output;
    }
}

// A host and a joiner, each with the song made `seconds` long, after their first starts; the host
// serves on a free loopback port (returned, 0 when none was found) and starts the song only with both.
int TwoGamesOnLoopback(Game& host, Game& joiner, int seconds, const std::string& listedAt = "127.0.0.1") {
    for (const Game* game : {&host, &joiner}) game->LengthenSong(seconds);
    Prepare({&host, &joiner});
    const int port = FreeUdpPort();
    ServeOnLoopback(host, {&joiner}, port, listedAt);
    SetSetting(host.data / "settings.ini", "online", "minrequiredplayers", "2");
    return port;
}

// Waits until `done` holds, checking every 100 ms; false when `limit` passed first.
template <class Done>
bool WaitFor(Done done, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The output after its first `from` bytes holds `text`.
bool PrintedSince(const testsupport::ZanvelProcess& run, std::size_t from, const std::string& text) {
    const std::string output = run.Output();
    return output.size() > from && output.find(text, from) != std::string::npos;
}

// How many times the run has printed `text` since it had printed `from` characters.
std::size_t TimesPrintedSince(const std::string& output, std::size_t from, const std::string& text) {
    std::size_t times = 0;
    for (std::size_t at = output.find(text, from); at != std::string::npos; at = output.find(text, at + 1)) ++times;
    return times;
}

// Where each run's output stood when last marked, so that a test waits for every run to print a text
// after the mark and an earlier print of it does not count.
class OutputMarks {
public:
    explicit OutputMarks(std::vector<testsupport::ZanvelProcess*> runs) : runs_(std::move(runs)), marks_(runs_.size(), 0) {}
    void Mark() {
        for (std::size_t i = 0; i < runs_.size(); ++i) marks_[i] = runs_[i]->Output().size();
    }
    std::size_t operator[](std::size_t run) const { return marks_[run]; }
    bool AllPrinted(const std::string& text, std::chrono::seconds limit) const {
        return WaitFor([&] {
            for (std::size_t i = 0; i < runs_.size(); ++i)
                if (!PrintedSince(*runs_[i], marks_[i], text)) return false;
            return true;
        }, limit);
    }

private:
    std::vector<testsupport::ZanvelProcess*> runs_;
    std::vector<std::size_t> marks_;
};

// A frame for every second of game time from `from` on, as <second>.png in `folder`: a test that
// has seen a game get somewhere reads a frame written a few seconds later.
class FrameSeries {
public:
    explicit FrameSeries(fs::path folder, int from = 10, int to = 600) : folder_(std::move(folder)), from_(from), to_(to) {
        fs::create_directories(folder_);
    }
    Env Variables() const {
        std::string spec;
        for (int second = from_; second <= to_; ++second)
            spec += (spec.empty() ? "" : ",") + std::to_string(second) + ":" + File(second).string();
        return {{"ZANVEL_SCREENSHOT", spec}};
    }
    // The second of game time of the last frame written so far.
    int Latest() const {
        int latest = from_ - 1;
        while (latest < to_ && fs::exists(File(latest + 1))) ++latest;
        return latest;
    }
    // The frame `ahead` seconds past the last one written so far, once the one after it is written
    // too (so it is whole); empty when the game writes none within `limit`.
    std::optional<engine::CapturedFrame> FrameAfter(int ahead, std::chrono::seconds limit) const {
        return FrameAt(Latest() + ahead, limit);
    }
    // The frame of that second, once the one after it is written too.
    std::optional<engine::CapturedFrame> FrameAt(int second, std::chrono::seconds limit) const {
        if (second >= to_ || !WaitFor([&] { return fs::exists(File(second + 1)); }, limit)) return std::nullopt;
        return testsupport::ReadPngFile(File(second));
    }

private:
    fs::path File(int second) const { return folder_ / (std::to_string(second) + ".png"); }

    fs::path folder_;
    int from_, to_;
};

// The games of one online road, each started from its script (`<name>.txt` in the work folder) and led
// into its online menu by what it says (its marks in `<name>-marks`); the host until its server is
// open, the others until they are seated. At the end every game still running is quit, the last
// started first, and what each printed is gathered under its name.
class OnlineGames {
public:
    explicit OnlineGames(fs::path work) : work_(std::move(work)) {}

    fs::path Script(const std::string& name) const { return work_ / (name + ".txt"); }
    fs::path Marks(const std::string& name) const { return work_ / (name + "-marks"); }

    testsupport::ZanvelProcess& Start(const std::string& name, Game& game, Env extra = {}) {
        games_.push_back({name, game.Start(Script(name), std::move(extra)), {}});
        return *games_.back().run;
    }
    // Starts the host and leads it in until it says its server (named `server`, when given) is open on
    // `port`; false when it did not get there.
    bool StartHost(Game& game, int port, Env extra = {}, const std::string& server = "") {
        testsupport::ZanvelProcess& run = Start("host", game, std::move(extra));
        const std::string open = (server.empty() ? "" : "Server \"" + server + "\" ") + "is open on port " + std::to_string(port);
        return WalkIn("host") && run.WaitForOutput(open, std::chrono::seconds(120));
    }
    // Leads the named game into its online menu; false when it did not get there.
    bool WalkIn(const std::string& name) { return ::WalkIn(Run(name), Marks(name)); }
    // Waits until the named game says it joined in `seat` ("seat 1"; "seat" for any), then writes
    // `gate` when one is given; false when it did not say so within `limit`.
    bool Seated(const std::string& name, const std::string& seat = "seat 1", std::chrono::seconds limit = std::chrono::seconds(120),
                const fs::path& gate = {}) {
        const std::string joined = "Joined the online game in " + seat;
        return gate.empty() ? Run(name).WaitForOutput(joined, limit) : MoveOnWhenPrinted(Run(name), joined, gate, limit);
    }
    // Starts a joining game and leads it in until it is seated, as Seated.
    bool Join(const std::string& name, Game& game, const fs::path& gate = {}, Env extra = {},
              std::chrono::seconds limit = std::chrono::seconds(120), const std::string& seat = "seat 1") {
        Start(name, game, std::move(extra));
        return WalkIn(name) && Seated(name, seat, limit, gate);
    }
    testsupport::ZanvelProcess& Run(const std::string& name) { return *Find(name).run; }
    // Quits the named game and waits for it to end.
    void Stop(const std::string& name) {
        Entry& entry = Find(name);
        if (entry.result) return;
        entry.run->Quit();
        entry.result = entry.run->Wait();
    }
    void StopAll() {
        for (auto entry = games_.rbegin(); entry != games_.rend(); ++entry)
            if (!entry->result) entry->run->Quit();
        for (auto entry = games_.rbegin(); entry != games_.rend(); ++entry)
            if (!entry->result) entry->result = entry->run->Wait();
    }
    // Once stopped.
    const testsupport::ZanvelRun& Result(const std::string& name) { return *Find(name).result; }
    std::string Outputs() const {
        std::string outputs;
        for (const Entry& entry : games_) outputs += entry.name + ":\n" + (entry.result ? entry.result->output : entry.run->Output()) + "\n";
        return outputs;
    }
    // Every game, once stopped, ended with exit code 0.
    void ExpectCleanExits() const {
        for (const Entry& entry : games_) {
            if (!entry.result) continue;
            EXPECT_EQ(entry.result->exitCode, 0) << entry.name << "\n" << entry.result->output;
        }
    }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<testsupport::ZanvelProcess> run;
        std::optional<testsupport::ZanvelRun> result;
    };
    Entry& Find(const std::string& name) {
        const auto entry = std::ranges::find(games_, name, &Entry::name);
        if (entry == games_.end()) throw std::logic_error("no game named " + name);
        return *entry;
    }

    fs::path work_;
    std::vector<Entry> games_;
};

// The full-combo badge left of each highway's far end, with two highways side by side: light when
// shown. The box stops short of the highway's light rail beside it.
int FullComboBadgePixels(const engine::CapturedFrame& frame, int highway) {
    const int x = 156 + 640 * highway, y = 216;
    return testsupport::CountPixels(frame, {x - 10, y - 12, x + 10, y + 12}, [](testsupport::Rgb c) { return c.r > 190 && c.g > 190 && c.b > 190; });
}

// What the players' HUD shows in its top right corner, where the spectator count stands.
int SpectatorCountPixels(const engine::CapturedFrame& frame) {
    return testsupport::CountIn(frame, {0.80f, 0.0f, 1.0f, 0.09f}, [](testsupport::Rgb c) { return c.r > 120 && c.g > 120 && c.b > 130; });
}

// The road told at the top of this file, with three games. About three and a half minutes.
TEST(OnlineRoad, TwoPlayersAndASpectatorPlayTwoSongsOfASetListWithTheHostsSongOptionsTheHostEndsItInTheThirdAndAllReturnToTheLobby) {
    testsupport::TempDir work("online-road");
    // The others' own song.ini would start the notes after the end of the song's six seconds. The
    // third song, below it in song select, lasts long enough for the host to end the set list in it.
    Game host("host", 0), joiner("joiner", -10000), spectator("spectator", -10000);
    for (const Game* game : {&host, &joiner, &spectator}) {
        game->LengthenSong(6);
        game->AddSong("Fixture Song Encore");
        game->LengthenSong(60, "Fixture Song Encore");
    }
    Prepare({&host, &joiner, &spectator});
    if (HasFailure()) return;

    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    const fs::path hostSettings = host.data / "settings.ini";
    // The song starts only with both players, and the joiner cannot propose one.
    ServeOnLoopback(host, {&joiner, &spectator}, port);
    SetSetting(hostSettings, "online", "minrequiredplayers", "2");
    SetSetting(hostSettings, "online", "onlyhostchoosesongs", "1");

    // The host creates the server at 12.8 s with the offered name and port. Once the others are in,
    // it starts the game, proposes the song under the cursor twice (a tap proposes as it is let go)
    // and the one below it once, and plays the set list (the hold); then every 1.5 s a tap takes the
    // first row of player selection (Lead Guitar, Expert, on past the modifiers, Ready) and on the
    // results readies up (answering the player-change question with its first answer). Two seconds
    // into the third song it pauses, goes down to "End Setlist" and answers "Yes"; back in song
    // select, red with the set list empty takes everyone to the lobby.
    OnlineGames online(work.path());
    const fs::path joined = work / "joined", thirdSong = work / "third", ended = work / "ended", listed = work / "listed",
                   browser = work / "browser.png";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.After(joined);
    hostScript.At(1.0).Tap(Green);
    hostScript.At(4.0).Tap(Green);
    hostScript.At(5.5).Tap(Green);
    hostScript.At(6.5).Tap(Down);
    hostScript.At(7.5).Tap(Green);
    hostScript.At(9.0).Hold(Green, 1.0);
    hostScript.At(12.5).Tap(Green, 260, 1.5);
    EndSetlistThenGoToTheLobby(hostScript, thirdSong, 2.0, ended);
    // The joiner opens the server browser; once it lists the host's server the frame is taken, and
    // from a second later it taps green every 1.5 s: the first joins the listed server, the others
    // choose its part and ready it up when the host has moved the game on.
    RoadScript joinerScript = ToOnlineMenuRow(online.Marks("joiner"), 0);
    joinerScript.After(listed);
    joinerScript.At(0.5).Screenshot(browser);
    joinerScript.At(1.0).Tap(Green, 390, 1.5);
    // The spectator opens the browser from the online menu's second row, "Join as Spectator", and
    // joins with its first tap; from then on it has no seat, and its taps reach nothing.
    RoadScript spectatorScript = ToOnlineMenuRow(online.Marks("spectator"), 1);
    spectatorScript.At(5.2).Tap(Green, 390, 1.5);
    hostScript.Save(online.Script("host"));
    joinerScript.Save(online.Script("joiner"));
    spectatorScript.Save(online.Script("spectator"));
    const fs::path spectatorScores = spectator.data / "scoredata.bin";
    const auto scoresBefore = fs::exists(spectatorScores) ? fs::file_size(spectatorScores) : 0u;

    const FrameSeries hostFrames(work / "host-frames");
    ASSERT_TRUE(online.StartHost(host, port, hostFrames.Variables(), "Host Room")) << online.Outputs();
    testsupport::ZanvelProcess& hostRun = online.Run("host");
    testsupport::ZanvelProcess& joinerRun = online.Start("joiner", joiner);
    testsupport::ZanvelProcess& spectatorRun = online.Start("spectator", spectator);
    const std::vector<testsupport::ZanvelProcess*> runs = {&hostRun, &joinerRun, &spectatorRun};
    const std::vector<const Game*> games = {&host, &joiner, &spectator};
    const char* names[] = {"host", "joiner", "spectator"};

    // The spectator sits beyond the four player seats.
    const bool othersIn = online.WalkIn("joiner") &&
                          MoveOnWhenPrinted(joinerRun, "Servers listed in the browser: 1", listed, std::chrono::seconds(120)) &&
                          online.WalkIn("spectator") && online.Seated("joiner", "seat 1", std::chrono::seconds(300)) &&
                          online.Seated("spectator", "seat 4");
    if (othersIn) std::ofstream(joined) << "";
    // The host's HUD in the first song, with the spectator in.
    const bool songStarted = othersIn && hostRun.WaitForOutput("The online song started", std::chrono::seconds(300));
    const std::optional<engine::CapturedFrame> playing =
        songStarted ? hostFrames.FrameAfter(1, std::chrono::seconds(240)) : std::nullopt;
    // Songs are counted by their starts on the host: the third starts once every game has finished
    // the second.
    const bool thirdStarted =
        songStarted && WaitFor([&] { return TimesPrintedSince(hostRun.Output(), 0, "The online song started") >= 3; },
                               std::chrono::seconds(600));
    OutputMarks marks(runs);
    marks.Mark();
    if (thirdStarted) std::ofstream(thirdSong) << "";
    const bool endedEverywhere = thirdStarted && marks.AllPrinted("Online screen: SongList", std::chrono::seconds(240));
    marks.Mark();
    if (endedEverywhere) std::ofstream(ended) << "";
    const bool allInLobby = endedEverywhere && marks.AllPrinted("Online screen: Lobby", std::chrono::seconds(240));
    // The second song's records were sent before the third song started; they reach the collectors
    // soon after.
    const auto playedTwo = [&] {
        return std::ranges::all_of(games, [](const Game* game) { return game->Records("SongFinished").size() >= 2; });
    };
    const bool recorded = WaitFor(playedTwo, std::chrono::seconds(thirdStarted ? 60 : 0));
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(othersIn) << outputs;
    std::string counts;
    for (std::size_t i = 0; i < games.size(); ++i)
        counts += std::string(names[i]) + " " + std::to_string(games[i]->Records("SongFinished").size()) + " ";
    ASSERT_TRUE(thirdStarted) << "the third song started; records: " << counts << "\n" << outputs;
    EXPECT_TRUE(endedEverywhere) << "End Setlist took every game to song select\n" << outputs;
    EXPECT_TRUE(allInLobby) << "the host's red took every game to the lobby\n" << outputs;
    EXPECT_TRUE(recorded) << "records: " << counts;
    online.ExpectCleanExits();

    std::vector<std::vector<nlohmann::json>> records;
    for (const Game* game : games) records.push_back(game->Records("SongFinished"));
    for (std::size_t g = 0; g < games.size(); ++g) {
        EXPECT_EQ(records[g].size(), 2u) << names[g] << ": two songs were played to their ends, the third was not";
        const bool watching = games[g] == &spectator;
        for (const auto& record : records[g]) {
            EXPECT_EQ(record["songName"], "Fixture Song") << names[g];
            EXPECT_EQ(record["isOnline"], true) << names[g];
            EXPECT_EQ(record["isSpectator"], watching) << names[g];
            EXPECT_EQ(record["gameMode"], "Quickplay") << names[g];
            EXPECT_EQ(record["playerCount"], 2) << names[g] << ": the song was played by the two players";
            EXPECT_EQ(record["hasGuitar"], true) << names[g];
            EXPECT_EQ(record["hasExpert"], true) << names[g];
        }
    }
    // Every game played the host's chart with the host's options: the same chart, as long; each
    // player's bot hit every note, which the others' own delay would have moved past the end.
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t g = 0; g < games.size(); ++g) {
            if (records[g].size() <= i || records[0].size() <= i) continue;
            EXPECT_EQ(records[g][i]["chartHash"], records[0][i]["chartHash"]) << names[g] << ", song " << i + 1;
            EXPECT_EQ(records[g][i]["playTime"], records[0][i]["playTime"]) << names[g] << ", song " << i + 1;
        }
        for (std::size_t g = 0; g < 2; ++g) {
            if (records[g].size() <= i) continue;
            EXPECT_EQ(records[g][i]["groupNotesHit"], 8) << names[g] << ", song " << i + 1;
            EXPECT_EQ(records[g][i]["groupNotesMissed"], 0) << names[g] << ", song " << i + 1;
        }
    }
    // The spectator's game keeps no score of a song it only watched.
    EXPECT_EQ(fs::exists(spectatorScores) ? fs::file_size(spectatorScores) : 0u, scoresBefore);

    // The players' HUD counts the spectator in its top right corner.
    ASSERT_TRUE(playing.has_value()) << "the host's frame in the first song";
    EXPECT_GT(SpectatorCountPixels(*playing), 20) << "the spectator count";
    // Neither bot misses: both highways keep their full-combo badges.
    for (int highway : {0, 1}) EXPECT_GT(FullComboBadgePixels(*playing, highway), 60) << "the badge of highway " << highway;

    // The joiner's browser lists the host's server alone, on the selected first row: its name and
    // "1/4" players drawn dark on the light bar.
    const engine::CapturedFrame frame = testsupport::ReadPngFile(browser);
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    const auto light = [](testsupport::Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; };
    const auto dark = [](testsupport::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; };
    EXPECT_TRUE(light(testsupport::At(frame, 640, 180))) << "the first row is selected";
    EXPECT_GT(testsupport::Count(frame, {180, 170, 275, 190}, dark), 60) << "the server's name";
    EXPECT_GT(testsupport::Count(frame, {866, 170, 906, 190}, dark), 20) << "its player count";
    EXPECT_FALSE(light(testsupport::At(frame, 640, 230))) << "no second server";
    EXPECT_EQ(testsupport::Count(frame, {180, 215, 1100, 245}, light), 0) << "no second row at all";
}

// A player who joins and leaves before the game starts takes nothing with them: once another has
// joined, the host's Start Game still takes everyone to song select.
TEST(OnlineRoad, AfterAPlayerJoinsAndLeavesTheHostsStartGameStillStartsTheGameWithTheNextOne) {
    testsupport::TempDir work("online-leaver");
    Game host("host", 0), leaver("leaver", 0), joiner("joiner", 0);
    Prepare({&host, &leaver, &joiner});
    if (HasFailure()) return;
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    ServeOnLoopback(host, {&leaver, &joiner}, port);
    SetSetting(host.data / "settings.ini", "online", "minrequiredplayers", "2");

    // The host creates the server, and once the second player is in, taps Start Game.
    OnlineGames online(work.path());
    const fs::path seated = work / "seated";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.After(seated);
    hostScript.At(1.0).Tap(Green);
    hostScript.Save(online.Script("host"));
    // Each player joins the listed server with its first tap in the browser that finds it listed; the
    // taps after it fall on the lobby, where they do nothing.
    for (const char* name : {"leaver", "joiner"}) {
        RoadScript joinScript = ToOnlineMenuRow(online.Marks(name), 0);
        joinScript.At(5.2).Tap(Green, 40, 1.5);
        joinScript.Save(online.Script(name));
    }

    ASSERT_TRUE(online.StartHost(host, port)) << online.Outputs();
    const bool leaverIn = online.Join("leaver", leaver, {}, {}, std::chrono::seconds(300));
    online.Stop("leaver");
    const bool joinerIn = leaverIn && online.Join("joiner", joiner, seated, {}, std::chrono::seconds(120), "seat");
    const bool started = joinerIn && online.Run("host").WaitForOutput("Online screen: SongList", std::chrono::seconds(60)) &&
                         online.Run("joiner").WaitForOutput("Online screen: SongList", std::chrono::seconds(30));
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(leaverIn) << outputs;
    ASSERT_TRUE(joinerIn) << outputs;
    EXPECT_TRUE(started) << "Start Game took nobody to song select\n" << outputs;
    EXPECT_EQ(online.Result("host").exitCode, 0) << online.Result("host").output;
}

// Two games play a set list of three songs: the six-second song twice, then a forty-second one. The
// host first takes both from player selection back to song select (red on the instrument page's next
// page, then red), where the joiner's screen shows song select again; then it plays the set list,
// both play the first two songs to their ends, and six seconds into the third the host ends the set
// list from its pause menu. Both games go back to song select and, with the host's red, to the lobby;
// each collector holds the two whole songs' records. The joiner plays without a bot and misses every
// note: the host's HUD takes the joiner's full-combo badge away and keeps its own; without a
// spectator it shows no spectator count. The host has a song the joiner lacks, which its song select
// leaves out online. About four minutes.
TEST(OnlineRoad, TheHostGoesBackFromPlayerSelectionThenPlaysTwoSongsOfASetListOfThreeEndsItInTheThirdAndBothReturnToTheLobby) {
    testsupport::TempDir work("online-end-setlist");
    Game host("host", 0), joiner("joiner", 0);
    for (const Game* game : {&host, &joiner}) {
        game->LengthenSong(6);
        game->AddSong("Fixture Song Encore");
        game->LengthenSong(40, "Fixture Song Encore");
    }
    // Song select lists only the songs both games have, so the host's cursor starts on the shared one.
    host.AddSong("Alpha Song");
    Prepare({&host, &joiner});
    if (HasFailure()) return;
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    ServeOnLoopback(host, {&joiner}, port);
    SetSetting(host.data / "settings.ini", "online", "minrequiredplayers", "2");
    SetSetting(host.data / "settings.ini", "online", "onlyhostchoosesongs", "1");

    OnlineGames online(work.path());
    const fs::path joined = work / "joined", backInSongSelect = work / "back", thirdSong = work / "third",
                   ended = work / "ended";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    // Start Game, the song under the cursor proposed twice and the one below it once, the hold that
    // plays the set list; in player selection Lead Guitar leads to the difficulty, red back to the
    // first page and red again back to song select.
    hostScript.After(joined);
    hostScript.At(1.0).Tap(Green);
    hostScript.At(4.0).Tap(Green, 2, 1.5);
    hostScript.At(7.0).Tap(Down);
    hostScript.At(8.0).Tap(Green);
    hostScript.At(9.5).Hold(Green, 1.0);
    hostScript.At(12.5).Tap(Green);
    hostScript.At(14.0).Tap(Red);
    hostScript.At(15.5).Tap(Red);
    // The set list again; taps through player selection and the first two songs' results.
    hostScript.After(backInSongSelect);
    hostScript.At(2.0).Hold(Green, 1.0);
    hostScript.At(5.0).Tap(Green, 264, 1.5);
    // End Setlist once the joiner has missed the first notes, then the lobby.
    EndSetlistThenGoToTheLobby(hostScript, thirdSong, 6.0, ended);
    RoadScript joinerScript = ToOnlineMenuRow(online.Marks("joiner"), 0, false);
    joinerScript.At(5.2).Tap(Green, 390, 1.5);
    hostScript.Save(online.Script("host"));
    joinerScript.Save(online.Script("joiner"));
    const FrameSeries hostFrames(work / "host-frames"), joinerFrames(work / "joiner-frames");

    ASSERT_TRUE(online.StartHost(host, port, hostFrames.Variables())) << online.Outputs();
    testsupport::ZanvelProcess& hostRun = online.Run("host");
    testsupport::ZanvelProcess& joinerRun = online.Start("joiner", joiner, joinerFrames.Variables());
    OutputMarks marks({&hostRun, &joinerRun});

    const bool othersIn = online.WalkIn("joiner") && online.Seated("joiner", "seat 1", std::chrono::seconds(300), joined);
    const bool choosing = othersIn && marks.AllPrinted("Online screen: Instrument", std::chrono::seconds(240));
    marks.Mark();
    const bool wentBack = choosing && marks.AllPrinted("Online screen: SongList", std::chrono::seconds(240));
    const std::optional<engine::CapturedFrame> songSelect =
        wentBack ? joinerFrames.FrameAfter(3, std::chrono::seconds(240)) : std::nullopt;
    // Songs are counted by their starts from a mark taken before the first: the games may be well
    // into the next song by the time the test looks.
    marks.Mark();
    if (wentBack) std::ofstream(backInSongSelect) << "";
    const bool thirdStarted =
        wentBack && WaitFor([&] { return TimesPrintedSince(hostRun.Output(), marks[0], "The online song started") >= 3; },
                            std::chrono::seconds(600));
    marks.Mark();
    if (thirdStarted) std::ofstream(thirdSong) << "";
    // The host's HUD once the first note has passed, before the pause.
    const std::optional<engine::CapturedFrame> playing =
        thirdStarted ? hostFrames.FrameAfter(3, std::chrono::seconds(240)) : std::nullopt;
    const bool endedEverywhere = thirdStarted && marks.AllPrinted("Online screen: SongList", std::chrono::seconds(240));
    marks.Mark();
    if (endedEverywhere) std::ofstream(ended) << "";
    const bool inLobby = endedEverywhere && marks.AllPrinted("Online screen: Lobby", std::chrono::seconds(240));
    // The second song's records were sent before the third song started; they reach the collectors
    // soon after.
    const bool recorded = WaitFor([&] {
        return host.Records("SongFinished").size() >= 2 && joiner.Records("SongFinished").size() >= 2;
    }, std::chrono::seconds(endedEverywhere ? 60 : 0));
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(othersIn) << outputs;
    ASSERT_TRUE(choosing) << "the host's set list reached player selection\n" << outputs;
    ASSERT_TRUE(wentBack) << "the host's red took both games back to song select\n" << outputs;
    ASSERT_TRUE(thirdStarted) << "the third song started\n" << outputs;
    EXPECT_TRUE(endedEverywhere) << "End Setlist took both games to song select\n" << outputs;
    EXPECT_TRUE(inLobby) << "the host's red took both games to the lobby\n" << outputs;
    EXPECT_TRUE(recorded) << "both collectors got the first two songs' records";
    online.ExpectCleanExits();

    for (const Game* game : {&host, &joiner}) {
        const auto records = game->Records("SongFinished");
        ASSERT_EQ(records.size(), 2u) << "the first two songs were played to their ends, the third was not";
        for (const auto& record : records) {
            EXPECT_EQ(record["songName"], "Fixture Song");
            EXPECT_EQ(record["isOnline"], true);
            EXPECT_EQ(record["isSpectator"], false);
            EXPECT_EQ(record["playerCount"], 2);
        }
    }
    EXPECT_EQ(joiner.Records("SongFinished")[0]["groupNotesHit"], 0) << "the joiner missed every note";

    // Back in song select the joiner's screen is no black frame: the song's row is drawn light.
    ASSERT_TRUE(songSelect.has_value());
    EXPECT_GT(testsupport::CountIn(*songSelect, {0.0f, 0.1f, 0.6f, 0.9f}, [](testsupport::Rgb c) { return c.r > 160 && c.g > 160 && c.b > 160; }), 500)
        << "song select is drawn";
    ASSERT_TRUE(playing.has_value());
    EXPECT_EQ(SpectatorCountPixels(*playing), 0) << "no spectator, no count";
    EXPECT_GT(FullComboBadgePixels(*playing, 0), 60) << "the host's bot keeps its full-combo badge";
    EXPECT_LT(FullComboBadgePixels(*playing, 1), 20) << "the joiner's missed note took its badge away on the host";
}

// Online a pause stops nobody's song: while the host's pause menu is open its song plays on as the
// joiner's does, and on resume its highway catches up, so it ends the twenty-second song when its
// audio ends rather than after the pause's eight seconds more. About a minute.
TEST(OnlineRoad, TheHostsSongPlaysOnThroughItsPauseAndEndsWhenItsAudioDoes) {
    testsupport::TempDir work("online-pause");
    Game host("host", 0), joiner("joiner", 0);
    const int port = TwoGamesOnLoopback(host, joiner, 20);
    if (HasFailure()) return;
    ASSERT_GT(port, 0);

    // The host starts the game, proposes the song and plays it, and taps through player selection;
    // two seconds into the song it pauses, and eight seconds later "Resume" (the first row).
    OnlineGames online(work.path());
    const fs::path joined = work / "joined", started = work / "started";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.After(joined);
    hostScript.At(1.0).Tap(Green);
    hostScript.At(4.0).Tap(Green);
    hostScript.At(5.5).Hold(Green, 1.0);
    hostScript.At(9.0).Tap(Green, 100, 1.5);
    hostScript.After(started);
    hostScript.At(2.0).Tap(Start);
    hostScript.At(10.0).Tap(Green);
    hostScript.Save(online.Script("host"));
    RoadScript joinerScript = ToOnlineMenuRow(online.Marks("joiner"), 0);
    joinerScript.At(5.2).Tap(Green, 250, 1.5);
    joinerScript.Save(online.Script("joiner"));
    const FrameSeries hostFrames(work / "host-frames");

    ASSERT_TRUE(online.StartHost(host, port, hostFrames.Variables())) << online.Outputs();
    testsupport::ZanvelProcess& hostRun = online.Run("host");
    const bool joinerIn = online.Join("joiner", joiner, joined);
    const bool songStarted = joinerIn && hostRun.WaitForOutput("The online song started", std::chrono::seconds(300));
    const int startSecond = hostFrames.Latest();
    if (songStarted) std::ofstream(started) << "";
    // Two frames in the pause (its start may come a second late); the song's end by the host's record.
    const std::optional<engine::CapturedFrame> pausing =
        songStarted ? hostFrames.FrameAt(startSecond + 5, std::chrono::seconds(240)) : std::nullopt;
    const std::optional<engine::CapturedFrame> stillPausing =
        pausing ? hostFrames.FrameAt(startSecond + 8, std::chrono::seconds(240)) : std::nullopt;
    const bool ended = songStarted && hostRun.WaitForOutput("\"eventName\":\"SongFinished\"", std::chrono::seconds(300));
    const int endSecond = hostFrames.Latest();
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(songStarted) << outputs;
    ASSERT_TRUE(ended) << outputs;
    ASSERT_TRUE(stillPausing.has_value());
    // The host's pause menu is open, its first row "Resume" on the light bar, and the highway behind
    // it stands still, as offline.
    EXPECT_GT(testsupport::Count(*pausing, {460, 298, 820, 320}, [](testsupport::Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }), 3000)
        << "the pause menu";
    EXPECT_LT(testsupport::ChangedPixels(*pausing, *stillPausing, {40, 150, 600, 480}), 200) << "the host paused";
    EXPECT_GE(endSecond - startSecond, 17) << "the song ran its length";
    EXPECT_LE(endSecond - startSecond, 24) << "the host's song stood still while its pause menu was open";
    online.ExpectCleanExits();
}

// In the lobby the joiner's profile panels show who hosts and how far away the other game is: the
// host's seat carries the host's mark and its latency, the joiner's own seat neither. About 40 s.
TEST(OnlineRoad, TheLobbysProfilePanelsMarkTheHostsSeatAndShowTheRemoteSeatsLatency) {
    testsupport::TempDir work("online-panels");
    Game host("host", 0), joiner("joiner", 0);
    Prepare({&host, &joiner});
    if (HasFailure()) return;
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    ServeOnLoopback(host, {&joiner}, port);

    // Once the joiner is seated, the taps left of its way in are dropped and its lobby is taken three
    // seconds later.
    OnlineGames online(work.path());
    const fs::path joined = work / "joined", lobby = work / "lobby.png";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.Save(online.Script("host"));
    RoadScript joinScript = ToOnlineMenuRow(online.Marks("joiner"), 0);
    joinScript.At(5.2).Tap(Green, 40, 1.5);
    joinScript.After(joined);
    joinScript.At(3.0).Screenshot(lobby);
    joinScript.Save(online.Script("joiner"));

    ASSERT_TRUE(online.StartHost(host, port)) << online.Outputs();
    const bool joinerIn = online.Join("joiner", joiner, joined);
    const bool shot = joinerIn && WaitFor([&] { return fs::exists(lobby); }, std::chrono::seconds(60));
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(joinerIn) << outputs;
    ASSERT_TRUE(shot) << outputs;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(lobby);
    ASSERT_EQ(frame.width, 1280) << outputs;
    // The profile panels' titles stand along the bottom edge of the 1280 x 720 frame, seat 0's from x 28
    // to 292 and seat 1's from x 348 to 612: the host's mark and the latency at the right end.
    const auto gold = [](testsupport::Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; };
    const auto light = [](testsupport::Rgb c) { return c.r + c.g + c.b > 500; };
    EXPECT_GT(testsupport::CountPixels(frame, {262, 664, 286, 688}, gold), 80) << "the host's seat carries the host's mark";
    // On loopback the latency may be a single narrow digit ("1").
    EXPECT_GT(testsupport::CountPixels(frame, {216, 662, 254, 678}, light), 12) << "the host's seat shows its latency";
    EXPECT_LT(testsupport::CountPixels(frame, {582, 664, 606, 688}, gold), 10) << "the joiner's own seat is not the host's";
    EXPECT_LT(testsupport::CountPixels(frame, {536, 662, 574, 678}, light), 10) << "the joiner's own seat has no latency";
}

// The host serves on every IPv6 address beside IPv4: a game whose browser lists the server as
// "[::1]:port" finds it there, joins it over IPv6 and both play a song of six seconds. The host's
// server sees the joiner by its real IPv6 address.
TEST(OnlineRoad, AGameListingTheServerByItsIpv6AddressFindsItJoinsOverIpv6AndBothPlayASong) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    testsupport::TempDir work("online-ipv6-browser");
    Game host("host", 0), joiner("joiner", 0);
    const int port = TwoGamesOnLoopback(host, joiner, 6, "[::1]");
    if (HasFailure()) return;
    ASSERT_GT(port, 0);

    // Once the joiner is in, the host starts the game, proposes the song under the cursor and plays
    // it (the hold); then every 1.5 s a tap takes player selection's first row and readies up. The
    // joiner's first tap in the browser joins the listed server, the others follow the host.
    OnlineGames online(work.path());
    const fs::path joined = work / "joined";
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.After(joined);
    hostScript.At(1.0).Tap(Green);
    hostScript.At(4.0).Tap(Green);
    hostScript.At(5.5).Hold(Green, 1.0);
    for (double t = 9.0; t < 300.0; t += 1.5) hostScript.At(t).Tap(Green);
    hostScript.Save(online.Script("host"));
    RoadScript joinerScript = ToOnlineMenuRow(online.Marks("joiner"), 0);
    for (double t = 5.2; t < 400.0; t += 1.5) joinerScript.At(t).Tap(Green);
    joinerScript.Save(online.Script("joiner"));

    ASSERT_TRUE(online.StartHost(host, port)) << online.Outputs();
    const bool joinerIn = online.Join("joiner", joiner, joined);
    const auto playedOne = [&] { return host.Records("SongFinished").size() >= 1 && joiner.Records("SongFinished").size() >= 1; };
    const bool played = joinerIn && WaitFor(playedOne, std::chrono::seconds(300));
    online.StopAll();
    const testsupport::ZanvelRun& hostResult = online.Result("host");
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(joinerIn) << outputs;
    EXPECT_NE(hostResult.output.find("A player from [::1]:"), std::string::npos) << "the server sees the real address\n" << outputs;
    EXPECT_EQ(hostResult.output.find("Serving IPv4 alone"), std::string::npos) << outputs;
    ASSERT_TRUE(played) << outputs;
    const auto hostRecords = host.Records("SongFinished"), joinerRecords = joiner.Records("SongFinished");
    EXPECT_EQ(joinerRecords[0]["isOnline"], true);
    EXPECT_EQ(joinerRecords[0]["playerCount"], 2);
    EXPECT_EQ(joinerRecords[0]["chartHash"], hostRecords[0]["chartHash"]);
    EXPECT_EQ(joinerRecords[0]["groupNotesHit"], 8) << "the joiner's bot played the whole song";
    online.ExpectCleanExits();
}

// Joining by a typed address: "[::1]:port" in the join dialog's address field (opened with orange in
// the server browser) carries its own port, reaches the server over IPv6 and seats the joiner; the
// saved server list keeps the address in the same form.
TEST(OnlineRoad, AJoinerTypingTheHostsIpv6AddressWithItsPortJoinsTheLobbyOverIpv6) {
    ZANVEL_NEEDS_IPV6_LOOPBACK();
    testsupport::TempDir work("online-ipv6-typed");
    Game host("host", 0), joiner("joiner", 0);
    Prepare({&host, &joiner});
    if (HasFailure()) return;
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    ServeOnLoopback(host, {&joiner}, port, "");

    OnlineGames online(work.path());
    RoadScript hostScript = HostCreatingTheServer(online.Marks("host"));
    hostScript.Save(online.Script("host"));
    RoadScript joinerScript = ToOnlineMenuRow(online.Marks("joiner"), 0);
    joinerScript.At(3.2).Tap(Orange);
    const std::string address = "[::1]:" + std::to_string(port);
    joinerScript.At(4.7).Type(address + "\n");
    joinerScript.Save(online.Script("joiner"));

    ASSERT_TRUE(online.StartHost(host, port)) << online.Outputs();
    const bool joinerIn = online.Join("joiner", joiner);
    const bool seen = joinerIn && online.Run("host").WaitForOutput("A player from [::1]:", std::chrono::seconds(30));
    online.StopAll();
    const std::string outputs = online.Outputs();
    ASSERT_TRUE(joinerIn) << outputs;
    EXPECT_TRUE(seen) << "the server sees the real address\n" << outputs;
    std::ifstream settings(joiner.data / "settings.ini");
    const std::string saved((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find(address), std::string::npos) << saved;
    online.ExpectCleanExits();
}

// A host whose router speaks UPnP (a fake gateway on loopback, which the run names in place of
// looking for routers) has it forward the server's port to this machine while it hosts, and takes
// the forwarding back when it quits. About ten seconds.
TEST(OnlineRoad, AHostAsksItsUpnpRouterToForwardTheServersPortAndTakesItBackWhenItQuits) {
    testsupport::TempDir work("online-upnp");
    Game host("host", 0);
    Prepare({&host});
    if (HasFailure()) return;
    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    ServeOnLoopback(host, {}, port);
    SetSetting(host.data / "settings.ini", "online", "port_mapping", "1");
    testsupport::HttpTestServer gateway;
    testsupport::ServeUpnpGateway(gateway);

    OnlineGames online(work.path());
    HostCreatingTheServer(online.Marks("host")).Save(online.Script("host"));
    const bool open = online.StartHost(host, port, {{"ZANVEL_UPNP_GATEWAY", gateway.Url(testsupport::upnpDescriptionPath)}});
    const bool mapped = open && online.Run("host").WaitForOutput("Created port mapping for port: " + std::to_string(port),
                                                                  std::chrono::seconds(30));
    online.StopAll();
    ASSERT_TRUE(open) << online.Outputs();
    EXPECT_TRUE(mapped) << online.Outputs();
    const std::optional<testsupport::HttpRequest> request = testsupport::UpnpRequest(gateway, "AddPortMapping");
    ASSERT_TRUE(request.has_value()) << online.Outputs();
    const std::string portField = std::to_string(port);
    for (const std::string& field : {"<NewExternalPort>" + portField + "</NewExternalPort>",
                                    "<NewInternalPort>" + portField + "</NewInternalPort>", std::string("<NewProtocol>UDP</NewProtocol>"),
                                    std::string("<NewPortMappingDescription>Zanvel</NewPortMappingDescription>"),
                                    std::string("<NewLeaseDuration>99999</NewLeaseDuration>")})
        EXPECT_NE(request->body.find(field), std::string::npos) << field << "\n" << request->body;
    const std::optional<testsupport::HttpRequest> takeBack = testsupport::UpnpRequest(gateway, "DeletePortMapping");
    ASSERT_TRUE(takeBack.has_value()) << "the game that stops hosting takes the forwarding back\n" << online.Outputs();
    EXPECT_NE(takeBack->body.find("<NewExternalPort>" + portField + "</NewExternalPort>"), std::string::npos) << takeBack->body;
    online.ExpectCleanExits();
}

}  // namespace
