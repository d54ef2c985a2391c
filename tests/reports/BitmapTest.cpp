/*
 * Builds Windows bitmap files in memory and checks that ReadBitmap either decodes them into
 * top-to-bottom rows of RGB pixels or rejects them with NotABitmap or ReadError. It then checks
 * how CDruck fits logos and a header bitmap from the program directory into boxes and page
 * headers. The reading tests go through MakeBmp, whose field positions follow the BMP layout. The
 * fitting tests write real files into the fixture's directory and inspect what the recording
 * surface captured.
 */
#include "base/Files.h"
#include "reports/Dib.h"
#include "reports/Druck.h"
#include "support/DbFixture.h"
#include "support/RecordingSurface.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

// Writes the value little-endian into bytes that must already exist; nothing grows the string, so
// callers size it first.
void Put16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, size_t at, uint32_t value) {
    Put16(out, at, value & 0xFFFF);
    Put16(out, at + 2, value >> 16);
}

// A Windows bitmap file with a 40-byte information header. `rows` are the stored rows
// (bottom row first unless height is negative), each padded here to 4 bytes.
std::string MakeBmp(int32_t width, int32_t height, int bits, const std::vector<uint32_t>& palette,
                    const std::vector<std::string>& rows) {
    // Rows are padded to whole 32-bit words: 3 pixels of 1 bit take 4 bytes, and 2 pixels of 24
    // bits take 6 bytes, rounded up to 8.
    const size_t stride = static_cast<size_t>((width * bits + 31) / 32 * 4);
    // Pixels start after 14 bytes of file header, 40 of information header and 4 per palette
    // entry, so two palette entries put them at 62.
    const size_t offBits = 14 + 40 + palette.size() * 4;
    std::string out(offBits, '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 10, static_cast<uint32_t>(offBits));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(width));
    Put32(out, 22, static_cast<uint32_t>(height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<uint32_t>(bits));
    // The compression field at offset 30 stays 0, meaning uncompressed; tests patch it where they
    // need another value.
    Put32(out, 46, static_cast<uint32_t>(palette.size()));
    for (size_t i = 0; i < palette.size(); ++i)
        Put32(out, 54 + 4 * i, palette[i]);
    for (std::string row : rows) {
        row.resize(stride, '\0');
        out += row;
    }
    // The file size is written last, once the rows are appended.
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    return out;
}

// Blue-green-red byte order of a 24-bit pixel.
std::string Bgr(uint32_t rgb) {
    return {static_cast<char>(rgb & 0xFF), static_cast<char>((rgb >> 8) & 0xFF),
            static_cast<char>((rgb >> 16) & 0xFF)};
}

TEST(ReadBitmap, TrueColourRowsAreStoredBottomUp) {
    // Rows are stored bottom-up, so the first row given, blue then green, comes back as the second
    // row of pixels.
    const std::string file =
        MakeBmp(2, 2, 24, {}, {Bgr(0x0000FF) + Bgr(0x00FF00), Bgr(0xFF0000) + Bgr(0xFFFFFF)});
    Bitmap bitmap;
    ASSERT_EQ(ReadBitmap(file, bitmap), BitmapRead::Ok);
    EXPECT_EQ(bitmap.width, 2);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_THAT(bitmap.pixels, ::testing::ElementsAre(0xFF0000, 0xFFFFFF, 0x0000FF, 0x00FF00));
}

TEST(ReadBitmap, PaletteBitmapsOfOneAndEightBitsAndTopDownRows) {
    Bitmap bitmap;
    // 1 bit, 3 pixels wide: 101 in the top row, 010 in the bottom row
    ASSERT_EQ(ReadBitmap(MakeBmp(3, 2, 1, {0x000000, 0xFFFFFF}, {"\x40", "\xA0"}), bitmap),
              BitmapRead::Ok);
    EXPECT_THAT(bitmap.pixels, ::testing::ElementsAre(0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0));
    // 8 bits, top-down (negative height); index 5 lies past the palette and paints black
    ASSERT_EQ(ReadBitmap(MakeBmp(2, -2, 8, {0x102030, 0x405060},
                                 {std::string("\x01\x00", 2), std::string("\x00\x05", 2)}),
                         bitmap),
              BitmapRead::Ok);
    EXPECT_THAT(bitmap.pixels, ::testing::ElementsAre(0x405060, 0x102030, 0x102030, 0));
}

TEST(ReadBitmap, ThirtyTwoBitsWithBitFields) {
    std::string file = MakeBmp(1, 1, 32, {}, {std::string("\x00\x00\x00\x00", 4)});
    // compression 3 with the masks after the 40-byte header: red in the low byte
    Put32(file, 30, 3);
    std::string masks(12, '\0');
    Put32(masks, 0, 0x000000FF);
    Put32(masks, 4, 0x0000FF00);
    Put32(masks, 8, 0x00FF0000);
    // Inserting 12 bytes of masks at offset 54 moves the pixels to 66, so the bits offset and the
    // file size are rewritten. With red in the low byte, the stored bytes 11 22 33 read as
    // 0x112233.
    file.insert(54, masks);
    Put32(file, 10, 66);
    Put32(file, 2, static_cast<uint32_t>(file.size()));
    Put32(file, 66, 0x00332211);
    Bitmap bitmap;
    ASSERT_EQ(ReadBitmap(file, bitmap), BitmapRead::Ok);
    EXPECT_THAT(bitmap.pixels, ::testing::ElementsAre(0x112233));
}

TEST(ReadBitmap, RejectsWhatIsNotABitmapOrCannotBeRead) {
    const std::string good = MakeBmp(2, 2, 24, {}, {Bgr(1) + Bgr(2), Bgr(3) + Bgr(4)});
    struct Case {
        const char* name;
        std::string file;
        BitmapRead expected;
    };
    // Copies the valid file and overwrites one field, 32 bits wide unless wide is false.
    const auto changed = [&](size_t at, uint32_t value, bool wide = true) {
        std::string file = good;
        wide ? Put32(file, at, value) : Put16(file, at, value);
        return file;
    };
    // NotABitmap covers only text shorter than a file header or lacking the BM mark; a file that
    // starts as a bitmap but is broken inside gives ReadError.
    const Case cases[] = {
        {"empty", "", BitmapRead::NotABitmap},
        {"shorter than the file header", "BM\x10\x00", BitmapRead::NotABitmap},
        {"another type", "GIF89a" + good.substr(6), BitmapRead::NotABitmap},
        {"file header only", good.substr(0, 14), BitmapRead::ReadError},
        {"pixel data cut short", good.substr(0, good.size() - 1), BitmapRead::ReadError},
        {"unknown header size", changed(14, 20), BitmapRead::ReadError},
        {"zero width", changed(18, 0), BitmapRead::ReadError},
        {"negative width", changed(18, 0xFFFFFFFF), BitmapRead::ReadError},
        {"zero height", changed(22, 0), BitmapRead::ReadError},
        {"most negative height", changed(22, 0x80000000), BitmapRead::ReadError},
        {"huge size", changed(18, 100000), BitmapRead::ReadError},
        {"two planes", changed(26, 2, false), BitmapRead::ReadError},
        {"7 bits", changed(28, 7, false), BitmapRead::ReadError},
        {"run-length compressed", changed(30, 1), BitmapRead::ReadError},
        {"bits offset inside the header", changed(10, 20), BitmapRead::ReadError},
        {"bits offset past the end", changed(10, 0x7FFFFFF0), BitmapRead::ReadError},
        {"file size longer than the file", changed(2, 1000), BitmapRead::ReadError},
        {"palette larger than the bits allow",
         [] {
             // One bit per pixel allows only two colours, so claiming three in the colours-used
             // field must fail.
             std::string file = MakeBmp(1, 1, 1, {0, 0}, {"\x00"});
             Put32(file, 46, 3);
             return file;
         }(),
         BitmapRead::ReadError},
    };
    for (const auto& c : cases) {
        Bitmap bitmap;
        EXPECT_EQ(ReadBitmap(c.file, bitmap), c.expected) << c.name;
        // A failed read fills no pixels.
        EXPECT_TRUE(bitmap.pixels.empty()) << c.name;
    }
}

class BitmapFittingTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Relative bitmap names resolve against this directory, which is why Logo.bmp works below
        // both bare and as a full path.
        setup.programDirectory = dir.Path();
        surface.SetMapping(MappingMode::TenthMillimetre);
    }
    void WriteLogo(const std::string& name, int width, int height) {
        std::vector<std::string> rows(static_cast<size_t>(height),
                                      std::string(static_cast<size_t>(width) * 3, '\x7F'));
        ASSERT_TRUE(WriteFileAtomically(dir.File(name), MakeBmp(width, height, 24, {}, rows)));
    }
    RecordingSurface surface;
    PrintSetup setup;
};

TEST_F(BitmapFittingTest, AWideLogoInASquareBoxIsScaledByWidthAndCentred) {
    WriteLogo("Logo.bmp", 40, 20);
    CDruck druck(*db, setup);
    druck.lineHeight = 30;
    // box 310 x 310, available 300 x 300: scale 7.5
    const Rect drawn = druck.DrawBitmapFitted(surface, 0, 0, 310, -310, "Logo.bmp", false, true);
    EXPECT_EQ(drawn, (Rect{155 - 150, -155 + 75, 155 + 150, -155 - 75}));
    ASSERT_EQ(surface.pictures.size(), 1u);
    EXPECT_EQ(surface.pictures[0].target, drawn);

    const Rect leftAligned =
        druck.DrawBitmapFitted(surface, 0, 0, 310, -310, dir.File("Logo.bmp"), true, false);
    // The second call starts at the box's left edge but keeps the same top, -80.
    EXPECT_EQ(leftAligned.left, 0);
    EXPECT_EQ(leftAligned.top, -80);
}

TEST_F(BitmapFittingTest, TheHeaderRuleStandsAtTheLogosRightEdge) {
    WriteLogo("Logo.bmp", 40, 20);
    CDruck druck(*db, setup);
    druck.SetupPage(surface, surface.PrintableArea(), 63, true);
    druck.PageHeader(surface);
    ASSERT_EQ(surface.pictures.size(), 1u); // Logor.bmp is missing and not drawn
    const Rect logo = surface.pictures[0].target;
    EXPECT_LT(logo.right, druck.xTabs[2]);
    // A vertical rule stands at the logo's right edge as well as at xTabs[2], both running from
    // the top down to yTabs[5].
    EXPECT_TRUE(surface.HasLine({logo.right, druck.top}, {logo.right, druck.yTabs[5]}));
    EXPECT_TRUE(surface.HasLine({druck.xTabs[2], druck.top}, {druck.xTabs[2], druck.yTabs[5]}));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(BitmapFittingTest, AnUnreadableLogoReportsALesefehlerAndIsNotDrawn) {
    ASSERT_TRUE(WriteFileAtomically(dir.File("Logo.bmp"), "BM but nothing else"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("Logor.bmp"), "GIF89a not a bitmap"));
    CDruck druck(*db, setup);
    druck.SetupPage(surface, surface.PrintableArea(), 63, true);
    druck.PageHeader(surface);
    EXPECT_TRUE(surface.pictures.empty());
    // Two unusable files produce a single message.
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Lesefehler"});
    // Without a drawn logo the rule stands at the box's right edge.
    EXPECT_EQ(std::count_if(surface.lines.begin(), surface.lines.end(),
                            [&](const auto& line) {
                                return line.from == Point{druck.xTabs[2], druck.top} &&
                                       line.to == Point{druck.xTabs[2], druck.yTabs[5]};
                            }),
              2);
}

} // namespace

namespace {

TEST_F(BitmapFittingTest, TheHeaderBitmapStandsLeftAlignedInPlaceOfTheLogos) {
    WriteLogo("Logo.bmp", 40, 20);
    WriteLogo("kopf.bmp", 400, 40);
    setup.headerBitmapPath = "kopf.bmp"; // relative to the program directory
    surface.SetMapping(MappingMode::HundredthMillimetre);
    CDruck druck(*db, setup);
    druck.SetupPage(surface, surface.PrintableArea(), 47, false);
    druck.GridSheet();
    druck.SheetPageHeader(surface);
    // Only the header bitmap is drawn although Logo.bmp exists. Its width is the file's 400
    // pixels, and its rule reaches down to yTabs[4] rather than yTabs[5].
    ASSERT_EQ(surface.pictures.size(), 1u);
    const auto& picture = surface.pictures[0];
    EXPECT_EQ(picture.width, 400);
    EXPECT_EQ(picture.target.left, druck.left);
    EXPECT_LE(picture.target.right, druck.rightBlock);
    EXPECT_TRUE(
        surface.HasLine({picture.target.right, druck.top}, {picture.target.right, druck.yTabs[4]}));
}

} // namespace
