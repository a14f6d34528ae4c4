#pragma once
// What the game asks of the device it runs on. On Linux this is never a phone and storage access is always
// granted; SystemInfo gives the facts for a session log header.
#include <functional>
#include <string>

namespace engine {

class Platform {
public:
    static bool IsMobile() { return false; }
    static bool HasStorageAccess() { return true; }
    // Calls done(true) at once: there is nothing to ask for.
    static void RequestStorageAccess(const std::function<void(bool granted)>& done) { done(true); }
};

class SystemInfo {
public:
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)".
    static std::string operatingSystem();
    static std::string processorType();
    static int processorCount();
    static int processorFrequency();  // MHz, 0 when unknown
    static int systemMemorySize();    // MB
    // /etc/machine-id, else /var/lib/dbus/machine-id, else an id made once and kept in the persistent folder.
    static std::string deviceUniqueIdentifier();
    // From the main window's GL context; "Null" facts when there is none.
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVersion();
    static int graphicsMemorySize();  // MB, 0 when the driver does not say
    static std::string graphicsDeviceType();  // "OpenGLCore" or "Null"
};

}  // namespace engine
