#pragma once
// The titles' new shop with what its books need besides (accounts of both natures for the cash book, the
// bank operations' directions, the cash mirror switched on, the control counters at 10), the cash and bank
// books opened from the main menu and driven with keys and clicks, and the books and balances read back
// as figures.
#include "ContasFixture.h"
#include "finance/Auto0032.h"
#include "finance/Auto0042.h"

#include <QLabel>

namespace livrostest {

using testsupport::focusName;
using testsupport::typeKeys;

using contastest::clica;
using contastest::clicaAba;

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

class LivrosFixture : public contastest::ContasFixture {
protected:
    void SetUp() override {
        ContasFixture::SetUp();
        parametros({{"OPER_DEBI", "Saída"},
                    {"OPER_CRED", "Entrada"},
                    {"CX_MVTOBANC", true},
                    {"CONTROLE", 10},
                    {"CONTROL1", 10}});
        registro(f->wwTbl_PlanoCta, {{"CODIGO", "1.01.001"}, {"NOME", "RECEITAS"}, {"DEB_CRE", "Crédito"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "2.01.001"}, {"NOME", "DESPESAS"}, {"DEB_CRE", "Débito"}});
    }

public:
    static void segundoLivro(core::TT_Inicial* f) {
        bde::Table* a = f->T_AjusteSist;
        if (!a->Active()) a->Open();
        a->Refresh();
        a->Edit();
        a->FieldByName(QStringLiteral("Auxiliar")).SetAsString(QStringLiteral("Sim"));
        a->Post();
    }

    finance::TCad_MovCaixa* abreCaixa() { return abre<finance::TCad_MovCaixa>("MovimentodeCaixa1Click"); }
    finance::TCad_MovBanc* abreBanco() { return abre<finance::TCad_MovBanc>("Item_movbancClick"); }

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
    static QStringList figuras(const QString& tabela, const QStringList& campos, const QString& ordem = {}) {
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
    static QStringList livroCaixa() {
        return figuras(
            QStringLiteral("TBLCAIXA.DB"),
            {"DATAMOV", "REG", "DOCUMENTO", "DATA", "CONTA", "DEB_CRE", "VALOR", "CTRL_LCTS", "AUXILIAR"},
            QStringLiteral("DATAMOV;REG"));
    }
    static QStringList diasCaixa() {
        return figuras(QStringLiteral("SLDCAIXA.DB"), {"DT_CAIXA", "CREDITO", "DEBITO", "SALDO", "AUXILIAR"},
                       QStringLiteral("AUXILIAR;DT_CAIXA"));
    }
    static QStringList livroBanco() {
        return figuras(QStringLiteral("ACADMOVB.DB"),
                       {"DATAMOV", "REG", "DOCUMENTO", "DATA", "BANCO", "AGENCIA", "CTA_CORR", "OPERACAO",
                        "VALOR", "CTRL_LCTS", "CONTA"},
                       QStringLiteral("DATAMOV;REG"));
    }
    static QStringList diasBanco() {
        return figuras(QStringLiteral("SALDOCTA.DB"), {"CTA_CORR", "DT_SALDO", "CREDITO", "DEBITO", "SALDO"},
                       QStringLiteral("BANCO;AGENCIA;CTA_CORR;DT_SALDO"));
    }
    static QStringList espelhos() {
        return figuras(QStringLiteral("TBLCAIXA.DB"),
                       {"DOCUMENTO", "DATA", "CONTA", "DEB_CRE", "VALOR", "CTRL_LCTS"},
                       QStringLiteral("CTRL_LCTS"));
    }
};

} // namespace livrostest
