// The mapa typed by hand and its report by period.
#include "TelasFixture.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "printers/tools/AutoMapa.h"
#include "reports/ImpressoraTeste.h"
#include "support/PastaDoFonte.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

namespace unidade_automapatest {

using printer_tools::TMapaResumo;
using printer_tools::TSelR_MapaResumo;
using testsupport::typeKeys;

// Drives the mapa screens by clicks and typed keys and checks what reaches the report, the form
// and the MapaRes table. Report tests swap the printer factory for one that records into a local
// Impresso, click the generate button and read back the recorded header and lines. Entry tests
// move through the edits in screen order, because leaving a field is what sets off the computing,
// checking or posting under test. Rows needed beforehand are written straight to the table before
// the screen opens, and dialog answers are queued before the action that raises the dialog.
class AutoMapaTest : public telastest::TelasTest {
protected:
    // Writes one complete row, bypassing the screen and its calculations. A bruta of 1500 with a
    // bc17 of 1000 gives ValorContabil 1485 and Soma 2234.5; nothing here makes the two agree, and
    // icms is stored as passed rather than worked out from bc17.
    static void mapa(int nmapa, const QDate& dia, int cooI, int cooF, double bruta, double bc17,
                     double icms) {
        mapatest::linha("MapaRes", {{"NMAPA", nmapa},
                                    {"Maquina", QStringLiteral("MAQ. 1")},
                                    {"Data", dia},
                                    {"COOInicial", cooI},
                                    {"COOFinal", cooF},
                                    {"ContReducoes", nmapa},
                                    {"VendaBruta", bruta},
                                    {"Cancelamentos", 10.0},
                                    {"Descontos", 5.0},
                                    {"ValorContabil", bruta - 15},
                                    {"Diferido", 0.0},
                                    {"Isento", 1234.5},
                                    {"BC7", 0.0},
                                    {"BC12", 0.0},
                                    {"BC17", bc17},
                                    {"BC25", 0.0},
                                    {"Soma", bc17 + 1234.5},
                                    {"IcmsDebitado", icms}});
    }
    testsupport::ScriptedDialogs dialogs;
};

// The period's mapas in date order, each with its tax line, and the totals; compared with the text kept
// beside this test.
TEST_F(AutoMapaTest, ReportTextMatchesTheFixture) {
    parametro("RAZAO_SOCIAL", QStringLiteral("MERCADO BOA VISTA LTDA"));
    parametro("INSCRICAO", QStringLiteral("123.456.789"));
    parametro("CGC", QStringLiteral("12.345.678/0001-90"));
    // Inserted as 1, 3, 2 with dates of 2, 9 and 4 March, so a report that followed table order
    // instead of date order would not match the expected text.
    mapa(1, QDate(2026, 3, 2), 1, 40, 1500, 1000, 170);
    mapa(3, QDate(2026, 3, 9), 80, 95, 200.1, 100.05, 17.01);
    mapa(2, QDate(2026, 3, 4), 41, 79, 12345.67, 0, 0);
    mapa(4, QDate(2026, 4, 1), 96, 99, 50, 0, 0); // outside the period
    reportstest::Impresso saida;
    reports::SetFabricaImpressoraTexto(
        [&saida](QWidget*) { return std::make_unique<reportstest::ImpressoraTeste>(saida); });
    auto* tela = abre<TSelR_MapaResumo>("TSelR_MapaResumo");
    ASSERT_TRUE(tela);
    tela->MaskEdit1->SetText(QStringLiteral("01/03/2026"));
    tela->MaskEdit2->SetText(QStringLiteral("31/03/2026"));
    clica(tela, "BBtn_gerar");
    // Takes the lambda out once the report has run: it holds saida by reference, and saida is a
    // local of this test.
    reports::SetFabricaImpressoraTexto({});
    EXPECT_EQ(saida.largura, 135);
    EXPECT_TRUE(saida.preview);
    EXPECT_EQ(saida.cabecalho.Title1, QStringLiteral("MAPA RESUMO ECF"));
    EXPECT_EQ(saida.cabecalho.Left2, QStringLiteral("FIRMA     : MERCADO BOA VISTA LTDA"));
    EXPECT_EQ(saida.cabecalho.Left3, QStringLiteral("INSC. EST : 123.456.789CGC(MF) : 12.345.678/0001-90"));
    EXPECT_EQ(saida.cabecalho.Left4, QStringLiteral("Período: 01/03/2026 a 31/03/2026"));
    EXPECT_EQ(saida.negrito.size(), 4);
    // The path comes from this source file's own location, not from the working directory.
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/mapa-relatorio.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString esperado = QString::fromUtf8(f.readAll());
    // join puts newlines between the lines but not after the last, so one is added; the fixture
    // has to end with a newline too. It is read without text mode, so CRLF endings in it would
    // count as a difference.
    const QString impresso = saida.linhasImpressas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    EXPECT_EQ(impresso, esperado);
    if (impresso != esperado) {
        // On a mismatch the actual output is left beside the fixture with the suffix .novo, in the
        // same encoding, so that the two can be compared. The test has already failed by then.
        QFile novo(f.fileName() + QStringLiteral(".novo"));
        if (novo.open(QIODevice::WriteOnly)) novo.write(impresso.toUtf8());
    }
    EXPECT_TRUE(tela->StatusBar1->currentMessage().isEmpty());
    tela->Close();
}

// No mapa is inserted and the dates stay as the form opened with them. The totals title must be
// the first printed line, which shows that no detail row came before it.
TEST_F(AutoMapaTest, EmptyPeriodPrintsZeroTotals) {
    reportstest::Impresso saida;
    reports::SetFabricaImpressoraTexto(
        [&saida](QWidget*) { return std::make_unique<reportstest::ImpressoraTeste>(saida); });
    auto* tela = abre<TSelR_MapaResumo>("TSelR_MapaResumo");
    ASSERT_TRUE(tela);
    clica(tela, "BBtn_gerar");
    reports::SetFabricaImpressoraTexto({});
    // ASSERT rather than EXPECT, since the indexes below would be out of range on a shorter list.
    ASSERT_GE(saida.linhasImpressas.size(), 3);
    EXPECT_TRUE(saida.linhasImpressas[0].startsWith(QStringLiteral("Total Geral do Período...")));
    EXPECT_EQ(saida.linhasImpressas[2], QStringLiteral("          TOTAL GERAL DOS MAPAS:           0,00"));
    tela->Close();
}

// The two dates are compared on leaving the final one; the first Tab has no answer queued. With
// 10/03 as the start, 01/03 as the end is refused and the focus is on MaskEdit2 for correction.
TEST_F(AutoMapaTest, ReportDatesAreChecked) {
    auto* tela = abre<TSelR_MapaResumo>("TSelR_MapaResumo");
    ASSERT_TRUE(tela);
    tela->MaskEdit1->setFocus();
    tela->MaskEdit1->SetText(QStringLiteral("10/03/2026"));
    typeKeys(tela->MaskEdit1, QStringLiteral("{Tab}"));
    tela->MaskEdit2->SetText(QStringLiteral("01/03/2026"));
    dialogs.answer(QStringLiteral("Data Final deve ser Maior que Data Inicial"), vcl::mrOk);
    typeKeys(tela->MaskEdit2, QStringLiteral("{Tab}"));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit2"));
    tela->Close();
}

// Typing a mapa: the next number, the computed fields, posting on leaving the ICMS and the next row opened.
TEST_F(AutoMapaTest, TypedMapaIsComputedPostedAndTheNextOneOpened) {
    auto* tela = abre<TMapaResumo>("TMapaResumo");
    ASSERT_TRUE(tela);
    clica(tela, "bbtn_incluir");
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("ComboBox1"));
    tela->ComboBox1->setCurrentIndex(2);
    typeKeys(tela->ComboBox1, QStringLiteral("{Enter}"));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit1"));
    EXPECT_EQ(tela->MaskEdit1->Text(), rtl::DateToStr(win::Clock::today()));
    // Digits alone are typed and the mask supplies the separators; they replace the proposed date
    // of today. This Enter also opens the record and turns to the second page.
    typeKeys(tela->MaskEdit1, QStringLiteral("05032026{Enter}"));
    EXPECT_EQ(tela->caderno_mapa->ActivePageIndex(), 1);
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("DBEdit1"));
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("NMAPA")).AsInteger(), 1);
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("Maquina")).AsString(), QStringLiteral("MAQ. 3"));
    typeKeys(tela->Edits.value(QStringLiteral("COOInicial")), QStringLiteral("1{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("COOFinal")), QStringLiteral("30{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("ContReducoes")), QStringLiteral("1{Enter}"));
    // The dot separates thousands and the comma decimals, so this is 1234.56.
    typeKeys(tela->Edits.value(QStringLiteral("VendaBruta")), QStringLiteral("1.234,56{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("Cancelamentos")), QStringLiteral("{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("Descontos")), QStringLiteral("{Enter}"));
    // VendaBruta less Cancelamentos and Descontos, both left untouched and counted as zero.
    EXPECT_EQ(tela->Edits.value(QStringLiteral("ValorContabil"))->Text(), QStringLiteral("1234,56"));
    typeKeys(tela->Edits.value(QStringLiteral("ValorContabil")), QStringLiteral("{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("Diferido")), QStringLiteral("100{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("Isento")), QStringLiteral("34,56{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("BC7")), QStringLiteral("100{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("BC12")), QStringLiteral("{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("BC17")), QStringLiteral("1.000{Enter}"));
    typeKeys(tela->Edits.value(QStringLiteral("BC25")), QStringLiteral("{Enter}"));
    // Diferido and Isento count along with the bases: 100 + 34,56 + 100 + 1000 = 1234,56.
    EXPECT_EQ(tela->Edits.value(QStringLiteral("Soma"))->Text(), QStringLiteral("1234,56"));
    typeKeys(tela->Edits.value(QStringLiteral("Soma")), QStringLiteral("{Enter}"));
    EXPECT_EQ(tela->Edits.value(QStringLiteral("IcmsDebitado"))->Text(), QStringLiteral("177,00")); // 7 + 170
    typeKeys(tela->Edits.value(QStringLiteral("IcmsDebitado")), QStringLiteral("{Enter}"));
    // Posted, and the next one open for the same machine with today's date.
    EXPECT_EQ(tela->tbl_mapa->State(), bde::DataSetState::Insert);
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("NMAPA")).AsInteger(), 2);
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("Maquina")).AsString(), QStringLiteral("MAQ. 3"));
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("Data")).AsDate(), win::Clock::today());
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("DBEdit_data"));
    // Read while the new row is still in Insert, so just the posted one is counted.
    const QList<QVariantList> linhas = mapas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0], (QVariantList{1, QStringLiteral("MAQ. 3"), 1, 30, 1, 1234.56, 177.0}));
    // Leaving the new row's COOInicial empty cancels it.
    tela->Edits.value(QStringLiteral("COOInicial"))->setFocus();
    // Focus was moved here by hand because the new row starts on its date field.
    typeKeys(tela->Edits.value(QStringLiteral("COOInicial")), QStringLiteral("{Enter}"));
    EXPECT_EQ(mapas().size(), 1);
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("bbtn_grava"));
    tela->Close();
}

// A pending change is not thrown away by the navigator or the page tab without asking.
TEST_F(AutoMapaTest, LeavingAPendingChangeAsksFirst) {
    mapa(1, QDate(2026, 3, 2), 1, 40, 1500, 1000, 170);
    mapa(2, QDate(2026, 3, 3), 41, 50, 100, 0, 0);
    auto* tela = abre<TMapaResumo>("TMapaResumo");
    ASSERT_TRUE(tela);
    // Record 1 has to be current, so that Next has a row to go to and NMAPA can tell a refused
    // move from an accepted one.
    tela->tbl_mapa->First();
    tela->caderno_mapa->SetActivePage(1);
    vcl::TDBEdit* bruta = tela->Edits.value(QStringLiteral("VendaBruta"));
    bruta->setFocus();
    // The selection makes 999 replace the old amount instead of joining it. Tab then leaves the
    // field without posting the record.
    bruta->selectAll();
    typeKeys(bruta, QStringLiteral("999{Tab}"));
    dialogs.answer(QStringLiteral("Descarta as alterações do Mapa Diário ?"), vcl::mrNo);
    QTest::mouseClick(tela->nav_pedd->Buttons(vcl::nbNext), Qt::LeftButton);
    EXPECT_EQ(tela->tbl_mapa->FieldByName(QStringLiteral("NMAPA")).AsInteger(), 1);
    EXPECT_EQ(tela->tbl_mapa->State(), bde::DataSetState::Edit);
    dialogs.answer(QStringLiteral("Descarta as alterações do Mapa Diário ?"), vcl::mrNo);
    // The return value tells whether the page changed: false after No, true after Yes.
    EXPECT_FALSE(tela->caderno_mapa->SetActivePage(0, false));
    dialogs.answer(QStringLiteral("Descarta as alterações do Mapa Diário ?"), vcl::mrYes);
    EXPECT_TRUE(tela->caderno_mapa->SetActivePage(0, false));
    // Column 5 is VendaBruta: the stored 1500 has survived the 999 typed over it.
    EXPECT_EQ(mapas().value(0).value(5), QVariant(1500.0));
    // Deleting asks too.
    tela->caderno_mapa->SetActivePage(1);
    // The discard has ended the edit, so the deletion question is the one answered here.
    dialogs.answer(QStringLiteral("Confirma exclusão do Mapa Diário ?"), vcl::mrYes);
    clica(tela, "bbtn_exclui");
    EXPECT_EQ(mapas().size(), 1);
    tela->Close();
}

} // namespace unidade_automapatest
