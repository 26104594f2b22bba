// The Urano counter screen driven by keys over the emulated Urano printer reached through IMP32: what the
// library receives (port, amounts in cents, quantities as "001,000", the closing's steps in order, the
// receipts) and, after each sale or refusal, the tables, the paper roll and the printer's memory agreeing.
#include "BalcaoEdicaoFixture.h"

#include "counter/BuscaCupom.h"
#include "counter/EtapasDaQueda.h"
#include "editions/counter/UranoVend.h"
#include "platform/ecf/EmuladoImp32.h"
#include "support/CaseName.h"
#include "support/Child.h"
#include "support/Modal.h"
#include "support/conferencia/ConfereDia.h"

#include <QMap>
#include <QProcess>

#include <csignal>

namespace balcaoedicaotest {

namespace {

using testsupport::focusName;

// The emulated library with its calls written down; a code queued for a function answers its next call
// in place of the printer.
class Imp32Anotado : public ecf::EmuladoImp32 {
public:
    using EmuladoImp32::EmuladoImp32;
    QStringList chamadas;
    QMap<QString, int> recusas;

    int IniciaImpressora(const QByteArray& porta) override {
        return anota("IniciaImpressora", {porta}, [&] { return EmuladoImp32::IniciaImpressora(porta); });
    }
    int ImprimeCabecalho() override {
        return anota("ImprimeCabecalho", {}, [&] { return EmuladoImp32::ImprimeCabecalho(); });
    }
    int VendaItem(const QByteArray& c, const QByteArray& d, const QByteArray& q, const QByteArray& p,
                  const QByteArray& a, const QByteArray& u, const QByteArray& t) override {
        return anota("VendaItem", {c, d, q, p, a, u, t}, [&] { return EmuladoImp32::VendaItem(c, d, q, p, a, u, t); });
    }
    int DescontoItem(const QByteArray& t, const QByteArray& x, const QByteArray& v) override {
        return anota("DescontoItem", {t, x, v}, [&] { return EmuladoImp32::DescontoItem(t, x, v); });
    }
    int AcrescSubTotal(const QByteArray& t, const QByteArray& x, const QByteArray& v) override {
        return anota("AcrescSubTotal", {t, x, v}, [&] { return EmuladoImp32::AcrescSubTotal(t, x, v); });
    }
    int Pagamento(const QByteArray& f, const QByteArray& v) override {
        return anota("Pagamento", {f, v}, [&] { return EmuladoImp32::Pagamento(f, v); });
    }
    int MensagemPromocional(const QByteArray& t, const QByteArray& m) override {
        mensagem = QString::fromLatin1(m);
        return anota("MensagemPromocional", {t}, [&] { return EmuladoImp32::MensagemPromocional(t, m); });
    }
    int FinalizaVenda(const QByteArray& t, const QByteArray& x) override {
        return anota("FinalizaVenda", {t, x}, [&] { return EmuladoImp32::FinalizaVenda(t, x); });
    }
    int CancelaCupom(const QByteArray& t) override {
        return anota("CancelaCupom", {t}, [&] { return EmuladoImp32::CancelaCupom(t); });
    }
    int AvancoLinha(int e, int l) override {
        return anota("AvancoLinha", {QByteArray::number(e), QByteArray::number(l)},
                     [&] { return EmuladoImp32::AvancoLinha(e, l); });
    }
    int IniciaCupomNFiscal() override {
        return anota("IniciaCupomNFiscal", {}, [&] { return EmuladoImp32::IniciaCupomNFiscal(); });
    }
    int ImprimeLinhaNFiscal(const QByteArray& t) override {
        return anota("ImprimeLinhaNFiscal", {}, [&] { return EmuladoImp32::ImprimeLinhaNFiscal(t); });
    }
    int FimCupomNFiscal() override {
        return anota("FimCupomNFiscal", {}, [&] { return EmuladoImp32::FimCupomNFiscal(); });
    }
    QString mensagem;

private:
    template <class F>
    int anota(const QString& nome, const QList<QByteArray>& args, F&& chamada) {
        QStringList a;
        for (const QByteArray& b : args)
            a << QString::fromLatin1(b);
        chamadas << nome + QLatin1Char('(') + a.join(QLatin1Char(';')) + QLatin1Char(')');
        if (recusas.contains(nome)) return recusas.take(nome);
        return chamada();
    }
};

class UranoVendTest : public BalcaoEdicaoFixture {
protected:
    void SetUp() override {
        BalcaoEdicaoFixture::SetUp();
        imp = std::make_unique<Imp32Anotado>(libs->impressora);
        ecf::Bibliotecas b = libs->conjunto();
        b.imp32 = imp.get();
        ecf::DefineBibliotecasDoPrograma(b);
        parametros({{"IMPRESSORA", "Urano"}, {"IF_PORTA", 0}, {"ZERO", false}});
        // The printer's rates as the Urano set-up screen loads them; the products' codes point at them.
        ASSERT_EQ(imp->IniciaImpressora("COM1"), 0);
        ASSERT_EQ(imp->CarregaTabAliq("06", "0700"), 0);
        ASSERT_EQ(imp->CarregaTabAliq("07", "1800"), 0);
        imp->chamadas.clear();
        codigoNaImpressora("000123", "06");
        codigoNaImpressora("000777", "07");
        codigoNaImpressora("001234", "II");
    }
    void TearDown() override {
        BalcaoEdicaoFixture::TearDown();
        imp.reset();
    }
    void codigoNaImpressora(const QString& produto, const QString& codigo) {
        bde::Table* t = f->tbl_prdtrib;
        ASSERT_TRUE(t->Locate(QStringLiteral("COD_PROD"), {produto}));
        t->Edit();
        t->FieldByName(QStringLiteral("COD_STRIB")).SetAsString(codigo);
        t->Post();
    }
    void abreUrano() {
        tela = new editions::TVenda_Urano(nullptr);
        tela->FormCreate();
        tela->wwtbl_venditem->Open();
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    // The calls of `funcao` since the last look.
    QStringList de(const QString& funcao) const {
        QStringList r;
        for (const QString& c : imp->chamadas)
            if (c.startsWith(funcao + QLatin1Char('('))) r << c;
        return r;
    }
    QStringList nomes() const {
        QStringList r;
        for (const QString& c : imp->chamadas)
            r << c.section(QLatin1Char('('), 0, 0);
        return r;
    }
    // The closing page from the empty product field: discount or surcharge percent, customer, seller 12,
    // payment form, amount paid (empty: as offered), then "&Finalizar Cupom".
    void fecha(const QString& cliente = {}, const QString& forma = {}, const QString& pago = {},
               const QString& desconto = {}, const QString& acrescimo = {}) {
        teclas(tela->Edit_Produto, "{F3}");
        ASSERT_EQ(focusName(), "DBEdit_DescPerc");
        if (!desconto.isEmpty()) {
            digita(tela->DBEdit_DescPerc, desconto + "{Enter}");
        } else {
            digita(tela->DBEdit_DescPerc, "{Enter}");
            digita(tela->DBEdit_DescVlr, "{Enter}");
            if (!acrescimo.isEmpty()) digita(tela->DBEdit_AcrPerc, acrescimo + "{Enter}");
        }
        if (!pago.isEmpty()) {
            enterAte(tela->DBEdit_vlrPago);
            tela->DBEdit_vlrPago->selectAll();
            digita(tela->DBEdit_vlrPago, pago + "{Enter}");
        }
        enterAte(tela->Cliente1);
        digita(tela->Cliente1, cliente + "{Enter}");
        digita(tela->wwDBLCD_vendedor, "12{Enter}");
        if (!forma.isEmpty()) {
            tela->wwDBLCD_formapagto->selectAll();
            digita(tela->wwDBLCD_formapagto, forma + "{Enter}");
            QApplication::processEvents();
            ASSERT_EQ(focusName(), "wwDBGrid2");
            teclas(tela->wwDBGrid2, "{Tab}");
        } else {
            digita(tela->wwDBLCD_formapagto, "{Enter}");
        }
        ASSERT_EQ(focusName(), "BBtn_fechar2");
        teclas(tela->BBtn_fechar2, "{Enter}");
    }
    QString nota() { return cab("NRO_NOTA").toString(); }

    std::unique_ptr<Imp32Anotado> imp;
};

// The port by IF_PORTA (0 COM1, 1 COM2, anything else none) and no rates read: the screen is ready for F5
// whatever the printer holds.
TEST_F(UranoVendTest, PortaPeloParametro) {
    const struct {
        QVariant porta;
        QStringList chamadas;
    } casos[] = {{0, {"IniciaImpressora(COM1)"}},
                 {1, {"IniciaImpressora(COM2)"}},
                 {2, {}},
                 {QVariant(), {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porta.toString().toStdString());
        parametros({{"IF_PORTA", c.porta}});
        imp->chamadas.clear();
        abreUrano();
        EXPECT_EQ(imp->chamadas, c.chamadas);
        EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
        EXPECT_FALSE(tela->PAviso->isVisible());
        EXPECT_EQ(focusName(), "Bbtn_abrir");
        tela->hide();
        delete tela;
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A cash sale as the cashier types it: the coupon's number from register "40", each item sent before it is
// recorded (quantity "1" offered, one unit as 001,000, price in cents, the product's printer code and unit),
// the total stored as the printer printed it (2,98 for 1,5 x 1,99); 1250 paid goes as 125000 under the form shown, with no discount or
// surcharge step (1250 paid shows as 1.250,00), the seller line and promotional message after it; the tables,
// roll and memory agree.
TEST_F(UranoVendTest, VendaAVista) {
    abreUrano();
    teclas(tela->Bbtn_abrir, "{F5}");
    libs->impressora.sincroniza();
    EXPECT_EQ(nota().toInt(), libs->impressora.cooDocumento());
    EXPECT_EQ(tela->lbl_cupom->text(), "Cupom " + nota());
    teclas(tela->Edit_Produto, "000123{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(tela->Edit1->text(), "1");
    teclas(tela->Edit1, "{Enter}");
    if (tela->Bbtn_registra->isEnabled()) QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    item("000777", "1,5");
    EXPECT_EQ(de("VendaItem"), (QStringList{"VendaItem(000123;ARROZ 5KG;001,000;1250;06;UN;0)",
                                            "VendaItem(000777;SABAO EM BARRA;001,500;199;07;UN;0)"}));
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 1,5 1,99 2,98"}));
    EXPECT_EQ(itensImpressora().size(), 2);
    imp->chamadas.clear();
    fecha({}, {}, "1250");
    ocioso();
    EXPECT_EQ(nomes(), (QStringList{"Pagamento", "MensagemPromocional", "FinalizaVenda", "AvancoLinha"}));
    EXPECT_EQ(imp->chamadas.value(0), "Pagamento(A VISTA;125000)");
    EXPECT_EQ(imp->chamadas.value(2), "FinalizaVenda(0;)");
    EXPECT_EQ(imp->chamadas.value(3), "AvancoLinha(0;6)");
    EXPECT_TRUE(imp->mensagem.endsWith(" OBRIGADO PELA PREFERENCIA")) << imp->mensagem.toStdString();
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 15.48);
    // The products' value as printed too: the Urano mapa's gross sales are the sales' TOT_PROD.
    EXPECT_DOUBLE_EQ(cab("TOT_PROD").toDouble(), 15.48);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 1234.52);
    confere();
}

// The quantity as the cashier types it goes to the printer as its text: three decimals, at least three
// integer digits, the decimal comma and no thousands point; the coupon then agrees with the sale.
TEST_F(UranoVendTest, QuantidadeNoTextoDaImpressora) {
    const struct {
        const char* digitada;
        const char* enviada;
    } casos[] = {{"1", "001,000"}, {"12,5", "012,500"}, {"0,25", "000,250"}, {"1000", "1000,000"}};
    abreUrano();
    teclas(tela->Bbtn_abrir, "{F5}");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        imp->chamadas.clear();
        item("000777", c.digitada);
        EXPECT_EQ(
            de("VendaItem"),
            QStringList{QStringLiteral("VendaItem(000777;SABAO EM BARRA;%1;199;07;UN;0)").arg(c.enviada)});
    }
    EXPECT_EQ(itensImpressora().size(), 4);
    fecha();
    ocioso();
    confere();
}

// Discount and surcharge on the printer in cents, before the payment; the sale keeps what the coupon shows.
TEST_F(UranoVendTest, DescontoEAcrescimo) {
    const struct {
        const char* desconto;
        const char* acrescimo;
        const char* chamada;
        double total;
    } casos[] = {{"10", "", "DescontoItem(0;Desconto;250)", 22.5}, {"", "10", "AcrescSubTotal(0;Acrescimo;250)", 27.5}};
    abreUrano();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chamada);
        teclas(tela->Bbtn_abrir, "{F5}");
        item("000123", "2");
        imp->chamadas.clear();
        fecha({}, {}, {}, c.desconto, c.acrescimo);
        ocioso();
        EXPECT_EQ(imp->chamadas.value(0), c.chamada);
        EXPECT_EQ(nomes().mid(1), (QStringList{"Pagamento", "MensagemPromocional", "FinalizaVenda", "AvancoLinha"}));
        EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), c.total);
    }
    confere();
}

// A credit sale with customer 15 and three titles: the customer block, the payment form and installments in
// the message cut at 254, the total paid under the form's name, then one whole receipt per title after the coupon ended.
TEST_F(UranoVendTest, APrazoComRecibos) {
    ajuste("EmiteParc", true);
    abreUrano();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("000123", "8");
    imp->chamadas.clear();
    fecha("15", "003060");
    ocioso();
    EXPECT_EQ(nomes(), (QStringList{"Pagamento", "MensagemPromocional", "FinalizaVenda", "IniciaCupomNFiscal",
                                    "ImprimeLinhaNFiscal", "FimCupomNFiscal", "IniciaCupomNFiscal",
                                    "ImprimeLinhaNFiscal", "FimCupomNFiscal", "IniciaCupomNFiscal",
                                    "ImprimeLinhaNFiscal", "FimCupomNFiscal", "AvancoLinha"}));
    EXPECT_EQ(imp->chamadas.value(0), "Pagamento(ENTRADA 30 60;10000)");
    EXPECT_TRUE(imp->mensagem.startsWith("Nome....: JOSE DA SILVA")) << imp->mensagem.toStdString();
    EXPECT_TRUE(imp->mensagem.contains(" Endereco: ")) << imp->mensagem.toStdString();
    EXPECT_TRUE(imp->mensagem.contains("Pgto: ENTRADA 30 60")) << imp->mensagem.toStdString();
    EXPECT_TRUE(imp->mensagem.contains("Venc.: 15/03")) << imp->mensagem.toStdString();
    // The block, the form, the three installments and the signature pass 254 characters: cut there.
    EXPECT_EQ(imp->mensagem.size(), 254) << imp->mensagem.toStdString();
    EXPECT_EQ(FechamentoFixture::titulos().size(), 3);
    confere();
}

// Each refusal leaves sale and coupon alike: a product without a printer code sends nothing (never another
// product's), a code the printer has no rate for and a short stock record nothing, "Cancela Itens" is
// refused with the item kept, a refused end of coupon leaves the sale open and unposted and the retry sends
// only what the printer had not taken, a refused cancellation cancels nothing in the tables.
TEST_F(UranoVendTest, RecusasDeixamVendaECupomIguais) {
    parametros({{"ESTQ_NEGAT", "Não"}});
    estoqueInicial("000123", 100);
    estoqueInicial("000777", 100);
    estoqueInicial("000888", 100);
    estoqueInicial("001234", 1);
    codigoNaImpressora("000777", "09"); // no rate in slot 9
    abreUrano();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("000123", "1");
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("000888", "1");
    dialogs.answer(vcl::mrOk);
    item("000777", "1");
    EXPECT_TRUE(dialogs.texts().last().startsWith("Erro! Retorno: ")) << dialogs.texts().join('|').toStdString();
    // Short stock is refused before anything reaches the printer.
    teclas(tela->Edit_Produto, "001234{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    tela->Edit1->selectAll();
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    dialogs.answer("Não há Quantidade suficiente em Estoque para esta Venda", vcl::mrOk);
    teclas(tela->Edit1, "2{Enter}");
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_EQ(de("VendaItem").size(), 2); // 123 and the refused 777
    tela->Edit1->selectAll();
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    teclas(tela->Edit1, "1{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(de("VendaItem").value(2), "VendaItem(001234;QUEIJO COLONIAL;001,000;1000;II;KG;0)");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 001234 1 10 10"}));
    EXPECT_EQ(itensImpressora().size(), 2);

    dialogs.answer(vcl::mrOk);
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    // What can be done while the coupon is open: finish it, then cancel it ("Cancela Último" is off now).
    EXPECT_EQ(dialogs.texts().last(),
              "A impressora Urano não cancela itens: o item continua no cupom e na venda. Para desfazê-lo, "
              "finalize o cupom e depois cancele-o com \"Cancela Último\".");
    EXPECT_FALSE(tela->Bbtn_cancelacupom->isEnabled());
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 001234 1 10 10"}));

    imp->recusas["FinalizaVenda"] = 7;
    dialogs.answer("Erro! Retorno: 7", vcl::mrOk);
    imp->chamadas.clear();
    fecha();
    EXPECT_TRUE(tela->CupomAberto);
    EXPECT_EQ(linhas("TBLCAIXA.DB", {}, {"VALOR"}, "KALMIRO").size(), 0);
    EXPECT_EQ(nomes(), (QStringList{"Pagamento", "MensagemPromocional", "FinalizaVenda", "AvancoLinha"}));
    imp->chamadas.clear();
    QApplication::processEvents();
    teclas(tela->BBtn_fechar2, "{Enter}");
    ocioso();
    EXPECT_EQ(nomes(), (QStringList{"FinalizaVenda", "AvancoLinha"}));
    confere();

    imp->recusas["CancelaCupom"] = 9;
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    dialogs.answer("Erro! Retorno: 9", vcl::mrOk);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_NE(cab("OBSERV1").toString(), "Canc.");
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    EXPECT_EQ(estoque("000123").value(0), "100");
    EXPECT_EQ(estoque("001234").value(0), "1");
    EXPECT_EQ(dialogs.pending(), 0);
    confere();
}

// "Nota Fiscal" of "&Emitir" goes to the standard nota screen with the coupon picked in the standard's search
// (its number and control); the minimised Urano screen comes back when that screen closes.
TEST_F(UranoVendTest, NotaFiscalNaTelaPadraoEAVolta) {
    ajuste("CupomNota", true);
    QString recebido;
    QPointer<vcl::TForm> telaNota;
    core::RegisterForm(QStringLiteral("TVenda_devol"), [&](QWidget* owner) {
        core::TT_Inicial& m = *core::T_Inicial;
        recebido = QStringLiteral("%1 %2 %3").arg(m.CupomParaNota).arg(m.CupomEscolhido).arg(m.CupomControle);
        telaNota = new vcl::TForm(owner);
        telaNota->setAttribute(Qt::WA_DeleteOnClose);
        return telaNota.data();
    });
    abreUrano();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("000123", "1");
    fecha();
    ocioso();
    tela->CBEscolha->setCurrentIndex(0);
    testsupport::quandoAbrirModal<counter::TFBuscaCupom>(
        [](counter::TFBuscaCupom& b) { QTest::mouseClick(b.BitBtn1, Qt::LeftButton); });
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    core::UnregisterForm(QStringLiteral("TVenda_devol"));
    EXPECT_EQ(recebido, "1 " + nota() + " " + cab("CONTROLE").toString());
    EXPECT_EQ(tela->WindowState(), vcl::wsMinimized);
    ASSERT_TRUE(telaNota);
    telaNota->Close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tela->WindowState(), vcl::wsMaximized);
}

// The library of a program that is killed (SIGKILL, as a power cut) right after the printer took the
// call `passo` for the `vez`-th time.
class Imp32QueMorre : public ecf::EmuladoImp32 {
public:
    Imp32QueMorre(ecf::ImpressoraEmulada& ecf, const QString& passo, int vez)
        : EmuladoImp32(ecf), m_passo(passo), m_vez(vez) {}
    int VendaItem(const QByteArray& c, const QByteArray& d, const QByteArray& q, const QByteArray& p,
                  const QByteArray& a, const QByteArray& u, const QByteArray& t) override {
        return depois(QStringLiteral("VendaItem"), EmuladoImp32::VendaItem(c, d, q, p, a, u, t));
    }
    int FinalizaVenda(const QByteArray& t, const QByteArray& x) override {
        return depois(QStringLiteral("FinalizaVenda"), EmuladoImp32::FinalizaVenda(t, x));
    }

private:
    int depois(const QString& passo, int r) {
        if (r == 0 && passo == m_passo && ++m_feitas == m_vez) std::raise(SIGKILL);
        return r;
    }
    QString m_passo;
    int m_vez;
    int m_feitas = 0;
};

} // namespace

// A credit sale of 123 x 2 and 777 x 1 to customer 15 in the form 003060 on the Urano screen; the child dies
// right after the printer took the second item ("VendaItem") or ended the coupon ("FinalizaVenda").
VALDORA_CHILD(urano_morre) {
    const QString passo = args.value(0);
    vendabalcaotest::TodasAsCaixas caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    Imp32QueMorre imp(libs.impressora, passo, passo == QLatin1String("VendaItem") ? 2 : 1);
    ecf::Bibliotecas b = libs.conjunto();
    b.imp32 = &imp;
    ecf::DefineBibliotecasDoPrograma(b);
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    auto* tela = new editions::TVenda_Urano(nullptr);
    vendabalcaotest::queda::AbreCupomNoFilho(tela);
    vendabalcaotest::queda::registra(tela, QStringLiteral("000123"), QStringLiteral("2"));
    vendabalcaotest::queda::registra(tela, QStringLiteral("000777"), QStringLiteral("1"));
    tela->Edit_Produto->clear();
    tela->EditVlrEnter();
    vendabalcaotest::queda::APrazoPelosHandlers(tela);
    tela->BBtn_fechar2->setEnabled(true);
    tela->BBtn_fechar2Click();
    return 3;
}

namespace {

class QuedaUranoTest : public UranoVendTest, public ::testing::WithParamInterface<const char*> {};

// Killed after the printer took an item, the sale goes on at the next opening with that item (the cashier,
// with the paper in front of them, says it was printed) and closes; killed after the printer ended the coupon,
// the next opening posts the sale once (its titles, no second coupon). Then the day agrees with the printer.
TEST_P(QuedaUranoTest, VendaEImpressoraConcordamNaVolta) {
    const bool noItem = QLatin1String(GetParam()) == QLatin1String("VendaItem");
    std::unique_ptr<QProcess> filho(testsupport::startChild("urano_morre", {QLatin1String(GetParam())}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();

    vendabalcaotest::CaixaQueOlhaAImpressora caixas(libs->impressora);
    abreUrano();
    EXPECT_EQ(tela->CupomAberto, noItem) << caixas.textos.join('|').toStdString();
    if (noItem) {
        EXPECT_EQ(itensGravados().size(), 2) << caixas.textos.join('|').toStdString();
        fecha();
    } else {
        EXPECT_EQ(FechamentoFixture::titulos().size(), 3);
        teclas(tela->Bbtn_abrir, "{F5}");
        item("000777", "1");
        fecha();
    }
    EXPECT_FALSE(tela->CupomAberto) << caixas.textos.join('|').toStdString();
    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString() << "\ncaixas: "
                             << caixas.textos.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Passos, QuedaUranoTest, ::testing::Values("VendaItem", "FinalizaVenda"),
                         testsupport::caseNames([](const char* e) { return e; }));

} // namespace

} // namespace balcaoedicaotest
