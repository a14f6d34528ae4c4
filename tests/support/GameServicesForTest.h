#pragma once
// The game-services layer of one test: a persistent folder of its own (so the kept identity, consents
// and opt-out start fresh), the run's state forgotten before and after, and the service address the
// test points it at (none at the end).
#include <cstdlib>
#include <string>

#include "engine/RunOptions.h"
#include "services/GameServices.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

class GameServicesForTest {
public:
    GameServicesForTest() {
        const char* previous = std::getenv("ZANVEL_PERSISTENT_DIR");
        previous_ = previous ? previous : "";
        ::setenv("ZANVEL_PERSISTENT_DIR", persistent_.path().c_str(), 1);
        engine::GameServices::Reset();
    }
    ~GameServicesForTest() {
        engine::GameServices::Reset();
        UseAddress("");
        ::setenv("ZANVEL_PERSISTENT_DIR", previous_.c_str(), 1);
    }
    GameServicesForTest(const GameServicesForTest&) = delete;
    GameServicesForTest& operator=(const GameServicesForTest&) = delete;

    static void UseAddress(const std::string& url) {
        engine::RunOptions options = engine::RunOptions::Current();
        options.servicesUrl = url;
        engine::RunOptions::SetCurrent(options);
    }

private:
    TempDir persistent_{"services"};
    std::string previous_;
};

}  // namespace testsupport
