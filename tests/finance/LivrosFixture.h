#pragma once
// A new shop with the registers its books need (accounts of both natures, histories, a currency, a bank, a
// current account and two bank operations), the cash and bank books opened from the main menu and driven
// with keys and clicks, and the books and balances read back as text.
#include "core/AdministracaoFixture.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "finance/Auto0032.h"
#include "finance/Auto0042.h"
#include "finance/Financeiro.h"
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
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace livrostest {

using testsupport::focusName;
using testsupport::typeKeys;

inline void clica(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

inline void clicaAba(QTabWidget* abas, int pagina) {
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
}

// Replaces what a box holds with the text, as a clerk erasing it first.
inline QString troca(const QString& texto) {
    return QStringLiteral("{End}") + QStringLiteral("{Bs}").repeated(16) + texto;
}

// The day and registration typed on the access page after "&Incluir"; an empty registration takes the
// proposed one.
inline void chave(finance::TLivro* t, const QString& dia, const QString& registro = {}) {
    if (t->AbaSuperior->ActivePageIndex() != 0) clicaAba(t->AbaSuperior, 0);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_data, "{Home}" + dia + "{Enter}");
    typeKeys(t->Edit_registro, registro + "{Enter}");
}

// Opens the movement of that day and registration from the grid.
inline void abreMovimento(finance::TLivro* t, const QDate& dia, const QString& registro) {
    if (t->AbaSuperior->ActivePageIndex() != 0) clicaAba(t->AbaSuperior, 0);
    ASSERT_TRUE(t->wwTbl_movimento->Locate(QStringLiteral("DATAMOV;REG"), {dia, registro}));
    QTest::mouseDClick(t->wwDBGrid1->viewport(), Qt::LeftButton, {},
                       t->wwDBGrid1->visualRect(t->wwDBGrid1->currentIndex()).center());
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
}

// Opens a movement of the 15th, changes one box and saves it.
inline void altera(finance::TLivro* t, const QString& registro, QWidget* caixa, const QString& teclas) {
    abreMovimento(t, QDate(2024, 3, 15), registro);
    caixa->setFocus();
    typeKeys(caixa, teclas);
    clica(t->Bbtn_grava);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
}

class LivrosFixture : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        core::PreparaDadosIniciais();
        AdministracaoFixture::SetUp();
        finance::RegistraFinanceiro();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        f->resize(1280, 800);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        Registros(f.get());
        f->lbl_usuario->setText(QStringLiteral("ANA"));
    }
    void TearDown() override {
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char* c : {"TCad_MovCaixa", "TCad_MovBanc"})
            core::UnregisterForm(QLatin1String(c));
        AdministracaoFixture::TearDown();
        core::TT_Inicial::Login = nullptr;
        win::Clock::resetOffset();
    }

public:
    // What the shop types in its parameters and registers before it keeps its books.
    static void Registros(core::TT_Inicial* f) {
        parametros(f, {{"CAIX_DEBI", "Saída"},
                       {"CAIX_CRED", "Entrada"},
                       {"OPER_DEBI", "Saída"},
                       {"OPER_CRED", "Entrada"},
                       {"CX_MVTOBANC", true},
                       {"CONTROLE", 10},
                       {"CONTROL1", 10}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.01.001"}, {"NOME", "RECEITAS"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "2.01.001"}, {"NOME", "DESPESAS"}, {"DEB_CRE", "Débito"}});
        linha(f->wwtbl_historicos, {{"CODIGO", "000001"}, {"DESCRICAO", "SUPRIMENTO"}});
        linha(f->wwtbl_historicos, {{"CODIGO", "000002"}, {"DESCRICAO", "DEPOSITO"}});
        linha(f->wwTbl_Tpmoeda, {{"CODIGO", "000001"}, {"NOME", "REAIS"}});
        linha(f->wwtbl_bancos, {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}});
        linha(f->wwtbl_ctacorr,
              {{"BANCO", "001"}, {"AGENCIA", "1234"}, {"CTA_CORR", "55555"}, {"NOME_COR", "LOJA"}});
        linha(f->wwtbl_opbanc, {{"CODIGO", "000001"}, {"DESCRICAO", "DEPOSITO"}, {"DEBI_CRED", "Crédito"}});
        linha(f->wwtbl_opbanc, {{"CODIGO", "000002"}, {"DESCRICAO", "CHEQUE"}, {"DEBI_CRED", "Débito"}});
    }

    static void parametros(core::TT_Inicial* f, const QVariantMap& campos) {
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        p->Refresh();
        p->Edit();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            p->FieldByName(it.key()).SetValue(it.value());
        p->Post();
    }
    static void segundoLivro(core::TT_Inicial* f) {
        bde::Table* a = f->T_AjusteSist;
        if (!a->Active()) a->Open();
        a->Refresh();
        a->Edit();
        a->FieldByName(QStringLiteral("Auxiliar")).SetAsString(QStringLiteral("Sim"));
        a->Post();
    }

    // Opens a screen from its menu command and gives it once it is the active window.
    template <class T> static T* abre(core::TT_Inicial* f, const QString& comando) {
        f->Comando(comando);
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        T* tela = w ? qobject_cast<T*>(w->widget()) : nullptr;
        if (tela) {
            QApplication::setActiveWindow(f);
            QTest::qWait(0);
        }
        return tela;
    }
    finance::TCad_MovCaixa* abreCaixa() {
        return abre<finance::TCad_MovCaixa>(f.get(), "MovimentodeCaixa1Click");
    }
    finance::TCad_MovBanc* abreBanco() { return abre<finance::TCad_MovBanc>(f.get(), "Item_movbancClick"); }

    // A cash movement typed whole on its maintenance page: document, date, currency 000001, the history,
    // the account, the month and year proposed, the book (second-book mode) and the amount; then "&Grava".
    static void movimentoCaixa(finance::TCad_MovCaixa* t, const QString& documento, const QString& data,
                               const QString& conta, const QString& valor, const QString& livro = {}) {
        ASSERT_EQ(focusName(), "DBEdit_documento");
        typeKeys(t->DBEdit_documento, documento + "{Enter}");
        typeKeys(t->DBEdit_data, data + "{Enter}");
        typeKeys(t->wwDBLookupCombo_moeda, "1{Enter}");
        typeKeys(t->wwDBLookupCombo_historico, "1{Enter}");
        typeKeys(t->DBEdit_complemento, "{Enter}");
        typeKeys(t->wwDBLookupCombo_conta, conta + "{Enter}");
        typeKeys(t->DBEdit_mes, "{Enter}");
        typeKeys(t->DBEdit_ano, "{Enter}");
        if (t->Tipo->isVisible()) typeKeys(t->Tipo, livro + "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_valor");
        typeKeys(t->DBEdit_valor, valor + "{Enter}");
        ASSERT_EQ(focusName(), "Bbtn_grava");
        clica(t->Bbtn_grava);
    }

    // A bank movement typed whole: document, date, current account 55555, the operation, a history text,
    // the amount and, when the cash group is open, the mirror's account with history 000002.
    static void movimentoBanco(finance::TCad_MovBanc* t, const QString& documento, const QString& data,
                               const QString& operacao, const QString& valor, const QString& conta) {
        ASSERT_EQ(focusName(), "DBEdit_documento");
        typeKeys(t->DBEdit_documento, documento + "{Enter}");
        typeKeys(t->DBEdit_data, data + "{Enter}");
        typeKeys(t->wwDBLookupCombo_ctacorr, "55555{Enter}");
        typeKeys(t->wwDBLookupCombo_operacao, operacao + "{Enter}");
        typeKeys(t->DBEdit_historico, "MOVIMENTO{Enter}");
        typeKeys(t->DBEdit_valor, valor + "{Enter}");
        if (t->GroupCaixa->isEnabled()) {
            typeKeys(t->wwDBLookupCombo_conta, conta + "{Enter}");
            typeKeys(t->DBEdit_mes, "{Enter}");
            typeKeys(t->DBEdit_ano, "{Enter}");
            typeKeys(t->wwDBLookupCombo_histcaixa, "2{Enter}");
            typeKeys(t->DBEdit_complemento, "{Enter}");
        }
        clica(t->Bbtn_grava);
    }

    // The rows of a table in the given order (amounts as plain figures), each as its fields' texts joined by
    // blanks.
    static QStringList linhas(const QString& tabela, const QStringList& campos, const QString& ordem = {}) {
        bde::Table t;
        core::openSharedTable(t, tabela);
        if (!ordem.isEmpty()) t.SetIndexFieldNames(ordem);
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList valores;
            for (const QString& c : campos) {
                const bde::Field& campo = t.FieldByName(c);
                // Amounts as figures: a column the day never used reads 0.
                valores << (campo.DataType() == bde::FieldType::Number ? QString::number(campo.AsFloat())
                                                                       : campo.AsString());
            }
            r << valores.join(QLatin1Char(' '));
        }
        return r;
    }
    static QStringList caixa() {
        return linhas(
            QStringLiteral("TBLCAIXA.DB"),
            {"DATAMOV", "REG", "DOCUMENTO", "DATA", "CONTA", "DEB_CRE", "VALOR", "CTRL_LCTS", "AUXILIAR"},
            QStringLiteral("DATAMOV;REG"));
    }
    static QStringList saldosCaixa() {
        return linhas(QStringLiteral("SLDCAIXA.DB"), {"DT_CAIXA", "CREDITO", "DEBITO", "SALDO", "AUXILIAR"},
                      QStringLiteral("AUXILIAR;DT_CAIXA"));
    }
    static QStringList banco() {
        return linhas(QStringLiteral("ACADMOVB.DB"),
                      {"DATAMOV", "REG", "DOCUMENTO", "DATA", "BANCO", "AGENCIA", "CTA_CORR", "OPERACAO",
                       "VALOR", "CTRL_LCTS", "CONTA"},
                      QStringLiteral("DATAMOV;REG"));
    }
    static QStringList saldosBanco() {
        return linhas(QStringLiteral("SALDOCTA.DB"), {"CTA_CORR", "DT_SALDO", "CREDITO", "DEBITO", "SALDO"},
                      QStringLiteral("BANCO;AGENCIA;CTA_CORR;DT_SALDO"));
    }
    static QStringList espelhos() {
        return linhas(QStringLiteral("TBLCAIXA.DB"),
                      {"DOCUMENTO", "DATA", "CONTA", "DEB_CRE", "VALOR", "CTRL_LCTS"},
                      QStringLiteral("CTRL_LCTS"));
    }
};

} // namespace livrostest
