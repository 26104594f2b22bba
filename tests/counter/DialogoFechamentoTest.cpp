// The printer dialogue of the closing: a coupon opened and filled through the screen, then closed on the
// emulated printer of each family, on the cash and the credit road, with the extras the operator asks for.
#include "VendaBalcaoFixture.h"

#include "counter/BemaVendRotinas.h"
#include "counter/DialogosVenda.h"
#include "counter/SelecionaCartao.h"
#include "counter/TelaOK.h"
#include "platform/tef/ClienteTEF.h"
#include "platform/tef/TEF.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/SpinEdit.h"
#include "support/CaseName.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace vendabalcaotest {

namespace {

// The first row of the dairy debit authorisation.
const QString kAutorizacaoTexto = QStringLiteral("AUTORIZAÇÃO PARA DÉBITO EM CONTA LEITE");

class DialogoFechamentoTest : public VendaBalcaoFixture {
protected:
    // A coupon with 2 x ARROZ 5KG (25,00) and 1 x SABAO EM BARRA (1,99): 26,99.
    void cupom(const char* impressora, const QString& firma = QStringLiteral("MERCADO BOM PRECO")) {
        parametros({{"IMPRESSORA", impressora},
                    {"MENS_PROM", "OBRIGADO PELA PREFERENCIA"},
                    {"RAZAO_SOCIAL", firma},
                    {"CIDADE", "LAGES"}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000002"}, {"NOME", "TRINTA SESSENTA NOVENTA"}});
        abreTela();
        teclas(tela->Bbtn_abrir, "{F5}");
        item("123", "2");
        item("777");
        ASSERT_EQ(libs->impressora.itens().size(), 2);
    }
    // A customer on the coupon, with the lines 1 to 6 the customer field builds.
    void cliente() {
        tela->Cliente1->setText("000015");
        cabecalho().FieldByName("COD_CLIENTE").SetValue("000015");
        while (tela->LinhasCupom.size() < 7)
            tela->LinhasCupom << QString();
        tela->LinhasCupom[0] = QStringLiteral("JOSE DA SILVA").leftJustified(38);
        tela->LinhasCupom[1] = QStringLiteral("RUA DAS FLORES 10").leftJustified(30);
        tela->LinhasCupom[2] = QStringLiteral("LAGES").leftJustified(17);
        tela->LinhasCupom[3] = QStringLiteral("SC");
        tela->LinhasCupom[4] = QStringLiteral("88500-000").leftJustified(10);
        tela->LinhasCupom[5] = QStringLiteral("123.456.789-09     IE: ISENTO         ");
    }
    // The sale header is in edit during the closing.
    bde::Table& cabecalho() {
        if (tela->wwtbl_vendas->State() == bde::DataSetState::Browse) tela->wwtbl_vendas->Edit();
        return *tela->wwtbl_vendas;
    }
    void tipoPagamento(const QString& tipo) {
        cabecalho().FieldByName("TPAGTO").SetValue(tipo);
        ASSERT_EQ(tela->TipoPagamento->text(), tipo);
    }
    void formaPagto(const QString& codigo) { cabecalho().FieldByName("FPAGTO").SetValue(codigo); }
    void parcela(int codParc, const QDate& vencto, double valor) {
        bde::Table* r = tela->wwtbl_ctasreceber;
        if (!r->Active()) r->Open();
        r->Append();
        r->FieldByName("CONTROLE").SetValue(tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger());
        r->FieldByName("COD_PARC").SetValue(codParc);
        r->FieldByName("VENCTO").SetValue(vencto);
        r->FieldByName("VALOR").SetValue(valor);
        r->FieldByName("FORMA_PAGTO").SetValue("000002");
        r->FieldByName("DOCUMENTO").SetValue(QStringLiteral("0000010%1").arg(codParc));
        r->Post();
    }
    // Down payment of 6,99 today and two of 10,00, as the installment grid leaves them.
    void tresParcelas() {
        formaPagto("000002");
        parcela(0, QDate(2024, 3, 15), 6.99);
        parcela(1, QDate(2024, 4, 15), 10);
        parcela(2, QDate(2024, 5, 15), 10);
    }
    // The closing's own inputs, as the closing sequence leaves them, then the dialogue.
    bool fecha(double pago, QChar tipo = QLatin1Char('a'), double ajuste = 0) {
        tela->MensagemCupom = QStringLiteral(" OBRIGADO PELA PREFERENCIA");
        while (tela->LinhasCupom.size() < 7)
            tela->LinhasCupom << QString();
        tela->LinhasCupom[6] = QStringLiteral(" Vend: 001-JOAO");
        cabecalho();
        inicioBobina = bobinaInteira().size();
        const bool fechou = tela->DialogoFechamento(tipo, ajuste, pago);
        // The screen's own closing, which this dialogue is a part of, drops the open coupon's mark.
        if (fechou) counter::ApagaMarca(counter::kMarcaCupomAberto);
        return fechou;
    }
    QStringList bobinaInteira() {
        QFile f(libs->impressora.arquivoBobina());
        if (!f.open(QIODevice::ReadOnly)) return {};
        // The printer writes its roll in the Western code page.
        QStringList l = QString::fromLatin1(f.readAll()).split('\n');
        for (QString& s : l)
            if (s.endsWith('\r')) s.chop(1);
        return l;
    }
    // What the printer printed since the dialogue began, one printed row a line.
    QStringList bobina() { return bobinaInteira().mid(inicioBobina); }
    QString bobinaTexto() { return bobina().join('\n'); }
    // The closing message as the printer's rows of 48 columns turn it, blanks at their ends left out.
    static QStringList linhasDaMensagem(const QString& m) {
        QStringList l;
        for (qsizetype p = 0; p < m.size(); p += 48) {
            QString linha = m.mid(p, 48);
            while (linha.endsWith(' '))
                linha.chop(1);
            l << linha;
        }
        return l;
    }
    // The printer closed the coupon and has nothing open.
    void cupomFechado() {
        libs->impressora.sincroniza();
        EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
        EXPECT_EQ(libs->impressora.totaisDia().cupons, 1);
    }
    void marcador(const char* nome) { root.touch(QStringLiteral("c/Sistema/") + nome); }
    void sim(const QString& pergunta) { dialogs.answer(pergunta, vcl::mrYes); }
    void nao(const QString& pergunta) { dialogs.answer(pergunta, vcl::mrNo); }
    void aviso(const QString& texto) { dialogs.answer(texto, vcl::mrOk); }

    int inicioBobina = 0;
};

// ---- cash road, per family

struct CasoVista {
    const char* impressora;
    QStringList linhas; // printed rows expected, in order
    bool promocional;   // the promotional message reaches the printer
};

void PrintTo(const CasoVista& c, std::ostream* os) {
    *os << c.impressora;
}

class DialogoVistaTest : public DialogoFechamentoTest, public ::testing::WithParamInterface<CasoVista> {};

// The seller line and the promotional message close the coupon; the change is the printer's.
TEST_P(DialogoVistaTest, FechaComMensagemDoVendedor) {
    cupom(GetParam().impressora);
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    const QString roll = bobinaTexto();
    qsizetype pos = 0;
    for (const QString& l : GetParam().linhas) {
        const qsizetype achou = roll.indexOf(l, pos);
        EXPECT_GE(achou, 0) << l.toStdString() << "\n" << roll.toStdString();
        if (achou >= 0) pos = achou + l.size();
    }
    EXPECT_EQ(roll.contains("OBRIGADO PELA PREFERENCIA"), GetParam().promocional) << roll.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Familias, DialogoVistaTest,
    ::testing::Values(
        CasoVista{
            "Bematech 2100", {"A VISTA                                    30,00", "\n Vend: 001-JOAO"}, true},
        CasoVista{"Elgin", {"*A VISTA                                   30,00", "\n Vend: 001-JOAO"}, true},
        CasoVista{"Daruma2", {"Dinheiro                                   30,00", "Vend: 001-JOAO"}, true},
        CasoVista{"Daruma", {"Dinheiro                                   30,00", "\n Vend: 001-JOAO"}, true},
        CasoVista{"Sweda", {"Dinheiro                                   30,00", "Vend: 001-JOAO"}, true},
        // The Sweda S7000 prints the customer block, empty for a walk-in, instead of the message.
        CasoVista{"Sweda S7000", {"Nome....:                               Endereco"}, false},
        // 40 columns: the seller line loses its first 8 characters.
        CasoVista{"Schalter30", {"TROCO", "\n01-JOAO"}, true},
        CasoVista{"Schalter", {"TROCO", "\n Vend: 001-JOAO"}, true}),
    [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// A customer on a cash sale: its block comes before the promotional message, each field on a row of its
// own, the message in whole words.
TEST_F(DialogoFechamentoTest, VistaComClienteBematech2100) {
    cupom("Bematech 2100");
    cliente();
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_TRUE(bobinaTexto().contains("\nNome....: JOSE DA SILVA   ")) << bobinaTexto().toStdString();
    EXPECT_EQ(linhasDaMensagem(tela->MensagemCupom),
              (QStringList{"Nome....: JOSE DA SILVA", "Endereco: RUA DAS FLORES 10",
                           "Cidade..: LAGES             UF:SC CEP:88500-000",
                           "CPF/CGC.:123.456.789-09     IE: ISENTO", " Vend: 001-JOAO",
                           "OBRIGADO PELA PREFERENCIA"}));
}

// The other models' customer block, the Sweda ST120's too: the rows of the printer's width.
TEST_F(DialogoFechamentoTest, VistaComClienteBlocoPorModelo) {
    const QStringList linhas{"Nome....: JOSE DA SILVA",
                             "Endereco: RUA DAS FLORES 10",
                             "Cidade..: LAGES             UF:SC CEP:88500-000",
                             "CPF/CGC.:123.456.789-09     IE: ISENTO",
                             " Vend: 001-JOAO",
                             "OBRIGADO PELA PREFERENCIA"};
    cupom("Elgin");
    cliente();
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_EQ(linhasDaMensagem(tela->MensagemCupom), linhas);
    tela->hide();
    delete tela;
    libs->impressora.sincroniza();

    parametros({{"IMPRESSORA", "Sweda ST120"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("1234", "1");
    cliente();
    tipoPagamento("01-DINHEIRO");
    EXPECT_TRUE(fecha(30));
    EXPECT_EQ(linhasDaMensagem(tela->MensagemCupom), linhas);
}

// ---- credit road

// Bematech 2100: the down payment and the rest of the total "A PRAZO", whatever amount was typed; three
// installments on one row, the payment form and the signature line in the customer block, which replaces
// the promotional message.
TEST_F(DialogoFechamentoTest, PrazoBematech2100ComEntrada) {
    cupom("Bematech 2100");
    tresParcelas();
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    const QString roll = bobinaTexto();
    EXPECT_TRUE(roll.contains("Dinheiro                                    6,99")) << roll.toStdString();
    EXPECT_TRUE(roll.contains("A PRAZO                                    20,00")) << roll.toStdString();
    EXPECT_FALSE(roll.contains("OBRIGADO"));
    // Each field on a row of its own, the three installments on one, the signature on the last.
    EXPECT_EQ(linhasDaMensagem(tela->MensagemCupom),
              (QStringList{" Nome....:", "Endereco:", "Cidade..:  UF: CEP:", "CPF/CGC.:",
                           "Pgto:" + QString("TRINTA SESSENTA NOVENTA").leftJustified(33) + " Vend: 00",
                           "Venc: 15/03    6,99 15/04   10,00 15/05   10,00",
                           "Assinatura:_____________________________________"}));
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 6.99);
    EXPECT_EQ(tela->FormaPagtoECF, "A PRAZO         ");
}

// Seven installments: no installment lines and no down payment, so no payment of 0 is sent (the printer
// would refuse it); the total pays the coupon and it closes.
TEST_F(DialogoFechamentoTest, PrazoSeteParcelasSemLinhasNemEntrada) {
    cupom("Bematech 2100");
    formaPagto("000002");
    for (int i = 1; i <= 7; ++i)
        parcela(i, QDate(2024, 3, 15).addMonths(i), i < 7 ? 4 : 2.99);
    EXPECT_TRUE(fecha(26.99));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    cupomFechado();
    EXPECT_FALSE(tela->MensagemCupom.contains("Venc:")) << tela->MensagemCupom.toStdString();
    EXPECT_TRUE(bobinaTexto().contains("A PRAZO                                    26,99"));
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 0);
}

// Elgin with no payment type sends "*A PRAZO"; Daruma2 "A Prazo".
class DialogoPrazoSemTipoTest : public DialogoFechamentoTest,
                                public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DialogoPrazoSemTipoTest, TextoDoPagamento) {
    const auto [modelo, texto] = GetParam();
    cupom(modelo);
    tresParcelas();
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_EQ(tela->FormaPagtoECF, texto);
    EXPECT_TRUE(bobinaTexto().contains(QString(texto).leftJustified(38) + "     26,99"))
        << bobinaTexto().toStdString();
    EXPECT_FALSE(bobinaTexto().contains("OBRIGADO"));
}

INSTANTIATE_TEST_SUITE_P(Modelos, DialogoPrazoSemTipoTest,
                         ::testing::Values(std::pair{"Elgin", "*A PRAZO"}, std::pair{"Daruma2", "A Prazo"}),
                         [](const auto& info) { return testsupport::caseName(info.param.first); });

// The Sweda S7000's printer takes no payment without a form: a credit sale with no payment type pays
// "A PRAZO" and the coupon closes (before, the close was refused and the coupon stayed open).
TEST_F(DialogoFechamentoTest, PrazoSwedaS7000SemTipoFechaAPrazo) {
    cupom("Sweda S7000");
    tresParcelas();
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_TRUE(bobinaTexto().contains(QStringLiteral("A PRAZO").leftJustified(38) + "     26,99"))
        << bobinaTexto().toStdString();
}

// Sweda with a customer: the 40-column customer block and the first four installments, each with its own
// amount, in the installment text; a fifth installment is left out.
TEST_F(DialogoFechamentoTest, PrazoSwedaComClienteQuatroParcelas) {
    cupom("Sweda");
    cliente();
    formaPagto("000002");
    for (int i = 1; i <= 5; ++i)
        parcela(i, QDate(2024, 3, 15).addMonths(i), 5 + i / 10.0);
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    const QStringList esperadas{"Venc:15/04    5,10  Venc:15/05    5,20",
                                "Venc:15/06    5,30  Venc:15/07    5,40"};
    const QString roll = bobinaTexto();
    for (const QString& l : esperadas)
        EXPECT_TRUE(roll.contains(l)) << l.toStdString() << "\n" << roll.toStdString();
    EXPECT_FALSE(roll.contains("15/08"));
    EXPECT_TRUE(roll.contains("Nome....: JOSE DA SILVA")) << roll.toStdString();
    EXPECT_TRUE(
        tela->MensagemCupom.endsWith("Pagto...: " + QString("TRINTA SESSENTA NOVENTA").leftJustified(30)));
    EXPECT_EQ(tela->MensagemCupom.size(), 6 * 40);
}

// The Sweda S7000 keeps the same installment lines, four of them.
TEST_F(DialogoFechamentoTest, PrazoSwedaS7000ComClienteLinhasDeParcelas) {
    cupom("Sweda S7000");
    cliente();
    formaPagto("000002");
    tipoPagamento("A PRAZO");
    for (int i = 1; i <= 5; ++i)
        parcela(i, QDate(2024, 3, 15).addMonths(i), 5 + i / 10.0);
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_EQ(tela->LinhasCupom.mid(7, 4), (QStringList{"Venc:15/04    5,10  ", "Venc:15/05    5,20  ",
                                                        "Venc:15/06    5,30  ", "Venc:15/07    5,40  "}));
    EXPECT_TRUE(bobinaTexto().contains("Nome....: JOSE DA SILVA")) << bobinaTexto().toStdString();
}

// Schalter30 pays the whole coupon in one payment whatever amount was typed, and narrows its lines.
TEST_F(DialogoFechamentoTest, PrazoSchalter30PagaOTotal) {
    cupom("Schalter30");
    tresParcelas();
    EXPECT_TRUE(fecha(5));
    cupomFechado();
    EXPECT_FALSE(bobinaTexto().contains("TROCO")) << bobinaTexto().toStdString();
    EXPECT_TRUE(bobinaTexto().contains("26,99")) << bobinaTexto().toStdString();
    EXPECT_EQ(tela->LinhasCupom[6],
              QString("TRINTA SESSENTA NOVENTA").leftJustified(33).mid(8) + " Vend: 00");
}

// The Schalter closes with the code of the payment type chosen (AcadTPagto), "03" for a card.
TEST_F(DialogoFechamentoTest, SchalterCodigoDoTipoDePagamento) {
    cupom("Schalter30");
    linha(f->TPagto, {{"Codigo", "4"}, {"Tipo", "CHEQUE"}});
    tipoPagamento("CHEQUE");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_TRUE(bobinaTexto().contains("Forma 04                                   30,00"))
        << bobinaTexto().toStdString();
}

// ---- carnê and authorisation questions

// The carnê is offered on the credit road when the settings ask for it and the payment form is not
// "000000"; Yes marks the sale "Carnê" at once, and a carnê that cannot print leaves the sale closed.
TEST_F(DialogoFechamentoTest, CarneSimMarcaAVendaEFechaMesmoSemImpressao) {
    cupom("Bematech 2100");
    ajuste("EmiteParc", true);
    ajuste("PosicaoTotalizador", "01"); // the down payment's receipt
    tresParcelas();
    sim("Emitir CARNÊ?");
    // The printer's own carnê: asked for no copy, it refuses.
    testsupport::quandoAbrirModal<counter::TConfiguraCarne>([](counter::TConfiguraCarne& c) {
        c.Vias->selectAll();
        testsupport::typeKeys(c.Vias, "0");
        QTest::mouseClick(c.BtnContinuar, Qt::LeftButton);
    });
    aviso("Erro de parâmetros");
    EXPECT_TRUE(fecha(20));
    cupomFechado();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    EXPECT_EQ(dialogs.pending(), 0);
}

struct CasoSemCarne {
    const char* nome;
    const char* impressora;
    bool emiteParc;
    const char* forma;
    bool prazo;
};

void PrintTo(const CasoSemCarne& c, std::ostream* os) {
    *os << c.nome;
}

class DialogoSemCarneTest : public DialogoFechamentoTest,
                            public ::testing::WithParamInterface<CasoSemCarne> {};

// "Emitir CARNÊ?" is never asked: a scripted box would fail the test.
TEST_P(DialogoSemCarneTest, NaoPergunta) {
    const CasoSemCarne& c = GetParam();
    cupom(c.impressora);
    ajuste("EmiteParc", c.emiteParc);
    formaPagto(c.forma);
    if (c.prazo) {
        parcela(1, QDate(2024, 4, 15), 16.99);
        parcela(2, QDate(2024, 5, 15), 10);
    }
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(cab("Moeda").isNull() || cab("Moeda").toString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, DialogoSemCarneTest,
                         ::testing::Values(CasoSemCarne{"forma 000000", "Daruma2", true, "000000", true},
                                           CasoSemCarne{"sem EmiteParc", "Daruma2", false, "000002", true},
                                           CasoSemCarne{"venda a vista", "Bematech 2100", true, "000002",
                                                        false},
                                           CasoSemCarne{"Elgin forma 000000", "Elgin", true, "000000", true}),
                         [](const auto& info) { return testsupport::caseName(info.param.nome); });

// Elgin offers the carnê once, in its own linked receipt, never again through the other models' question.
TEST_F(DialogoFechamentoTest, CarneElginNoVinculado) {
    cupom("Elgin");
    ajuste("EmiteParc", true);
    tresParcelas();
    sim("Emitir CARNÊ?");
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    const QString roll = bobinaTexto();
    EXPECT_TRUE(roll.contains("COMPROVANTE CRÉDITO OU DÉBITO")) << roll.toStdString();
    EXPECT_TRUE(roll.contains("*A PRAZO                                   26,99")) << roll.toStdString();
    // The carnê's lines inside it, after the receipt's heading.
    EXPECT_EQ(roll.count("TICKET DE PRESTACOES"), 1) << roll.toStdString();
    EXPECT_GT(roll.indexOf("TICKET DE PRESTACOES"), roll.indexOf("COMPROVANTE CRÉDITO OU DÉBITO"));
    EXPECT_TRUE(roll.contains("VLR. DOS TITULOS...:        26,99")) << roll.toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
}

// A dairy profile on the Bematech 2100 is asked about the authorisation before the carnê, and not again
// from the carnê question.
TEST_F(DialogoFechamentoTest, LaticinioBematech2100PerguntaAutorizacaoUmaVez) {
    cupom("Bematech 2100", "AGROPECUARIA BOA VISTA");
    ajuste("EmiteParc", true);
    tresParcelas();
    sim("Emitir Autorização Elegê?");
    nao("Emitir CARNÊ?");
    EXPECT_TRUE(fecha(20));
    cupomFechado();
    EXPECT_EQ(cab("TPAGTO").toString(), "Autorização Elegê");
    EXPECT_TRUE(bobinaTexto().contains("COMPROVANTE CRÉDITO OU DÉBITO")) << bobinaTexto().toStdString();
    EXPECT_EQ(bobinaTexto().count(kAutorizacaoTexto), 1) << bobinaTexto().toStdString();
    EXPECT_FALSE(tela->EmiteAutorizacao);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Other models ask it from the carnê question: with the carnê (Yes, Yes) or without it (No, Yes).
class DialogoLaticinioTest : public DialogoFechamentoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DialogoLaticinioTest, PerguntaNoCarne) {
    const bool carne = GetParam();
    cupom("Daruma2", " AGRO CENTRO");
    ajuste("EmiteParc", true);
    tresParcelas();
    if (carne) {
        sim("Emitir CARNÊ?");
        sim("Emitir Autorização Elegê?");
    } else {
        nao("Emitir CARNÊ?");
        sim("Emitir Autorização Elegê?");
    }
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_TRUE(tela->EmiteAutorizacao);
    EXPECT_EQ(cab("TPAGTO").toString(), "Autorização Elegê");
    EXPECT_EQ(cab("Moeda").toString(), carne ? "Carnê" : "");
    // This model prints neither the summary nor the authorisation; the receipt is only closed.
    EXPECT_FALSE(bobinaTexto().contains(kAutorizacaoTexto)) << bobinaTexto().toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Respostas, DialogoLaticinioTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ComCarne" : "SemCarne"); });

// ---- card payment, with our card-payment client as a process of its own

class DialogoCartaoTest : public DialogoFechamentoTest {
protected:
    void SetUp() override {
        DialogoFechamentoTest::SetUp();
        counter::TTelaOK::Intervalo() = 30;        // the pause between the voucher's copies ends by itself
        tef::TTEF::TemposPadrao().tentativas = 10; // nobody answers on network 0
    }
    void TearDown() override {
        counter::TTelaOK::Intervalo() = 5000;
        DialogoFechamentoTest::TearDown();
    }
    // A coupon paid by card; the operator picks the first network with Enter.
    void cupomCartao(const char* impressora) {
        cupom(impressora);
        tipoPagamento("TEF");
        testsupport::quandoAbrirModal<counter::TFSelecionaCartao>(
            [](counter::TFSelecionaCartao& d) { testsupport::typeKeys(d.Image1, "{Enter}"); });
    }
    int vezes(const QString& texto) { return int(bobinaTexto().count(texto)); }

    testsupport::TemposCurtosTEF tempos;
};

// A card payment not approved stops before any close: the coupon stays open on the printer and
// "&Finalizar Cupom" can be pressed again.
TEST_F(DialogoCartaoTest, CartaoNaoAprovadoNaoFecha) {
    tef::TTEF::TemposPadrao().tentativas = 3;
    cupomCartao("Bematech 2100");
    tela->BBtn_fechar2->setEnabled(false);
    tela->TEFAprovado = true;
    aviso("TEF não está ativo ");
    EXPECT_FALSE(fecha(26.99));
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_TRUE(tela->BBtn_fechar2->isEnabled());
    EXPECT_EQ(tela->RedeTEF, 1);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(tela->OpcaoTEF, 1);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The client declines: the refusal is cancelled and nothing closes.
TEST_F(DialogoCartaoTest, CartaoRecusadoNaoFecha) {
    testsupport::ClienteTEF clienteTEF({"--modo", "recusa"});
    cupomCartao("Elgin");
    aviso("Problemas na Transmissão/Validação TEF!");
    EXPECT_FALSE(fecha(26.99));
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_EQ(clienteTEF.pedidos("NCN").size(), 1);
    EXPECT_TRUE(clienteTEF.pedidos("CNF").isEmpty());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Approved, on a model of the plain close: the coupon is paid by card (form "03"), then the voucher
// goes twice in a linked receipt and the transaction is confirmed once.
TEST_F(DialogoCartaoTest, CartaoAprovadoFechaEImprimeOComprovante) {
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "3"});
    cupomCartao("Bematech II");
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_TRUE(tela->TEFAprovado);
    ASSERT_EQ(clienteTEF.pedidos("CRT").size(), 1);
    EXPECT_TRUE(clienteTEF.pedidos("CRT")[0].endsWith(" 003=2699"));
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 01"), 2) << bobinaTexto().toStdString();
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 03"), 2);
    EXPECT_EQ(vezes("COMPROVANTE CRÉDITO OU DÉBITO"), 1);
    EXPECT_EQ(clienteTEF.pedidos("CNF").size(), 1);
    EXPECT_TRUE(clienteTEF.pedidos("NCN").isEmpty());
    EXPECT_FALSE(tela->PTEF2->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Approved, on the models whose close had no card payment (the payment by index is the MP-20 second
// generation's alone) or no linked receipt in the component: the coupon closes paid in the card's form,
// the voucher goes twice in a linked receipt of the coupon and the transaction is confirmed once.
struct CasoCartao {
    const char* impressora;
    const char* forma; // the payment line on the coupon; nullptr: not looked at (the Epson pays by number)
};
void PrintTo(const CasoCartao& c, std::ostream* os) {
    *os << c.impressora;
}
class DialogoCartaoModeloTest : public DialogoCartaoTest, public ::testing::WithParamInterface<CasoCartao> {};

TEST_P(DialogoCartaoModeloTest, CartaoAprovadoFechaEImprimeOComprovante) {
    const CasoCartao& c = GetParam();
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "3"});
    cupomCartao(c.impressora);
    EXPECT_TRUE(fecha(26.99)) << dialogs.texts().join('|').toStdString();
    cupomFechado();
    const QString roll = bobinaTexto();
    if (c.forma) {
        EXPECT_TRUE(roll.contains(QRegularExpression(QLatin1String(c.forma) + " +26,99")))
            << roll.toStdString();
    }
    EXPECT_EQ(vezes("COMPROVANTE CRÉDITO OU DÉBITO"), 1) << roll.toStdString();
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 01"), 2);
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 03"), 2);
    EXPECT_EQ(clienteTEF.pedidos("CNF").size(), 1);
    EXPECT_TRUE(clienteTEF.pedidos("NCN").isEmpty());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modelos, DialogoCartaoModeloTest,
                         ::testing::Values(CasoCartao{"Bematech 2100", "TEF"}, CasoCartao{"Bematech", "TEF"},
                                           CasoCartao{"Sweda ST120", "Forma 03"},
                                           CasoCartao{"Epson", nullptr}),
                         [](const auto& i) { return testsupport::caseName(i.param.impressora); });

// Approved on a credit sale on the Bematech 2100: the second copy goes as a management report after the
// voucher, and the carnê is never offered.
TEST_F(DialogoCartaoTest, CartaoAprovadoPrazoSegundaViaGerencial) {
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "2"});
    cupomCartao("Bematech 2100");
    ajuste("EmiteParc", true);
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(20));
    cupomFechado();
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 01"), 2) << bobinaTexto().toStdString();
    EXPECT_EQ(clienteTEF.pedidos("CNF").size(), 1);
    const QString roll = bobinaTexto();
    const qsizetype voucher = roll.lastIndexOf("COMPROVANTE 1001 LINHA 01");
    const qsizetype via = roll.indexOf("SEGUNDA VIA DO CUPOM FISCAL: 000001");
    EXPECT_GT(via, voucher) << roll.toStdString();
    EXPECT_GT(roll.indexOf("RELATÓRIO GERENCIAL", voucher), voucher) << roll.toStdString();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    EXPECT_EQ(dialogs.pending(), 0);
}

// Elgin, approved on a credit sale: the card is the payment text of the close; the second copy goes as a
// management report after the voucher, and the carnê is never offered.
TEST_F(DialogoCartaoTest, CartaoAprovadoElginPrazoSegundaViaGerencial) {
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "2"});
    cupomCartao("Elgin");
    ajuste("EmiteParc", true);
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    EXPECT_EQ(tela->FormaPagtoECF, "TEF");
    const QString roll = bobinaTexto();
    EXPECT_TRUE(roll.contains("TEF                                        26,99")) << roll.toStdString();
    EXPECT_EQ(vezes("COMPROVANTE 1001 LINHA 01"), 2) << roll.toStdString();
    EXPECT_EQ(clienteTEF.pedidos("CNF").size(), 1);
    const qsizetype voucher = roll.lastIndexOf("COMPROVANTE 1001 LINHA 01");
    EXPECT_GT(roll.indexOf("RELATÓRIO GERENCIAL", voucher), voucher) << roll.toStdString();
    EXPECT_GT(roll.indexOf("SEGUNDA VIA DO CUPOM FISCAL: 000001", voucher), voucher);
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    EXPECT_EQ(dialogs.pending(), 0);
}

// Approved, then the printer refuses the close: the sale is not closed and the approved transaction is
// cancelled, never confirmed. The card close leaves the printer component's success flag as it was, so
// the refusal shows when the voucher's linked receipt cannot open; the operator gives up on the printer,
// and, this printer's status not telling an open coupon, says it did not close the coupon.
TEST_F(DialogoCartaoTest, FechamentoRecusadoCancelaOCartao) {
    testsupport::ClienteTEF clienteTEF({"--modo", "aprova", "--linhas", "2"});
    cupomCartao("Bematech II");
    const QString nota = cabecalho().FieldByName("NRO_NOTA").AsString();
    // Nothing before the close talks to the printer on a cash sale: it refuses the close itself.
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 7);
    const QString naoRecebe = QStringLiteral("ERRO 07 -> Comando nao executado!(NAK)");
    aviso(naoRecebe); // the linked receipt
    nao("Impressora não responde.\r   Tentar novamente ?");
    aviso(naoRecebe);
    dialogs.answer(vcl::mrOk); // the sale is not paid
    nao("O fechamento do Cupom " + nota + " foi interrompido. O cupom foi fechado na impressora?");
    EXPECT_FALSE(fecha(26.99));
    libs->impressora.limpaFalha();
    EXPECT_FALSE(tela->TEFAprovado);
    EXPECT_TRUE(clienteTEF.pedidos("CNF").isEmpty());
    EXPECT_EQ(clienteTEF.pedidos("NCN").size(), 1);
    EXPECT_EQ(tela->LMens1->text(), "Transação Cancelada");
    EXPECT_TRUE(dialogs.texts().value(3).contains("NÃO está paga"))
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(vezes("COMPROVANTE 1001"), 0);
    EXPECT_FALSE(tela->PTEF2->isVisible());
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---- success is the close's

// A close the printer refuses is a failure, whatever follows it.
TEST_F(DialogoFechamentoTest, FechamentoRecusadoEhFalha) {
    cupom("Elgin");
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 7);
    dialogs.answer(vcl::mrOk).answer(vcl::mrOk); // the printer's own reports
    EXPECT_FALSE(fecha(30));
    libs->impressora.limpaFalha();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
}

// A second copy the printer refuses after a good close leaves the sale closed.
TEST_F(DialogoFechamentoTest, SegundaViaRecusadaNaoDesfazOFechamento) {
    cupom("Bematech 2100");
    marcador("2via.qv");
    cabecalho().FieldByName("NRO_NOTA").SetValue("999999"); // no such coupon on the printer
    sim("Emitir 2a. Via?");
    // The printer refuses the receipt, then each of its 8 lines and its close, and says so each time.
    aviso("Parâmetro Inválido !");
    for (int i = 0; i < 9; ++i)
        aviso("Erro de Execução na Função. Verifique!");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_FALSE(libs->impressora.documento() == ecf::Documento::Vinculado);
}

// ---- second copy, one frame each

// Bematech 2100 cash sale: its own linked receipt "A VISTA", the heading with the coupon number, each item
// over two rows, the message; the sale is marked "Carnê".
TEST_F(DialogoFechamentoTest, SegundaViaBematech2100Vista) {
    cupom("Bematech 2100");
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    const QStringList roll = bobina();
    const qsizetype via = roll.indexOf("COO do cupom fiscal: 000001");
    ASSERT_GE(via, 0) << roll.join('\n').toStdString();
    EXPECT_EQ(roll.mid(via + 1, 9),
              (QStringList{"A VISTA                                    26,99", QString(48, '-'), "",
                           QString(48, '-'), "     SEGUNDA VIA DO CUPOM FISCAL: 000001", QString(48, '-'),
                           "000123        ARROZ 5KG                         ",
                           "       2,000  X          12,50  =          25,00",
                           "000777        SABAO EM BARRA                    "}))
        << roll.join('\n').toStdString();
    // The copy ends with the closing message.
    EXPECT_TRUE(roll.mid(via).join('\n').contains(QString(48, '-') + "\n Vend: 001-JOAO"))
        << roll.join('\n').toStdString();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
}

// Bematech 2100 credit sale: the linked receipt with the payment text, two blank rows, no total line.
TEST_F(DialogoFechamentoTest, SegundaViaBematech2100Prazo) {
    cupom("Bematech 2100");
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(20));
    cupomFechado();
    const QStringList roll = bobina();
    const qsizetype via = roll.indexOf("COO do cupom fiscal: 000001");
    ASSERT_GE(via, 0) << roll.join('\n').toStdString();
    EXPECT_EQ(roll.mid(via + 1, 6),
              (QStringList{"A PRAZO                                    26,99", QString(48, '-'), "", "",
                           QString(48, '-'), "     SEGUNDA VIA DO CUPOM FISCAL: 000001"}))
        << roll.join('\n').toStdString();
}

// Elgin cash sale: no heading, the total line with "*A VISTA" when there is no payment text.
TEST_F(DialogoFechamentoTest, SegundaViaElginVistaSemCabecalho) {
    cupom("Elgin");
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    const QString roll = bobinaTexto();
    EXPECT_FALSE(roll.contains("SEGUNDA VIA")) << roll.toStdString();
    EXPECT_TRUE(roll.contains("000123        ARROZ 5KG")) << roll.toStdString();
    EXPECT_TRUE(roll.contains(QString(48, '-') + "\n*A VISTA                                   26,99\n" +
                              QString(48, '-') + "\n Vend: 001-JOAO"))
        << roll.toStdString();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
}

// Elgin credit sale without carnê: its own linked receipt with the heading and the payment text.
TEST_F(DialogoFechamentoTest, SegundaViaElginPrazoSemCarne) {
    cupom("Elgin");
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    const QString roll = bobinaTexto();
    EXPECT_TRUE(roll.contains(QString(48, '-') + "\n     SEGUNDA VIA DO CUPOM FISCAL: 000001\n" +
                              QString(48, '-') + "\n000123        ARROZ 5KG"))
        << roll.toStdString();
    EXPECT_TRUE(roll.contains("*A PRAZO                                   26,99\n" + QString(48, '-')));
}

// Elgin credit sale with carnê: the copy goes into the carnê's linked receipt, one receipt in all.
TEST_F(DialogoFechamentoTest, SegundaViaElginNoCarne) {
    cupom("Elgin");
    ajuste("EmiteParc", true);
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir CARNÊ?");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(26.99));
    cupomFechado();
    const QString roll = bobinaTexto();
    EXPECT_EQ(roll.count("COMPROVANTE CRÉDITO OU DÉBITO"), 1) << roll.toStdString();
    EXPECT_TRUE(roll.contains("SEGUNDA VIA DO CUPOM FISCAL: 000001")) << roll.toStdString();
    // The carnê first, then the copy.
    EXPECT_GT(roll.indexOf("SEGUNDA VIA DO CUPOM FISCAL"), roll.indexOf("TICKET DE PRESTACOES"));
    EXPECT_GE(roll.indexOf("TICKET DE PRESTACOES"), 0);
}

// The Sweda asks too and marks the sale (its copy goes through the Sweda ST120's linked-receipt commands).
TEST_F(DialogoFechamentoTest, SegundaViaSweda) {
    cupom("Sweda");
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(DialogoFechamentoTest, SegundaViaSwedaS7000NuncaPergunta) {
    cupom("Sweda S7000");
    marcador("2via.qv");
    EXPECT_TRUE(fecha(30));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A firm whose name begins with "VELMONTI" shows unit prices with three decimals.
TEST_F(DialogoFechamentoTest, SegundaViaVelmontiTresCasas) {
    cupom("Bematech 2100", "VELMONTI COMERCIO");
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(30));
    EXPECT_TRUE(bobinaTexto().contains("       2,000  X         12,500  =          25,00"))
        << bobinaTexto().toStdString();
}

// ---- more of the second copy

// A dairy profile on the Bematech 2100 with a second copy is asked about the authorisation inside the
// copy's linked receipt, before the copy's lines; the sale is marked with both.
TEST_F(DialogoFechamentoTest, SegundaViaBematech2100LaticinioComAutorizacao) {
    cupom("Bematech 2100", "GORVAN ALIMENTOS");
    tresParcelas();
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    sim("Emitir Autorização Elegê?");
    EXPECT_TRUE(fecha(20));
    cupomFechado();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    EXPECT_EQ(cab("TPAGTO").toString(), "Autorização Elegê");
    const QString roll = bobinaTexto();
    EXPECT_EQ(roll.count("COO do cupom fiscal:"), 1) << roll.toStdString();
    // The authorisation comes before the copy's lines, in the same receipt.
    EXPECT_GE(roll.indexOf(kAutorizacaoTexto), roll.indexOf("COO do cupom fiscal:")) << roll.toStdString();
    EXPECT_LT(roll.indexOf(kAutorizacaoTexto), roll.indexOf("SEGUNDA VIA DO CUPOM FISCAL"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// A sale whose items are gone prints the heading and the closing lines only.
TEST_F(DialogoFechamentoTest, SegundaViaSemItens) {
    cupom("Bematech 2100");
    EXPECT_TRUE(fecha(30));
    bde::Table itens;
    itens.SetDatabaseName("KALMIRO1");
    itens.SetTableName("VENDITEM.DB");
    itens.Open();
    while (!itens.IsEmpty()) {
        itens.First();
        itens.Delete();
    }
    inicioBobina = bobinaInteira().size();
    tela->Emite2aViaBematech2100(false, false);
    const QStringList roll = bobina();
    const qsizetype titulo = roll.indexOf("     SEGUNDA VIA DO CUPOM FISCAL: 000001");
    ASSERT_GE(titulo, 0) << roll.join('\n').toStdString();
    EXPECT_EQ(roll.mid(titulo + 1, 3),
              (QStringList{QString(48, '-'), QString(48, '-'), QString(" Vend: 001-JOAO").leftJustified(48)}))
        << roll.join('\n').toStdString();
}

// Sweda ST120: the payment type carries the printer's form number; the copy goes to a linked receipt of
// 57 columns, the item entries over two rows, the total with the payment text.
TEST_F(DialogoFechamentoTest, SegundaViaSwedaST120) {
    parametros({{"IMPRESSORA", "Sweda ST120"}, {"MENS_PROM", "OBRIGADO PELA PREFERENCIA"}});
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("1234", "1"); // the exempt product: the other rates are not on this printer
    tipoPagamento("01-DINHEIRO");
    tela->FormaPagtoECF = "01-DINHEIRO";
    marcador("2via.qv");
    sim("Emitir 2a. Via?");
    EXPECT_TRUE(fecha(30));
    cupomFechado();
    EXPECT_EQ(cab("Moeda").toString(), "Carnê");
    const QString roll = bobinaTexto();
    EXPECT_TRUE(roll.contains(" Vend: 001-JOAO")) << roll.toStdString();
    const QString item = QString("001234").leftJustified(19) + " " +
                         QString("QUEIJO COLONIAL").leftJustified(37) + "." +
                         QString("1,000").rightJustified(14) + "  X  " + QString("10,00").rightJustified(16) +
                         "  =  " + QString("10,00").rightJustified(16);
    ASSERT_EQ(item.size(), 114);
    // The printer wraps each text at 48 columns.
    const auto quebrado = [](const QString& t) {
        QStringList l;
        for (qsizetype p = 0; p < t.size(); p += 48)
            l << t.mid(p, 48);
        return l.join('\n');
    };
    for (const QString& t :
         QStringList{QString("-").repeated(57), "SEGUNDA VIA DO CUPOM FISCAL:                       000001",
                     item, QString("01-DINHEIRO").leftJustified(39) + QString("10,00").rightJustified(18)})
        EXPECT_TRUE(roll.contains(quebrado(t))) << t.toStdString() << "\n" << roll.toStdString();
}

} // namespace

} // namespace vendabalcaotest
