// Writing an image as an uncompressed RGBA8 PNG, whole or not at all (PngWriter.h).
#include "host/assets/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/core/FileCalls.h"

namespace host {

namespace {

// Builds a whole PNG in memory, then writes it to a temporary file that is renamed over the
// target. WritePng appends the signature and three chunks; PutChunk frames each with its length
// and CRC, and StoredZlib makes the pixel chunk's body. The CRC table is filled on the first call
// and shared by later ones.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            // One step per bit, lowest first. For n = 128 seven shifts bring c to 1, and the
            // eighth step gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    const auto& table = CrcTable();
    // Inverted on entry and on return, so an earlier result passed as crc carries on where that
    // call stopped.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG needs: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    PutU32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored blocks holding the filtered scanlines (filter 0 on every row).
std::vector<uint8_t> StoredZlib(const Image& image) {
    // Each row gains one filter byte: a picture 2 wide and 3 high gives (8 + 1) * 3 = 27 bytes.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = image.rgba.data() + rowBytes * y;
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<uint8_t> z;
    // Five header bytes for each full block; the spare 16 cover the last block's header, the two
    // bytes below and the four-byte checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);  // deflate, 32K window
    z.push_back(0x01);  // no preset dictionary; (0x78 << 8 | 0x01) % 31 == 0
    size_t at = 0;
    do {
        // A stored block's length has 16 bits, so 70000 bytes go out as blocks of 65535 and 4465.
        const size_t len = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and then its complement, both low byte first, unlike PNG's own numbers.
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + len);
        at += len;
    } while (at < raw.size());

    // Adler-32 over the unpacked bytes, not over the block headers. Reducing at every step keeps
    // both sums far below overflow.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(z, b << 16 | a);
    return z;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool WritePng(const Image& image, const std::filesystem::path& path, std::string* error) {
    if (!image.Valid()) {
        return Fail(error, "image is empty or its pixel buffer does not match its size");
    }

    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> file(kSignature, kSignature + 8);

    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", StoredZlib(image));
    PutChunk(file, "IEND", {});

    // Beside the target, so that the rename stays within one file system: "shot.png" is written as
    // "shot.png.tmp".
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) return Fail(error, "cannot create " + temp.string());
        const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
        // fclose comes first in the test so that the file is closed even after a short write, and
        // because buffered data may fail to reach the disk only then.
        if (std::fclose(out) != 0 || !written) {
            RemoveFile(temp);
            return Fail(error, "cannot write " + temp.string());
        }
    }
    if (const FileError renamed = RenameFile(temp, path)) {
        RemoveFile(temp);
        return Fail(error, "cannot rename " + temp.string() + " to " + path.string() + ": " +
                               renamed.Text());
    }
    return true;
}

}  // namespace host
