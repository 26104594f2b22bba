// The emulated printer writes its files' JSON straight into bytes: they must be the very bytes a JSON
// document of the same object gives, compact (a journal's record) or indented (the state file), since files
// written before hold those and the journal's check covers them byte for byte.
#include "platform/ecf/EscritorJson.h"
#include "ArquivoDoEstado.h"
#include "platform/ecf/Emulador.h"
#include "support/TestRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

// This file's helpers stay its own when the tests are compiled in unity batches.
namespace unidade_escritorjsontest {

using ecf::EscritorJson;
using ecf::ImpressoraEmulada;
using ecftest::le;
using rtl::Currency;

namespace {

QByteArray documento(const QJsonObject& o, bool indentado) {
    return QJsonDocument(o).toJson(indentado ? QJsonDocument::Indented : QJsonDocument::Compact);
}

QString utf16(std::initializer_list<char16_t> unidades) {
    QString s;
    for (const char16_t u : unidades)
        s += QChar(u);
    return s;
}

} // namespace

// Each text, as a value and as a key: quotes, backslashes, every kind of control character, accents, a
// character beyond 16 bits, surrogates without their pair, noncharacters.
TEST(EscritorJsonTest, TextsAreEscapedAndEncodedAsAJsonDocumentWritesThem) {
    QString controles;
    for (char16_t c = 0; c < 0x20; ++c)
        controles += QChar(c);
    const QString textos[] = {
        QString(),
        QStringLiteral("Dinheiro"),
        QStringLiteral("Cartão de crédito à vista ÇÃÕ ñ ü €"),
        QStringLiteral("aspas \" barra \\ barra / fim"),
        controles,
        QStringLiteral("\x7f DEL e \u0080 \u00ff \u0100 \u07ff \u0800 \u2028 \u2029 \ufeff \ufffd \uffff"),
        QStringLiteral("😀 emoji e 𝄞 clave"),
        utf16({u'a', 0xd800, u'b'}),             // a high surrogate alone
        utf16({u'a', 0xdc00, u'b'}),             // a low surrogate alone
        utf16({0xd83d}),                         // a high surrogate at the end
        utf16({0xdc00, 0xd83d, 0xde00}),         // a low one before a pair
        utf16({0xd83d, 0xd83d, 0xde00}),         // a high one before a pair
        utf16({0xdbff, 0xdfff, 0xd800, 0xdc00}), // the last and the first beyond 16 bits
        QStringLiteral("  espaços  \t"),
    };
    for (const QString& t : textos) {
        for (const bool indentado : {false, true}) {
            SCOPED_TRACE(t.toStdString() + (indentado ? " indented" : " compact"));
            EscritorJson j(indentado);
            j.abreObjeto();
            j.chave(QStringView(t));
            j.texto(t);
            j.fechaObjeto();
            EXPECT_EQ(j.resultado(), documento(QJsonObject{{t, t}}, indentado));
        }
    }
}

// A unit that needs an escape or more than one byte, at every place of a longer plain text: before, inside
// and after each run of eight units the plain ones are copied by, and at the end.
TEST(EscritorJsonTest, AUnitToEscapeIsSeenWhereverItStands) {
    const QString especiais[] = {
        QStringLiteral("\""),     QStringLiteral("\\"),     QString(QChar(u'\0')),
        QStringLiteral("\x1f"),   QStringLiteral("\n"),     QStringLiteral("\x7f"),
        QStringLiteral("\u0080"), QStringLiteral("é"),      QStringLiteral("\u07ff"),
        QStringLiteral("\u0800"), QStringLiteral("\u8000"), QStringLiteral("\uffff"),
        QStringLiteral("😀"),      utf16({0xd800}),          utf16({0xdc00}),
    };
    const QString plano = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    for (const QString& e : especiais) {
        for (qsizetype k = 0; k <= 20; ++k) {
            const QString t = plano.left(k) + e + plano.mid(k, 20 - k);
            SCOPED_TRACE(t.toStdString());
            EscritorJson j;
            j.abreObjeto();
            j.chave(QStringView(t));
            j.texto(t);
            j.fechaObjeto();
            EXPECT_EQ(j.resultado(), documento(QJsonObject{{t, t}}, false));
        }
    }
}

// Amounts are held as doubles of their integers: exact up to 2^53, rounded and in the shortest form beyond,
// negative ones too. Plain integers (counters) as they are.
TEST(EscritorJsonTest, NumbersAreWrittenAsAJsonDocumentWritesThem) {
    constexpr qint64 limite = 9007199254740992LL; // 2^53
    const qint64 numeros[] = {0,
                              1,
                              -1,
                              7,
                              10,
                              1000000,
                              -1000000,
                              1234500000,
                              999999999999999LL,
                              1000000000000000LL,
                              limite - 1,
                              limite,
                              -limite,
                              limite + 1,
                              limite + 2,
                              -(limite + 2),
                              10000000000000000LL,
                              100000000000000000LL,
                              123456789012345678LL,
                              -123456789012345678LL,
                              1LL << 60,
                              std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min() + 1,
                              std::numeric_limits<qint64>::min()};
    for (const qint64 n : numeros) {
        SCOPED_TRACE(n);
        EscritorJson j;
        j.abreLista();
        j.numero(n);
        j.inteiro(n);
        j.fechaLista();
        EXPECT_EQ(j.resultado(), QJsonDocument(QJsonArray{double(n), n}).toJson(QJsonDocument::Compact));
    }
}

// Objects and lists inside each other, empty and not, with every kind of value: the separators, the line
// breaks and the indentation of both forms.
TEST(EscritorJsonTest, NestingIsLaidOutAsAJsonDocumentLaysItOut) {
    const QJsonObject esperado{
        {QStringLiteral("a"), 1},
        {QStringLiteral("b"), QJsonArray{}},
        {QStringLiteral("c"), QJsonObject{}},
        {QStringLiteral("d"), QJsonArray{1, QJsonObject{{QStringLiteral("x"), true}}, QJsonArray{},
                                         QJsonArray{2, QStringLiteral("s")}, QJsonObject{}}},
        {QStringLiteral("e"),
         QJsonObject{{QStringLiteral("y"), QJsonObject{}}, {QStringLiteral("z"), false}}},
        {QStringLiteral("f"), QString()}};
    for (const bool indentado : {false, true}) {
        SCOPED_TRACE(indentado);
        EscritorJson j(indentado);
        j.abreObjeto();
        j.chave(QLatin1StringView("a"));
        j.inteiro(1);
        j.chave(QLatin1StringView("b"));
        j.abreLista();
        j.fechaLista();
        j.chave(QLatin1StringView("c"));
        j.abreObjeto();
        j.fechaObjeto();
        j.chave(QLatin1StringView("d"));
        j.abreLista();
        j.inteiro(1);
        j.abreObjeto();
        j.chave(QLatin1StringView("x"));
        j.logico(true);
        j.fechaObjeto();
        j.abreLista();
        j.fechaLista();
        j.abreLista();
        j.inteiro(2);
        j.texto(u"s");
        j.fechaLista();
        j.abreObjeto();
        j.fechaObjeto();
        j.fechaLista();
        j.chave(QLatin1StringView("e"));
        j.abreObjeto();
        j.chave(QLatin1StringView("y"));
        j.abreObjeto();
        j.fechaObjeto();
        j.chave(QLatin1StringView("z"));
        j.logico(false);
        j.fechaObjeto();
        j.chave(QLatin1StringView("f"));
        j.texto(QStringView());
        j.fechaObjeto();
        EXPECT_EQ(j.resultado(), documento(esperado, indentado));
    }
}

namespace {

// What a journal's record holds for a command that took the state from `antes` to `depois` (both as the
// state file holds them): every field that changed, and of the totals and the documents their fields that
// changed; of a list ("itens", "pagamentos", "memoriaFiscal") the elements that changed, their places and its
// new length.
void mudancasDaLista(QJsonObject& o, const QString& nome, const QJsonArray& antes, const QJsonArray& depois) {
    QJsonArray elementos;
    QJsonArray indices;
    for (qsizetype k = 0; k < depois.size(); ++k)
        if (k >= antes.size() || antes[k] != depois[k]) {
            elementos.append(depois[k]);
            indices.append(k);
        }
    o[nome] = elementos;
    o[nome + QStringLiteral("Indices")] = indices;
    o[nome + QStringLiteral("Total")] = depois.size();
}

QJsonObject mudancas(const QJsonObject& antes, const QJsonObject& depois) {
    QJsonObject r;
    for (auto it = depois.begin(); it != depois.end(); ++it) {
        const QString& k = it.key();
        if (k == QLatin1String("versao") || k == QLatin1String("sequencia") || antes[k] == it.value())
            continue;
        if (k == QLatin1String("memoriaFiscal")) {
            mudancasDaLista(r, k, antes[k].toArray(), it.value().toArray());
        } else if (k == QLatin1String("documento") || k == QLatin1String("ultimoCupom") ||
                   k == QLatin1String("dia")) {
            const QJsonObject doc = it.value().toObject();
            const QJsonObject docAntes = antes[k].toObject();
            QJsonObject parte;
            for (auto campo = doc.begin(); campo != doc.end(); ++campo) {
                if (docAntes[campo.key()] == campo.value()) continue;
                if (campo.value().isArray())
                    mudancasDaLista(parte, campo.key(), docAntes[campo.key()].toArray(),
                                    campo.value().toArray());
                else
                    parte[campo.key()] = campo.value();
            }
            r[k] = parte;
        } else {
            r[k] = it.value();
        }
    }
    return r;
}

QJsonObject objeto(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

} // namespace

using EscritorJsonImpressoraTest = testsupport::RootTest;

// Through coupons with texts of every kind, large amounts, payments, cancellations, a day's reduction and
// the documents around them: each record appended is byte for byte the JSON document of what changed, the
// state written whole is the indented document of its object, and a new object reading the files holds the
// same items, totals and counters.
TEST_F(EscritorJsonImpressoraTest, FilesHoldTheBytesOfAJsonDocument) {
    ImpressoraEmulada ecf;
    const QString estranho = QStringLiteral("Ç\"\\/\tÃ\x01 😀 ") + QChar(0xd800) + QStringLiteral(" fim");
    const auto item = [&ecf](const QString& codigo, const QString& descricao, const char* aliquota,
                             Currency quantidade, Currency preco, Currency desconto = {},
                             bool percentual = false) {
        return [=, &ecf] {
            return ecf.vendeItem(
                {codigo, descricao, QLatin1String(aliquota), quantidade, preco, desconto, percentual});
        };
    };
    const std::function<ecf::Resultado()> comandos[] = {
        [&] { return ecf.programaAliquota(Currency::fromUnits(3), true); },
        [&] { return ecf.abreCupom(QStringLiteral("123.456.789-00")); },
        item(QStringLiteral("789"), QStringLiteral("AÇÚCAR CRISTAL 5 kg – ração ñ"), "01",
             Currency::fromUnits(2), Currency::fromCents(1999)),
        item(estranho, estranho, "T02", Currency::fromDouble(1.5), Currency::fromCents(333),
             Currency::fromUnits(10), true),
        item(QStringLiteral("1"), QStringLiteral("MÁQUINA"), "FF", Currency::fromUnits(3),
             Currency::fromUnits(900'000'000)),
        item(QStringLiteral("2"), QStringLiteral("ISENTO"), "II", Currency::fromUnits(1),
             Currency::fromCents(1)),
        [&] { return ecf.descontoItem(1, Currency::fromCents(250)); },
        [&] { return ecf.cancelaItem(4); },
        [&] { return ecf.acrescimoDesconto(false, true, Currency::fromUnits(5)); },
        [&] { return ecf.efetuaPagamento(QStringLiteral("Cartão Crédito"), Currency::fromUnits(100)); },
        [&] { return ecf.efetuaPagamento(QStringLiteral("Dinheiro"), Currency::fromUnits(3'000'000'000)); },
        [&] { return ecf.terminaFechamento(QStringLiteral("OBRIGADO \"VOLTE\"")); },
        [&] { return ecf.abreVinculado(QStringLiteral("Cartão Crédito"), Currency::fromUnits(100), {}); },
        [&] { return ecf.imprimeLinha(estranho); },
        [&] { return ecf.fechaRelatorio(); },
        [&] { return ecf.cancelaCupom(); },
        [&] { return ecf.suprimento(Currency::fromUnits(50), QStringLiteral("Dinheiro")); },
        [&] { return ecf.abreCupom(); },
        item(QStringLiteral("3"), QStringLiteral("SERVIÇO"), "S05", Currency::fromUnits(1),
             Currency::fromUnits(40)),
        [&] { return ecf.acrescimoDesconto(true, false, Currency::fromUnits(2)); },
        [&] { return ecf.efetuaPagamento(QStringLiteral("Vale – ç"), Currency::fromUnits(50)); },
        [&] { return ecf.terminaFechamento({}); },
        [&] { return ecf.acionaGaveta(); },
        [&] { return ecf.abreRecebimento(); },
        [&] { return ecf.registraRecebimento(QStringLiteral("01"), Currency::fromUnits(12)); },
        [&] { return ecf.sangria(Currency::fromUnits(20)); },
        [&] { return ecf.abreCupom(); },
        item(QStringLiteral("4"), QStringLiteral("ABERTO NA REDUÇÃO"), "01", Currency::fromUnits(1),
             Currency::fromUnits(8)),
        [&] { return ecf.reducaoZ(); },
    };
    int passo = 0;
    int registros = 0;
    for (const auto& comando : comandos) {
        SCOPED_TRACE(++passo);
        const QByteArray antes = ecf.conteudoEstado();
        const QByteArray base = le(ecf.arquivoEstado());
        const QByteArray diario = le(ecf.arquivoDiario());
        comando(); // some are refused by the state they meet: what is kept is checked all the same
        const QByteArray depois = ecf.conteudoEstado();
        EXPECT_EQ(depois, QJsonDocument::fromJson(depois).toJson(QJsonDocument::Indented));
        EXPECT_EQ(le(ecf.arquivoEstado()),
                  QJsonDocument::fromJson(le(ecf.arquivoEstado())).toJson(QJsonDocument::Indented));
        const QByteArray diarioDepois = le(ecf.arquivoDiario());
        // A record appended; the state written whole starts the journal again instead.
        if (le(ecf.arquivoEstado()) == base && diarioDepois.size() > diario.size()) {
            EXPECT_TRUE(diarioDepois.startsWith(diario));
            // <number> <length> <check> <record>
            QByteArray linha = diarioDepois.mid(diario.size()).chopped(1);
            for (int campo = 0; campo < 3; ++campo)
                linha = linha.mid(linha.indexOf(' ') + 1);
            EXPECT_EQ(linha,
                      QJsonDocument(mudancas(objeto(antes), objeto(depois))).toJson(QJsonDocument::Compact));
            ++registros;
        }
        ImpressoraEmulada lido;
        EXPECT_EQ(lido.itens(), ecf.itens());
        EXPECT_EQ(lido.totaisDia(), ecf.totaisDia());
        EXPECT_EQ(lido.aliquotas(), ecf.aliquotas());
        EXPECT_EQ(lido.formas(), ecf.formas());
        EXPECT_EQ(lido.grandeTotal(), ecf.grandeTotal());
        EXPECT_EQ(lido.coo(), ecf.coo());
        EXPECT_EQ(lido.ccf(), ecf.ccf());
        EXPECT_EQ(lido.cooDocumento(), ecf.cooDocumento());
        EXPECT_EQ(lido.subtotal(), ecf.subtotal());
        EXPECT_EQ(lido.pago(), ecf.pago());
        EXPECT_EQ(lido.memoriaFiscal().size(), ecf.memoriaFiscal().size());
        if (!ecf.memoriaFiscal().isEmpty()) {
            EXPECT_EQ(lido.memoriaFiscal().last().totais, ecf.memoriaFiscal().last().totais);
        }
    }
    EXPECT_GT(registros, 10);
    EXPECT_EQ(ecf.memoriaFiscal().size(), 1);
    EXPECT_TRUE(ecf.itens().isEmpty());
}

} // namespace unidade_escritorjsontest
