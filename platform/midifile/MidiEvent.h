#pragma once
// One event of a Standard MIDI File track, with its absolute time in ticks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class MidiEventType : uint8_t {
    NoteOn,       // a note-on with a velocity above 0
    NoteOff,      // a note-off, or a note-on with velocity 0
    Channel,      // any other channel message (controller, program, pressure, pitch bend)
    Meta,         // 0xFF meta event
    SysEx,        // 0xF0 system-exclusive message
    SysExEscape,  // 0xF7 packet: a continuation of a divided message or raw bytes
};

// Meta-event types that readers look at.
namespace MidiMetaType {
inline constexpr uint8_t Text = 0x01;
inline constexpr uint8_t TrackName = 0x03;
inline constexpr uint8_t Lyric = 0x05;
inline constexpr uint8_t LastTextKind = 0x0F;  // 0x01 to 0x0F all carry text
inline constexpr uint8_t EndOfTrack = 0x2F;
inline constexpr uint8_t SetTempo = 0x51;
inline constexpr uint8_t TimeSignature = 0x58;
}  // namespace MidiMetaType

struct MidiEvent {
    uint32_t tick = 0;  // absolute, from the start of the track
    MidiEventType type = MidiEventType::Channel;
    uint8_t status = 0;    // channel messages: the status byte; meta 0xFF; sysex 0xF0 or 0xF7
    uint8_t data1 = 0;     // note number or controller
    uint8_t data2 = 0;     // velocity or value
    uint8_t metaType = 0;  // meta events only
    // Meta events: the payload. SysEx: the bytes after the start byte, the end byte included.
    std::vector<uint8_t> data;
    // A note-on: index in its track of the note-off that ends it, -1 when no note-off follows.
    int32_t noteOffIndex = -1;
    // Set-tempo: microseconds per quarter note. Time signature: numerator and the note value
    // itself (4 for quarter notes).
    uint32_t microsecondsPerQuarterNote = 0;
    uint32_t numerator = 0;
    uint32_t denominator = 0;

    uint8_t Channel() const { return status & 0x0F; }
    uint8_t NoteNumber() const { return data1; }
    uint8_t Velocity() const { return data2; }
    bool HasNoteOff() const { return type == MidiEventType::NoteOn && noteOffIndex >= 0; }

    bool IsMeta(uint8_t kind) const { return type == MidiEventType::Meta && metaType == kind; }
    // Meta kinds 0x01 to 0x0F: text, copyright, track name, instrument, lyric, marker, cue...
    bool IsTextEvent() const {
        return type == MidiEventType::Meta && metaType >= MidiMetaType::Text &&
               metaType <= MidiMetaType::LastTextKind;
    }
    bool IsPlainText() const { return IsMeta(MidiMetaType::Text); }
    bool IsTrackName() const { return IsMeta(MidiMetaType::TrackName); }
    bool IsSetTempo() const { return IsMeta(MidiMetaType::SetTempo); }
    bool IsTimeSignature() const { return IsMeta(MidiMetaType::TimeSignature); }
    // The bytes of a text meta event as they stand in the file.
    std::string_view Text() const { return {reinterpret_cast<const char*>(data.data()), data.size()}; }
};

}  // namespace engine
