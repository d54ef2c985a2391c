/*
 * Decodes a BMP file held in memory into a Bitmap of 0xRRGGBB pixels, top row first. ReadBitmap
 * checks the "BM" signature, ReadHeader validates the info header, palette and bit-field masks
 * against the buffer and records their positions in a Header, and PixelAt then fetches each pixel
 * through Reader getters that do no bounds checking of their own. Their ranges are proved
 * beforehand with Has by ReadHeader and ReadBitmap. CDib::Load wraps this for a file path and
 * reports unreadable bitmaps through the Prompter.
 */
#include "reports/Dib.h"

#include "base/Files.h"

#include <cstdint>
#include <optional>

namespace {

constexpr size_t kFileHeaderSize = 14;
// A 4096 × 4096 image (16,777,216 pixels) is the largest square accepted; 4097 × 4096 exceeds
// kMaxPixels.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixels = 16 * 1024 * 1024;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitFields = 3;

// Little-endian reads that refuse to go past the end of the buffer.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Written as a subtraction so that offset + count cannot wrap around; Has(size, 0) is true,
    // Has(size + 1, 0) is false.
    bool Has(size_t offset, size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    uint32_t U32(size_t offset) const {
        return Byte(offset) | Byte(offset + 1) << 8 | Byte(offset + 2) << 16 |
               Byte(offset + 3) << 24;
    }
    int32_t S32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint16_t U16(size_t offset) const {
        return static_cast<uint16_t>(Byte(offset) | Byte(offset + 1) << 8);
    }
    // Does not check bounds; each caller first proves the range with Has.
    uint32_t Byte(size_t offset) const { return static_cast<unsigned char>(bytes_[offset]); }
    size_t Size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

// A channel of a bit-field pixel: mask position and width, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Finds the shift as the run of low zero bits and the width as the following run of ones, e.g.
    // 0x03E0 gives shift 5, bits 5. Mask 0 yields a channel with bits 0 that reads as 0; 0x0F0F
    // has ones left after the run and gives nullopt.
    static std::optional<Channel> From(uint32_t mask) {
        Channel channel{mask, 0, 0};
        if (mask == 0)
            return channel;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++channel.shift;
        }
        while (mask & 1u) {
            mask >>= 1;
            ++channel.bits;
        }
        if (mask != 0) // not contiguous
            return std::nullopt;
        return channel;
    }

    // Rescales the raw field to 0..255 with rounding: for 5 bits max is 31, raw 16 gives (16 × 255
    // + 15) / 31 = 132 and raw 31 gives 255. The 64-bit product keeps a 32-bit channel from
    // overflowing.
    uint32_t Value(uint32_t pixel) const {
        if (bits == 0)
            return 0;
        const uint32_t raw = (pixel & mask) >> shift;
        const uint32_t max = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        return static_cast<uint32_t>((uint64_t{raw} * 255 + max / 2) / max);
    }
};

struct Header {
    uint32_t infoSize = 0;
    // Width and height are positive once ReadHeader succeeds; the sign of the stored height is
    // kept in topDown.
    int64_t width = 0;
    int64_t height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t paletteCount = 0;
    // paletteOffset is the first 4-byte BGRx entry (paletteCount stays 0 at 16, 24 and 32 bpp);
    // bitsOffset is where the pixel rows start.
    size_t paletteOffset = 0;
    size_t bitsOffset = 0;
    Channel red, green, blue;
};

bool ReadMasks(const Reader& in, size_t offset, Header& header) {
    if (!in.Has(offset, 12))
        return false;
    const auto red = Channel::From(in.U32(offset));
    const auto green = Channel::From(in.U32(offset + 4));
    const auto blue = Channel::From(in.U32(offset + 8));
    if (!red || !green || !blue)
        return false;
    header.red = *red;
    header.green = *green;
    header.blue = *blue;
    return true;
}

// Without bit fields, 16 bpp means 5-5-5 and 32 bpp means 8-8-8 with the top byte ignored.
void DefaultMasks(Header& header) {
    if (header.bitCount == 16) {
        header.red = *Channel::From(0x7C00);
        header.green = *Channel::From(0x03E0);
        header.blue = *Channel::From(0x001F);
    } else {
        header.red = *Channel::From(0x00FF0000);
        header.green = *Channel::From(0x0000FF00);
        header.blue = *Channel::From(0x000000FF);
    }
}

bool ReadHeader(const Reader& in, Header& header) {
    // Bytes 0 to 17 cover fileSize at 2, offBits at 10 and infoSize at 14.
    if (!in.Has(kFileHeaderSize, 4))
        return false;
    const uint32_t fileSize = in.U32(2);
    // Reserved fields (6..9) carry no meaning and are not checked.
    const uint32_t offBits = in.U32(10);
    header.infoSize = in.U32(14);
    if (header.infoSize != 40 && header.infoSize != 52 && header.infoSize != 56 &&
        header.infoSize != 64 && header.infoSize != 108 && header.infoSize != 124)
        return false;
    if (!in.Has(kFileHeaderSize, header.infoSize))
        return false;
    // A fileSize of 0 skips this check.
    if (fileSize != 0 && fileSize > in.Size())
        return false; // the file is shorter than it says: truncated

    header.width = in.S32(18);
    // Read into 64 bits so that negating the most negative 32-bit height cannot overflow.
    const int64_t height = in.S32(22);
    header.topDown = height < 0;
    header.height = height < 0 ? -height : height;
    if (header.width <= 0 || header.height == 0 || header.width > kMaxSide ||
        header.height > kMaxSide || header.width * header.height > kMaxPixels)
        return false;
    if (in.U16(26) != 1) // planes
        return false;
    header.bitCount = in.U16(28);
    header.compression = in.U32(30);
    const uint32_t colourUsed = in.U32(46);

    size_t afterHeader = kFileHeaderSize + header.infoSize;
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8: {
        if (header.compression != kRgb)
            return false;
        // At 8 bpp maxColours is 256; colourUsed 0 means the full table.
        const uint32_t maxColours = 1u << header.bitCount;
        if (colourUsed > maxColours)
            return false;
        header.paletteCount = colourUsed == 0 ? maxColours : colourUsed;
        break;
    }
    case 16:
    case 32:
        if (header.compression == kBitFields) {
            // The masks follow a 40-byte header; longer headers hold them inside.
            if (!ReadMasks(in, kFileHeaderSize + 40, header))
                return false;
            // With a 40-byte header the 12 mask bytes sit between header and palette, moving
            // afterHeader from 54 to 66.
            if (header.infoSize == 40)
                afterHeader += 12;
        } else if (header.compression == kRgb) {
            DefaultMasks(header);
        } else {
            return false;
        }
        break;
    case 24:
        if (header.compression != kRgb)
            return false;
        break;
    default:
        return false;
    }
    if (header.topDown && header.compression != kRgb && header.compression != kBitFields)
        return false;

    header.paletteOffset = afterHeader;
    const size_t paletteEnd = afterHeader + size_t{header.paletteCount} * 4;
    // offBits must not point into the palette: at 8 bpp with a 40-byte header the palette fills 54
    // to 1078, so offBits must be at least 1078.
    if (!in.Has(afterHeader, size_t{header.paletteCount} * 4) || offBits < paletteEnd)
        return false;
    header.bitsOffset = offBits;
    return true;
}

uint32_t PaletteColour(const Reader& in, const Header& header, uint32_t index) {
    if (index >= header.paletteCount)
        return 0; // an index past the palette paints black
    const size_t at = header.paletteOffset + size_t{index} * 4;
    return in.Byte(at + 2) << 16 | in.Byte(at + 1) << 8 | in.Byte(at);
}

// row is the byte offset of the stored row. Indexed pixels are packed from the high bit: 4 bpp, x
// = 3 gives bit 12, byte row + 1, shift 0 (the low nibble); 1 bpp, x = 10 gives byte row + 1,
// shift 5.
uint32_t PixelAt(const Reader& in, const Header& header, size_t row, int64_t x) {
    switch (header.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int64_t bit = x * header.bitCount;
        const uint32_t byte = in.Byte(row + static_cast<size_t>(bit / 8));
        const int shift = 8 - header.bitCount - static_cast<int>(bit % 8);
        const uint32_t index = (byte >> shift) & ((1u << header.bitCount) - 1);
        return PaletteColour(in, header, index);
    }
    case 24: {
        const size_t at = row + static_cast<size_t>(x) * 3;
        // Stored as blue, green, red.
        return in.Byte(at + 2) << 16 | in.Byte(at + 1) << 8 | in.Byte(at);
    }
    default: {
        const size_t at = row + static_cast<size_t>(x) * (header.bitCount / 8);
        // 16 or 32 bpp, each bit-field channel scaled to 8 bits.
        const uint32_t pixel = header.bitCount == 16 ? in.U16(at) : in.U32(at);
        return header.red.Value(pixel) << 16 | header.green.Value(pixel) << 8 |
               header.blue.Value(pixel);
    }
    }
}

} // namespace

BitmapRead ReadBitmap(std::string_view bytes, Bitmap& out) {
    // Reset first so that every failure leaves an empty bitmap.
    out = Bitmap{};
    const Reader in(bytes);
    if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
        return BitmapRead::NotABitmap;
    Header header;
    if (!ReadHeader(in, header))
        return BitmapRead::ReadError;
    // Rows are padded to 4 bytes: width 3 at 24 bpp gives (72 + 31) / 32 × 4 = 12 bytes, 9 of
    // pixels and 3 of padding.
    const size_t stride = static_cast<size_t>((header.width * header.bitCount + 31) / 32 * 4);
    const size_t rows = static_cast<size_t>(header.height);
    // This one check covers every byte PixelAt reads.
    if (!in.Has(header.bitsOffset, stride * rows))
        return BitmapRead::ReadError;

    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.pixels.resize(static_cast<size_t>(out.width) * rows);
    for (size_t y = 0; y < rows; ++y) {
        // Bottom-up files store the lowest row first, so y is counted from the end.
        const size_t stored = header.topDown ? y : rows - 1 - y;
        const size_t row = header.bitsOffset + stored * stride;
        for (int64_t x = 0; x < header.width; ++x)
            out.pixels[y * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                PixelAt(in, header, row, x);
    }
    return BitmapRead::Ok;
}

bool CDib::Load(const std::string& path, Prompter& prompter) {
    // Cleared so that a failed load leaves Picture() empty.
    bitmap_ = Bitmap{};
    // A missing file returns silently; only an existing file that cannot be read or decoded shows
    // the message.
    if (!FileExists(path))
        return false;
    std::string content;
    if (!ReadWholeFile(path, content)) {
        prompter.Show("Lesefehler", MessageIcon::Error);
        return false;
    }
    switch (ReadBitmap(content, bitmap_)) {
    case BitmapRead::Ok:
        return true;
    case BitmapRead::NotABitmap:
        return false;
    case BitmapRead::ReadError:
        prompter.Show("Lesefehler", MessageIcon::Error);
        return false;
    }
    return false;
}
