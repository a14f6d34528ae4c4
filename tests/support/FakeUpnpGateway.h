#pragma once
// A UPnP internet gateway device on a loopback HTTP server: its device description and the control
// point of its WAN IP connection service, which answers a port mapping request as a router that
// agrees (or, when told to, refuses). The requests it got are the server's.
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/HttpTestServer.h"

namespace testsupport {

inline constexpr const char* upnpDescriptionPath = "/rootDesc.xml";
inline constexpr const char* upnpControlPath = "/ctl/IPConn";

inline void ServeUpnpGateway(HttpTestServer& server, bool agrees = true) {
    server.Serve(upnpDescriptionPath, HttpResponse(200, R"(<?xml version="1.0"?>
<root xmlns="urn:schemas-upnp-org:device-1-0"><specVersion><major>1</major><minor>0</minor></specVersion>
<device><deviceType>urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType>
<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType>
<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>
<serviceId>urn:upnp-org:serviceId:WANCommonIFC1</serviceId><controlURL>/ctl/CmnIfCfg</controlURL>
<eventSubURL>/evt/CmnIfCfg</eventSubURL><SCPDURL>/WANCfg.xml</SCPDURL></service></serviceList>
<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType>
<serviceList><service><serviceType>urn:schemas-upnp-org:service:WANIPConnection:1</serviceType>
<serviceId>urn:upnp-org:serviceId:WANIPConn1</serviceId><controlURL>/ctl/IPConn</controlURL>
<eventSubURL>/evt/IPConn</eventSubURL><SCPDURL>/WANIPCn.xml</SCPDURL></service></serviceList>
</device></deviceList></device></deviceList></device></root>)"));
    if (!agrees) {
        server.Serve(upnpControlPath, HttpResponse(500, "<errorCode>718</errorCode>"));
        return;
    }
    HttpResponse answer(200, R"(<?xml version="1.0"?>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" s:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
<s:Body><u:AddPortMappingResponse xmlns:u="urn:schemas-upnp-org:service:WANIPConnection:1"/></s:Body></s:Envelope>)");
    answer.contentType = "text/xml; charset=\"utf-8\"";
    server.Serve(upnpControlPath, answer);
}

// The first request of that action ("AddPortMapping", "DeletePortMapping") its control point got.
inline std::optional<HttpRequest> UpnpRequest(const HttpTestServer& server, std::string_view action) {
    for (const HttpRequest& request : server.requests()) {
        const auto header = request.headers.find("soapaction");
        if (request.path == upnpControlPath && header != request.headers.end() &&
            header->second.find("#" + std::string(action)) != std::string::npos)
            return request;
    }
    return std::nullopt;
}

}  // namespace testsupport
