// The sale screen's checks as tables of cases: the fiscal code against the partner's state, series typed
// with blanks, numbers padded, the item limit of each series, the sale below cost with its release code,
// and each refusal with the message it shows and where it leaves the cursor.
#include "VendaDevolFixture.h"

#include "core/Liberacao.h"
#include "platform/vcl/DBGrid.h"

namespace notastest {

namespace {

class VendaDevolCasosTest : public VendaDevolFixture {};

// ---------------------------------------------------------------- the fiscal code and the states

struct CasoCfop {
    const char* parceiro; // "C" customer or "F" supplier, then the code
    const char* cfop;
    const char* mensagem; // empty: accepted
};

void PrintTo(const CasoCfop& c, std::ostream* os) {
    *os << c.parceiro << ' ' << c.cfop;
}

class CfopDoEstado : public VendaDevolFixture, public ::testing::WithParamInterface<CasoCfop> {};

// The firm is in RS: with a partner of RS the code must begin with 5 or 1, with one of another state with
// 6 or 2; the refusal names a customer or a supplier and keeps the cursor on the code.
TEST_P(CfopDoEstado, PrimeiroDigitoPeloEstadoDoParceiro) {
    const CasoCfop& c = GetParam();
    const bool fornecedor = c.parceiro[0] == 'F';
    abreTela();
    inicia("E", "1", fornecedor ? 1 : 0);
    if (fornecedor) clica(tela->DBRG_CliForn->Buttons(1));
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    teclas(QString::fromLatin1(c.parceiro + 1) + "{Enter}");
    if (!fornecedor) teclas("{Enter}");
    teclas(fornecedor ? QStringLiteral("1{Enter}") : QStringLiteral("{Enter}"));
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    if (*c.mensagem) dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
    teclas(QString::fromLatin1(c.cfop) + "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(foco(), *c.mensagem ? "wwDBLCD_cfop" : "wwDBLCD_formapagto");
    EXPECT_EQ(tela->lbl_cfop->isVisible(), !*c.mensagem);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CfopDoEstado,
    ::testing::Values(
        CasoCfop{"C1", "5102", ""}, CasoCfop{"C1", "1202", ""},
        CasoCfop{"C1", "6102", "Código Fiscal Inválido para este Cliente"},
        CasoCfop{"C1", "2202", "Código Fiscal Inválido para este Cliente"}, CasoCfop{"C2", "6102", ""},
        CasoCfop{"C2", "2202", ""}, CasoCfop{"C2", "5102", "Código Fiscal Inválido para este Cliente"},
        CasoCfop{"F1", "2202", ""}, CasoCfop{"F1", "5102", "Código Fiscal Inválido para este Fornecedor"},
        CasoCfop{"F2", "1202", ""}, CasoCfop{"F2", "6102", "Código Fiscal Inválido para este Fornecedor"},
        CasoCfop{"C1", "9999", "Código Fiscal não Cadastrado !!"}),
    [](const ::testing::TestParamInfo<CasoCfop>& i) {
        return std::string(i.param.parceiro) + "_" + i.param.cfop;
    });

// ---------------------------------------------------------------- series and numbers

// A series typed with blanks is stored without them; an own series starts the nota at once without a
// number; another series asks for one and pads it to six digits.
TEST_F(VendaDevolCasosTest, SeriesComBrancosENumerosPreenchidos) {
    struct {
        const char* serie;
        const char* numero;
        const char* gravado; // NRO_NOTA and SER_NOTA
    } casos[] = {{"1", "", " 1"},
                 {"2", "", " 2"},
                 {"M 1", "12", "000012 M1"},
                 {" A", "7", "000007 A"},
                 {"X", "123456", "123456 X"}};
    abreTela();
    int controle = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        inicia(QString::fromLatin1(c.serie), QString::fromLatin1(c.numero));
        EXPECT_EQ(foco(), "wwDBLCD_cliente");
        ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
        clica(tela->bbtn_grava);
        ++controle;
        EXPECT_EQ(campo("VENDDEVO.DB", "CONTROLE", controle, "NRO_NOTA") + " " +
                      campo("VENDDEVO.DB", "CONTROLE", controle, "SER_NOTA"),
                  QString::fromLatin1(c.gravado));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// ---------------------------------------------------------------- item limits

// QT_ITENSNF limits the first own series and QT_ITENSNF1 the second; the item about to be typed counts,
// so on a full nota not even a product it has is taken again; other series take any number.
TEST_F(VendaDevolCasosTest, LimiteDeItensPorSerie) {
    parametros({{"QT_ITENSNF", 2}, {"QT_ITENSNF1", 1}});
    struct {
        const char* serie;
        const char* numero;
        int aceitos; // of the three products, the ones taken
    } casos[] = {{"1", "", 2}, {"2", "", 1}, {"Z", "9", 3}};
    abreTela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        inicia(QString::fromLatin1(c.serie), QString::fromLatin1(c.numero));
        ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
        int aceitos = 0;
        for (const char* produto : {"123", "777", "7891234567895"}) {
            if (aceitos < c.aceitos) {
                item(QString::fromLatin1(produto), "1");
                ++aceitos;
                continue;
            }
            dialogs.answer(QStringLiteral("Limite de Produtos da Nota atingido."), vcl::mrOk);
            teclas(QString::fromLatin1(produto) + "{Enter}");
            EXPECT_EQ(foco(), "wwDBGrid2");
            EXPECT_EQ(dialogs.pending(), 0);
            // Not even a product already on the full nota.
            tela->Edit_Produto->setFocus();
            dialogs.answer(QStringLiteral("Limite de Produtos da Nota atingido."), vcl::mrOk);
            teclas("123{Enter}");
            EXPECT_EQ(foco(), "wwDBGrid2");
            tela->Edit_Produto->setFocus();
        }
        EXPECT_EQ(tela->wwTbl_venditem->RecordCount(), c.aceitos);
        clica(tela->bbtn_grava);
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---------------------------------------------------------------- the sale below cost

// With the below-cost check on, a price of exactly cost plus 20 % passes and one ten-thousandth less is
// questioned; the release code the counter sale accepts for that product today lets it through, a code
// made from the date does not, and No keeps the cursor on the price.
TEST_F(VendaDevolCasosTest, VendaAbaixoDoCustoLiberadaPeloCodigoDoBalcao) {
    ajuste("MenorCusto", true);
    const QString liberacao =
        core::SenhaLiberacao(QStringLiteral("ESTOQUE"), {QStringLiteral("000123")}, QDate(2024, 3, 15));
    struct {
        const char* preco;
        int resposta;        // to "Deseja liberar item para Venda?"; 0: no question
        QString senha;       // typed in the release box
        const char* destino; // where the cursor goes
    } casos[] = {{"12,0000", 0, {}, "DBEdit_percdesc"},
                 {"11,9999", vcl::mrYes, liberacao, "DBEdit_percdesc"},
                 {"11,9999", vcl::mrYes, QStringLiteral("1503"), "DBEdit_vlrunitario"},
                 {"11,9999", vcl::mrYes, QStringLiteral("15032024"), "DBEdit_vlrunitario"},
                 {"6,00", vcl::mrNo, {}, "DBEdit_vlrunitario"}};
    abreTela();
    inicia("1");
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "5102"));
    teclas("123{Enter}2{Enter}");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preco);
        ASSERT_EQ(foco(), "DBEdit_vlrunitario");
        tela->DBEdit_vlrunitario->selectAll();
        if (c.resposta) {
            dialogs.answer(QStringLiteral("Valor de Venda menor que Preço de Custo!!!"), vcl::mrOk);
            dialogs.answer(QStringLiteral("Deseja liberar item para Venda?"), c.resposta);
            if (c.resposta == vcl::mrYes) dialogs.input(c.senha, QStringLiteral("Digite a Senha:"));
        }
        teclas(QString::fromLatin1(c.preco) + "{Enter}");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(foco(), c.destino);
        if (foco() == "DBEdit_percdesc") tela->DBEdit_vlrunitario->setFocus();
    }
}

// ---------------------------------------------------------------- refusals and where they leave the cursor

// Each refusal of the start and of the header shows its text and leaves the cursor where it names.
TEST_F(VendaDevolCasosTest, CadaRecusaComSeuFoco) {
    abreTela();
    clica(tela->bbtn_incluir);
    tela->MEdit_dtnota->selectAll();
    dialogs.answer(QStringLiteral("Data Inválida !!!"), vcl::mrOk);
    teclas("31022024{Enter}");
    EXPECT_EQ(foco(), "MEdit_dtnota");
    tela->MEdit_dtnota->selectAll();
    teclas("15032024{Enter}{Enter}");
    ASSERT_EQ(foco(), "MEdit_serie");
    tela->MEdit_serie->selectAll();
    dialogs.answer(QStringLiteral("Série não pode estar em Branco"), vcl::mrOk);
    teclas("{Del}{Enter}");
    EXPECT_EQ(foco(), "MEdit_serie");
    teclas("Q{Enter}");
    ASSERT_EQ(foco(), "Edit_nota");
    dialogs.answer(QStringLiteral("Nota não pode ser Branco"), vcl::mrOk);
    teclas("{Enter}");
    EXPECT_EQ(foco(), "Edit_nota");
    dialogs.answer(QStringLiteral("Nota Fiscal deve ser um Número"), vcl::mrOk);
    teclas("12A{Enter}");
    EXPECT_EQ(foco(), "Edit_nota");
    tela->Edit_nota->selectAll();
    teclas("12{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    // The list cannot be reached while the header is open.
    dialogs.answer(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mrOk);
    clicaAba(tela->AbaSuperior->tabBar(), 0);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(tela->AbaInferior->currentIndex(), 0);
    tela->wwDBLCD_cliente->setFocus();

    dialogs.answer(QStringLiteral("Cliente não Cadastrado !!"), vcl::mrOk);
    teclas("99{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    tela->wwDBLCD_cliente->selectAll();
    teclas("{Del}{Enter}");
    ASSERT_EQ(foco(), "DBEdit_nomecli");
    // Neither code nor name: No goes back to the partner.
    dialogs.answer(QStringLiteral("Cliente Obrigatório. Cancelar Inclusao ?"), vcl::mrNo);
    teclas("{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    teclas("1{Enter}{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_vendedor");
    tela->wwDBLCD_vendedor->selectAll();
    dialogs.answer(QStringLiteral("Vendedor não Cadastrado !!"), vcl::mrOk);
    teclas("7{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_vendedor");
    tela->wwDBLCD_vendedor->selectAll();
    dialogs.answer(QStringLiteral("Vendedor Obrigatório. Cancelar Inclusao ?"), vcl::mrNo);
    teclas("{Del}{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_vendedor");
    teclas("1{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    dialogs.answer(QStringLiteral("Código Fiscal Obrigatório. Cancelar Inclusao ?"), vcl::mrNo);
    teclas("{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_cfop");
    teclas("5102{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_formapagto");
    dialogs.answer(QStringLiteral("Forma de Pagamento não Cadastrada !!"), vcl::mrOk);
    teclas("5{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_formapagto");
    tela->wwDBLCD_formapagto->selectAll();
    teclas("{Del}{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_CtaCx");
    tela->wwDBLCD_CtaCx->selectAll();
    dialogs.answer(QStringLiteral("Conta não Cadastrada !!"), vcl::mrOk);
    teclas("9.99.999{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_CtaCx");
    tela->wwDBLCD_CtaCx->selectAll();
    teclas("1.01.001{Enter}");
    ASSERT_EQ(foco(), "DBEdit_dtsaida");
    teclas("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}");
    ASSERT_EQ(foco(), "wwDBLCD_observ");
    dialogs.answer(QStringLiteral("Observação não Cadastrada !!"), vcl::mrOk);
    teclas("3{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_observ");
    tela->wwDBLCD_observ->selectAll();
    teclas("{Del}{Enter}");
    tela->wwDBLCD_transp->setFocus();
    dialogs.answer(QStringLiteral("Transportador não Cadastrado !!"), vcl::mrOk);
    teclas("4{Enter}");
    EXPECT_EQ(foco(), "wwDBLCD_transp");
    tela->wwDBLCD_transp->selectAll();
    teclas("{Del}{Enter}{Enter}");
    ASSERT_EQ(foco(), "Edit_Produto");

    dialogs.answer(QStringLiteral("Produto não Cadastrado !!!"), vcl::mrOk);
    teclas("555{Enter}");
    EXPECT_EQ(foco(), "Edit_Produto");
    EXPECT_TRUE(tela->Edit_Produto->text().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// "&Manutenção" with an empty list says so and stays on the list; a fiscal coupon of the list is not
// opened; a supplier's document cannot show "&4 Faturamento".
TEST_F(VendaDevolCasosTest, ManutencaoRecusada) {
    abreTela();
    dialogs.answer(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mrOk);
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);

    // A coupon of the counter sale.
    linha(f->tbl_venddevo, {{"CONTROLE", 50}, {"NRO_NOTA", "000321"}, {"SER_NOTA", "CF"}});
    tela->wwtbl_venddevol->Refresh();
    tela->wwtbl_venddevol->Last();
    clicaAba(tela->AbaSuperior->tabBar(), 1);
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);

    inicia("F", "3", 1);
    clica(tela->DBRG_CliForn->Buttons(1));
    ASSERT_NO_FATAL_FAILURE(cabecalho("1", "2202", "1"));
    clicaAba(tela->AbaInferior, 3);
    EXPECT_EQ(tela->AbaInferior->currentIndex(), 0);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

} // namespace notastest
