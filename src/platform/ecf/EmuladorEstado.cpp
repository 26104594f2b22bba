// The emulated printer's state file and its journal. The state file (amounts in integer ten-thousandths,
// dates "yyyy-MM-dd"):
// {
//   "versao": 4, "sequencia": 57, "coo": 123, "ccf": 100, "crz": 4, "gt": 1234500000, "moeda": "R$",
//   "horarioVerao": false, "dataMovimento": "2026-12-14", "diaEncerrado": "2026-12-13", "gaveta": 7,
//   "arredonda": false, "bobina": 20480, "impressao": "<the last printout's lines, each ended by CR LF>",
//   "aliquotas": [ {"tipo": "T", "taxa": 180000}, {"tipo": "", "taxa": 0}, ... 16 slots ],
//   "formas": ["Dinheiro", "Cartão"],
//   "dia": <totals>, "documento": <document>, "ultimoCupom": <document>,
//   "memoriaFiscal": [ {"crz", "data", "emissao", "cooInicial", "cooFinal", "gt", "totais": <totals>} ]
// }
// <totals>:   {"vendaBruta", "cancelamentos", "descontos", "acrescimos", "sangria", "suprimento",
//              "naoFiscal", "cupons", "cuponsCancelados", "cooInicial",
//              "porAliquota": {"T01": n, ...}, "porForma": {"Dinheiro": n, ...}}
// <document>: {"tipo": 0..4, "fase": 0..2, "coo", "acrescimo", "desconto",
//              "itens": [{"codigo", "descricao", "aliquota", "quantidade", "preco", "bruto", "desconto",
//                         "cancelado"}],
//              "pagamentos": [{"forma", "valor"}]}
// "sequencia" is the number of the last command it holds (5 writes, in the journal, only the fields of the
// totals and of a document that changed; 4 added "arredonda", "bobina" and "impressao"; 3 added "sequencia"
// and the journal; 2 added "ccf"). "bobina" is the paper roll's length in bytes once all the memory printed
// is on it.
//
// The journal (<port>.json.diario), one line per command kept since the state file was written whole:
//   <number> <length> <crc-32, 8 hex digits> <what changed, as one line of JSON>
// The number goes up by one per command; the length is the JSON's, the check covers the line but itself. What
// changed has the state file's fields, only those the command changed, and of "dia", "documento" and
// "ultimoCupom" only their fields that changed (a journal beside a state file of version 4 holds them whole,
// and is read the same way); of a list ("itens", "pagamentos", "memoriaFiscal") only the elements that
// changed, their places in "<list>Indices" and its new length in "<list>Total". Its first line, written with
// the state file, carries that file's number and no change. Lines of a number up to the state file's are in
// it already (a rewrite stopped before the journal was emptied). A last line cut short (a kill, a full disk)
// is a command that never happened: dropped, and cut off before the next line goes on.
#include "Emulador.h"

#include "EscritorJson.h"
#include "Portas.h"
#include "platform/win/DurableFile.h"
#include "platform/win/ErrosSistema.h"
#include "platform/win/FileStamp.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <optional>

namespace ecf {

using rtl::Currency;
using namespace Qt::StringLiterals;

namespace {

// 5 writes a record's totals and documents in part; 4 added the rounding mode and the roll; 3 added
// "sequencia" and the journal; 2 added "ccf"; a file of version 1 counts its coupons from the totals it
// keeps. A file before 3 knows no journal: the first command writes it whole again. One before 4 does not
// know its roll, which it then takes as it is. One of 4 goes on with its journal until the first command
// writes it whole, so that a build before this one refuses the files it cannot read by their version.
constexpr int kVersao = 5;

// Past this, the next command writes the state whole and empties the journal.
constexpr qint64 kDiarioMaximo = 256 * 1024;

// Beyond 2^53 a double no longer holds every integer exactly.
constexpr qint64 kInteiroExato = 9007199254740992LL;

// An amount is written as a double of its ten-thousandths, as the files always held it.
void quantia(EscritorJson& j, QLatin1StringView nome, Currency c) {
    j.chave(nome);
    j.numero(c.tenThousandths());
}

void inteiro(EscritorJson& j, QLatin1StringView nome, qint64 n) {
    j.chave(nome);
    j.inteiro(n);
}

QString data(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// A map's keys go in its own order, which is a JSON object's.
void mapa(EscritorJson& j, QLatin1StringView nome, const QMap<QString, Currency>& m) {
    j.chave(nome);
    j.abreObjeto();
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        j.chave(QStringView(it.key()));
        j.numero(it.value().tenThousandths());
    }
    j.fechaObjeto();
}

// Here and below, an object's keys in a JSON object's order. The totals whole (antes null), or only their
// fields that changed since antes.
void totais(EscritorJson& j, QLatin1StringView nome, const TotaisDia& t, const TotaisDia* antes = nullptr) {
    const auto muda = [&t, antes](auto campo) { return !antes || !(t.*campo == antes->*campo); };
    j.chave(nome);
    j.abreObjeto();
    if (muda(&TotaisDia::acrescimos)) quantia(j, "acrescimos"_L1, t.acrescimos);
    if (muda(&TotaisDia::cancelamentos)) quantia(j, "cancelamentos"_L1, t.cancelamentos);
    if (muda(&TotaisDia::cooInicial)) inteiro(j, "cooInicial"_L1, t.cooInicial);
    if (muda(&TotaisDia::cupons)) inteiro(j, "cupons"_L1, t.cupons);
    if (muda(&TotaisDia::cuponsCancelados)) inteiro(j, "cuponsCancelados"_L1, t.cuponsCancelados);
    if (muda(&TotaisDia::descontos)) quantia(j, "descontos"_L1, t.descontos);
    if (muda(&TotaisDia::naoFiscal)) quantia(j, "naoFiscal"_L1, t.naoFiscal);
    if (muda(&TotaisDia::porAliquota)) mapa(j, "porAliquota"_L1, t.porAliquota);
    if (muda(&TotaisDia::porForma)) mapa(j, "porForma"_L1, t.porForma);
    if (muda(&TotaisDia::sangria)) quantia(j, "sangria"_L1, t.sangria);
    if (muda(&TotaisDia::suprimento)) quantia(j, "suprimento"_L1, t.suprimento);
    if (muda(&TotaisDia::vendaBruta)) quantia(j, "vendaBruta"_L1, t.vendaBruta);
    j.fechaObjeto();
}

// Reads the state file's fields, each checked for its type and range: a counter the printer cannot trust is
// never taken as 0. The first field found wrong is kept (erro) and every later read is skipped.
class Leitor {
public:
    QString erro;

    bool ok() const { return erro.isEmpty(); }

    QJsonValue campo(const QJsonObject& o, const QString& nome, const QString& onde) {
        if (!ok()) return {};
        if (!o.contains(nome)) falha(onde + nome, QStringLiteral("ausente"));
        return o.value(nome);
    }
    qint64 inteiro(const QJsonObject& o, const QString& nome, const QString& onde = {}, qint64 minimo = 0,
                   qint64 maximo = std::numeric_limits<int>::max()) {
        return inteiro(campo(o, nome, onde), onde + nome, minimo, maximo);
    }
    qint64 inteiro(const QJsonValue& v, const QString& nome, qint64 minimo, qint64 maximo) {
        if (!ok()) return 0;
        const double d = v.toDouble();
        if (!v.isDouble() || std::trunc(d) != d || std::abs(d) > double(kInteiroExato) ||
            d < double(minimo) || d > double(maximo)) {
            falha(nome, QStringLiteral("não é um número inteiro válido"));
            return 0;
        }
        return qint64(d);
    }
    Currency quantia(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        return quantia(campo(o, nome, onde), onde + nome);
    }
    Currency quantia(const QJsonValue& v, const QString& nome) {
        return Currency::fromTenThousandths(inteiro(v, nome, -kInteiroExato, kInteiroExato));
    }
    QString texto(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        const QJsonValue v = campo(o, nome, onde);
        if (ok() && !v.isString()) falha(onde + nome, QStringLiteral("não é um texto"));
        return v.toString();
    }
    bool logico(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        const QJsonValue v = campo(o, nome, onde);
        if (ok() && !v.isBool()) falha(onde + nome, QStringLiteral("não é verdadeiro nem falso"));
        return v.toBool();
    }
    // "yyyy-MM-dd", or empty for none.
    QDate data(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        const QString t = texto(o, nome, onde);
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (ok() && !t.isEmpty() && !d.isValid()) falha(onde + nome, QStringLiteral("não é uma data"));
        return d;
    }
    QJsonObject objeto(const QJsonValue& v, const QString& nome) {
        if (ok() && !v.isObject()) falha(nome, QStringLiteral("não é um objeto"));
        return v.toObject();
    }
    QJsonObject objeto(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        return objeto(campo(o, nome, onde), onde + nome);
    }
    QJsonArray lista(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        const QJsonValue v = campo(o, nome, onde);
        if (ok() && !v.isArray()) falha(onde + nome, QStringLiteral("não é uma lista"));
        return v.toArray();
    }
    QMap<QString, Currency> mapa(const QJsonObject& o, const QString& nome, const QString& onde) {
        const QJsonObject m = objeto(o, nome, onde);
        QMap<QString, Currency> r;
        for (auto it = m.begin(); it != m.end() && ok(); ++it)
            r.insert(it.key(), quantia(it.value(), onde + nome + QLatin1Char('.') + it.key()));
        return r;
    }
    // Whole, or (sobre) the fields a record holds over the totals as they were.
    TotaisDia totais(const QJsonObject& pai, const QString& nome, const QString& onde = {},
                     const TotaisDia* sobre = nullptr) {
        const QJsonObject o = objeto(pai, nome, onde);
        const QString em = onde + nome + QLatin1Char('.');
        TotaisDia t = sobre ? *sobre : TotaisDia{};
        const auto tem = [&o, sobre](const char* k) { return !sobre || o.contains(QLatin1String(k)); };
        if (tem("vendaBruta")) t.vendaBruta = quantia(o, QStringLiteral("vendaBruta"), em);
        if (tem("cancelamentos")) t.cancelamentos = quantia(o, QStringLiteral("cancelamentos"), em);
        if (tem("descontos")) t.descontos = quantia(o, QStringLiteral("descontos"), em);
        if (tem("acrescimos")) t.acrescimos = quantia(o, QStringLiteral("acrescimos"), em);
        if (tem("sangria")) t.sangria = quantia(o, QStringLiteral("sangria"), em);
        if (tem("suprimento")) t.suprimento = quantia(o, QStringLiteral("suprimento"), em);
        if (tem("naoFiscal")) t.naoFiscal = quantia(o, QStringLiteral("naoFiscal"), em);
        if (tem("cupons")) t.cupons = int(inteiro(o, QStringLiteral("cupons"), em));
        if (tem("cuponsCancelados"))
            t.cuponsCancelados = int(inteiro(o, QStringLiteral("cuponsCancelados"), em));
        if (tem("cooInicial")) t.cooInicial = int(inteiro(o, QStringLiteral("cooInicial"), em));
        if (tem("porAliquota")) t.porAliquota = mapa(o, QStringLiteral("porAliquota"), em);
        if (tem("porForma")) t.porForma = mapa(o, QStringLiteral("porForma"), em);
        return t;
    }

    void falha(const QString& nome, const QString& porque) {
        if (ok()) erro = QStringLiteral("campo \"%1\" %2").arg(nome, porque);
    }
};

QString posicao(const QString& lista, qsizetype i) {
    return lista + QLatin1Char('[') + QString::number(i) + QStringLiteral("].");
}

// After a list's changed elements: their places ("<name>Indices") and the list's new length ("<name>Total").
// No sibling's key falls between the list's and these two.
void fechaMudancas(EscritorJson& j, QLatin1StringView nome, const qsizetype* indices, qsizetype n,
                   qsizetype total) {
    char chave[64];
    const qsizetype tamanho = qMin<qsizetype>(nome.size(), sizeof chave - 8);
    std::memcpy(chave, nome.data(), size_t(tamanho));
    std::memcpy(chave + tamanho, "Indices", 7);
    j.chave(QLatin1StringView(chave, tamanho + 7));
    j.abreLista();
    for (qsizetype k = 0; k < n; ++k)
        j.inteiro(indices[k]);
    j.fechaLista();
    std::memcpy(chave + tamanho, "Total", 5);
    inteiro(j, QLatin1StringView(chave, tamanho + 5), total);
}

// A list whole (antes null), or the elements that changed since `antes` with their places and new length.
template <typename T, typename Escreve>
void escreveLista(EscritorJson& j, QLatin1StringView nome, const QList<T>& lista, const QList<T>* antes,
                  Escreve escreve) {
    QVarLengthArray<qsizetype, 8> indices;
    j.chave(nome);
    j.abreLista();
    for (qsizetype k = 0; k < lista.size(); ++k)
        if (!antes || k >= antes->size() || !(lista[k] == (*antes)[k])) {
            escreve(j, lista[k]);
            indices.append(k);
        }
    j.fechaLista();
    if (antes) fechaMudancas(j, nome, indices.constData(), indices.size(), lista.size());
}

// The elements appended to a list that had `desde` of them, as escreveLista writes them.
template <typename T, typename Escreve>
void escreveAcrescidos(EscritorJson& j, QLatin1StringView nome, const QList<T>& lista, qsizetype desde,
                       Escreve escreve) {
    QVarLengthArray<qsizetype, 8> indices;
    j.chave(nome);
    j.abreLista();
    for (qsizetype k = desde; k < lista.size(); ++k) {
        escreve(j, lista[k]);
        indices.append(k);
    }
    j.fechaLista();
    fechaMudancas(j, nome, indices.constData(), indices.size(), lista.size());
}

// Reads what escreveLista wrote into *lista: whole, or over the list as it was.
template <typename T, typename Le>
void leLista(Leitor& l, const QJsonObject& o, const QString& nome, const QString& onde, QList<T>* lista,
             bool inteiro, Le le) {
    const QJsonArray elementos = l.lista(o, nome, onde);
    QJsonArray indices;
    qsizetype total = elementos.size();
    if (inteiro) {
        lista->clear();
    } else {
        indices = l.lista(o, nome + QStringLiteral("Indices"), onde);
        total = qsizetype(l.inteiro(o, nome + QStringLiteral("Total"), onde));
        if (l.ok() && indices.size() != elementos.size())
            l.falha(onde + nome + QStringLiteral("Indices"), QStringLiteral("não acompanha a lista"));
        if (lista->size() > total) lista->resize(total);
    }
    for (qsizetype k = 0; k < elementos.size() && l.ok(); ++k) {
        const QString em = posicao(onde + nome, k);
        // An element replaces one the list has or comes right after its last one.
        const qsizetype i =
            inteiro ? k : qsizetype(l.inteiro(indices[k], em + QStringLiteral("indice"), 0, lista->size()));
        const T t = le(l, l.objeto(elementos[k], em.chopped(1)), em);
        if (!l.ok()) return;
        if (i < lista->size())
            (*lista)[i] = t;
        else
            lista->append(t);
    }
    if (l.ok() && lista->size() != total)
        l.falha(onde + nome + QStringLiteral("Total"), QStringLiteral("não confere com a lista"));
}

void registroZ(EscritorJson& j, const RegistroZ& z) {
    j.abreObjeto();
    inteiro(j, "cooFinal"_L1, z.cooFinal);
    inteiro(j, "cooInicial"_L1, z.cooInicial);
    inteiro(j, "crz"_L1, z.crz);
    j.chave("data"_L1);
    j.texto(data(z.data));
    j.chave("emissao"_L1);
    j.texto(z.emissao.toString(Qt::ISODate));
    quantia(j, "gt"_L1, z.grandeTotal);
    totais(j, "totais"_L1, z.totais);
    j.fechaObjeto();
}

RegistroZ leRegistroZ(Leitor& l, const QJsonObject& z, const QString& onde) {
    RegistroZ r;
    r.crz = int(l.inteiro(z, QStringLiteral("crz"), onde));
    r.data = l.data(z, QStringLiteral("data"), onde);
    const QString emissao = l.texto(z, QStringLiteral("emissao"), onde);
    r.emissao = QDateTime::fromString(emissao, Qt::ISODate);
    if (l.ok() && !r.emissao.isValid())
        l.falha(onde + QStringLiteral("emissao"), QStringLiteral("não é uma data e hora"));
    r.cooInicial = int(l.inteiro(z, QStringLiteral("cooInicial"), onde));
    r.cooFinal = int(l.inteiro(z, QStringLiteral("cooFinal"), onde));
    r.grandeTotal = l.quantia(z, QStringLiteral("gt"), onde);
    r.totais = l.totais(z, QStringLiteral("totais"), onde);
    return r;
}

void item(EscritorJson& j, const ItemVendido& i) {
    j.abreObjeto();
    j.chave("aliquota"_L1);
    j.texto(i.aliquota);
    quantia(j, "bruto"_L1, i.bruto);
    j.chave("cancelado"_L1);
    j.logico(i.cancelado);
    j.chave("codigo"_L1);
    j.texto(i.codigo);
    quantia(j, "desconto"_L1, i.desconto);
    j.chave("descricao"_L1);
    j.texto(i.descricao);
    quantia(j, "preco"_L1, i.preco);
    quantia(j, "quantidade"_L1, i.quantidade);
    j.fechaObjeto();
}

ItemVendido leItem(Leitor& l, const QJsonObject& io, const QString& onde) {
    ItemVendido i;
    i.codigo = l.texto(io, QStringLiteral("codigo"), onde);
    i.descricao = l.texto(io, QStringLiteral("descricao"), onde);
    i.aliquota = l.texto(io, QStringLiteral("aliquota"), onde);
    i.quantidade = l.quantia(io, QStringLiteral("quantidade"), onde);
    i.preco = l.quantia(io, QStringLiteral("preco"), onde);
    i.bruto = l.quantia(io, QStringLiteral("bruto"), onde);
    i.desconto = l.quantia(io, QStringLiteral("desconto"), onde);
    i.cancelado = l.logico(io, QStringLiteral("cancelado"), onde);
    return i;
}

void pagamento(EscritorJson& j, const Pagamento& p) {
    j.abreObjeto();
    j.chave("forma"_L1);
    j.texto(p.forma);
    quantia(j, "valor"_L1, p.valor);
    j.fechaObjeto();
}

Pagamento lePagamento(Leitor& l, const QJsonObject& po, const QString& onde) {
    const QString forma = l.texto(po, QStringLiteral("forma"), onde);
    return {forma, l.quantia(po, QStringLiteral("valor"), onde)};
}

// The printer's document as JSON, whole or as what changed since `antes`; templates, so that the private
// struct is never named here.
struct DocJson {
    // Whole (antes null), or only the fields that changed since antes; itensAntes >= 0: items were only
    // appended to the first itensAntes, which antes does not hold.
    template <typename Doc>
    static void escreve(EscritorJson& j, QLatin1StringView nome, const Doc& d, const Doc* antes,
                        qsizetype itensAntes = -1) {
        const auto muda = [&d, antes](auto campo) { return !antes || !(d.*campo == antes->*campo); };
        j.chave(nome);
        j.abreObjeto();
        if (muda(&Doc::acrescimo)) quantia(j, "acrescimo"_L1, d.acrescimo);
        if (muda(&Doc::coo)) inteiro(j, "coo"_L1, d.coo);
        if (muda(&Doc::desconto)) quantia(j, "desconto"_L1, d.desconto);
        if (muda(&Doc::fase)) inteiro(j, "fase"_L1, int(d.fase));
        if (antes && itensAntes >= 0)
            escreveAcrescidos(j, "itens"_L1, d.itens, itensAntes, item);
        else if (muda(&Doc::itens))
            escreveLista(j, "itens"_L1, d.itens, antes ? &antes->itens : nullptr, item);
        if (muda(&Doc::pagamentos))
            escreveLista(j, "pagamentos"_L1, d.pagamentos, antes ? &antes->pagamentos : nullptr, pagamento);
        if (muda(&Doc::tipo)) inteiro(j, "tipo"_L1, int(d.tipo));
        j.fechaObjeto();
    }

    // Whole (inteiro), or the fields a record holds over the document as it was.
    template <typename Doc>
    static void le(Leitor& l, const QJsonObject& pai, const QString& nome, Doc* d, bool inteiro) {
        const QJsonObject o = l.objeto(pai, nome);
        const QString em = nome + QLatin1Char('.');
        const auto tem = [&o, inteiro](const char* k) { return inteiro || o.contains(QLatin1String(k)); };
        if (tem("tipo"))
            d->tipo = Documento(l.inteiro(o, QStringLiteral("tipo"), em, 0, int(Documento::Gerencial)));
        if (tem("fase")) d->fase = Fase(l.inteiro(o, QStringLiteral("fase"), em, 0, int(Fase::Pagando)));
        if (tem("coo")) d->coo = int(l.inteiro(o, QStringLiteral("coo"), em));
        if (tem("acrescimo")) d->acrescimo = l.quantia(o, QStringLiteral("acrescimo"), em);
        if (tem("desconto")) d->desconto = l.quantia(o, QStringLiteral("desconto"), em);
        if (tem("itens")) leLista(l, o, QStringLiteral("itens"), em, &d->itens, inteiro, leItem);
        if (tem("pagamentos"))
            leLista(l, o, QStringLiteral("pagamentos"), em, &d->pagamentos, inteiro, lePagamento);
    }
};

// ---- the journal's lines

quint32 crc(const char* cabeca, qsizetype tamanhoCabeca, const char* dados, qsizetype tamanho) {
    uLong c = crc32(0L, reinterpret_cast<const Bytef*>(cabeca), uInt(tamanhoCabeca));
    return quint32(crc32(c, reinterpret_cast<const Bytef*>(dados), uInt(tamanho)));
}

QByteArray linhaDiario(qint64 seq, const QByteArray& dados) {
    char cabeca[48];
    char* p = std::to_chars(cabeca, cabeca + 20, seq).ptr;
    *p++ = ' ';
    p = std::to_chars(p, p + 20, dados.size()).ptr;
    *p++ = ' ';
    const qsizetype n = p - cabeca;
    quint32 c = crc(cabeca, n, dados.constData(), dados.size());
    QByteArray linha(n + 9 + dados.size() + 1, Qt::Uninitialized);
    char* q = linha.data();
    std::memcpy(q, cabeca, size_t(n));
    q += n;
    static constexpr char hex[] = "0123456789abcdef";
    for (int k = 7; k >= 0; --k, c >>= 4)
        q[k] = hex[c & 0xf];
    q += 8;
    *q++ = ' ';
    std::memcpy(q, dados.constData(), size_t(dados.size()));
    q[dados.size()] = '\n';
    return linha;
}

struct RegistroDiario {
    qint64 seq = 0;
    QByteArray dados;
    qint64 inicio = 0; // where its line starts in the journal
    qint64 fim = 0;    // and where it ends
};

// One whole line (without its end), or false when it is not a record as written.
bool leLinhaDiario(const QByteArray& bytes, qsizetype de, qsizetype ate, RegistroDiario* r) {
    const qsizetype a = bytes.indexOf(' ', de);
    const qsizetype b = a < 0 || a >= ate ? -1 : bytes.indexOf(' ', a + 1);
    if (a <= de || b <= a + 1 || b + 10 > ate || bytes[b + 9] != ' ') return false;
    bool okSeq = false;
    bool okTamanho = false;
    bool okCrc = false;
    const qint64 seq = bytes.mid(de, a - de).toLongLong(&okSeq);
    const qint64 tamanho = bytes.mid(a + 1, b - a - 1).toLongLong(&okTamanho);
    const quint32 esperado = bytes.mid(b + 1, 8).toUInt(&okCrc, 16);
    const qsizetype dados = b + 10;
    if (!okSeq || !okTamanho || !okCrc || seq < 0 || tamanho != ate - dados ||
        crc(bytes.constData() + de, b + 1 - de, bytes.constData() + dados, tamanho) != esperado)
        return false;
    r->seq = seq;
    r->dados = bytes.mid(dados, tamanho);
    return true;
}

struct Diario {
    QList<RegistroDiario> registros;
    qint64 valido = 0; // up to the last whole record
    QString erro;
};

// The records of a piece of the journal that starts at `inicio` in the file. A last line cut short, or whose
// check fails, is a command that never happened; a bad line before another one is damage.
Diario separaDiario(const QByteArray& bytes, qint64 inicio) {
    Diario d;
    d.valido = inicio;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype fim = bytes.indexOf('\n', pos);
        RegistroDiario r;
        if (fim < 0 || !leLinhaDiario(bytes, pos, fim, &r)) {
            if (fim >= 0 && fim + 1 < bytes.size())
                d.erro = QStringLiteral("registro danificado na posição %1 do diário").arg(inicio + pos);
            return d;
        }
        r.inicio = inicio + pos;
        r.fim = d.valido = inicio + fim + 1;
        d.registros << r;
        pos = fim + 1;
    }
    return d;
}

// Appends without a sync: what the next record's sync keeps, or loses with no harm.
bool acrescentaSemSync(const QString& arquivo, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

bool corta(const QString& arquivo, qint64 tamanho, QString* porque) {
    if (::truncate(QFile::encodeName(arquivo).constData(), tamanho) == 0) return true;
    if (porque) *porque = win::TextoDoErroDoSistema(errno);
    return false;
}

} // namespace

struct ImpressoraEmulada::Leitura {
    Estado e;
    Arquivos arq;
    bool existe = true; // the state file is there
    QString erro;       // why the files hold no state
    QString arquivo;    // the damaged one
    QByteArray conteudo;
    bool lido = true; // it could be read
};

// Written as a QJsonDocument writes the same object (indented whole, compact as a record), its keys in the
// order it keeps them; the files hold these bytes.
QByteArray ImpressoraEmulada::paraJson(const Estado& e, const Estado* antes, qint64 seq,
                                       qsizetype itensAntes) {
    const auto muda = [&e, antes](auto campo) { return !antes || !(e.*campo == antes->*campo); };
    EscritorJson j(!antes);
    j.abreObjeto();
    if (muda(&Estado::aliquotas)) {
        j.chave("aliquotas"_L1);
        j.abreLista();
        for (const Aliquota& a : e.aliquotas) {
            j.abreObjeto();
            quantia(j, "taxa"_L1, a.taxa);
            j.chave("tipo"_L1);
            j.texto(a.vazia() ? QStringView() : QStringView(&a.tipo, 1));
            j.fechaObjeto();
        }
        j.fechaLista();
    }
    if (muda(&Estado::arredonda)) {
        j.chave("arredonda"_L1);
        j.logico(e.arredonda);
    }
    if (muda(&Estado::bobina)) inteiro(j, "bobina"_L1, e.bobina);
    if (muda(&Estado::ccf)) inteiro(j, "ccf"_L1, e.ccf);
    if (muda(&Estado::coo)) inteiro(j, "coo"_L1, e.coo);
    if (muda(&Estado::crz)) inteiro(j, "crz"_L1, e.crz);
    if (muda(&Estado::dataMovimento)) {
        j.chave("dataMovimento"_L1);
        j.texto(data(e.dataMovimento));
    }
    if (muda(&Estado::dia)) totais(j, "dia"_L1, e.dia, antes ? &antes->dia : nullptr);
    if (muda(&Estado::diaEncerrado)) {
        j.chave("diaEncerrado"_L1);
        j.texto(data(e.diaEncerrado));
    }
    if (muda(&Estado::doc))
        DocJson::escreve(j, "documento"_L1, e.doc, antes ? &antes->doc : nullptr, itensAntes);
    if (muda(&Estado::formas)) {
        j.chave("formas"_L1);
        j.abreLista();
        for (const QString& f : e.formas)
            j.texto(f);
        j.fechaLista();
    }
    if (muda(&Estado::gaveta)) inteiro(j, "gaveta"_L1, e.gaveta);
    if (muda(&Estado::gt)) quantia(j, "gt"_L1, e.gt);
    if (muda(&Estado::horarioVerao)) {
        j.chave("horarioVerao"_L1);
        j.logico(e.horarioVerao);
    }
    if (muda(&Estado::impressao)) {
        j.chave("impressao"_L1);
        j.texto(e.impressao);
    }
    if (muda(&Estado::memoria))
        escreveLista(j, "memoriaFiscal"_L1, e.memoria, antes ? &antes->memoria : nullptr, registroZ);
    if (muda(&Estado::moeda)) {
        j.chave("moeda"_L1);
        j.texto(e.moeda);
    }
    if (!antes) {
        j.chave("sequencia"_L1);
        j.numero(seq);
    }
    if (muda(&Estado::ultimoCupom))
        DocJson::escreve(j, "ultimoCupom"_L1, e.ultimoCupom, antes ? &antes->ultimoCupom : nullptr);
    if (!antes) inteiro(j, "versao"_L1, kVersao);
    j.fechaObjeto();
    return j.resultado();
}

QByteArray ImpressoraEmulada::conteudoEstado() const {
    return paraJson(e_, nullptr, arq_.seq);
}

ImpressoraEmulada::Estado ImpressoraEmulada::estadoNovo() {
    // A new printer: factory tax rates, cash as the first payment form.
    Estado novo;
    novo.aliquotas = QList<Aliquota>(16);
    novo.aliquotas[0] = {QLatin1Char('T'), Currency::fromUnits(18)};
    novo.aliquotas[1] = {QLatin1Char('T'), Currency::fromUnits(12)};
    novo.aliquotas[2] = {QLatin1Char('T'), Currency::fromUnits(7)};
    novo.aliquotas[3] = {QLatin1Char('T'), Currency::fromUnits(25)};
    novo.aliquotas[4] = {QLatin1Char('S'), Currency::fromUnits(5)};
    novo.formas = QStringList{QStringLiteral("Dinheiro")};
    return novo;
}

QString ImpressoraEmulada::deJson(const QByteArray& conteudo, Estado* estado, bool inteiro, qint64* seq,
                                  int* versaoLida) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &pe);
    if (pe.error != QJsonParseError::NoError)
        return QStringLiteral("%1 na posição %2").arg(pe.errorString()).arg(pe.offset);
    if (!doc.isObject()) return QStringLiteral("não é um objeto");
    const QJsonObject o = doc.object();
    Leitor l;
    Estado e = inteiro ? estadoNovo() : *estado;
    qint64 versao = kVersao;
    if (inteiro) {
        versao = l.inteiro(o, QStringLiteral("versao"), {}, 0, 1000);
        if (l.ok() && (versao < 1 || versao > kVersao)) return QStringLiteral("versão desconhecida");
        *seq = versao >= 3 ? l.inteiro(o, QStringLiteral("sequencia"), {}, 0, kInteiroExato) : 0;
    }
    // A record holds only what changed; a whole state, every field.
    const auto tem = [&o, inteiro](const char* nome) { return inteiro || o.contains(QLatin1String(nome)); };
    if (tem("coo")) e.coo = int(l.inteiro(o, QStringLiteral("coo")));
    if (versao >= 2 && tem("ccf")) e.ccf = int(l.inteiro(o, QStringLiteral("ccf")));
    if (tem("crz")) e.crz = int(l.inteiro(o, QStringLiteral("crz")));
    if (tem("gt")) e.gt = l.quantia(o, QStringLiteral("gt"));
    if (tem("moeda")) e.moeda = l.texto(o, QStringLiteral("moeda"));
    if (tem("horarioVerao")) e.horarioVerao = l.logico(o, QStringLiteral("horarioVerao"));
    if (tem("dataMovimento")) e.dataMovimento = l.data(o, QStringLiteral("dataMovimento"));
    if (tem("diaEncerrado")) e.diaEncerrado = l.data(o, QStringLiteral("diaEncerrado"));
    if (tem("gaveta")) e.gaveta = int(l.inteiro(o, QStringLiteral("gaveta")));
    if (versao >= 4) {
        if (tem("arredonda")) e.arredonda = l.logico(o, QStringLiteral("arredonda"));
        if (tem("bobina")) e.bobina = l.inteiro(o, QStringLiteral("bobina"), {}, 0, kInteiroExato);
        if (tem("impressao")) e.impressao = l.texto(o, QStringLiteral("impressao"));
    } else {
        e.bobina = -1;
    }
    if (tem("aliquotas")) {
        const QJsonArray aliquotas = l.lista(o, QStringLiteral("aliquotas"));
        if (l.ok() && aliquotas.size() != 16) return QStringLiteral("tabela de alíquotas incompleta");
        for (int k = 0; k < 16 && l.ok(); ++k) {
            const QString onde = posicao(QStringLiteral("aliquotas"), k);
            const QJsonObject a = l.objeto(aliquotas[k], onde.chopped(1));
            const QString tipo = l.texto(a, QStringLiteral("tipo"), onde);
            const Currency taxa = l.quantia(a, QStringLiteral("taxa"), onde);
            if (l.ok() && !tipo.isEmpty() && tipo != QLatin1String("T") && tipo != QLatin1String("S"))
                return QStringLiteral("campo \"%1tipo\" não é T nem S").arg(onde);
            e.aliquotas[k] = {tipo.isEmpty() ? QChar() : tipo[0], taxa};
        }
    }
    if (tem("formas")) {
        e.formas.clear();
        const QJsonArray formas = l.lista(o, QStringLiteral("formas"));
        for (qsizetype k = 0; k < formas.size() && l.ok(); ++k) {
            if (!formas[k].isString())
                return QStringLiteral("campo \"%1\" não é um texto")
                    .arg(posicao(QStringLiteral("formas"), k).chopped(1));
            e.formas << formas[k].toString();
        }
    }
    if (tem("dia")) e.dia = l.totais(o, QStringLiteral("dia"), {}, inteiro ? nullptr : &e.dia);
    if (tem("documento")) DocJson::le(l, o, QStringLiteral("documento"), &e.doc, inteiro);
    if (tem("ultimoCupom")) DocJson::le(l, o, QStringLiteral("ultimoCupom"), &e.ultimoCupom, inteiro);
    if (tem("memoriaFiscal"))
        leLista(l, o, QStringLiteral("memoriaFiscal"), {}, &e.memoria, inteiro, leRegistroZ);
    if (!l.ok()) return l.erro;
    if (versao == 1) {
        e.ccf = e.dia.cupons + e.dia.cuponsCancelados + (e.doc.tipo == Documento::Cupom ? 1 : 0);
        for (const RegistroZ& z : e.memoria)
            e.ccf += z.totais.cupons + z.totais.cuponsCancelados;
    }
    *estado = e;
    if (versaoLida) *versaoLida = int(versao);
    return {};
}

// Both files as they are now. Read without the lock (a query), another process may write them meanwhile: the
// state file replaced under the reading is read again, and a journal read half-way has its last record cut
// short at worst.
ImpressoraEmulada::Leitura ImpressoraEmulada::leArquivos() const {
    const QString& arquivo = cam_.estado;
    const QString& arquivoJ = cam_.diario;
    Leitura r;
    QByteArray diario;
    bool diarioLido = true;
    QString erroDiario;
    for (int tentativa = 0;; ++tentativa) {
        r = Leitura{};
        r.arq.idBase = win::FileStamp::of(arquivo);
        QFile base(arquivo);
        if (!base.exists()) {
            r.existe = false;
            return r;
        }
        r.lido = base.open(QIODevice::ReadOnly);
        if (r.lido)
            r.conteudo = base.readAll();
        else
            r.erro = base.errorString();
        r.arq.idDiario = win::FileStamp::of(arquivoJ);
        QFile d(arquivoJ);
        diario.clear();
        diarioLido = !d.exists() || d.open(QIODevice::ReadOnly);
        if (d.isOpen()) diario = d.readAll();
        erroDiario = diarioLido ? QString() : d.errorString();
        if (tentativa >= 20 || win::FileStamp::of(arquivo) == r.arq.idBase) break;
    }
    r.arquivo = arquivo;
    if (!r.lido) return r;
    int versao = 0;
    qint64 seqBase = 0;
    r.erro = deJson(r.conteudo, &r.e, true, &seqBase, &versao);
    r.arq.seq = seqBase;
    if (!r.erro.isEmpty() || versao < 3) return r;
    r.arq.base = true;
    r.arq.anterior = versao < kVersao;

    // The journal: its damage is told about it, with its own copy.
    r.arquivo = arquivoJ;
    r.conteudo = diario;
    r.lido = diarioLido;
    if (!diarioLido) {
        r.erro = erroDiario;
        return r;
    }
    const Diario d = separaDiario(diario, 0);
    r.erro = d.erro;
    if (!r.erro.isEmpty()) return r;
    r.arq.lido = d.valido;
    r.arq.tamanho = diario.size();
    if (d.registros.isEmpty()) return r;
    const RegistroDiario& ultimo = d.registros.last();
    r.arq.ultima = diario.mid(ultimo.inicio, ultimo.fim - ultimo.inicio);
    for (qsizetype k = 1; k < d.registros.size(); ++k)
        if (d.registros[k].seq != d.registros[k - 1].seq + 1) {
            r.erro = QStringLiteral("registro %1 do diário depois do registro %2")
                         .arg(d.registros[k].seq)
                         .arg(d.registros[k - 1].seq);
            return r;
        }
    if (ultimo.seq <= seqBase) {
        r.arq.velho = true;
        return r;
    }
    const qint64 primeiro = d.registros.first().seq;
    if (primeiro != seqBase && primeiro != seqBase + 1) {
        r.erro = QStringLiteral("o diário começa no registro %1 e não segue o estado gravado no registro %2")
                     .arg(primeiro)
                     .arg(seqBase);
        return r;
    }
    for (const RegistroDiario& reg : d.registros) {
        if (reg.seq <= seqBase) continue;
        r.erro = deJson(reg.dados, &r.e, false, nullptr, nullptr);
        if (!r.erro.isEmpty()) {
            r.erro = QStringLiteral("registro %1 do diário: %2").arg(reg.seq).arg(r.erro);
            return r;
        }
    }
    r.arq.seq = ultimo.seq;
    return r;
}

int ImpressoraEmulada::continuaDiario(const QString& diario, const std::optional<win::FileStamp>& idDiario) {
    if (!arq_.base || arq_.velho) return -1;
    QFile f(diario);
    // Read again from the last record this object holds: it must still be there as it was.
    const qint64 inicio = arq_.lido - arq_.ultima.size();
    if (!f.open(QIODevice::ReadOnly) || f.size() < arq_.lido || !f.seek(inicio)) return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith(arq_.ultima)) return -1;
    const Diario d = separaDiario(bytes.mid(arq_.ultima.size()), arq_.lido);
    if (!d.erro.isEmpty()) return -1;
    Estado e = e_;
    qint64 seq = arq_.seq;
    for (const RegistroDiario& r : d.registros) {
        if (r.seq != seq + 1 || !deJson(r.dados, &e, false, nullptr, nullptr).isEmpty()) return -1;
        seq = r.seq;
    }
    arq_.idDiario = idDiario;
    arq_.tamanho = inicio + bytes.size();
    if (d.registros.isEmpty()) return 0;
    const RegistroDiario& ultimo = d.registros.last();
    arq_.ultima = bytes.mid(ultimo.inicio - inicio, ultimo.fim - ultimo.inicio);
    arq_.lido = d.valido;
    arq_.seq = seq;
    e_ = e;
    return 1;
}

void ImpressoraEmulada::carrega() {
    e_ = estadoNovo();
    const ConfiguracaoPorta porta = configuracaoPorta(porta_);
    arredondaPorta_ = porta.arredondamentoDado ? std::optional<bool>(porta.arredonda) : std::nullopt;
    sincroniza();
    // Started again after a kill or a full disk: the roll gets what the memory printed and it lacks.
    if (erroCarga_.isEmpty() && trava()) {
        acompanhaArquivos();
        QString porque;
        if (erroCarga_.isEmpty() && !completaBobina(&porque))
            avisa(QStringLiteral("Não foi possível imprimir na bobina da impressora fiscal %1: %2.")
                      .arg(cam_.bobina, porque));
        destrava();
    }
}

// A state file or journal that cannot be read is never taken for a new printer: a fiscal printer never
// forgets its counters. Its content is copied aside for a person to look at, the file itself stays where it
// is, and every command is refused until it is mended or removed by hand.
void ImpressoraEmulada::guardaIlegivel(const QString& arquivo, const QString& erro,
                                       const QByteArray& conteudo, bool lido) {
    QString aparte;
    const QString base = arquivo + QStringLiteral(".corrompido");
    for (int n = 1; n < 1000 && aparte.isEmpty(); ++n) {
        const QString nome = n == 1 ? base : base + QLatin1Char('.') + QString::number(n);
        QFile existente(nome);
        if (existente.exists()) {
            // The same damage seen again keeps its one copy.
            if (lido && existente.open(QIODevice::ReadOnly) && existente.readAll() == conteudo) aparte = nome;
            continue;
        }
        bool copiado = false;
        if (lido) {
            copiado = win::writeFileDurably(nome, conteudo);
        } else {
            copiado = QFile::copy(arquivo, nome);
        }
        if (copiado) aparte = nome;
        break;
    }
    const QString copia = aparte.isEmpty() ? QStringLiteral("não foi possível guardar uma cópia dele")
                                           : QStringLiteral("uma cópia dele foi guardada em %1").arg(aparte);
    erroCarga_ = QStringLiteral("O arquivo de estado da impressora fiscal %1 está danificado (%2); %3. A "
                                "impressora recusa todos os comandos até que o arquivo seja corrigido ou "
                                "removido.")
                     .arg(arquivo, erro, copia);
}

// Nothing of the files is known any more but the number of the last command: the next one writes the state
// whole.
void ImpressoraEmulada::esquece() {
    const qint64 seq = arq_.seq;
    arq_ = {};
    arq_.seq = seq;
}

bool ImpressoraEmulada::sincroniza() {
    achaCaminhos();
    return acompanhaArquivos();
}

bool ImpressoraEmulada::acompanhaArquivos() {
    // Unchanged since this object read or wrote them: nothing to read. Only the journal changed: its new
    // records. Damaged files are read every time.
    if (erroCarga_.isEmpty() && arq_.idBase && win::FileStamp::ofEncoded(cam_.estadoNoDisco) == arq_.idBase) {
        const QString& diario = cam_.diario;
        const std::optional<win::FileStamp> idDiario = win::FileStamp::ofEncoded(cam_.diarioNoDisco);
        if (idDiario == arq_.idDiario) return false;
        const int lidos = continuaDiario(diario, idDiario);
        if (lidos >= 0) return lidos > 0;
    }
    Leitura l = leArquivos();
    // Damage seen without the lock may be another process's rewrite under the reading: read again under it.
    if (!l.erro.isEmpty() && !travado() && trava()) {
        l = leArquivos();
        destrava();
    }
    if (!l.existe) {
        // Under a sound object, its state is written again, whole, by its next command. A damaged file
        // removed by hand: the person chose to start the printer as new.
        esquece();
        if (erroCarga_.isEmpty()) return false;
        erroCarga_.clear();
        danificado_.clear();
        e_ = estadoNovo();
        return true;
    }
    if (!l.erro.isEmpty()) {
        // The same damage seen again is told as before, its copy kept once.
        if (erroCarga_.isEmpty() || !l.lido || l.conteudo != danificado_)
            guardaIlegivel(l.arquivo, l.erro, l.conteudo, l.lido);
        danificado_ = l.conteudo;
        esquece();
        return false;
    }
    const bool mudou = !erroCarga_.isEmpty() || l.arq.seq != arq_.seq || !(l.e == e_);
    e_ = l.e;
    arq_ = l.arq;
    erroCarga_.clear();
    danificado_.clear();
    return mudou;
}

// What the command changed, appended to the journal with one sync; the state whole when a document ended (or
// the journal grew long, or there is no state file of this version to go on from).
bool ImpressoraEmulada::salva() {
    if (e_ == antes_) return true; // printed only: nothing to keep
    const qint64 seq = arq_.seq + 1;
    const bool documentoEncerrado =
        e_.doc.tipo == Documento::Nenhum && (antes_.doc.tipo != Documento::Nenhum || e_.coo != antes_.coo);
    QString porque;
    QString arquivo = cam_.diario;
    bool gravado = false;
    if (!arq_.base || arq_.velho || arq_.anterior || documentoEncerrado || arq_.lido >= kDiarioMaximo) {
        arquivo = cam_.estado;
        gravado = salvaInteiro(seq, &porque);
    } else if (arq_.tamanho == arq_.lido || corta(arquivo, arq_.lido, &porque)) {
        // The look at the journal this command took under its lock holds while nothing was cut off since.
        const bool visto = arq_.tamanho == arq_.lido && arq_.idDiario && arq_.idDiario->size == arq_.lido;
        // A record cut short by a kill was cut off above: the next one goes right after the last whole one.
        arq_.tamanho = arq_.lido;
        const QByteArray linha = linhaDiario(seq, paraJson(e_, &antes_, seq, itensAntes_));
        gravado = diario_->append(arquivo, linha, &porque, true, visto ? &*arq_.idDiario : nullptr);
        if (gravado) {
            arq_.seq = seq;
            arq_.lido += linha.size();
            arq_.tamanho = arq_.lido;
            arq_.ultima = linha;
        }
        // The file just appended to, under the lock: its name still leads to it.
        arq_.idDiario = gravado ? diario_->stamp() : std::nullopt;
    }
    if (!gravado)
        avisa(QStringLiteral("Não foi possível gravar o estado da impressora fiscal em %1: %2. O comando não "
                             "foi feito.")
                  .arg(arquivo, porque));
    return gravado;
}

bool ImpressoraEmulada::salvaInteiro(qint64 seq, QString* porque) {
    win::ensureFolder(QFileInfo(cam_.estado).absolutePath());
    const QString& diario = cam_.diario;
    // A journal this object did not read goes before a state file it would not follow.
    if (!arq_.base && QFileInfo::exists(diario) && !corta(diario, 0, porque)) return false;
    // Its data synced before the rename, not its folder after: one sync, and a kill or a crash at any point
    // leaves the state before or after the command, whole.
    if (!win::writeFileDurably(cam_.estado, paraJson(e_, nullptr, seq), porque, win::Sync::FileOnly))
        return false;
    arq_ = {};
    arq_.idBase = win::FileStamp::of(cam_.estado);
    arq_.seq = seq;
    arq_.base = true;
    // The journal starts again with the state file's number. Until the next record syncs it, whatever it
    // holds is older than the state file or cut short; a new one is synced now, its folder too.
    const QByteArray marca = linhaDiario(seq, QByteArrayLiteral("{}"));
    const bool recomecado = QFileInfo::exists(diario)
                                ? corta(diario, 0, nullptr) && acrescentaSemSync(diario, marca)
                                : diario_->append(diario, marca);
    if (recomecado) {
        arq_.lido = arq_.tamanho = marca.size();
        arq_.ultima = marca;
    } else {
        arq_.velho = true; // the next command writes the state whole again
    }
    arq_.idDiario = win::FileStamp::of(diario);
    return true;
}

} // namespace ecf
