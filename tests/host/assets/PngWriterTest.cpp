/*
 * Writes images as PNG files and reads them back with a small decoder of its own. The file is
 * split into chunks with signature, lengths and CRCs checked, the IDAT data is joined into one
 * zlib stream, and the unpacked rows are compared with the source pixels. The decoder understands
 * stored blocks only, so a writer that began to compress would fail here until the decoder learned
 * to inflate. Each test works in its own temporary folder, which also lets it count the files left
 * behind.
 */
#include "host/assets/PngWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

// A file that cannot be opened gives an empty vector, which ReadChunks then reports as a bad
// signature.
Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The caller makes sure that four bytes are there. Bytes 0, 0, 1, 44 give 256 + 44 = 300. The
// casts keep the shift by 24 out of signed int, where a high byte would not fit.
uint32_t BigEndian(const Bytes& b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// Bit by bit, independent of the writer's table.
uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

struct Chunk {
    std::string type;
    Bytes data;
};

// Splits a PNG into chunks, failing the test on a bad signature, length or CRC.
std::vector<Chunk> ReadChunks(const Bytes& file) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<Chunk> chunks;
    EXPECT_GE(file.size(), 8u);
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        ADD_FAILURE() << "bad signature";
        return chunks;
    }
    size_t at = 8;
    // Twelve bytes surround the data: length, type and CRC, four each. A 13-byte IHDR at offset 8
    // thus takes 25 bytes and the next chunk starts at 33.
    while (at + 12 <= file.size()) {
        const uint32_t length = BigEndian(file, at);
        // A length running past the end stops the walk, and the check after the loop then fails
        // because the end was not reached.
        if (at + 12 + length > file.size()) break;
        Chunk c;
        c.type.assign(file.begin() + at + 4, file.begin() + at + 8);
        c.data.assign(file.begin() + at + 8, file.begin() + at + 8 + length);
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the size length + 4.
        EXPECT_EQ(BigEndian(file, at + 8 + length), Crc(&file[at + 4], length + 4))
            << c.type << " CRC";
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "trailing or truncated bytes";
    return chunks;
}

// Undoes a zlib stream made only of stored blocks, checking its header and Adler-32.
Bytes InflateStored(const Bytes& z) {
    Bytes out;
    // Two header bytes and four of checksum are the least a stream can have.
    if (z.size() < 6) {
        ADD_FAILURE() << "zlib stream too short";
        return out;
    }
    EXPECT_EQ(z[0] & 0x0F, 8) << "not deflate";
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721 =
    // 31 * 991.
    EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0) << "bad zlib check bits";
    size_t at = 2;
    bool last = false;
    while (!last && at + 5 <= z.size()) {
        // Bit 0 marks the last block and the next two bits give its type, 0 for stored. Stored
        // data ends on a whole byte, so the next block's header starts at bit 0 again.
        last = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "not a stored block";
        // These lengths are little-endian, unlike the PNG fields. The second is the bitwise
        // complement of the first.
        const unsigned len = z[at + 1] | z[at + 2] << 8;
        const unsigned nlen = z[at + 3] | z[at + 4] << 8;
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        at += 5;
        if (at + len > z.size()) break;
        out.insert(out.end(), z.begin() + at, z.begin() + at + len);
        at += len;
    }
    EXPECT_TRUE(last) << "no final block";
    EXPECT_EQ(at + 4, z.size());
    // Adler-32 starts from a = 1 and b = 0. A single byte of 5 makes both 6, and the checksum
    // 0x00060006.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : out) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    if (at + 4 <= z.size()) {
        EXPECT_EQ(BigEndian(z, at), b << 16 | a) << "Adler-32";
    }
    return out;
}

class PngWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs going on at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() /
                  ("concentric_png_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

Image Pattern(int w, int h) {
    Image image(w, h);
    // The i / 5 term breaks the even step of 7: bytes 4, 5 and 6 are 28, 36 and 43. Misplaced
    // bytes therefore show up. The cast wraps values past 255.
    for (size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<uint8_t>(i * 7 + i / 5);
    return image;
}

TEST_F(PngWriterTest, PixelsComeBackFromTheFile) {
    // 200 x 100 needs more than one stored block (at most 65535 bytes each).
    const std::pair<int, int> sizes[] = {{1, 1}, {3, 2}, {200, 100}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Image image = Pattern(w, h);
        const fs::path file = folder_ / "out.png";
        std::string error;
        ASSERT_TRUE(WritePng(image, file, &error)) << error;

        const std::vector<Chunk> chunks = ReadChunks(ReadBytes(file));
        ASSERT_GE(chunks.size(), 3u);
        ASSERT_EQ(chunks.front().type, "IHDR");
        const Bytes& ihdr = chunks.front().data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(BigEndian(ihdr, 0), static_cast<uint32_t>(w));
        EXPECT_EQ(BigEndian(ihdr, 4), static_cast<uint32_t>(h));
        // After bit depth and colour type come compression, filter and interlace methods. No
        // interlacing means the rows lie in plain order, as the comparison below expects.
        EXPECT_EQ(Bytes(ihdr.begin() + 8, ihdr.end()), (Bytes{8, 6, 0, 0, 0}));  // RGBA8
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.empty());

        Bytes z;
        // One stream may be cut across several IDAT chunks at any byte, so it is joined before
        // unpacking.
        for (const Chunk& c : chunks) {
            if (c.type == "IDAT") z.insert(z.end(), c.data.begin(), c.data.end());
        }
        const Bytes raw = InflateStored(z);
        const size_t row = static_cast<size_t>(w) * 4;
        // Every row has one filter byte before its pixels. For 200 x 100 that is (800 + 1) * 100 =
        // 80100 bytes, over the limit of one block.
        ASSERT_EQ(raw.size(), (row + 1) * h);
        for (int y = 0; y < h; ++y) {
            // Filter 0 leaves the bytes as they are, so they can be compared with the pixels
            // directly.
            ASSERT_EQ(raw[y * (row + 1)], 0) << "filter of row " << y;
            ASSERT_TRUE(std::equal(raw.begin() + y * (row + 1) + 1,
                                   raw.begin() + (y + 1) * (row + 1), image.rgba.begin() + y * row))
                << "row " << y;
        }
    }
}

TEST_F(PngWriterTest, ReplacesAnOldFileWithoutLeavingATemporary) {
    const fs::path file = folder_ / "shot.png";
    ASSERT_TRUE(WritePng(Pattern(4, 4), file));
    // The second image is smaller, so remains of the first would show as trailing bytes in
    // ReadChunks.
    ASSERT_TRUE(WritePng(Pattern(2, 3), file));
    const std::vector<Chunk> chunks = ReadChunks(ReadBytes(file));
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(BigEndian(chunks.front().data, 0), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(PngWriterTest, RefusesWhatItCannotWrite) {
    Image mismatched(2, 2);
    // A 2 x 2 image needs 16 bytes; this leaves 15.
    mismatched.rgba.pop_back();
    struct Case {
        const char* what;
        Image image;
        fs::path file;
    };
    const Case cases[] = {
        {"empty image", Image(), folder_ / "a.png"},
        {"short pixel buffer", mismatched, folder_ / "b.png"},
        {"missing folder", Pattern(2, 2), folder_ / "no" / "c.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(WritePng(c.image, c.file, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(WritePng(c.image, c.file));  // no error string asked for
    }
    // A refused write leaves neither a target nor a temporary file, and the missing folder is not
    // created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 0);
}

}  // namespace
}  // namespace host
