// Stock adjustments driven as a user does: the day numbering, the code padding, store and deposit
// adjustments and their balances with the postings around them, and the adjustment report's lines.
#include "CadastroFixture.h"
#include "PreviaTexto.h"
#include "core/ValidacLancamentos.h"
#include "masterdata/EstoqueAjuste.h"
#include "masterdata/RelAjusteEst.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using masterdata::TF_AjusteEst;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

const QString kNaoCadastrado = QStringLiteral("Produto não Cadastrado...");
const QString kObservacao = QStringLiteral("Informe a Observção!");

class AjusteEstoqueTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        win::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        CadastroFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "ZERO", true);
        produto("000045", QStringLiteral("Parafuso sextavado"), 10, 3);
    }

    void produto(const char* codigo, const QString& nome, double loja, double deposito) {
        bde::Table* p = f->wwtbl_produto;
        if (!p->Active()) p->Open();
        p->Append();
        p->FieldByName("CODIGO").SetAsString(codigo);
        p->FieldByName("NOME").SetAsString(nome);
        p->FieldByName("SALDO_INI").SetAsFloat(loja);
        p->FieldByName("SALDO_ATU").SetAsFloat(loja);
        p->FieldByName("SALDO_ATU3").SetAsFloat(deposito);
        p->Post();
    }
    double saldo(const char* campo, const char* codigo = "000045") {
        return f->wwtbl_produto->Lookup("CODIGO", {codigo}, campo).toDouble();
    }
    // The product's day row: ENTRADA, SAIDA and SALDO; empty when there is none.
    QVariantList dia(const QDate& d, const char* codigo = "000045") {
        bde::Table m;
        m.SetDatabaseName("KALMIRO1");
        m.SetTableName("MVTOPROD.DB");
        m.Open();
        m.SetIndexFieldNames("PRODUTO;DATA");
        if (!m.FindKey({codigo, d})) return {};
        return {m.FieldByName("ENTRADA").AsFloat(), m.FieldByName("SAIDA").AsFloat(),
                m.FieldByName("SALDO").AsFloat()};
    }
    int linhasDoDia(const QDate& d) {
        bde::Table m;
        m.SetDatabaseName("KALMIRO1");
        m.SetTableName("MVTOPROD.DB");
        m.Open();
        m.SetIndexFieldNames("DATA;PRODUTO");
        m.SetRange({d}, {d});
        return m.RecordCount();
    }
    QStringList logs() {
        QStringList l;
        bde::Table* t = f->Log;
        t->Refresh();
        t->SetIndexFieldNames("CODIGO");
        for (t->First(); !t->Eof(); t->Next())
            l << t->FieldByName("DESCRICAO").AsString() + "|" + t->FieldByName("USUARIO").AsString();
        return l;
    }

    TF_AjusteEst* abreAjuste() { return abre<TF_AjusteEst>("AJUSTEST", "AjusteEstoque1Click"); }

    // "&Incluir", the code and Tab: the new adjustment opens on "Manutenção" with "Empresa" focused.
    void novo(TF_AjusteEst* t, const QString& codigo) {
        clica(t->Bbtn_incluir);
        ASSERT_EQ(focusName(), "Edit_Codigo");
        typeKeys(t->Edit_Codigo, codigo + "{Tab}");
        ASSERT_EQ(t->Notebook->ActivePageIndex(), 1);
        ASSERT_EQ(focusName(), "cbEmpresa");
    }
    // Chooses the stock, types the quantities and the reason and records.
    void ajusta(TF_AjusteEst* t, bool deposito, const QString& entrada, const QString& saida,
                const QString& observ) {
        if (deposito) typeKeys(t->cbEmpresa, "{Down}");
        typeKeys(t->cbEmpresa, "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_ENTRADA");
        if (!entrada.isEmpty()) {
            typeKeys(t->DBEdit_ENTRADA, entrada + "{Tab}");
        } else {
            typeKeys(t->DBEdit_ENTRADA, "{Tab}");
            ASSERT_EQ(focusName(), "DBEdit_SAIDA");
            typeKeys(t->DBEdit_SAIDA, saida + "{Tab}");
        }
        ASSERT_EQ(focusName(), "DBEdit_OBSERV");
        typeKeys(t->DBEdit_OBSERV, observ + "{Tab}");
        ASSERT_EQ(focusName(), "Bbtn_grava");
        clica(t->Bbtn_grava);
    }
    bde::Table* ajustes(TF_AjusteEst* t) { return t->wwTAjuste; }
};

// A store entry moves SALDO_ATU and the day row; a deposit exit moves SALDO_ATU3 only; a sale on the next
// day carries on from the store's running balance. Each adjustment is numbered within the day and logged.
TEST_F(AjusteEstoqueTest, StoreAndDepositAdjustmentsThenALaterSale) {
    TF_AjusteEst* t = abreAjuste();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Manutenção do Estoque");
    EXPECT_EQ(t->Timer1->interval(), 15000);
    EXPECT_EQ(t->HelpContext, 18);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_FALSE(t->Edit_Codigo->isEnabled());

    const QDate hoje(2026, 3, 5);
    novo(t, "45");
    EXPECT_EQ(t->DBEdit_PRODUTO->text(), "000045");
    EXPECT_EQ(t->lbl_nome->text(), "Parafuso sextavado");
    EXPECT_EQ(t->lbl_saldoLoja->text(), "10,000");
    EXPECT_EQ(t->lbl_saldoDeposito->text(), "3,000");
    EXPECT_EQ(t->DBEdit_DATA->text(), "05/03/2026");
    EXPECT_FALSE(t->Bbtn_sair->isEnabled());
    ajusta(t, false, "5", {}, "Contagem");
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_TRUE(t->Bbtn_sair->isEnabled());
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 15);
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU3"), 3);
    EXPECT_EQ(dia(hoje), (QVariantList{5.0, 0.0, 15.0}));

    novo(t, "45");
    ajusta(t, true, {}, "1", "Quebra no deposito");
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 15);
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU3"), 2);
    EXPECT_EQ(dia(hoje), (QVariantList{5.0, 0.0, 15.0}));

    // A second store adjustment of the day adds into the same row.
    novo(t, "000045");
    ajusta(t, false, {}, "2,5", "Avaria");
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 12.5);
    EXPECT_EQ(dia(hoje), (QVariantList{5.0, 2.5, 12.5}));
    EXPECT_EQ(linhasDoDia(hoje), 1);

    // The adjustment rows: today's numbers 1, 2, 3, the quantities and reasons as typed.
    bde::Table* a = ajustes(t);
    a->SetIndexFieldNames("REGISTRO");
    QStringList linhas;
    for (a->First(); !a->Eof(); a->Next())
        linhas << a->FieldByName("DATA").AsDate().toString("dd/MM") + " " +
                      a->FieldByName("COD_PRODUTO").AsString() + " " +
                      QString::number(a->FieldByName("REGISTRO").AsInteger()) + " " +
                      QString::number(a->FieldByName("QT_ENTRADA").AsFloat()) + " " +
                      QString::number(a->FieldByName("QT_SAIDA").AsFloat()) + " " +
                      a->FieldByName("OBSERV").AsString();
    EXPECT_EQ(linhas, (QStringList{"05/03 000045 1 5 0 Contagem", "05/03 000045 2 0 1 Quebra no deposito",
                                   "05/03 000045 3 0 2.5 Avaria"}));
    EXPECT_EQ(logs(), (QStringList{"Ajuste de Estoque Loja. Produto: 000045|ANA",
                                   QStringLiteral("Ajuste de Estoque Depósito. Produto: 000045|ANA"),
                                   "Ajuste de Estoque Loja. Produto: 000045|ANA"}));

    // The next day's sale carries on from the store's running balance; the deposit is untouched.
    const QDate amanha = hoje.addDays(1);
    core::AtualizaEstoque("+", "5", "000045", amanha, 4, *f->wwtbl_mvtoprod, *f->wwtbl_produto);
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 8.5);
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU3"), 2);
    EXPECT_EQ(dia(amanha), (QVariantList{0.0, 4.0, 8.5}));

    // And the next day's numbering starts again at 1.
    win::Clock::setNow(QDateTime(amanha, QTime(9, 0)));
    novo(t, "45");
    EXPECT_EQ(t->DBEdit_REGISTRO->text(), "1");
    ajusta(t, false, "1", {}, "Sobra");
    EXPECT_EQ(dia(amanha), (QVariantList{1.0, 4.0, 9.5}));
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 9.5);
}

// A sale posted while the adjustment is being typed is kept: the new balance is taken when recording.
TEST_F(AjusteEstoqueTest, BalanceIsTakenWhenRecording) {
    TF_AjusteEst* t = abreAjuste();
    ASSERT_NE(t, nullptr);
    novo(t, "45");
    typeKeys(t->cbEmpresa, "{Enter}");
    typeKeys(t->DBEdit_ENTRADA, "5{Tab}");
    core::AtualizaEstoque("+", "5", "000045", QDate(2026, 3, 5), 2, *f->wwtbl_mvtoprod, *f->wwtbl_produto);
    typeKeys(t->DBEdit_OBSERV, "Contagem{Tab}");
    clica(t->Bbtn_grava);
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU"), 13);
    EXPECT_EQ(dia(QDate(2026, 3, 5)), (QVariantList{5.0, 2.0, 13.0}));
}

// Unregistered codes, the code padding switched off, the required reason and a cancelled adjustment.
TEST_F(AjusteEstoqueTest, RefusalsAndCancelLeaveNothing) {
    TF_AjusteEst* t = abreAjuste();
    ASSERT_NE(t, nullptr);
    dialogs.answer(kNaoCadastrado, vcl::mrOk);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_Codigo, "99{Tab}");
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "wwDBGrid1");
    EXPECT_TRUE(ajustes(t)->IsEmpty());

    // Without ZERO, 45 is looked up as typed.
    umaLinha(f->wwtbl_parametros, "ZERO", false);
    dialogs.answer(kNaoCadastrado, vcl::mrOk);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_Codigo, "45{Tab}");
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 0);
    produto("45", "Arruela", 1, 0);
    novo(t, "45");

    // Leaving the reason empty asks for it and keeps the focus there.
    typeKeys(t->cbEmpresa, "{Enter}");
    typeKeys(t->DBEdit_ENTRADA, "3{Tab}");
    dialogs.answer(kObservacao, vcl::mrOk);
    typeKeys(t->DBEdit_OBSERV, "{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_OBSERV");
    dialogs.answer(kObservacao, vcl::mrOk);
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 1);

    clica(t->Bbtn_cancela);
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), "Bbtn_incluir");
    EXPECT_TRUE(t->Bbtn_sair->isEnabled());
    EXPECT_TRUE(ajustes(t)->IsEmpty());
    EXPECT_DOUBLE_EQ(saldo("SALDO_ATU", "45"), 1);
    EXPECT_TRUE(dia(QDate(2026, 3, 5), "45").isEmpty());
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// F2 in the code field, then a letter: the product dialog opens searching by name; its choice fills the
// code and starts the adjustment.
TEST_F(AjusteEstoqueTest, ProductChosenInTheLookupDialog) {
    TF_AjusteEst* t = abreAjuste();
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    QString titulo;
    QTimer::singleShot(0, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (!janela) return;
        titulo = janela->windowTitle();
        auto* busca = static_cast<vcl::TwwLookupForm*>(janela)->SearchEdit;
        typeKeys(busca, "arafuso{Enter}");
    });
    typeKeys(t->Edit_Codigo, "{F2}P");
    EXPECT_EQ(titulo, "Consulta Produtos");
    EXPECT_EQ(t->Edit_Codigo->text(), "000045");
    EXPECT_FALSE(t->Edit_Codigo->AutoDropDown());
    ASSERT_TRUE(testsupport::showActive(f.get()));
    t->Edit_Codigo->setFocus();
    typeKeys(t->Edit_Codigo, "{Tab}");
    EXPECT_EQ(t->Notebook->ActivePageIndex(), 1);
    EXPECT_EQ(t->DBEdit_PRODUTO->text(), "000045");
    clica(t->Bbtn_cancela);
}

// ---- the adjustment report

struct LinhaAjuste {
    QDate data;
    int registro;
    const char* produto;
    double entrada, saida;
    QString observ;
};

class RelAjusteEstTest : public AjusteEstoqueTest {
protected:
    void grava(const std::vector<LinhaAjuste>& linhas) {
        masterdata::DeclaraAjusEstq();
        bde::Table a;
        a.SetDatabaseName("KALMIRO");
        a.SetTableName("AJUSESTQ.DB");
        a.Open();
        for (const LinhaAjuste& l : linhas) {
            a.Append();
            a.FieldByName("DATA").SetAsDate(l.data);
            a.FieldByName("REGISTRO").SetAsInteger(l.registro);
            a.FieldByName("COD_PRODUTO").SetAsString(l.produto);
            a.FieldByName("QT_ENTRADA").SetAsFloat(l.entrada);
            a.FieldByName("QT_SAIDA").SetAsFloat(l.saida);
            a.FieldByName("OBSERV").SetAsString(l.observ);
            a.Post();
        }
    }
    // Types the period, clicks "&Gerar" and gives the preview's lines after the column captions' rule.
    QStringList gera(masterdata::TRelAjusteEst* r, const QString& di, const QString& df) {
        return testsupport::corpoDaPrevia(*r->PrintFast1, 132, [&] {
            r->DI->setFocus();
            typeKeys(r->DI, "{Home}" + di + "{Enter}");
            EXPECT_EQ(focusName(), "DF");
            typeKeys(r->DF, "{Home}" + df + "{Enter}");
            EXPECT_EQ(focusName(), "Bbtn_gerar");
            typeKeys(r->Bbtn_gerar, "{Enter}");
        });
    }
};

using testsupport::colunasDoRelatorio;

// One day's entries 2 and 3,5 and an exit 1 total 5,50 and 1,00 under the rule of "="; the last day of
// the period is included and the day after is not.
TEST_F(RelAjusteEstTest, LinesAndTotalsOfThePeriod) {
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("Casa Valdora"));
    grava({{QDate(2026, 3, 4), 1, "000045", 2, 0, "Contagem"},
           {QDate(2026, 3, 4), 2, "000012", 3.5, 0, QStringLiteral("Sobra no depósito")},
           {QDate(2026, 3, 5), 1, "000045", 0, 1, "Avaria"},
           {QDate(2026, 3, 6), 1, "000045", 7, 0, "Fora do periodo"}});
    auto* r = new masterdata::TRelAjusteEst(f.get());
    r->setAttribute(Qt::WA_DeleteOnClose);
    ASSERT_TRUE(testsupport::showActive(r));
    r->FormActivate();
    EXPECT_EQ(r->Caption(), QStringLiteral("Relatório do Ajuste do Estoque"));
    EXPECT_EQ(r->DI->text(), "05/03/2026");
    EXPECT_EQ(r->DF->text(), "05/03/2026");
    EXPECT_EQ(r->Bbtn_sair->toolTip(), "Fecha esta Janela");

    const QStringList corpo = gera(r, "04032026", "05032026");
    const QStringList esperado = {
        colunasDoRelatorio({{0, "04/03/2026"},
                            {12, "2"},
                            {25, "000012"},
                            {35, QStringLiteral("Sobra no depósito")},
                            {97, "      3,50"},
                            {115, "      0,00"}}),
        colunasDoRelatorio({{0, "04/03/2026"},
                            {12, "1"},
                            {25, "000045"},
                            {35, "Contagem"},
                            {97, "      2,00"},
                            {115, "      0,00"}}),
        colunasDoRelatorio({{0, "05/03/2026"},
                            {12, "1"},
                            {25, "000045"},
                            {35, "Avaria"},
                            {97, "      0,00"},
                            {115, "      1,00"}}),
        colunasDoRelatorio({{90, QString(42, '=')}}),
        colunasDoRelatorio({{97, "      5,50"}, {115, "      1,00"}}),
    };
    ASSERT_GE(corpo.size(), esperado.size()) << corpo.join('\n').toStdString();
    EXPECT_EQ(corpo.mid(0, esperado.size()), esperado);
    EXPECT_EQ(r->PrintFast1->HeaderData.Title1, "Casa Valdora");
    EXPECT_EQ(r->PrintFast1->HeaderData.Title2, "RELACAO DO AJUSTE DE ESTOQUE");
    EXPECT_EQ(r->PrintFast1->PageWidth, 132);
    EXPECT_EQ(r->PrintFast1->QtLines, 60);
    r->Close();
}

// From its menu the report opens modally, centred, with today's period and the focus in the first date.
TEST_F(RelAjusteEstTest, OpensModallyFromItsMenu) {
    bool abriu = false;
    QTimer::singleShot(0, [&] {
        auto* r = qobject_cast<masterdata::TRelAjusteEst*>(QApplication::activeModalWidget());
        if (!r) return;
        abriu = true;
        EXPECT_TRUE(testsupport::showActive(r));
        EXPECT_EQ(r->Position(), vcl::poScreenCenter);
        EXPECT_EQ(r->DI->text(), "05/03/2026");
        EXPECT_EQ(focusName(), "DI");
        clica(r->Bbtn_sair);
    });
    f->Comando("AjustedeEstoque1Click");
    EXPECT_TRUE(abriu);
}

} // namespace
