// The cash, bank and ledger book reports from their menus: the text flows printed to the output's file and
// compared byte for byte with reports written by hand (an opening balance of zero, a negative closing
// balance, a day with movements and no balance row, two locations on one day); the band reports read
// through their pages (the opening balance on the side its sign gives, the groups and footers, "Todas" or
// one code, no page for an empty period).
#include "RelatorioFixture.h"

#include "platform/report/QuickRep.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/AutS0324.h"
#include "reports/AutS0424.h"
#include "reports/AutS0425.h"
#include "reports/SelecaoRelatorio.h"
#include "support/FormDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using testsupport::focusName;
using testsupport::typeKeys;

class LivrosRelatorioTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        modulo(QStringLiteral("AUTS0424"), 1);
        modulo(QStringLiteral("AUTS0324"), 1);
        report::SetPrintDialogHook([](QPrinter&, QWidget*) { return true; });
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            relatorio = r.parent() ? r.parent()->objectName() : QString();
            ++previews;
        });
        linha("PLANOCTA", {{"CODIGO", "1.01"}, {"NOME", "RECEITAS"}, {"DEB_CRE", "Débito"}});
        linha("PLANOCTA", {{"CODIGO", "2.01"}, {"NOME", "DESPESAS"}, {"DEB_CRE", "Crédito"}});
        linha("ACADHIST", {{"CODIGO", "000001"}, {"DESCRICAO", "VENDAS A VISTA"}});
        linha("ACADHIST", {{"CODIGO", "000002"}, {"DESCRICAO", "PAGAMENTO"}});
    }
    void TearDown() override {
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        RelatorioFixture::TearDown();
    }

    // The cash book of March: the 2nd is the book's first day (an opening of zero), the 3rd closes below
    // zero, the 4th has movements but no balance row; April is outside the period.
    static void caixa() {
        caixaMov(dia2026(2), "NF100", "Débito", "000001", "VENDA BALCAO", 100, "1.01");
        caixaMov(dia2026(2), "PG7", "Crédito", "000002", "CONTA DE LUZ", 30, "2.01");
        caixaMov(dia2026(3), "PG8", "Crédito", "000002", "ALUGUEL", 120, "2.01");
        caixaMov(dia2026(4), "NF101", "Débito", "000001", "", 10.5, "1.01");
        caixaMov(dia2026(1, 4), "NF999", "Débito", "000001", "", 1, "1.01");
        linha("SLDCAIXA", {{"DT_CAIXA", dia2026(2)}, {"CREDITO", 100}, {"DEBITO", 30}, {"SALDO", 70}});
        linha("SLDCAIXA", {{"DT_CAIXA", dia2026(3)}, {"CREDITO", 0}, {"DEBITO", 120}, {"SALDO", -50}});
    }
    static void caixaMov(const QDate& d, const char* doc, const char* debCre, const char* hist,
                         const char* comp, double valor, const char* conta) {
        linha("TBLCAIXA", {{"DATAMOV", d},
                           {"REG", "000001"},
                           {"DOCUMENTO", doc},
                           {"DATA", d},
                           {"DEB_CRE", QString::fromUtf8(debCre)},
                           {"HISTORIC", hist},
                           {"COMP_HIS", comp},
                           {"VALOR", valor},
                           {"CONTA", conta}});
    }

    // The ledger: two locations on the 5th share the day's one row; the 6th closes at exactly zero, so the
    // 9th opens at zero.
    static void contabil() {
        linha("Acadlocal", {{"CODIGO", "000001"}, {"NOME", "DEPOSITO CENTRAL"}});
        linha("Acadlocal", {{"CODIGO", "000002"}, {"NOME", "LOJA DO CENTRO"}});
        patriMov(dia2026(5), "D1", "Débito", "ENTRADA DE BENS", 200, "1.01", "000001");
        patriMov(dia2026(5), "D2", "Crédito", "BAIXA", 50, "2.01", "000002");
        patriMov(dia2026(6), "D3", "Crédito", "", 150, "2.01", "000001");
        patriMov(dia2026(9), "D4", "Débito", "REFORMA", 25, "1.01", "000001");
        linha("Sldconta", {{"DT_CAIXA", dia2026(5)}, {"CREDITO", 200}, {"DEBITO", 50}, {"SALDO", 150}});
        linha("Sldconta", {{"DT_CAIXA", dia2026(6)}, {"CREDITO", 0}, {"DEBITO", 150}, {"SALDO", 0}});
        linha("Sldconta", {{"DT_CAIXA", dia2026(9)}, {"CREDITO", 25}, {"DEBITO", 0}, {"SALDO", 25}});
    }
    static void patriMov(const QDate& d, const char* doc, const char* debCre, const char* comp, double valor,
                         const char* conta, const char* local) {
        linha("MovPatri", {{"DATAMOV", d},
                           {"REG", doc},
                           {"DOCUMENTO", doc},
                           {"DATA", d},
                           {"DEB_CRE", QString::fromUtf8(debCre)},
                           {"COMP_HIS", comp},
                           {"VALOR", valor},
                           {"CONTA", conta},
                           {"LOCAL", local}});
    }

    static void periodo(reports::TSelR_Base& t, const QString& de, const QString& ate) {
        t.MaskEdit1->setFocus();
        typeKeys(t.MaskEdit1, "{Home}" + QString(de).remove('/') + "{Enter}");
        typeKeys(t.MaskEdit2, "{Home}" + QString(ate).remove('/') + "{Enter}");
    }
    static void clica(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Runs a menu command whose screen is driven by `drive`, then closed with "&Sair".
    template <class T> void tela(const char* comando, std::function<void(T&)> drive) {
        testsupport::quandoAbrirModal<T>([&](T& t) {
            drive(t);
            QTest::mouseClick(t.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QLatin1String(comando)));
    }
    // "&Gerar" of a text report: the bytes its preview sent to the printer.
    QByteArray texto(reports::TSelR_Base& t) {
        bool vista = false;
        imprimeAPrevia(&vista);
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_TRUE(vista) << "no preview";
        EXPECT_TRUE(t.StatusBar1->currentMessage().isEmpty());
        return impresso();
    }
    // "&Gerar" of a band report: the lines of its pages ({} when no preview came).
    QStringList bandas(reports::TSelR_Base& t) {
        const int antes = previews;
        paginas = {};
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        return previews == antes ? QStringList() : paginas.lines();
    }
    // The texts a control printed, page by page.
    QStringList impressoPor(const QString& controle) const {
        QStringList r;
        for (const report::PrintedItem* i : paginas.itemsOf(controle))
            r << i->text;
        return r;
    }

    report::PageModel paginas;
    QString relatorio;
    int previews = 0;
};

// The cash flow day by day: the first day opens at zero in the exit column, the 3rd closes at -50,00 in
// the exit column, the 4th (no balance row) repeats the 3rd's balances; April is left out.
TEST_F(LivrosRelatorioTest, CashFlowTextPrintsEachDayWithItsBalances) {
    caixa();
    QByteArray bytes;
    tela<reports::TSelR_MovmCaixa>("MovimentodeCaixa2Click", [&](reports::TSelR_MovmCaixa& t) {
        EXPECT_EQ(t.windowTitle(), "Relatórios do Movimento do Caixa");
        EXPECT_EQ(t.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(t.RadioGroup2->ItemIndex(), 0);
        EXPECT_TRUE(t.CheckBox2->isChecked());
        periodo(t, "01/03/2026", "31/03/2026");
        bytes = texto(t);
    });
    compara(bytes, QStringLiteral("fluxo-caixa.txt"));
}

// The ledger's flow of one location: the day both locations moved prints the whole ledger's balances, the
// 9th opens at exactly zero in the credit column; the location typed "1" is "000001".
TEST_F(LivrosRelatorioTest, LedgerFlowTextOfOneLocationPrintsTheWholeLedgersBalances) {
    contabil();
    QByteArray bytes;
    int gerados = 0;
    tela<reports::TSelR_MovmPatri>("MovPatrimonial1Click", [&](reports::TSelR_MovmPatri& t) {
        EXPECT_EQ(t.windowTitle(), "Relatórios do Movimento Contábil");
        EXPECT_EQ(t.local1->text(), "000001");
        periodo(t, "01/03/2026", "31/03/2026");
        EXPECT_EQ(focusName(), "local1");
        t.local1->selectAll();
        typeKeys(t.local1, "1{Enter}");
        EXPECT_EQ(t.local1->text(), "000001");
        EXPECT_EQ(focusName(), "BBtn_gerar");
        bytes = texto(t);
        // "Texto" with "Totais por Conta" prints nothing.
        clica(t.RadioGroup1->Buttons(1));
        QFile::remove(saida());
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        gerados = previews + int(QFile::exists(saida()));
    });
    compara(bytes, QStringLiteral("fluxo-contabil.txt"));
    EXPECT_EQ(gerados, 0);
}

// The other location on the same day: its own movement under the same balances of the 5th.
TEST_F(LivrosRelatorioTest, LedgerFlowTextOfTheOtherLocationSharesTheDaysBalances) {
    contabil();
    QByteArray bytes;
    tela<reports::TSelR_MovmPatri>("MovPatrimonial1Click", [&](reports::TSelR_MovmPatri& t) {
        periodo(t, "05/03/2026", "05/03/2026");
        t.local1->selectAll();
        typeKeys(t.local1, "2{Enter}");
        bytes = texto(t);
    });
    compara(bytes, QStringLiteral("fluxo-contabil-loja.txt"));
}

// The cash flow's bands: the opening balance under "Entrada" when zero or more, under "Saída" below zero,
// the days with their movements on two lines and their balance footers; an empty period gives no page.
TEST_F(LivrosRelatorioTest, CashFlowBandsPutTheBalancesOnTheSideTheirSignGives) {
    caixa();
    linha("SLDCAIXA", {{"DT_CAIXA", dia2026(10)}, {"CREDITO", 0}, {"DEBITO", 0}, {"SALDO", -50}});
    caixaMov(dia2026(10), "NF102", "Débito", "000001", "", 5, "1.01");
    QStringList dia3, dia10, vazio, entrada3, entrada10, saida10;
    tela<reports::TSelR_MovmCaixa>("MovimentodeCaixa2Click", [&](reports::TSelR_MovmCaixa& t) {
        clica(t.RadioGroup2->Buttons(1));
        periodo(t, "03/03/2026", "04/03/2026");
        dia3 = bandas(t);
        entrada3 = impressoPor("SaldoInicialDebito");
        EXPECT_EQ(relatorio, "TRel_FluxoCaixa");
        periodo(t, "10/03/2026", "10/03/2026");
        dia10 = bandas(t);
        entrada10 = impressoPor("SaldoInicialDebito");
        saida10 = impressoPor("SaldoInicialCredito");
        periodo(t, "20/03/2026", "20/03/2026");
        vazio = bandas(t);
    });
    // The 3rd opens at 70,00 (the 2nd's balance) under "Entrada".
    EXPECT_EQ(entrada3, QStringList{"70,00"});
    EXPECT_TRUE(dia3.contains("Saldo Inicial 70,00")) << dia3.join('\n').toStdString();
    EXPECT_TRUE(dia3.contains("Data: 03/03/2026"));
    EXPECT_TRUE(dia3.contains("PG8 2.01 DESPESAS"));
    EXPECT_TRUE(dia3.contains("PAGAMENTO ALUGUEL 120,00"));
    EXPECT_TRUE(dia3.contains("Saldo -50,00"));
    // The 4th has no balance row: its footer shows what the 3rd's showed.
    EXPECT_EQ(dia3.filter("Saldo -50,00").size(), 2);
    // The 10th opens below zero: under "Saída", the "Entrada" label hidden.
    EXPECT_TRUE(dia10.contains("Saldo Inicial -50,00")) << dia10.join('\n').toStdString();
    EXPECT_TRUE(entrada10.isEmpty());
    EXPECT_EQ(saida10, QStringList{"-50,00"});
    EXPECT_TRUE(vazio.isEmpty()) << "no page for an empty period";
}

// The ledger's bands: the 9th opens at exactly zero under "Débito"; the day's totals and its balance.
TEST_F(LivrosRelatorioTest, LedgerFlowBandsOpenAZeroBalanceUnderDebit) {
    contabil();
    QStringList linhas;
    tela<reports::TSelR_MovmPatri>("MovPatrimonial1Click", [&](reports::TSelR_MovmPatri& t) {
        clica(t.RadioGroup2->Buttons(1));
        periodo(t, "09/03/2026", "09/03/2026");
        linhas = bandas(t);
        EXPECT_EQ(relatorio, "TRel_FluxoPatri");
    });
    EXPECT_EQ(impressoPor("SaldoInicialDebito"), QStringList{"0,00"});
    EXPECT_TRUE(impressoPor("SaldoInicialCredito").isEmpty());
    EXPECT_TRUE(linhas.contains("Contabilidade de: DEPOSITO CENTRAL Saldo Inicial 0,00"))
        << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("D4 RECEITAS REFORMA 25,00"));
    EXPECT_TRUE(linhas.contains("TOTAIS =====> 25,00 0,00"));
    EXPECT_TRUE(linhas.contains("S A L D O  A T U A L =====> 25,00"));
}

// Totals per account, cash and ledger: every account, or only the one typed; the box left empty with
// "Todas as Contas" unchecked lists nothing; an unknown account is refused.
TEST_F(LivrosRelatorioTest, TotalsPerAccountOfAllOrOneAccount) {
    caixa();
    contabil();
    QStringList todas, uma, nenhuma, patri;
    tela<reports::TSelR_MovmCaixa>("MovimentodeCaixa2Click", [&](reports::TSelR_MovmCaixa& t) {
        periodo(t, "01/03/2026", "31/03/2026");
        clica(t.RadioGroup1->Buttons(1));
        todas = bandas(t); // "Texto" still prints the bands: the kind has no text report
        EXPECT_EQ(relatorio, "TRel_TotaisConta");
        dialogs.answer("Conta não Cadastrada", vcl::mrOk);
        t.Edit_Conta->setFocus();
        typeKeys(t.Edit_Conta, "9.99{Enter}");
        EXPECT_EQ(focusName(), "Edit_Conta");
        EXPECT_FALSE(t.CheckBox2->isChecked());
        t.Edit_Conta->selectAll();
        typeKeys(t.Edit_Conta, "2.01{Enter}");
        EXPECT_EQ(t.Label_conta->text(), "DESPESAS");
        EXPECT_FALSE(t.Label_conta->isHidden());
        uma = bandas(t);
        t.Edit_Conta->clear();
        nenhuma = bandas(t);
        clica(t.CheckBox2);
    });
    EXPECT_TRUE(todas.contains("Conta: 1.01 - RECEITAS")) << todas.join('\n').toStdString();
    EXPECT_EQ(todas.filter("Conta Todas").size(), 1);
    EXPECT_TRUE(todas.contains("Total da Conta 110,50"));
    EXPECT_TRUE(todas.contains("Total da Conta 150,00"));
    EXPECT_TRUE(todas.contains("NF100 VENDAS A VISTA 100,00 VENDA BALCAO"));
    EXPECT_FALSE(uma.contains("Conta: 1.01 - RECEITAS")) << uma.join('\n').toStdString();
    EXPECT_TRUE(uma.contains("Conta: 2.01 - DESPESAS"));
    EXPECT_EQ(uma.filter("Conta 2.01").size(), 1);
    EXPECT_TRUE(nenhuma.isEmpty());

    tela<reports::TSelR_MovmPatri>("MovPatrimonial1Click", [&](reports::TSelR_MovmPatri& t) {
        periodo(t, "01/03/2026", "31/03/2026");
        typeKeys(t.local1, "{Enter}");
        clica(t.RadioGroup1->Buttons(1));
        clica(t.RadioGroup2->Buttons(1));
        patri = bandas(t);
        EXPECT_EQ(relatorio, "TRel_TotaisContaPatri");
    });
    EXPECT_TRUE(patri.contains("Conta: 1.01 - RECEITAS")) << patri.join('\n').toStdString();
    EXPECT_TRUE(patri.contains("Total da Conta 225,00")) << patri.join('\n').toStdString();
    EXPECT_TRUE(patri.contains("Total da Conta 150,00")) << "location 000002's 50,00 left out";
    EXPECT_EQ(dialogs.pending(), 0);
}

// The bank book: two banks keep an account numbered 55555, a third account 77777.
class LivroBancoRelatorioTest : public LivrosRelatorioTest {
protected:
    void SetUp() override {
        LivrosRelatorioTest::SetUp();
        linha("ACADBANC", {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}});
        linha("ACADBANC", {{"CODIGO", "104"}, {"NOME", "CAIXA ECONOMICA"}});
        linha("ACADCTAC",
              {{"BANCO", "001"}, {"AGENCIA", "1234"}, {"CTA_CORR", "55555"}, {"NOME_COR", "LOJA"}});
        linha("ACADCTAC",
              {{"BANCO", "104"}, {"AGENCIA", "0001"}, {"CTA_CORR", "55555"}, {"NOME_COR", "LOJA CEF"}});
        linha("ACADCTAC",
              {{"BANCO", "001"}, {"AGENCIA", "1234"}, {"CTA_CORR", "77777"}, {"NOME_COR", "FILIAL"}});
        linha("ACADOPBC", {{"CODIGO", "000012"}, {"DESCRICAO", "DEPOSITO"}, {"DEBI_CRED", "Crédito"}});
        linha("ACADOPBC", {{"CODIGO", "000020"}, {"DESCRICAO", "CHEQUE"}, {"DEBI_CRED", "Débito"}});
        mov(dia2026(3), "001", "1234", "55555", "000012", "DP1", "DEPOSITO EM DINHEIRO", 500);
        mov(dia2026(3), "104", "0001", "55555", "000020", "CH1", "CHEQUE 10", 80);
        mov(dia2026(4), "001", "1234", "55555", "000020", "CH2", "CHEQUE 11", 200);
        mov(dia2026(4), "001", "1234", "77777", "000012", "DP2", "TRANSFERENCIA", 40);
        saldo("001", "1234", "55555", dia2026(1), 1000);
        saldo("001", "1234", "55555", dia2026(3), 1500);
        saldo("001", "1234", "55555", dia2026(4), 1300);
        saldo("104", "0001", "55555", dia2026(3), -80);
        saldo("001", "1234", "77777", dia2026(4), 40);
    }
    static void mov(const QDate& d, const char* banco, const char* agencia, const char* conta, const char* op,
                    const char* doc, const char* hist, double valor) {
        linha("ACADMOVB", {{"DATAMOV", d},
                           {"REG", doc},
                           {"DATA", d},
                           {"BANCO", banco},
                           {"AGENCIA", agencia},
                           {"CTA_CORR", conta},
                           {"OPERACAO", op},
                           {"DOCUMENTO", doc},
                           {"HISTORICO", hist},
                           {"VALOR", valor}});
    }
    static void saldo(const char* banco, const char* agencia, const char* conta, const QDate& d, double s) {
        linha("SALDOCTA",
              {{"BANCO", banco}, {"AGENCIA", agencia}, {"CTA_CORR", conta}, {"DT_SALDO", d}, {"SALDO", s}});
    }
};

// The bank flow groups by account number (the two banks' 55555 in one group) and by day: the opening
// balance of the group's first movement under "Crédito" when above zero, else under "Débito"; each
// movement under its operation's side; the day's and the account's balances in their footers.
TEST_F(LivroBancoRelatorioTest, BankFlowGroupsByAccountNumberAndDay) {
    QStringList todas, uma;
    QStringList inicial, inicialDebito;
    tela<reports::TSelR_MovmBanc>("Item_MovtoBancClick", [&](reports::TSelR_MovmBanc& t) {
        EXPECT_EQ(t.windowTitle(), "Relatórios do Movimento Bancário");
        EXPECT_TRUE(t.RadioGroup2->isHidden());
        EXPECT_TRUE(t.Label_ctacorr->isHidden());
        periodo(t, "01/03/2026", "31/03/2026");
        todas = bandas(t);
        EXPECT_EQ(relatorio, "TRel_FluxoBanc");
        inicial = impressoPor("SaldoInicialCredito");
        inicialDebito = impressoPor("SaldoInicialDebito");
        dialogs.answer("Conta Corrente não Cadastrada", vcl::mrOk);
        t.Edit_CtaCorr->setFocus();
        typeKeys(t.Edit_CtaCorr, "99999{Enter}");
        EXPECT_EQ(focusName(), "Edit_CtaCorr");
        t.Edit_CtaCorr->selectAll();
        typeKeys(t.Edit_CtaCorr, "77777{Enter}");
        EXPECT_EQ(t.Label_ctacorr->text(), "FILIAL");
        EXPECT_FALSE(t.CheckBox1->isChecked());
        uma = bandas(t);
    });
    const std::string tudo = todas.join('\n').toStdString();
    EXPECT_EQ(todas.filter("Conta Corrente 55555").size(), 1) << tudo;
    EXPECT_EQ(inicial, QStringList{"1000,00"}) << "55555's opening, from its first movement's bank";
    EXPECT_EQ(inicialDebito, QStringList{"0,00"}) << "77777 has no earlier row of its own";
    EXPECT_TRUE(todas.contains("03/03/2026 DP1 000012 DEPOSITO DEPOSITO EM DINHEIRO 500,00")) << tudo;
    EXPECT_TRUE(todas.contains("03/03/2026 CH1 000020 CHEQUE CHEQUE 10 80,00")) << tudo;
    EXPECT_TRUE(todas.contains("Saldo -80,00")) << "the day's footer, on its last movement's account";
    EXPECT_TRUE(todas.contains("Saldo 1300,00"));
    EXPECT_TRUE(todas.contains("Saldo Final 1300,00"));
    EXPECT_EQ(todas.filter("Conta Todas").size(), 1);
    EXPECT_EQ(uma.filter("Conta Corrente 77777").size(), 1) << uma.join('\n').toStdString();
    EXPECT_TRUE(uma.filter("Conta Corrente 55555").isEmpty());
    EXPECT_EQ(uma.filter("Conta 77777").size(), 1);
    EXPECT_TRUE(uma.contains("Saldo Final 40,00"));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Totals per operation: "12" becomes "000012" before the lookup; every operation, or the one typed.
TEST_F(LivroBancoRelatorioTest, TotalsPerOperationOfAllOrOneOperation) {
    QStringList todas, uma;
    tela<reports::TSelR_MovmBanc>("Item_MovtoBancClick", [&](reports::TSelR_MovmBanc& t) {
        periodo(t, "01/03/2026", "31/03/2026");
        clica(t.RadioGroup1->Buttons(1));
        todas = bandas(t);
        EXPECT_EQ(relatorio, "TRel_TotaisOperacao");
        dialogs.answer("Operação não Cadastrada", vcl::mrOk);
        t.Edit_Operacao->setFocus();
        typeKeys(t.Edit_Operacao, "13{Enter}");
        EXPECT_EQ(t.Edit_Operacao->text(), "000013");
        EXPECT_EQ(focusName(), "Edit_Operacao");
        t.Edit_Operacao->selectAll();
        typeKeys(t.Edit_Operacao, "12{Enter}");
        EXPECT_EQ(t.Edit_Operacao->text(), "000012");
        EXPECT_EQ(t.Label_operacao->text(), "DEPOSITO");
        uma = bandas(t);
    });
    EXPECT_TRUE(todas.contains("Operação: 000012 - DEPOSITO")) << todas.join('\n').toStdString();
    EXPECT_TRUE(todas.contains("Total da Operação 540,00"));
    EXPECT_TRUE(todas.contains("Total da Operação 280,00"));
    EXPECT_TRUE(todas.contains("001 55555 LOJA DP1 DEPOSITO EM DINHEIRO 500,00"));
    EXPECT_TRUE(uma.filter("000020").isEmpty()) << uma.join('\n').toStdString();
    EXPECT_EQ(uma.filter("Conta 000012").size(), 1);
    EXPECT_TRUE(uma.contains("Total da Operação 540,00"));
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace

} // namespace relatoriotest
