// The router port mappers against a fake gateway on loopback: a UPnP device served over HTTP and a
// NAT-PMP responder. No discovery leaves the machine: both mappers are pointed at 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "Networking/Core/NatPmpPortMapper.h"
#include "Networking/Core/UpnpPortMapper.h"
#include "tests/support/FakeUpnpGateway.h"

namespace {

using namespace ZVNet;
using namespace std::chrono_literals;

// The mapping every test asks for: UDP, private and public port 14242, a lifetime of 99999 seconds
// and a description. The lifetime needs more than 16 bits, so the NAT-PMP test would notice a
// shortened field.
PortMapping GamePortMapping() { return {PortProtocol::Udp, 14242, 14242, 99999, "Zanvel"}; }

// What a mapper reported, waited for with a bound.
class CreatedMappings {
public:
    // The returned callback keeps a pointer to this object, so this object must outlive every call
    // to it. The tests stop the mapper before leaving the scope for that reason. The mutex lets
    // the mapper report from another thread while the test is waiting.
    IPortMapper::MappingCreated Callback() {
        return [this](const PortMapping& mapping) {
            std::lock_guard lock(mutex_);
            created_.push_back(mapping);
        };
    }
    // Looks every 5 ms and returns a copy of the first mapping, or nullopt once the limit has
    // passed. The lock is held only in the inner block; held through the sleep, it would keep the
    // callback out most of the time.
    std::optional<PortMapping> WaitForFirst(std::chrono::milliseconds limit = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard lock(mutex_);
                if (!created_.empty()) return created_.front();
            }
            std::this_thread::sleep_for(5ms);
        }
        return std::nullopt;
    }
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return created_.size();
    }

private:
    std::mutex mutex_;
    std::vector<PortMapping> created_;
};

TEST(PortMapperTest, NullMapperMapsNothing) {
    NullPortMapper mapper;
    CreatedMappings created;
    mapper.Map(GamePortMapping(), created.Callback());
    mapper.Stop();
    EXPECT_EQ(created.Count(), 0u);
}

TEST(PortMapperTest, UpnpMapperAsksTheGatewayForTheMappingAndTakesItBackWhenStopped) {
    testsupport::HttpTestServer gateway;
    testsupport::ServeUpnpGateway(gateway);

    // The description address is given directly, so the mapper has no need to search the network
    // for a gateway.
    UpnpPortMapper mapper({.rootDescriptionUrl = gateway.Url(testsupport::upnpDescriptionPath)});
    CreatedMappings created;
    mapper.Map(GamePortMapping(), created.Callback());
    const auto mapping = created.WaitForFirst();
    // Must be asked before Stop(), since stopping is what sends the request. The answer is kept
    // and checked further down.
    const bool takenBackEarly = testsupport::UpnpRequest(gateway, "DeletePortMapping").has_value();
    mapper.Stop();
    // A failed ASSERT leaves the test at once, so the checks wait until the mapper has been
    // stopped.
    ASSERT_TRUE(mapping.has_value());
    EXPECT_EQ(mapping->publicPort, 14242);
    EXPECT_FALSE(takenBackEarly) << "the port stays forwarded while the mapper runs";

    const std::optional<testsupport::HttpRequest> soap = testsupport::UpnpRequest(gateway, "AddPortMapping");
    ASSERT_TRUE(soap.has_value());
    // The internal client is the address the router should forward to. Mapper and gateway are both
    // on loopback here, so it is 127.0.0.1.
    for (const char* field : {"<NewExternalPort>14242</NewExternalPort>", "<NewInternalPort>14242</NewInternalPort>",
                              "<NewProtocol>UDP</NewProtocol>", "<NewInternalClient>127.0.0.1</NewInternalClient>",
                              "<NewPortMappingDescription>Zanvel</NewPortMappingDescription>",
                              "<NewLeaseDuration>99999</NewLeaseDuration>"})
        EXPECT_NE(soap->body.find(field), std::string::npos) << field;
    const std::optional<testsupport::HttpRequest> takeBack = testsupport::UpnpRequest(gateway, "DeletePortMapping");
    ASSERT_TRUE(takeBack.has_value()) << "stopped, the mapper takes the mapping back";
    // Taking a mapping back names it by external port and protocol, so those two fields are
    // checked.
    for (const char* field : {"<NewExternalPort>14242</NewExternalPort>", "<NewProtocol>UDP</NewProtocol>"})
        EXPECT_NE(takeBack->body.find(field), std::string::npos) << field;
}

TEST(PortMapperTest, UpnpMapperReportsNothingWhenTheGatewayRefuses) {
    testsupport::HttpTestServer gateway;
    // The false makes the fake gateway refuse the mapping.
    testsupport::ServeUpnpGateway(gateway, false);
    UpnpPortMapper mapper({.rootDescriptionUrl = gateway.Url(testsupport::upnpDescriptionPath)});
    CreatedMappings created;
    mapper.Map(GamePortMapping(), created.Callback());
    // Waits until the gateway has been contacted twice. Stopping earlier could end the mapper
    // before it had asked for anything, and the zero count below would prove nothing.
    ASSERT_TRUE(gateway.WaitForRequests(2, 5s));
    mapper.Stop();
    EXPECT_EQ(created.Count(), 0u);
}

// NAT-PMP gateways listen on a fixed port; the fake takes it on 127.0.0.1 and answers two requests
// (a mapping and its taking back), giving the first the public port 30000.
class FakeNatPmpGateway {
public:
    // Binding can fail when another process holds the port. That is remembered rather than
    // reported, so the test can skip itself, and the answering thread starts only on a bound
    // socket.
    FakeNatPmpGateway() {
        socket_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(5351);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bound_ = bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Limits each recvfrom() to three seconds. Without it a mapper that sends too few requests
        // would leave the thread blocked, and Finish() would wait for it forever.
        timeval wait{3, 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (bound_) worker_ = std::thread([this] { Answer(); });
    }
    // Joins first and closes second, so the thread never works on a closed descriptor.
    ~FakeNatPmpGateway() {
        Finish();
        close(socket_);
    }
    bool Bound() const { return bound_; }
    // The requests it got, once it has answered both (or waited three seconds for one).
    const std::vector<std::vector<std::uint8_t>>& Requests() {
        // Once the thread is joined nothing writes requests_ any more, so it can be read without a
        // lock.
        Finish();
        return requests_;
    }

private:
    void Finish() {
        // Runs again in the destructor after Requests(); joinable() is false by then, or when no
        // thread was started.
        if (worker_.joinable()) worker_.join();
    }
    void Answer() {
        for (int answered = 0; answered < 2; ++answered) {
            std::uint8_t buffer[64];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t size = recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            // A mapping request is 12 bytes. A timeout gives -1, and that or any other length ends
            // the thread without an answer.
            if (size != 12) return;
            requests_.emplace_back(buffer, buffer + size);
            // Version 0, the opcode + 128, result 0, epoch, private port, mapped public port, lifetime.
            const std::uint8_t publicHigh = answered == 0 ? 0x75 : buffer[6], publicLow = answered == 0 ? 0x30 : buffer[7];
            // The first answer maps port 0x7530, which is 30000, whatever was asked for; the
            // second repeats the requested public port. For opcode 1 the second byte is 129.
            // Private port and lifetime are copied back from the request.
            const std::uint8_t answer[16] = {0, static_cast<std::uint8_t>(buffer[1] + 128), 0, 0, 0, 0, 0, 1,
                                             buffer[4], buffer[5], publicHigh, publicLow, buffer[8], buffer[9], buffer[10], buffer[11]};
            sendto(socket_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    std::vector<std::vector<std::uint8_t>> requests_;

    int socket_ = -1;
    bool bound_ = false;
    // Must be joined before it is destroyed, or the program terminates.
    std::thread worker_;
};

TEST(PortMapperTest, NatPmpMapperReportsThePortTheGatewayMappedAndTakesItBackWhenStopped) {
    FakeNatPmpGateway gateway;
    if (!gateway.Bound()) GTEST_SKIP() << "127.0.0.1:5351 is taken";
    // The gateway address is passed in network byte order, hence htonl.
    NatPmpPortMapper mapper({.gateway = htonl(INADDR_LOOPBACK)});
    CreatedMappings created;
    mapper.Map(GamePortMapping(), created.Callback());
    const auto mapping = created.WaitForFirst();
    // Stopping sends the second request, the one the fake gateway is still waiting for.
    mapper.Stop();
    ASSERT_TRUE(mapping.has_value());
    // The gateway's choice counts, not the 14242 that was asked for.
    EXPECT_EQ(mapping->publicPort, 30000);
    EXPECT_EQ(mapping->privatePort, 14242);
    // Version 0, opcode 1 (UDP), two reserved bytes, private port, public port, lifetime: 99999 to
    // map, then public port and lifetime 0 to take the mapping back.
    EXPECT_EQ(gateway.Requests(), (std::vector<std::vector<std::uint8_t>>{{0, 1, 0, 0, 0x37, 0xA2, 0x37, 0xA2, 0, 1, 0x86, 0x9F},
                                                                          {0, 1, 0, 0, 0x37, 0xA2, 0, 0, 0, 0, 0, 0}}));
}

TEST(PortMapperTest, NatPmpMapperStopsPromptlyWhileTheGatewayIsSilent) {
    // 127.0.0.2 is loopback too; nothing answers there.
    NatPmpPortMapper mapper({.gateway = htonl(0x7F000002)});
    CreatedMappings created;
    mapper.Map(GamePortMapping(), created.Callback());
    // Gives the mapper time to send its request and start waiting, so Stop() has a wait to
    // interrupt.
    std::this_thread::sleep_for(100ms);
    const auto stopping = std::chrono::steady_clock::now();
    mapper.Stop();
    // Stop() must cut that wait short rather than sit out the mapper's retries.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s);
    EXPECT_EQ(created.Count(), 0u);
}

}  // namespace
