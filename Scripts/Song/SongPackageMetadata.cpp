/*
 * Converts song metadata to and from its binary form in the package header. Read and Write pass
 * through the same fields in the same order, and no field is tagged, so a change to one must be
 * mirrored in the other.
 */
#include "Song/SongPackageMetadata.h"

#include <string>

namespace zanvel {

namespace {

std::string ReadAsciiString(StrikeCore::BinaryReader& reader) {
    const std::int32_t length = reader.ReadInt32();
    // Cast to size_t below, a negative length would become a huge one.
    if (length < 0) throw StrikeCore::BinaryFormatError("negative string length " + std::to_string(length));
    const auto bytes = reader.ReadBytes(static_cast<std::size_t>(length));
    std::string text(bytes.size(), '?');
    // As an ASCII decoder does: bytes above 127 become '?', so the text stays valid UTF-8.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
    }
    return text;
}

// Bytes go out unaltered, so non-ASCII characters are lost only when read back.
void WriteAsciiString(StrikeCore::BinaryWriter& writer, const std::string& text) {
    writer.WriteInt32(static_cast<std::int32_t>(text.size()));
    writer.WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

void SongPackageMetadata::Read(StrikeCore::BinaryReader& reader) {
    for (auto* text : {&chartName, &name, &artist, &album, &genre, &charter, &year, &loadingPhrase}) {
        *text = ReadAsciiString(reader);
    }
    for (auto& rating : ratings) rating = reader.ReadSByte();
    previewStart = reader.ReadInt32();
    iconName = ReadAsciiString(reader);
    playlistTrack = reader.ReadInt32();
    albumTrack = reader.ReadInt32();
    songLength = reader.ReadInt32();
    // The checksum has a fixed length and so carries no length prefix, unlike the strings.
    checksum.SetData(reader.ReadBytes(StrikeCore::SongHash::length));
}

void SongPackageMetadata::Write(StrikeCore::BinaryWriter& writer) const {
    for (const auto* text : {&chartName, &name, &artist, &album, &genre, &charter, &year, &loadingPhrase}) {
        WriteAsciiString(writer, *text);
    }
    for (const auto rating : ratings) writer.WriteSByte(rating);
    writer.WriteInt32(previewStart);
    WriteAsciiString(writer, iconName);
    writer.WriteInt32(playlistTrack);
    writer.WriteInt32(albumTrack);
    writer.WriteInt32(songLength);
    writer.WriteBytes(checksum.checksum);
}

}  // namespace zanvel
