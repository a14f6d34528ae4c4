// Bytes as a server address the player types into the join dialog ("host:port", "[v6]:port" or a bare
// IPv6 literal), as a listed server's line, and as an address literal. None reads out of bounds; an
// address split into host and port joins back to a text that splits the same; a literal read as an
// end point reads back from its own text as the same end point.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Networking/Core/NetEndPoint.h"
#include "Networking/Server/ServerDiscovery.h"
#include "online/ServerDetailsValidation.h"

namespace {

using ZVNet::NetEndPoint;

void EndPointReadsBack(std::string_view literal, std::uint16_t port) {
    const auto endPoint = NetEndPoint::Parse(literal, port);
    if (!endPoint) return;
    if (literal.find('\0') != std::string_view::npos) __builtin_trap();  // a NUL ends no address
    const auto again = NetEndPoint::Parse(endPoint->AddressText(), port);
    if (!again || !(*again == *endPoint)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto split = ZVNet::SplitHostAndPort(text); split && split->port) {
        const auto again = ZVNet::SplitHostAndPort(ZVNet::JoinHostAndPort(split->host, *split->port));
        if (!again || again->host != split->host || again->port != split->port) __builtin_trap();
    }
    if (const auto join = zanvel::ParseJoinAddress(text)) {
        if (join->port == 0 || !zanvel::IsValidHostName(join->host)) __builtin_trap();
    }
    if (const auto line = ZVNet::SplitServerLine(text)) {
        if (!line->port || line->host.size() >= size) __builtin_trap();
        EndPointReadsBack(line->host, *line->port);
    }
    EndPointReadsBack(text, 14242);
    return 0;
}
