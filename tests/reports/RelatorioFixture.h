#pragma once
// The daily summary and the receivables by seller as the menu opens them, printed on the text printer
// component to the output LPT1 (a file), and the bytes of that file compared with the reports written by
// hand beside these tests.
#include "core/MainFormFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/RichView.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/ImpressoraTexto.h"
#include "reports/Relatorios.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace relatoriotest {

using Campos = std::initializer_list<std::pair<const char*, QVariant>>;

// A day of 2026 (of March unless another month is given).
inline QDate dia2026(int d, int m = 3) {
    return QDate(2026, m, d);
}

class RelatorioFixture : public testsupport::MainFormFixture {
public:
    void SetUp() override {
        reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
        reports::RegistraRelatorios();
        MainFormFixture::SetUp();
        win::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("MERCADO BOA VISTA LTDA"));
        umaLinha(f->wwtbl_parametros, "IMPRES_PADRAO", QStringLiteral("Epson9pinos"));
        umaLinha(f->wwtbl_parametros, "SAIDA_PADRAO", QStringLiteral("LPT1"));
        umaLinha(f->T_AjusteSist, "QLinhas", 200.0);
        // The output is a file on purpose, so printing from the preview asks nothing.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        reports::SetFabricaImpressoraTexto({});
        win::Clock::resetOffset();
    }

    static void linha(const QString& tabela, Campos campos,
                      const QString& banco = QStringLiteral("KALMIRO")) {
        bde::Table t;
        t.SetDatabaseName(banco);
        t.SetTableName(tabela);
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }

    // What the next report sends to its output: the preview that opens is printed (F3) and closed.
    static void imprimeAPrevia(bool* vista) {
        QFile::remove(saida());
        QTimer::singleShot(0, [vista] {
            auto* p = qobject_cast<printers::TPFPreview*>(QApplication::activeModalWidget());
            if (!p) return;
            *vista = true;
            EXPECT_TRUE(testsupport::showActive(p));
            p->RichEdit1->setFocus();
            QTest::keyClick(p->RichEdit1, Qt::Key_F3);
            p->Close();
        });
    }

    static QString saida() { return win::rootFolder() + QStringLiteral("/saidas/LPT1.prn"); }

    // The output's bytes, with the clock's seconds of the page header (which run on while the report is
    // made) written as "hh:mm:ss".
    static QByteArray impresso() {
        QFile f(saida());
        if (!f.open(QIODevice::ReadOnly)) return {};
        QByteArray b = f.readAll();
        static const QRegularExpression hora(QStringLiteral("(\\d\\d/\\d\\d/\\d{4} )\\d\\d:\\d\\d:\\d\\d"));
        return QString::fromLatin1(b).replace(hora, QStringLiteral("\\1hh:mm:ss")).toLatin1();
    }

    // A report written by hand, in the printer's bytes: codes in braces become the printer type's codes,
    // accented letters are overstruck as the dot-matrix printers print them, and lines end in CR LF.
    static QByteArray esperado(const QString& arquivo) {
        QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") + arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "sem " << arquivo.toStdString();
            return {};
        }
        QString t = QString::fromUtf8(f.readAll());
        t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const std::pair<const char*, QString> codigos[] = {
            {"{C20}", printers::Comprimido20},  {"{FC20}", printers::FimComprimido20},
            {"{C}", printers::Comprimido},      {"{FC}", printers::FimComprimido},
            {"{N}", printers::Negrito},         {"{FN}", printers::FimNegrito},
            {"{SALTO}", printers::SaltoPagina},
        };
        for (const auto& [marca, codigo] : codigos)
            t.replace(QLatin1String(marca), codigo);
        const std::pair<const char16_t*, char> acentos[] = {
            {u"áéíóúÁÉÍÓÚ", '\''}, {u"ãõÃÕ", '~'}, {u"âêôÂÊÔ", '^'}, {u"çÇ", ','}};
        QString r;
        for (QChar c : t) {
            bool trocado = false;
            for (const auto& [letras, acento] : acentos) {
                const QString l = QString::fromUtf16(letras);
                if (!l.contains(c)) continue;
                r += QString(c).normalized(QString::NormalizationForm_D).at(0);
                r += QChar(0x08);
                r += QLatin1Char(acento);
                trocado = true;
            }
            if (!trocado) r += c;
        }
        return win::toWestern(r);
    }

    // Compares, and keeps what was printed beside the fixture when it differs, to be read.
    static void compara(const QByteArray& impresso, const QString& arquivo) {
        const QByteArray e = esperado(arquivo);
        EXPECT_EQ(impresso.toStdString(), e.toStdString()) << arquivo.toStdString();
        if (impresso != e) {
            QFile novo(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") +
                       arquivo + QStringLiteral(".novo"));
            if (novo.open(QIODevice::WriteOnly)) novo.write(impresso);
        }
    }

    testsupport::ScriptedDialogs dialogs;
};

} // namespace relatoriotest
