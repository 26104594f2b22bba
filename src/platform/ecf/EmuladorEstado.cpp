// The emulated printer's state file. Layout (amounts in integer ten-thousandths, dates "yyyy-MM-dd"):
// {
//   "versao": 1, "coo": 123, "crz": 4, "gt": 1234500000, "moeda": "R$", "horarioVerao": false,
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

#include "platform/win/Paths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace ecf {

using rtl::Currency;

namespace {

constexpr int kVersao = 1;

QJsonValue quantia(Currency c) {
    return QJsonValue(double(c.tenThousandths()));
}

Currency quantia(const QJsonValue& v) {
    return Currency::fromTenThousandths(qint64(v.toDouble()));
}

QString data(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QDate data(const QJsonValue& v) {
    return QDate::fromString(v.toString(), Qt::ISODate);
}

QJsonObject mapa(const QMap<QString, Currency>& m) {
    QJsonObject o;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        o.insert(it.key(), quantia(it.value()));
    return o;
}

QMap<QString, Currency> mapa(const QJsonValue& v) {
    QMap<QString, Currency> m;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        m.insert(it.key(), quantia(it.value()));
    return m;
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

TotaisDia totais(const QJsonValue& v) {
    const QJsonObject o = v.toObject();
    TotaisDia t;
    t.vendaBruta = quantia(o.value(QStringLiteral("vendaBruta")));
    t.cancelamentos = quantia(o.value(QStringLiteral("cancelamentos")));
    t.descontos = quantia(o.value(QStringLiteral("descontos")));
    t.acrescimos = quantia(o.value(QStringLiteral("acrescimos")));
    t.sangria = quantia(o.value(QStringLiteral("sangria")));
    t.suprimento = quantia(o.value(QStringLiteral("suprimento")));
    t.naoFiscal = quantia(o.value(QStringLiteral("naoFiscal")));
    t.cupons = o.value(QStringLiteral("cupons")).toInt();
    t.cuponsCancelados = o.value(QStringLiteral("cuponsCancelados")).toInt();
    t.cooInicial = o.value(QStringLiteral("cooInicial")).toInt();
    t.porAliquota = mapa(o.value(QStringLiteral("porAliquota")));
    t.porForma = mapa(o.value(QStringLiteral("porForma")));
    return t;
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

    template <typename Doc> static bool le(const QJsonValue& v, Doc* d) {
        const QJsonObject o = v.toObject();
        const int tipo = o.value(QStringLiteral("tipo")).toInt();
        const int fase = o.value(QStringLiteral("fase")).toInt();
        if (tipo < 0 || tipo > int(Documento::Gerencial) || fase < 0 || fase > int(Fase::Pagando))
            return false;
        d->tipo = Documento(tipo);
        d->fase = Fase(fase);
        d->coo = o.value(QStringLiteral("coo")).toInt();
        d->acrescimo = quantia(o.value(QStringLiteral("acrescimo")));
        d->desconto = quantia(o.value(QStringLiteral("desconto")));
        for (const QJsonValue& iv : o.value(QStringLiteral("itens")).toArray()) {
            const QJsonObject io = iv.toObject();
            ItemVendido i;
            i.codigo = io.value(QStringLiteral("codigo")).toString();
            i.descricao = io.value(QStringLiteral("descricao")).toString();
            i.aliquota = io.value(QStringLiteral("aliquota")).toString();
            i.quantidade = quantia(io.value(QStringLiteral("quantidade")));
            i.preco = quantia(io.value(QStringLiteral("preco")));
            i.bruto = quantia(io.value(QStringLiteral("bruto")));
            i.desconto = quantia(io.value(QStringLiteral("desconto")));
            i.cancelado = io.value(QStringLiteral("cancelado")).toBool();
            d->itens.append(i);
        }
        for (const QJsonValue& pv : o.value(QStringLiteral("pagamentos")).toArray())
            d->pagamentos.append({pv.toObject().value(QStringLiteral("forma")).toString(),
                                  quantia(pv.toObject().value(QStringLiteral("valor")))});
        return true;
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
    QSaveFile f(arquivoEstado());
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(conteudo);
    if (!f.commit()) return false;
    gravado_ = conteudo;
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
    if (pe.error != QJsonParseError::NoError) return pe.errorString();
    if (!doc.isObject() || doc.object().value(QStringLiteral("versao")).toInt() != kVersao)
        return QStringLiteral("versão desconhecida");
    Estado e = estadoNovo();
    const QJsonObject o = doc.object();
    e.coo = o.value(QStringLiteral("coo")).toInt();
    e.crz = o.value(QStringLiteral("crz")).toInt();
    e.gt = quantia(o.value(QStringLiteral("gt")));
    e.moeda = o.value(QStringLiteral("moeda")).toString(QStringLiteral("R$"));
    e.horarioVerao = o.value(QStringLiteral("horarioVerao")).toBool();
    e.dataMovimento = data(o.value(QStringLiteral("dataMovimento")));
    e.diaEncerrado = data(o.value(QStringLiteral("diaEncerrado")));
    e.gaveta = o.value(QStringLiteral("gaveta")).toInt();
    const QJsonArray aliquotas = o.value(QStringLiteral("aliquotas")).toArray();
    if (aliquotas.size() != 16) return QStringLiteral("tabela de alíquotas incompleta");
    for (int k = 0; k < 16; ++k) {
        const QString tipo = aliquotas[k].toObject().value(QStringLiteral("tipo")).toString();
        e.aliquotas[k] = {tipo.isEmpty() ? QChar() : tipo[0],
                          quantia(aliquotas[k].toObject().value(QStringLiteral("taxa")))};
    }
    e.formas.clear();
    for (const QJsonValue& v : o.value(QStringLiteral("formas")).toArray())
        e.formas << v.toString();
    e.dia = totais(o.value(QStringLiteral("dia")));
    if (!DocJson::le(o.value(QStringLiteral("documento")), &e.doc) ||
        !DocJson::le(o.value(QStringLiteral("ultimoCupom")), &e.ultimoCupom))
        return QStringLiteral("documento inválido");
    for (const QJsonValue& v : o.value(QStringLiteral("memoriaFiscal")).toArray()) {
        const QJsonObject z = v.toObject();
        RegistroZ r;
        r.crz = z.value(QStringLiteral("crz")).toInt();
        r.data = data(z.value(QStringLiteral("data")));
        r.emissao = QDateTime::fromString(z.value(QStringLiteral("emissao")).toString(), Qt::ISODate);
        r.cooInicial = z.value(QStringLiteral("cooInicial")).toInt();
        r.cooFinal = z.value(QStringLiteral("cooFinal")).toInt();
        r.grandeTotal = quantia(z.value(QStringLiteral("gt")));
        r.totais = totais(z.value(QStringLiteral("totais")));
        e.memoria.append(r);
    }
    *estado = e;
    return {};
}

void ImpressoraEmulada::carrega() {
    e_ = estadoNovo();
    QFile f(arquivoEstado());
    if (!f.exists()) return;
    QString erro;
    QByteArray conteudo;
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
    } else {
        conteudo = f.readAll();
        f.close();
    }
    Estado e;
    if (erro.isEmpty()) erro = leEstado(conteudo, &e);
    if (!erro.isEmpty()) {
        // Never overwrite counters we could not read: the printer starts as new.
        guardaIlegivel(erro, true);
        return;
    }
    e_ = e;
    gravado_ = conteudo;
}

// An unreadable state file is kept as <port>.json.corrompido for a person to look at: moved there, or
// copied when this object goes on writing its own state.
void ImpressoraEmulada::guardaIlegivel(const QString& erro, bool mover) {
    const QString aparte = arquivoEstado() + QStringLiteral(".corrompido");
    QFile::remove(aparte);
    if (mover)
        QFile::rename(arquivoEstado(), aparte);
    else
        QFile::copy(arquivoEstado(), aparte);
    erroCarga_ = QStringLiteral("Estado da impressora ilegível (%1); guardado em %2").arg(erro, aparte);
}

bool ImpressoraEmulada::sincroniza() {
    QFile f(arquivoEstado());
    // A file removed under us: what this object holds is written again by its next command.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray conteudo = f.readAll();
    f.close();
    if (conteudo == gravado_) return false;
    Estado e;
    if (const QString erro = leEstado(conteudo, &e); !erro.isEmpty()) {
        // Ours is the last state known good, written over it by the next command.
        guardaIlegivel(erro, false);
        gravado_ = conteudo;
        return false;
    }
    e_ = e;
    gravado_ = conteudo;
    return true;
}

} // namespace ecf
