// The emulated printer's journal: each command appends what it changed beside the state file, which is
// written whole when a document ends. Whatever the files hold after a kill, a reader rebuilds the state the
// printer kept, or refuses every command when they are damaged; never half a command, never one twice.
#include "ArquivoDoEstado.h"
#include "platform/ecf/Emulador.h"
#include "platform/win/CodePage.h"
#include "support/Child.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <memory>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_emuladordiariotest {

using ecf::Erro;
using ecf::ImpressoraEmulada;
using ecftest::grava;
using ecftest::le;
using rtl::Currency;

namespace {

ImpressoraEmulada::Item produto(int n, int reais = 3) {
    return {QString::number(n),
            QStringLiteral("PRODUTO %1").arg(n),
            QStringLiteral("01"),
            Currency::fromUnits(1),
            Currency::fromUnits(reais),
            {},
            false};
}

// The journal's lines, each with its end.
QList<QByteArray> linhas(const QByteArray& diario) {
    QList<QByteArray> r;
    qsizetype pos = 0;
    while (pos < diario.size()) {
        const qsizetype fim = diario.indexOf('\n', pos);
        const qsizetype ate = fim < 0 ? diario.size() : fim + 1;
        r << diario.mid(pos, ate - pos);
        pos = ate;
    }
    return r;
}

// A record as the printer writes it, for a test that needs one whose check is right.
QByteArray registro(qint64 seq, const QByteArray& dados) {
    const QByteArray cabeca = QByteArray::number(seq) + ' ' + QByteArray::number(dados.size()) + ' ';
    uLong c = crc32(0L, reinterpret_cast<const Bytef*>(cabeca.constData()), uInt(cabeca.size()));
    c = crc32(c, reinterpret_cast<const Bytef*>(dados.constData()), uInt(dados.size()));
    return cabeca + QByteArray::number(qulonglong(c), 16).rightJustified(8, '0') + ' ' + dados + '\n';
}

using EmuladorDiarioTest = testsupport::RootTest;

// What a command writes: the state file whole, a record appended to the journal, or nothing.
enum class Grava { Inteiro, Registro, Nada };

// Through a whole coupon and the documents after it, after every command: another object that follows the
// files as they grow and a new one reading them from scratch both hold the very state the printer holds, byte
// for byte as its file written whole. A document's end writes the state file whole and starts the journal
// again; a command inside one appends only what it changed (an item, not the items before it).
TEST_F(EmuladorDiarioTest, ReplayHoldsTheSameStateAsTheWholeFile) {
    ImpressoraEmulada ecf;
    ImpressoraEmulada seguidor;
    const auto item = [&ecf](ImpressoraEmulada::Item i) { return [&ecf, i] { return ecf.vendeItem(i); }; };
    const struct {
        std::function<ecf::Resultado()> comando;
        Grava grava;
        int produto = 0; // the only item its record may carry
    } passos[] = {
        {[&] { return ecf.abreCupom(QStringLiteral("123.456.789-00")); }, Grava::Inteiro},
        {item(produto(1, 10)), Grava::Registro, 1},
        {item(produto(2, 7)), Grava::Registro, 2},
        {[&] { return ecf.descontoItem(1, Currency::fromUnits(1)); }, Grava::Registro, 1},
        {item({"3", "ISENTO", "II", Currency::fromUnits(2), Currency::fromUnits(4), {}, false}),
         Grava::Registro},
        {[&] { return ecf.cancelaItem(2); }, Grava::Registro, 2},
        {[&] { return ecf.acrescimoDesconto(true, false, Currency::fromUnits(2)); }, Grava::Registro},
        {[&] { return ecf.efetuaPagamento(QStringLiteral("Cartão"), Currency::fromUnits(10)); },
         Grava::Registro},
        {[&] { return ecf.efetuaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(20)); },
         Grava::Registro},
        {[&] { return ecf.terminaFechamento(QStringLiteral("OBRIGADO")); }, Grava::Inteiro},
        {[&] { return ecf.acionaGaveta(); }, Grava::Registro},
        {[&] { return ecf.abreGerencial(QStringLiteral("1")); }, Grava::Registro},
        // Printed only: its printout is kept before the roll gets it.
        {[&] { return ecf.imprimeLinha(QStringLiteral("linha")); }, Grava::Registro},
        {[&] { return ecf.imprimeLinha(QStringLiteral("linha")); }, Grava::Registro},
        {[&] { return ecf.fechaRelatorio(); }, Grava::Inteiro},
        {[&] { return ecf.sangria(Currency::fromUnits(5)); }, Grava::Inteiro},
        {[&] { return ecf.abreCupom(); }, Grava::Registro},
        {item(produto(4)), Grava::Registro, 4},
        {item(produto(5)), Grava::Registro, 5},
        {[&] { return ecf.reducaoZ(); }, Grava::Inteiro}, // the coupon open cancelled, a record in the memory
    };
    int passo = 0;
    for (const auto& p : passos) {
        SCOPED_TRACE(++passo);
        const QByteArray base = le(ecf.arquivoEstado());
        const QByteArray diario = le(ecf.arquivoDiario());
        ASSERT_TRUE(p.comando().ok()) << ecf.ultimoResultado().texto.toStdString();
        seguidor.sincroniza();
        EXPECT_EQ(seguidor.conteudoEstado(), ecf.conteudoEstado());
        EXPECT_EQ(ImpressoraEmulada().conteudoEstado(), ecf.conteudoEstado());
        const QByteArray diarioDepois = le(ecf.arquivoDiario());
        switch (p.grava) {
        case Grava::Inteiro:
            EXPECT_EQ(le(ecf.arquivoEstado()), ecf.conteudoEstado());
            EXPECT_EQ(linhas(diarioDepois).size(), 1);
            break;
        case Grava::Registro: {
            EXPECT_EQ(le(ecf.arquivoEstado()), base);
            ASSERT_TRUE(diarioDepois.startsWith(diario));
            ASSERT_EQ(linhas(diarioDepois).size(), linhas(diario).size() + 1);
            // No item but the one the command touched.
            const QByteArray registro = diarioDepois.mid(diario.size());
            for (int n = 1; n <= 5; ++n) {
                if (n == p.produto) continue;
                EXPECT_FALSE(registro.contains(QByteArray("PRODUTO ") + QByteArray::number(n)))
                    << registro.toStdString();
            }
            EXPECT_FALSE(registro.contains("memoriaFiscal"));
            break;
        }
        case Grava::Nada:
            EXPECT_EQ(le(ecf.arquivoEstado()), base);
            EXPECT_EQ(diarioDepois, diario);
            break;
        }
    }
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_EQ(ImpressoraEmulada().memoriaFiscal().size(), 1);
}

// Another object on the port, as another workstation: a query or its next command starts from the items the
// first one appended, and from the state file the first one wrote whole.
TEST_F(EmuladorDiarioTest, AnotherObjectSeesTheAppendedChange) {
    ImpressoraEmulada a;
    ImpressoraEmulada b;
    ASSERT_TRUE(a.abreCupom().ok());
    ASSERT_TRUE(a.vendeItem(produto(1)).ok());
    ASSERT_TRUE(b.consulta().ok());
    EXPECT_EQ(b.itens().size(), 1);
    int numero = 0;
    ASSERT_TRUE(b.vendeItem(produto(2), &numero).ok());
    EXPECT_EQ(numero, 2);
    ASSERT_TRUE(a.vendeItem(produto(3), &numero).ok());
    EXPECT_EQ(numero, 3);
    EXPECT_TRUE(b.sincroniza());
    EXPECT_EQ(b.itens().size(), 3);
    EXPECT_FALSE(b.sincroniza());
    ASSERT_TRUE(b.efetuaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(9)).ok());
    ASSERT_TRUE(b.terminaFechamento({}).ok());
    EXPECT_TRUE(a.sincroniza());
    EXPECT_EQ(a.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(a.totaisDia().vendaBruta, Currency::fromUnits(9));
    EXPECT_EQ(a.conteudoEstado(), b.conteudoEstado());
}

// How a kill or a full disk leaves the last record: cut anywhere, or whole but for bytes that never reached
// the disk.
struct Corte {
    const char* nome;
    QByteArray (*deixa)(const QByteArray& registro);
};

void PrintTo(const Corte& c, std::ostream* os) {
    *os << c.nome;
}

const Corte cortes[] = {
    {"UmByte", [](const QByteArray& r) { return r.left(1); }},
    {"AntesDosDados", [](const QByteArray& r) { return r.left(r.indexOf('{')); }},
    {"AoMeio", [](const QByteArray& r) { return r.left(r.size() / 2); }},
    {"SemOFimDeLinha", [](const QByteArray& r) { return r.chopped(1); }},
    {"ZerosNoLugar", [](const QByteArray& r) { return QByteArray(r.size(), '\0'); }},
    {"DadoTrocado", [](const QByteArray& r) { return QByteArray(r).replace("PRODUTO 2", "PRODUTO 9"); }},
};

class UltimoRegistroCortado : public testsupport::RootTest, public ::testing::WithParamInterface<Corte> {};

// A last record cut short is the command that never happened: a new object holds the state before it, and
// its next command cuts the torn bytes off and goes on, read by the next object as it was kept.
TEST_P(UltimoRegistroCortado, IsTheCommandThatNeverHappened) {
    QByteArray antes;
    QByteArray diario;
    QByteArray papel;
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(ecf.vendeItem(produto(1)).ok());
        antes = ecf.conteudoEstado();
        diario = le(ecf.arquivoDiario());
        papel = le(ecf.arquivoBobina());
        ASSERT_TRUE(ecf.vendeItem(produto(2)).ok());
    }
    ImpressoraEmulada molde;
    const QByteArray inteiro = le(molde.arquivoDiario());
    const QByteArray ultimo = inteiro.mid(diario.size());
    ASSERT_TRUE(ultimo.contains("PRODUTO 2"));
    grava(molde.arquivoDiario(), diario + GetParam().deixa(ultimo));
    // Cut before it was kept, the command printed nothing.
    grava(molde.arquivoBobina(), papel);

    ImpressoraEmulada ecf;
    EXPECT_TRUE(ecf.erroCarga().isEmpty()) << ecf.erroCarga().toStdString();
    EXPECT_EQ(ecf.conteudoEstado(), antes);
    ASSERT_TRUE(ecf.vendeItem(produto(3)).ok());
    EXPECT_TRUE(le(ecf.arquivoDiario()).startsWith(diario));
    ImpressoraEmulada depois;
    EXPECT_TRUE(depois.erroCarga().isEmpty()) << depois.erroCarga().toStdString();
    ASSERT_EQ(depois.itens().size(), 2);
    EXPECT_EQ(depois.itens()[1].descricao, "PRODUTO 3");
    EXPECT_EQ(depois.conteudoEstado(), ecf.conteudoEstado());
}

INSTANTIATE_TEST_SUITE_P(Cortes, UltimoRegistroCortado, ::testing::ValuesIn(cortes),
                         [](const ::testing::TestParamInfo<Corte>& i) { return std::string(i.param.nome); });

// A journal damaged other than at its end, or that does not follow its state file: what the disk holds
// cannot be trusted to be what the printer kept.
struct DanoNoDiario {
    const char* nome;
    void (*danifica)(QList<QByteArray>& linhas); // lines: the state file's mark, the coupon, items 1 to 3
    const char* porque;
};

void PrintTo(const DanoNoDiario& d, std::ostream* os) {
    *os << d.nome;
}

const DanoNoDiario danosNoDiario[] = {
    {"ByteTrocadoNoMeio", [](QList<QByteArray>& l) { l[3].replace("PRODUTO 2", "PRODUTO 7"); },
     "registro danificado"},
    {"LinhaCortadaNoMeio", [](QList<QByteArray>& l) { l[2] = l[2].left(20) + '\n'; }, "registro danificado"},
    {"RegistroFaltando", [](QList<QByteArray>& l) { l.removeAt(3); }, "depois do registro"},
    {"DeOutroEstado", [](QList<QByteArray>& l) { l.remove(0, 2); }, "não segue o estado"},
    {"CampoErrado",
     [](QList<QByteArray>& l) {
         const qint64 seq = l[2].left(l[2].indexOf(' ')).toLongLong();
         l[2] = registro(seq, R"({"coo": "abc"})");
     },
     "campo \"coo\""},
};

class DiarioDanificado : public testsupport::RootTest, public ::testing::WithParamInterface<DanoNoDiario> {};

// Reported as a damaged state file is: a copy of the journal aside, every command refused with a text naming
// both, nothing written; mended by hand, the printer carries on from the items it kept.
TEST_P(DiarioDanificado, RefusesEveryCommandUntilMended) {
    QString diario;
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.leituraX().ok());
        ASSERT_TRUE(ecf.abreCupom().ok());
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(ecf.vendeItem(produto(n)).ok());
        diario = ecf.arquivoDiario();
    }
    const QByteArray sao = le(diario);
    QList<QByteArray> l = linhas(sao);
    ASSERT_EQ(l.size(), 5);
    GetParam().danifica(l);
    const QByteArray danificado = l.join();
    grava(diario, danificado);

    ImpressoraEmulada ecf;
    const QString texto = ecf.erroCarga();
    EXPECT_TRUE(texto.contains(diario)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(diario + QStringLiteral(".corrompido"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8(GetParam().porque))) << texto.toStdString();
    EXPECT_EQ(le(diario + QStringLiteral(".corrompido")), danificado);
    for (const ecf::Resultado& r :
         {ecf.consulta(), ecf.vendeItem(produto(4)), ecf.cancelaCupom(), ecf.reducaoZ()}) {
        EXPECT_EQ(r.erro, Erro::EstadoIlegivel);
        EXPECT_EQ(r.texto, texto);
    }
    EXPECT_EQ(le(diario), danificado);

    grava(diario, sao);
    int numero = 0;
    ASSERT_TRUE(ecf.vendeItem(produto(4), &numero).ok());
    EXPECT_EQ(numero, 4);
    EXPECT_TRUE(ecf.erroCarga().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Danos, DiarioDanificado, ::testing::ValuesIn(danosNoDiario),
                         [](const ::testing::TestParamInfo<DanoNoDiario>& i) {
                             return std::string(i.param.nome);
                         });

// The state file written whole at a coupon's end, the journal of the coupon left behind as a kill between the
// two steps leaves it (whole, emptied, or its first line cut): none of the coupon's records is counted twice,
// and the printer goes on.
TEST_F(EmuladorDiarioTest, RewriteStoppedBeforeTheJournalWasEmptied) {
    const QList<QByteArray (*)(const QByteArray&)> sobras{
        [](const QByteArray& d) { return d; },
        [](const QByteArray&) { return QByteArray(); },
        [](const QByteArray& d) { return d.left(d.indexOf('\n') / 2); },
    };
    for (qsizetype k = 0; k < sobras.size(); ++k) {
        SCOPED_TRACE(k);
        ImpressoraEmulada ecf(QStringLiteral("COM%1").arg(k + 2));
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(ecf.vendeItem(produto(1, 4)).ok());
        ASSERT_TRUE(ecf.vendeItem(produto(2, 6)).ok());
        ASSERT_TRUE(ecf.efetuaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(10)).ok());
        const QByteArray doCupom = le(ecf.arquivoDiario());
        ASSERT_TRUE(ecf.terminaFechamento({}).ok());
        grava(ecf.arquivoDiario(), sobras[k](doCupom));

        ImpressoraEmulada depois(ecf.porta());
        EXPECT_TRUE(depois.erroCarga().isEmpty()) << depois.erroCarga().toStdString();
        EXPECT_EQ(depois.conteudoEstado(), ecf.conteudoEstado());
        EXPECT_EQ(depois.grandeTotal(), Currency::fromUnits(10));
        ASSERT_TRUE(depois.abreCupom().ok());
        ASSERT_TRUE(depois.vendeItem(produto(3, 5)).ok());
        ImpressoraEmulada terceira(ecf.porta());
        EXPECT_TRUE(terceira.erroCarga().isEmpty()) << terceira.erroCarga().toStdString();
        EXPECT_EQ(terceira.conteudoEstado(), depois.conteudoEstado());
        EXPECT_EQ(terceira.grandeTotal(), Currency::fromUnits(15));
        EXPECT_EQ(terceira.totaisDia().cupons, 1);
    }
}

// A state file of the version before the journal still loads, and a journal beside it (which it never knew)
// is not read into it; the first command writes the state file of this version and starts the journal again.
TEST_F(EmuladorDiarioTest, StateFileOfTheVersionBeforeLoads) {
    QByteArray antigo;
    QString arquivo;
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        ASSERT_TRUE(ecf.vendeItem(produto(1, 4)).ok());
        arquivo = ecf.arquivoEstado();
        antigo = ecf.conteudoEstado();
    }
    antigo.replace("\"versao\": 5", "\"versao\": 2");
    const qsizetype seq = antigo.indexOf("    \"sequencia\"");
    ASSERT_GE(seq, 0);
    antigo.remove(seq, antigo.indexOf('\n', seq) + 1 - seq);
    grava(arquivo, antigo);
    const QByteArray estranho = registro(1, R"({"coo": 99})");
    grava(arquivo + QStringLiteral(".diario"), estranho);

    ImpressoraEmulada ecf;
    EXPECT_TRUE(ecf.erroCarga().isEmpty()) << ecf.erroCarga().toStdString();
    EXPECT_EQ(ecf.coo(), 1);
    ASSERT_EQ(ecf.itens().size(), 1);
    ASSERT_TRUE(ecf.vendeItem(produto(2, 5)).ok());
    EXPECT_TRUE(le(arquivo).contains("\"versao\": 5"));
    EXPECT_FALSE(le(arquivo + QStringLiteral(".diario")).contains("coo"));
    ImpressoraEmulada depois;
    EXPECT_EQ(depois.conteudoEstado(), ecf.conteudoEstado());
    EXPECT_EQ(depois.itens().size(), 2);
}

// A shop upgrading with a coupon open: the journal the build before wrote beside its state file (each record
// holding the day's totals and the document whole) is read as it was kept, and the printer goes on from it;
// its first command writes the state file whole, of this version.
TEST_F(EmuladorDiarioTest, JournalOfTheBuildBeforeIsRead) {
    QString arquivo;
    QString bobina;
    QByteArray base;
    QByteArray papel;
    {
        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.abreCupom().ok());
        arquivo = ecf.arquivoEstado();
        bobina = ecf.arquivoBobina();
        base = le(arquivo);
        papel = le(bobina);
    }
    ASSERT_TRUE(base.contains("\"sequencia\": 1,"));
    base.replace("\"versao\": 5", "\"versao\": 4");
    grava(arquivo, base);
    // Two items as that build kept them, each record after its line on the roll.
    const QByteArray linha1 = "001 1 PRODUTO 1\r\n     1,000 x 3,00 T01                       3,00\r\n";
    const QByteArray linha2 = "002 2 PRODUTO 2\r\n     1,000 x 3,00 T01                       3,00\r\n";
    const auto doItem = [](int n, qint64 bobinaDepois) {
        return QByteArray(R"({"bobina":)") + QByteArray::number(bobinaDepois) +
               R"(,"dia":{"acrescimos":0,"cancelamentos":0,"cooInicial":1,"cupons":0,"cuponsCancelados":0,)"
               R"("descontos":0,"naoFiscal":0,"porAliquota":{},"porForma":{},"sangria":0,"suprimento":0,)"
               R"("vendaBruta":)" +
               QByteArray::number(30000 * n) +
               R"(},"documento":{"acrescimo":0,"coo":1,"desconto":0,"fase":0,"itens":[{"aliquota":"T01",)"
               R"("bruto":30000,"cancelado":false,"codigo":")" +
               QByteArray::number(n) + R"(","desconto":0,"descricao":"PRODUTO )" + QByteArray::number(n) +
               R"(","preco":30000,"quantidade":10000}],"itensIndices":[)" + QByteArray::number(n - 1) +
               R"(],"itensTotal":)" + QByteArray::number(n) +
               R"(,"pagamentos":[],"pagamentosIndices":[],"pagamentosTotal":0,"tipo":1},"gt":)" +
               QByteArray::number(30000 * n) + R"(,"impressao":"00)" + QByteArray::number(n) + " " +
               QByteArray::number(n) + R"( PRODUTO )" + QByteArray::number(n) +
               R"(\r\n     1,000 x 3,00 T01                       3,00\r\n"})";
    };
    const qint64 depois1 = papel.size() + linha1.size();
    const qint64 depois2 = depois1 + linha2.size();
    grava(arquivo + QStringLiteral(".diario"),
          registro(1, "{}") + registro(2, doItem(1, depois1)) + registro(3, doItem(2, depois2)));
    grava(bobina, papel + linha1 + linha2);

    ImpressoraEmulada ecf;
    EXPECT_TRUE(ecf.erroCarga().isEmpty()) << ecf.erroCarga().toStdString();
    ASSERT_EQ(ecf.itens().size(), 2);
    EXPECT_EQ(ecf.itens()[1].descricao, "PRODUTO 2");
    EXPECT_EQ(ecf.totaisDia().vendaBruta, Currency::fromUnits(6));
    EXPECT_EQ(ecf.grandeTotal(), Currency::fromUnits(6));
    int numero = 0;
    ASSERT_TRUE(ecf.vendeItem(produto(3), &numero).ok());
    EXPECT_EQ(numero, 3);
    EXPECT_TRUE(le(arquivo).contains("\"versao\": 5"));
    ASSERT_TRUE(ecf.vendeItem(produto(4)).ok());
    EXPECT_EQ(linhas(le(arquivo + QStringLiteral(".diario"))).size(), 2);
    EXPECT_EQ(le(bobina), papel + linha1 + linha2 +
                              "003 3 PRODUTO 3\r\n     1,000 x 3,00 T01                       3,00\r\n"
                              "004 4 PRODUTO 4\r\n     1,000 x 3,00 T01                       3,00\r\n");
    ImpressoraEmulada depois;
    EXPECT_TRUE(depois.erroCarga().isEmpty()) << depois.erroCarga().toStdString();
    EXPECT_EQ(depois.conteudoEstado(), ecf.conteudoEstado());
    EXPECT_EQ(depois.itens().size(), 4);
    EXPECT_EQ(depois.totaisDia().vendaBruta, Currency::fromUnits(12));
}

} // namespace

// Coupons of five items (the nth at n reais), paid and closed, one after another without end, going on from
// whatever the printer holds, until the process is killed.
VALDORA_CHILD(vende_cupons_sem_parar) {
    (void)args;
    ImpressoraEmulada ecf;
    for (;;) {
        ecf::Resultado r;
        const int n = int(ecf.itens().size()) + 1;
        if (ecf.documento() == ecf::Documento::Nenhum)
            r = ecf.abreCupom();
        else if (ecf.fase() == ecf::Fase::Registrando && n <= 5)
            r = ecf.vendeItem(produto(n, n));
        else if (!ecf.faltaPagar().isZero())
            r = ecf.efetuaPagamento(QStringLiteral("Dinheiro"), ecf.faltaPagar());
        else
            r = ecf.terminaFechamento({});
        if (!r.ok()) return 3;
    }
}

namespace {

// The paper roll as counts of what it shows: coupons begun and ended, the totals printed, and the items of
// the coupon printed last.
struct Papel {
    int cupons = 0, fins = 0, totais = 0, itensDoUltimo = 0;
};
Papel papelDe(const QString& bobina) {
    static const QRegularExpression item(QStringLiteral("^\\d{3} \\S+ PRODUTO"));
    Papel p;
    for (const QString& l : win::readTextLines(bobina)) {
        if (l.trimmed() == QLatin1String("CUPOM FISCAL")) {
            ++p.cupons;
            p.itensDoUltimo = 0;
        }
        if (l.startsWith(QLatin1String("CRZ:"))) ++p.fins;
        if (l.startsWith(QLatin1String("TOTAL R$"))) ++p.totais;
        if (item.match(l).hasMatch()) ++p.itensDoUltimo;
    }
    return p;
}

// Killed at whatever point the moment finds it (an item appended, the state file written whole at a coupon's
// end, the roll printing, or in between), the printer holds every command whole or not at all: its grand
// total is the coupons it counts and the items of the one open, numbered without a gap, and it goes on. Its
// roll, once it is started again, shows what its memory holds: never a coupon's end or its next header the
// memory does not have, nothing the memory has missing.
TEST_F(EmuladorDiarioTest, KilledAnywhereKeepsEveryCommandWholeOrNotAtAll) {
    for (int vez = 0; vez < 5; ++vez) {
        SCOPED_TRACE(vez);
        std::unique_ptr<QProcess> filho(testsupport::startChild(QStringLiteral("vende_cupons_sem_parar")));
        ASSERT_TRUE(filho->waitForStarted());
        QThread::msleep(400 + 71 * vez);
        filho->kill();
        ASSERT_TRUE(filho->waitForFinished(30000));
        ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();

        ImpressoraEmulada ecf;
        ASSERT_TRUE(ecf.erroCarga().isEmpty()) << ecf.erroCarga().toStdString();
        const bool aberto = ecf.documento() == ecf::Documento::Cupom;
        Currency doAberto;
        for (qsizetype k = 0; k < ecf.itens().size(); ++k) {
            EXPECT_EQ(ecf.itens()[k].descricao, QStringLiteral("PRODUTO %1").arg(k + 1));
            doAberto += ecf.itens()[k].bruto;
        }
        EXPECT_EQ(ecf.grandeTotal(), Currency::fromUnits(15) * ecf.totaisDia().cupons + doAberto);
        EXPECT_EQ(ecf.ccf(), ecf.totaisDia().cupons + (aberto ? 1 : 0));
        EXPECT_EQ(ecf.coo(), ecf.ccf());
        EXPECT_EQ(ImpressoraEmulada().conteudoEstado(), ecf.conteudoEstado());
        const Papel p = papelDe(ecf.arquivoBobina());
        EXPECT_EQ(p.cupons, ecf.ccf());
        EXPECT_EQ(p.fins, ecf.totaisDia().cupons);
        EXPECT_EQ(p.totais, ecf.totaisDia().cupons + (aberto && ecf.fase() != ecf::Fase::Registrando ? 1 : 0));
        if (aberto) {
            EXPECT_EQ(p.itensDoUltimo, ecf.itens().size());
        }
    }
    EXPECT_GT(ImpressoraEmulada().totaisDia().cupons, 0);
}

} // namespace

} // namespace unidade_emuladordiariotest
