/*
 * Runs DiscordController against a fake chat app that listens on a Unix socket in a temporary
 * folder, to which XDG_RUNTIME_DIR points during each test. The fake has no thread of its own: a
 * test steps the driver so that the game acts, then calls the fake to take the connection or the
 * next frame. Frames are read strictly in order, so a test must take each activity it does not
 * care about before it checks a later one. Some tests never accept a connection and look only at
 * the controller's fields and the log.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "Song/SongEntry.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "services/DiscordController.h"
#include "services/PresenceClient.h"
#include "tests/shell/EngineLogRecorder.h"
#include "shell/GameSettings.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/TestEnvironment.h"

namespace {

using zanvel::DiscordController;
using Opcode = engine::PresenceClient::Opcode;

// The two texts are put into the cache before BuildMetadata runs, so that it finds them there; the
// song's folder does not exist.
std::shared_ptr<zanvel::SongEntry> Song(const std::string& artist, const std::string& name) {
    auto song = std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-test-song");
    song->metadataCache[static_cast<int>(zanvel::MetadataKind::Artist)] = artist;
    song->metadataCache[static_cast<int>(zanvel::MetadataKind::Name)] = name;
    song->BuildMetadata();
    return song;
}

// The chat app's end of the presence socket, in a folder of the test's own: records the frames the game
// sends and answers as the test scripts it.
class FakePresenceApp {
public:
    explicit FakePresenceApp(const std::filesystem::path& folder) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (folder / "discord-ipc-0").string();
        // Copying one byte less than the size keeps the final zero of the cleared address. The
        // folder's path must be short, since Linux gives sun_path 108 bytes and a longer path
        // would be cut.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // From here on a connection waits in the queue, so the game can connect during a driver
        // step before the test calls Accept.
        EXPECT_EQ(::listen(listener_, 4), 0);
    }
    ~FakePresenceApp() {
        Hang();
        ::close(listener_);
    }
    // The wait is bounded, so a test can also prove that nobody connects. Call Hang before
    // accepting again, because the new descriptor replaces the old one without closing it.
    bool Accept(int timeoutMs = 5000) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, timeoutMs) != 1) return false;
        peer_ = ::accept(listener_, nullptr, nullptr);
        return peer_ >= 0;
    }
    // The -1 makes a second call do nothing, which the destructor relies on after a test has hung
    // up. The listener stays open, so the game can connect again.
    void Hang() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }
    void Send(Opcode opcode, const std::string& payload) {
        std::string frame;
        // The header is two 32-bit numbers, lowest byte first: a payload of 300 bytes (0x12C) has
        // the length bytes 2C 01 00 00.
        for (std::uint32_t value : {static_cast<std::uint32_t>(opcode), static_cast<std::uint32_t>(payload.size())})
            for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<char>(value >> shift));
        frame += payload;
        ASSERT_EQ(::write(peer_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    }
    // The next frame the game sent: opcode and JSON; none within the time.
    std::optional<std::pair<std::uint32_t, nlohmann::json>> Read(int timeoutMs = 5000) {
        std::uint8_t header[8];
        if (!ReadExactly(header, 8, timeoutMs)) return std::nullopt;
        // Undoes what Send does: 2C 01 00 00 is 44 + 1 * 256 = 300. The top byte is cast before
        // its shift, because as an int a byte of 0x80 or more would reach the sign bit.
        const std::uint32_t opcode = header[0] | header[1] << 8 | header[2] << 16 | static_cast<std::uint32_t>(header[3]) << 24;
        const std::uint32_t length = header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
        std::string payload(length, '\0');
        if (!ReadExactly(reinterpret_cast<std::uint8_t*>(payload.data()), length, timeoutMs)) return std::nullopt;
        return std::pair{opcode, nlohmann::json::parse(payload)};
    }
    // The activity of the next SET_ACTIVITY frame.
    nlohmann::json NextActivity() {
        const auto frame = Read();
        // This gives a JSON string, not an object, so a test that looks up a member in it fails
        // with a type error instead of matching by chance.
        if (!frame) return "no frame";
        EXPECT_EQ(frame->first, 1u);
        EXPECT_EQ(frame->second["cmd"], "SET_ACTIVITY");
        return frame->second["args"]["activity"];
    }

private:
    // A stream socket may deliver a frame in pieces, for example 3 and then 5 of the 8 header
    // bytes, so it reads until the count is reached. The timeout applies to each wait, not to the
    // whole read. A closed connection reads as 0 bytes and gives false.
    bool ReadExactly(std::uint8_t* into, std::size_t count, int timeoutMs) {
        while (count > 0) {
            pollfd waiting{peer_, POLLIN, 0};
            if (::poll(&waiting, 1, timeoutMs) != 1) return false;
            const ssize_t got = ::read(peer_, into, count);
            if (got <= 0) return false;
            into += got;
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }
    int listener_ = -1;
    int peer_ = -1;
};

class PresenceTest : public ::testing::Test {
protected:
    PresenceTest() {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        // Copied into a string, since the setenv that follows may invalidate the pointer getenv
        // gave.
        previousRuntime = previous ? previous : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    ~PresenceTest() override { ::setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1); }

    DiscordController* MakeController() {
        return engine::GameObject::Create("Presence")->AddComponent<DiscordController>();
    }
    // Connects the controller to the app and says READY.
    void Connect(FakePresenceApp& app, DiscordController* controller) {
        // The step lets the controller connect and send its hello; READY goes out only after that
        // hello has been read. A failed ASSERT here ends this helper, not the test that called it.
        driver.Step();
        ASSERT_TRUE(app.Accept());
        const auto hello = app.Read();
        ASSERT_TRUE(hello);
        EXPECT_EQ(hello->first, 0u);
        EXPECT_EQ(hello->second["v"], 1);
        EXPECT_EQ(hello->second["client_id"], controller->applicationId);
        app.Send(Opcode::Frame, R"({"cmd":"DISPATCH","evt":"READY","data":{"v":1}})");
        ASSERT_TRUE(driver.StepUntilWithin([&] { return controller->IsOnline(); }));
    }

    // Declared first and so destroyed last: the folder outlives the driver.
    testsupport::TempDir runtime{"presence"};
    std::string previousRuntime;
    engine::TestDriver driver;
};

TEST_F(PresenceTest, TextsKeptBeforeTheAppIsReadyArePushedOnReadyThenEachScreenShowsItsOwn) {
    FakePresenceApp app(runtime.path());
    DiscordController* controller = MakeController();
    // No step has run yet, so there is no connection; the text must be kept and arrive as the
    // first activity after READY.
    controller->ShowMainMenu();
    Connect(app, controller);
    nlohmann::json activity = app.NextActivity();
    EXPECT_EQ(activity["state"], "Main Menu");
    // A text that is not set is left out of the JSON, not sent empty.
    EXPECT_FALSE(activity.contains("details"));
    EXPECT_EQ(activity["assets"]["large_image"], controller->largeImageKey);
    EXPECT_EQ(activity["assets"]["large_text"], "Zanvel");

    const auto song = Song("<b>The Artist</b>", "A Song");
    controller->ShowChoosingSong(song.get());
    activity = app.NextActivity();
    EXPECT_EQ(activity["details"], "Choosing a song to play");
    EXPECT_EQ(activity["state"], "The Artist - A Song") << "rich-text tags are dropped";

    for (const bool connected : {false, true}) {
        controller->ShowOnlineLobby(connected);
        activity = app.NextActivity();
        EXPECT_EQ(activity["details"], "Online Lobby");
        EXPECT_EQ(activity["state"], connected ? "Waiting for the show to begin..." : "Looking for a band...");
    }

    controller->ShowPlaying(false, false, *song, nullptr);
    activity = app.NextActivity();
    EXPECT_EQ(activity["details"], "The Artist");
    EXPECT_EQ(activity["state"], "A Song");
    EXPECT_EQ(activity["assets"]["small_image"], "band");

    controller->ShowPlaying(true, false, *song, nullptr);
    EXPECT_EQ(app.NextActivity()["details"], "Practicing...");
}

TEST_F(PresenceTest, AnErrorOrAClosedSocketTakesThePresenceOfflineAndItComesBack) {
    FakePresenceApp app(runtime.path());
    DiscordController* controller = MakeController();
    Connect(app, controller);
    // Takes the activity pushed on READY, so that it is not mistaken for a later one.
    app.NextActivity();
    app.Send(Opcode::Frame, R"({"cmd":"DISPATCH","evt":"ERROR","data":{"code":4000,"message":"bad"}})");
    ASSERT_TRUE(driver.StepUntilWithin([&] { return !controller->IsOnline(); }));

    controller->ShowMainMenu();  // kept while offline
    app.Hang();
    // Half a second beyond the interval makes sure the next attempt falls within the steps.
    driver.StepSeconds(DiscordController::ReconnectSeconds + 0.5);  // the controller looks again
    Connect(app, controller);
    EXPECT_EQ(app.NextActivity()["state"], "Main Menu");

    // This time no ERROR frame comes first, so the closed socket alone must take the presence
    // offline.
    app.Hang();
    ASSERT_TRUE(driver.StepUntilWithin([&] { return !controller->IsOnline(); }));
}

TEST_F(PresenceTest, AFrameWithMembersOfTheWrongTypeIsReadOnceAndDroppedAndTheNextOneIsRead) {
    FakePresenceApp app(runtime.path());
    DiscordController* controller = MakeController();
    Connect(app, controller);
    app.NextActivity();
    EngineLogRecorder log;
    // Here evt is a number and data an array; the frame after it has a valid evt but a text as
    // data. Going offline shows that the second was reached.
    app.Send(Opcode::Frame, R"({"cmd":"DISPATCH","evt":5,"data":[1]})");
    app.Send(Opcode::Frame, R"({"cmd":"DISPATCH","evt":"ERROR","data":"not an object"})");
    driver.Step(100);
    EXPECT_FALSE(controller->IsOnline()) << "the error after the bad frame was read";
    EXPECT_LE(log.messages().size(), 2u) << "no line per frame for a frame read again and again";
}

TEST_F(PresenceTest, ASocketFileOfAnotherUserIsNotTrusted) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the socket to another user needs root";
    FakePresenceApp app(runtime.path());
    // Only the owner of the file changes while the fake goes on listening, so a missing connection
    // comes down to the owner.
    ASSERT_EQ(::chown((runtime.path() / "discord-ipc-0").c_str(), 65534, 65534), 0);
    DiscordController* controller = MakeController();
    driver.StepSeconds(DiscordController::ReconnectSeconds + 0.5);
    EXPECT_FALSE(app.Accept(200)) << "the game connected to a socket another user planted";
    EXPECT_FALSE(controller->IsOnline());
}

TEST_F(PresenceTest, WithoutAnAppTheTextsAreOnlyKeptAndOneLineIsLogged) {
    EngineLogRecorder log;
    DiscordController* controller = MakeController();
    // Three intervals leave time for repeated attempts, yet the log may hold one line in all. The
    // recorder is made before the controller, so a line logged at its creation counts too.
    driver.StepSeconds(DiscordController::ReconnectSeconds * 3);
    controller->ShowMainMenu();
    EXPECT_FALSE(controller->IsOnline());
    EXPECT_EQ(controller->state, "Main Menu");
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST_F(PresenceTest, LongTextsAreShortenedOnCodePointsAndTheSpeedSuffixGivesWay) {
    EXPECT_EQ(DiscordController::ShortenText(std::string(63, 'a')), std::string(63, 'a'));
    // 61 letters and three dots make 64 characters.
    EXPECT_EQ(DiscordController::ShortenText(std::string(70, 'a')), std::string(61, 'a') + "...");
    std::string accented;
    for (int i = 0; i < 70; ++i) accented += "\xC3\xA9";  // é
    const std::string shortened = DiscordController::ShortenText(accented);
    // The limit counts characters, not bytes: each é takes two bytes, so 61 of them are the first
    // 122 bytes.
    EXPECT_EQ(shortened, accented.substr(0, 122) + "...") << "61 whole characters, never half of one";
    // The JSON library throws on invalid UTF-8 when it writes text, so a character cut in half
    // would show here.
    EXPECT_NO_THROW(nlohmann::json(shortened).dump());

    testsupport::RegisterGameSettingsOnce();
    zanvel::GameSettings::songSpeed->SetCurrentValue(150);
    DiscordController* controller = MakeController();
    // 40 letters and the 7 characters of " (150%)" make 47, which fits; 60 and 7 make 67, so the
    // longer name below loses the suffix.
    const auto fits = Song("Band", std::string(40, 'n'));
    controller->ShowPlaying(false, true, *fits, nullptr);
    EXPECT_EQ(controller->state, std::string(40, 'n') + " (150%)");
    const auto longName = Song("Band", std::string(60, 'n'));
    controller->ShowPlaying(false, true, *longName, nullptr);
    EXPECT_EQ(controller->state, std::string(60, 'n')) << "the suffix would pass 64 characters";
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    zanvel::GameSettings::songSpeed->SetCurrentValue(100);
}

}  // namespace
