/*
 * Signs an anonymous player in, tracks consent and opt-out, and decides for each analytics event
 * whether it is posted, held or dropped. The decisions rest on one State behind a mutex, while a
 * Poster with its own lock and thread does the posting. SendEvent() hands an event to the Poster
 * when State::MayPost() agrees and otherwise may hold it; the sign-in, the consent check and a
 * given consent call ReleaseHeld() to look at the held ones again. Answers from the service change
 * the state only when somebody polls isDone() on the returned operation, so that operation has to
 * be polled.
 */
#include "services/GameServices.h"

#include <condition_variable>
#include <functional>
#include <deque>
#include <fstream>
#include <set>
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

// Raised with the state mutex released, because handlers may call back into GameServices, which
// locks it again. Without a service address signedIn is raised before SignInAnonymouslyAsync()
// returns, so a handler has to be added before that call.
Event<> GameServices::signedIn;
Event<const std::string&> GameServices::signInFailed;
Event<> GameServices::signedOut;
Event<> GameServices::expired;

namespace {

using Json = nlohmann::json;

struct Identity {
    std::string playerId;
    bool optedOut = false;
    std::set<std::string> consents;  // given
};

std::filesystem::path IdentityFile() { return Paths::PersistentFolder() / "services.json"; }

// A missing file gives a default identity: no id, not opted out, no consents. The id is made
// later, by the first sign-in.
Identity ReadIdentity() {
    Identity identity;
    std::ifstream in(IdentityFile(), std::ios::binary);
    if (!in) return identity;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // A parse error or a member of the wrong type throws and ends the read; members read
        // before it keep their values, the others stay at their defaults.
        const Json kept = Json::parse(text.str());
        identity.playerId = kept.value("playerId", "");
        identity.optedOut = kept.value("optedOut", false);
        if (kept.contains("consents") && kept["consents"].is_array()) {
            for (const Json& consent : kept["consents"]) {
                if (consent.is_string()) identity.consents.insert(consent.get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        Debug::LogWarning(fmt::format("Game services: {} could not be read ({}); a new identity is made",
                                      IdentityFile().string(), e.what()));
    }
    return identity;
}

void WriteIdentity(const Identity& identity) {
    try {
        WriteFileAtomically(IdentityFile(), Json{{"playerId", identity.playerId},
                                                 {"optedOut", identity.optedOut},
                                                 {"consents", identity.consents}}
                                                .dump(1, '\t'));
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Game services: the identity could not be saved: {}", e.what()));
    }
}

std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    // The count since the epoch modulo 1000 leaves the milliseconds: 1700000000123 gives 123,
    // printed as ".123Z". tm_year counts from 1900 and tm_mon from 0, hence the additions below.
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

    // busy_ counts too: Run() takes an event off the queue before it posts it, so an empty queue
    // alone does not mean the last one is through.
    bool Flush(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return queue_.empty() && !busy_; });
    }

    void Stop() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        {
            std::lock_guard lock(mutex_);
            // Notified under the mutex: otherwise Run() could test its condition, miss the stop
            // request, and go to sleep after the notification had passed.
            changed_.notify_all();
        }
        thread_.join();
        // The thread has been joined, so it no longer touches the queue. Events still in it are
        // dropped; a caller who wants them sent calls Flush() first.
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
            // Posted without the lock, so Queue() and Flush() do not have to wait out a slow
            // request for it. A failed event is logged and not tried again.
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

// What GameServices knows of the run, plus the kept identity. Its methods take no lock themselves;
// the caller holds the mutex.
struct State {
    std::mutex mutex;
    bool initialized = false;
    bool signedIn = false;
    // The sign-in failed: nothing is posted this run.
    bool offline = false;
    bool consentsChecked = false;
    std::vector<std::string> requiredConsents;
    std::string lastError;
    std::string environment;
    Identity identity;
    bool identityLoaded = false;
    bool flushOnQuit = false;
    // Events sent before they may leave, oldest first.
    std::deque<Json> held;

    void EnsureIdentity() {
        if (identityLoaded) return;
        identity = ReadIdentity();
        identityLoaded = true;
    }
    // With no required consents this is true. With "a" and "b" required and only "a" given, it is
    // false at "b".
    bool ConsentGiven() const {
        for (const std::string& consent : requiredConsents) {
            if (!identity.consents.contains(consent)) return false;
        }
        return true;
    }
    // consentsChecked is needed besides ConsentGiven(), since before the check the required list
    // is empty and would pass.
    bool MayPost() const { return signedIn && consentsChecked && ConsentGiven() && !identity.optedOut; }
    // Held events still have a chance to leave.
    bool MayPostLater() const { return !offline && !identity.optedOut; }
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

// Trailing slashes of the address are dropped before one is added, so "base//" and "events" give
// "base/events". An unset address gives an empty string, which callers test for as the sign to
// stay local.
std::string Endpoint(std::string_view path) {
    std::string address = RunOptions::Current().servicesUrl;
    if (address.empty()) return address;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + "/" + std::string(path);
}

// A request to the service whose answer is taken, once, by the first look that finds it done.
class ServiceCall : public AsyncOp {
public:
    using Finish = std::function<void(const WebRequest&)>;
    ServiceCall(std::shared_ptr<WebRequest> request, Finish finish) : request_(std::move(request)), finish_(std::move(finish)) {}
    // Polling is what runs finish_, on the polling thread. call_once makes a second thread wait
    // until the answer has been taken, so true means the state is already updated. Code that
    // finish_ reaches, event handlers included, must not poll this same operation: the call_once
    // is still under way.
    bool isDone() const override {
        if (!request_->isDone()) return false;
        std::call_once(taken_, [this] { finish_(*request_); });
        return true;
    }

private:
    std::shared_ptr<WebRequest> request_;
    Finish finish_;
    mutable std::once_flag taken_;
};

// An event built before the sign-in has an empty id; ReleaseHeld() calls this again to fill it in.
void SetPlayerId(Json& event, const State& s) { event["playerId"] = s.signedIn ? s.identity.playerId : ""; }

// Hands every held event to the poster once events may leave; forgets them once they never will.
void ReleaseHeld(State& s) {
    std::vector<std::string> bodies;
    {
        if (s.MayPost()) {
            for (Json& event : s.held) {
                SetPlayerId(event, s);
                bodies.push_back(event.dump());
            }
            s.held.clear();
        } else if (!s.MayPostLater()) {
            s.held.clear();
        }
    }
    const std::string url = Endpoint("events");
    // The caller holds the state mutex, so here the poster's lock is taken inside it. Run() takes
    // no state lock, which keeps that order free of a cycle.
    for (std::string& body : bodies) poster().Queue(url, std::move(body));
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
    std::string body;
    {
        std::lock_guard lock(s.mutex);
        s.EnsureIdentity();
        // The id is made once and saved before the first request, so later runs sign in as the
        // same player.
        if (s.identity.playerId.empty()) {
            s.identity.playerId = NewGuid();
            WriteIdentity(s.identity);
        }
        // A new attempt lifts the offline mark, so events sent while it runs are held again
        // instead of dropped.
        s.offline = false;
        s.lastError.clear();
        if (Endpoint("").empty()) {
            s.signedIn = true;
            ReleaseHeld(s);
        } else {
            body = Json{{"playerId", s.identity.playerId}, {"environment", s.environment}}.dump();
        }
    }
    if (body.empty()) {
        signedIn.Raise();
        return Done();
    }
    auto request = WebRequest::Post(Endpoint("auth/anonymous"), std::move(body), "application/json");
    request->SetTimeout(SignInTimeoutSeconds);
    request->SetMaxBodyBytes(1 << 16);
    request->SendWebRequest();
    return std::make_shared<ServiceCall>(request, [](const WebRequest& answer) {
        State& s = state();
        const bool success = answer.result() == WebRequest::Result::Success;
        {
            std::lock_guard lock(s.mutex);
            s.signedIn = success;
            // A failure makes MayPostLater() false, so ReleaseHeld() below throws the held events
            // away; after a success they leave only if MayPost() holds as well.
            s.offline = !success;
            s.lastError = success ? "" : "Anonymous sign-in failed: " + answer.error();
            ReleaseHeld(s);
        }
        if (success) signedIn.Raise();
        else signInFailed.Raise(LastError());
    });
}

std::string GameServices::LastError() {
    std::lock_guard lock(state().mutex);
    return state().lastError;
}

std::shared_ptr<AsyncOp> GameServices::CheckForRequiredConsentsAsync() {
    bool offline = false;
    {
        std::lock_guard lock(state().mutex);
        offline = state().offline;
    }
    // Offline after a failed sign-in: the service is not asked again, so a start-up waits one time-out at most.
    if (Endpoint("").empty() || offline) {
        std::lock_guard lock(state().mutex);
        state().consentsChecked = true;
        state().requiredConsents.clear();
        ReleaseHeld(state());
        return Done();
    }
    auto request = WebRequest::Get(Endpoint("consents"));
    request->SetTimeout(SignInTimeoutSeconds);
    request->SetMaxBodyBytes(1 << 16);
    request->SendWebRequest();
    return std::make_shared<ServiceCall>(request, [](const WebRequest& answer) {
        State& s = state();
        std::vector<std::string> required;
        std::string error;
        if (answer.result() != WebRequest::Result::Success) {
            error = "The consent check failed: " + answer.error();
        } else {
            // The false argument makes a malformed answer a discarded value instead of an
            // exception; it is no object, so it ends in the error branch. {"required":["a",3]}
            // gives just "a".
            const Json document = Json::parse(answer.text(), nullptr, false);
            if (document.is_object() && document.contains("required") && document["required"].is_array()) {
                for (const Json& consent : document["required"]) {
                    if (consent.is_string()) required.push_back(consent.get<std::string>());
                }
            } else {
                error = "The consent check answered something else than a consent list";
            }
        }
        std::lock_guard lock(s.mutex);
        s.consentsChecked = true;
        s.requiredConsents = std::move(required);
        // A check that went well leaves lastError alone, so the reason of an earlier failure can
        // still be read.
        if (!error.empty()) s.lastError = error;
        ReleaseHeld(s);
    });
}

std::vector<std::string> GameServices::CheckForRequiredConsents() {
    std::lock_guard lock(state().mutex);
    return state().requiredConsents;
}

bool GameServices::IsSignedIn() {
    std::lock_guard lock(state().mutex);
    return state().signedIn;
}

std::string GameServices::PlayerId() {
    std::lock_guard lock(state().mutex);
    return state().signedIn ? state().identity.playerId : std::string();
}

// The kept id stays in the identity, so the next sign-in uses it again; meanwhile PlayerId() is
// empty. signedOut is raised only when a sign-in really ended.
void GameServices::SignOut() {
    {
        std::lock_guard lock(state().mutex);
        if (!state().signedIn) return;
        state().signedIn = false;
    }
    signedOut.Raise();
}

bool GameServices::HasConsent(const std::string& identifier) {
    std::lock_guard lock(state().mutex);
    state().EnsureIdentity();
    return state().identity.consents.contains(identifier);
}

void GameServices::ProvideOptInConsent(const std::string& identifier, bool consent) {
    Debug::Log(fmt::format("Game services: consent '{}' {}", identifier, consent ? "given" : "withdrawn"));
    if (!consent) {
        OptOut();
        return;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.EnsureIdentity();
    // Only a consent not yet in the set is written to disk. It does not undo an opt-out: optedOut
    // stays set and MayPost() goes on refusing.
    if (s.identity.consents.insert(identifier).second) WriteIdentity(s.identity);
    ReleaseHeld(s);
}

void GameServices::OptOut() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.EnsureIdentity();
    s.held.clear();
    if (s.identity.optedOut) return;
    s.identity.optedOut = true;
    s.identity.consents.clear();
    WriteIdentity(s.identity);
}

bool GameServices::IsOptedOut() {
    std::lock_guard lock(state().mutex);
    state().EnsureIdentity();
    return state().identity.optedOut;
}

std::string GameServices::PrivacyUrl() { return RunOptions::Current().privacyUrl; }

void GameServices::SendEvent(const std::string& name, const EventParameters& parameters) {
    State& s = state();
    std::string body;
    std::string url;
    {
        std::lock_guard lock(s.mutex);
        s.EnsureIdentity();
        if (s.identity.optedOut) return;
        Json event = {{"eventName", name},
                      {"eventUUID", NewGuid()},
                      {"eventTimestamp", UtcTimestamp()},
                      {"playerId", ""},
                      {"environment", s.environment},
                      {"parameters", ToJson(parameters)}};
        SetPlayerId(event, s);
        body = event.dump();
        url = Endpoint("events");
        if (!url.empty() && !s.flushOnQuit) {
            // Set once and left alone by Reset(), so the quitting handler is added a single time.
            s.flushOnQuit = true;  // a clean quit sends what is queued
            Application::quitting.Add([] { GameServices::Flush(std::chrono::seconds(5)); });
        }
        if (!url.empty() && !s.MayPost()) {
            if (s.MayPostLater()) {
                // At the limit of 64 the oldest event makes room: the 65th leaves 63 after the pop
                // and 64 after the push.
                if (s.held.size() >= MaxHeldEvents) s.held.pop_front();
                s.held.push_back(std::move(event));
            }
            url.clear();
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
    s.offline = false;
    s.consentsChecked = false;
    s.requiredConsents.clear();
    s.lastError.clear();
    s.held.clear();
    s.environment.clear();
    s.identity = {};
    // The next EnsureIdentity() reads the file again, so kept consents and the opt-out come back
    // after a reset.
    s.identityLoaded = false;
}

}  // namespace engine
