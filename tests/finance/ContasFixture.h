#pragma once
// A new shop with its first registers (customers, suppliers, accounts, banks, histories), the titles screens
// opened from the main menu and driven with keys and clicks, and the books read back as text.
#include "core/AdministracaoFixture.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "core/TelaVerificaSenha.h"
#include "finance/Auto0012.h"
#include "finance/Auto0022.h"
#include "finance/Financeiro.h"
#include "masterdata/Armazem.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"
#include "support/Modal.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace contastest {

using testsupport::focusName;
using testsupport::typeKeys;

inline void clica(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

inline void clicaAba(QTabWidget* abas, int pagina) {
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
}

// The Bancos page filled as a clerk settles the title through the bank: the current account 55555, the
// operation, the cash leg's account and the title's cash account, history 000001, paid on `pagamento`
// (the due date when empty).
inline void liquidaNoBanco(finance::TContas* t, const QString& operacao, const QString& contaCaixa,
                           const QString& conta, const QString& pagamento = {}) {
    ASSERT_EQ(focusName(), "DBEdit_nossonro");
    typeKeys(t->DBEdit_nossonro, "{Enter}");
    typeKeys(t->wwDBLookupCombo_ctacorr, "55555{Enter}");
    typeKeys(t->wwDBLookupCombo_operacao, operacao + "{Enter}");
    typeKeys(t->DBEdit_histbanco, "{Enter}");
    typeKeys(t->wwDBLookupCombo_contacx, contaCaixa + "{Enter}");
    typeKeys(t->wwDBLookupCombo_histocx, "1{Enter}");
    typeKeys(t->DBEdit_comphcx, "{Enter}");
    typeKeys(t->wwDBLookupCombo_conta, conta + "{Enter}{Enter}{Enter}");
    typeKeys(t->wwDBLookupCombo_historico, "1{Enter}");
    ASSERT_EQ(focusName(), "DBEdit_dtpagto");
    typeKeys(t->DBEdit_dtpagto,
             pagamento.isEmpty() ? QStringLiteral("{Enter}") : "{Home}" + pagamento + "{Enter}");
}
class ContasFixture : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        // The rows the first start makes on a fresh data folder.
        core::PreparaDadosIniciais();
        AdministracaoFixture::SetUp();
        finance::RegistraFinanceiro();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        f->resize(1280, 800);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        // What the shop types in its parameters and registers before it keeps its titles.
        parametros({{"RAZAO_SOCIAL", "LOJA CENTRAL"},
                    {"CAIX_DEBI", "Saída"},
                    {"CAIX_CRED", "Entrada"},
                    {"JURODIA", 1.0}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000001"}, {"NOME", "JOAO DA SILVA"}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000002"}, {"NOME", "MARIA SOUZA"}});
        linha(f->wwTbl_forn, {{"CODIGO", "000001"}, {"NOME", "DISTRIBUIDORA SUL"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.01"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.02"}, {"NOME", "DEPOSITOS"}, {"DEB_CRE", "Débito"}});
        registro(f->wwtbl_historicos, {{"CODIGO", "000001"}, {"DESCRICAO", "RECEBIMENTO"}});
        linha(f->wwtbl_historicos, {{"CODIGO", "000002"}, {"DESCRICAO", "DEPOSITO"}});
        linha(f->wwtbl_bancos, {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}});
        linha(f->wwtbl_ctacorr,
              {{"BANCO", "001"}, {"AGENCIA", "1234"}, {"CTA_CORR", "55555"}, {"NOME_COR", "LOJA"}});
        linha(f->wwtbl_opbanc, {{"CODIGO", "000001"}, {"DESCRICAO", "DEPOSITO"}, {"DEBI_CRED", "Crédito"}});
        linha(f->wwtbl_opbanc, {{"CODIGO", "000002"}, {"DESCRICAO", "PAGAMENTO"}, {"DEBI_CRED", "Débito"}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "A VISTA"}});
        linha(f->wwTbl_Tpmoeda, {{"CODIGO", "000001"}, {"NOME", "REAIS"}});
        linha(f->wwTbl_Tpmoeda, {{"CODIGO", "000002"}, {"NOME", "DOLAR"}});
        administrador(QStringLiteral("GERENTE"), QStringLiteral("123"));
        f->lbl_usuario->setText(QStringLiteral("ANA"));
    }
    void TearDown() override {
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* const* c = finance::TelasDoFinanceiro(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        AdministracaoFixture::TearDown();
        core::TT_Inicial::Login = nullptr;
        win::Clock::resetOffset();
    }

    void parametros(const QVariantMap& campos) {
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        p->Refresh();
        p->Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            p->FieldByName(it.key()).SetValue(it.value());
        p->Post();
    }

    // The supervisor's confirmation, typed when it opens.
    static void supervisor(const QString& nome, const QString& senha, bool cancelaDepois = false) {
        testsupport::quandoAbrirModal<core::TFVerificaSenha>([=](core::TFVerificaSenha& s) {
            EXPECT_EQ(s.GroupBox1->title(), "Senha para exclusão:");
            s.Responsavel->setFocus();
            typeKeys(s.Responsavel, nome);
            s.Senha->setFocus();
            typeKeys(s.Senha, senha);
            clica(s.BtnContinuar);
            if (cancelaDepois && s.isVisible()) clica(s.BtnCancelar);
        });
    }

    // Opens a screen from its menu command and gives it once it is the active window.
    template <class T> T* abre(const QString& comando) {
        f->Comando(comando);
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* tela = w ? qobject_cast<T*>(w->widget()) : nullptr;
        if (tela) {
            QApplication::setActiveWindow(f.get());
            QTest::qWait(0);
        }
        return tela;
    }
    finance::TCtas_receber* abreReceber() { return abre<finance::TCtas_receber>("Item_CtasRecClick"); }
    finance::TCtas_pagar* abrePagar() { return abre<finance::TCtas_pagar>("Item_CtasPagarClick"); }

    // The keys of a new title typed on the access page, ending on the document.
    static void chaves(finance::TContas* t, const QString& nota, const QString& serie,
                       const QString& parceiro, const QString& documento) {
        if (t->AbaSuperior->ActivePageIndex() != 0) clicaAba(t->AbaSuperior, 0);
        clica(t->bbtn_incluir);
        typeKeys(t->DBEdit_ntfiscal, nota + "{Enter}");
        typeKeys(t->DBEdit_serie, serie + "{Enter}");
        typeKeys(t->DBEdit_cliente, parceiro + "{Enter}");
        if (t->Edit_auxiliar->isVisible()) typeKeys(t->Edit_auxiliar, "{Enter}");
        typeKeys(t->DBEdit_documento, documento + "{Enter}");
    }
    // A whole new title: its keys, dates and value, recorded from the Principal page.
    void novoTitulo(finance::TContas* t, const QString& documento, const QString& vencimento,
                    const QString& valor, const QString& parceiro = QStringLiteral("1")) {
        chaves(t, QStringLiteral("123"), QStringLiteral("A"), parceiro, documento);
        ASSERT_EQ(focusName(), "DBEdit_dtnota");
        typeKeys(t->DBEdit_dtnota, "01032024{Enter}");
        typeKeys(t->DBEdit_vencto, vencimento + "{Enter}");
        typeKeys(t->DBEdit_valor, valor + "{Enter}");
        clica(t->bbtn_grava);
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    }
    // Opens the title of that document on the maintenance page and goes to a lower page.
    static void abreTitulo(finance::TContas* t, const QString& documento, int pagina) {
        ASSERT_TRUE(t->wwTbl_titulos->Locate(QStringLiteral("DOCUMENTO"), {documento}));
        QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                           t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        if (pagina != 0) clicaAba(t->AbaInferior, pagina);
    }

    // The payments page's cash account, with its month and year and history 000001.
    static void contaDosPagamentos(finance::TContas* t, const QString& conta) {
        typeKeys(t->wwDBLookupCombo_conta2, conta + "{Enter}{Enter}{Enter}1{Enter}");
    }
    // A payment typed in the payments grid: receipt, date, interest left as computed, discount, amount.
    static void pagamento(finance::TContas* t, const QString& recibo, const QString& data,
                          const QString& valor) {
        t->wwDBGrid2->setFocus();
        if (t->wwTbl_parcelas->State() == bde::DataSetState::Browse) typeKeys(t->wwDBGrid2, "{Ins}");
        typeKeys(t->wwDBGrid2, recibo + "{Enter}" + data + "{Enter}{Enter}{Enter}" + valor + "{Enter}");
    }
    // Second-book mode, "Armazem": recording the payments goes through the warehouse dialog of the side.
    static void recebeNoArmazem(finance::TContas* t, const char* dialogo) {
        clica(t->Recebimento_armazem);
        testsupport::quandoAbrirModal<masterdata::TFDadosContas>([dialogo](masterdata::TFDadosContas& d) {
            EXPECT_EQ(d.objectName(), dialogo);
            d.Local->setFocus();
            typeKeys(d.Local, "1{Tab}");
            clica(d.BitBtn1);
        });
        clica(t->bbtn_grava);
    }

    // The rows of a table in its primary order, each as its fields' texts joined by blanks.
    static QStringList linhas(const QString& tabela, const QStringList& campos, const QString& ordem = {}) {
        bde::Table t;
        core::openSharedTable(t, tabela);
        if (!ordem.isEmpty()) t.SetIndexFieldNames(ordem);
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList valores;
            for (const QString& c : campos)
                valores << t.FieldByName(c).AsString();
            r << valores.join(QLatin1Char(' '));
        }
        return r;
    }
    static QStringList caixa() {
        return linhas(QStringLiteral("TBLCAIXA.DB"),
                      {"DOCUMENTO", "DATA", "CONTA", "VALOR", "CTRL_LCTS", "AUXILIAR"},
                      QStringLiteral("CTRL_LCTS"));
    }
    static QStringList saldosCaixa() {
        return linhas(QStringLiteral("SLDCAIXA.DB"), {"DT_CAIXA", "CREDITO", "DEBITO", "SALDO", "AUXILIAR"},
                      QStringLiteral("AUXILIAR;DT_CAIXA"));
    }
    static QStringList banco() {
        return linhas(QStringLiteral("ACADMOVB.DB"),
                      {"DOCUMENTO", "DATA", "CTA_CORR", "OPERACAO", "VALOR", "CTRL_LCTS"});
    }
    static QStringList saldosBanco() {
        return linhas(QStringLiteral("SALDOCTA.DB"), {"CTA_CORR", "DT_SALDO", "CREDITO", "DEBITO", "SALDO"});
    }
    static QString doTitulo(const QString& tabela, const QString& documento, const QString& campo) {
        bde::Table t;
        core::openSharedTable(t, tabela);
        return t.Locate(QStringLiteral("DOCUMENTO"), {documento}) ? t.FieldByName(campo).AsString()
                                                                  : QStringLiteral("(sem título)");
    }
    static int sequencia(const QString& chave) {
        bde::Table t;
        core::openSharedTable(t, QStringLiteral("ACADMEST.DB"));
        return t.Lookup(QStringLiteral("MST_CADS"), {chave}, QStringLiteral("MST_PROX")).toInt();
    }
};

} // namespace contastest
