// Item and coupon cancellation as the cashier does them: the item-number box, the coupon in progress and
// the last coupon after its closing, a refusal by the printer, and two workstations each cancelling its own.
#include "VendaFechadaFixture.h"

#include "platform/rtl/Format.h"
#include "printers/Impfisc.h"

#include <QFrame>

namespace vendabalcaotest {

namespace {

using testsupport::focusName;

class CancelamentoTest : public VendaFechadaFixture {
protected:
    int controleAtual() { return tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger(); }
    void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The screen shown with one sale of 12,50 closed on it; its control number.
    int vendaFechadaDe12e50(const QList<Parcela>& parcelas, int lancamento) {
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        const int controle = controleAtual();
        item("123");
        fechaNaImpressora(libs->impressora, 12.5);
        gravaFechamento(12.5, 0, parcelas, lancamento);
        return controle;
    }
    // The printer's cancelled items of the open coupon, by number.
    QList<int> itensCancelados() {
        libs->impressora.sincroniza();
        QList<int> r;
        for (int i = 0; i < libs->impressora.itens().size(); ++i)
            if (libs->impressora.itens()[i].cancelado) r << i + 1;
        return r;
    }
};

// Item 2 of three is cancelled through the box: the printer cancels it, its row stays marked as the printer
// prints it, the total drops by its 2,98 and the next item gets number 4. The box then offers 2 again.
TEST_F(CancelamentoTest, CancelaItemPeloNumero) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    item("777", "1.5");
    item("001234", "0,5");
    ASSERT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 32.98);
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    clica(tela->BBtn_cancelaUlt);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, "Item a Cancelar.");
    EXPECT_EQ(itensCancelados(), QList<int>{2});
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 2 12,5 25", "2 000777 1,5 1,99 2,98 C", "3 001234 0,5 10 5"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 30.0);
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_TRUE(tela->BBtn_cancelaUlt->isEnabled());

    item("777");
    EXPECT_EQ(itensGravados().last(), "4 000777 1 1,99 1,99");

    dialogs.cancelInput();
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 12, 1);
    dialogs.answer(vcl::mrOk); // the printer's refusal, shown by the component
    clica(tela->BBtn_cancelaUlt);
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[1].value, "2");
    EXPECT_EQ(tela->ItemCancelar, "2");
}

// A refusal keeps the row and the state of an item just refused; a text that is no number sends nothing;
// a number the sale has no row for is reported.
TEST_F(CancelamentoTest, CancelamentoDeItemRecusado) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    item("777");
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 12, 1);
    dialogs.input("2").answer(vcl::mrOk);
    clica(tela->BBtn_cancelaUlt);
    EXPECT_EQ(itensCancelados(), QList<int>{});
    EXPECT_EQ(itensGravados().size(), 2);
    EXPECT_FALSE(tela->BBtn_cancelaUlt->isEnabled()); // until the next item is registered
    EXPECT_EQ(focusName(), "Edit_Produto");

    item("001234");
    dialogs.input("dois").answer("'dois' não é um número inteiro válido.", vcl::mrOk);
    clica(tela->BBtn_cancelaUlt);
    EXPECT_EQ(itensCancelados(), QList<int>{});
    EXPECT_EQ(itensGravados().size(), 3);

    tela->ItemCancelar = "9";
    dialogs.answer("Item Não Encontrado!", vcl::mrOk);
    tela->Exclui_aleatorio();
    EXPECT_EQ(itensGravados().size(), 3);
    EXPECT_EQ(dialogs.pending(), 0);
}

// A coupon in progress is cancelled at once, without a question: the printer drops it, the sale is marked
// and the screen is ready for the next; an amount paid already typed moves nothing in the cash book.
TEST_F(CancelamentoTest, CupomEmAndamentoSemPergunta) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    const int controle = controleAtual();
    item("123");
    item("777");
    bde::Table& v = *tela->wwtbl_vendas;
    v.Edit();
    v.FieldByName("VLR_PAGO").SetAsFloat(20);
    EXPECT_EQ(tela->Bbtn_cancelacupom->text(), "&Cancela Venda");
    clica(tela->Bbtn_cancelacupom);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 1);
    EXPECT_EQ(campoDaVenda(controle, "OBSERV1").toString(), "Canc.");
    EXPECT_EQ(marcasDosItens(controle), (QStringList{"C", "C"}));
    EXPECT_EQ(tela->SituacaoCupom, "000001C");
    EXPECT_EQ(movimentosDeCaixa(), 0);
    EXPECT_FALSE(tela->CupomAberto);
    EXPECT_EQ(tela->ContaItens, 0);
    EXPECT_EQ(tela->Bbtn_cancelacupom->text(), "&Cancela Ultimo");
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
    EXPECT_TRUE(tela->bbtn_sair->isEnabled());
    EXPECT_EQ(focusName(), "Bbtn_abrir");
}

// The last coupon, a credit sale closed with a down payment of 20,00 and one installment: after the
// question the printer cancels it, the sale and its items are marked, its receivables, payment and
// history are gone, and the cash book loses the down payment; another sale's history stays.
TEST_F(CancelamentoTest, UltimoCupomDepoisDoFechamento) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    const int controle = controleAtual();
    item("123", "2");
    item("777");
    fechaNaImpressora(libs->impressora, 30);
    gravaFechamento(30, 3.01, {{0, QDate(2024, 3, 15), 20}, {30, QDate(2024, 4, 14), 6.99}}, 501);
    {
        bde::Table h;
        h.SetTableName("HistoPro.DB");
        h.Open();
        linha(&h, {{"COD_PRODUTO", "000123"}, {"CONTROLE", 77}, {"TIPO", "2"}});
    }
    ASSERT_EQ(linhasDoControle("CTARECEB.DB", controle), 2);
    ASSERT_EQ(linhasDoControle("PARCRECE.DB", controle), 1);
    ASSERT_EQ(linhasDoControle("HistoPro.DB", controle), 2);
    ASSERT_EQ(movimentosDeCaixa(), 1);
    ASSERT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 20);

    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrYes);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtConfirmation);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 1);
    QFile bobina(libs->impressora.arquivoBobina());
    ASSERT_TRUE(bobina.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bobina.readAll().contains("COMPROVANTE DE CANCELAMENTO"));
    EXPECT_EQ(campoDaVenda(controle, "OBSERV1").toString(), "Canc.");
    EXPECT_EQ(marcasDosItens(controle), (QStringList{"C", "C"}));
    EXPECT_EQ(linhasDoControle("CTARECEB.DB", controle), 0);
    EXPECT_EQ(linhasDoControle("PARCRECE.DB", controle), 0);
    EXPECT_EQ(linhasDoControle("HistoPro.DB", controle), 0);
    EXPECT_EQ(linhasDoControle("HistoPro.DB", 77), 1);
    EXPECT_EQ(movimentosDeCaixa(), 0);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 0);
    EXPECT_FALSE(tela->PMens->isVisible());
    EXPECT_EQ(focusName(), "Bbtn_abrir");
}

// A cash sale paid 50,00 with 4,50 change closed yesterday and cancelled today: the movement goes and the
// 45,50 come off yesterday's balance, where they were posted, and off the days carried after it.
TEST_F(CancelamentoTest, CaixaEstornadoNoDiaDaVenda) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "1", "45,50");
    fechaNaImpressora(libs->impressora, 50);
    gravaFechamento(50, 4.5, {}, 502);
    ASSERT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 45.5);
    win::Clock::setNow(QDateTime(QDate(2024, 3, 16), QTime(8, 0)));
    core::GravaMovCaixa(*f->wwTbl_MovCaixa, *f->wwTbl_PlanoCta, "X", QDate(2024, 3, 16), "0", "VB", {},
                        "1.1.01", "INCLUSAO", rtl::Currency::fromDouble(10), 3, 2024, 503);
    core::AtualizaSaldoCaixa("INCLUSAO", "1.1.01", "1.1.01", QDate(2024, 3, 16), QDate(2024, 3, 16),
                             rtl::Currency::fromDouble(10), rtl::Currency::fromDouble(10), *f->wwTbl_PlanoCta,
                             *f->wwtbl_parametros, *f->wwTbl_SldCaixa);
    ASSERT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 16)), 55.5);

    dialogs.answer(vcl::mrYes);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 0);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 16)), 10);
    EXPECT_EQ(movimentosDeCaixa(), 1);
}

// What leaves the last coupon as it is: the printer refusing the cancellation, No to the question, and a
// coupon that had a carnê printed (nothing is even sent to the printer).
TEST_F(CancelamentoTest, CancelamentoRecusadoNaoMudaNada) {
    const int controle = vendaFechadaDe12e50({}, 504);
    const auto intacta = [&] {
        EXPECT_TRUE(campoDaVenda(controle, "OBSERV1").toString().isEmpty());
        EXPECT_EQ(marcasDosItens(controle), QStringList{""});
        EXPECT_EQ(linhasDoControle("HistoPro.DB", controle), 1);
        EXPECT_EQ(movimentosDeCaixa(), 1);
        EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 12.5);
        libs->impressora.sincroniza();
        EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 0);
    };

    libs->impressora.simulaFalha(ecf::Falha::Recusa, 7, 1);
    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrYes).answer(vcl::mrOk);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_EQ(dialogs.pending(), 0);
    intacta();

    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrNo);
    clica(tela->Bbtn_cancelacupom);
    intacta();

    bde::Table& v = *tela->wwtbl_vendas;
    v.Edit();
    v.FieldByName("MOEDA").SetAsString("Carnê");
    v.Post();
    dialogs.answer("ATENÇÃO: Cupom Fiscal não pode ser Cancelado!\r", vcl::mrOk);
    clica(tela->Bbtn_cancelacupom);
    intacta();
    EXPECT_EQ(dialogs.pending(), 0);
}

// A workstation that has issued no coupon has nothing to cancel, even when another one has; the printer
// is not asked.
TEST_F(CancelamentoTest, MaquinaSemCupomNaoCancelaODeOutra) {
    linha(f->tbl_venddevo,
          {{"CONTROLE", 90}, {"NRO_NOTA", "000090"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 02"}});
    abreTela();
    dialogs.answer("Nenhum Cupom Fiscal desta máquina para Cancelar!", vcl::mrOk);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(campoDaVenda(90, "OBSERV1").toString().isEmpty());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 0);
}

// The reversal stops on a database error (here the cash account was taken out of the accounts plan): the
// error is shown and none of the sale's tables is changed, not even the marks made before the error.
TEST_F(CancelamentoTest, EstornoInterrompidoNaoGravaMetade) {
    const int controle = vendaFechadaDe12e50({{0, QDate(2024, 3, 15), 12.5}}, 505);
    ASSERT_TRUE(f->wwTbl_PlanoCta->Locate("CODIGO", {"1.1.01"}));
    f->wwTbl_PlanoCta->Delete();

    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrYes).answer(vcl::mrOk);
    clica(tela->Bbtn_cancelacupom);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[1].type, vcl::mtError);
    EXPECT_TRUE(campoDaVenda(controle, "OBSERV1").toString().isEmpty());
    EXPECT_EQ(marcasDosItens(controle), QStringList{""});
    EXPECT_EQ(linhasDoControle("CTARECEB.DB", controle), 1);
    EXPECT_EQ(linhasDoControle("PARCRECE.DB", controle), 1);
    EXPECT_EQ(linhasDoControle("HistoPro.DB", controle), 1);
    EXPECT_EQ(movimentosDeCaixa(), 1);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 12.5);
    EXPECT_FALSE(tela->SemTotalizar);
}

// Two workstations with a printer each close a coupon; the later sale in the shared table is the second
// one's. Each cancels its last coupon and touches only its own sale, rows and cash.
TEST_F(CancelamentoTest, DuasMaquinasCadaUmaOSeu) {
    ecf::BibliotecasEmuladas libs2(QStringLiteral("COM2"));
    printers::TPrgFisc* prg1 = f->PrgFisc1;
    printers::TPrgFisc prg2(libs2.conjunto());
    struct Maquina {
        QString nome;
        printers::TPrgFisc* prg;
        ecf::ImpressoraEmulada* ecf;
        int controle = 0;
    };
    // Whatever happens, the main form gets its own printer component back and the screen goes first.
    struct Sempre {
        std::function<void()> faz;
        ~Sempre() { faz(); }
    } restaura{[&] {
        if (tela) delete tela.data();
        f->PrgFisc1 = prg1;
    }};
    Maquina m1{"Máquina 01", prg1, &libs->impressora};
    Maquina m2{"Máquina 02", &prg2, &libs2.impressora};
    const auto naMaquina = [&](Maquina& m) {
        if (tela) delete tela.data();
        maquina(m.nome);
        f->PrgFisc1 = m.prg;
        abreTela();
    };
    const auto vende = [&](Maquina& m, const QString& preco, int lancamento) {
        naMaquina(m);
        teclas(tela->Bbtn_abrir, "{F5}");
        m.controle = controleAtual();
        item("123", "1", preco);
        fechaNaImpressora(*m.ecf);
        const double valor = rtl::StrToFloat(preco);
        gravaFechamento(valor, 0, {{0, QDate(2024, 3, 15), valor}}, lancamento);
    };
    vende(m1, "10,00", 601);
    vende(m2, "30,00", 602);
    ASSERT_GT(m2.controle, m1.controle);
    ASSERT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 40);

    naMaquina(m1);
    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrYes);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_EQ(campoDaVenda(m1.controle, "OBSERV1").toString(), "Canc.");
    EXPECT_TRUE(campoDaVenda(m2.controle, "OBSERV1").toString().isEmpty());
    EXPECT_EQ(linhasDoControle("CTARECEB.DB", m1.controle), 0);
    EXPECT_EQ(linhasDoControle("CTARECEB.DB", m2.controle), 1);
    EXPECT_EQ(linhasDoControle("HistoPro.DB", m2.controle), 1);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 30);
    libs2.impressora.sincroniza();
    EXPECT_EQ(libs2.impressora.totaisDia().cuponsCancelados, 0);

    naMaquina(m2);
    dialogs.answer("Cancelar Cupom Fiscal 000001 ?", vcl::mrYes);
    clica(tela->Bbtn_cancelacupom);
    EXPECT_EQ(campoDaVenda(m2.controle, "OBSERV1").toString(), "Canc.");
    EXPECT_EQ(linhasDoControle("CTARECEB.DB", m2.controle), 0);
    EXPECT_DOUBLE_EQ(saldoDoCaixa(QDate(2024, 3, 15)), 0);
    libs2.impressora.sincroniza();
    EXPECT_EQ(libs2.impressora.totaisDia().cuponsCancelados, 1);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().cuponsCancelados, 1);
}

} // namespace

} // namespace vendabalcaotest
