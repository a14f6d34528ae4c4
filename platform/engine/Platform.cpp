/*
 * Answers questions about the machine by reading system files, kernel calls and the main window's
 * GL context. Nothing is cached: each call reads its source again, and a source that is missing or
 * unreadable gives a fallback such as "Linux", "Unknown" or 0 instead of an error. The text
 * helpers at the top trim what they read, so the callers can compare and parse it directly. Only
 * the device identifier may write, when it has to make an id of its own.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <cctype>
#include <epoxy/gl.h>
#include <fstream>
#include <string_view>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <thread>

#include "engine/Guid.h"
#include "engine/Paths.h"
#include "engine/Window.h"

namespace engine {

namespace {

std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// A file that cannot be opened gives an empty string, which callers take as "not available".
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// The value of the first "key : value" (or key=value) line whose key is the given one.
std::string FieldOf(const std::filesystem::path& file, std::string_view key, char separator) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first separator only, so a value may contain more of them.
        const size_t at = line.find(separator);
        if (at == std::string::npos || Trim(line.substr(0, at)) != key) continue;
        std::string value = Trim(line.substr(at + 1));
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return "";
}

bool IsMachineId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c); });
}

}  // namespace

std::string SystemInfo::operatingSystem() {
    std::string name = FieldOf("/etc/os-release", "PRETTY_NAME", '=');
    if (name.empty()) name = "Linux";
    utsname uts{};
    if (::uname(&uts) == 0) name += std::string(" (") + uts.sysname + " " + uts.release + " " + uts.machine + ")";
    return name;
}

std::string SystemInfo::processorType() {
    std::string model = FieldOf("/proc/cpuinfo", "model name", ':');
    return model.empty() ? "Unknown" : model;
}

// hardware_concurrency may return 0 when the count is not known; callers get at least 1.
int SystemInfo::processorCount() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

int SystemInfo::processorFrequency() {
    try {
        const std::string khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        // The kernel gives this figure in kHz: 3600000 becomes 3600 MHz.
        if (!khz.empty()) return static_cast<int>(std::stoll(khz) / 1000);
        const std::string mhz = FieldOf("/proc/cpuinfo", "cpu MHz", ':');
        // Fractions are cut off: "2400.123" gives 2400.
        return mhz.empty() ? 0 : static_cast<int>(std::stod(mhz));
    } catch (const std::exception&) {
        return 0;  // an unreadable figure is unknown
    }
}

int SystemInfo::systemMemorySize() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, so the product is formed in 64 bits before it is
    // reduced to MB.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024 * 1024));
}

std::string SystemInfo::deviceUniqueIdentifier() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const std::string id = FirstLine(file);
        if (IsMachineId(id)) return id;
    }
    const auto kept = Paths::PersistentFolder() / "device-id";
    std::string id = FirstLine(kept);
    if (!IsMachineId(id)) {
        id = NewGuid();
        // IsMachineId accepts exactly 32 hex digits, so with its hyphens the kept id would be
        // rejected on the next run and replaced.
        std::erase(id, '-');
        try {
            WriteFileAtomically(kept, id + "\n");
        } catch (const std::exception&) {
            // Still an id for this run; the next run makes another.
        }
    }
    return id;
}

std::string SystemInfo::graphicsDeviceName() { return Window::main() ? Window::main()->glRenderer() : "Null Device"; }

std::string SystemInfo::graphicsDeviceVersion() {
    return Window::main() ? "OpenGL " + Window::main()->glVersion() : "NULL 1.0 [1.0]";
}

int SystemInfo::graphicsMemorySize() {
    if (Window::main() == nullptr) return 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        // Stays 0, and so reads as unknown, if the query writes nothing.
        GLint kb = 0;
        glGetIntegerv(0x9047, &kb);  // GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
        return kb / 1024;
    }
    return 0;
}

std::string SystemInfo::graphicsDeviceType() { return Window::main() ? "OpenGLCore" : "Null"; }

}  // namespace engine
