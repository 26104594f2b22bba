// The emulated printer's state file damaged on disk: never taken for a new printer. Every command is refused
// with a text naming the file and its copy until the file is mended or removed by hand.
#include "ArquivoDoEstado.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/Clock.h"
#include "platform/win/DurableFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladorestadotest {

using ecf::Erro;
using ecf::ImpressoraEmulada;
using ecftest::grava;
using ecftest::le;
using rtl::Currency;

namespace {

// How the state file of a printer that issued a few documents is damaged: the text that replaces a part
// of it (`de` by `para`), or the whole file.
struct Dano {
    const char* nome;
    const char* de; // a regular expression on the sound file; null: the whole file becomes `para`
    const char* para;
    const char* porque; // what the refusal says is wrong
};

void PrintTo(const Dano& d, std::ostream* os) {
    *os << d.nome;
}

const Dano danos[] = {
    {"Lixo", nullptr, "\x01\x02garbage\xff", "posição"},
    {"Vazio", nullptr, "", "posição"},
    {"Truncado", "\"memoriaFiscal\"[\\s\\S]*", "\"memo", "posição"},
    {"CooTexto", "\"coo\": \\d+", "\"coo\": \"abc\"", "campo \"coo\" não é um número inteiro válido"},
    {"CooNegativo", "\"coo\": \\d+", "\"coo\": -3", "campo \"coo\""},
    {"CooFracionario", "\"coo\": \\d+", "\"coo\": 3.5", "campo \"coo\""},
    {"CooAusente", "\"coo\": \\d+,", "", "campo \"coo\" ausente"},
    {"CrzNulo", "\"crz\": \\d+", "\"crz\": null", "campo \"crz\""},
    {"GrandeTotalTexto", "\"gt\": \\d+", "\"gt\": \"muito\"", "campo \"gt\""},
    {"DataInvalida", "\"dataMovimento\": \"[^\"]*\"", "\"dataMovimento\": \"ontem\"",
     "campo \"dataMovimento\""},
    {"LogicoNumero", "\"horarioVerao\": false", "\"horarioVerao\": 0", "campo \"horarioVerao\""},
    {"TotalDoDiaTexto", "\"vendaBruta\": \\d+", "\"vendaBruta\": \"x\"", "campo \"dia.vendaBruta\""},
    {"RegistroZSemCoo", "\"cooFinal\": \\d+,", "", "campo \"memoriaFiscal[0].cooFinal\" ausente"},
    {"TipoDeAliquota", "\"tipo\": \"T\"", "\"tipo\": 7", "campo \"aliquotas[0].tipo\""},
    {"Lista", "\"formas\": \\[[^\\]]*\\]", "\"formas\": \"Dinheiro\"", "campo \"formas\""},
};

class EstadoDanificado : public testsupport::RootTest, public ::testing::WithParamInterface<Dano> {
protected:
    // A printer with a Z and a coupon behind it: COO 3, CRZ 1.
    void SetUp() override {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(
            ecf.vendeItem({"1", "PRODUTO", "01", Currency::fromUnits(1), Currency::fromUnits(5), {}, false})
                .ok());
        ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", Currency::fromUnits(5)).ok());
        ASSERT_TRUE(ecf.terminaFechamento({}).ok());
        ASSERT_TRUE(ecf.reducaoZ().ok());
        ASSERT_TRUE(ecf.leituraX().ok());
        arquivo = ecf.arquivoEstado();
        sao = le(arquivo);
        const Dano& d = GetParam();
        if (d.de) {
            QString t = QString::fromUtf8(sao);
            const QRegularExpression re(QString::fromUtf8(d.de));
            ASSERT_TRUE(t.contains(re)) << d.de;
            t.replace(t.indexOf(re), re.match(t).capturedLength(), QString::fromUtf8(d.para));
            danificado = t.toUtf8();
        } else {
            danificado = QByteArray(d.para);
        }
        grava(arquivo, danificado);
    }

    QString arquivo;
    QByteArray sao;
    QByteArray danificado;
};

} // namespace

TEST_P(EstadoDanificado, RefusesEveryCommandUntilMended) {
    ImpressoraEmulada ecf;
    const QString copia = arquivo + QStringLiteral(".corrompido");
    const QString texto = ecf.erroCarga();
    EXPECT_TRUE(texto.contains(arquivo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(copia)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(GetParam().porque))) << texto.toStdString();
    EXPECT_EQ(le(copia), danificado);

    // Queries, documents, readings, configuration: all refused with the same text, nothing written.
    for (const ecf::Resultado& r : {ecf.consulta(), ecf.abreCupom(), ecf.leituraX(), ecf.reducaoZ(),
                                    ecf.sangria(Currency::fromUnits(1)), ecf.horarioVerao(true)}) {
        EXPECT_EQ(r.erro, Erro::EstadoIlegivel);
        EXPECT_EQ(r.texto, texto);
    }
    EXPECT_FALSE(ecf.abrePorta().ok());
    EXPECT_EQ(le(arquivo), danificado);
    EXPECT_EQ(ImpressoraEmulada().abreCupom().erro, Erro::EstadoIlegivel); // the program started again

    // Mended by hand: the printer carries on from its own counters (the day's Z taken, an X).
    grava(arquivo, sao);
    ASSERT_TRUE(ecf.leituraX().ok());
    EXPECT_TRUE(ecf.erroCarga().isEmpty());
    EXPECT_EQ(ecf.coo(), 4);
    EXPECT_EQ(ecf.crz(), 1);
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Danos, EstadoDanificado, ::testing::ValuesIn(danos),
                         [](const ::testing::TestParamInfo<Dano>& i) { return std::string(i.param.nome); });

using EstadoRemovido = testsupport::RootTest;

// Removed by hand instead: the person chose a new printer, which starts from COO 1. A second damage keeps
// its own copy beside the first.
TEST_F(EstadoRemovido, DamagedFileRemovedByHandStartsANewPrinter) {
    ImpressoraEmulada antes;
    ASSERT_TRUE(antes.leituraX().ok());
    const QString arquivo = antes.arquivoEstado();
    grava(arquivo, "{ um");
    ImpressoraEmulada ecf;
    EXPECT_EQ(ecf.leituraX().erro, Erro::EstadoIlegivel);
    grava(arquivo, "{ dois");
    EXPECT_EQ(ecf.leituraX().erro, Erro::EstadoIlegivel);
    EXPECT_TRUE(ecf.erroCarga().contains(arquivo + QStringLiteral(".corrompido.2")));
    EXPECT_EQ(le(arquivo + QStringLiteral(".corrompido")), QByteArray("{ um"));
    EXPECT_EQ(le(arquivo + QStringLiteral(".corrompido.2")), QByteArray("{ dois"));

    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(ecf.abreCupom().ok());
    EXPECT_EQ(ecf.coo(), 1);
    EXPECT_TRUE(ecf.erroCarga().isEmpty());
}

// The text of a refusal is told to the program's notice, once per refused command; queries stay quiet.
TEST_F(EstadoRemovido, RefusalsAreToldToTheProgram) {
    QStringList avisos;
    ecf::defineAviso([&avisos](const QString& t) { avisos << t; });
    ImpressoraEmulada antes;
    ASSERT_TRUE(antes.leituraX().ok());
    grava(antes.arquivoEstado(), "garbage");
    ImpressoraEmulada ecf;
    ecf.consulta();
    ecf.abreCupom();
    ecf.leituraX();
    ecf::defineAviso({});
    EXPECT_EQ(avisos, QStringList({ecf.erroCarga(), ecf.erroCarga()}));
}

using EstadoNoDiscoCheio = testsupport::RootTest;

// The state on a disk that cuts what a command writes (a full disk, the kernel's file-size limit) or refuses
// its sync: the command is refused and the reason told, the files keep the state before it whole (this object
// and a new one read it), nothing of it is printed, and once the disk has room the printer carries on as if
// the command had never come. An item appends to the journal; a coupon's end writes the state file whole.
TEST_F(EstadoNoDiscoCheio, CommandRefusedAndStateKeptWhole) {
    QStringList avisos;
    ecf::defineAviso([&avisos](const QString& t) { avisos << t; });
    ImpressoraEmulada ecf;
    const ImpressoraEmulada::Item arroz{"1", "ARROZ", "01", Currency::fromUnits(1), Currency::fromUnits(5),
                                        {},  false};
    const ImpressoraEmulada::Item feijao{"2", "FEIJAO", "01", Currency::fromUnits(2), Currency::fromUnits(7),
                                         {},  false};
    ASSERT_TRUE(ecf.abreCupom().ok());
    ASSERT_TRUE(ecf.vendeItem(arroz).ok());
    const QString arquivo = ecf.arquivoEstado();
    const QString diario = ecf.arquivoDiario();

    const struct {
        const char* nome;
        std::function<ecf::Resultado()> comando;
        QString escrito; // the file it writes
        int itens;       // the coupon's items before it
    } comandos[] = {
        {"item", [&] { return ecf.vendeItem(feijao); }, diario, 1},
        {"fim do cupom", [&] { return ecf.terminaFechamento({}); }, arquivo, 2},
    };
    // Paid between the two, so that the coupon can end.
    const std::function<void()> depoisDo[] = {
        [&] { ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", Currency::fromUnits(19)).ok()); }, [] {}};
    int k = 0;
    for (const auto& c : comandos) {
        const QByteArray antes = le(arquivo);
        const QByteArray diarioAntes = le(diario);
        const QByteArray escritoAntes = le(c.escrito);
        const QByteArray papelAntes = le(ecf.arquivoBobina());
        for (const qint64 aceitos : {qint64(0), qint64(100), qint64(-1), qint64(-2)}) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(aceitos));
            ecf::Resultado r;
            if (aceitos == -2) {
                testsupport::FileSizeLimit limite(escritoAntes.size());
                r = c.comando();
            } else {
                win::setWriteFault(QFileInfo(c.escrito).fileName(), aceitos);
                r = c.comando();
                win::setWriteFault({});
            }
            EXPECT_EQ(r.erro, Erro::FalhaGravacao);
            ASSERT_FALSE(avisos.isEmpty());
            EXPECT_TRUE(avisos.last().contains(c.escrito)) << avisos.last().toStdString();
            EXPECT_EQ(le(arquivo), antes);
            EXPECT_EQ(le(diario), diarioAntes);
            EXPECT_EQ(le(ecf.arquivoBobina()), papelAntes);
            EXPECT_EQ(ecf.itens().size(), c.itens);
            ImpressoraEmulada outra;
            EXPECT_TRUE(outra.erroCarga().isEmpty()) << outra.erroCarga().toStdString();
            EXPECT_EQ(outra.itens().size(), c.itens);
            EXPECT_EQ(outra.documento(), ecf::Documento::Cupom);
        }
        ASSERT_TRUE(c.comando().ok());
        depoisDo[k++]();
    }
    ecf::defineAviso({});

    ImpressoraEmulada depois;
    EXPECT_EQ(depois.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(depois.totaisDia().cupons, 1);
    EXPECT_EQ(depois.totaisDia().vendaBruta, Currency::fromUnits(19));
    EXPECT_EQ(depois.coo(), ecf.coo());
    EXPECT_EQ(depois.conteudoEstado(), ecf.conteudoEstado());
}

// The paper roll on a full disk, the state kept: the command stands (the memory has it) and its printout is
// owed; a command that finds the roll still short and cannot print it is refused with nothing changed. With
// room again, the printer started again prints what is owed first, and the roll is the one a printer that
// never met the full disk prints, byte for byte.
TEST_F(EstadoNoDiscoCheio, RollLeftShortGetsWhatItOwesFirst) {
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    const ImpressoraEmulada::Item arroz{"1", "ARROZ", "01", Currency::fromUnits(1), Currency::fromUnits(5),
                                        {},  false};
    ImpressoraEmulada certa(QStringLiteral("COM2"));
    ASSERT_TRUE(certa.abreCupom().ok());
    ASSERT_TRUE(certa.vendeItem(arroz).ok());
    ASSERT_TRUE(certa.efetuaPagamento("Dinheiro", Currency::fromUnits(10)).ok());
    ASSERT_TRUE(certa.terminaFechamento(QStringLiteral("VOLTE SEMPRE")).ok());

    QStringList avisos;
    ecf::defineAviso([&avisos](const QString& t) { avisos << t; });
    const QString papel = ImpressoraEmulada().arquivoBobina();
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        win::setWriteFault(QStringLiteral("COM1.bobina.txt"), 0);
        ASSERT_TRUE(ecf.vendeItem(arroz).ok());
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos[0].contains(papel) && avisos[0].contains("disco cheio")) << avisos[0].toStdString();
        const QByteArray curto = le(papel);
        const QByteArray estado = ecf.conteudoEstado();
        EXPECT_EQ(ecf.efetuaPagamento("Dinheiro", Currency::fromUnits(10)).erro, Erro::FalhaGravacao);
        EXPECT_EQ(ecf.conteudoEstado(), estado);
        EXPECT_EQ(ImpressoraEmulada().conteudoEstado(), estado);
        EXPECT_EQ(le(papel), curto);
        win::setWriteFault({});
    }
    ImpressoraEmulada ecf;
    ASSERT_TRUE(ecf.efetuaPagamento("Dinheiro", Currency::fromUnits(10)).ok());
    ASSERT_TRUE(ecf.terminaFechamento(QStringLiteral("VOLTE SEMPRE")).ok());
    ecf::defineAviso({});
    QByteArray esperado = le(certa.arquivoBobina());
    EXPECT_EQ(le(papel), esperado.replace("EMULADA-COM2", "EMULADA-COM1"));
}

// A roll taken out between two items (moved aside, or moved and a new empty one put in its place): the
// printer goes on from there on whatever file the roll's name leads to, never on the one taken out.
TEST_F(EstadoNoDiscoCheio, RollTakenOutBetweenItemsPrintsOnTheOneInItsPlace) {
    for (const bool novo : {false, true}) {
        SCOPED_TRACE(novo);
        ImpressoraEmulada ecf(novo ? QStringLiteral("COM3") : QStringLiteral("COM2"));
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(
            ecf.vendeItem({"1", "ARROZ", "01", Currency::fromUnits(1), Currency::fromUnits(5), {}, false})
                .ok());
        const QString papel = ecf.arquivoBobina();
        const QString fora = papel + QStringLiteral(".retirada");
        ASSERT_TRUE(QFile::rename(papel, fora));
        const QByteArray retirada = le(fora);
        if (novo) grava(papel, {});
        ASSERT_TRUE(
            ecf.vendeItem({"2", "FEIJAO", "01", Currency::fromUnits(1), Currency::fromUnits(7), {}, false})
                .ok());
        EXPECT_EQ(le(fora), retirada);
        EXPECT_TRUE(le(papel).startsWith("002 2 FEIJAO")) << le(papel).toStdString();
    }
}

} // namespace unidade_emuladorestadotest
