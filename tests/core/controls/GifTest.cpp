// The GIF reader against Qt's own reader, and its refusal of damaged files.
#include "core/controls/CoreErrors.h"
#include "core/controls/MPGifImg.h"
#include "core/controls/MPTimer.h"
#include "core/controls/Pictures.h"
#include "support/CaseName.h"
#include "support/FormDriver.h"
#include "support/PastaDoFonte.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace core;

namespace {

// Checks that GIF bytes decode to the right frames, that a loaded image can be selected, drawn,
// shared and stored, and that damaged input is refused. Sample files come from the data folder
// beside this source, and hand-built byte strings cover what the samples do not. Errors show up in
// different ways: LoadPicture returns a null image and fills the error text, LoadFromBytes returns
// normally and leaves the reason in ParseError(), and wrong use of an image object throws.
QByteArray testData(const char* name) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") +
            QString::fromUtf8(name));
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing sample is
    // reported here and the test goes on with empty bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QImage qtReads(const QByteArray& bytes) {
    QImage image = QImage::fromData(bytes, "GIF");
    // One common format makes the pixel values comparable. A null image stays null, which the
    // callers test for.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class GifSameAsQt : public ::testing::TestWithParam<const char*> {};

// Each sample decodes to the pixels Qt's reader gives (frames that fill the logical screen).
TEST_P(GifSameAsQt, DecodesTheSamePixels) {
    const QByteArray bytes = testData(GetParam());
    const QImage expected = qtReads(bytes);
    ASSERT_FALSE(expected.isNull()) << "Qt cannot read the sample";
    QString error;
    const QImage ours = LoadPicture(bytes, QStringLiteral("gif"), &error);
    ASSERT_FALSE(ours.isNull()) << error.toStdString();
    // The sizes must agree before the loop, because pixel() is only valid for coordinates inside
    // both images.
    ASSERT_EQ(ours.size(), expected.size());
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            ASSERT_EQ(ours.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Samples, GifSameAsQt,
                         ::testing::Values("plain.gif", "interlaced.gif", "checker.gif", "larger.gif"),
                         testsupport::caseNames([](const char* file) { return file; }));

TEST(GifImage, ThreeFramesShowFrameZeroAtLogicalScreenSize) {
    TGIFImage gif;
    gif.LoadFromBytes(testData("three.gif"));
    EXPECT_EQ(gif.FrameCount(), 3);
    EXPECT_EQ(gif.FrameIndex(), 0);
    EXPECT_EQ(gif.Width(), 20);
    EXPECT_EQ(gif.Height(), 10);
    EXPECT_EQ(gif.FrameImage(1).size(), QSize(10, 5));
    EXPECT_EQ(gif.FrameDelay(0), 2); // 20 hundredths div 10
    // The frame is stretched over the whole rectangle, whatever its own position.
    QImage target(40, 20, QImage::Format_RGB32);
    // Black shows any part left undrawn: both far corners must turn blue, which needs the 10 x 5
    // frame stretched over all 40 x 20 pixels.
    target.fill(Qt::black);
    gif.SelectFrame(1);
    {
        QPainter p(&target);
        gif.Draw(p, target.rect());
    }
    EXPECT_EQ(QColor(target.pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(QColor(target.pixel(39, 19)), QColor(Qt::blue));
}

TEST(GifImage, FrameSelectionClampsAndWraps) {
    TGIFImage gif;
    gif.LoadFromBytes(testData("three.gif"));
    // Three frames give the indexes 0 to 2. Selecting clamps, so 7 becomes 2 and -3 becomes 0,
    // while NextFrame wraps from 2 to 0.
    gif.SelectFrame(7);
    EXPECT_EQ(gif.FrameIndex(), 2);
    gif.NextFrame();
    EXPECT_EQ(gif.FrameIndex(), 0);
    gif.SelectFrame(-3);
    EXPECT_EQ(gif.FrameIndex(), 0);
    try {
        // Asking for a frame's image does not clamp: an index equal to the count already throws,
        // with the valid range in the message.
        gif.FrameImage(3);
        FAIL() << "no error";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid frame number 3 (0..2)"));
    }
}

// Extension blocks between the last image and the trailer make one more frame, without an image.
TEST(GifImage, TrailingExtensionsGiveAFrameWithoutImage) {
    QByteArray bytes = testData("plain.gif");
    ASSERT_EQ(bytes.back(), ';');
    // The trailer comes off so that the extension lands before the new one; bytes behind a trailer
    // would not be part of the picture.
    bytes.chop(1);
    // The literal is split because \x03 would otherwise take "abc" as further hex digits, and the
    // length is given because the last byte is zero.
    bytes += QByteArray("\x21\xFE\x03"
                        "abc"
                        "\x00",
                        7) +
             ";";
    TGIFImage gif;
    gif.LoadFromBytes(bytes);
    ASSERT_EQ(gif.FrameCount(), 2);
    EXPECT_TRUE(gif.FrameImage(1).isNull());
    EXPECT_EQ(gif.FrameImage(0).size(), QSize(16, 12));
}

TEST(GifImage, AssignSharesDataAndOutlivesTheSource) {
    // Held by pointer so that the source can be destroyed halfway through the test.
    auto first = std::make_unique<TGIFImage>();
    first->LoadFromBytes(testData("three.gif"));
    first->SelectFrame(1);
    TGIFImage second;
    second.Assign(first.get());
    EXPECT_EQ(second.FrameIndex(), 1);
    EXPECT_EQ(second.Bytes(), first->Bytes());
    // From here on the second image must answer from data that it keeps alive itself.
    first.reset();
    EXPECT_EQ(second.FrameCount(), 3);
    EXPECT_EQ(second.CurrentImage().size(), QSize(10, 5));

    // The spy starts after the first Assign, so it counts the assignment to itself alone: that
    // must signal once and keep both the frames and the selected index.
    QSignalSpy changed(&second, &TGIFImage::Changed);
    second.Assign(&second);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(second.FrameCount(), 3);
    EXPECT_EQ(second.FrameIndex(), 1);

    // Assigning null empties the image, while an object of a type it cannot take throws.
    second.Assign(nullptr);
    EXPECT_TRUE(second.Empty());
    EXPECT_EQ(second.Width(), 0);
    QObject other;
    EXPECT_THROW(second.Assign(&other), EInvalidGraphicOperation);
}

TEST(GifImage, SaveWritesBackTheLoadedBytes) {
    const QByteArray bytes = testData("interlaced.gif");
    TGIFImage gif;
    QBuffer in;
    // Two foreign bytes stand in front and the stream is moved past them: loading must start at
    // the current position, not at the beginning, or the saved bytes would differ.
    in.setData(QByteArray("xx") + bytes);
    in.open(QIODevice::ReadOnly);
    in.seek(2);
    gif.LoadFromStream(in);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    gif.SaveToStream(out);
    EXPECT_EQ(out.data(), bytes);

    QBuffer stored;
    stored.open(QIODevice::ReadWrite);
    gif.WriteData(stored);
    // The same buffer is read back, so it has to return to the start of what WriteData wrote.
    stored.seek(0);
    TGIFImage copy;
    copy.ReadData(stored);
    EXPECT_EQ(copy.Bytes(), bytes);

    TGIFImage empty;
    try {
        empty.SaveToStream(out);
        FAIL() << "no error";
    } catch (const EInvalidGraphicOperation& e) {
        EXPECT_EQ(e.message(), QStringLiteral("No GIF data"));
    }
}

TEST(GifImage, StoredLengthBeyondTheDataIsRefused) {
    QBuffer stored;
    // The first four bytes are the stored length, far more than the six bytes that follow it. The
    // size 10 is passed because the length contains zero bytes.
    stored.setData(QByteArray("\xFF\xFF\x00\x00GIF89a", 10));
    stored.open(QIODevice::ReadOnly);
    TGIFImage gif;
    EXPECT_THROW(gif.ReadData(stored), EReadError);
}

// Every cut of a file is read without crashing; a cut inside the first image is refused with a message.
TEST(GifDamage, TruncatedFilesAreRefused) {
    const QByteArray bytes = testData("larger.gif");
    const qsizetype firstImageEnd = bytes.size() - 1; // one frame: everything but the trailer
    for (qsizetype n = 0; n < firstImageEnd; ++n) {
        QString error;
        // The loop starts at n = 0, so empty input must be refused with a message too.
        const QImage image = LoadPicture(bytes.left(n), QStringLiteral("GIF"), &error);
        ASSERT_TRUE(image.isNull()) << "cut at " << n;
        ASSERT_FALSE(error.isEmpty());
    }
    // Without the trailer the decoded frame stays (the reader stops at the missing byte).
    EXPECT_FALSE(LoadPicture(bytes.left(firstImageEnd), QStringLiteral("GIF")).isNull());
}

TEST(GifDamage, CorruptedBytesNeverCrash) {
    const QByteArray bytes = testData("three.gif");
    // The six signature bytes stay whole, so the damage falls in the parts behind them.
    for (qsizetype i = 6; i < bytes.size(); ++i)
        for (int value : {0x00, 0x2C, 0x21, 0x3B, 0x7F, 0xFF}) {
            QByteArray bad = bytes;
            bad[i] = char(value);
            QString error;
            // The result is ignored on purpose of the check: some damage, such as a changed
            // colour, still decodes, and what matters is that the call returns.
            LoadPicture(bad, QStringLiteral("GIF"), &error);
        }
}

struct DamageCase {
    const char* what;
    QByteArray raster; // after the image descriptor: code size and sub-blocks
    const char* message;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

class GifBadRaster : public ::testing::TestWithParam<DamageCase> {};

// A one-pixel 2x1 image with a 2-entry global table, whose raster data are replaced.
TEST_P(GifBadRaster, IsRefusedWithItsMessage) {
    // The length is given because the bytes contain zeros, at which a plain C string would end. It
    // must be changed together with the bytes.
    QByteArray gif("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                   "\x00\x00\x00\xFF\xFF\xFF"
                   "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00",
                   29);
    gif += GetParam().raster;
    gif += ";";
    TGIFImage image;
    // This returns normally for a broken raster; the refusal is seen in the missing frame, the
    // message and the index -1.
    image.LoadFromBytes(gif);
    EXPECT_EQ(image.FrameCount(), 0) << GetParam().what;
    EXPECT_EQ(image.ParseError(), QString::fromUtf8(GetParam().message)) << GetParam().what;
    EXPECT_EQ(image.FrameIndex(), -1);
}

// In the case that ends too early, 0x0C holds clear (100) and 1 (001), and the two bits left over
// are not a whole code. In the last case the sub-block announces 64 bytes where two remain, the
// added trailer included.
INSTANTIATE_TEST_SUITE_P(
    Cases, GifBadRaster,
    ::testing::Values(
        DamageCase{"code size 1", QByteArray("\x01\x01\x00\x00", 4), "Invalid LZW Code Size: 1"},
        DamageCase{"code size 10", QByteArray("\x0A\x01\x00\x00", 4), "Invalid LZW Code Size: 10"},
        // size 2: clear 4, end 5; codes of 3 bits: clear(100) end(101) -> 0b101100
        DamageCase{"end right after clear", QByteArray("\x02\x01\x2C\x00", 4), "Invalid stream format"},
        // clear, 1, then 7 (next free is 6): 100 001 111 -> bits lsb first: 0xCC 0x01
        DamageCase{"code beyond the table", QByteArray("\x02\x02\xCC\x01\x00", 5), "Invalid stream format"},
        DamageCase{"data end before the end code", QByteArray("\x02\x01\x0C\x00", 4), "Stream read error"},
        DamageCase{"sub-block longer than the file", QByteArray("\x02\x40\x0C", 3), "Stream read error"}),
    testsupport::caseNames([](const DamageCase& c) { return c.what; }));

TEST(GifDamage, HugeFrameIsRefusedWithoutAllocating) {
    // These 29 bytes declare 65535 x 65535 pixels, over four billion, for the screen and for the
    // frame. The refusal has to come from the declared size, since the raster itself is only a few
    // bytes long.
    QByteArray gif("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00"
                   "\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x4C\x01\x00;",
                   29);
    TGIFImage image;
    image.LoadFromBytes(gif);
    EXPECT_EQ(image.FrameCount(), 0);
    EXPECT_EQ(image.ParseError(), QStringLiteral("GIF image too large: 65535 x 65535"));
}

TEST(GifDamage, BadSeparatorNamesTheByte) {
    // No colour table follows the screen header, so 0x99 stands exactly where a block must begin.
    // The message gives it in hexadecimal.
    QByteArray gif("GIF89a\x01\x00\x01\x00\x00\x00\x00\x99;", 15);
    TGIFImage image;
    image.LoadFromBytes(gif);
    EXPECT_EQ(image.ParseError(), QStringLiteral("Invalid GIF format seperator: $99"));
}

TEST(Pictures, GifIsRegisteredUnderItsExtension) {
    EXPECT_EQ(FileFormatDescription(QStringLiteral("gif")), QStringLiteral("Graphics Interchange Format"));
    // Recognised by its signature when the extension says nothing.
    EXPECT_EQ(LoadPicture(testData("plain.gif")).size(), QSize(16, 12));
    const QString path =
        testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/three.gif");
    EXPECT_EQ(LoadPictureFile(path).size(), QSize(20, 10));
}

TEST(GifImage, PicturesShareOnePoolThatGoesWithTheLast) {
    {
        TGIFImage a;
        TGIFImage b;
        ASSERT_NE(TGIFImage::SharedPool(), nullptr);
        // Each live image holds one trigger in the pool, so the count of 2 is right only while no
        // other image exists in the process.
        EXPECT_EQ(TGIFImage::SharedPool()->TriggerCount(), 2);
        EXPECT_NE(a.TriggerHandle(), b.TriggerHandle());
        // The pictures' triggers are never enabled, so no timer runs and nothing animates.
        a.LoadFromBytes(testData("three.gif"));
        EXPECT_EQ(TGIFImage::SharedPool()->TimerPeriod(), 0);
    }
    // Both images are gone at the end of the block, and the pool must have gone with them.
    EXPECT_EQ(TGIFImage::SharedPool(), nullptr);
}

namespace {

// 2 x 1 pixels, black then white, from a two-entry global table; `before` goes ahead of the image.
QByteArray twoPixels(const QByteArray& before = {}) {
    QByteArray gif("GIF89a\x02\x00\x01\x00\x80\x00\x00"
                   "\x00\x00\x00\xFF\xFF\xFF",
                   19);
    gif += before;
    gif += QByteArray("\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
    // Codes are three bits wide and packed from the lowest bit up: 100, 000, 001 and 101 fill 0x44
    // and the low half of 0x0A. Code 1 is split over the two bytes.
    gif += QByteArray("\x02\x02\x44\x0A\x00", 5); // clear, 0, 1, end
    gif += ";";
    return gif;
}

} // namespace

TEST(GifImage, HandMadeImageMatchesQt) {
    const QImage ours = LoadGIF(twoPixels());
    ASSERT_EQ(ours.size(), QSize(2, 1));
    EXPECT_EQ(QColor(ours.pixel(0, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(ours.pixel(1, 0)), QColor(Qt::white));
    // Comparing QImages takes their format into account, so both sides are brought to RGB32 first.
    EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), qtReads(twoPixels()));
}

// A text block naming a colour the table lacks is reported; the image itself still shows.
TEST(GifImage, PlainTextWithABadColourIsReportedAndTheFrameKept) {
    testsupport::ScriptedDialogs dialogs;
    // The answer is set up before the load so that it is ready when the report comes. The text
    // block asks for colour 5, while the two-entry table ends at 1.
    dialogs.answer(QStringLiteral("Index 5 out of range [0..1]"), vcl::mrOk);
    const QByteArray text("\x21\x01\x0C"
                          "\x00\x00\x00\x00\x02\x00\x01\x00\x01\x01\x05\x00"
                          "\x01"
                          "A"
                          "\x00",
                          18);
    TGIFImage gif;
    gif.LoadFromBytes(twoPixels(text));
    // The text block in front of the image belongs to that image's frame and does not make a
    // second one.
    ASSERT_EQ(gif.FrameCount(), 1);
    EXPECT_EQ(QColor(gif.CurrentImage().pixel(1, 0)), QColor(Qt::white));
}
