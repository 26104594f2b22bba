// A picture kept in a table shows in a bound image control whatever format the core reads, GIF included.
#include "core/controls/Pictures.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "support/TestRoot.h"
#include "support/PastaDoFonte.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Stores the bytes of a GIF in a Graphic field and checks that an image control, bound to it
// through a data source, shows a picture. The control decodes through the function given to
// SetPictureReader. That setting belongs to no single control, so the fixture clears it after each
// test.
class PictureFieldTest : public testsupport::RootTest {
protected:
    void TearDown() override { vcl::SetPictureReader(nullptr); }
};

TEST_F(PictureFieldTest, BoundImageShowsAGifThroughTheCoreReader) {
    QFile gif(testsupport::PastaDoFonte(__FILE__) + "/data/checker.gif");
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray bytes = gif.readAll();
    QString error;
    const QImage expected = core::LoadPicture(bytes, {}, &error);
    // Decoding the sample directly first means that a null picture further down points to the
    // field or the binding, not to the file.
    ASSERT_FALSE(expected.isNull()) << error.toStdString();

    bde::TableDef def;
    def.name = "FOTOS";
    def.fields = {{"CODIGO", bde::FieldType::LongInt, 0}, {"LOGO", bde::FieldType::Graphic, 0}};
    // The session has to know the table's definition before the table is opened.
    bde::Session::instance().declare(def);
    bde::Table t;
    t.SetTableName("FOTOS");
    t.Open();
    t.Append();
    t.FieldByName("CODIGO").SetAsInteger(1);
    t.FieldByName("LOGO").SetAsBytes(bytes);
    t.Post();

    vcl::SetPictureReader([](const QByteArray& b) { return core::LoadPicture(b); });
    bde::DataSource src(&t);
    vcl::TDBImage image;
    image.SetDataSource(&src);
    image.SetDataField("LOGO");
    ASSERT_FALSE(image.Picture().isNull());
    // Only the size is compared, not the pixels.
    EXPECT_EQ(image.Picture().size(), expected.size());
}

}  // namespace
