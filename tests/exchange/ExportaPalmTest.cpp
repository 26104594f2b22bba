// The notebook data file from the main form's commands: the seller's customers with their open
// receivables, recent sales and items, the towns, the active products and the payment forms, byte for byte
// as the layout gives them; the seller checks; the hand-off to the sender, one send list at a time.
#include "IntercambioFixture.h"

#include "core/Auto0000.h"
#include "exchange/TelaExportaPalm.h"
#include "platform/win/Clock.h"
#include "support/FormDriver.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace palmtest {

using namespace intercambiotest;
using exchange::TFExportaPalm;

QByteArray arquivo(const QString& caminho) {
    QFile f(win::mapPath(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}
QByteArray fixture(const char* nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") +
            QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem fixture>");
}

// The stand-in sender installed as Enviar.Exe in the program's folder.
QString envios() {
    return win::programFolder() + QStringLiteral("/Enviar.Exe.envios");
}
void instalaEnviar() {
    QDir().mkpath(win::programFolder());
    const QString destino = win::programFolder() + QStringLiteral("/Enviar.Exe");
    QFile::remove(destino);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDORA_INTEGRACAO), destino));
}
// The sender's record once it holds `n` sends (it runs on its own).
QStringList esperaEnvios(int n) {
    QElapsedTimer t;
    t.start();
    QStringList linhas;
    while (t.elapsed() < 60000) {
        QFile f(envios());
        if (f.open(QIODevice::ReadOnly))
            linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (linhas.size() >= n) break;
        QTest::qWait(20);
    }
    return linhas;
}

class ExportaPalmTest : public IntercambioFixture {
protected:
    void SetUp() override {
        IntercambioFixture::SetUp();
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        grava("ACADVEND", {{"CODIGO", "000004"}, {"NOME", "ANA VENDAS"}});
        grava("ACADVEND", {{"CODIGO", "000009"}, {"NOME", "SEM CLIENTES"}});
        grava("ACADPRAC", {{"CODIGO", "000001"}, {"NOME", "CENTRO"}});
        grava("ACADATIV", {{"CODIGO", "000001"}, {"DESCRICAO", "COMERCIO"}});
        grava("ACADFPGT", {{"CODIGO", "000001"}, {"NOME", "A VISTA"}});
        grava("ACADFPGT", {{"CODIGO", "000002"}, {"NOME", "A PRAZO"}});
        grava("ACADGPRD", {{"CODIGO", "000001"}, {"DESCRICAO", "ALIMENTOS"}, {"DESCONTO", 10}});
        grava("ACADFORN", {{"CODIGO", "000001"}, {"NOME", "DISTRIB SUL"}});
        grava("ACADPROD", {{"CODIGO", "P1"},
                           {"NOME", "ARROZ 5KG"},
                           {"REFERENCIA", "R-1"},
                           {"GRUPO", "000001"},
                           {"FORNECEDOR", "000001"},
                           {"PRECO_VEND", 25.5},
                           {"PRECO_VEND2", 27},
                           {"PRECO_VEND3", 1234.5},
                           {"SALDO_ATU", 10.5},
                           {"SALDO_ATU3", -2}});
        // A group missing from the register; an inactive product.
        grava("ACADPROD", {{"CODIGO", "P2"}, {"NOME", "FEIJAO"}, {"GRUPO", "000009"}, {"PRECO_VEND", 8}});
        grava("ACADPROD", {{"CODIGO", "P3"}, {"NOME", "CAFE"}, {"GRUPO", "000001"}, {"MESES_GRNT", "I"}});
        // A CGC customer with a 25-character phone; a CPF customer behind the empty CGC mask in the same
        // town; a town with an accent; another seller's customer.
        grava("ACADCLIE", {{"CODIGO", "000001"},
                           {"NOME", "BETO LTDA"},
                           {"ENDERECO", "RUA A, 10"},
                           {"BAIRRO", "CENTRO"},
                           {"CIDADE", "PELOTAS"},
                           {"CEP", "96010-000"},
                           {"UF", "RS"},
                           {"FONE", "(53) 3222-1111 ramal 4567"},
                           {"CGC", "12.345.678/0001-90"},
                           {"INSCRICAO", "0961234567"},
                           {"CPF", "999"},
                           {"CI", "888"},
                           {"PRACA", "000001"},
                           {"TIPO_ATIV", "000001"},
                           {"AVALISTA", "000002"},
                           {"OBS_SPC", "NADA"},
                           {"VENDEDOR", "000004"}});
        grava("ACADCLIE", {{"CODIGO", "000002"},
                           {"NOME", "ANA MARIA"},
                           {"CIDADE", "PELOTAS"},
                           {"CGC", "  .   .   /    -  "},
                           {"INSCRICAO", "X"},
                           {"CPF", "123.456.789-00"},
                           {"CI", "1234567"},
                           {"EMAIL", "ana@x.com"},
                           {"VENDEDOR", "000004"}});
        grava("ACADCLIE",
              {{"CODIGO", "000003"}, {"NOME", "DIEGO"}, {"CIDADE", "CANGUÇU"}, {"VENDEDOR", "000004"}});
        grava("ACADCLIE",
              {{"CODIGO", "000005"}, {"NOME", "CARLA"}, {"CIDADE", "RIO GRANDE"}, {"VENDEDOR", "000005"}});
        // Open, paid and large receivables.
        conta(10, "10/1", "000001", 100, 40, 60);
        conta(10, "10/2", "000001", 100, 100, 0);
        conta(11, "11/1", "000001", 1234.5, 0, 1234.5);
        conta(20, "20/1", "000005", 50, 0, 50);
        // Sales of 180 and 181 days ago; another seller's customer's sale.
        venda(10, "000101", QDate(2026, 2, 1), "000001", "000002", 5, 195);
        venda(12, "000102", QDate(2025, 9, 10), "000001", "000001", 0, 77);
        venda(13, "000103", QDate(2025, 9, 11), "000001", "", 0, 10);
        venda(20, "000120", QDate(2026, 3, 1), "000005", "000001", 0, 50);
        item(10, 2, "P2", 1.5, 63.333, 95, 0, 0);
        item(10, 1, "P1", 2, 50, 100, 2.5, 2.5);
        item(13, 1, "P3", 1, 10, 10, 0, 0);
        item(12, 1, "P1", 1, 77, 77, 0, 0);
    }
    void TearDown() override {
        win::Clock::resetOffset();
        core::UnregisterForm(QStringLiteral("TFExportaPalm"));
        IntercambioFixture::TearDown();
    }
    static void conta(int controle, const char* doc, const char* cliente, double valor, double pago,
                      double saldo) {
        grava("CTARECEB", {{"CONTROLE", controle},
                           {"DOCUMENTO", doc},
                           {"NRO_NOTA", "000101"},
                           {"COD_CLIENTE", cliente},
                           {"DAT_NOTA", QDate(2026, 2, 1)},
                           {"VENCTO", QDate(2026, 3, 1)},
                           {"VALOR", valor},
                           {"VL_PAGTO", pago},
                           {"VL_SALDO", saldo}});
    }
    static void venda(int controle, const char* nota, const QDate& emissao, const char* cliente,
                      const char* forma, double desconto, double total) {
        grava("VENDDEVO", {{"CONTROLE", controle},
                           {"NRO_NOTA", nota},
                           {"DT_EMISS", emissao},
                           {"COD_CLIENTE", cliente},
                           {"FPAGTO", forma},
                           {"VL_DESC", desconto},
                           {"TOT_NOTA", total}});
    }
    static void item(int controle, int seq, const char* produto, double qtde, double unitario, double total,
                     double perc, double desc) {
        grava("VENDITEM", {{"CONTROLE", controle},
                           {"SEQ_PRODUTO", seq},
                           {"COD_PRODUTO", produto},
                           {"QUANTIDADE", qtde},
                           {"VL_UNITARIO", unitario},
                           {"VL_TOTAL", total},
                           {"PERC_DESC", perc},
                           {"VL_DESC", desc}});
    }
    // Opens the screen from the menu item and runs `acoes` on it while it is up.
    void naTela(const QString& comando, const std::function<void(TFExportaPalm&)>& acoes) {
        testsupport::quandoAbrirModal<TFExportaPalm>([&](TFExportaPalm& t) {
            if (const QString fotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS"); !fotos.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(fotos + QStringLiteral("/palm.png"));
            acoes(t);
        });
        ASSERT_TRUE(f->Comando(comando));
    }
};

// Seller checks (an empty box, an unknown seller), then "4" typed and left becomes 000004, whose file holds
// exactly the layout's records: CGC and IE, CPF and CI behind the empty mask, a 25-character phone moving the
// later fields, the place and activity names, the guarantor or a blank; open receivables only; sales of the
// last 180 days with their items; one town per name in the order met; active products, the missing group's
// "0,00"; the payment forms in name order. The main form's pending customer edit is left as it was.
TEST_F(ExportaPalmTest, ArquivoDoVendedorComoOLeiaute) {
    bde::Table* clientes = f->wwtbl_clientes;
    if (!clientes->Active()) clientes->Open();
    clientes->First();
    clientes->Edit();
    clientes->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("EM EDIÇÃO"));

    dialogs.answer(QStringLiteral("Informe o Vendedor!"), vcl::mrOk)
        .answer(QStringLiteral("Vendedor Não Cadastrado!"), vcl::mrOk)
        .answer(QStringLiteral("Transmitir Arquivo de Atualização ?"), vcl::mrNo);
    naTela(QStringLiteral("DadosPalm1Click"), [](TFExportaPalm& t) {
        // The empty box, left for the button, is "000000": still no seller.
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Vend1"));
        t.Vend1->clear();
        testsupport::typeKeys(t.Vend1, QStringLiteral("77{Enter}"));
        EXPECT_EQ(t.Vend1->text(), QStringLiteral("000077"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Vend1"));
        t.Vend1->clear();
        testsupport::typeKeys(t.Vend1, QStringLiteral("4{Enter}"));
        EXPECT_EQ(t.Vend1->text(), QStringLiteral("000004"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Vend2"));
        testsupport::typeKeys(t.Vend2, QStringLiteral("{Up}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Vend1"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(arquivo(QStringLiteral("C:\\Sistema\\Dados000004.txt")), fixture("Dados000004.txt"));
    EXPECT_FALSE(QFile::exists(win::mapPath(QStringLiteral("c:\\EnvioQuilta.txt"))));
    EXPECT_EQ(clientes->State(), bde::DataSetState::Edit);
    EXPECT_EQ(clientes->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("EM EDIÇÃO"));
    EXPECT_FALSE(clientes->Filtered());
    clientes->Cancel();
}

// A seller without customers: only the products and the payment forms. On Yes the send list names the file
// and the sender (Programas/Enviar unset: Enviar.Exe in c:\Sistema) reads it.
TEST_F(ExportaPalmTest, VendedorSemClientesTransmitido) {
    instalaEnviar();
    dialogs.answer(QStringLiteral("Transmitir Arquivo de Atualização ?"), vcl::mrYes);
    naTela(QStringLiteral("AtualizaoPalm1Click"), [](TFExportaPalm& t) {
        testsupport::typeKeys(t.Vend1, QStringLiteral("000009{Enter}"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    const QByteArray todos = fixture("Dados000004.txt");
    const QByteArray esperado = todos.mid(todos.indexOf("PRO"));
    EXPECT_EQ(arquivo(QStringLiteral("C:\\Sistema\\Dados000009.txt")), esperado);
    EXPECT_EQ(arquivo(QStringLiteral("c:\\EnvioQuilta.txt")),
              QByteArray("c:\\Sistema\\\r\nDados000009.txt\r\n"));
    EXPECT_EQ(esperaEnvios(1),
              QStringList{QStringLiteral("c:\\Sistema\\|Dados000009.txt|%1").arg(esperado.size())});
}

// "Todos": the three seller pairs, each file written and sent in turn; each send list is read by its sender
// before the next replaces it. Without a sender: said once, the three files still written.
TEST_F(ExportaPalmTest, TodosOsParesUmaListaDeCadaVez) {
    grava("ACADCLIE", {{"CODIGO", "000006"}, {"NOME", "ELISA"}, {"CIDADE", "BAGE"}, {"VENDEDOR", "000017"}});
    instalaEnviar();
    naTela(QStringLiteral("DadosPalm1Click"), [](TFExportaPalm& t) {
        QTest::mouseClick(t.Todos, Qt::LeftButton);
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const QStringList lidos = esperaEnvios(3);
    ASSERT_EQ(lidos.size(), 3) << lidos.join(QLatin1Char('\n')).toStdString();
    int i = 0;
    for (const char* v : {"000004", "000007", "000008"}) {
        const QString nome = QStringLiteral("C:\\Sistema\\Dados%1.txt").arg(QLatin1String(v));
        const QByteArray dados = arquivo(nome);
        EXPECT_EQ(lidos.value(i++),
                  QStringLiteral("c:\\Sistema\\|Dados%1.txt|%2").arg(QLatin1String(v)).arg(dados.size()));
    }
    // Seller 000004 with 000014: the same file as alone; 000017's customer in the second.
    EXPECT_EQ(arquivo(QStringLiteral("C:\\Sistema\\Dados000004.txt")), fixture("Dados000004.txt"));
    EXPECT_TRUE(arquivo(QStringLiteral("C:\\Sistema\\Dados000007.txt")).startsWith("CLI000006ELISA"));
    EXPECT_TRUE(arquivo(QStringLiteral("C:\\Sistema\\Dados000007.txt")).contains("\r\nCIDBAGE\r\nPRO"));

    for (const char* v : {"000004", "000007", "000008"})
        QFile::remove(win::mapPath(QStringLiteral("C:\\Sistema\\Dados%1.txt").arg(QLatin1String(v))));
    QFile::remove(win::programFolder() + QStringLiteral("/Enviar.Exe"));
    dialogs.answer(vcl::mrOk);
    naTela(QStringLiteral("DadosPalm1Click"), [](TFExportaPalm& t) {
        QTest::mouseClick(t.Todos, Qt::LeftButton);
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().constFirst().startsWith(QStringLiteral("Programa não encontrado: ")));
    for (const char* v : {"000004", "000007", "000008"})
        EXPECT_TRUE(
            QFile::exists(win::mapPath(QStringLiteral("C:\\Sistema\\Dados%1.txt").arg(QLatin1String(v)))));
}

// A data file whose place is taken: the system's message, nothing sent, the screen stays.
TEST_F(ExportaPalmTest, ArquivoQueNaoPodeSerGravado) {
    QDir().mkpath(win::mapPath(QStringLiteral("C:\\Sistema\\Dados000004.txt")));
    dialogs.answer(vcl::mrOk);
    naTela(QStringLiteral("DadosPalm1Click"), [](TFExportaPalm& t) {
        testsupport::typeKeys(t.Vend1, QStringLiteral("4{Enter}"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(t.isVisible());
        t.Close();
    });
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(win::mapPath(QStringLiteral("c:\\EnvioQuilta.txt"))));
}

} // namespace palmtest
