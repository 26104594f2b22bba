// The cheque entry of a sale's installments and the small sale dialogs, driven as the operator uses them.
#include "counter/DialogosVenda.h"
#include "core/AdministracaoFixture.h"
#include "counter/LancaCheques.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using testsupport::typeKeys;

namespace {

// Drives the sale's cheque entry and small dialogs through mouse clicks, typed keys and dataset
// calls. Each test builds a dialog, registers with quandoAbrir the script to run once it opens,
// and only then calls ShowModal, which returns when the script has closed the dialog. The cheque
// dialog shares the fixture's parcelas cursor, so moving that cursor picks the installment a
// cheque belongs to. Message boxes are answered from the dialogs member, and results are read from
// the tables or the dialog's fields.
class DialogosVendaTest : public testsupport::AdministracaoFixture {
protected:
    void SetUp() override {
        // The base fixture goes first: the rows below are inserted through f, which comes from it.
        AdministracaoFixture::SetUp();
        linha(f->wwtbl_bancos, {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}});
        linha(f->wwtbl_bancos, {{"CODIGO", "104"}, {"NOME", "CAIXA"}});
        const double valores[] = {25.0, 25.0, 25.0, 25.0};
        // Four installments of 25.00 make sale 7 worth 100.00, due on the 10th of March to June
        // 2024, with COD_PARC 0, 30, 60 and 90.
        for (int i = 0; i < 4; ++i)
            linha(f->tbl_ctareceb, {{"CONTROLE", 7},
                                    {"DOCUMENTO", QStringLiteral("000007/%1").arg(i + 1)},
                                    {"VENCTO", QDate(2024, 3, 10).addMonths(i)},
                                    {"VALOR", valores[i]},
                                    {"COD_PARC", 30 * i}});
        // An installment of another sale, outside the range set below; if it were counted, the
        // installments would total 140.00.
        linha(f->tbl_ctareceb, {{"CONTROLE", 8}, {"DOCUMENTO", "000008/1"}, {"VALOR", 40.0}});
        parcelas = f->tbl_ctareceb;
        // The range limits CONTROLE, the first field of this index, so the index is set before it.
        // Within sale 7 the rows then run by DOCUMENTO, from 000007/1 to 000007/4.
        parcelas->SetIndexFieldNames("CONTROLE;DOCUMENTO");
        parcelas->SetRange({7}, {7});
        parcelas->First();
    }

    // The cheques of the table as "DOCUMENTO NUMERO VENCTO VALOR BANCO".
    QStringList cheques() {
        // A table object of its own, so reading leaves the dialog's cursor where it was. No range
        // is set: cheques of any sale would show up in the list.
        bde::Table t;
        t.SetTableName("Cheques.db");
        t.Open();
        t.SetIndexName("CONTROLE;DOCUMENTO");
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << QStringList{t.FieldByName("DOCUMENTO").AsString(), t.FieldByName("NUMERO").AsString(),
                               t.FieldByName("VENCTO").AsString(), t.FieldByName("VALOR").AsString(),
                               t.FieldByName("BANCO").AsString()}
                       .join(' ');
        return out;
    }

    counter::TFLancaCheques2* abreCheques() {
        auto* d = new counter::TFLancaCheques2(f.get());
        // The caller deletes the dialog, while the dataset handed over here stays the fixture's.
        d->src_Vencimentos->SetDataSet(parcelas);
        return d;
    }

    // What the bank cell leaves in the row when a bank is picked in it.
    static void escolheBanco(counter::TFLancaCheques2& d, const QString& banco) {
        d.Cheques->FieldByName("BANCO").SetValue(banco);
    }

    testsupport::ScriptedDialogs dialogs;
    bde::Table* parcelas = nullptr;
};

// The first installment's cheque, numbered 1001, is repeated for the installments without cheques with
// the next numbers; the installment that already has one is skipped and takes no number.
TEST_F(DialogosVendaTest, LancarChequesNumeraPulandoParcelaComCheque) {
    // Queued ahead of time because the first click on BitBtn1 comes while there is no cheque to
    // repeat.
    dialogs.answer("Informe o Cheque do Primeiro Vencimento!", vcl::mrOk);
    auto* d = abreCheques();
    quandoAbrir<counter::TFLancaCheques2>([&](counter::TFLancaCheques2& c) {
        EXPECT_EQ(testsupport::focusName(), "GridCheques");
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);

        // First installment: a cheque whose due date and value come from the installment.
        c.Cheques->Append();
        escolheBanco(c, "CAIXA");
        c.Cheques->FieldByName("AG").SetValue("0123");
        c.Cheques->FieldByName("NUMERO").SetValue(1001);
        c.Cheques->FieldByName("TITULAR").SetValue("JOSE DA SILVA");
        c.Cheques->Post();
        // Third installment: its own cheque, of another bank.
        parcelas->Next();
        // Two steps lead from 000007/1 to 000007/3, leaving 000007/2 without a cheque.
        parcelas->Next();
        c.Cheques->Append();
        // 20.00 in place of the installment's 25.00 makes the cheques 25 + 25 + 20 + 25 = 95.00,
        // which brings up the question on closing.
        c.Cheques->FieldByName("VALOR").SetValue(20.0);
        escolheBanco(c, "BANCO DO BRASIL");
        c.Cheques->FieldByName("NUMERO").SetValue(5555);
        c.Cheques->Post();
        parcelas->First();

        // 000007/2 gets 1002, 000007/3 keeps 5555, and 000007/4 gets 1003, not 1004.
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(cheques(),
                  (QStringList{"000007/1 1001 10/03/2024 25 CAIXA", "000007/2 1002 10/04/2024 25 CAIXA",
                               "000007/3 5555 10/05/2024 20 BANCO DO BRASIL",
                               "000007/4 1003 10/06/2024 25 CAIXA"}));
        dialogs.answer(
            "Totais Não Conferem!\r\rVencimentos: R$100,00\rCheques: R$95,00\r\rDeseja Continuar ?",
            vcl::mrNo);
        QTest::mouseClick(c.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(c.isVisible()) << "No stays";
        // The totals still differ, so the second click asks again; this time Yes lets the dialog
        // close.
        dialogs.answer(vcl::mrYes);
        QTest::mouseClick(c.OKBtn, Qt::LeftButton);
    });
    d->ShowModal();
    // The notice, the No and the Yes must all have been used up.
    EXPECT_EQ(dialogs.pending(), 0);
    delete d;
}

// Cheques that add up to the installments close without a question; the other sale's cheques do not count.
TEST_F(DialogosVendaTest, TotaisQueConferemFechamSemPergunta) {
    auto* d = abreCheques();
    quandoAbrir<counter::TFLancaCheques2>([&](counter::TFLancaCheques2& c) {
        // No VALOR is set, so the cheque takes the installment's 25.00; BitBtn1 then fills the
        // other three, and 4 x 25.00 matches the 100.00 due.
        c.Cheques->Append();
        escolheBanco(c, "CAIXA");
        c.Cheques->FieldByName("NUMERO").SetValue(10);
        c.Cheques->Post();
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        QTest::mouseClick(c.OKBtn, Qt::LeftButton);
    });
    d->ShowModal();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    delete d;
}

TEST_F(DialogosVendaTest, ConfirmaValorECarne) {
    auto& confirma = *new counter::TFConfirma(f.get());
    confirma.Valor->setText("R$ 12,50");
    quandoAbrir<counter::TFConfirma>(
        [](counter::TFConfirma& c) { QTest::mouseClick(c.BtnContinuar, Qt::LeftButton); });
    confirma.ShowModal();
    EXPECT_TRUE(confirma.ValorConfirmado);
    // The same instance is shown again after a confirmation, so Esc has to leave ValorConfirmado
    // false despite the earlier true.
    quandoAbrir<counter::TFConfirma>([](counter::TFConfirma& c) { typeKeys(c.BtnContinuar, "{Esc}"); });
    confirma.ShowModal();
    EXPECT_FALSE(confirma.ValorConfirmado);

    auto& carne = *new counter::TConfiguraCarne(f.get());
    quandoAbrir<counter::TConfiguraCarne>([](counter::TConfiguraCarne& c) {
        EXPECT_EQ(c.Vias->Value(), 1);
        // With the initial 1 selected, the typed 3 replaces it instead of joining it.
        c.Vias->selectAll();
        typeKeys(c.Vias, "3");
        QTest::mouseClick(c.Assinatura, Qt::LeftButton);
        QTest::mouseClick(c.BtnContinuar, Qt::LeftButton);
    });
    carne.ShowModal();
    EXPECT_EQ(carne.ViasCarne, 3);
    EXPECT_TRUE(carne.AssinaturaCarne);
}

// The remarks are edited on the customer's row and posted when the dialog closes.
TEST_F(DialogosVendaTest, ObservacoesDoClienteGravamAoFechar) {
    linha(f->Clientes, {{"CODIGO", "000001"}, {"NOME", "JOSE"}});
    // The customer was inserted through another table object, so this one is refreshed before it
    // moves to the row.
    f->wwtbl_clientes->Refresh();
    f->wwtbl_clientes->First();
    auto* obs = new counter::TFObservacoesCliente(f.get());
    quandoAbrir<counter::TFObservacoesCliente>([](counter::TFObservacoesCliente& o) {
        typeKeys(o.DBMemo1, "PAGA EM DIA");
        QTest::mouseClick(o.BitBtn1, Qt::LeftButton);
    });
    obs->ShowModal();
    // Browse state shows the edit was finished by the closing, not left pending on the row.
    EXPECT_EQ(f->wwtbl_clientes->State(), bde::DataSetState::Browse);
    ASSERT_TRUE(f->Clientes->Locate("CODIGO", {"000001"}));
    // Read back through the other table object, so the check sees what was stored and not the
    // dialog's own buffer.
    f->Clientes->Refresh();
    EXPECT_EQ(f->Clientes->FieldByName("OBS_GERAL").AsString(), "PAGA EM DIA");
}

TEST_F(DialogosVendaTest, CaixaFechadoFechaComUmClique) {
    auto* cx = new counter::TFCaixaFechado(f.get());
    quandoAbrir<counter::TFCaixaFechado>([](counter::TFCaixaFechado& c) {
        EXPECT_EQ(c.Label1->text(), "Caixa Fechado");
        EXPECT_GT(c.Label3->height(), 0);
        // The click lands on a label, not a button; ShowModal returns only if that closes the
        // dialog.
        QTest::mouseClick(c.Label2, Qt::LeftButton);
    });
    cx->ShowModal();
}

} // namespace
