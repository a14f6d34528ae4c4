#pragma once
// Fake MIDI drum kits for tests: kits with queued messages, read through sources that behave as
// RtMidi does, and output ports that keep what was sent to them, behind probes and a MIDI system the
// MIDI input manager can be started on.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/MidiPorts.h"

namespace testsupport {

using Message = std::vector<std::uint8_t>;

// One plugged-in kit: its name and the messages waiting on it, each with its time delta.
struct FakeKit {
    std::string name;
    std::deque<std::pair<double, Message>> waiting;
    std::vector<Message> received;  // what an output port on this kit sent it
    void Send(Message message, double delta = 0.01) { waiting.emplace_back(delta, std::move(message)); }
};
using KitList = std::vector<std::shared_ptr<FakeKit>>;

// Behaves as RtMidi does: a message longer than the buffer is reported by its size and not copied.
class FakeSource final : public zanvel::MidiMessageSource {
public:
    explicit FakeSource(std::shared_ptr<FakeKit> kit) : kit_(std::move(kit)) {}
    bool Ok() const override { return true; }
    double Fetch(std::uint8_t* buffer, std::size_t& size) override {
        if (kit_->waiting.empty()) {
            size = 0;
            return 0.0;
        }
        auto [delta, message] = kit_->waiting.front();
        kit_->waiting.pop_front();
        if (message.size() <= size) std::copy(message.begin(), message.end(), buffer);
        size = message.size();
        return delta;
    }

private:
    std::shared_ptr<FakeKit> kit_;
};

class FakeSink final : public zanvel::MidiMessageSink {
public:
    explicit FakeSink(std::shared_ptr<FakeKit> kit) : kit_(std::move(kit)) {}
    bool Ok() const override { return true; }
    bool Send(std::span<const std::uint8_t> message) override {
        kit_->received.emplace_back(message.begin(), message.end());
        return true;
    }

private:
    std::shared_ptr<FakeKit> kit_;
};

class FakeProbe final : public zanvel::MidiPortProbe {
public:
    explicit FakeProbe(std::shared_ptr<KitList> kits) : kits_(std::move(kits)) {}
    int GetPortCount() override { return static_cast<int>(kits_->size()); }
    std::optional<std::string> GetPortName(int index) override {
        if (index < 0 || index >= GetPortCount()) return std::nullopt;
        return (*kits_)[static_cast<size_t>(index)]->name;
    }

private:
    std::shared_ptr<KitList> kits_;
};

// `kits` are the input ports, `outputs` the output ports.
class FakeSystem final : public zanvel::MidiSystem {
public:
    explicit FakeSystem(std::shared_ptr<KitList> kits, std::shared_ptr<KitList> outputs = std::make_shared<KitList>())
        : kits_(std::move(kits)), outputs_(std::move(outputs)) {}
    using zanvel::MidiSystem::CreateProbe;
    std::unique_ptr<zanvel::MidiPortProbe> CreateProbe(zanvel::MidiProbeMode mode) override {
        return std::make_unique<FakeProbe>(mode == zanvel::MidiProbeMode::Out ? outputs_ : kits_);
    }
    std::unique_ptr<zanvel::MidiOutputPort> OpenOutput(int index) override {
        auto kit = outputs_->at(static_cast<size_t>(index));
        return std::make_unique<zanvel::MidiOutputPort>(std::make_unique<FakeSink>(kit), zanvel::MidiPortNames::Trim(kit->name));
    }
    std::unique_ptr<zanvel::MidiInputPort> OpenInput(int index) override {
        auto kit = kits_->at(static_cast<size_t>(index));
        return std::make_unique<zanvel::MidiInputPort>(std::make_unique<FakeSource>(kit), zanvel::MidiPortNames::Trim(kit->name));
    }

private:
    std::shared_ptr<KitList> kits_;
    std::shared_ptr<KitList> outputs_;
};

inline Message NoteOn(int note, int velocity) { return {0x99, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)}; }

}  // namespace testsupport
