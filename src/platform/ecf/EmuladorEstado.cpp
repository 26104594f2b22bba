// The emulated printer's state file. Layout (amounts in integer ten-thousandths, dates "yyyy-MM-dd"):
// {
//   "versao": 2, "coo": 123, "ccf": 100, "crz": 4, "gt": 1234500000, "moeda": "R$", "horarioVerao": false,
//   "dataMovimento": "2026-12-14", "diaEncerrado": "2026-12-13", "gaveta": 7,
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
#include "Emulador.h"

#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace ecf {

using rtl::Currency;

namespace {

// What tells one version of a file from another without reading it: a new file (renamed into place) is a
// new inode, a change in place moves its size or its times.
QByteArray identidadeDe(const QString& arquivo) {
    struct stat st {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    const qint64 campos[] = {qint64(st.st_dev),         qint64(st.st_ino),          qint64(st.st_size),
                             qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
                             qint64(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(campos), sizeof campos);
}

// 2 added "ccf"; a file of version 1 counts its coupons from the totals it keeps.
constexpr int kVersao = 2;

QJsonValue quantia(Currency c) {
    return QJsonValue(double(c.tenThousandths()));
}

QString data(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QJsonObject mapa(const QMap<QString, Currency>& m) {
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        o.insert(it.key(), quantia(it.value()));
    return o;
}

QJsonObject totais(const TotaisDia& t) {
    return {{QStringLiteral("vendaBruta"), quantia(t.vendaBruta)},
            {QStringLiteral("cancelamentos"), quantia(t.cancelamentos)},
            {QStringLiteral("descontos"), quantia(t.descontos)},
            {QStringLiteral("acrescimos"), quantia(t.acrescimos)},
            {QStringLiteral("sangria"), quantia(t.sangria)},
            {QStringLiteral("suprimento"), quantia(t.suprimento)},
            {QStringLiteral("naoFiscal"), quantia(t.naoFiscal)},
            {QStringLiteral("cupons"), t.cupons},
            {QStringLiteral("cuponsCancelados"), t.cuponsCancelados},
            {QStringLiteral("cooInicial"), t.cooInicial},
            {QStringLiteral("porAliquota"), mapa(t.porAliquota)},
            {QStringLiteral("porForma"), mapa(t.porForma)}};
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
        // Beyond 2^53 a double no longer holds every integer exactly.
        if (!v.isDouble() || std::trunc(d) != d || std::abs(d) > 9007199254740992.0 || d < double(minimo) ||
            d > double(maximo)) {
            falha(nome, QStringLiteral("não é um número inteiro válido"));
            return 0;
        }
        return qint64(d);
    }
    Currency quantia(const QJsonObject& o, const QString& nome, const QString& onde = {}) {
        return quantia(campo(o, nome, onde), onde + nome);
    }
    Currency quantia(const QJsonValue& v, const QString& nome) {
        return Currency::fromTenThousandths(inteiro(v, nome, -9007199254740992LL, 9007199254740992LL));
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
    TotaisDia totais(const QJsonObject& pai, const QString& nome, const QString& onde = {}) {
        const QJsonObject o = objeto(pai, nome, onde);
        const QString em = onde + nome + QLatin1Char('.');
        TotaisDia t;
        t.vendaBruta = quantia(o, QStringLiteral("vendaBruta"), em);
        t.cancelamentos = quantia(o, QStringLiteral("cancelamentos"), em);
        t.descontos = quantia(o, QStringLiteral("descontos"), em);
        t.acrescimos = quantia(o, QStringLiteral("acrescimos"), em);
        t.sangria = quantia(o, QStringLiteral("sangria"), em);
        t.suprimento = quantia(o, QStringLiteral("suprimento"), em);
        t.naoFiscal = quantia(o, QStringLiteral("naoFiscal"), em);
        t.cupons = int(inteiro(o, QStringLiteral("cupons"), em));
        t.cuponsCancelados = int(inteiro(o, QStringLiteral("cuponsCancelados"), em));
        t.cooInicial = int(inteiro(o, QStringLiteral("cooInicial"), em));
        t.porAliquota = mapa(o, QStringLiteral("porAliquota"), em);
        t.porForma = mapa(o, QStringLiteral("porForma"), em);
        return t;
    }

private:
    void falha(const QString& nome, const QString& porque) {
        if (ok()) erro = QStringLiteral("campo \"%1\" %2").arg(nome, porque);
    }
};

QString posicao(const QString& lista, qsizetype i) {
    return lista + QLatin1Char('[') + QString::number(i) + QStringLiteral("].");
}

// The printer's document as JSON; templates, so that the private struct is never named here.
struct DocJson {
    template <typename Doc> static QJsonObject escreve(const Doc& d) {
        QJsonArray itens;
        for (const ItemVendido& i : d.itens)
            itens.append(QJsonObject{{QStringLiteral("codigo"), i.codigo},
                                     {QStringLiteral("descricao"), i.descricao},
                                     {QStringLiteral("aliquota"), i.aliquota},
                                     {QStringLiteral("quantidade"), quantia(i.quantidade)},
                                     {QStringLiteral("preco"), quantia(i.preco)},
                                     {QStringLiteral("bruto"), quantia(i.bruto)},
                                     {QStringLiteral("desconto"), quantia(i.desconto)},
                                     {QStringLiteral("cancelado"), i.cancelado}});
        QJsonArray pagamentos;
        for (const Pagamento& p : d.pagamentos)
            pagamentos.append(
                QJsonObject{{QStringLiteral("forma"), p.forma}, {QStringLiteral("valor"), quantia(p.valor)}});
        return {{QStringLiteral("tipo"), int(d.tipo)},
                {QStringLiteral("fase"), int(d.fase)},
                {QStringLiteral("coo"), d.coo},
                {QStringLiteral("acrescimo"), quantia(d.acrescimo)},
                {QStringLiteral("desconto"), quantia(d.desconto)},
                {QStringLiteral("itens"), itens},
                {QStringLiteral("pagamentos"), pagamentos}};
    }

    template <typename Doc> static void le(Leitor& l, const QJsonObject& pai, const QString& nome, Doc* d) {
        const QJsonObject o = l.objeto(pai, nome);
        const QString em = nome + QLatin1Char('.');
        d->tipo = Documento(l.inteiro(o, QStringLiteral("tipo"), em, 0, int(Documento::Gerencial)));
        d->fase = Fase(l.inteiro(o, QStringLiteral("fase"), em, 0, int(Fase::Pagando)));
        d->coo = int(l.inteiro(o, QStringLiteral("coo"), em));
        d->acrescimo = l.quantia(o, QStringLiteral("acrescimo"), em);
        d->desconto = l.quantia(o, QStringLiteral("desconto"), em);
        const QJsonArray itens = l.lista(o, QStringLiteral("itens"), em);
        for (qsizetype k = 0; k < itens.size() && l.ok(); ++k) {
            const QString onde = posicao(em + QStringLiteral("itens"), k);
            const QJsonObject io = l.objeto(itens[k], onde.chopped(1));
            ItemVendido i;
            i.codigo = l.texto(io, QStringLiteral("codigo"), onde);
            i.descricao = l.texto(io, QStringLiteral("descricao"), onde);
            i.aliquota = l.texto(io, QStringLiteral("aliquota"), onde);
            i.quantidade = l.quantia(io, QStringLiteral("quantidade"), onde);
            i.preco = l.quantia(io, QStringLiteral("preco"), onde);
            i.bruto = l.quantia(io, QStringLiteral("bruto"), onde);
            i.desconto = l.quantia(io, QStringLiteral("desconto"), onde);
            i.cancelado = l.logico(io, QStringLiteral("cancelado"), onde);
            d->itens.append(i);
        }
        const QJsonArray pagamentos = l.lista(o, QStringLiteral("pagamentos"), em);
        for (qsizetype k = 0; k < pagamentos.size() && l.ok(); ++k) {
            const QString onde = posicao(em + QStringLiteral("pagamentos"), k);
            const QJsonObject po = l.objeto(pagamentos[k], onde.chopped(1));
            const QString forma = l.texto(po, QStringLiteral("forma"), onde);
            d->pagamentos.append({forma, l.quantia(po, QStringLiteral("valor"), onde)});
        }
    }
};

} // namespace

bool ImpressoraEmulada::salva() {
    QJsonArray aliquotas;
    for (const Aliquota& a : e_.aliquotas)
        aliquotas.append(QJsonObject{{QStringLiteral("tipo"), a.vazia() ? QString() : QString(a.tipo)},
                                     {QStringLiteral("taxa"), quantia(a.taxa)}});
    QJsonArray memoria;
    for (const RegistroZ& z : e_.memoria)
        memoria.append(QJsonObject{{QStringLiteral("crz"), z.crz},
                                   {QStringLiteral("data"), data(z.data)},
                                   {QStringLiteral("emissao"), z.emissao.toString(Qt::ISODate)},
                                   {QStringLiteral("cooInicial"), z.cooInicial},
                                   {QStringLiteral("cooFinal"), z.cooFinal},
                                   {QStringLiteral("gt"), quantia(z.grandeTotal)},
                                   {QStringLiteral("totais"), totais(z.totais)}});
    const QJsonObject raiz{{QStringLiteral("versao"), kVersao},
                           {QStringLiteral("coo"), e_.coo},
                           {QStringLiteral("ccf"), e_.ccf},
                           {QStringLiteral("crz"), e_.crz},
                           {QStringLiteral("gt"), quantia(e_.gt)},
                           {QStringLiteral("moeda"), e_.moeda},
                           {QStringLiteral("horarioVerao"), e_.horarioVerao},
                           {QStringLiteral("dataMovimento"), data(e_.dataMovimento)},
                           {QStringLiteral("diaEncerrado"), data(e_.diaEncerrado)},
                           {QStringLiteral("gaveta"), e_.gaveta},
                           {QStringLiteral("aliquotas"), aliquotas},
                           {QStringLiteral("formas"), QJsonArray::fromStringList(e_.formas)},
                           {QStringLiteral("dia"), totais(e_.dia)},
                           {QStringLiteral("documento"), DocJson::escreve(e_.doc)},
                           {QStringLiteral("ultimoCupom"), DocJson::escreve(e_.ultimoCupom)},
                           {QStringLiteral("memoriaFiscal"), memoria}};
    win::ensureFolder(win::programFolder() + QStringLiteral("/ecf"));
    const QByteArray conteudo = QJsonDocument(raiz).toJson(QJsonDocument::Indented);
    QString porque;
    // Its data synced before the rename, not its folder after: one sync per command, and a kill or a crash
    // at any point leaves the state before or after the command, whole.
    if (!win::writeFileDurably(arquivoEstado(), conteudo, &porque, win::Sync::FileOnly)) {
        avisa(QStringLiteral("Não foi possível gravar o estado da impressora fiscal em %1: %2. O comando não "
                             "foi feito.")
                  .arg(arquivoEstado(), porque));
        return false;
    }
    gravado_ = conteudo;
    identidade_ = identidadeDe(arquivoEstado());
    return true;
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

QString ImpressoraEmulada::leEstado(const QByteArray& conteudo, Estado* estado) {
    QJsonParseError pe{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &pe);
    if (pe.error != QJsonParseError::NoError)
        return QStringLiteral("%1 na posição %2").arg(pe.errorString()).arg(pe.offset);
    if (!doc.isObject()) return QStringLiteral("não é um objeto");
    const QJsonObject o = doc.object();
    Leitor l;
    const qint64 versao = l.inteiro(o, QStringLiteral("versao"), {}, 0, 1000);
    if (l.ok() && versao != 1 && versao != kVersao) return QStringLiteral("versão desconhecida");
    Estado e = estadoNovo();
    e.coo = int(l.inteiro(o, QStringLiteral("coo")));
    if (versao >= 2) e.ccf = int(l.inteiro(o, QStringLiteral("ccf")));
    e.crz = int(l.inteiro(o, QStringLiteral("crz")));
    e.gt = l.quantia(o, QStringLiteral("gt"));
    e.moeda = l.texto(o, QStringLiteral("moeda"));
    e.horarioVerao = l.logico(o, QStringLiteral("horarioVerao"));
    e.dataMovimento = l.data(o, QStringLiteral("dataMovimento"));
    e.diaEncerrado = l.data(o, QStringLiteral("diaEncerrado"));
    e.gaveta = int(l.inteiro(o, QStringLiteral("gaveta")));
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
    e.formas.clear();
    const QJsonArray formas = l.lista(o, QStringLiteral("formas"));
    for (qsizetype k = 0; k < formas.size() && l.ok(); ++k) {
        if (!formas[k].isString())
            return QStringLiteral("campo \"%1\" não é um texto")
                .arg(posicao(QStringLiteral("formas"), k).chopped(1));
        e.formas << formas[k].toString();
    }
    e.dia = l.totais(o, QStringLiteral("dia"));
    DocJson::le(l, o, QStringLiteral("documento"), &e.doc);
    DocJson::le(l, o, QStringLiteral("ultimoCupom"), &e.ultimoCupom);
    const QJsonArray memoria = l.lista(o, QStringLiteral("memoriaFiscal"));
    for (qsizetype k = 0; k < memoria.size() && l.ok(); ++k) {
        const QString onde = posicao(QStringLiteral("memoriaFiscal"), k);
        const QJsonObject z = l.objeto(memoria[k], onde.chopped(1));
        RegistroZ r;
        r.crz = int(l.inteiro(z, QStringLiteral("crz"), onde));
        r.data = l.data(z, QStringLiteral("data"), onde);
        const QString emissao = l.texto(z, QStringLiteral("emissao"), onde);
        r.emissao = QDateTime::fromString(emissao, Qt::ISODate);
        if (l.ok() && !r.emissao.isValid())
            return QStringLiteral("campo \"%1emissao\" não é uma data e hora").arg(onde);
        r.cooInicial = int(l.inteiro(z, QStringLiteral("cooInicial"), onde));
        r.cooFinal = int(l.inteiro(z, QStringLiteral("cooFinal"), onde));
        r.grandeTotal = l.quantia(z, QStringLiteral("gt"), onde);
        r.totais = l.totais(z, QStringLiteral("totais"), onde);
        e.memoria.append(r);
    }
    if (!l.ok()) return l.erro;
    if (versao == 1) {
        e.ccf = e.dia.cupons + e.dia.cuponsCancelados + (e.doc.tipo == Documento::Cupom ? 1 : 0);
        for (const RegistroZ& z : e.memoria)
            e.ccf += z.totais.cupons + z.totais.cuponsCancelados;
    }
    *estado = e;
    return {};
}

void ImpressoraEmulada::carrega() {
    e_ = estadoNovo();
    sincroniza();
}

// A state file that cannot be read is never taken for a new printer: a fiscal printer never forgets its
// counters. Its content is copied aside for a person to look at, the file itself stays where it is, and every
// command is refused until it is mended or removed by hand.
void ImpressoraEmulada::guardaIlegivel(const QString& erro, const QByteArray& conteudo, bool lido) {
    QString aparte;
    const QString base = arquivoEstado() + QStringLiteral(".corrompido");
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
            copiado = QFile::copy(arquivoEstado(), nome);
        }
        if (copiado) aparte = nome;
        break;
    }
    const QString copia = aparte.isEmpty() ? QStringLiteral("não foi possível guardar uma cópia dele")
                                           : QStringLiteral("uma cópia dele foi guardada em %1").arg(aparte);
    erroCarga_ = QStringLiteral("O arquivo de estado da impressora fiscal %1 está danificado (%2); %3. A "
                                "impressora recusa todos os comandos até que o arquivo seja corrigido ou "
                                "removido.")
                     .arg(arquivoEstado(), erro, copia);
}

bool ImpressoraEmulada::sincroniza() {
    // Unchanged since this object read or wrote it: nothing to read. A damaged file is read every time.
    const QByteArray identidade = identidadeDe(arquivoEstado());
    if (erroCarga_.isEmpty() && !identidade.isEmpty() && identidade == identidade_) return false;
    QFile f(arquivoEstado());
    if (!f.exists()) {
        // Under a sound object, its state is written again by its next command. A damaged file removed by
        // hand: the person chose to start the printer as new.
        if (erroCarga_.isEmpty()) return false;
        erroCarga_.clear();
        e_ = estadoNovo();
        gravado_.clear();
        return true;
    }
    QString erro;
    QByteArray conteudo;
    const bool lido = f.open(QIODevice::ReadOnly);
    if (lido) {
        conteudo = f.readAll();
        f.close();
    } else {
        erro = f.errorString();
    }
    // An empty file is never a state this printer wrote: it is read (and refused) every time.
    if (lido && !conteudo.isEmpty() && conteudo == gravado_) {
        identidade_ = identidade;
        return false;
    }
    Estado e;
    if (erro.isEmpty()) erro = leEstado(conteudo, &e);
    if (!erro.isEmpty()) {
        guardaIlegivel(erro, conteudo, lido);
        gravado_ = conteudo;
        identidade_.clear();
        return false;
    }
    e_ = e;
    gravado_ = conteudo;
    identidade_ = identidade;
    erroCarga_.clear();
    return true;
}

} // namespace ecf
