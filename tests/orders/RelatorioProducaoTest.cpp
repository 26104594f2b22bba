// The reports over the pending orders as the menus run them: the orders of one praça, the map of ordered
// products against stock, and the products to make per complement; each output compared byte for byte with
// the layout written by hand, and two workstations running the production report at once.
#include "PedidoFixture.h"

#include "core/SharedTables.h"
#include "orders/RelatorioProducao.h"
#include "platform/vcl/RichView.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "reports/SelecaoRelatorio.h"
#include "reports/TextoImpresso.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

namespace pedidostest {

using reportstest::L;

namespace {

const QString kFirmaProducao = QStringLiteral("PORTAS DO VALE");

QString saidaProducao() {
    return win::rootFolder() + QStringLiteral("/saidas/LPT1.prn");
}

// The next preview is printed to the output's file (F3) and closed.
void imprimeProducao(bool* vista) {
    QFile::remove(saidaProducao());
    QTimer::singleShot(0, [vista] {
        auto* p = qobject_cast<printers::TPFPreview*>(QApplication::activeModalWidget());
        if (!p) return;
        *vista = true;
        testsupport::showActive(p);
        p->RichEdit1->setFocus();
        QTest::keyClick(p->RichEdit1, Qt::Key_F3);
        p->Close();
    });
}

QByteArray lidoProducao() {
    QFile arquivo(saidaProducao());
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// "&Gerar" of the load screen for the loads and the report chosen; what the printer received.
QByteArray producaoDaTela(core::TT_Inicial& principal, const QString& de, const QString& ate, int tipo,
                          bool* vista) {
    testsupport::quandoAbrirModal<orders::TRelProducao>([&](orders::TRelProducao& r) {
        EXPECT_EQ(testsupport::focusName(), "CargaI");
        EXPECT_EQ(r.Tipo->ItemIndex(), 0);
        testsupport::typeKeys(&r, de + "{Enter}");
        EXPECT_EQ(testsupport::focusName(), "CargaF");
        testsupport::typeKeys(&r, ate + "{Enter}");
        EXPECT_EQ(testsupport::focusName(), "Bbtn_gerar");
        QRadioButton* b = r.Tipo->Buttons(tipo);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        imprimeProducao(vista);
        QTest::mouseClick(r.Bbtn_gerar, Qt::LeftButton);
        QTest::mouseClick(r.Bbtn_sair, Qt::LeftButton);
    });
    principal.Comando(QStringLiteral("RelatrioparaProduo1Click"));
    return *vista ? lidoProducao() : QByteArray();
}

// The page header with its column captions, the condensed code in front; the time as the output has it.
QList<QByteArray> topoProducao(const QByteArray& saida, const QString& titulo, const QString& colunas) {
    reportstest::Pagina p;
    p.empresa = kFirmaProducao;
    p.titulo = titulo;
    p.colunas = colunas;
    p.data = QStringLiteral("15/03/2026");
    p.hora = QString::fromLatin1(saida.mid(printers::Comprimido.size() + 11, 8));
    QList<QByteArray> l = reportstest::cabecalho(p, 1);
    l.first().prepend(printers::Comprimido.toLatin1());
    return l;
}

// The closing codes; capitals with accents overstruck as the printer prints them.
QByteArray fimProducao(QList<QByteArray> linhas) {
    linhas << (printers::Comprimido + printers::SaltoPagina).toLatin1();
    return reportstest::juntaLinhas(linhas)
        .replace("\xC7", "C\x08,")
        .replace("\xC3", "A\x08~")
        .replace("\xD3", "O\x08'");
}

const QString kColunasMapa =
    QStringLiteral("Código              Descrição                                             Unid.  "
                   "         Qtde.           Est.          Esp.,0");
const QString kColunasProducao =
    QStringLiteral("Código              Descrição                                            "
                   " Complemento                          Quantidade,0");

} // namespace

class RelatorioProducaoTest : public PedidoFixture {
protected:
    void SetUp() override {
        PedidoFixture::SetUp();
        win::Clock::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30, 0)));
        parametro("RAZAO_SOCIAL", kFirmaProducao);
        // The output LPT1 is a file: no message that no printer is tied to it.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        ajuste("TLargura", 80);
        ajuste("QLinhas", 66);
        cliente("000010", "CASA DAS PORTAS", {{"PRACA", "000007"}});
        cliente("000020", "LOJA DO CENTRO", {{"PRACA", "000008"}});
        cliente("000030", "MADEIREIRA SUL", {{"PRACA", "000007"}, {"CIDADE", "SAO JOAQUIM"}});
        produto("000001", "PORTA LISA", 100, {{"UNIDADE", "PC"}, {"SALDO_ATU", 10}});
        produto("000002", "JANELA", 50, {{"UNIDADE", "UN"}, {"SALDO_ATU", 100.4}});
        const QDate dia(2026, 3, 10);
        // Pending: EMITIDO empty or "N"; the second order under code 000001 is another load's.
        pedidoProducao("000001", 7, "000010", "", 250, dia);
        itemProducao("000001", 7, "000001", 2);
        itemProducao("000001", 7, "000002", 1.5);
        pedidoProducao("000001", 8, "000020", "N", 90, dia);
        itemProducao("000001", 8, "000002", 9);
        pedidoProducao("000002", 7, "000030", "N", 300, dia.addDays(1));
        itemProducao("000002", {}, "000001", 3);
        pedidoProducao("000003", 7, "000010", "S", 999, dia);
        itemProducao("000003", {}, "000001", 50);
        for (const auto& [pedido, prod, complemento, qtde, carga, emitido] :
             {std::tuple{"000001", "000001", "BRANCA", "2,5", 7, ""},
              {"000002", "000001", "IMBUIA", "2", 7, "N"},
              {"000001", "000001", "BRANCA", "1", 8, "N"},
              {"000003", "000002", "VIDRO", "3", 7, "S"},
              {"000009", "000001", "BRANCA", "4", 9, "N"}})
            gravaLinha("ProdPedi", {{"Pedido", pedido},
                                    {"CodigoProd", prod},
                                    {"Complemento", complemento},
                                    {"Qtde", qtde},
                                    {"Carga", carga},
                                    {"Emitido", emitido}});
    }
    static void pedidoProducao(const QString& codigo, int carga, const QString& cli, const QString& emitido,
                               double total, const QDate& data) {
        QVariantMap c{{"CODIGO", codigo},         {"CARGA", carga}, {"CLIENTE", cli},
                      {"NOM_CLI", cli + " NOME"}, {"DATA", data},   {"VLR_TOTAL", total},
                      {"TIPO", "Pedido"},         {"GERADO", "Não"}};
        if (!emitido.isEmpty()) c.insert("EMITIDO", emitido);
        gravaLinha("ACADPEDD", c);
    }
    static void itemProducao(const QString& pedido, const QVariant& carga, const QString& prod, double qtde) {
        QVariantMap c{
            {"PEDIDO", pedido}, {"COD_PRODUTO", prod}, {"QUANTIDADE", qtde}, {"VL_TOTAL", qtde * 10}};
        if (!carga.isNull()) c.insert("CARGA", carga);
        gravaLinha("PEDDITEM", c);
    }
};

// A praça typed short is padded to six characters; only pending orders of its customers are listed, each with
// the quantities of its own items (those of another load under the same code stay out).
TEST_F(RelatorioProducaoTest, PedidosPorPraca) {
    bool vista = false;
    testsupport::quandoAbrirModal<orders::TPedidosPraca>([&](orders::TPedidosPraca& r) {
        EXPECT_EQ(r.Ordem->currentText(), "Pedido");
        r.CargaI->setFocus();
        typeKeys(&r, "7{Enter}");
        EXPECT_EQ(focusName(), "Bbtn_gerar");
        EXPECT_EQ(r.CargaI->text(), "000007");
        imprimeProducao(&vista);
        clica(r.Bbtn_gerar);
        clica(r.Bbtn_sair);
    });
    f->Comando(QStringLiteral("PedidosporPraa1Click"));
    ASSERT_TRUE(vista);
    const QByteArray saida = lidoProducao();
    QList<QByteArray> l =
        topoProducao(saida, "RELATÓRIO DE PEDIDOS POR PRAÇA - PRAÇA:000007",
                     "CLIENTE,0;CIDADE,50;PEDIDO,80;QTDE PEÇAS,90;TOTAL PEDIDO,105;DATA PEDIDO,120");
    l << L({{0, "000010 000010 NOME"},
            {50, "LAGES"},
            {80, "000001"},
            {90, "      3,50"},
            {107, "    250,00"},
            {120, "10/03/2026"}})
      << L({{0, "000030 000030 NOME"},
            {50, "SAO JOAQUIM"},
            {80, "000002"},
            {90, "      3,00"},
            {107, "    300,00"},
            {120, "11/03/2026"}})
      << L({{0, QString(132, '-')}}) << L({{0, "TOTAL:"}, {90, "      6,50"}, {107, "    550,00"}});
    EXPECT_EQ(reportstest::legivel(saida), reportstest::legivel(fimProducao(l)));
}

// The orders map: one line per product of the pending orders of the loads, quantities read as decimals, the
// stock as a whole number and what it leaves; the production report: one line per product and complement.
TEST_F(RelatorioProducaoTest, MapaERelatorioParaProducao) {
    bool vista = false;
    QByteArray saida = producaoDaTela(*f, "7", "8", 0, &vista);
    ASSERT_TRUE(vista);
    QList<QByteArray> l = topoProducao(saida, "MAPA/ESPELHO DE PEDIDOS - CARGA:7 a 8", kColunasMapa);
    l << L({{0, "000001"},
            {20, "PORTA LISA"},
            {75, "PC"},
            {84, "      5,000"},
            {99, "     10,000"},
            {113, "      5,000"}})
      << L({{0, "000002"},
            {20, "JANELA"},
            {75, "UN"},
            {84, "     10,500"},
            {99, "    100,000"},
            {113, "     89,500"}})
      << L({{0, QString(132, '-')}}) << L({{0, "TOTAL DE PEÇAS:"}, {84, "     15,500"}});
    EXPECT_EQ(reportstest::legivel(saida), reportstest::legivel(fimProducao(l)));

    vista = false;
    saida = producaoDaTela(*f, "7", "8", 1, &vista);
    ASSERT_TRUE(vista);
    l = topoProducao(saida, "RELATÓRIO PARA PRODUÇÃO - CARGA:7 a 8", kColunasProducao);
    l << L({{0, "000001"}, {20, "PORTA LISA"}, {74, "BRANCA"}, {110, "      3,500"}})
      << L({{0, "000001"}, {20, "PORTA LISA"}, {74, "IMBUIA"}, {110, "      2,000"}});
    EXPECT_EQ(reportstest::legivel(saida), reportstest::legivel(fimProducao(l)));

    // A range without production lines prints nothing.
    testsupport::quandoAbrirModal<orders::TRelProducao>([&](orders::TRelProducao& r) {
        typeKeys(&r, "20{Enter}21{Enter}");
        clica(r.Tipo->Buttons(1));
        dialogs.answer(QStringLiteral("Não há produtos nesta(s) carga(s) !!!"), vcl::mrOk);
        QFile::remove(saidaProducao());
        clica(r.Bbtn_gerar);
        clica(r.Bbtn_sair);
    });
    f->Comando(QStringLiteral("RelatriosVenda1Click"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(QFile::exists(saidaProducao()));
}

// A workstation of its own: the production report of one load (args: the load and the lines it must print)
// run a number of times; 0 when every output had exactly its load's lines.
VALDORA_CHILD(producao_estacao) {
    const QString carga = args.value(0);
    const int vezes = args.value(1).toInt();
    const QStringList esperadas = args.mid(2);
    win::Clock::setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    core::declareSharedTables();
    orders::RegistraPedidos();
    core::NivelUsuario = 5;
    core::NomeUsuario = QStringLiteral("ANA");
    core::TT_Inicial principal;
    principal.FormCreate();
    for (int i = 0; i < vezes; ++i) {
        bool vista = false;
        const QByteArray saida = producaoDaTela(principal, carga, carga, 1, &vista);
        QStringList linhas;
        for (const QByteArray& l : saida.split('\n'))
            if (l.startsWith("000")) linhas << QString::fromLatin1(l).trimmed().simplified();
        if (linhas != esperadas) {
            fprintf(stderr, "carga %s: %s\n", qPrintable(carga), qPrintable(linhas.join(QLatin1Char('|'))));
            return 1;
        }
    }
    return 0;
}

// Two workstations run the production report of different loads at the same moment, over and over: each
// one's work table is its own, so each prints only its load's lines.
TEST_F(RelatorioProducaoTest, DuasEstacoesAoMesmoTempo) {
    QTemporaryDir pastas;
    auto estacao = [&pastas](const QString& nome, const QStringList& args) {
        return std::unique_ptr<QProcess>(testsupport::startChildWorkstation(
            pastas.path() + QLatin1Char('/') + nome, QStringLiteral("producao_estacao"), args));
    };
    auto a =
        estacao("estacao1", {"7", "5", "000001 PORTA LISA BRANCA 2,500", "000001 PORTA LISA IMBUIA 2,000"});
    auto b = estacao("estacao2", {"9", "5", "000001 PORTA LISA BRANCA 4,000"});
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
}

} // namespace pedidostest
