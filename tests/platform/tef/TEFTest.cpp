// The card-payment exchange: the request files as the client finds them, the acknowledgement awaited on
// timers, the reply read as the client wrote it, and a reply that answers another request told apart.
#include "platform/tef/TEF.h"
#include "platform/tef/ClienteTEF.h"
#include "platform/win/Paths.h"
#include "support/CaseName.h"
#include "support/TestRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace teftest {

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& conteudo) {
    QDir().mkpath(caminho.section(QLatin1Char('/'), 0, -2));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

class TEFTest : public testsupport::RootTest {
protected:
    QString pasta(const char* rede = "tef_disc") const { return win::mapPath(QStringLiteral("c:\\") + rede); }
    QString resposta(const char* rede = "tef_disc") const { return pasta(rede) + "/resp/IntPos.001"; }

    // Acknowledges every request as a client does, keeping what it found.
    void confirmaPedidos(const char* rede = "tef_disc") {
        auto* t = new QTimer(&dono);
        QObject::connect(t, &QTimer::timeout, [this, p = pasta(rede)] {
            const QString req = p + "/req/IntPos.001";
            if (!QFile::exists(req)) return;
            pedidos << le(req);
            QFile::remove(req);
            grava(p + "/resp/IntPos.Sts", "000-000 = OK\r\n999-999 = 0\r\n");
        });
        t->start(5);
    }

    testsupport::TemposCurtosTEF tempos;
    QObject dono;
    QList<QByteArray> pedidos;
    tef::TTEF tef;
};

// A card request: c:\IntPos.001 and the folder's req\IntPos.001 carry the same whole file, CR LF ended,
// amount in cents; the acknowledgement is taken away once seen. Network 2 adds field 004.
TEST_F(TEFTest, PedidoDeCartaoComoOClienteOLe) {
    confirmaPedidos();
    tef.SetRede(1);
    const qint64 id = tef.ProximaIdentificacao();
    ASSERT_TRUE(tef.EnviaTransacao(0, 12.5));
    ASSERT_EQ(pedidos.size(), 1);
    const QByteArray esperado =
        "000-000 = CRT\r\n001-000 = " + QByteArray::number(id) + "\r\n003-000 = 1250\r\n999-999 = 0\r\n";
    EXPECT_EQ(pedidos[0], esperado);
    EXPECT_EQ(le(win::mapPath("c:\\IntPos.001")), esperado);
    EXPECT_FALSE(QFile::exists(pasta() + "/resp/IntPos.Sts"));

    confirmaPedidos("webpos");
    tef.SetRede(2);
    ASSERT_TRUE(tef.EnviaTransacao(1, 0.05));
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].startsWith("000-000 = CHQ\r\n001-000 = " + QByteArray::number(id + 1) + "\r\n"));
    EXPECT_TRUE(pedidos[1].endsWith("003-000 = 5\r\n004-000 = 0\r\n999-999 = 0\r\n"));
}

TEST(TEFCentavos, ValorEmCentavosSemSeparador) {
    EXPECT_EQ(tef::arquivo::Centavos(12.5), "1250");
    EXPECT_EQ(tef::arquivo::Centavos(1234.56), "123456");
    EXPECT_EQ(tef::arquivo::Centavos(1), "100");
    EXPECT_EQ(tef::arquivo::Centavos(0.5), "50");
    EXPECT_EQ(tef::arquivo::Centavos(0.05), "5");
}

// Nobody takes the request: after the tries it reports false and leaves no request behind for a client
// that starts later.
TEST_F(TEFTest, SemClienteOPedidoNaoFica) {
    tef::TTEF::TemposPadrao().tentativas = 3;
    tef::TTEF semCliente;
    semCliente.SetRede(0);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(semCliente.VerificaAtivo());
    EXPECT_GE(relogio.elapsed(), 3 * 20);
    EXPECT_FALSE(QFile::exists(win::mapPath("c:\\IntPos.001")));
    EXPECT_FALSE(QFile::exists(pasta("tef_dial") + "/req/IntPos.001"));
}

// The reply with LF ends: fields, amount, voucher lines without their quotes (an empty one is a blank,
// a long one whole), the client's message.
TEST_F(TEFTest, RespostaLida) {
    const QString longa(60, QLatin1Char('L'));
    grava(resposta(), "000-000 = CRT\n001-000 = 7\n003-000 = 2500\n009-000 = 0\n010-000 = REDE TESTE\n"
                      "012-000 = 1001\n027-000 = FIN1001\n028-000 = 3\n029-001 = \"  VIA CLIENTE\"\n"
                      "029-002 = \"\"\n029-003 = \"" +
                          longa.toLatin1() + "\"\n030-000 = APROVADA\n999-999 = 0\n");
    tef.SetRede(1);
    ASSERT_TRUE(tef.RespostaPronta());
    QString status;
    EXPECT_EQ(tef.LeResposta(status), "0");
    EXPECT_EQ(status, "0");
    EXPECT_DOUBLE_EQ(tef.Valor(), 25.0);
    EXPECT_EQ(tef.NomeRede(), "REDE TESTE");
    EXPECT_EQ(tef.NSU(), "1001");
    EXPECT_EQ(tef.Finalizacao(), "FIN1001");
    EXPECT_EQ(tef.QtdLinhas(), 3);
    EXPECT_EQ(tef.Linhas(1), "  VIA CLIENTE");
    EXPECT_EQ(tef.Linhas(2), " ");
    EXPECT_EQ(tef.Linhas(3), longa);
    EXPECT_EQ(tef.Mensagem(), "APROVADA");
    // RespostaPronta empties the fields of the last reply.
    ASSERT_TRUE(tef.RespostaPronta());
    EXPECT_EQ(tef.NSU(), "");

    tef.ApagaResposta();
    EXPECT_FALSE(QFile::exists(resposta()));
    EXPECT_FALSE(tef.RespostaPronta());
}

// Network 2 approves with "00"; a reply still being written (no closing line) is not there yet.
TEST_F(TEFTest, StatusDaRede2ERespostaIncompleta) {
    grava(resposta("webpos"), "000-000 = CRT\r\n001-000 = 7\r\n009-000 = 00\r\n999-999 = 0\r\n");
    tef.SetRede(2);
    ASSERT_TRUE(tef.RespostaPronta());
    QString status;
    tef.LeResposta(status);
    EXPECT_EQ(status, "0");

    grava(resposta(), "000-000 = CRT\r\n001-000 = 7\r\n009-000 = 0\r\n");
    tef.SetRede(1);
    EXPECT_FALSE(tef.RespostaPronta());
}

struct CasoResposta {
    const char* nome;
    const char* tipo;
    qint64 deslocamentoId;
    const char* valor;
    bool responde;
};

void PrintTo(const CasoResposta& c, std::ostream* os) {
    *os << c.nome;
}

class RespondeAoPedidoTest : public TEFTest, public ::testing::WithParamInterface<CasoResposta> {};

// Only the reply to this request, for this amount, answers it.
TEST_P(RespondeAoPedidoTest, IdentificacaoEValor) {
    confirmaPedidos();
    tef.SetRede(1);
    const qint64 id = tef.ProximaIdentificacao();
    ASSERT_TRUE(tef.EnviaTransacao(0, 25));
    const CasoResposta& c = GetParam();
    grava(resposta(), QByteArray("000-000 = ") + c.tipo +
                          "\r\n001-000 = " + QByteArray::number(id + c.deslocamentoId) +
                          "\r\n003-000 = " + c.valor + "\r\n009-000 = 0\r\n999-999 = 0\r\n");
    ASSERT_TRUE(tef.RespostaPronta());
    QString status;
    tef.LeResposta(status);
    EXPECT_EQ(tef.RespondeAoPedido(), c.responde);
}

INSTANTIATE_TEST_SUITE_P(Casos, RespondeAoPedidoTest,
                         ::testing::Values(CasoResposta{"Esta", "CRT", 0, "2500", true},
                                           CasoResposta{"OutroPedido", "CRT", -1, "2500", false},
                                           CasoResposta{"OutroValor", "CRT", 0, "2400", false},
                                           CasoResposta{"OutroTipo", "ADM", 0, "2500", false}),
                         [](const auto& info) { return testsupport::caseName(info.param.nome); });

// With our client approving: the reply answers the request; the confirmation names the network and
// the finalisation (network 1), the cancellation the transaction number and the finalisation.
TEST_F(TEFTest, ClienteAprovaConfirmaECancela) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--linhas", "3"});
    tef.SetRede(1);
    ASSERT_TRUE(tef.VerificaAtivo());
    const qint64 id = tef.ProximaIdentificacao();
    ASSERT_TRUE(tef.EnviaTransacao(0, 7.3));
    while (!tef.RespostaPronta()) {
    }
    QString status;
    tef.LeResposta(status);
    EXPECT_EQ(status, "0");
    EXPECT_TRUE(tef.RespondeAoPedido());
    EXPECT_EQ(tef.QtdLinhas(), 3);
    EXPECT_DOUBLE_EQ(tef.Valor(), 7.3);
    tef.Confirma();
    tef.NaoConfirma();
    tef.ApagaResposta();
    EXPECT_EQ(cliente.pedidos(),
              (QStringList{QStringLiteral("ATV %1").arg(id - 1), QStringLiteral("CRT %1 003=730").arg(id),
                           QStringLiteral("CNF %1 010=REDE TESTE 027=FIN1001").arg(id + 1),
                           QStringLiteral("NCN %1 010=REDE TESTE 012=1001 027=FIN1001").arg(id + 2)}));
}

// Network 2 confirms with the transaction number and keeps the identification of the transaction.
TEST_F(TEFTest, Rede2ConfirmaComONSU) {
    testsupport::ClienteTEF cliente({"--modo", "aprova", "--rede", "2"});
    tef.SetRede(2);
    const qint64 id = tef.ProximaIdentificacao();
    ASSERT_TRUE(tef.EnviaTransacao(0, 1));
    while (!tef.RespostaPronta()) {
    }
    QString status;
    tef.LeResposta(status);
    tef.Confirma();
    EXPECT_EQ(cliente.pedidos("CNF"), QStringList{QStringLiteral("CNF %1 010=REDE TESTE 012=1001").arg(id)});
}

// An operation asked for while another one waits does nothing.
TEST_F(TEFTest, OperacaoDuranteEsperaNaoFazNada) {
    tef::TTEF::TemposPadrao().respostaMs = 300;
    tef::TTEF lento;
    lento.SetRede(1);
    bool segunda = true;
    QTimer::singleShot(50, [&] { segunda = lento.VerificaAtivo(); });
    EXPECT_FALSE(lento.RespostaPronta());
    EXPECT_FALSE(segunda);
    EXPECT_FALSE(QFile::exists(pasta() + "/req/IntPos.001"));
}

} // namespace

} // namespace teftest
