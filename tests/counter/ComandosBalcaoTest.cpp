// The smaller commands of the counter-sale screen: a coupon handed to the nota and bloqueto screens, the
// carnê on request, the down-payment receipt on each printer, the bloqueto printout, the drawer, the
// customer register, the voucher lists and the stock program.
#include "VendaBalcaoFixture.h"

#include "counter/BuscaCupom.h"
#include "counter/ComandosBalcao.h"
#include "counter/DialogosVenda.h"
#include "platform/ecf/Elgin.h"
#include "platform/vcl/DBGrid.h"
#include "platform/ecf/EmuladoElgin.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"
#include "support/CaseName.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QTextEdit>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

class ComandosBalcaoTest : public VendaBalcaoFixture {
protected:
    void TearDown() override {
        for (const char* classe : {"TCad_Clientes", "TVenda_devol", "TImpr_Bloquetos"})
            core::UnregisterForm(QLatin1String(classe));
        VendaBalcaoFixture::TearDown();
    }

    // A sale header of another kind or workstation, written straight to the table.
    void venda(int controle, const QString& numero, const QString& serie, const QString& cliente = {}) {
        linha(f->tbl_venddevo, {{"CONTROLE", controle},
                                {"NRO_NOTA", numero},
                                {"SER_NOTA", serie},
                                {"DT_EMISS", QDate(2024, 3, 14)},
                                {"NOME_CLI", cliente}});
    }
    // An installment of the coupon the screen stands on.
    void parcela(const QString& documento, int codParc, double valor, const QDate& vencto,
                 const QString& cliente = QStringLiteral("000015"),
                 const QString& nome = QStringLiteral("JOSE DA SILVA")) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName("CTARECEB.DB");
        t.Open();
        t.Append();
        t.FieldByName("CONTROLE").SetValue(tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger());
        t.FieldByName("NRO_NOTA").SetValue(tela->wwtbl_vendas->FieldByName("NRO_NOTA").AsString());
        t.FieldByName("SER_NOTA").SetValue("CF");
        t.FieldByName("DOCUMENTO").SetValue(documento);
        t.FieldByName("COD_PARC").SetValue(codParc);
        t.FieldByName("VALOR").SetValue(valor);
        t.FieldByName("VENCTO").SetValue(vencto);
        t.FieldByName("DAT_NOTA").SetValue(QDate(2024, 3, 15));
        t.FieldByName("COD_CLIENTE").SetValue(cliente);
        t.FieldByName("NOM_CLIENTE").SetValue(nome);
        if (codParc == 0) t.FieldByName("DT_PAGTO").SetValue(QDate(2024, 3, 15));
        t.Post();
        tela->wwtbl_ctasreceber->Refresh();
        tela->wwtbl_ctasreceber->First();
    }
    void cliente() {
        linha(f->wwtbl_clientes, {{"CODIGO", "000015"},
                                  {"NOME", "JOSE DA SILVA"},
                                  {"ENDERECO", "RUA DAS FLORES 10"},
                                  {"CIDADE", "LAGES"},
                                  {"UF", "SC"},
                                  {"CEP", "88500-000"}});
    }
    // The screen with a coupon open (number 000001, control 101).
    void abreCupom() {
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        ASSERT_EQ(cab("NRO_NOTA").toString(), "000001");
    }
    QString saida(const QString& nome) {
        QFile arq(root.path() + "/saidas/" + nome);
        if (!arq.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(arq.readAll());
    }
    QString bobina() {
        QFile arq(libs->impressora.arquivoBobina());
        if (!arq.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(arq.readAll());
    }
    QString cabecalhoGravado(const char* campo) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName("VENDDEVO.DB");
        t.Open();
        EXPECT_TRUE(t.Locate("CONTROLE", {101}));
        return t.FieldByName(QLatin1String(campo)).AsString();
    }
    void marcaTipoPagamento(const QString& tipo) {
        tela->wwtbl_vendas->Edit();
        tela->wwtbl_vendas->FieldByName("TPAGTO").SetAsString(tipo);
        tela->wwtbl_vendas->Post();
    }
    void escolhe(int item) {
        tela->CBEscolha->setFocus();
        teclas(tela->CBEscolha, item == 0 ? "{Down}" : "{Down}{Down}");
        ASSERT_EQ(tela->CBEscolha->currentIndex(), item);
    }
};

// "Nota Fiscal": the coupon pick lists coupons only; the coupon chosen there is handed to the nota screen,
// shown in the work area beside the minimised sale screen.
TEST_F(ComandosBalcaoTest, NotaFiscalRecebeOCupomEscolhido) {
    bool modoAoCriar = false;
    QString cupomAoCriar;
    testsupport::registraTela("TVenda_devol", [&](testsupport::TelaDeTeste&) {
        modoAoCriar = f->CupomParaNota;
        cupomAoCriar = f->CupomEscolhido;
    });
    abreTela();
    venda(200, "000044", "CF", "MARIA");
    venda(201, "000045", "CF", "PEDRO");
    venda(202, "000046", "M10", "NOTA");
    EXPECT_EQ(tela->CBEscolha->currentIndex(), -1);
    escolhe(0);
    QStringList listados;
    quandoAbrir<counter::TFBuscaCupom>([&listados](counter::TFBuscaCupom& b) {
        // Opens on the newest coupon; the nota is not there.
        listados << b.wwTable1->FieldByName("NRO_NOTA").AsString();
        testsupport::typeKeys(b.wwDBGrid1, "{Up}");
        listados << b.wwTable1->FieldByName("NRO_NOTA").AsString();
        testsupport::typeKeys(b.wwDBGrid1, "{Down}");
        QTest::mouseClick(b.BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    EXPECT_EQ(listados, (QStringList{"000045", "000044"}));

    EXPECT_EQ(testsupport::logDeTelas().criadas, QStringList{"TVenda_devol"});
    EXPECT_TRUE(modoAoCriar);
    EXPECT_EQ(cupomAoCriar, "000045");
    EXPECT_TRUE(f->CupomParaNota);
    EXPECT_EQ(f->CupomEscolhido, "000045");
    auto* nota = f->findChild<testsupport::TelaDeTeste*>("TVenda_devol");
    ASSERT_NE(nota, nullptr);
    EXPECT_TRUE(nota->isVisibleTo(f.get()));
    EXPECT_EQ(filhasMdi(), QStringList{"TVenda_devol"});
    EXPECT_FALSE(nota->isModal());
    EXPECT_EQ(tela->WindowState(), vcl::wsMinimized);
    EXPECT_EQ(tela->CBEscolha->currentIndex(), -1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A program without the nota screen: the command goes on as if the screen had closed at once, so the mode
// does not wait for the next nota screen and the sale screen stays as it was.
TEST_F(ComandosBalcaoTest, NotaFiscalSemTelaDeNotaEncerraOModo) {
    abreTela();
    venda(200, "000044", "CF");
    quandoAbrir<counter::TFBuscaCupom>(
        [](counter::TFBuscaCupom& b) { QTest::mouseClick(b.BitBtn1, Qt::LeftButton); });
    tela->SpeedButton2Click();
    EXPECT_TRUE(testsupport::logDeTelas().criadas.isEmpty());
    EXPECT_FALSE(f->CupomParaNota);
    EXPECT_EQ(f->CupomEscolhido, "000044");
    EXPECT_NE(tela->WindowState(), vcl::wsMinimized);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The pick left without a choice: nothing opens, the screen and the combo stay as they were, and the mode
// is not left waiting for the next nota screen.
TEST_F(ComandosBalcaoTest, NotaFiscalSemEscolhaNaoAbreNada) {
    abreTela();
    venda(200, "000044", "CF");
    escolhe(0);
    quandoAbrir<counter::TFBuscaCupom>(
        [](counter::TFBuscaCupom& b) { QTest::mouseClick(b.BitBtn2, Qt::LeftButton); });
    testsupport::registraTela("TVenda_devol");
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    EXPECT_TRUE(testsupport::logDeTelas().criadas.isEmpty());
    EXPECT_FALSE(f->CupomParaNota);
    EXPECT_TRUE(f->CupomEscolhido.isEmpty());
    EXPECT_NE(tela->WindowState(), vcl::wsMinimized);
    EXPECT_EQ(tela->CBEscolha->currentIndex(), 0);

    // No choice in the combo: the button does nothing.
    tela->CBEscolha->setCurrentIndex(-1);
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// "Bloqueto": the bloqueto screen gets this screen's coupon, not the newest row of the table (another
// workstation's), opens and closes by itself and clears its flag; the combo is cleared. Without a bloqueto
// screen the request is dropped.
TEST_F(ComandosBalcaoTest, BloquetoRecebeOCupomDaTela) {
    abreCupom();
    venda(300, "000099", "CF");
    escolhe(1);
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->CupomEscolhido, "000001");
    EXPECT_FALSE(f->BloquetoDoCupom);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(tela->CBEscolha->currentIndex(), -1);
    EXPECT_FALSE(f->CupomParaNota);
    EXPECT_EQ(dialogs.pending(), 0);

    // The nota subsystem's bloqueto screen, when there is one, is created owned by the screen with the
    // flag and the coupon set, and closed at once.
    bool entregue = false;
    testsupport::registraTela("TImpr_Bloquetos", [this, &entregue](testsupport::TelaDeTeste& t) {
        entregue = t.parent() == tela && f->BloquetoDoCupom && f->CupomEscolhido == "000001";
    });
    escolhe(1);
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entregue);
    EXPECT_EQ(testsupport::logDeTelas().criadas, QStringList{"TImpr_Bloquetos"});
    EXPECT_EQ(tela->findChild<testsupport::TelaDeTeste*>("TImpr_Bloquetos"), nullptr);
}

// "Carne" without installments: the message, nothing else.
TEST_F(ComandosBalcaoTest, CarneSemPrestacoes) {
    ajuste("EmiteParc", true);
    abreCupom();
    dialogs.answer("Cupom Fiscal Não Gerou Prestações!", vcl::mrOk);
    tela->SpeedButton3->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(cabecalhoGravado("MOEDA"), "");
}

// Answers the screen's own questions as set and every other box (those of the carnê and authorisation
// routines, whatever they say) with OK; keeps the texts in order.
class RespostasDoCarne : public vcl::DialogHandler {
public:
    RespostasDoCarne() : m_anterior(vcl::SetDialogHandler(this)) {}
    ~RespostasDoCarne() override { vcl::SetDialogHandler(m_anterior); }
    QMap<QString, int> respostas;
    QStringList perguntas; // the boxes answered from `respostas`
    vcl::DialogAnswer ask(const vcl::DialogRequest& r) override {
        vcl::DialogAnswer a;
        if (respostas.contains(r.text)) {
            perguntas << r.text;
            a.result = respostas.value(r.text);
        }
        return a;
    }

private:
    vcl::DialogHandler* m_anterior;
};

// "Carne" with installments: nothing when the adjustment does not issue carnês; otherwise Yes marks the
// sale "Carnê" and runs the carnê routine; a dairy firm is asked for the authorisation on every model
// ("Bematech 2100" here), which marks the payment type; after No only the dairy question is asked, and
// its Yes prints the authorisation without touching the payment type.
TEST_F(ComandosBalcaoTest, CarneNoPedido) {
    root.touch("c/Carne.qv"); // the summary carnê, which asks nothing
    ajuste("EmiteParc", false);
    abreCupom();
    parcela("000001/1", 1, 50, QDate(2024, 4, 15));
    tela->SpeedButton3->click();
    EXPECT_TRUE(dialogs.texts().isEmpty());

    RespostasDoCarne r;
    const QString carne = "Emitir CARNÊ?";
    const QString elege = "Emitir Autorização Elegê?";
    ajuste("EmiteParc", true);
    r.respostas = {{carne, vcl::mrYes}, {elege, vcl::mrYes}};
    tela->SpeedButton3->click();
    EXPECT_EQ(r.perguntas, QStringList{carne});
    EXPECT_EQ(cabecalhoGravado("MOEDA"), "Carnê");
    EXPECT_FALSE(tela->EmiteAutorizacao);
    EXPECT_EQ(cabecalhoGravado("TPAGTO"), "");

    parametros({{"RAZAO_SOCIAL", "AGROPECUARIA DO VALE"}});
    r.perguntas.clear();
    tela->SpeedButton3->click();
    EXPECT_EQ(r.perguntas, (QStringList{carne, elege}));
    EXPECT_TRUE(tela->EmiteAutorizacao);
    EXPECT_EQ(cabecalhoGravado("TPAGTO"), "Autorização Elegê");

    parametros({{"RAZAO_SOCIAL", "DISTRIBUIDORA SUL"}});
    marcaTipoPagamento("DINHEIRO");
    r.perguntas.clear();
    r.respostas = {{carne, vcl::mrNo}, {elege, vcl::mrYes}};
    tela->SpeedButton3->click();
    EXPECT_EQ(r.perguntas, (QStringList{carne, elege}));
    EXPECT_TRUE(tela->EmiteAutorizacao);
    EXPECT_EQ(cabecalhoGravado("TPAGTO"), "DINHEIRO");

    r.perguntas.clear();
    r.respostas = {{carne, vcl::mrNo}, {elege, vcl::mrNo}};
    tela->SpeedButton3->click();
    EXPECT_FALSE(tela->EmiteAutorizacao);

    parametros({{"RAZAO_SOCIAL", "MERCADO BOM PRECO"}});
    r.perguntas.clear();
    tela->SpeedButton3->click();
    EXPECT_EQ(r.perguntas, QStringList{carne});
    EXPECT_FALSE(tela->EmiteAutorizacao);
}

struct CasoCarne {
    const char* nome;
    counter::SituacaoCarne situacao;
    counter::RotinaCarne rotina;
};

class RotinaCarneTest : public ::testing::TestWithParam<CasoCarne> {};

TEST_P(RotinaCarneTest, Escolha) {
    EXPECT_EQ(int(counter::RotinaDoCarneSolicitado(GetParam().situacao)), int(GetParam().rotina));
}

counter::SituacaoCarne situacao(const char* impressora, const char* firma, const char* cidade,
                                std::initializer_list<int> marcas = {}, const char* prefixo = "") {
    counter::SituacaoCarne s;
    s.impressora = QString::fromUtf8(impressora);
    s.razaoSocial = QString::fromUtf8(firma);
    s.cidade = QString::fromUtf8(cidade);
    s.prefixoFirma = QString::fromUtf8(prefixo);
    for (int m : marcas) {
        if (m == 1) s.carneQv = true;
        if (m == 2) s.naoFiscal = true;
        if (m == 3) s.naoFiscalEpson = true;
        if (m == 4) s.carneParcela = true;
    }
    return s;
}

// The closing's choice: the summary never goes to "Bematech 2100".
counter::SituacaoCarne noFechamento(counter::SituacaoCarne s) {
    s.resumoEm2100 = false;
    return s;
}

using counter::RotinaCarne;
INSTANTIATE_TEST_SUITE_P(
    Casos, RotinaCarneTest,
    ::testing::Values(
        CasoCarne{"Carne.qv na raiz mesmo na Bematech 2100",
                  situacao("Bematech 2100", "LOJA", "LAGES", {1, 2}), RotinaCarne::Parcelas2},
        CasoCarne{"firma AGRO", situacao("Bematech", " AGRO LTDA", "LAGES", {3}), RotinaCarne::Parcelas2},
        CasoCarne{"firma CASA", situacao("Epson", "casa do campo", "LAGES"), RotinaCarne::Parcelas2},
        CasoCarne{"prefixo configurado", situacao("Epson", "ZKX COMERCIO", "LAGES", {}, "ZKX"),
                  RotinaCarne::Parcelas2},
        CasoCarne{"sem prefixo configurado", situacao("Epson", "ZKX COMERCIO", "LAGES", {4}),
                  RotinaCarne::Parcelas},
        CasoCarne{"Bematech 2100 com NaoFiscal", situacao("Bematech 2100", "LOJA", "LAGES", {2}),
                  RotinaCarne::NaoFiscal},
        CasoCarne{"Bematech 2100", situacao("Bematech 2100", "LOJA", "LAGES", {3}),
                  RotinaCarne::CarneBematech},
        CasoCarne{"NaoFiscal", situacao("Elgin", "LOJA", "LAGES", {2, 3}), RotinaCarne::NaoFiscal},
        CasoCarne{"NaoFiscalEpson", situacao("Elgin", "LOJA", "LAGES", {3}), RotinaCarne::NaoFiscalEpson},
        CasoCarne{"cidade VEXO", situacao("Bematech", "LOJA", "Vexovia", {4}), RotinaCarne::Parcelas1},
        CasoCarne{"sem CarneParcela", situacao("Bematech", "LOJA", "LAGES"), RotinaCarne::Parcelas1},
        CasoCarne{"com CarneParcela", situacao("Bematech", "LOJA", "LAGES", {4}), RotinaCarne::Parcelas},
        CasoCarne{"fechamento Carne.qv", noFechamento(situacao("Daruma2", "LOJA", "LAGES", {1, 2, 3, 4})),
                  RotinaCarne::Parcelas2},
        CasoCarne{"fechamento firma laticinio na Bematech 2100",
                  noFechamento(situacao("Bematech 2100", "AGRO SUL", "LAGES", {1})),
                  RotinaCarne::CarneBematech},
        CasoCarne{"fechamento Bematech 2100 com NaoFiscal",
                  noFechamento(situacao("Bematech 2100", "LOJA", "LAGES", {2})), RotinaCarne::NaoFiscal},
        CasoCarne{"fechamento prefixo de outra firma",
                  noFechamento(situacao("Daruma", "MERCADO", "LAGES", {}, "XYZ")), RotinaCarne::Parcelas1}),
    testsupport::caseNames([](const CasoCarne& c) { return c.nome; }));

TEST(PerfilLaticinioTest, PrefixosDaFirma) {
    for (const char* sim : {"AGRO X", " agro", ".AGRO", "Distribuidora", "GORVAN LTDA"})
        EXPECT_TRUE(counter::PerfilLaticinio(QString::fromUtf8(sim))) << sim;
    for (const char* nao : {"CASA", "LOJA AGRO", ""})
        EXPECT_FALSE(counter::PerfilLaticinio(QString::fromUtf8(nao))) << nao;
}

// The receipt of the down payment on model "Bematech 2100": a non-fiscal receipt on the printer's
// totalizer with the document, installment 01 of coupon 000045, dates and value; the row stays current.
TEST_F(ComandosBalcaoTest, ReciboNaBematech2100) {
    ajuste("PosicaoTotalizador", "01");
    cliente();
    abreCupom();
    // The coupon is cancelled so the printer may issue a receipt.
    libs->impressora.cancelaCupom();
    parcela("000045/1", 0, 30, QDate(2024, 3, 15));
    parcela("000045/2", 30, 70, QDate(2024, 4, 15));
    tela->wwtbl_ctasreceber->First();
    tela->EmiteRecibo1();
    EXPECT_EQ(tela->wwtbl_ctasreceber->FieldByName("DOCUMENTO").AsString(), "000045/1");
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains("*** RECIBO DE PAGAMENTO ***")) << papel.toStdString();
    EXPECT_TRUE(papel.contains("DOCUMENTO N: 000045/1       COD. CLIENTE: 000015")) << papel.toStdString();
    EXPECT_TRUE(papel.contains("   01   15/03/2024   15/03/2024         30,00")) << papel.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// On the text printer the receipt goes into the ticket report its caller has open; called with none open
// it starts and finishes a report of its own.
TEST_F(ComandosBalcaoTest, ReciboNaImpressoraDeTexto) {
    root.touch("c/Sistema/NaoFiscalEpson.qv");
    parametros({{"IMPRES_PADRAO", "Epson9pinos"}, {"SAIDA_PADRAO", "LPT1"}});
    abreCupom();
    parcela("000001/1", 0, 1234.5, QDate(2024, 3, 15));

    tela->EmiteRecibo1();
    EXPECT_FALSE(tela->PrintFast1->Iniciado());
    const QString proprio = saida("LPT1.prn");
    const QStringList esperadas = {"***********  R   E   C    I   B   O  ***********",
                                   "",
                                   QString("DATA: 15/03/2024").leftJustified(48),
                                   "",
                                   "DOCUMENTO N: 000001/1       COD. CLIENTE: 000015",
                                   "",
                                   QString("CLIENTE: JOSE DA SILVA").leftJustified(48),
                                   "",
                                   "VALOR PAGO:                              1234,50",
                                   "",
                                   ""};
    EXPECT_TRUE(proprio.contains(esperadas.join("\r\n") + "\r\n")) << proprio.toStdString();

    QFile::remove(root.path() + "/saidas/LPT1.prn");
    tela->PrintFast1->PageHeader = false;
    tela->ConfImpr();
    ASSERT_TRUE(tela->PrintFast1->Inicia());
    tela->PrintFast1->Imprime({}, "TICKET DE PRESTACOES", 0, true);
    tela->EmiteRecibo1();
    EXPECT_TRUE(tela->PrintFast1->Iniciado());
    tela->PrintFast1->Imprime({}, "FIM DO TICKET", 0, true);
    tela->PrintFast1->Finaliza();
    const QString junto = saida("LPT1.prn");
    const qsizetype ticket = junto.indexOf("TICKET DE PRESTACOES");
    const qsizetype recibo = junto.indexOf("R   E   C    I   B   O");
    const qsizetype fim = junto.indexOf("FIM DO TICKET");
    EXPECT_TRUE(ticket >= 0 && ticket < recibo && recibo < fim) << junto.toStdString();
    EXPECT_EQ(junto.count("R   E   C    I   B   O"), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Models other than "Elgin" and "Bematech 2100": the receipt with the customer's street and town, the port
// set to 1 when the parameters have none; a customer not in the register leaves them blank.
TEST_F(ComandosBalcaoTest, ReciboNasOutrasImpressoras) {
    cliente();
    abreCupom();
    libs->impressora.cancelaCupom();
    parametros({{"IMPRESSORA", "Bematech II"}, {"IF_PORTA", QVariant()}});
    ajuste("PosicaoTotalizador", "SU");
    parcela("000001/1", 0, 25, QDate(2024, 3, 15));
    tela->EmiteRecibo1();
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("IF_PORTA").AsInteger(), 1);
    const QString papel = bobina();
    EXPECT_TRUE(papel.contains("RUA DAS FLORES 10")) << papel.toStdString();
    EXPECT_TRUE(papel.contains("LAGES")) << papel.toStdString();
    EXPECT_TRUE(papel.contains("SUPRIMENTO R$                              25,00")) << papel.toStdString();
    EXPECT_TRUE(papel.contains("VLR.PAGO..:      25,00")) << papel.toStdString();

    counter::DadosRecibo d;
    d.documento = "000045/1";
    d.codigo = "999999";
    d.nome = "AVULSO";
    d.vencimento = d.hoje = "15/03/2024";
    d.valor = 25;
    const QString texto = counter::ReciboFiscal(d);
    EXPECT_EQ(texto.size() % 48, 0) << texto.toStdString();
    EXPECT_EQ(texto.mid(3 * 48, 96), QString(96, ' '));
    EXPECT_EQ(texto.mid(7 * 48, 48), "  01   15/03/2024   15/03/2024         25,00    ");
}

// Model "Elgin": the receipt on the printer's receipt totalizer; with the copy marker and Yes, the sale
// is marked "Carnê" and the copy goes out as a management report.
TEST_F(ComandosBalcaoTest, ReciboNaElginComSegundaVia) {
    parametros({{"IMPRESSORA", "Elgin"}});
    root.touch("c/Sistema/2ViaRecibo.qv");
    abreCupom();
    libs->impressora.cancelaCupom();
    parcela("000001/1", 0, 12, QDate(2024, 3, 15));
    dialogs.answer("Emitir 2a Via do Recibo?", vcl::mrYes);
    tela->EmiteRecibo1();
    EXPECT_EQ(cabecalhoGravado("MOEDA"), "Carnê");
    const QString papel = bobina();
    EXPECT_EQ(papel.count("*** RECIBO DE PAGAMENTO ***"), 2) << papel.toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
}

// With the Elgin ticket printer beside the fiscal one, the receipt goes to both: the set-up sequence,
// the buffer and the cut to the ticket printer.
TEST_F(ComandosBalcaoTest, ReciboNaImpressoraNaoFiscalElgin) {
    ecf::Gravador gravador;
    gravador.padrao(1);
    ecf::ElginGravado elgin(gravador);
    ecf::Bibliotecas b = libs->conjunto();
    b.elgin = &elgin;
    ecf::DefineBibliotecasDoPrograma(b);
    root.touch("c/Sistema/NaoFiscal.qv");
    ajuste("PosicaoTotalizador", "01");
    abreCupom();
    libs->impressora.cancelaCupom();
    parcela("000001/1", 0, 12, QDate(2024, 3, 15));
    tela->EmiteRecibo1();
    QStringList chamadas;
    for (const ecf::Chamada& c : gravador.registro())
        chamadas << c.texto();
    ASSERT_EQ(chamadas.size(), 9) << chamadas.join('\n').toStdString();
    EXPECT_EQ(chamadas[0], "Wind_EnviaComando(\"\\x1b-\\x00\", 3)");
    EXPECT_EQ(chamadas[6], "Wind_EnviaComando(\"\\x1b \\x01\", 3)");
    EXPECT_TRUE(chamadas[7].startsWith("Wind_EnviaBuffer(\"          *** RECIBO DE PAGAMENTO ***"))
        << chamadas[7].toStdString();
    EXPECT_TRUE(chamadas[7].contains("   01   15/03/2024   15/03/2024       12,00    "))
        << chamadas[7].toStdString();
    EXPECT_EQ(chamadas[8], "Wind_EnviaComando(\"\\x1bw\", 2)");
    EXPECT_TRUE(tela->Carne->toPlainText().startsWith("          *** RECIBO DE PAGAMENTO ***"));
    EXPECT_TRUE(bobina().contains("*** RECIBO DE PAGAMENTO ***"));
}

// The bloqueto printout: per installment its due date and value at column 80, the document line, the
// three instructions of the nota layout and the customer; a customer not in the register prints blank.
TEST_F(ComandosBalcaoTest, BloquetoNaImpressoraDeTexto) {
    parametros({{"IMPRES_PADRAO", "Epson9pinos"}, {"SAIDA_PADRAO", "LPT2"}});
    linha(f->wwtbl_NotaCapa, {{"BINSTRU_1", "NAO RECEBER APOS O VENCIMENTO"},
                              {"BINSTRU_2", "JUROS DE 1% AO MES"},
                              {"BINSTRU_3", "PROTESTAR EM 10 DIAS"}});
    cliente();
    abreCupom();
    parcela("000001/1", 30, 50, QDate(2024, 4, 15));
    parcela("000001/2", 60, 60.5, QDate(2024, 5, 15), "000777", "SEM CADASTRO");
    tela->EmiteBloqueto();
    const QString papel = saida("LPT2.prn");
    QStringList linhas = papel.split("\r\n");
    for (QString& l : linhas)
        l.remove(QRegularExpression("[\\x00-\\x1f]"));
    const QString c80(80, ' ');
    const QString c5(5, ' ');
    const QStringList esperadas = {c80 + "15/04/2024",
                                   "",
                                   "15/03/2024000001/1CF15/03/2024",
                                   c80 + "50",
                                   c5 + "NAO RECEBER APOS O VENCIMENTO",
                                   c5 + "JUROS DE 1% AO MES",
                                   c5 + "PROTESTAR EM 10 DIAS",
                                   c5 + "JOSE DA SILVA",
                                   c5 + "RUA DAS FLORES 10  LAGES SC 88500-000",
                                   c80 + "15/05/2024",
                                   "",
                                   "15/03/2024000001/2CF15/03/2024",
                                   c80 + "60,5",
                                   c5 + "NAO RECEBER APOS O VENCIMENTO",
                                   c5 + "JUROS DE 1% AO MES",
                                   c5 + "PROTESTAR EM 10 DIAS",
                                   c5,
                                   c5};
    EXPECT_EQ(linhas.mid(0, esperadas.size()), esperadas) << papel.toStdString();
    EXPECT_TRUE(papel.startsWith(printers::Comprimido)) << papel.toStdString();
    EXPECT_EQ(tela->PrintFast1->PageWidth, 122);
    EXPECT_FALSE(tela->PrintFast1->PageHeader);

    // A printer that cannot be opened: the operator is told and nothing is printed.
    win::Settings::setValue("SaidaLPT2/Tipo", "Dispositivo");
    win::Settings::setValue("SaidaLPT2/Destino", root.path() + "/sem/impressora");
    QFile::remove(root.path() + "/saidas/LPT2.prn");
    dialogs.answer(vcl::mrOk);
    tela->EmiteBloqueto();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(root.path() + "/saidas/LPT2.prn"));
    EXPECT_FALSE(tela->PrintFast1->Iniciado());
}

// ConfImpr takes type and port from the parameters; ConfImpr1 the port only, always Epson 9 pins.
TEST_F(ComandosBalcaoTest, ConfiguraImpressoraDeTexto) {
    parametros({{"IMPRES_PADRAO", "Deskjet500"}, {"SAIDA_PADRAO", "LPT3"}});
    abreTela();
    tela->ConfImpr();
    EXPECT_EQ(tela->PrintFast1->PrinterName, printers::pfDeskjet500);
    EXPECT_EQ(tela->PrintFast1->PrinterPort, "LPT3");
    parametros({{"SAIDA_PADRAO", "COM2"}});
    tela->ConfImpr1();
    EXPECT_EQ(tela->PrintFast1->PrinterName, printers::pfEpson9pinos);
    EXPECT_EQ(tela->PrintFast1->PrinterPort, "COM2");
}

// The drawer opens on the fiscal printer; the customer register opens beside the screen, owned by it;
// a double click on either voucher list hides both.
TEST_F(ComandosBalcaoTest, GavetaCadastroDeClientesEListas) {
    testsupport::registraTela("TCad_Clientes");
    abreTela();
    tela->SpeedButton1Click();
    EXPECT_EQ(libs->impressora.acionamentosGaveta(), 1);

    tela->SpeedButton7Click();
    EXPECT_TRUE(f->CadastroDoCupom);
    auto* cadastro = tela->findChild<testsupport::TelaDeTeste*>("TCad_Clientes");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_TRUE(cadastro->isVisible());
    EXPECT_TRUE(testsupport::logDeTelas().modais.isEmpty());
    cadastro->Close();

    tela->PTEF->show();
    tela->PTEF2->show();
    tela->ListBox1->addItem("COMPROVANTE");
    QTest::mouseDClick(tela->ListBox2->viewport(), Qt::LeftButton);
    EXPECT_FALSE(tela->ListBox1->isVisible());
    EXPECT_FALSE(tela->ListBox2->isVisible());
}

// The stock command: with the stock export on, the program of the settings starts and is not waited for;
// one that is missing is reported; with it off, the closed-till notice shows until clicked.
TEST_F(ComandosBalcaoTest, ProgramaDeEstoqueOuCaixaFechado) {
    const QString marca = root.path() + "/estoque.txt";
    const QString programa = root.path() + "/estoque.sh";
    root.touch("estoque.sh", QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marca).toUtf8());
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    win::Settings::setValue("Programas/Estoque", programa);
    ajuste("Estoque", true);
    abreTela();
    tela->btestoqueClick();
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(marca) && espera.elapsed() < 10000)
        QTest::qWait(20);
    ASSERT_TRUE(QFile::exists(marca));

    win::Settings::setValue("Programas/Estoque", "c:\\zga\\Nada.bat");
    dialogs.answer("Programa não encontrado: " + win::mapPath("c:\\zga\\Nada.bat"), vcl::mrOk);
    tela->btestoqueClick();

    ajuste("Estoque", false);
    bool mostrado = false;
    quandoAbrir<counter::TFCaixaFechado>([&mostrado](counter::TFCaixaFechado& c) {
        mostrado = c.Label1->text() == "Caixa Fechado";
        QTest::mouseClick(c.Label1, Qt::LeftButton);
    });
    tela->btestoqueClick();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

} // namespace vendabalcaotest
