/*
 * Turns raw MIDI bytes into note and controller calls and sends raw messages out, with the RtMidi
 * C API behind both. RtMidiSystem makes a client of the wanted kind, and OpenPort opens it and
 * wraps it in a source or sink that the port then owns, so the client is freed with its port.
 * Input is pulled: the handlers run inside ProcessMessages, on its caller's thread. A failure to
 * make or open a client throws; later ones show in its ok flag and end reading or give false, 0 or
 * no name.
 */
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
        // A negative delta is an error and a size of 0 an empty queue; both end the call until the
        // next one.
        if (delta < 0.0 || size == 0) break;
        // Added before the length check, so the time of a skipped message still counts: after
        // deltas of 0.5 (skipped) and 0.25 the next note is at 0.75, not 0.25.
        time_ += delta;
        // The buffer outlives each round, so going on with a message that was not copied would
        // replay bytes of an earlier one; the lower limit covers the three bytes read below.
        if (size > BufferSize || size < 3) continue;
        // 0x99 0x26 0x40 gives status 9, channel 9 (counted from 0), note 38 and velocity 64.
        const int status = buffer[0] >> 4;
        const int channel = buffer[0] & 0x0F;
        const int data1 = buffer[1] & 0x7F;
        const int data2 = buffer[2] & 0x7F;
        // MIDI allows a note-on with velocity 0 in place of a note-off, so this test must come
        // before the note-on branch.
        if (status == 8 || (status == 9 && data2 == 0)) {
            if (onNoteOff) onNoteOff(name_, time_, channel, data1);
        } else if (status == 9) {
            if (onNoteOn) onNoteOn(name_, time_, channel, data1, data2);
        } else if (status == 11) {
            if (onControlChange) onControlChange(name_, time_, channel, data1, data2);
        }
    }
}

MidiOutputPort::MidiOutputPort(std::unique_ptr<MidiMessageSink> sink, std::string name)
    : sink_(std::move(sink)), name_(std::move(name)) {}

bool MidiOutputPort::SendMessage(std::span<const std::uint8_t> message) {
    if (!sink_ || !sink_->Ok() || message.empty()) return false;
    return sink_->Send(message);
}

namespace MidiPortNames {
std::string LegacyTrim(std::string name) {
    // The digit may stand anywhere in the name: "Drum Kit 1" becomes "Drum Kit", "Kit10 Pro"
    // becomes "Kit10 P", and "Kit 2" stays whole.
    if (name.size() >= 2 && name.find_first_of("01") != std::string::npos) name.resize(name.size() - 2);
    return name;
}

std::string Trim(std::string name) {
    // "Kit MIDI 1 24:0" loses " 24:0" here and " 1" in LegacyTrim, leaving "Kit MIDI"; LegacyTrim
    // alone would leave "Kit MIDI 1 24", client number included.
    static const std::regex alsaEnding{R"( \d+:\d+$)"};
    return LegacyTrim(std::regex_replace(name, alsaEnding, ""));
}
}  // namespace MidiPortNames

namespace {
// Both kinds of client share the type RtMidiWrapper; the deleters make two pointer types of it, so
// each client reaches its own free function.
struct RtMidiInFree {
    void operator()(RtMidiWrapper* client) const { rtmidi_in_free(client); }
};
struct RtMidiOutFree {
    void operator()(RtMidiWrapper* client) const { rtmidi_out_free(client); }
};
using RtMidiIn = std::unique_ptr<RtMidiWrapper, RtMidiInFree>;
using RtMidiOut = std::unique_ptr<RtMidiWrapper, RtMidiOutFree>;

RtMidiIn CreateInputClient(const char* failure) {
    RtMidiIn client{rtmidi_in_create_default()};
    if (!client || !client->ok) throw std::runtime_error(failure);
    return client;
}

RtMidiOut CreateOutputClient(const char* failure) {
    RtMidiOut client{rtmidi_out_create_default()};
    if (!client || !client->ok) throw std::runtime_error(failure);
    return client;
}

std::optional<std::string> PortName(RtMidiWrapper* client, int index) {
    if (!client->ok || index < 0) return std::nullopt;
    int length = 0;
    // A null buffer asks only for the length; the second call fills a buffer one byte longer,
    // whose zero fill keeps the text terminated.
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

class RtMidiSink final : public MidiMessageSink {
public:
    explicit RtMidiSink(RtMidiOut client) : client_(std::move(client)) {}
    bool Ok() const override { return client_->ok; }
    bool Send(std::span<const std::uint8_t> message) override {
        return rtmidi_out_send_message(client_.get(), message.data(), static_cast<int>(message.size())) >= 0 &&
               client_->ok;
    }

private:
    RtMidiOut client_;
};

// Counts and names the input or the output ports, with a client of that kind.
template <class Client>
class RtMidiProbe final : public MidiPortProbe {
public:
    explicit RtMidiProbe(Client client) : client_(std::move(client)) {}
    int GetPortCount() override { return client_->ok ? static_cast<int>(rtmidi_get_port_count(client_.get())) : 0; }
    std::optional<std::string> GetPortName(int index) override { return PortName(client_.get(), index); }

private:
    Client client_;
};

// Opens the client on the port under the client port name and wraps it in a port of the game.
template <class Port, class Wrapper, class Client>
std::unique_ptr<Port> OpenPort(Client client, int index, const char* clientPortName, const char* failure) {
    rtmidi_open_port(client.get(), static_cast<unsigned>(index), clientPortName);
    if (!client->ok) throw std::runtime_error(failure);
    // Read while the client is still held here, before the next line moves it away; a port without
    // a name gets an empty one.
    const std::optional<std::string> name = PortName(client.get(), index);
    return std::make_unique<Port>(std::make_unique<Wrapper>(std::move(client)), MidiPortNames::Trim(name.value_or("")));
}
}  // namespace

std::unique_ptr<MidiPortProbe> RtMidiSystem::CreateProbe(MidiProbeMode mode) {
    constexpr const char* failure = "Failed to create a MIDI client.";
    if (mode == MidiProbeMode::Out) return std::make_unique<RtMidiProbe<RtMidiOut>>(CreateOutputClient(failure));
    return std::make_unique<RtMidiProbe<RtMidiIn>>(CreateInputClient(failure));
}

std::unique_ptr<MidiInputPort> RtMidiSystem::OpenInput(int index) {
    constexpr const char* failure = "Failed to set up a MIDI input port.";
    return OpenPort<MidiInputPort, RtMidiSource>(CreateInputClient(failure), index, "RtMidi In", failure);
}

std::unique_ptr<MidiOutputPort> RtMidiSystem::OpenOutput(int index) {
    constexpr const char* failure = "Failed to set up a MIDI output port.";
    return OpenPort<MidiOutputPort, RtMidiSink>(CreateOutputClient(failure), index, "RtMidi Out", failure);
}

}  // namespace zanvel
