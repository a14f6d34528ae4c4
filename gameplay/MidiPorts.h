#pragma once
// MIDI ports for drum kits. An input port reads raw messages from a message source (RtMidi, or a
// test's queue), keeps the port's running time and calls the note-on, note-off and control-change
// handlers. An output port sends raw messages to a sink. A probe counts and names the input or the
// output ports; a MIDI system opens them all, so the drum input can be run on fake ports.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace zanvel {

// Where a port's raw messages come from. `Fetch` follows RtMidi: `size` holds the buffer size on
// entry and the message size on return (0 when no message is waiting); the result is the time since
// the previous message in seconds, negative on error.
class MidiMessageSource {
public:
    virtual ~MidiMessageSource() = default;
    virtual bool Ok() const = 0;
    virtual double Fetch(std::uint8_t* buffer, std::size_t& size) = 0;
};

class MidiInputPort {
public:
    static constexpr std::size_t BufferSize = 32;

    using NoteOnHandler = std::function<void(const std::string& port, double time, int channel, int note, int velocity)>;
    using NoteOffHandler = std::function<void(const std::string& port, double time, int channel, int note)>;
    using ControlChangeHandler = std::function<void(const std::string& port, double time, int channel, int controller, int value)>;

    MidiInputPort(std::unique_ptr<MidiMessageSource> source, std::string name);

    // Reads every waiting message. Messages longer than the buffer (RtMidi then copies nothing) or
    // shorter than three bytes are skipped.
    void ProcessMessages();

    const std::string& name() const { return name_; }
    double time() const { return time_; }

    NoteOnHandler onNoteOn;
    NoteOffHandler onNoteOff;
    ControlChangeHandler onControlChange;

private:
    std::unique_ptr<MidiMessageSource> source_;
    std::string name_;
    double time_ = 0.0;
};

// Sends raw messages to an output port; `Send` gives false when the message did not go out.
class MidiMessageSink {
public:
    virtual ~MidiMessageSink() = default;
    virtual bool Ok() const = 0;
    virtual bool Send(std::span<const std::uint8_t> message) = 0;
};

// An output port opened under the client port name "RtMidi Out". The game itself sends nothing to a
// kit; the port is there for tools that light pads or play back notes.
class MidiOutputPort {
public:
    MidiOutputPort(std::unique_ptr<MidiMessageSink> sink, std::string name);

    // Sends one raw message (status byte first); false when the client failed or the message is empty.
    bool SendMessage(std::span<const std::uint8_t> message);

    const std::string& name() const { return name_; }

private:
    std::unique_ptr<MidiMessageSink> sink_;
    std::string name_;
};

enum class MidiProbeMode { In = 0, Out = 1 };

class MidiPortProbe {
public:
    virtual ~MidiPortProbe() = default;
    virtual int GetPortCount() = 0;
    // The name as the system reports it; none when the port has no name or the client failed.
    virtual std::optional<std::string> GetPortName(int index) = 0;
};

class MidiSystem {
public:
    virtual ~MidiSystem() = default;
    // Throw std::runtime_error when no client can be made ("Failed to create a MIDI client.",
    // "Failed to set up a MIDI input port.", "Failed to set up a MIDI output port.").
    std::unique_ptr<MidiPortProbe> CreateProbe() { return CreateProbe(MidiProbeMode::In); }
    virtual std::unique_ptr<MidiPortProbe> CreateProbe(MidiProbeMode mode) = 0;
    virtual std::unique_ptr<MidiInputPort> OpenInput(int index) = 0;
    virtual std::unique_ptr<MidiOutputPort> OpenOutput(int index) = 0;
};

// The ALSA sequencer through RtMidi.
class RtMidiSystem final : public MidiSystem {
public:
    using MidiSystem::CreateProbe;
    std::unique_ptr<MidiPortProbe> CreateProbe(MidiProbeMode mode) override;
    std::unique_ptr<MidiInputPort> OpenInput(int index) override;
    std::unique_ptr<MidiOutputPort> OpenOutput(int index) override;
};

namespace MidiPortNames {
// The name a port is shown, matched and stored under. ALSA names end in " <client>:<port>", and the
// client number changes when a kit is plugged in again, so that ending is dropped first; a name with
// a "0" or "1" left in it then loses its last two characters, as names have always been stored.
std::string Trim(std::string name);
// The same without dropping the ALSA ending: the name older profile files were saved under.
std::string LegacyTrim(std::string name);
}  // namespace MidiPortNames

}  // namespace zanvel
