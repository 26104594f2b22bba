// The closing of a sale outside the shop as the clerk runs it: shipment and sale notas typed into the two
// grids, the fiscal code, "&Geração"; then the return and complement notas, the stock and the marks.
#include "PedidoFixture.h"

#include "orders/FechMani.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "support/Child.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTableWidget>

#include <csignal>
#include <memory>

namespace pedidostest {

// One row of the grid: the nota, Enter, the series, Enter.
void digitaNotaManifesto(QTableWidget* g, int linha, const QString& nota, const QString& serie) {
    for (auto [coluna, texto] : {std::pair{0, nota}, std::pair{1, serie}}) {
        const QRect r = g->visualRect(g->model()->index(linha, coluna));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QWidget* editor = QApplication::focusWidget();
        testsupport::typeKeys(editor ? editor : g, texto + "{Enter}");
    }
}

namespace {

// Headers of the documents as "CONTROLE SER_NOTA CFOP NRO_NOTA COD_CLIENTE TOT_NOTA VL_ICM DE_MANIF".
QStringList cabecalhosManifesto() {
    bde::Table t;
    t.SetTableName(QStringLiteral("VENDDEVO"));
    t.Open();
    t.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList l;
        for (const char* c :
             {"CONTROLE", "SER_NOTA", "CFOP", "NRO_NOTA", "COD_CLIENTE", "TOT_NOTA", "DE_MANIF"})
            l << t.FieldByName(QLatin1String(c)).AsString();
        out << l.join(QLatin1Char(' '));
    }
    return out;
}

QStringList itensDoManifesto(int controle) {
    bde::Table t;
    t.SetTableName(QStringLiteral("VENDITEM"));
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("CONTROLE")).AsInteger() != controle) continue;
        QStringList l;
        for (const char* c : {"COD_PRODUTO", "QUANTIDADE", "VL_UNITARIO", "SER_NOTA", "COD_CLIENTE"})
            l << t.FieldByName(QLatin1String(c)).AsString();
        out << l.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace

class FechamentoManifestoTest : public PedidoFixture {
protected:
    orders::TFech_manifesto* fech = nullptr;
    int m_controle = 0;

    void SetUp() override {
        PedidoFixture::SetUp();
        cliente("000010", "MERCADO CENTRAL");
        for (const char* p : {"000001", "000002", "000003", "000004", "000005"})
            produto(p, QStringLiteral("PRODUTO %1").arg(p), 5, {{"SALDO_ATU", 20}});
        linha(f->wwTbl_cfop, {{"CODIGO", "1.32.1"},
                              {"DESCRICAO", "RETORNO DE REMESSA"},
                              {"CALC_ICMS", "Não"},
                              {"CALC_FUNR", "Não"},
                              {"CALC_IPI", "Não"}});
        parametro("QT_ITENSNF1", 3);
    }
    // A nota already recorded: its header and its lines (product, quantity, unit price).
    void nota(const QString& numero, const QString& serie, double total,
              const QList<std::tuple<QString, double, double>>& linhas, const QString& cfop = "5.904") {
        ++m_controle;
        gravaLinha("VENDDEVO", {{"CONTROLE", m_controle},
                                {"NRO_NOTA", numero},
                                {"SER_NOTA", serie},
                                {"CFOP", cfop},
                                {"COD_CLIENTE", "000010"},
                                {"NOME_CLI", "MERCADO CENTRAL"},
                                {"VENDEDOR", "000001"},
                                {"PLACA", "ABC1234"},
                                {"TOT_PROD", total},
                                {"TOT_NOTA", total}});
        for (const auto& [produto, q, u] : linhas)
            gravaLinha("VENDITEM", {{"CONTROLE", m_controle},
                                    {"NRO_NOTA", numero},
                                    {"SER_NOTA", serie},
                                    {"COD_PRODUTO", produto},
                                    {"QUANTIDADE", q},
                                    {"VL_UNITARIO", u},
                                    {"VL_TOTAL", q * u}});
    }
    void abreFechamento() {
        f->Comando(QStringLiteral("FechamentodeVendas1Click"));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        fech = w ? qobject_cast<orders::TFech_manifesto*>(w->widget()) : nullptr;
        ASSERT_NE(fech, nullptr);
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
    }
    void gera(const QStringList& remessas, const QStringList& vendas, const QString& cfop = "1321") {
        for (int i = 0; i < remessas.size(); ++i)
            digitaNotaManifesto(fech->GridRemessas, i, remessas[i].section('/', 0, 0),
                                remessas[i].section('/', 1));
        for (int i = 0; i < vendas.size(); ++i)
            digitaNotaManifesto(fech->GridVendas, i, vendas[i].section('/', 0, 0), vendas[i].section('/', 1));
        QTest::mouseClick(fech->MEdit_cfop, Qt::LeftButton);
        fech->MEdit_cfop->selectAll();
        testsupport::typeKeys(fech->MEdit_cfop,
                              (cfop.isEmpty() ? QStringLiteral("{Delete}") : cfop) + "{Tab}");
        QTest::mouseClick(fech->BBtn_geracao, Qt::LeftButton);
    }
    static int contador(const char* campo) {
        bde::Table t;
        t.SetTableName(QStringLiteral("PARAMETR"));
        t.Open();
        return t.FieldByName(QLatin1String(campo)).AsInteger();
    }
    static double saldo(const QString& produto) {
        return valor(QStringLiteral("ACADPROD"), QStringLiteral("CODIGO"), produto,
                     QStringLiteral("SALDO_ATU"))
            .toDouble();
    }
};

// Shipped 10 (on two lines, at 4,00 and 6,00: 5,00 weighted), sold 7 and 1 in two sale notas: one return
// line of 2 at 5,00 with the reference nota's customer and series, the stock up by 2, both notas marked;
// with five products to return and three lines per nota, two return notas of their own control numbers,
// numbered in their series as every nota is, and the message names each nota written.
TEST_F(FechamentoManifestoTest, RetornosPorNotaEEstoque) {
    nota("000100", "1", 350,
         {{"000001", 5, 4},
          {"000001", 5, 6},
          {"000002", 4, 5},
          {"000003", 4, 5},
          {"000004", 4, 5},
          {"000005", 4, 5}});
    nota("000200", "1", 35, {{"000001", 7, 5}});
    nota("000201", "1", 10, {{"000001", 1, 5}, {"000002", 1, 5}});
    abreFechamento();
    EXPECT_EQ(fech->Label_cfop->text(), "");
    dialogs.answer("Processo Finalizado.\nNotas geradas:\nRetorno 000001/1\nRetorno 000002/1\n"
                   "Complemento 000003/1",
                   vcl::mrOk);
    gera({"100/1"}, {"200/1", "201/1"});
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(fech->Label_cfop->text(), "RETORNO DE REMESSA");

    const QStringList cab = cabecalhosManifesto();
    ASSERT_GE(cab.size(), 5) << cab.join('|').toStdString();
    EXPECT_TRUE(cab[0].endsWith(" Sim")) << cab[0].toStdString();
    EXPECT_TRUE(cab[1].endsWith(" Sim"));
    EXPECT_TRUE(cab[2].endsWith(" Sim"));
    // Two return notas with the typed fiscal code, then the complement: a series other than the first
    // counts on PROX_S2.
    ASSERT_EQ(cab.size(), 6) << cab.join('|').toStdString();
    const QStringList r1 = cab[3].split(' '), r2 = cab[4].split(' ');
    EXPECT_EQ(r1.mid(1, 3), (QStringList{"1", "1.32.1", "000001"}));
    EXPECT_EQ(r2.mid(1, 3), (QStringList{"1", "1.32.1", "000002"}));
    EXPECT_EQ(cab[5].split(' ').mid(1, 3), (QStringList{"1", "1.32.1", "000003"}));
    EXPECT_EQ(linhas("VENDITEM", "CONTROLE", r2[0], {"NRO_NOTA"}), (QStringList{"000002", "000002"}));
    EXPECT_EQ(contador("PROX_S2"), 3);
    EXPECT_NE(r1[0], r2[0]);
    EXPECT_EQ(itensDoManifesto(r1[0].toInt()),
              (QStringList{"000001 2 5 1 000010", "000002 3 5 1 000010", "000003 4 5 1 000010"}));
    EXPECT_EQ(itensDoManifesto(r2[0].toInt()), (QStringList{"000004 4 5 1 000010", "000005 4 5 1 000010"}));
    EXPECT_EQ(saldo("000001"), 22);
    EXPECT_EQ(saldo("000005"), 24);
    // Everything empty for the next closing.
    EXPECT_TRUE(fech->GridRemessas->item(0, 0) == nullptr ||
                fech->GridRemessas->item(0, 0)->text().isEmpty());
    EXPECT_TRUE(fech->BBtn_geracao->isEnabled());
}

// Refusals: a nota that does not exist, a nota in both grids, a sold product never shipped and no fiscal
// code: each message, then nothing written and nothing marked.
TEST_F(FechamentoManifestoTest, RecusasNaoGravamNada) {
    nota("000100", "1", 50, {{"000001", 10, 5}});
    nota("000200", "1", 10, {{"000002", 2, 5}});
    abreFechamento();
    const QStringList antes = cabecalhosManifesto();
    struct Caso {
        QStringList remessas, vendas;
        QString cfop, mensagem;
    };
    for (const Caso& c :
         {Caso{{"101/1"}, {}, "1321", "(000101/1) Nota/Série não encontrada.Verifique"},
          Caso{{"100/1"}, {"100/1"}, "1321", "(000100/1). Nota/Serie cadastrada nas Duas Grades.Verifique"},
          Caso{{"100/1"}, {"200/1"}, "1321", "Item não Encontrado nas Notas de Remessa (000002). Verifique"},
          Caso{{"100/1"}, {}, "", "Necessário informar Código Fiscal"}}) {
        dialogs.answer(c.mensagem, vcl::mrOk);
        dialogs.answer("Processo Finalizado.", vcl::mrOk);
        gera(c.remessas, c.vendas, c.cfop);
        EXPECT_EQ(dialogs.pending(), 0)
            << c.mensagem.toStdString() << " | " << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(cabecalhosManifesto(), antes) << c.mensagem.toStdString();
    }
    EXPECT_EQ(saldo("000001"), 20);
}

// Sold 8 of 10: one return of 2, and the total's difference of -0,40 gives no complement. Run again, the
// notas already closed ask first: No stops with nothing written and the grids kept; Yes, then No to asking
// again, closes once more. Everything sold: nothing written, nothing marked.
TEST_F(FechamentoManifestoTest, ComplementoNotaJaUtilizadaETudoVendido) {
    nota("000100", "1", 50, {{"000001", 10, 5}});
    nota("000200", "1", 39.6, {{"000001", 8, 4.95}});
    nota("000300", "1", 50, {{"000002", 10, 5}});
    nota("000400", "1", 50, {{"000002", 10, 5}});
    abreFechamento();
    dialogs.answer("Processo Finalizado.\nNotas geradas:\nRetorno 000001/1", vcl::mrOk);
    gera({"100/1"}, {"200/1"});
    QStringList cab = cabecalhosManifesto();
    ASSERT_EQ(cab.size(), 5) << cab.join('|').toStdString();
    EXPECT_EQ(cab[4].split(' ').mid(1, 3), (QStringList{"1", "1.32.1", "000001"}));
    EXPECT_EQ(cab[4].split(' ').value(5), "10");
    EXPECT_EQ(itensDoManifesto(cab[4].split(' ')[0].toInt()), (QStringList{"000001 2 5 1 000010"}));

    dialogs.answer("Nota já utilizada em Fechamento. Utilizar Novamente?", vcl::mrNo);
    gera({"100/1"}, {"200/1"});
    EXPECT_EQ(cabecalhosManifesto().size(), 5);
    EXPECT_EQ(fech->GridRemessas->item(0, 0)->text(), "100");
    EXPECT_TRUE(fech->BBtn_geracao->isEnabled());
    dialogs.answer("Nota já utilizada em Fechamento. Utilizar Novamente?", vcl::mrYes);
    dialogs.answer("Continuar fazendo esta pergunta ?", vcl::mrNo);
    dialogs.answer("Processo Finalizado.\nNotas geradas:\nRetorno 000002/1", vcl::mrOk);
    QTest::mouseClick(fech->BBtn_geracao, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(cabecalhosManifesto().size(), 6);

    dialogs.answer("Processo Finalizado.", vcl::mrOk);
    gera({"300/1"}, {"400/1"});
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    cab = cabecalhosManifesto();
    EXPECT_EQ(cab.size(), 6);
    EXPECT_FALSE(cab[2].endsWith(" Sim"));
    EXPECT_FALSE(cab[3].endsWith(" Sim"));
}

// The control number starts from the sequence as the last screen left it: a load nota leaves MST_PROX at
// the next number free (4 here, notas 1 to 3 written), and the return takes it, skipping none; the
// sequence is left at the number given. The first series counts on PROX_S1, past the numbers it holds.
TEST_F(FechamentoManifestoTest, NumeracaoSegueASequenciaEASerie) {
    nota("000100", "1", 50, {{"000001", 10, 5}});
    nota("000101", "1", 0, {});
    nota("000200", "1", 23, {{"000001", 5, 5}});
    {
        bde::Table m;
        m.SetTableName(QStringLiteral("ACADMEST"));
        m.Open();
        ASSERT_TRUE(m.Locate(QStringLiteral("MST_CADS"), {QStringLiteral("CTR")}));
        m.Edit();
        m.FieldByName(QStringLiteral("MST_PROX")).SetAsInteger(4);
        m.Post();
    }
    parametro("SERIE1", "1");
    parametro("PROX_S1", 100);
    parametro("PROX_S2", 7);
    abreFechamento();
    dialogs.answer("Processo Finalizado.\nNotas geradas:\nRetorno 000102/1\nComplemento 000103/1", vcl::mrOk);
    gera({"100/1"}, {"200/1"});
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    const QStringList cab = cabecalhosManifesto();
    ASSERT_EQ(cab.size(), 5) << cab.join('|').toStdString();
    EXPECT_EQ(cab[3].split(' ').mid(0, 4), (QStringList{"4", "1", "1.32.1", "000102"}));
    EXPECT_EQ(cab[4].split(' ').mid(0, 4), (QStringList{"5", "1", "1.32.1", "000103"}));
    EXPECT_EQ(valor("ACADMEST", "MST_CADS", "CTR", "MST_PROX").toInt(), 5);
    EXPECT_EQ(contador("PROX_S1"), 103);
    EXPECT_EQ(contador("PROX_S2"), 7);
}

// Killed at the second stock entry of a closing: no return nota, stock entry or mark is kept; the next
// closing does all of it.
TEST_F(FechamentoManifestoTest, MortoNoMeioDoFechamento) {
    nota("000100", "1", 50, {{"000001", 10, 5}, {"000002", 10, 5}});
    nota("000200", "1", 25, {{"000001", 5, 5}});
    const QStringList antes = cabecalhosManifesto();
    std::unique_ptr<QProcess> filho(testsupport::startChild("fecha_manifesto_e_morre"));
    ASSERT_TRUE(filho->waitForFinished(120000));
    EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    EXPECT_EQ(cabecalhosManifesto(), antes);
    EXPECT_EQ(saldo("000001"), 20);
    EXPECT_EQ(saldo("000002"), 20);

    abreFechamento();
    dialogs.answer(
        QStringLiteral("Processo Finalizado.\nNotas geradas:\nRetorno 000001/1\nComplemento 000002/1"),
        vcl::mrOk);
    gera({"100/1"}, {"200/1"});
    EXPECT_EQ(cabecalhosManifesto().size(), 4); // the return and the complement
    EXPECT_EQ(saldo("000001"), 25);
    EXPECT_EQ(saldo("000002"), 30);
}

} // namespace pedidostest

// Opens the closing from the menu, types shipment 100 and sale 200 with the fiscal code, and dies at the
// second stock entry.
VALDORA_CHILD(fecha_manifesto_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    auto principal = pedidostest::principalDoFilho();
    principal->Comando(QStringLiteral("FechamentodeVendas1Click"));
    QMdiSubWindow* w = principal->MdiArea()->activeSubWindow();
    auto* fech = w ? qobject_cast<orders::TFech_manifesto*>(w->widget()) : nullptr;
    if (!fech) return 2;
    auto entradas = std::make_shared<int>(0);
    principal->wwtbl_mvtoprod->AfterPost = [entradas](bde::Table&) {
        if (++*entradas == 2) std::raise(SIGKILL);
    };
    pedidostest::digitaNotaManifesto(fech->GridRemessas, 0, QStringLiteral("100"), QStringLiteral("1"));
    pedidostest::digitaNotaManifesto(fech->GridVendas, 0, QStringLiteral("200"), QStringLiteral("1"));
    QTest::mouseClick(fech->MEdit_cfop, Qt::LeftButton);
    testsupport::typeKeys(fech->MEdit_cfop, QStringLiteral("1321{Tab}"));
    QTest::mouseClick(fech->BBtn_geracao, Qt::LeftButton);
    return 3; // the closing ended without its second stock entry
}
