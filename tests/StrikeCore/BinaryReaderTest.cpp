#include <gtest/gtest.h>

#include <vector>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"

using StrikeCore::BinaryFormatError;
using StrikeCore::BinaryReader;
using StrikeCore::BinaryWriter;

TEST(BinaryReader, RoundTripsEveryFieldLittleEndian) {
    BinaryWriter writer;
    writer.WriteInt32(0x01020304);
    writer.WriteSByte(-2);
    writer.WriteBoolean(true);
    writer.WriteUInt16(0xBEEF);
    writer.WriteInt64(-5);
    writer.WriteSingle(1.5f);
    writer.WriteDouble(-0.25);
    writer.WriteString("Grüße");
    const auto& bytes = writer.Data();
    EXPECT_EQ(bytes[0], 0x04);  // least significant byte first
    EXPECT_EQ(bytes[3], 0x01);

    BinaryReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), 0x01020304);
    EXPECT_EQ(reader.ReadSByte(), -2);
    EXPECT_TRUE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(reader.ReadInt64(), -5);
    EXPECT_EQ(reader.ReadSingle(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -0.25);
    EXPECT_EQ(reader.ReadString(), "Grüße");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(BinaryReader, StringLengthCountsUtf8BytesInSevenBitGroups) {
    BinaryWriter writer;
    writer.WriteString("ü");  // two UTF-8 bytes
    EXPECT_EQ(writer.Data(), (std::vector<std::uint8_t>{0x02, 0xC3, 0xBC}));

    BinaryWriter longer;
    longer.Write7BitEncodedInt(300);
    EXPECT_EQ(longer.Data(), (std::vector<std::uint8_t>{0xAC, 0x02}));
    longer.Write7BitEncodedInt(0xFFFFFFFF);
    BinaryReader reader(longer.Data());
    EXPECT_EQ(reader.Read7BitEncodedInt(), 300u);
    EXPECT_EQ(reader.Read7BitEncodedInt(), 0xFFFFFFFFu);
}

TEST(BinaryReader, BadInputIsAnErrorNotACrash) {
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},                                  // nothing to read
        {0x05, 'a', 'b'},                    // length beyond the data
        {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},      // a length of 4 GiB with no bytes behind it
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01},// more than five length bytes
        {0x80, 0x80, 0x80, 0x80, 0x10},      // bits beyond 32
        {0x80},                              // cut inside the length
    };
    for (const auto& bytes : cases) {
        BinaryReader reader(bytes);
        EXPECT_THROW(reader.ReadString(), BinaryFormatError) << bytes.size();
    }

    const std::vector<std::uint8_t> three{1, 2, 3};
    BinaryReader reader(three);
    EXPECT_THROW(reader.ReadInt32(), BinaryFormatError);
    EXPECT_EQ(reader.Position(), 0u);  // a failed read consumes nothing
    EXPECT_THROW(reader.Seek(4), BinaryFormatError);
    EXPECT_THROW(reader.ReadBytes(static_cast<std::size_t>(-1)), BinaryFormatError);
    reader.Seek(3);
    EXPECT_TRUE(reader.AtEnd());
}
