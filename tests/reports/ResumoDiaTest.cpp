// The daily movement summary as the shop runs it from the menu: period typed, boxes ticked, "&Gerar", the
// preview printed; what reached the printer's output compared byte for byte with reports written by hand.
#include "RelatorioFixture.h"

#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "core/controls/Feedback.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/RelatorioVendasDiaraia.h"
#include "support/Child.h"
#include "support/FormDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>

namespace relatoriotest {

namespace {

using reports::TResumoDia;
using testsupport::typeKeys;

// Opens the screen from the menu, types the period, leaves ticked the boxes named (all when empty) and runs
// it; returns what the printer received.
QByteArray executaResumo(core::TT_Inicial& principal, const QString& de, const QString& ate,
                         const QStringList& marcadas) {
    bool vista = false;
    testsupport::quandoAbrirModal<TResumoDia>([&](TResumoDia& tela) {
        EXPECT_EQ(tela.MaskEdit1->Text(), QStringLiteral("11/03/2026"));
        tela.MaskEdit1->setFocus();
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit2"));
        typeKeys(tela.MaskEdit2, QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
        for (QCheckBox* c : {tela.CheckBox1, tela.CheckBox2, tela.CheckBox4, tela.CheckBox3}) {
            EXPECT_TRUE(c->isChecked());
            if (!marcadas.isEmpty() && !marcadas.contains(c->text()))
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
        }
        RelatorioFixture::imprimeAPrevia(&vista);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    // The item of the full menu's "&Relatórios" (the menu had none that reached this screen).
    QAction* item = nullptr;
    for (QAction* a : principal.Completo->actions())
        if (a->text() == QStringLiteral("&Relatórios") && a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text() == QStringLiteral("Movimentação Diária")) item = b;
    EXPECT_TRUE(item && item->isEnabled());
    if (item) item->trigger();
    EXPECT_TRUE(vista);
    return vista ? RelatorioFixture::impresso() : QByteArray();
}

class ResumoDiaTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        maquina(QStringLiteral("MAQ. 1"));
        linha("ACADVEND", {{"CODIGO", "000001"}, {"NOME", "MARIANA SOUZA"}});
        linha("ACADVEND", {{"CODIGO", "000002"}, {"NOME", "JOSE CARLOS"}});
        linha("ACADFPGT", {{"CODIGO", "000000"}, {"NOME", "DINHEIRO"}});
        linha("ACADFPGT", {{"CODIGO", "000123"}, {"NOME", "CARTEIRA 30 E 60 DIAS COM BOLETO"}});
        linha("CFOP", {{"DevolucaoRS", "1.202"}, {"DevolucaoFORA", "2.202"}});
        f->CFOP->Close();

        // Day 9: a cash sale with item discounts, a term sale with a discount of its own.
        venda(1, "000101", "CF", dia2026(9), "JOAO DA SILVA", "000001", "000000", {}, 150, 0,
              {{"CFOP", "5.102"}});
        item(1, 1, 2.5);
        item(1, 2, 1.0);
        venda(2, "000102", "CF", dia2026(9), "MARIA APARECIDA DOS SANTOS OLIVEIRA", "000002", "000123", {},
              300, 10);
        // Day 10: a card sale with its payment-type text, a sale of the second book.
        venda(3, "000103", "CF", dia2026(10), "PEDRO ALVES", "000001", "000000", "CARTAO DE DEBITO", 80.25,
              0);
        venda(4, "000104", "SF", dia2026(10), "ANA LIMA", "000002", "000000", {}, 40, 0);
        // Left out: a return, a cancelled sale, a sale of the day before, a counter note.
        venda(5, "000105", "CF", dia2026(10), "DEVOLUCAO", "000001", "000000", {}, 99, 0,
              {{"CFOP", "1.202"}});
        venda(6, "000106", "CF", dia2026(10), "CANCELADA", "000001", "000000", {}, 77, 0,
              {{"OBSERV1", "Canc."}});
        venda(7, "000099", "CF", dia2026(8), "ONTEM", "000001", "000000", {}, 66, 0);
        venda(11, "000107", "NF", dia2026(10), "CONTRA", "000001", "000000", {}, 55, 0,
              {{"TIPO_NOTA", "Contra Nota"}});

        // The term sale's down payment, paid on the 9th, and its instalment still open.
        titulo(2, "000102", "CF", "000020", "000102/0", dia2026(9), "MARIA APARECIDA DOS SANTOS OLIVEIRA",
               dia2026(9), 100, "000123", 0, 0);
        titulo(2, "000102", "CF", "000020", "000102/1", dia2026(9), "MARIA APARECIDA DOS SANTOS OLIVEIRA",
               dia2026(8, 4), 200, "000123", 30, 200);
        // An older sale's instalments: one paid in part on the 9th, one paid late on the 10th.
        titulo(8, "000090", "CF", "000030", "000090/1", dia2026(15, 2), "CARLOS PEREIRA", dia2026(1), 120,
               "000123", 15, 0);
        titulo(8, "000090", "CF", "000030", "000090/2", dia2026(15, 2), "CARLOS PEREIRA", dia2026(15), 120,
               "000123", 30, 50);
        // A title written off, and a down payment of the second book.
        titulo(9, "000091", "CF", "000031", "000091/1", dia2026(1, 2), "LOJA BAIXADA", dia2026(1), 50,
               "000000", 30, 0, "BAIXA");
        titulo(10, "000110", "SF", "000032", "000110/0", dia2026(10), "BETO SOUZA", dia2026(10), 30, "000000",
               0, 0);
        pagamento(2, "000102", "CF", "000020", "000102/0", dia2026(9), 100);
        pagamento(8, "000090", "CF", "000030", "000090/2", dia2026(9), 70);
        pagamento(8, "000090", "CF", "000030", "000090/1", dia2026(10), 120, 3.6, 0.6);
        pagamento(9, "000091", "CF", "000031", "000091/1", dia2026(10), 50);
        pagamento(10, "000110", "SF", "000032", "000110/0", dia2026(10), 30);

        linha("CTAPAGAR", {{"NRO_NOTA", "004501"},
                           {"SER_NOTA", "1"},
                           {"DAT_NOTA", dia2026(1)},
                           {"DOCUMENTO", "4501/1"},
                           {"VENCTO", dia2026(9)},
                           {"DT_PAGTO", dia2026(9)},
                           {"VL_PAGTO", 500.0},
                           {"VL_JUROS", 5.0},
                           {"VL_DESCONTO", 0.0},
                           {"VL_SALDO", 0.0},
                           {"FORMA_PAGTO", "000000"},
                           {"NOM_FORNEC", "DISTRIBUIDORA CENTRAL LTDA"}});
        linha("CTAPAGAR", {{"NRO_NOTA", "004502"},
                           {"SER_NOTA", "1"},
                           {"DAT_NOTA", dia2026(2)},
                           {"DOCUMENTO", "4502/1"},
                           {"VENCTO", dia2026(10)},
                           {"DT_PAGTO", dia2026(10)},
                           {"VL_PAGTO", 250.0},
                           {"VL_JUROS", 0.0},
                           {"VL_DESCONTO", 10.0},
                           {"VL_SALDO", 100.0},
                           {"NOM_FORNEC", "ATACADO NORTE"}});
    }

    static void venda(int controle, const char* nota, const char* serie, const QDate& data,
                      const char* cliente, const char* vendedor, const char* fpagto, const QString& tpagto,
                      double total, double desconto, Campos outros = {}) {
        bde::Table t;
        t.SetTableName(QStringLiteral("VENDDEVO"));
        t.Open();
        t.Append();
        t.FieldByName(QStringLiteral("CONTROLE")).SetValue(controle);
        t.FieldByName(QStringLiteral("NRO_NOTA")).SetValue(QLatin1String(nota));
        t.FieldByName(QStringLiteral("SER_NOTA")).SetValue(QLatin1String(serie));
        t.FieldByName(QStringLiteral("DT_EMISS")).SetValue(data);
        t.FieldByName(QStringLiteral("NOME_CLI")).SetValue(QLatin1String(cliente));
        t.FieldByName(QStringLiteral("VENDEDOR")).SetValue(QLatin1String(vendedor));
        t.FieldByName(QStringLiteral("FPAGTO")).SetValue(QLatin1String(fpagto));
        t.FieldByName(QStringLiteral("TPAGTO")).SetValue(tpagto);
        t.FieldByName(QStringLiteral("TOT_NOTA")).SetValue(total);
        t.FieldByName(QStringLiteral("VL_DESC")).SetValue(desconto);
        for (const auto& [campo, valor] : outros)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }
    static void item(int controle, int seq, double desconto) {
        linha("VENDITEM", {{"CONTROLE", controle}, {"SEQ_PRODUTO", seq}, {"VL_DESC", desconto}});
    }
    static void titulo(int controle, const char* nota, const char* serie, const char* cliente,
                       const char* documento, const QDate& emissao, const char* nome, const QDate& vencto,
                       double valor, const char* forma, int parcela, double saldo, const char* conta = "") {
        linha("CTARECEB", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", serie},
                           {"COD_CLIENTE", cliente},
                           {"DOCUMENTO", documento},
                           {"DAT_NOTA", emissao},
                           {"NOM_CLIENTE", nome},
                           {"VENCTO", vencto},
                           {"VALOR", valor},
                           {"FORMA_PAGTO", forma},
                           {"COD_PARC", parcela},
                           {"VL_SALDO", saldo},
                           {"CTA_CORR", conta}});
    }
    static void pagamento(int controle, const char* nota, const char* serie, const char* cliente,
                          const char* documento, const QDate& data, double valor, double juros = 0,
                          double desconto = 0) {
        linha("PARCRECE", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", serie},
                           {"COD_CLIENTE", cliente},
                           {"DOCUMENTO", documento},
                           {"DT_PAGTO", data},
                           {"VL_PARC", valor},
                           {"VL_JUROS", juros},
                           {"VL_DESCONTO", desconto}});
    }
    // The optional split tables, as an outside program leaves them in the data folder.
    static void comDadosVenda() {
        linha("DadosVenda", {{"CONTROLE", 1}, {"TIPO", "DINHEIRO"}, {"VALOR", 100.0}});
        linha("DadosVenda", {{"CONTROLE", 1}, {"TIPO", "CHEQUE"}, {"VALOR", 50.0}});
        linha("DadosVenda", {{"CONTROLE", 2}, {"TIPO", "BOLETO"}, {"VALOR", 0.0}});
    }
    static void comPagamentos() {
        linha("Pagamentos", {{"CONTROLE", 8},
                             {"NRO_NOTA", "000090"},
                             {"SER_NOTA", "CF"},
                             {"DOCUMENTO", "000090/1"},
                             {"TIPO", "PIX"},
                             {"VALOR", 123.0}});
        linha("Pagamentos", {{"CONTROLE", 8},
                             {"NRO_NOTA", "000090"},
                             {"SER_NOTA", "CF"},
                             {"DOCUMENTO", "000090/2"},
                             {"TIPO", "DINHEIRO"},
                             {"VALOR", 70.0}});
    }

    QByteArray executa(const QString& de = QStringLiteral("09032026"),
                       const QString& ate = QStringLiteral("10032026"), const QStringList& marcadas = {}) {
        return executaResumo(*f, de, ate, marcadas);
    }

    static QStringList logs() {
        bde::Table t;
        t.SetTableName(QStringLiteral("Log"));
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName(QStringLiteral("USUARIO")).AsString() + QLatin1Char('|') +
                     t.FieldByName(QStringLiteral("DESCRICAO")).AsString();
        return r;
    }
};

// Every section without the optional tables: the sales of each day with the day and running totals and
// the types of the period, the instalments and down payments received (a written-off title in neither),
// the payables paid, and the amounts per type of the whole report, receipts in one row.
TEST_F(ResumoDiaTest, TodasAsSecoesSemTabelasOpcionais) {
    compara(executa(), QStringLiteral("resumo-completo.txt"));
    EXPECT_EQ(logs(), QStringList{QStringLiteral("ANA|Consulta-Movimentação - MAQ. 1")});
}

// With the split tables in the data folder: a sale's split posts each positive part under its type (a split
// of zeros posts nothing and shows no type), the other sales under their label, and each paid instalment
// adds its title's split to the final block in place of the "RECEBIMENTOS" row of the instalments.
TEST_F(ResumoDiaTest, ComDadosVendaEPagamentos) {
    comDadosVenda();
    comPagamentos();
    compara(executa(), QStringLiteral("resumo-opcionais.txt"));
}

// Only "Pagamentos" ticked: the payables section alone, and no final block (payables add no type).
TEST_F(ResumoDiaTest, SoPagamentos) {
    compara(executa(QStringLiteral("09032026"), QStringLiteral("10032026"), {QStringLiteral("Pagamentos")}),
            QStringLiteral("resumo-pagamentos.txt"));
}

// No box ticked: the entry is logged and the preview opens on a report without lines.
TEST_F(ResumoDiaTest, NenhumaCaixaMarcada) {
    compara(executa(QStringLiteral("09032026"), QStringLiteral("10032026"), {QStringLiteral("nenhuma")}),
            QStringLiteral("resumo-nenhuma.txt"));
    EXPECT_EQ(logs().size(), 1);
}

// The user GERAL, in any letter case, sees neither the second book's sales nor its receipts.
TEST_F(ResumoDiaTest, UsuarioGeralNaoVeASegundaSerie) {
    core::NomeUsuario = QStringLiteral("Geral");
    compara(executa(), QStringLiteral("resumo-geral.txt"));
}

// A period that is not made of dates, or runs backwards, is refused before anything is logged or printed.
TEST_F(ResumoDiaTest, PeriodoConferidoAntesDeTudo) {
    testsupport::quandoAbrirModal<TResumoDia>([&](TResumoDia& tela) {
        tela.MaskEdit1->setFocus();
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}31022026{Enter}"));
        dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit1"));
        typeKeys(tela.MaskEdit1, QStringLiteral("{Home}12032026{Enter}"));
        dialogs.answer(QStringLiteral("Data Final deve ser Maior que Data Inicial"), vcl::mrOk);
        QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("MaskEdit2"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    QFile::remove(saida());
    EXPECT_TRUE(f->Comando(QStringLiteral("MovimentaoDiria2Click")));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_FALSE(QFile::exists(saida()));
}

// A discount counted once: a nota's header discount is its items' summed (2,25 off one item), a coupon's is
// its own, beside its items'; the sale's line and the day's sums show each once.
TEST_F(ResumoDiaTest, DescontoDaNotaContadoUmaVez) {
    venda(12, "000201", "1", dia2026(11), "NOTA COM DESCONTO", "000001", "000000", {}, 42.75, 2.25);
    item(12, 1, 2.25);
    item(12, 2, 0);
    venda(13, "000202", "CF", dia2026(11), "CUPOM COM DESCONTO", "000001", "000000", {}, 18, 1.5);
    item(13, 1, 0.5);
    const QString impresso =
        QString::fromLatin1(executa(QStringLiteral("11032026"), QStringLiteral("11032026")));
    QStringList descontos; // the discount column of each sale's line and of the day's line
    for (const QString& l : impresso.split(QStringLiteral("\r\n")))
        if (l.startsWith(QLatin1String("000201")) || l.startsWith(QLatin1String("000202")) ||
            l.startsWith(QLatin1String("Total de Vendas do Dia")))
            descontos << l.mid(76, 10).trimmed();
    EXPECT_EQ(descontos,
              (QStringList{QStringLiteral("2,25"), QStringLiteral("2,00"), QStringLiteral("4,25")}))
        << impresso.toStdString();
}

// A workstation of its own: runs the summary of one day (args: "09" or "10") a number of times and
// compares each output with that day's report; 0 when every one matched.
VALDORA_CHILD(resumo_estacao) {
    const QString dia = args.value(0);
    const int vezes = args.value(1).toInt();
    win::Clock::setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
    core::declareSharedTables();
    reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
    reports::RegistraRelatorios();
    core::NivelUsuario = 5;
    core::NomeUsuario = QStringLiteral("ANA");
    core::TT_Inicial principal;
    principal.FormCreate();
    const QString data = dia + QStringLiteral("032026");
    for (int i = 0; i < vezes; ++i) {
        const QByteArray impresso = executaResumo(principal, data, data, {});
        // The printer type's codes are known once a report has started.
        const QByteArray esperado = RelatorioFixture::esperado(QStringLiteral("resumo-dia%1.txt").arg(dia));
        if (esperado.isEmpty()) return 2;
        if (impresso != esperado) {
            fprintf(stderr, "esperado:\n%s\nimpresso:\n%s\n", esperado.constData(), impresso.constData());
            return 1;
        }
    }
    return 0;
}

// Two workstations print the summary of different days at the same moment, each over and over: each one's
// work tables are its own, so each prints only its day's figures.
TEST_F(ResumoDiaTest, DuasEstacoesAoMesmoTempo) {
    auto estacao = [this](const QString& pasta, const QString& dia) {
        return std::unique_ptr<QProcess>(
            testsupport::startChildWorkstation(root.path() + QLatin1Char('/') + pasta,
                                               QStringLiteral("resumo_estacao"), {dia, QStringLiteral("6")}));
    };
    auto a = estacao(QStringLiteral("estacao1"), QStringLiteral("09"));
    auto b = estacao(QStringLiteral("estacao2"), QStringLiteral("10"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(logs().size(), 12);
}

} // namespace

} // namespace relatoriotest
