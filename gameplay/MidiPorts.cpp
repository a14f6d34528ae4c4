#include "gameplay/MidiPorts.h"

#include <regex>
#include <stdexcept>
#include <vector>

#include <rtmidi/rtmidi_c.h>

namespace zanvel {

MidiInputPort::MidiInputPort(std::unique_ptr<MidiMessageSource> source, std::string name)
    : source_(std::move(source)), name_(std::move(name)) {}

void MidiInputPort::ProcessMessages() {
    std::uint8_t buffer[BufferSize];
    while (source_ && source_->Ok()) {
        // The size is in and out: it must be the buffer's again before every call.
        std::size_t size = BufferSize;
        const double delta = source_->Fetch(buffer, size);
        if (delta < 0.0 || size == 0) break;
        time_ += delta;
        if (size > BufferSize || size < 3) continue;
        const int status = buffer[0] >> 4;
        const int channel = buffer[0] & 0x0F;
        const int data1 = buffer[1] & 0x7F;
        const int data2 = buffer[2] & 0x7F;
        if (status == 8 || (status == 9 && data2 == 0)) {
            if (onNoteOff) onNoteOff(name_, time_, channel, data1);
        } else if (status == 9) {
            if (onNoteOn) onNoteOn(name_, time_, channel, data1, data2);
        } else if (status == 11) {
            if (onControlChange) onControlChange(name_, time_, channel, data1, data2);
        }
    }
}

namespace MidiPortNames {
std::string LegacyTrim(std::string name) {
    if (name.size() >= 2 && name.find_first_of("01") != std::string::npos) name.resize(name.size() - 2);
    return name;
}

std::string Trim(std::string name) {
    static const std::regex alsaEnding{R"( \d+:\d+$)"};
    return LegacyTrim(std::regex_replace(name, alsaEnding, ""));
}
}  // namespace MidiPortNames

namespace {
struct RtMidiInFree {
    void operator()(RtMidiWrapper* client) const { rtmidi_in_free(client); }
};
using RtMidiIn = std::unique_ptr<RtMidiWrapper, RtMidiInFree>;

RtMidiIn CreateInputClient(const char* failure) {
    RtMidiIn client{rtmidi_in_create_default()};
    if (!client || !client->ok) throw std::runtime_error(failure);
    return client;
}

std::optional<std::string> PortName(RtMidiWrapper* client, int index) {
    if (!client->ok || index < 0) return std::nullopt;
    int length = 0;
    if (rtmidi_get_port_name(client, static_cast<unsigned>(index), nullptr, &length) < 0 || length <= 0 || !client->ok) {
        return std::nullopt;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (rtmidi_get_port_name(client, static_cast<unsigned>(index), text.data(), &length) < 0 || !client->ok) return std::nullopt;
    std::string name(text.data());
    if (name.empty()) return std::nullopt;
    return name;
}

class RtMidiSource final : public MidiMessageSource {
public:
    explicit RtMidiSource(RtMidiIn client) : client_(std::move(client)) {}
    bool Ok() const override { return client_->ok; }
    double Fetch(std::uint8_t* buffer, std::size_t& size) override {
        return rtmidi_in_get_message(client_.get(), buffer, &size);
    }

private:
    RtMidiIn client_;
};

class RtMidiProbe final : public MidiPortProbe {
public:
    RtMidiProbe() : client_(CreateInputClient("Failed to create a MIDI client.")) {}
    int GetPortCount() override { return client_->ok ? static_cast<int>(rtmidi_get_port_count(client_.get())) : 0; }
    std::optional<std::string> GetPortName(int index) override { return PortName(client_.get(), index); }

private:
    RtMidiIn client_;
};
}  // namespace

std::unique_ptr<MidiPortProbe> RtMidiSystem::CreateProbe() { return std::make_unique<RtMidiProbe>(); }

std::unique_ptr<MidiInputPort> RtMidiSystem::OpenInput(int index) {
    constexpr const char* failure = "Failed to set up a MIDI input port.";
    RtMidiIn client = CreateInputClient(failure);
    rtmidi_open_port(client.get(), static_cast<unsigned>(index), "RtMidi In");
    if (!client->ok) throw std::runtime_error(failure);
    const std::optional<std::string> name = PortName(client.get(), index);
    return std::make_unique<MidiInputPort>(std::make_unique<RtMidiSource>(std::move(client)),
                                           MidiPortNames::Trim(name.value_or("")));
}

}  // namespace zanvel
