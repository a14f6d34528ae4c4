// Two real executables on loopback play one song together, each driven only by scripted keyboard
// input. Both seat a guest and switch it to a bot in the profile panel, then open Online. The host
// creates a server (the dialog offers the name and port its settings remember), the joiner picks it
// in the server browser (its settings list the address and keep the browser off the local network),
// the host proposes the song and starts the set list, both choose their part and get ready, the bots
// play the song to its end and each game sends its own analytics collector the song's record. The
// joiner's browser is probed on the way.
//
// Each script taps green again and again where it has to wait for the other game: a tap that comes
// too early does nothing (the host's Start Game needs the second player, the joiner's song requests
// are the host's to make), so the games' own waiting keeps them in step.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

constexpr int Green = 0, Red = 1, Down = 14, Start = 16;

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

// Presses of player 0 (the keyboard) at game times.
class Script {
public:
    void Tap(double time, int action, double hold = 0.1) {
        text_ << time << " 0 " << action << " down\n" << time + hold << " 0 " << action << " up\n";
    }
    void Taps(double from, int action, int count, double gap) {
        for (int i = 0; i < count; ++i) Tap(from + i * gap, action);
    }
    void Write(const fs::path& file) const { std::ofstream(file) << "# seconds player action\n" << text_.str(); }

private:
    std::ostringstream text_;
};

// Start seats the keyboard, green takes the guest, Start again opens the profile's options, where
// "Bot" is the eleventh row; red closes the panel. Then Online on the main menu, and the online
// menu's row `onlineRow` (Join Server 0, Create Server 2) chosen at 11.8 s.
Script BotToOnlineMenuRow(int onlineRow) {
    Script script;
    script.Tap(2.0, Start);
    script.Tap(2.5, Green);
    script.Tap(3.5, Start);
    script.Taps(4.0, Down, 10, 0.25);
    script.Tap(7.0, Green);
    script.Tap(7.6, Red);
    script.Taps(8.5, Down, 3, 0.3);
    script.Tap(9.8, Green);
    script.Taps(10.8, Down, onlineRow, 0.3);
    script.Tap(11.8, Green);
    return script;
}

struct Game {
    explicit Game(const std::string& name) : data(name + "-data"), persistent(name + "-persistent") {
        fs::create_directories(data / "Songs");
        fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", data / "Songs" / "demo.sng");
        collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    }
    Env Folders() const {
        return {{"ZANVEL_DATA_DIR", data.path().string()}, {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}};
    }
    // A first start unpacks the built-in files, scans the songs and writes every setting, taking as
    // many frames as the machine needs; the scripted start after it keeps to the script's times.
    void Prepare() {
        Env env = Folders();
        env.emplace_back("ZANVEL_QUIT_ON_SCENE", "Main Menu:1");
        const testsupport::ZanvelRun first = testsupport::RunZanvel({}, env, 120);
        ASSERT_EQ(first.exitCode, 0) << first.output;
    }
    std::unique_ptr<testsupport::ZanvelProcess> Start(const fs::path& script, Env extra = {}) {
        Env env = Folders();
        env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"},
                               {"ZANVEL_INPUT_SCRIPT", script.string()},
                               {"ZANVEL_SERVICES_URL", collector.Url("/events")}});
        env.insert(env.end(), extra.begin(), extra.end());
        return std::make_unique<testsupport::ZanvelProcess>(std::vector<std::string>{}, env, 300);
    }
    // Waits until the collector has the record, so that no request is still on its way at the quit.
    bool WaitForRecord(const std::string& eventName, std::chrono::seconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!Record(eventName)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    std::optional<nlohmann::json> Record(const std::string& eventName) const {
        for (const auto& request : collector.requests()) {
            const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_object() && body.value("eventName", "") == eventName) return body["parameters"];
        }
        return std::nullopt;
    }

    testsupport::TempDir data, persistent;
    testsupport::HttpTestServer collector;
};

TEST(OnlineRoad, AHostAndAJoinerOnLoopbackPlayASongTogetherAsBotsAndBothSendItsRecord) {
    testsupport::TempDir work("online-road");
    Game host("host"), joiner("joiner");
    host.Prepare();
    joiner.Prepare();
    if (HasFatalFailure()) return;

    const int port = FreeUdpPort();
    ASSERT_GT(port, 0);
    const fs::path hostSettings = host.data / "settings.ini", joinerSettings = joiner.data / "settings.ini";
    // Nothing leaves loopback: no router is asked to open the port and the browser asks only the
    // servers it lists. The song starts only with both players, and the joiner cannot propose one.
    for (const fs::path& settings : {hostSettings, joinerSettings}) {
        SetSetting(settings, "online", "port_mapping", "0");
        SetSetting(settings, "online", "lan_discovery", "0");
    }
    SetSetting(hostSettings, "online", "server_name", "Host Room");
    SetSetting(hostSettings, "online", "server_port", std::to_string(port));
    SetSetting(hostSettings, "online", "minrequiredplayers", "2");
    SetSetting(hostSettings, "online", "onlyhostchoosesongs", "1");
    SetSetting(joinerSettings, "servers", "server0", "127.0.0.1:" + std::to_string(port));

    // The host creates the server at 12.8 s with the offered name and port, then every 3 s taps green
    // and holds it: in the lobby that is Start Game, in song select the tap proposes the song under
    // the cursor and the hold plays the set list, in player selection each press takes the first row
    // (Lead Guitar, Expert, on past the modifiers, Ready).
    Script hostScript = BotToOnlineMenuRow(2);
    hostScript.Tap(12.8, Green);
    for (double t = 15.0; t < 600.0; t += 3.0) {
        hostScript.Tap(t, Green);
        hostScript.Tap(t + 1.2, Green, 1.0);
    }
    // The joiner opens the server browser at 11.8 s and from 15.5 s taps green every 1.5 s: the first
    // joins the listed server, the others choose its part when the host has moved the game on.
    Script joinerScript = BotToOnlineMenuRow(0);
    for (double t = 15.5; t < 600.0; t += 1.5) joinerScript.Tap(t, Green);
    hostScript.Write(work / "host.txt");
    joinerScript.Write(work / "joiner.txt");
    const fs::path browser = work / "browser.png";

    auto hostRun = host.Start(work / "host.txt");
    ASSERT_TRUE(hostRun->WaitForOutput("Server \"Host Room\" is open on port " + std::to_string(port), std::chrono::seconds(120)))
        << hostRun->Output();
    auto joinerRun = joiner.Start(work / "joiner.txt", {{"ZANVEL_SCREENSHOT", "15:" + browser.string()}});

    // Each game stays until both have played the song, so that neither leaves the other's song.
    const bool joinerFinished = joiner.WaitForRecord("SongFinished", std::chrono::seconds(200));
    const bool hostFinished = host.WaitForRecord("SongFinished", std::chrono::seconds(60));
    joinerRun->Quit();
    hostRun->Quit();
    const testsupport::ZanvelRun joined = joinerRun->Wait();
    const testsupport::ZanvelRun hosted = hostRun->Wait();
    ASSERT_TRUE(joinerFinished && hostFinished) << "host:\n" << hosted.output << "\njoiner:\n" << joined.output;
    EXPECT_EQ(hosted.exitCode, 0) << hosted.output;
    EXPECT_EQ(joined.exitCode, 0) << joined.output;

    for (const Game* game : {&host, &joiner}) {
        const auto record = game->Record("SongFinished");
        ASSERT_TRUE(record);
        const std::string who = game == &host ? "host" : "joiner";
        EXPECT_EQ((*record)["songName"], "Fixture Song") << who;
        EXPECT_EQ((*record)["hasBots"], true) << who;
        EXPECT_EQ((*record)["isOnline"], true) << who;
        EXPECT_EQ((*record)["gameMode"], "Quickplay") << who;
        EXPECT_EQ((*record)["playerCount"], 2) << who << ": the song was played by both";
        EXPECT_EQ((*record)["hasGuitar"], true) << who;
        EXPECT_EQ((*record)["hasExpert"], true) << who;
    }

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

}  // namespace
