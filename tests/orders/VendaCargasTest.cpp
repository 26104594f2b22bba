// The load nota screen as the clerk works it: the list of notas, the maintenance page opened on a nota, the
// header's fields with their registers and rules, the supplier nota, the service's ISS, the "Trebuco"
// proposals, the below-cost check, the use counters and the refresh that lists other workstations' notas.
#include "PedidoFixture.h"

#include "core/Liberacao.h"
#include "orders/VendaCargas.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupDialog.h"
#include "support/Modal.h"

#include <QStackedWidget>

namespace vendacargastest {

using testsupport::focusName;
using testsupport::typeKeys;

class VendaCargasTest : public pedidostest::PedidoFixture {
protected:
    orders::Tfvendascargas* vc = nullptr;

    void SetUp() override {
        PedidoFixture::SetUp();
        if (HasFatalFailure()) return;
        parametro("UF", "RS");
        vendedor("000001", "ANA");
        vendedor("000002", "BRUNO");
        cliente("000012", "MERCADO DO PORTO", {{"UF", "RS"}, {"PRACA", "0007"}, {"VENDEDOR", "000002"}});
        cliente("000013", "ARMAZEM CATARINA", {{"UF", "SC"}, {"VENDEDOR", "000001"}});
        linha(f->wwTbl_forn, {{"CODIGO", "000040"}, {"RAZAO_SOCIAL", "MOINHO PARANA LTDA"}, {"UF", "PR"}});
        for (const char* c : {"5.12.0", "5.12.1", "6.12.0", "5.10.2"})
            linha(f->wwTbl_cfop, {{"CODIGO", c},
                                  {"DESCRICAO", QStringLiteral("VENDA %1").arg(c)},
                                  {"CALC_ICMS", "Sim"},
                                  {"CALC_IPI", "Não"},
                                  {"CALC_FUNR", "Não"}});
        produto("000001", "ARROZ 5KG", 20, {{"PRECO_CUST", 10.0}});
        forma("000001", "30 DIAS", 0, {30});
    }

    // The notas a load left: a coupon, a customer nota of the load 5 (its items at 11.99 and 12.00) and a
    // supplier's contra nota.
    void notas() {
        bde::Table v;
        v.SetTableName("VENDDEVO.DB");
        auto cabecalho = [&](int controle, const QVariantMap& campos) {
            QVariantMap c = campos;
            c["CONTROLE"] = controle;
            linha(&v, c);
        };
        cabecalho(1, {{"SER_NOTA", "CF"}, {"NRO_NOTA", "000010"}});
        cabecalho(2, {{"SER_NOTA", "SF"},
                      {"NRO_NOTA", "000001"},
                      {"CARGA", 5},
                      {"TIPO_NOTA", "Importacao"},
                      {"CLI_FORN", "Cliente"},
                      {"DT_EMISS", win::Clock::today()},
                      {"PEDD_IMP", "000003"}});
        cabecalho(3, {{"SER_NOTA", "SF"},
                      {"NRO_NOTA", "000002"},
                      {"TIPO_NOTA", "Contra Nota"},
                      {"CLI_FORN", "Fornec"},
                      {"COD_CLIENTE", "000040"}});
        bde::Table i;
        i.SetTableName("VENDITEM.DB");
        for (const auto& [seq, preco] : {std::pair{1, 11.99}, {2, 12.0}})
            linha(&i, {{"CONTROLE", 2},
                       {"SEQ_PRODUTO", seq},
                       {"COD_PRODUTO", "000001"},
                       {"DESPROD", "ARROZ 5KG"},
                       {"QUANTIDADE", 1},
                       {"VL_UNITARIO", preco},
                       {"VL_TOTAL", preco},
                       {"TBL_PRECO", "01"},
                       {"CLI_FORN", "Cliente"}});
    }

    void abreNotas() {
        vc = telaDoComando<orders::Tfvendascargas>(QStringLiteral("EmitirNotaFiscal1Click"));
        ASSERT_NE(vc, nullptr);
    }
    void abaSuperior(int pagina) {
        QTabBar* barra = vc->AbaSuperior->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    void abaInferior(int aba) {
        QTest::mouseClick(vc->AbaInferior, Qt::LeftButton, {}, vc->AbaInferior->tabRect(aba).center());
    }
    // The list put on the nota of that control number with the keys, then a double-click on it.
    void abreNota(int controle) {
        vcl::TwwDBGrid* g = vc->wwDBGrid1;
        clica(g);
        typeKeys(g, "{Home}");
        for (int i = 1; i < controle; ++i)
            typeKeys(g, "{Down}");
        ASSERT_EQ(vc->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(), controle);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->currentIndex()).center());
    }
    QString cabecalho(int controle, const char* campo) {
        return valor("VENDDEVO.DB", "CONTROLE", controle, campo).toString();
    }
    QString foco() { return focusName(); }
};

// A coupon cannot be opened for maintenance; with no nota at all the maintenance page does not open.
TEST_F(VendaCargasTest, CouponRefusedAndEmptyFileKeepsTheAccessPage) {
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    dialogs.answer("É necessário que haja registros para Manutenção", vcl::mrOk);
    abaSuperior(1);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "bbtn_incluir");
    vc->Close();

    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    dialogs.answer("Cupom Fiscal não pode ser alterado !!!", vcl::mrOk);
    abreNota(1);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "wwDBGrid1");
    EXPECT_EQ(dialogs.pending(), 0);
}

// A code typed short is padded before it is looked up; the customer brings its name, district and seller;
// the fiscal code must be of the customer's state against the firm's (the parameters' UF).
TEST_F(VendaCargasTest, CustomerNotaTakesItsCustomerAndAFiscalCodeOfItsState) {
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    ASSERT_EQ(foco(), "wwDBLCD_cliente");
    dialogs.answer("Cliente não Cadastrado !!", vcl::mrOk);
    typeKeys(vc->wwDBLCD_cliente, "99{Tab}");
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    vc->wwDBLCD_cliente->selectAll();
    typeKeys(vc->wwDBLCD_cliente, "12{Tab}{Tab}");
    EXPECT_EQ(foco(), "wwDBLCD_vendedor");
    typeKeys(vc->wwDBLCD_vendedor, "{Tab}");
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    const struct {
        const char* codigo;
        const char* recusa;
    } casos[] = {{"9.99.9", "Código Fiscal não Cadastrado !!"},
                 {"6.12.0", "Código Fiscal Inválido para este Cliente"},
                 {"5.12.0", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        vc->wwDBLCD_cfop->selectAll();
        if (c.recusa) dialogs.answer(QString::fromUtf8(c.recusa), vcl::mrOk);
        typeKeys(vc->wwDBLCD_cfop, QString::fromLatin1(c.codigo) + "{Tab}");
        EXPECT_EQ(foco(), c.recusa ? "wwDBLCD_cfop" : "wwDBLCD_formapagto");
    }
    EXPECT_EQ(vc->CalcIcms, "Sim");
    EXPECT_EQ(vc->CalcIpi, "Não");
    // The plate's exit stores the header.
    abaInferior(1);
    clica(vc->DBEdit_placa);
    typeKeys(vc->DBEdit_placa, "{Enter}");
    EXPECT_EQ(vc->Paginas->currentIndex(), 2);
    EXPECT_EQ(cabecalho(2, "COD_CLIENTE"), "000012");
    EXPECT_EQ(cabecalho(2, "NOME_CLI"), "MERCADO DO PORTO");
    EXPECT_EQ(cabecalho(2, "PRACA_CLI"), "0007");
    EXPECT_EQ(cabecalho(2, "VENDEDOR"), "000002");
    EXPECT_EQ(cabecalho(2, "CFOP"), "5.12.0");
    EXPECT_EQ(dialogs.pending(), 0);
}

// A supplier of another state takes no code of the firm's state, and a supplier nota has no installments.
TEST_F(VendaCargasTest, SupplierNotaRefusesAnInStateCodeAndTheInstallmentsTab) {
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(3);
    ASSERT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(vc->lbl_cliforn->text(), "Fornecedor");
    EXPECT_FALSE(vc->PanelConceito->isVisible());
    abaInferior(3);
    EXPECT_EQ(vc->AbaInferior->currentIndex(), 0);
    EXPECT_EQ(foco(), "wwDBLCD_cliente");
    clica(vc->wwDBLCD_cfop);
    dialogs.answer("Código Fiscal Inválido para este Fornecedor", vcl::mrOk);
    typeKeys(vc->wwDBLCD_cfop, "5.12.0{Tab}");
    EXPECT_EQ(foco(), "wwDBLCD_cfop");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The service's ISS at the parameters' rate, and the service inside the nota's total.
TEST_F(VendaCargasTest, ServiceValueGivesItsIssAndEntersTheTotal) {
    parametro("ALIQ_ISS", 5.0);
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    clica(vc->DBEdit_servico);
    vc->DBEdit_servico->selectAll();
    typeKeys(vc->DBEdit_servico, "200{Tab}");
    abaInferior(1);
    clica(vc->DBEdit_placa);
    typeKeys(vc->DBEdit_placa, "{Enter}");
    EXPECT_EQ(valor("VENDDEVO.DB", "CONTROLE", 2, "TOT_ISS").toDouble(), 10.0);
    EXPECT_NEAR(valor("VENDDEVO.DB", "CONTROLE", 2, "TOT_NOTA").toDouble(), 11.99 + 12 + 200, 1e-9);
    EXPECT_NEAR(valor("VENDDEVO.DB", "CONTROLE", 2, "TOT_PROD").toDouble(), 11.99 + 12 + 200, 1e-9);
}

// "Trebuco": an empty fiscal code is proposed 5.12.0, and a payment form turns it into 5.12.1.
TEST_F(VendaCargasTest, TrebucoProposesTheFiscalCodeAndItsPaymentFormDigit) {
    ajuste("Versoes", "Trebuco");
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    typeKeys(vc->wwDBLCD_cliente, "12{Tab}{Tab}{Tab}");
    ASSERT_EQ(foco(), "wwDBLCD_cfop");
    EXPECT_EQ(vc->wwDBLCD_cfop->text(), "5.12.0");
    typeKeys(vc->wwDBLCD_cfop, "{Tab}1{Tab}");
    EXPECT_EQ(vc->wwtbl_venddevol->FieldByName("FPAGTO").AsString(), "000001");
    EXPECT_EQ(vc->wwtbl_venddevol->FieldByName("CFOP").AsString(), "5.12.1");
    EXPECT_EQ(vc->wwDBLCD_cfop->text(), "5.12.1");
}

// Cost 10.00: 11.99 is below cost plus 20 % and 12.00 is not. The release is the counter's code for the
// product today; a code made of the date is refused and the cursor goes back to the price.
TEST_F(VendaCargasTest, BelowCostPriceReleasedOnlyByTheCountersCode) {
    ajuste("MenorCusto", true);
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    abaInferior(2);
    const QDate hoje = win::Clock::today();
    const QString balcao = core::SenhaLiberacao("ESTOQUE", {"000001"}, hoje);
    const QString daData = hoje.toString("ddMM");
    const struct {
        int seq;
        int resposta; // 0: no question
        QString senha;
        const char* destino;
    } casos[] = {{1, vcl::mrYes, balcao, "DBEdit_percdesc"},
                 {1, vcl::mrYes, daData, "DBEdit_vlrunitario"},
                 {1, vcl::mrNo, {}, "DBEdit_vlrunitario"},
                 {2, 0, {}, "DBEdit_percdesc"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senha.toStdString() + " " + std::to_string(c.seq));
        vc->wwTbl_venditem->Locate("SEQ_PRODUTO", {c.seq});
        clica(vc->DBEdit_vlrunitario);
        if (c.resposta) {
            dialogs.answer("Valor de Venda menor que Preço de Custo!!!", vcl::mrOk);
            dialogs.answer("Deseja liberar item para Venda?", c.resposta);
            if (c.resposta == vcl::mrYes) dialogs.input(c.senha, "Digite a Senha:");
        }
        typeKeys(vc->DBEdit_vlrunitario, "{Tab}");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(foco(), c.destino);
    }
    // The question comes with the information icon.
    for (const vcl::DialogRequest& d : dialogs.shown()) {
        if (d.text == "Deseja liberar item para Venda?") {
            EXPECT_EQ(d.type, vcl::mtInformation);
        }
    }
    // The item stays as imported.
    EXPECT_NEAR(valor("VENDITEM.DB", "SEQ_PRODUTO", 1, "VL_UNITARIO").toDouble(), 11.99, 1e-9);
}

// Yes to "Cancelar Inclusao ?" gives up what was typed into the header.
TEST_F(VendaCargasTest, CancellingTheInclusionDiscardsTheHeadersChanges) {
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    typeKeys(vc->wwDBLCD_cliente, "12{Tab}");
    ASSERT_EQ(foco(), "DBEdit_nomecli");
    EXPECT_EQ(vc->wwtbl_venddevol->FieldByName("NOME_CLI").AsString(), "MERCADO DO PORTO");
    typeKeys(vc->DBEdit_nomecli, "{Tab}");
    vc->wwDBLCD_vendedor->clear();
    dialogs.answer("Vendedor Obrigatório. Cancelar Inclusao ?", vcl::mrNo);
    typeKeys(vc->wwDBLCD_vendedor, "{Tab}");
    EXPECT_EQ(foco(), "wwDBLCD_vendedor");
    dialogs.answer("Vendedor Obrigatório. Cancelar Inclusao ?", vcl::mrYes);
    typeKeys(vc->wwDBLCD_vendedor, "{Tab}");
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "wwDBGrid1");
    EXPECT_EQ(cabecalho(2, "COD_CLIENTE"), "");
    EXPECT_EQ(cabecalho(2, "NOME_CLI"), "");
    EXPECT_EQ(vc->wwtbl_venddevol->State(), bde::DataSetState::Browse);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Opening and closing leave every use counter as it was; an empty load field only takes the cursor.
TEST_F(VendaCargasTest, CountersUnchangedAndAnEmptyLoadOnlyTakesTheCursor) {
    int antes[core::kContadores];
    std::copy(std::begin(core::ContadorUso), std::end(core::ContadorUso), std::begin(antes));
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_forn)], antes[int(core::Uso::wwTbl_forn)] + 1);
    EXPECT_EQ(core::ContadorUso[int(core::Uso::wwTbl_SldCaixa)], antes[int(core::Uso::wwTbl_SldCaixa)] + 1);
    clica(vc->bbtn_incluir);
    EXPECT_EQ(foco(), "Carga");
    typeKeys(vc->Carga, "{Enter}");
    EXPECT_EQ(foco(), "Carga");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    clica(vc->bbtn_sair);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < core::kContadores; ++i)
        EXPECT_EQ(core::ContadorUso[i], antes[i]) << i;
}

// The list is read again every 15 seconds: a nota another workstation wrote meanwhile shows.
TEST_F(VendaCargasTest, RefreshListsAnotherWorkstationsNota) {
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    EXPECT_EQ(vc->Timer1->interval(), 15000);
    EXPECT_TRUE(vc->Timer1->isActive());
    EXPECT_EQ(vc->wwtbl_venddevol->RecordCount(), 3);
    bde::Table outra;
    outra.SetTableName("VENDDEVO.DB");
    linha(&outra, {{"CONTROLE", 4}, {"SER_NOTA", "SF"}, {"NRO_NOTA", "000003"}, {"CARGA", 6}});
    vc->Timer1Timer();
    EXPECT_EQ(vc->wwtbl_venddevol->RecordCount(), 4);
    EXPECT_TRUE(vc->wwtbl_venddevol->Locate("CONTROLE", {4}));
}

// The customers' search window lists the register by name; "&Grava" stores the header as completed and
// lets the access page open again; "&Sair" saves the current nota before closing.
TEST_F(VendaCargasTest, LookupListsByNameAndSavingStoresTheHeader) {
    notas();
    ASSERT_NO_FATAL_FAILURE(abreNotas());
    abreNota(2);
    QString ordem;
    testsupport::quandoAbrirModal<vcl::TwwLookupForm>([&](vcl::TwwLookupForm& janela) {
        ordem = f->wwtbl_clientes->IndexName();
        janela.reject();
    });
    typeKeys(vc->wwDBLCD_cliente, "{F2}M");
    EXPECT_EQ(ordem, "NOME");
    EXPECT_EQ(f->wwTbl_forn->IndexName(), "NOME");
    QApplication::setActiveWindow(f.get());
    QTest::qWait(0);

    clica(vc->wwDBLCD_cliente);
    vc->wwDBLCD_cliente->selectAll();
    typeKeys(vc->wwDBLCD_cliente, "12{Tab}");
    ASSERT_EQ(vc->wwtbl_venddevol->State(), bde::DataSetState::Edit);
    dialogs.answer("É necessário Gravar ou Cancelar a operação.", vcl::mrOk);
    abaSuperior(0);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 1);
    clica(vc->bbtn_grava);
    EXPECT_EQ(vc->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(foco(), "bbtn_incluir");
    EXPECT_EQ(cabecalho(2, "NOME_CLI"), "MERCADO DO PORTO");
    // The saving wrote one history row per item and the items' quantity.
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", 2, {"COD_PRODUTO", "QUANTIDADE"}),
              QStringList({"000001 1", "000001 1"}));
    EXPECT_EQ(cabecalho(2, "NTQUANTID"), "2");
    clica(vc->bbtn_grava);
    EXPECT_EQ(linhas("HistoPro.DB", "CONTROLE", 2, {"COD_PRODUTO"}).size(), 2);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace vendacargastest
