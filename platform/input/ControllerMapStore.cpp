/*
 * Keeps each device's changed maps in one JSON document and falls back to defaults where nothing
 * usable is saved. Load and Save both go through ReadDocument, which throws on a file they cannot
 * use; Load turns that into "no map", while Save moves the file away and starts a fresh document.
 * LoadOrDefault builds on Load. With an empty folder no method touches the disk, and Save still
 * reports success.
 */
#include "input/ControllerMapStore.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Paths.h"
#include "input/DefaultMaps.h"

namespace engine {

namespace {
constexpr std::uintmax_t kMaxFileSize = 1 << 20;
constexpr int kFileVersion = 1;

// Reads and checks a device file; throws with the reason when it is not one.
nlohmann::json ReadDocument(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) throw std::runtime_error(ec.message());
    // Checked before reading, so an oversized file is not pulled into memory. Exactly 1048576
    // bytes still passes.
    if (size > kMaxFileSize) throw std::runtime_error("file too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str());
    // Load searches doc["maps"] and Save assigns into it without checking again, so it has to be
    // an object from here on.
    if (!doc.is_object() || !doc.contains("maps") || !doc["maps"].is_object())
        throw std::runtime_error("not a controller map file");
    if (!doc.contains("version") || doc["version"] != kFileVersion) throw std::runtime_error("unsupported version");
    return doc;
}
}  // namespace

std::filesystem::path ControllerMapStore::FileFor(const std::string& deviceId) const {
    // Device ids come from hardware (names, GUIDs): keep only characters that are safe in a file name.
    std::string safe;
    // Works byte by byte: "Pad 1.2" becomes "Pad_1_2", and a two-byte UTF-8 letter becomes two
    // underscores.
    for (char c : deviceId) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        safe += keep ? c : '_';
    }
    if (safe.empty()) safe = "_";
    return folder_ / (safe + ".json");
}

std::optional<ControllerMap> ControllerMapStore::Load(const std::string& deviceId, MapLayout layout) const {
    if (folder_.empty()) return std::nullopt;
    auto file = FileFor(deviceId);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    // Parse errors, the refusals in ReadDocument and an invalid map in FromJson all end in the one
    // catch below.
    try {
        auto doc = ReadDocument(file);
        const auto& maps = doc["maps"];
        auto entry = maps.find(std::string(MapLayoutName(layout)));
        // The file may hold only other layouts; that is no error, so nothing is logged.
        if (entry == maps.end()) return std::nullopt;
        return ControllerMap::FromJson(*entry);
    } catch (const std::exception& e) {
        Debug::LogWarning(fmt::format("Controller map {} could not be read, using the default map: {}", file.string(),
                                      e.what()));
        return std::nullopt;
    }
}

ControllerMap ControllerMapStore::LoadOrDefault(const Controller& controller, MapLayout layout) const {
    if (auto saved = Load(controller.deviceId(), layout)) return *saved;
    // Has to come before the call below, which gives an empty map for Custom.
    if (controller.deviceKind() == DeviceKind::Custom) return controller.defaultMap();
    return DefaultMaps::For(controller.deviceKind(), layout);
}

bool ControllerMapStore::Save(const Controller& controller, MapLayout layout, const ControllerMap& map) const {
    if (folder_.empty()) return true;
    auto file = FileFor(controller.deviceId());
    nlohmann::json doc{{"version", kFileVersion}, {"maps", nlohmann::json::object()}};
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        try {
            // When this throws, doc keeps the fresh, empty document built above, and saving goes
            // on with that.
            doc = ReadDocument(file);
        } catch (const std::exception& e) {
            // A file this version cannot read (damaged, or written by a later version) is set aside
            // rather than overwritten, so that nothing in it is lost.
            std::filesystem::rename(file, std::filesystem::path(file).concat(".bad"), ec);
            if (ec) {
                Debug::LogError(fmt::format("Controller map {} could not be read ({}) nor set aside ({}); it is not saved",
                                            file.string(), e.what(), ec.message()));
                return false;
            }
            Debug::LogWarning(fmt::format("Controller map {} could not be read ({}); it was set aside as .bad",
                                          file.string(), e.what()));
        }
    }
    doc["device"] = controller.name();
    doc["kind"] = DeviceKindName(controller.deviceKind());
    // Adds or replaces this one layout; the others read from the file stay in doc and are written
    // back.
    doc["maps"][std::string(MapLayoutName(layout))] = map.ToJson();

    // This form reports through ec instead of throwing, as it stands outside the try block.
    // Success is decided by the write below.
    std::filesystem::create_directories(folder_, ec);
    try {
        WriteFileAtomically(file, doc.dump(2) + '\n');
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("Controller map {} could not be saved: {}", file.string(), e.what()));
        return false;
    }
    return true;
}

}  // namespace engine
