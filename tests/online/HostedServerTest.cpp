// The hosted server asks the router to open its port only while the setting allows it.
#include <gtest/gtest.h>

#include "Networking/Core/IPortMapper.h"
#include "online/HostedServer.h"
#include "shell/GameSettings.h"
#include "tests/support/GameSettingsForTest.h"

namespace {

// Both settings run through one loop so that the same checks cover each: off expects 0 mappers, on
// expects 1.
TEST(HostedServerTest, TheRouterIsAskedToMapThePortOnlyWhilePortMappingIsOn) {
    testsupport::RegisterGameSettingsOnce();
    int mappersMade = 0;
    // This hook is static, and the lambda refers to a local counter, so it has to be replaced
    // before the test returns.
    zanvel::HostedServer::makePortMapper = [&] {
        ++mappersMade;
        return std::make_unique<ZVNet::NullPortMapper>();
    };
    ZVNet::HostStartInfo info;
    info.serverName = "Mapped";
    for (const bool on : {false, true}) {
        zanvel::GameSettings::portMapping->SetCurrentValue(on);
        // Restarting the count ties each expectation to the one Make call that follows.
        mappersMade = 0;
        EXPECT_NE(zanvel::HostedServer::Make(info, "1.0"), nullptr);
        EXPECT_EQ(mappersMade, on ? 1 : 0) << "port_mapping " << on;
    }
    zanvel::GameSettings::portMapping->Reset();
    zanvel::HostedServer::makePortMapper = ZVNet::MakeRouterPortMapper;
}

}  // namespace
