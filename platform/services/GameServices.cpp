#include "services/GameServices.h"

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Guid.h"
#include "engine/Paths.h"
#include "engine/ThreadName.h"
#include "engine/RunOptions.h"
#include "web/WebRequest.h"
#include "web/WebWorker.h"

namespace engine {

Event<> GameServices::signedIn;
Event<const std::string&> GameServices::signInFailed;
Event<> GameServices::signedOut;
Event<> GameServices::expired;

namespace {

using Json = nlohmann::json;

struct Identity {
    std::string playerId;
    bool optedOut = false;
};

std::filesystem::path IdentityFile() { return Paths::PersistentFolder() / "services.json"; }

Identity ReadIdentity() {
    Identity identity;
    std::ifstream in(IdentityFile(), std::ios::binary);
    if (!in) return identity;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const Json kept = Json::parse(text.str());
        identity.playerId = kept.value("playerId", "");
        identity.optedOut = kept.value("optedOut", false);
    } catch (const std::exception& e) {
        Debug::LogWarning(fmt::format("Game services: {} could not be read ({}); a new identity is made",
                                      IdentityFile().string(), e.what()));
    }
    return identity;
}

void WriteIdentity(const Identity& identity) {
    try {
        WriteFileAtomically(IdentityFile(), Json{{"playerId", identity.playerId}, {"optedOut", identity.optedOut}}.dump(1, '\t'));
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Game services: the identity could not be saved: {}", e.what()));
    }
}

std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, ms);
}

Json ToJson(const EventParameters& parameters) {
    Json object = Json::object();
    for (const auto& entry : parameters) {
        std::visit([&](const auto& v) { object[entry.first] = v; }, entry.second);
    }
    return object;
}

// Posts queued events one at a time, in order.
class Poster {
public:
    ~Poster() { Stop(); }

    void Queue(std::string url, std::string body) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
        queue_.emplace_back(std::move(url), std::move(body));
        changed_.notify_all();
    }

    bool Flush(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return queue_.empty() && !busy_; });
    }

    void Stop() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        {
            std::lock_guard lock(mutex_);
            changed_.notify_all();
        }
        thread_.join();
        queue_.clear();
    }

private:
    void Run(std::stop_token stop) {
        SetCurrentThreadName("Analytics");
        while (true) {
            std::pair<std::string, std::string> next;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stop.stop_requested() || !queue_.empty(); });
                if (stop.stop_requested()) return;
                next = std::move(queue_.front());
                queue_.pop_front();
                busy_ = true;
            }
            auto request = WebRequest::Post(next.first, next.second, "application/json");
            request->SetTimeout(10);
            request->SendWebRequest();
            while (!request->isDone() && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (request->isDone() && request->result() != WebRequest::Result::Success) {
                Debug::LogWarning("Game services: an analytics event could not be sent: " + request->error());
            }
            std::lock_guard lock(mutex_);
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool busy_ = false;
    std::jthread thread_;
};

struct State {
    std::mutex mutex;
    bool initialized = false;
    bool signedIn = false;
    std::string environment;
    Identity identity;
    bool identityLoaded = false;
    bool flushOnQuit = false;

    void EnsureIdentity() {
        if (identityLoaded) return;
        identity = ReadIdentity();
        identityLoaded = true;
    }
};

State& state() {
    static State s;
    return s;
}

// Made after the web worker, so it is destroyed (and its thread stopped) before the worker is.
Poster& poster() {
    WebWorker::Instance();
    static Poster instance;
    return instance;
}

std::shared_ptr<AsyncOp> Done() {
    auto op = std::make_shared<CompletionOp>();
    op->Complete();
    return op;
}

}  // namespace

std::shared_ptr<AsyncOp> GameServices::InitializeAsync(std::string environment) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.EnsureIdentity();
    s.environment = std::move(environment);
    s.initialized = true;
    return Done();
}

bool GameServices::IsInitialized() {
    std::lock_guard lock(state().mutex);
    return state().initialized;
}

bool GameServices::IsReady() {
    std::lock_guard lock(state().mutex);
    return state().initialized && state().signedIn;
}

std::string GameServices::environment() {
    std::lock_guard lock(state().mutex);
    return state().environment;
}

std::shared_ptr<AsyncOp> GameServices::SignInAnonymouslyAsync() {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.EnsureIdentity();
        if (s.identity.playerId.empty()) {
            s.identity.playerId = NewGuid();
            WriteIdentity(s.identity);
        }
        s.signedIn = true;
    }
    signedIn.Raise();
    return Done();
}

bool GameServices::IsSignedIn() {
    std::lock_guard lock(state().mutex);
    return state().signedIn;
}

std::string GameServices::PlayerId() {
    std::lock_guard lock(state().mutex);
    return state().signedIn ? state().identity.playerId : std::string();
}

void GameServices::SignOut() {
    {
        std::lock_guard lock(state().mutex);
        if (!state().signedIn) return;
        state().signedIn = false;
    }
    signedOut.Raise();
}

void GameServices::ProvideOptInConsent(const std::string& identifier, bool consent) {
    Debug::Log(fmt::format("Game services: consent '{}' {}", identifier, consent ? "given" : "withdrawn"));
    if (!consent) OptOut();
}

void GameServices::OptOut() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.EnsureIdentity();
    if (s.identity.optedOut) return;
    s.identity.optedOut = true;
    WriteIdentity(s.identity);
}

bool GameServices::IsOptedOut() {
    std::lock_guard lock(state().mutex);
    state().EnsureIdentity();
    return state().identity.optedOut;
}

void GameServices::SendEvent(const std::string& name, const EventParameters& parameters) {
    State& s = state();
    std::string body;
    std::string url;
    {
        std::lock_guard lock(s.mutex);
        s.EnsureIdentity();
        if (s.identity.optedOut) return;
        const Json event = {{"eventName", name},
                            {"eventUUID", NewGuid()},
                            {"eventTimestamp", UtcTimestamp()},
                            {"playerId", s.signedIn ? s.identity.playerId : ""},
                            {"environment", s.environment},
                            {"parameters", ToJson(parameters)}};
        body = event.dump();
        url = RunOptions::Current().servicesUrl;
        if (!url.empty() && !s.flushOnQuit) {
            s.flushOnQuit = true;  // a clean quit sends what is queued
            Application::quitting.Add([] { GameServices::Flush(std::chrono::seconds(5)); });
        }
    }
    Debug::Log("Analytics event: " + body);
    if (!url.empty()) poster().Queue(std::move(url), std::move(body));
}

bool GameServices::Flush(std::chrono::milliseconds timeout) { return poster().Flush(timeout); }

void GameServices::Reset() {
    State& s = state();
    poster().Stop();
    std::lock_guard lock(s.mutex);
    s.initialized = false;
    s.signedIn = false;
    s.environment.clear();
    s.identity = {};
    s.identityLoaded = false;
}

}  // namespace engine
