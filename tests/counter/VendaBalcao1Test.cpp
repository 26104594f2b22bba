// The one-page counter-sale screen as a cashier uses it: a product typed opens the coupon, items move the
// stock, the amount paid and the seller close the coupon and post the cash; the cancellations take back
// this workstation's own sale only after the printer accepted them.
#include "FechamentoFixture.h"

#include "../platform/bde/EngineTest.h"

#include "core/Registry.h"
#include "counter/ArquivosDia.h"
#include "counter/BemaVend1.h"
#include "counter/BemaVendRotinas.h"
#include "platform/ecf/Emulador.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Form.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/Impfisc.h"
#include "support/CaseName.h"
#include "support/Child.h"
#include "support/conferencia/ConfereDia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>

#include <csignal>
#include <iostream>
#include <memory>
#include <utility>

namespace vendabalcaotest {

using testsupport::focusName;

namespace {

class VendaBalcao1Test : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        counter::RegistraVendaBalcao1();
        parametros({{"IMPRESSORA", "Bematech"},
                    {"CX_BALCAO", true},
                    {"HISCX_VB", "001"},
                    {"CAIX_DEBI", "Saída"},
                    {"CAIX_CRED", "Entrada"},
                    {"MENS_PROM", "VOLTE SEMPRE"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.01"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_vendedor, {{"CODIGO", "000012"}, {"NOME", "ANA"}});
        saldo("000123", 10);
        saldo("000777", 5);
    }
    void TearDown() override {
        if (tela1) {
            tela1->hide();
            delete tela1;
        }
        core::UnregisterForm(QStringLiteral("TVenda_balcao1"));
        VendaBalcaoFixture::TearDown();
    }
    void saldo(const char* codigo, double quantidade) {
        ASSERT_TRUE(f->wwtbl_produto->Locate("CODIGO", {codigo}));
        f->wwtbl_produto->Edit();
        f->wwtbl_produto->FieldByName("SALDO_ATU").SetAsFloat(quantidade);
        f->wwtbl_produto->FieldByName("SALDO_INI").SetAsFloat(quantidade);
        f->wwtbl_produto->Post();
    }
    double saldoAtual(const char* codigo) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("ACADPROD.DB");
        t.Open();
        return t.Lookup("CODIGO", {codigo}, "SALDO_ATU").toDouble();
    }
    // The product's day rows: "data entrada saida saldo".
    QStringList diasDoProduto(const char* codigo) {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("MVTOPROD.DB");
        t.SetIndexFieldNames("PRODUTO;DATA");
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("PRODUTO").AsString() == QLatin1String(codigo))
                r << QStringLiteral("%1 %2 %3 %4")
                         .arg(t.FieldByName("DATA").AsString(), t.FieldByName("ENTRADA").AsString(),
                              t.FieldByName("SAIDA").AsString(), t.FieldByName("SALDO").AsString());
        return r;
    }
    // The cash movements: "documento valor controle".
    QStringList caixa() {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("TBLCAIXA.DB");
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << QStringLiteral("%1 %2 %3")
                     .arg(t.FieldByName("DOCUMENTO").AsString(), t.FieldByName("VALOR").AsString(),
                          t.FieldByName("CTRL_LCTS").AsString());
        return r;
    }
    double saldoDoCaixa() {
        bde::Table t;
        t.SetDatabaseName("KALMIRO");
        t.SetTableName("SLDCAIXA.DB");
        t.Open();
        t.Last();
        return t.IsEmpty() ? 0 : t.FieldByName("SALDO").AsFloat();
    }
    QString bobina() {
        libs->impressora.sincroniza();
        return win::readTextLines(libs->impressora.arquivoBobina()).join(QLatin1Char('\n'));
    }

    void abreTela1() {
        tela1 = new counter::TVenda_balcao1(nullptr);
        tela1->FormCreate();
        tela1->Show();
        ASSERT_TRUE(testsupport::showActive(tela1));
    }
    void teclas1(QWidget* w, const QString& keys) {
        if (!tela1->isActiveWindow()) {
            ASSERT_TRUE(testsupport::showActive(tela1));
        }
        if (!w->hasFocus()) w->setFocus();
        testsupport::typeKeys(w, keys);
    }
    // Product, the price as offered unless given, and the quantity: leaving the quantity registers it.
    void item1(const QString& codigo, const QString& quantidade = {}, const QString& preco = {}) {
        teclas1(tela1->Edit_Produto, codigo + "{Enter}");
        if (!preco.isEmpty()) {
            tela1->EditVlr->selectAll();
            teclas1(tela1->EditVlr, preco);
        }
        teclas1(tela1->EditVlr, "{Enter}");
        if (!quantidade.isEmpty()) {
            tela1->Edit1->selectAll();
            teclas1(tela1->Edit1, quantidade);
        }
        teclas1(tela1->Edit1, "{Enter}");
    }
    // Enter on the empty product field goes to the amount paid; then the amount and the seller.
    void fecha1(const QString& pago, const QString& vendedor) {
        teclas1(tela1->Edit_Produto, "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_VlrPago");
        if (!pago.isEmpty()) {
            tela1->DBEdit_VlrPago->selectAll();
            teclas1(tela1->DBEdit_VlrPago, pago);
        }
        teclas1(tela1->DBEdit_VlrPago, "{Enter}");
        teclas1(tela1->wwDBLCD_vendedor, vendedor + "{Enter}");
    }

    QPointer<counter::TVenda_balcao1> tela1;
};

// On the data file and on a server alike.
class VendaBalcao1DoisMotoresTest : public bdetest::OnBothEngines<VendaBalcao1Test> {};

// A cash sale moves the stock at each item and the cash book at the closing; cancelling that coupon
// puts both back and marks the sale.
TEST_P(VendaBalcao1DoisMotoresTest, VendaMoveEstoqueECaixaECancelamentoDevolve) {
    abreTela1();
    EXPECT_EQ(tela1->Label7->text(), "F");
    item1("000123", "2");
    EXPECT_EQ(tela1->Label7->text(), "A");
    EXPECT_EQ(cab("NRO_NOTA").toString(), "000001");
    EXPECT_EQ(cab("MAQUINA").toString(), "Máquina 01");
    item1("000777", "3");
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 2 x 12.5", "0000000000777 T01 3 x 1.99"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 30.97);
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 8);
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 2);
    EXPECT_EQ(diasDoProduto("000123"), (QStringList{"15/03/2024 0 2 8"}));
    EXPECT_TRUE(caixa().isEmpty());

    fecha1("50", "12");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(cab("VENDEDOR").toString(), "000012");
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 50);
    EXPECT_NEAR(cab("TROCO").toDouble(), 19.03, 1e-9);
    // The first posting of a new installation is number 1 (0 stands for no number), and is taken back
    // like any other.
    EXPECT_FALSE(cab("CTRL_LCTCX").isNull());
    EXPECT_EQ(cab("CTRL_LCTCX").toInt(), 1);
    EXPECT_EQ(caixa(), (QStringList{"000001 30,97 1"}));
    EXPECT_NEAR(saldoDoCaixa(), 30.97, 1e-9);
    EXPECT_TRUE(bobina().contains(QStringLiteral("Vend.:012"))) << bobina().toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("VOLTE SEMPRE")));
    EXPECT_EQ(tela1->SituacaoCupom, "000001N");
    EXPECT_EQ(tela1->Label7->text(), "F");
    EXPECT_EQ(focusName(), "Edit_Produto");

    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    teclas1(tela1->Edit_Produto, "{F3}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 10);
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 5);
    EXPECT_EQ(diasDoProduto("000123"), (QStringList{"15/03/2024 0 0 10"}));
    EXPECT_TRUE(caixa().isEmpty());
    EXPECT_NEAR(saldoDoCaixa(), 0, 1e-9);
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    EXPECT_EQ(tela1->SituacaoCupom, "000001C");
    bde::Table itens;
    itens.SetDatabaseName("KALMIRO1");
    itens.SetTableName("VENDITEM.DB");
    itens.Open();
    for (itens.First(); !itens.Eof(); itens.Next())
        EXPECT_EQ(itens.FieldByName("EDITA").AsString(), "C");

    // Cancelling again reverses nothing twice: the printer has no coupon left to cancel.
    dialogs.answer(vcl::mrYes).answer(vcl::mrOk);
    teclas1(tela1->Edit_Produto, "{F3}");
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 10);
    EXPECT_NEAR(saldoDoCaixa(), 0, 1e-9);
}

// Opened from the main form's "Cupom" button, as a window of its work area: the screen is activated while
// it is being shown, before its tables are open, and must come up ready for the first product.
VALDORA_ON_BOTH_ENGINES(VendaBalcao1DoisMotoresTest);

TEST_F(VendaBalcao1Test, AbrePeloBotaoCupomDoPrincipal) {
    modulo("BEMAVEND", 1);
    // The user is already in: the main form asks no login.
    struct Entrada {
        decltype(core::TT_Inicial::Login) login = core::TT_Inicial::Login;
        decltype(core::TT_Inicial::AfterLogin) depois = core::TT_Inicial::AfterLogin;
        ~Entrada() {
            core::TT_Inicial::Login = login;
            core::TT_Inicial::AfterLogin = depois;
        }
    } entrada;
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::TT_Inicial::AfterLogin = {};
    f->resize(1024, 768);
    ASSERT_TRUE(testsupport::showActive(f.get()));
    f->Comando("BitBtn4Click");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    tela1 = f->findChild<counter::TVenda_balcao1*>();
    ASSERT_TRUE(tela1);
    QApplication::processEvents();
    EXPECT_TRUE(tela1->wwtbl_vendas->Active());
    EXPECT_TRUE(tela1->AbrirNoProximoProduto);
    // The first code typed goes into the product field.
    EXPECT_EQ(focusName(), "Edit_Produto");
}

// The day coupon file gets the closed coupon (header, item, trailer) and then its cancellation, only
// with the accounting switch on.
TEST_F(VendaBalcao1Test, ArquivoDoDiaSomenteComEstoqueLigado) {
    const QString arquivo = win::mapPath(counter::ArquivoCuponsDia(QDate(2024, 3, 15)));
    QDir().mkpath(QFileInfo(arquivo).path());
    abreTela1();
    item1("000123");
    fecha1({}, "12");
    dialogs.answer(vcl::mrYes);
    teclas1(tela1->Edit_Produto, "{F3}");
    EXPECT_FALSE(QFile::exists(arquivo));

    ajuste("Estoque", true);
    item1("000123");
    fecha1({}, "12");
    const QStringList fechado = win::readTextLines(arquivo);
    ASSERT_EQ(fechado.size(), 3);
    EXPECT_EQ(fechado[0].mid(18, 4), "0000");
    EXPECT_EQ(fechado[1].mid(18, 4), "0001");
    EXPECT_EQ(fechado[2].mid(18, 4), "9999");
    dialogs.answer(vcl::mrYes);
    teclas1(tela1->Edit_Produto, "{F3}");
    const QStringList linhas = win::readTextLines(arquivo);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[3].mid(12, 6), fechado[0].mid(12, 6)); // the same coupon, cancelled
    EXPECT_EQ(linhas[3].mid(18, 4), "    ");
}

// With "C/ Acesso Estoque" on, the accounting program's files are read before the coupon opens, as on the
// full screen; with it off they stay for later.
TEST_F(VendaBalcao1Test, ArquivosDaContabilidadeLidosAoAbrirOCupom) {
    auto lidos = std::make_shared<int>(0);
    const QString clit = win::mapPath(QStringLiteral("\\Zga\\Clit.txt"));
    QDir().mkpath(QFileInfo(clit).path());
    QFile arquivo(clit);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("000001JOSE\r\n");
    arquivo.close();
    core::RegisterForm(QStringLiteral("TImportar_TXT"), [](QWidget* owner) { return new vcl::TForm(owner); });
    core::RegisterRoutine(QStringLiteral("TImportar_TXT"), core::Rotina::Principal,
                          [lidos, clit](vcl::TForm& tela) {
                              ++*lidos;
                              tela.setProperty(core::kArquivosImportados, QStringList{clit});
                          });
    abreTela1();
    item1("000123");
    fecha1({}, "12");
    EXPECT_EQ(*lidos, 0);
    EXPECT_TRUE(QFile::exists(clit));

    ajuste("Estoque", true);
    item1("000123");
    EXPECT_EQ(*lidos, 1);
    EXPECT_FALSE(QFile::exists(clit));
    fecha1({}, "12");
    core::UnregisterForm(QStringLiteral("TImportar_TXT"));
}

// After a closing the next product opens the next coupon by itself.
TEST_F(VendaBalcao1Test, ProximoProdutoAbreNovoCupom) {
    abreTela1();
    item1("000123");
    fecha1({}, "12");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    item1("000777");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(cab("NRO_NOTA").toString(), "000002");
    EXPECT_EQ(cab("CONTROLE").toInt(), 103);
    EXPECT_EQ(itensGravados().last(), "1 000777 1 1,99 1,99");
}

// An unknown seller keeps the coupon open with the focus on the seller; F2 and a letter open the list,
// and the seller chosen there closes the coupon.
TEST_F(VendaBalcao1Test, VendedorDesconhecidoEVendedorDaLista) {
    abreTela1();
    item1("000123");
    dialogs.answer("Vendedor não Cadastrado !!", vcl::mrOk);
    fecha1({}, "99");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Cupom);
    EXPECT_EQ(focusName(), "wwDBLCD_vendedor");
    tela1->wwDBLCD_vendedor->selectAll();
    teclas1(tela1->wwDBLCD_vendedor, "{F2}");
    testsupport::typeKeys(tela1->wwDBLCD_vendedor, "A");
    ASSERT_TRUE(tela1->wwDBLCD_vendedor->DroppedDown());
    testsupport::typeKeys(tela1->wwDBLCD_vendedor, "{Enter}");
    EXPECT_EQ(tela1->wwDBLCD_vendedor->text(), "000012");
    teclas1(tela1->wwDBLCD_vendedor, "{Enter}");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(cab("VENDEDOR").toString(), "000012");
    EXPECT_DOUBLE_EQ(cab("VLR_PAGO").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(cab("TROCO").toDouble(), 0);
}

// Market mode: a code read registers the item with quantity 1 at once; after F1 it waits for the price
// and the quantity.
TEST_F(VendaBalcao1Test, ModoMercadoRegistraAoLerCodigo) {
    ajuste("Mercado", true);
    abreTela1();
    teclas1(tela1->Edit_Produto, "000123{Enter}");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
    EXPECT_EQ(focusName(), "Edit_Produto");
    teclas1(tela1->Edit_Produto, "{F1}000777{Enter}");
    EXPECT_EQ(focusName(), "EditVlr");
    EXPECT_EQ(itensGravados().size(), 1);
    teclas1(tela1->EditVlr, "{Enter}");
    tela1->Edit1->selectAll();
    teclas1(tela1->Edit1, "3{Enter}");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 3 1,99 5,97"}));
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 2);
}

// Enter in the price with no product and no item: the refusal, and the focus back on the product; no
// coupon is opened for an empty product field.
TEST_F(VendaBalcao1Test, FechamentoSemProdutoRecusado) {
    abreTela1();
    dialogs.answer("Não pode ser feito o Fechamento do Cupom,Pois não foi Digitado nenhum Produto...",
                   vcl::mrOk);
    teclas1(tela1->Edit_Produto, "{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
}

// Item cancellation takes back this workstation's item of the coupon, its stock and its share of the total,
// after the printer accepted it, and marks the row as the printer prints it; another workstation's sale
// under the same coupon number is left alone.
TEST_F(VendaBalcao1Test, CancelaItemDaPropriaVenda) {
    bde::Table v, itens;
    v.SetDatabaseName("KALMIRO1");
    v.SetTableName("VENDDEVO.DB");
    linha(&v, {{"CONTROLE", 50}, {"NRO_NOTA", "000001"}, {"SER_NOTA", "CF"}, {"MAQUINA", "Máquina 02"}});
    itens.SetDatabaseName("KALMIRO1");
    itens.SetTableName("VENDITEM.DB");
    linha(&itens, {{"CONTROLE", 50},
                   {"SEQ_PRODUTO", 1},
                   {"NRO_NOTA", "000001"},
                   {"COD_PRODUTO", "000777"},
                   {"MAQUINA", "Máquina 02"}});
    abreTela1();
    item1("000123", "2");
    item1("000777", "1");
    dialogs.input("1", "Entre com o Item a ser Cancelado:");
    teclas1(tela1->Edit_Produto, "{F4}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensImpressora().size(), 2); // the printer keeps the line, shown cancelled
    EXPECT_EQ(itensGravados(), (QStringList{"1 000777   ", "1 000123 2 12,5 25 C", "2 000777 1 1,99 1,99"}));
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 10);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 1.99);

    // A number that is not on the sale: nothing reaches the printer or the tables.
    dialogs.input("7").answer("Item Não Encontrado!", vcl::mrOk);
    teclas1(tela1->Edit_Produto, "{F4}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados().size(), 3);
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 4);
}

// With negative stock not allowed a quantity above the balance is refused, and a sale below the
// minimum warns and goes on.
TEST_F(VendaBalcao1Test, EstoqueInsuficienteRecusado) {
    parametros({{"ESTQ_NEGAT", "Não"}});
    ASSERT_TRUE(f->wwtbl_produto->Locate("CODIGO", {"000777"}));
    f->wwtbl_produto->Edit();
    f->wwtbl_produto->FieldByName("EST_MINIMO").SetAsFloat(3);
    f->wwtbl_produto->Post();
    abreTela1();
    dialogs.answer("Não há Quantidade suficiente em Estoque para esta Venda", vcl::mrOk);
    item1("000777", "6");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), "Edit1");
    EXPECT_TRUE(itensImpressora().isEmpty());
    tela1->Edit1->selectAll();
    dialogs.answer("Produto Atingiu Estoque Mínimo", vcl::mrOk);
    teclas1(tela1->Edit1, "4{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 1);
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000777 T01 4 x 1.99"}));
}

// A product the printer has no rate for leaves no row and no stock movement.
TEST_F(VendaBalcao1Test, SemAliquotaNaoMoveEstoque) {
    saldo("000888", 7);
    abreTela1();
    dialogs.answer("Alíquota deste Produto não Cadastrada na Impressora", vcl::mrOk);
    item1("000888");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(itensGravados().isEmpty());
    EXPECT_DOUBLE_EQ(saldoAtual("000888"), 7);
    item1("000123");
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
}

// F5 in the product field starts the stock program of the settings, without a shell; a missing program
// is reported.
TEST_F(VendaBalcao1Test, F5RodaProgramaDeEstoque) {
    const QString marca = (root.path() + "/c/feito.txt");
    const QString script = (root.path() + "/c/estoque.sh");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho ok > '%1'\n").arg(marca).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    win::Settings::setValue("Programas/Estoque", script);
    abreTela1();
    teclas1(tela1->Edit_Produto, "{F5}");
    for (int i = 0; i < 100 && !QFile::exists(marca); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(marca));

    win::Settings::setValue("Programas/Estoque", (root.path() + "/c/nada.sh"));
    dialogs.answer(QStringLiteral("Programa não encontrado: %1").arg((root.path() + "/c/nada.sh")),
                   vcl::mrOk);
    teclas1(tela1->Edit_Produto, "{F5}");
    EXPECT_EQ(dialogs.pending(), 0);
}

// A coupon left open on the printer is resumed only when it is this workstation's sale: by the screen's
// own mark when it opens again, and, without the mark, when the printer says a coupon is open.
TEST_F(VendaBalcao1Test, RetomaSomenteCupomDestaMaquina) {
    abreTela1();
    item1("000123");
    const int controle = tela1->ControleAberto();
    tela1->hide();
    delete tela1;
    core::UltimoErroECF = 0;
    abreTela1();
    EXPECT_EQ(tela1->ControleAberto(), controle);
    EXPECT_EQ(tela1->Label7->text(), "A");
    item1("000777", "2");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98"}));
    tela1->hide();
    delete tela1;
    QFile::remove(counter::ArquivoMarca(counter::kMarcaCupomAberto1));
    abreTela1();
    dialogs.answer(vcl::mrOk); // the printer's "coupon open"
    item1("001234");
    EXPECT_EQ(core::UltimoErroECF, 10);
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98", "3 001234 1 10 10"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 26.48);

    tela1->hide();
    delete tela1;
    maquina(QStringLiteral("Máquina 03"));
    abreTela1();
    dialogs.answer(vcl::mrOk).answer("Não há cupom aberto.", vcl::mrOk);
    item1("000777");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados().size(), 3);
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 3);
}

// On the model the parameters name now (not the one of the program's start): a quantity of 0 is refused
// before the printer; an item the printer refuses leaves no row and no stock movement, and the next item
// takes its number, which is the printer's, so that F4 cancels the same item on both.
TEST_F(VendaBalcao1Test, ItemRecusadoNaoDeslocaANumeracao) {
    parametros({{"IMPRESSORA", "Bematech 2100"}});
    abreTela1();
    item1("000123");
    dialogs.answer("Quantidade Inválida. Verifique", vcl::mrOk);
    item1("000777", "0");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(focusName(), "Edit1");
    tela1->Edit1->selectAll();
    libs->impressora.simulaFalha(ecf::Falha::Recusa, 5, 1);
    dialogs.answer("Erro de Execução na Função. Verifique!", vcl::mrOk);
    teclas1(tela1->Edit1, "2{Enter}");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 1 12,5 12,5"}));
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 5);
    item1("000777", "2");
    item1("001234");
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 1 x 12.5", "0000000000777 T01 2 x 1.99",
                                              "0000000001234 I1 1 x 10"}));
    dialogs.input("2", "Entre com o Item a ser Cancelado:");
    teclas1(tela1->Edit_Produto, "{F4}");
    EXPECT_EQ(dialogs.pending(), 0);
    libs->impressora.sincroniza();
    ASSERT_EQ(libs->impressora.itens().size(), 3);
    EXPECT_TRUE(libs->impressora.itens()[1].cancelado);
    EXPECT_EQ(itensGravados(),
              (QStringList{"1 000123 1 12,5 12,5", "2 000777 2 1,99 3,98 C", "3 001234 1 10 10"}));
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 5);
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 22.5);
    // Cancelling the coupon gives back the stock of the items still on it, once.
    dialogs.answer("Cancelar Último Cupom Fiscal Emitido ou em Emissão ?", vcl::mrYes);
    teclas1(tela1->Edit_Produto, "{F3}");
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 5);
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 10);
}

// The model and the port are read each time the screen opens: a printer changed in the parameters since
// the program started is the one the next sale goes to, on the port chosen.
TEST_F(VendaBalcao1Test, ModeloEPortaLidosAoAbrir) {
    delete f->PrgFisc1;
    f->PrgFisc1 = new printers::TPrgFisc(libs->conjunto(true), f.get());
    parametros({{"IF_PORTA", 0}});
    abreTela1();
    item1("000123");
    fecha1({}, "12");
    tela1->hide();
    delete tela1;
    parametros({{"IMPRESSORA", "Epson"}, {"IF_PORTA", 1}});
    abreTela1();
    item1("000777");
    EXPECT_EQ(f->PrgFisc1->ECFModel(), printers::teEpson);
    fecha1({}, "12");
    ecf::ImpressoraEmulada com1(QStringLiteral("COM1")), com2(QStringLiteral("COM2"));
    EXPECT_EQ(com1.totaisDia().cupons, 1);
    EXPECT_EQ(com2.totaisDia().cupons, 1);
    // The Epson takes the code as it is; the MP-20 pads it to 13.
    EXPECT_TRUE(win::readTextLines(com2.arquivoBobina()).join('\n').contains("001 000777 SABAO EM BARRA"));
    EXPECT_TRUE(win::readTextLines(com1.arquivoBobina()).join('\n').contains("001 0000000000123 ARROZ 5KG"));
}

// The seller closes the coupon on every family, each with its own close: the printer has nothing open, the
// coupon paid and its change on the roll, the cash book posted. A close the printer did not make leaves the
// sale open.
class VendaBalcao1FechaTest : public VendaBalcao1Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(VendaBalcao1FechaTest, FechaNaImpressora) {
    parametros({{"IMPRESSORA", GetParam()}});
    abreTela1();
    item1("000123", "2");
    fecha1("30", "12");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(libs->impressora.totaisDia().cupons, 1);
    EXPECT_TRUE(bobina().contains("TROCO")) << bobina().toStdString();
    EXPECT_EQ(caixa(), (QStringList{"000001 25 1"}));
    EXPECT_EQ(tela1->Label7->text(), "F");
}

INSTANTIATE_TEST_SUITE_P(Modelos, VendaBalcao1FechaTest,
                         ::testing::Values("Bematech", "Bematech 2100", "Sweda", "Sweda ST120", "Elgin",
                                           "Daruma2", "Epson", "Schalter"),
                         testsupport::caseNames([](const char* c) { return c; }));

// The printer's rates 17, 12 and 7: a product taxed at 12 goes to the second rate, which "Schalter"
// numbers from 0 ("01") and "Bematech" from 1 ("02").
struct CasoModelo1 {
    const char* impressora;
};

void PrintTo(const CasoModelo1& c, std::ostream* os) {
    *os << c.impressora;
}

class VendaBalcao1ModeloTest : public VendaBalcao1Test, public ::testing::WithParamInterface<CasoModelo1> {};

TEST_P(VendaBalcao1ModeloTest, ProdutoNaSegundaAliquota) {
    parametros({{"IMPRESSORA", GetParam().impressora}});
    const double taxas[] = {17, 12, 7};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(
            libs->impressora.programaAliquotaEm(i + 1, rtl::Currency::fromDouble(taxas[i]), false).ok());
    produto("000555", "FARINHA", 4.0, "UN");
    tributo("000555", "Tributado", 12);
    abreTela1();
    ASSERT_FALSE(tela1->ErroAliquotas) << dialogs.texts().join('|').toStdString();
    item1("000555", "2");
    EXPECT_EQ(itensImpressora().size(), 1);
    EXPECT_TRUE(itensImpressora().value(0).contains(" T02 ")) << itensImpressora().join('|').toStdString();
    EXPECT_EQ(itensGravados(), (QStringList{"1 000555 2 4 8"}));
}

INSTANTIATE_TEST_SUITE_P(Modelos, VendaBalcao1ModeloTest,
                         ::testing::Values(CasoModelo1{"Bematech"}, CasoModelo1{"Schalter"}),
                         [](const auto& info) { return testsupport::caseName(info.param.impressora); });

// ---- the sale killed on its way (SIGKILL, as a power cut) and resumed by the screen opened again

// Where the child dies, told by the printer's state as each command is about to change it (depois false) or
// was kept (depois true); `registrando`: the screen is registering an item.
struct EtapaUmaPagina {
    const char* nome;
    bool (*morre)(const ecf::ImpressoraEmulada&, bool depois, bool registrando);
    bool perguntaItem; // the cashier is asked whether the item came out on the coupon
};

const EtapaUmaPagina kEtapasUmaPagina[] = {
    // The coupon opened on the printer, no header in the tables yet.
    {"abertura",
     [](const ecf::ImpressoraEmulada& e, bool depois, bool) {
         return depois && e.documento() == ecf::Documento::Cupom && e.itens().isEmpty();
     },
     false},
    // The first item's row and stock committed, the printer not asked yet; then the printer took it, its
    // note not written yet: either way only the cashier can tell.
    {"item1_gravado",
     [](const ecf::ImpressoraEmulada& e, bool depois, bool registrando) {
         return !depois && registrando && e.documento() == ecf::Documento::Cupom && e.itens().isEmpty();
     },
     true},
    {"item1_impresso",
     [](const ecf::ImpressoraEmulada& e, bool depois, bool registrando) {
         return depois && registrando && e.itens().size() == 1;
     },
     true},
    {"item2_gravado",
     [](const ecf::ImpressoraEmulada& e, bool depois, bool registrando) {
         return !depois && registrando && e.documento() == ecf::Documento::Cupom && e.itens().size() == 1;
     },
     true},
};

const EtapaUmaPagina* etapaUmaPagina(const QString& nome) {
    for (const EtapaUmaPagina& e : kEtapasUmaPagina)
        if (nome == QLatin1String(e.nome)) return &e;
    return nullptr;
}

bool g_registrandoUmaPagina = false;

// The one-page screen of a child process on the printer `libs`, ready for a product; its main form is
// kept in `principal`.
counter::TVenda_balcao1* telaUmaPaginaNoFilho(ecf::BibliotecasEmuladas& libs,
                                              std::unique_ptr<core::TT_Inicial>& principal) {
    ecf::DefineBibliotecasDoPrograma(libs.conjunto());
    principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    auto* tela = new counter::TVenda_balcao1(nullptr);
    tela->FormCreate();
    tela->Show();
    tela->AbrirNoProximoProduto = true;
    return tela;
}

// Two items, 123 x 2 and 777 x 3, through the screen's handlers; the child dies at the step named in
// args[0], or ends by itself (3) when the sale never passes it.
VALDORA_CHILD(venda_uma_pagina_morre_na_etapa) {
    const EtapaUmaPagina* etapa = etapaUmaPagina(args.value(0));
    if (!etapa) return 2;
    TodasAsCaixas caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    libs.impressora.vigia = [etapa](const ecf::ImpressoraEmulada& e, bool depois) {
        if (etapa->morre(e, depois, g_registrandoUmaPagina)) std::raise(SIGKILL);
    };
    std::unique_ptr<core::TT_Inicial> principal;
    counter::TVenda_balcao1* tela = telaUmaPaginaNoFilho(libs, principal);
    for (const auto& [codigo, quantidade] : {std::pair{"000123", "2"}, std::pair{"000777", "3"}}) {
        tela->Edit_Produto->setText(QLatin1String(codigo));
        tela->Edit_ProdutoExit();
        tela->EditVlrEnter();
        tela->EditVlrExit();
        tela->Edit1->setText(QLatin1String(quantidade));
        g_registrandoUmaPagina = true;
        tela->Edit1Exit();
        g_registrandoUmaPagina = false;
    }
    std::cerr << caixas.textos.join('|').toStdString() << std::endl;
    return 3;
}

class VendaBalcao1QuedaTest : public VendaBalcao1Test,
                              public ::testing::WithParamInterface<EtapaUmaPagina> {};

void PrintTo(const EtapaUmaPagina& e, std::ostream* os) {
    *os << e.nome;
}

// Wherever the sale was killed, the screen opened again finds it by its own mark and goes on with it: a
// coupon the printer opened gets its header, an item the printer may not have taken is checked with the
// cashier; one more item and the closing, and the day agrees with the printer, the stock with the items.
TEST_P(VendaBalcao1QuedaTest, RetomaAVendaEODiaConfere) {
    const EtapaUmaPagina& etapa = GetParam();
    std::unique_ptr<QProcess> filho(
        testsupport::startChild("venda_uma_pagina_morre_na_etapa", {QLatin1String(etapa.nome)}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();

    CaixaQueOlhaAImpressora caixas(libs->impressora);
    abreTela1();
    const QString textos = caixas.textos.join('|');
    EXPECT_EQ(textos.contains("foi impresso no cupom?"), etapa.perguntaItem) << textos.toStdString();
    ASSERT_NE(tela1->ControleAberto(), 0) << textos.toStdString();
    EXPECT_EQ(tela1->Label7->text(), "A");
    item1("000777", "1");
    fecha1("", "12");
    EXPECT_EQ(tela1->ControleAberto(), 0);
    EXPECT_FALSE(QFile::exists(counter::ArquivoMarca(counter::kMarcaCupomAberto1)));

    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString() << "\ncaixas: " << textos.toStdString();
    // The stock left is the initial one less the items the sale kept (which the checker matched with the
    // printer's).
    QMap<QString, double> vendidos;
    for (const QString& linha : itensGravados()) {
        const QStringList campos = linha.split(QLatin1Char(' '));
        if (campos.size() == 5) vendidos[campos[1]] += campos[2].toDouble();
    }
    EXPECT_DOUBLE_EQ(saldoAtual("000123"), 10 - vendidos.value("000123"));
    EXPECT_DOUBLE_EQ(saldoAtual("000777"), 5 - vendidos.value("000777"));
}

INSTANTIATE_TEST_SUITE_P(Etapas, VendaBalcao1QuedaTest, ::testing::ValuesIn(kEtapasUmaPagina),
                         [](const ::testing::TestParamInfo<EtapaUmaPagina>& i) {
                             return std::string(i.param.nome);
                         });

// One item, 123 x 2, and the closing through the screen's handlers, paid 30 with seller 12; the child dies
// at the closing's step named in args[0] ("fechado", "lancado", "diario"), or ends by itself (3).
VALDORA_CHILD(venda_uma_pagina_morre_no_fechamento) {
    const QByteArray passo = args.value(0).toLatin1();
    TodasAsCaixas caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    counter::PassoDoFechamento = [passo](const char* nome) {
        if (passo == nome) std::raise(SIGKILL);
    };
    std::unique_ptr<core::TT_Inicial> principal;
    counter::TVenda_balcao1* tela = telaUmaPaginaNoFilho(libs, principal);
    tela->Edit_Produto->setText(QStringLiteral("000123"));
    tela->Edit_ProdutoExit();
    tela->EditVlrEnter();
    tela->EditVlrExit();
    tela->Edit1->setText(QStringLiteral("2"));
    tela->Edit1Exit();
    tela->BBtn_fecharClick();
    tela->DBEdit_VlrPago->setText(QStringLiteral("30"));
    tela->wwtbl_vendas->FieldByName(QStringLiteral("VLR_PAGO")).SetAsFloat(30);
    tela->DBEdit_VlrPagoExit();
    tela->wwDBLCD_vendedor->setText(QStringLiteral("12"));
    tela->wwDBLCD_vendedorExit();
    std::cerr << caixas.textos.join('|').toStdString() << std::endl;
    return 3;
}

class VendaBalcao1FechamentoQuedaTest : public VendaBalcao1Test,
                                        public ::testing::WithParamInterface<const char*> {};

// Killed after the printer closed the coupon, wherever the closing's own steps got: the screen opened again
// finishes the sale once (its cash, its day file line), the next sale goes on, and the day agrees with the
// printer.
TEST_P(VendaBalcao1FechamentoQuedaTest, ConcluiAVendaUmaVez) {
    ajuste("Estoque", true);
    QDir().mkpath(win::mapPath(QStringLiteral("\\ZGA")));
    std::unique_ptr<QProcess> filho(
        testsupport::startChild("venda_uma_pagina_morre_no_fechamento", {QLatin1String(GetParam())}));
    ASSERT_TRUE(filho->waitForFinished(120000));
    ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(counter::ArquivoMarca(counter::kMarcaPendente1)));

    CaixaQueOlhaAImpressora caixas(libs->impressora);
    abreTela1();
    const QString textos = caixas.textos.join('|');
    EXPECT_TRUE(textos.contains("foi concluída")) << textos.toStdString();
    EXPECT_EQ(tela1->ControleAberto(), 0);
    EXPECT_FALSE(QFile::exists(counter::ArquivoMarca(counter::kMarcaPendente1)));
    EXPECT_FALSE(QFile::exists(counter::ArquivoMarca(counter::kMarcaCupomAberto1)));
    item1("000777", "1");
    fecha1("", "12");
    EXPECT_EQ(tela1->ControleAberto(), 0);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.totaisDia().cupons, 2);

    const conferencia::Resultado r =
        conferencia::ConfereDia(root.path(), QStringLiteral("COM1"), QStringLiteral("Máquina 01"));
    EXPECT_TRUE(r.confere()) << r.diferencas.join('\n').toStdString()
                             << "\ncaixas: " << caixas.textos.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Passos, VendaBalcao1FechamentoQuedaTest,
                         ::testing::Values("fechado", "lancado", "diario"),
                         [](const auto& i) { return std::string(i.param); });

} // namespace

} // namespace vendabalcaotest
