// The receivables exports and the price-list export opened from the main form's commands, run with a click
// on "&Gerar", and the files they leave in C:\Sistema compared byte for byte with texts written by hand
// from the page layout: the report text as the text printer's preview holds it, in the Western code page
// with CR LF.
#include "IntercambioFixture.h"

#include "core/SharedTables.h"
#include "exchange/Exporta_ContasGeral.h"
#include "exchange/Exporta_ContasVend.h"
#include "exchange/Exporta_ListaPreco.h"
#include "platform/win/Clock.h"
#include "printers/tools/ImpressoraPrintFast.h"
#include "reports/ImpressoraTexto.h"
#include "support/Child.h"
#include "support/FormDriver.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QProcess>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace exportacoestest {

using namespace intercambiotest;

QString noSistema(const QString& nome) {
    return win::mapPath(QStringLiteral("c:\\Sistema\\") + nome);
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// The file, with the page header's clock (which runs on while the report is made) read as the time set.
QString exportado(const QString& nome) {
    static const QRegularExpression hora(QStringLiteral("^(\\d\\d/\\d\\d/\\d{4} )\\d\\d:\\d\\d:\\d\\d"),
                                         QRegularExpression::MultilineOption);
    return win::fromWestern(conteudo(noSistema(nome))).replace(hora, QStringLiteral("\\1") + "14:30:05");
}

// A text written by hand beside this test, its lines ended in CR LF.
QString esperado(const QString& nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") + nome);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sem %1>").arg(nome);
    return QString::fromUtf8(f.readAll()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void antigo(const QString& nome) {
    QString erro;
    EXPECT_TRUE(win::writeTextFile(noSistema(nome), {QStringLiteral("ARQUIVO ANTERIOR")}, &erro));
}

// The detail lines of a per-seller file (a note number at column 1), by their document; -1 without the file.
int linhasDeTitulo(const QString& arquivo, QSet<QString>* documentos) {
    static const QRegularExpression detalhe(QStringLiteral("^ \\d{6}   CF  \\S+ (\\S+)"));
    bool ok = false;
    const QStringList linhas = win::readTextLines(arquivo, &ok);
    if (!ok) return -1;
    int n = 0;
    for (const QString& l : linhas) {
        const QRegularExpressionMatch m = detalhe.match(l);
        if (!m.hasMatch()) continue;
        ++n;
        documentos->insert(m.captured(1));
    }
    return n;
}

} // namespace exportacoestest

// A workstation of its own root running the per-seller export from its menu `vezes` times; each run's file
// of seller 000001 must hold each of that seller's `titulos` titles once. Any box shown is a failure.
VALDORA_CHILD(exporta_vendedores) {
    using namespace exportacoestest;
    const int vezes = args.value(0).toInt(), titulos = args.value(1).toInt();
    vcl::DialogScript caixas([](const QString& m) { std::fprintf(stderr, "caixa: %s\n", qPrintable(m)); });
    win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)));
    core::declareSharedTables();
    reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
    exchange::RegistraIntercambio();
    core::NivelUsuario = 5;
    core::TT_Inicial principal;
    principal.FormCreate();
    for (int i = 0; i < vezes; ++i) {
        testsupport::quandoAbrirModal<exchange::TExportacao_ContasVend>(
            [](exchange::TExportacao_ContasVend& t) { QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton); });
        principal.Comando(QStringLiteral("CtasReceberVendedores1Click"));
        QSet<QString> documentos;
        const int n = linhasDeTitulo(noSistema(QStringLiteral("Contas000001.Txt")), &documentos);
        if (n != titulos || documentos.size() != titulos) {
            std::fprintf(stderr, "run %d: %d lines, %d documents\n", i, n, int(documentos.size()));
            return 1;
        }
    }
    return caixas.shown().isEmpty() ? 0 : 3;
}

namespace exportacoestest {

class ExportacoesRelatorioTest : public IntercambioFixture {
protected:
    void SetUp() override {
        IntercambioFixture::SetUp();
        reports::SetFabricaImpressoraTexto(printer_tools::CriaImpressoraPrintFast);
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA MODELO LTDA"));
        // 10 % a day: one day late on 123.456,70 is 12.345,67 by either rule.
        umaLinha(f->wwtbl_parametros, "JURODIA", 10);
        umaLinha(f->wwtbl_parametros, "DIAS", 0);
        ajuste("TLargura", 132);
        ajuste("QLinhas", 60);
        ajuste("Juros", false);
    }
    void TearDown() override {
        reports::SetFabricaImpressoraTexto({});
        win::Clock::resetOffset();
        IntercambioFixture::TearDown();
    }

    static void titulo(int controle, const char* nota, const char* cliente, const char* nome, const char* doc,
                       const QDate& emissao, const QDate& vencto, double valor, double saldo) {
        grava("CTARECEB", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"SER_NOTA", "CF"},
                           {"COD_CLIENTE", cliente},
                           {"NOM_CLIENTE", nome},
                           {"DOCUMENTO", doc},
                           {"DAT_NOTA", emissao},
                           {"VENCTO", vencto},
                           {"VALOR", valor},
                           {"VL_SALDO", saldo},
                           {"FORMA_PAGTO", "000001"}});
    }
    static QDate dia(int d) { return QDate(2026, 3, d); }

    // Sellers (one without titles), two customers of one name, and titles: one due today, one a day late,
    // a negative balance, one document in two titles of two sellers' sales, one paid, one without a sale.
    static void receber() {
        grava("ACADVEND", {{"CODIGO", "000002"}, {"NOME", "BRUNO LIMA"}});
        grava("ACADVEND", {{"CODIGO", "000001"}, {"NOME", "ANA VENDAS"}});
        grava("ACADVEND", {{"CODIGO", "000003"}, {"NOME", "CARLA SEM TITULOS"}});
        grava("ACADFPGT", {{"CODIGO", "000001"}, {"NOME", "CARTEIRA MENSAL"}});
        grava("ACADCLIE", {{"CODIGO", "000010"}, {"NOME", "JOAO SILVA"}});
        grava("ACADCLIE", {{"CODIGO", "000011"}, {"NOME", "JOAO SILVA"}});
        grava("ACADCLIE", {{"CODIGO", "000012"}, {"NOME", "MARIA COSTA"}});
        for (auto [controle, vendedor] :
             {std::pair{1, "000001"}, std::pair{2, "000002"}, std::pair{3, "000001"}, std::pair{4, "000001"}})
            grava("VENDDEVO", {{"CONTROLE", controle}, {"VENDEDOR", vendedor}});
        titulo(1, "000101", "000010", "JOAO SILVA", "000101/1", dia(1), dia(10), 100, 100);
        titulo(1, "000101", "000010", "JOAO SILVA", "000101/2", dia(1), dia(9), 123456.70, 123456.70);
        titulo(4, "000102", "000011", "JOAO SILVA", "000102/1", dia(2), dia(20), 80, -50);
        titulo(3, "000103", "000012", "MARIA COSTA", "000777/1", dia(3), dia(15), 200, 200);
        titulo(2, "000104", "000012", "MARIA COSTA", "000777/1", dia(4), dia(16), 300, 300);
        titulo(2, "000104", "000012", "MARIA COSTA", "000104/2", dia(4), dia(5), 300, 0);
        titulo(99, "000105", "000012", "MARIA COSTA", "000105/1", dia(5), dia(18), 40, 40);
    }

    // Opens the screen by the command, clicks "&Gerar" and expects the screen to have closed itself.
    template <class T> void gera(const char* comando, const std::function<void(T&)>& antes = {}) {
        bool gerou = false;
        testsupport::quandoAbrirModal<T>([&](T& tela) {
            if (antes) antes(tela);
            // Pictures of the whole screen for a person to look at, when a run asks for them.
            if (const QString fotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS"); !fotos.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(fotos + QLatin1Char('/') +
                                                                     QLatin1String(comando) +
                                                                     QStringLiteral(".png"));
            QPointer<T> viva(&tela);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            gerou = true;
            EXPECT_TRUE(!viva || !viva->isVisible());
            // The text goes from the printer's work file to the file: no preview window is made for it.
            const QWidgetList janelas = QApplication::topLevelWidgets();
            EXPECT_FALSE(std::any_of(janelas.begin(), janelas.end(), [](QWidget* w) {
                return w->objectName() == QLatin1String("PFPreview");
            }));
        });
        ASSERT_TRUE(f->Comando(QLatin1String(comando)));
        EXPECT_TRUE(gerou);
    }
};

// The general list by customer with compound interest (a title due today carries none, one a day late
// 12.345,67, a negative balance is listed); then one file per seller of that seller's titles alone, with
// simple interest, two customers of one name in one group and each of one document's two titles in its
// own seller's file; the title without a sale in no seller's file, and the seller without titles keeping
// the file an earlier run left.
TEST_F(ExportacoesRelatorioTest, ContasGeralEPorVendedor) {
    receber();
    antigo(QStringLiteral("Contas.Txt"));
    antigo(QStringLiteral("Contas000003.Txt"));
    dialogs.answer(QStringLiteral("Arquivo Salvo em C:\\Sistema\\Contas.Txt"), vcl::mrOk);
    gera<exchange::TExportacaoContasGeral>("CtasReceberGeral1Click", [](exchange::TExportacaoContasGeral& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Ctas Receber Geral"));
        EXPECT_EQ(t.BBtn_sair->text(), QStringLiteral("Cancelar"));
    });
    EXPECT_EQ(exportado(QStringLiteral("Contas.Txt")), esperado(QStringLiteral("Contas.Txt")));

    QStringList status;
    gera<exchange::TExportacao_ContasVend>("CtasReceberVendedores2Click",
                                           [&](exchange::TExportacao_ContasVend& t) {
                                               QObject::connect(t.StatusBar1, &QStatusBar::messageChanged,
                                                                [&](const QString& m) { status << m; });
                                           });
    EXPECT_EQ(status, (QStringList{"Classificando....", "Vendedor:ANA VENDAS", "Vendedor:BRUNO LIMA",
                                   "Vendedor:CARLA SEM TITULOS", ""}));
    for (const char* v : {"000001", "000002"}) {
        const QString nome = QStringLiteral("Contas%1.Txt").arg(QLatin1String(v));
        EXPECT_EQ(exportado(nome), esperado(nome)) << v;
    }
    EXPECT_EQ(conteudo(noSistema(QStringLiteral("Contas000003.Txt"))), QByteArray("ARQUIVO ANTERIOR\r\n"));
    EXPECT_EQ(QDir(noSistema(QString())).entryList({QStringLiteral("Contas*")}, QDir::Files, QDir::Name),
              (QStringList{"Contas.Txt", "Contas000001.Txt", "Contas000002.Txt", "Contas000003.Txt"}));
    // "EXPORTAR" saves without a word: the only box was the general list's.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Arquivo Salvo em C:\\Sistema\\Contas.Txt")});
}

// A title of a customer missing from the register is listed under "Não Cadastrado", sorted by that name
// among the others of its seller.
TEST_F(ExportacoesRelatorioTest, PorVendedorComClienteForaDoCadastro) {
    receber();
    titulo(1, "000106", "000099", "ZECA", "000106/1", dia(6), dia(25), 60, 60);
    gera<exchange::TExportacao_ContasVend>("CtasReceberVendedores1Click");
    QStringList clientes;
    for (const QString& l : exportado(QStringLiteral("Contas000001.Txt")).split(QStringLiteral("\r\n")))
        if (l.startsWith(QStringLiteral("CLIENTE: "))) clientes << l.trimmed();
    EXPECT_EQ(clientes,
              (QStringList{"CLIENTE: JOAO SILVA", "CLIENTE: MARIA COSTA", "CLIENTE: Não Cadastrado"}));
    EXPECT_TRUE(exportado(QStringLiteral("Contas000001.Txt"))
                    .contains(QStringLiteral(" 000106   CF  06/03/2026 000106/1")));
}

// Customers are grouped by their name as the work table keeps it, cut to 40 characters: two names alike
// that far and different after make one group, its titles in due-date order whoever owes them.
TEST_F(ExportacoesRelatorioTest, PorVendedorAgrupaPeloNomeCortado) {
    receber();
    const QString nome = QStringLiteral("MATERIAIS DE CONSTRUCAO IRMAOS FERREIRA ");
    ASSERT_EQ(nome.size(), 40);
    grava("ACADCLIE", {{"CODIGO", "000020"}, {"NOME", nome + QStringLiteral("LTDA")}});
    grava("ACADCLIE", {{"CODIGO", "000021"}, {"NOME", nome + QStringLiteral("LTDA FILIAL")}});
    grava("VENDDEVO", {{"CONTROLE", 5}, {"VENDEDOR", "000002"}});
    titulo(5, "000201", "000020", "", "000201/1", dia(1), dia(12), 10, 10);
    titulo(5, "000202", "000021", "", "000202/1", dia(1), dia(11), 20, 20);
    titulo(5, "000203", "000020", "", "000203/1", dia(1), dia(13), 30, 30);
    gera<exchange::TExportacao_ContasVend>("CtasReceberVendedores1Click");
    QStringList vistas;
    for (const QString& l : exportado(QStringLiteral("Contas000002.Txt")).split(QStringLiteral("\r\n"))) {
        if (l.startsWith(QStringLiteral("CLIENTE: "))) vistas << l.trimmed();
        if (l.startsWith(QStringLiteral(" 0002"))) vistas << l.mid(25, 8);
    }
    EXPECT_EQ(vistas, (QStringList{"CLIENTE: MARIA COSTA", "CLIENTE: MATERIAIS DE CONSTRUCAO IRMAOS FERREIRA",
                                   "000202/1", "000201/1", "000203/1"}));
}

// Active products by group in code order, then in name order within each group: an inactive product
// left out, a name cut to 38 characters, the stock without SALDO_ATU3, a group missing from the register
// headed with an empty code and description.
TEST_F(ExportacoesRelatorioTest, ListaDePrecosNasDuasOrdens) {
    grava("ACADGPRD", {{"CODIGO", "000001"}, {"DESCRICAO", "FERRAGENS"}});
    grava("ACADGPRD", {{"CODIGO", "000002"}, {"DESCRICAO", "TINTAS"}});
    struct Produto {
        const char *codigo, *nome, *referencia, *unidade;
        double vista, prazo, saldo, saldo3;
        const char *grupo, *meses;
    };
    const Produto produtos[] = {
        {"000010", "PREGO 18X27 CABECA DUPLA", "PR1827", "KG", 12.5, 13.75, 100, 5, "000001", ""},
        {"000005", "TRINCO PORTA 3 POL", "TR3", "UN", 15.9, 17.5, 1500.5, 0, "000001", ""},
        {"000007", "PARAFUSO SEXTAVADO ZINCADO 1/4 X 2 POLEGADAS COM PORCA", "PS14", "UN", 1.2, 1.3, 20, 0,
         "000001", "12"},
        {"000020", "TINTA ACRÍLICA BRANCA 18L", "TA18", "GL", 89.9, 99.9, 7, 0, "000002", ""},
        {"000021", "TINTA ESMALTE", "TE36", "GL", 45, 50, 2, 0, "000002", "I"},
        {"000030", "CADEADO 40MM", "CD40", "UN", 25, 27.5, 3, 0, "000009", ""},
    };
    for (const Produto& p : produtos)
        grava("ACADPROD", {{"CODIGO", p.codigo},
                           {"NOME", QString::fromUtf8(p.nome)},
                           {"REFERENCIA", p.referencia},
                           {"UNIDADE", p.unidade},
                           {"PRECO_VEND", p.vista},
                           {"PRECO_VEND2", p.prazo},
                           {"SALDO_ATU", p.saldo},
                           {"SALDO_ATU3", p.saldo3},
                           {"GRUPO", p.grupo},
                           {"FORNECEDOR", "000001"},
                           {"MESES_GRNT", p.meses}});
    const QString salvo = QStringLiteral("Arquivo Salvo em C:\\Sistema\\Lista.Txt");
    dialogs.answer(salvo, vcl::mrOk);
    gera<exchange::TExportacaoListaPrecos>("ListadePreos1Click", [](exchange::TExportacaoListaPrecos& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Lista de Preços"));
        EXPECT_EQ(t.ComboBox1->currentText(), QStringLiteral("Código"));
    });
    EXPECT_EQ(exportado(QStringLiteral("Lista.Txt")), esperado(QStringLiteral("Lista-codigo.Txt")));

    dialogs.answer(salvo, vcl::mrOk);
    gera<exchange::TExportacaoListaPrecos>("ListadePreos2Click", [](exchange::TExportacaoListaPrecos& t) {
        t.ComboBox1->setFocus();
        testsupport::typeKeys(t.ComboBox1, QStringLiteral("{Down}"));
        EXPECT_EQ(t.ComboBox1->currentText(), QStringLiteral("Nome"));
    });
    EXPECT_EQ(exportado(QStringLiteral("Lista.Txt")), esperado(QStringLiteral("Lista-nome.Txt")));
}

// A price wider than its mask pushes the columns after it along, as the text printer places a line's pieces:
// it counts each piece from the column asked, not from where the piece landed, so the stock keeps a gap.
TEST_F(ExportacoesRelatorioTest, ListaDePrecosComValorMaiorQueAMascara) {
    grava("ACADGPRD", {{"CODIGO", "000001"}, {"DESCRICAO", "MAQUINAS"}});
    grava("ACADPROD", {{"CODIGO", "000040"},
                       {"NOME", "BETONEIRA"},
                       {"REFERENCIA", "BT400"},
                       {"UNIDADE", "UN"},
                       {"PRECO_VEND", 12345678.9},
                       {"PRECO_VEND2", 1.0},
                       {"SALDO_ATU", 1},
                       {"GRUPO", "000001"},
                       {"FORNECEDOR", "000001"}});
    dialogs.answer(QStringLiteral("Arquivo Salvo em C:\\Sistema\\Lista.Txt"), vcl::mrOk);
    gera<exchange::TExportacaoListaPrecos>("ListadePreos1Click");
    const QString linha = QString(5, QLatin1Char(' ')) + "000040" + QString(9, QLatin1Char(' ')) +
                          "BETONEIRA" + QString(31, QLatin1Char(' ')) + "BT400" +
                          QString(20, QLatin1Char(' ')) + "UN" + QString(3, QLatin1Char(' ')) +
                          "12.345.678,90" + "      1,00" + "       1,000";
    EXPECT_TRUE(exportado(QStringLiteral("Lista.Txt")).split(QStringLiteral("\r\n")).contains(linha))
        << qPrintable(exportado(QStringLiteral("Lista.Txt")));
}

// A text printer that cannot start (no work file can be made) writes none of the three files: each earlier
// file stays, and the user is told why and which file was not made.
TEST_F(ExportacoesRelatorioTest, ImpressoraQueNaoIniciaNaoTocaOsArquivos) {
    receber();
    grava("ACADPROD",
          {{"CODIGO", "000001"}, {"NOME", "PREGO"}, {"GRUPO", "000001"}, {"FORNECEDOR", "000001"}});
    const QStringList arquivos = {"Contas.Txt", "Contas000001.Txt", "Lista.Txt"};
    for (const QString& a : arquivos)
        antigo(a);
    const QByteArray tmp = qgetenv("TMPDIR");
    // A folder where no file can be made, whoever runs the test.
    qputenv("TMPDIR", "/proc");
    for (int i = 0; i < 6; ++i)
        dialogs.answer(vcl::mrOk);
    gera<exchange::TExportacaoContasGeral>("CtasReceberGeral2Click");
    gera<exchange::TExportacao_ContasVend>("CtasReceberVendedores1Click");
    gera<exchange::TExportacaoListaPrecos>("ListadePreos2Click");
    qputenv("TMPDIR", tmp);
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
    for (const QString& a : arquivos)
        EXPECT_EQ(conteudo(noSistema(a)), QByteArray("ARQUIVO ANTERIOR\r\n")) << a.toStdString();
    EXPECT_FALSE(QFileInfo::exists(noSistema(QStringLiteral("Contas000002.Txt"))));
    const QStringList vistas = dialogs.texts();
    ASSERT_EQ(vistas.size(), 6) << vistas.join('\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(vistas[2 * i].startsWith(QStringLiteral("Não foi possível criar o arquivo de trabalho")))
            << vistas[2 * i].toStdString();
        EXPECT_EQ(vistas[2 * i + 1], QStringLiteral("Arquivo Não Gerado: C:\\Sistema\\") + arquivos[i]);
    }
}

// Two workstations (roots of their own, one data file) export by seller at once, five times each: the work
// table is each workstation's own, so neither file takes the other's rows.
TEST_F(ExportacoesRelatorioTest, DuasEstacoesExportamPorVendedorAoMesmoTempo) {
    receber();
    constexpr int kMais = 400;
    for (int i = 1; i <= kMais; ++i)
        titulo(1, "000101", "000010", "JOAO SILVA",
               qPrintable(QStringLiteral("E%1/1").arg(i, 5, 10, QLatin1Char('0'))), dia(1), dia(25), 10, 10);
    auto estacao = [&](const QString& pasta) {
        return std::unique_ptr<QProcess>(testsupport::startChildWorkstation(
            root.path() + QLatin1Char('/') + pasta, QStringLiteral("exporta_vendedores"),
            {QStringLiteral("5"), QString::number(kMais + 4)}));
    };
    auto a = estacao(QStringLiteral("estacao1"));
    auto b = estacao(QStringLiteral("estacao2"));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
}

} // namespace exportacoestest
