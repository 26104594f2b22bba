// Qt's own dialogs (the file dialog of "Salvar", the print dialog) speak Portuguese once the program has
// loaded Qt's translations, as every other text of the program does.
#include "platform/vcl/Traducoes.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(Traducoes, OsDialogosPadraoFalamPortugues) {
    ASSERT_TRUE(vcl::InstalaTraducoes()) << vcl::PastaDasTraducoes().toStdString();
    QFileDialog dialogo(nullptr, QString(), QDir::tempPath());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    auto* procurar = dialogo.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    auto* nome = dialogo.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    auto* botoes = dialogo.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(procurar && nome && botoes);
    EXPECT_NE(procurar->text(), QStringLiteral("Look in:"));
    EXPECT_NE(nome->text(), QStringLiteral("File &name:"));
    ASSERT_TRUE(botoes->button(QDialogButtonBox::Save));
    EXPECT_EQ(botoes->button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')),
              QStringLiteral("Salvar"));
}

} // namespace
