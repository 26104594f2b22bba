// Items on the family-A counter screen as the cashier enters them: typed, scanned and priced by the edition's
// keys, each posted to stock as it is registered and taken back when the printer does not keep it, the
// printer's tax code by the edition's rules, the stock checks, and the item and coupon cancellations.
#include "BalcaoEdicaoFixture.h"

#include "core/Liberacao.h"
#include "core/ValidacLancamentos.h"
#include "counter/BemaVendRotinas.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"
#include "support/CaseName.h"
#include "support/conferencia/ConfereDia.h"

#include <QStatusBar>

namespace balcaoedicaotest {

namespace {

class ItensBalcaoEdicaoTest : public BalcaoEdicaoFixture {
protected:
    // What the printer keeps of the open coupon: "codigo aliquota quantidade valor", the code in the six
    // digits of the shop's codes (the Bematech models pad it to thirteen).
    QStringList impressos() {
        libs->impressora.sincroniza();
        QStringList r;
        for (const ecf::ItemVendido& i : libs->impressora.itens())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(i.codigo.trimmed().rightJustified(6, QLatin1Char('0')).right(6), i.aliquota, QString::number(i.quantidade.toDouble()),
                          QString::number(i.bruto.toDouble())) +
                     (i.cancelado ? QStringLiteral(" C") : QString());
        return r;
    }
};

// ---- how the product reaches the item

class EntradaDoItemTest;

struct Entrada {
    const char* nome;
    std::function<void(EntradaDoItemTest&)> prepara;
    const char* teclas; // in the product field, after F5
    const char* item;   // the row written: "seq codigo quantidade unitario total"
};

class EntradaDoItemTest : public ItensBalcaoEdicaoTest, public ::testing::WithParamInterface<Entrada> {
public:
    using ItensBalcaoEdicaoTest::ajuste;
    using ItensBalcaoEdicaoTest::f;
    using ItensBalcaoEdicaoTest::parametros;
    using ItensBalcaoEdicaoTest::produto;
    using ItensBalcaoEdicaoTest::tributo;
};

void PrintTo(const Entrada& e, std::ostream* os) {
    *os << e.nome;
}

// The code as typed or scanned, and the price column chosen, give the item's product, quantity and price.
TEST_P(EntradaDoItemTest, ProdutoQuantidadeEPreco) {
    if (GetParam().prepara) GetParam().prepara(*this);
    abre();
    abreCupom();
    teclas(tela->Edit_Produto, QString::fromUtf8(GetParam().teclas));
    ASSERT_EQ(testsupport::focusName(), "EditVlr") << dialogs.texts().join('|').toStdString();
    teclas(tela->EditVlr, "{Enter}");
    teclas(tela->Edit1, "{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), QStringList{QString::fromUtf8(GetParam().item)});
    EXPECT_EQ(impressos().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaDoItemTest,
    ::testing::Values(
        // PARAMETR ZERO pads a short code to six digits.
        Entrada{"Zero", {}, "123{Enter}", "1 000123 1 12,5 12,5"},
        // 8e16Digitos completes a code of eight or more to thirteen, unless it begins with 8888.
        Entrada{"OitoDigitos",
                [](auto& t) {
                    t.ajuste("8e16Digitos", true);
                    t.produto("7891234500000", "BISCOITO", 2.5, "UN");
                    t.tributo("7891234500000", "Tributado", 7);
                },
                "78912345{Enter}", "1 7891234500000 1 2,5 2,5"},
        Entrada{"Oito8888",
                [](auto& t) {
                    t.ajuste("8e16Digitos", true);
                    t.produto("88881234", "PESADO NA LOJA", 4.0, "UN");
                    t.tributo("88881234", "Tributado", 7);
                },
                "88881234{Enter}", "1 88881234 1 4 4"},
        // A Filizola label: product 001234, 1,250 kg.
        Entrada{"Filizola",
                [](auto& t) {
                    t.ajuste("Balanca", true);
                    t.parametros({{"BALANCA", "Filizola"}});
                },
                "2001234012509{Enter}", "1 001234 1,25 10 12,5"},
        // A Urano label: product 001234, 12,50 on the label at 10,00 a kilo.
        Entrada{"Urano",
                [](auto& t) {
                    t.ajuste("Balanca", true);
                    t.parametros({{"BALANCA", "Urano"}});
                },
                "2123499012505{Enter}", "1 001234 1,25 10 12,5"},
        // F11, F12 and F9 in the product field: sale price 1, 2 and 3 from then on.
        Entrada{"F12Preco2", {}, "{F12}123{Enter}", "1 000123 1 13,5 13,5"},
        Entrada{"F9Preco3",
                [](auto& t) {
                    t.produto("000321", "REFRIGERANTE", 8.49, "UN");
                    t.tributo("000321", "Subst. Tributária", 0);
                    bde::Table* p = t.f->wwtbl_produto;
                    p->Edit();
                    p->FieldByName("PRECO_VEND3").SetAsFloat(7.99);
                    p->Post();
                },
                "{F9}321{Enter}", "1 000321 1 7,99 7,99"},
        Entrada{"F11Preco1", [](auto& t) { t.ajuste("DoisPreco", "2"); }, "{F11}123{Enter}",
                "1 000123 1 12,5 12,5"}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---- registration, stock and the printer

// Market mode: the scanned code registers the item at once with quantity 1; the stock follows each item.
TEST_F(ItensBalcaoEdicaoTest, ModoMercadoRegistraNaLeitura) {
    ajuste("Mercado", true);
    parametros({{"REGISTRO", true}});
    abre();
    abreCupom();
    teclas(tela->Edit_Produto, "123{Enter}");
    teclas(tela->Edit_Produto, "123{Enter}");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000123 1 12,5 12,5"}));
    EXPECT_EQ(impressos(), (QStringList{"000123 T03 1 12.5", "000123 T03 1 12.5"}));
    EXPECT_EQ(estoque("000123"), (QStringList{"-2", "15/03/2024 0 2 -2"}));
    EXPECT_EQ(testsupport::focusName(), "Edit_Produto");
}

// Each item's stock through the day and the next: a product's first sale of the day opens its day row from
// the day before, the next sales add to it, a coupon after midnight opens the next day, and a day already
// posted ahead (a purchase dated later) gets the running balance of every sale before it.
TEST_F(ItensBalcaoEdicaoTest, EstoqueDeCadaItemPeloDiaEPelosDiasSeguintes) {
    core::AtualizaEstoqueCompra("+", "1", "Sim", QDate(2024, 3, 20), "000777", 10, *f->wwtbl_mvtoprod,
                                *f->wwtbl_produto);
    abre();
    abreCupom();
    item("123", "1");
    item("777", "3");
    item("123", "2");
    fechaAVista();
    win::Clock::setNow(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 30)));
    ASSERT_TRUE(libs->impressora.reducaoZ().ok()); // the day before closed on the printer
    abreCupom();
    item("123", "1");
    item("777", "1");
    fechaAVista();
    EXPECT_EQ(estoque("000123"), (QStringList{"-4", "15/03/2024 0 3 -3", "16/03/2024 0 1 -4"}));
    EXPECT_EQ(estoque("000777"),
              (QStringList{"6", "15/03/2024 0 3 -3", "16/03/2024 0 1 -4", "20/03/2024 10 0 6"}));
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
}

// A weighed item whose value ends in half a cent is stored as the printer printed it.
TEST_F(ItensBalcaoEdicaoTest, ItemPesadoGuardadoComoImpresso) {
    bde::Table* p = f->wwtbl_produto;
    ASSERT_TRUE(p->Locate("CODIGO", {"001234"}));
    p->Edit();
    p->FieldByName("PRECO_VEND").SetAsFloat(32.90);
    p->Post();
    abre();
    abreCupom();
    item("1234", "1,25");
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.itens().size(), 1u);
    const double impresso = libs->impressora.itens().first().bruto.toDouble();
    EXPECT_TRUE(impresso == 41.12 || impresso == 41.13) << impresso;
    EXPECT_EQ(itensGravados(), QStringList{QStringLiteral("1 001234 1,25 32,9 %1").arg(
                                   rtl::FormatFloat(QStringLiteral("0.##"), impresso))});
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), impresso);
}

// An item the printer has no code for, or refuses, is taken out with its stock, and the next item takes
// its number, as on the printer; a quantity of 0 never reaches the printer.
TEST_F(ItensBalcaoEdicaoTest, ItemRecusadoSaiComOEstoque) {
    abre();
    abreCupom();
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("888", "1");
    EXPECT_TRUE(itensGravados().isEmpty());
    EXPECT_EQ(estoque("000888"), (QStringList{"0", "15/03/2024 0 0 0"}));
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 0, 1);
    dialogs.answer(vcl::mrOk); // the printer component's own report
    item("123", "2");
    EXPECT_TRUE(itensGravados().isEmpty());
    EXPECT_EQ(estoque("000123"), (QStringList{"0", "15/03/2024 0 0 0"}));
    item("777", "3");
    EXPECT_EQ(itensGravados(), QStringList{"1 000777 3 1,99 5,97"});
    EXPECT_EQ(impressos(), QStringList{"000777 T01 3 5.97"});
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 5.97);
}

// ESTQ_NEGAT "Não": the minimum warned on Enter in the quantity, a quantity beyond the stock refused before
// the row is written.
TEST_F(ItensBalcaoEdicaoTest, EstoqueCurtoRecusadoEMinimoAvisado) {
    parametros({{"ESTQ_NEGAT", "Não"}});
    estoqueInicial("000123", 5, 3);
    abre();
    abreCupom();
    teclas(tela->Edit_Produto, "123{Enter}");
    teclas(tela->EditVlr, "{Enter}");
    tela->Edit1->selectAll();
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    dialogs.answer("Não há Quantidade suficiente em Estoque para esta Venda", vcl::mrOk);
    teclas(tela->Edit1, "6{Enter}");
    EXPECT_TRUE(itensGravados().isEmpty());
    EXPECT_EQ(testsupport::focusName(), "Edit1");
    tela->Edit1->selectAll();
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    teclas(tela->Edit1, "2{Enter}");
    QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), QStringList{"1 000123 2 12,5 25"});
    EXPECT_EQ(estoque("000123"), (QStringList{"3", "15/03/2024 0 2 3"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// "Cancela Itens" takes the item and its stock back on both sides; "Cancela Último" then cancels the closed
// coupon after the edition's question, giving back each item still sold once.
TEST_F(ItensBalcaoEdicaoTest, CancelamentosDevolvemOEstoqueUmaVez) {
    abre();
    abreCupom();
    item("123", "1");
    item("777", "2");
    item("123", "3");
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    QTest::mouseClick(tela->BBtn_cancelaUlt, Qt::LeftButton);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98 C", "3 000123 3 12,5 37,5"}));
    EXPECT_EQ(estoque("000777"), (QStringList{"0", "15/03/2024 0 0 0"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 50.0);
    item("777", "1"); // the next item after the last number given
    EXPECT_EQ(itensGravados().last(), "4 000777 1 1,99 1,99");
    fechaAVista("60");
    EXPECT_EQ(estoque("000123"), (QStringList{"-4", "15/03/2024 0 4 -4"}));
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(estoque("000123"), (QStringList{"0", "15/03/2024 0 0 0"}));
    EXPECT_EQ(estoque("000777"), (QStringList{"0", "15/03/2024 0 0 0"}));
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
}

// ---- the printer's tax code

struct CasoAliquota {
    const char* impressora;
    double icms, reducao;
    const char* aliquota; // as the printer keeps the item; empty: refused
};

void PrintTo(const CasoAliquota& c, std::ostream* os) {
    *os << c.impressora << " " << c.icms << " " << c.reducao;
}

class AliquotaDaEdicaoTest : public ItensBalcaoEdicaoTest, public ::testing::WithParamInterface<CasoAliquota> {};

// The tax row of the firm's state (the sale has no customer yet); a reduced rate matched as a whole percent:
// 17 % on 41,18 % of the value is 7 %, the printer's third rate (the Schalter numbers it 02).
TEST_P(AliquotaDaEdicaoTest, CodigoPelaTabelaDaImpressora) {
    const CasoAliquota& c = GetParam();
    parametros({{"IMPRESSORA", c.impressora}});
    produto("000555", "TELHA", 10.0, "UN");
    linha(f->tbl_prdtrib, {{"COD_PROD", "000555"}, {"UF", "SC"}, {"TRIBUTO", "Tributado"},
                           {"PERC_ICM", c.icms}, {"REDU_ICM", c.reducao}, {"COD_STRIB", "020"}});
    linha(f->tbl_prdtrib, {{"COD_PROD", "000555"}, {"UF", "RS"}, {"TRIBUTO", "Isento"}, {"COD_STRIB", "040"}});
    abre();
    abreCupom();
    if (!*c.aliquota) dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item("555", "1");
    EXPECT_EQ(impressos(), *c.aliquota ? QStringList{QStringLiteral("000555 %1 1 10").arg(c.aliquota)}
                                       : QStringList{});
    EXPECT_EQ(itensGravados().size(), *c.aliquota ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Modelos, AliquotaDaEdicaoTest,
                         ::testing::Values(CasoAliquota{"Bematech", 17, 41.18, "T03"},
                                           CasoAliquota{"Schalter", 17, 41.18, "T03"},
                                           CasoAliquota{"Bematech", 12, 0, "T02"},
                                           CasoAliquota{"Schalter", 12, 0, "T02"},
                                           CasoAliquota{"Bematech", 17, 0, ""}),
                         [](const auto& i) {
                             return testsupport::caseName(QStringLiteral("%1 %2 %3")
                                                              .arg(QString::fromUtf8(i.param.impressora))
                                                              .arg(i.param.icms)
                                                              .arg(i.index));
                         });

// The state whose tax row gives the code: the sale customer's when the sale has one, the firm's otherwise.
TEST_F(ItensBalcaoEdicaoTest, EstadoDoTributoPeloCliente) {
    linha(f->wwtbl_clientes, {{"CODIGO", "000077"}, {"NOME", "LOJA GAUCHA"}, {"UF", "RS"}});
    bde::Table v;
    v.SetDatabaseName("KALMIRO1");
    v.SetTableName("VENDDEVO.DB");
    v.Open();
    v.Append();
    EXPECT_EQ(counter::EstadoDoTributoCupom(v, *f->wwtbl_clientes, *f->wwtbl_parametros), "SC");
    v.FieldByName("COD_CLIENTE").SetAsString("000077");
    EXPECT_EQ(counter::EstadoDoTributoCupom(v, *f->wwtbl_clientes, *f->wwtbl_parametros), "RS");
    v.FieldByName("COD_CLIENTE").SetAsString("000099"); // not registered
    EXPECT_EQ(counter::EstadoDoTributoCupom(v, *f->wwtbl_clientes, *f->wwtbl_parametros), "SC");
    v.Cancel();
    EXPECT_DOUBLE_EQ(counter::AliquotaReduzidaCupom(17, 41.18), 7.0);
    EXPECT_DOUBLE_EQ(counter::AliquotaReduzidaCupom(18, 33.34), 6.0);
    EXPECT_DOUBLE_EQ(counter::AliquotaReduzidaCupom(12, 0), 12.0);
}

// Below cost plus 20 %: the day's release code lets the item go on, a wrong one sends the cashier back.
TEST_F(ItensBalcaoEdicaoTest, LiberacaoAbaixoDoCusto) {
    ajuste("MenorCusto", true);
    produto("000444", "PREGO", 1.0, "UN", 1.0);
    tributo("000444", "Tributado", 7);
    abre();
    abreCupom();
    teclas(tela->Edit_Produto, "444{Enter}");
    const QString certa =
        core::SenhaLiberacao(QStringLiteral("ESTOQUE"), {QStringLiteral("000444")}, win::Clock::today());
    dialogs.answer("Valor de Venda menor que Preço de Custo!!!", vcl::mrOk);
    dialogs.answer("Deseja liberar item para Venda?", vcl::mrYes);
    dialogs.input(certa == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000"),
                  "Digite a Senha:");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(testsupport::focusName(), "EditVlr");
    dialogs.answer("Valor de Venda menor que Preço de Custo!!!", vcl::mrOk);
    dialogs.answer("Deseja liberar item para Venda?", vcl::mrYes);
    dialogs.input(certa, "Digite a Senha:");
    teclas(tela->EditVlr, "{Enter}");
    EXPECT_EQ(testsupport::focusName(), "Edit1");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

} // namespace balcaoedicaotest
