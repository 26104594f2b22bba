#include "ValidacCalculos.h"

#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <cstring>
#include <optional>

namespace core {

namespace calculos {

using rtl::Currency;

void abreSeFechada(bde::Table& t) {
    if (!t.Active()) t.Open();
}

void emOrdem(bde::Table& t, const QString& campos) {
    if (t.IndexFieldNames() != campos || !t.IndexName().isEmpty()) t.SetIndexFieldNames(campos);
}

void emEdicao(bde::Table& t) {
    if (t.State() != bde::DataSetState::Edit && t.State() != bde::DataSetState::Insert) t.Edit();
}

Currency dinheiro(const bde::Table& t, const QString& campo) {
    return Currency::fromDouble(t.FieldByName(campo).AsFloat());
}

double numero(const bde::Table& t, const QString& campo) {
    return t.FieldByName(campo).AsFloat();
}

QString texto(const bde::Table& t, const QString& campo) {
    return t.FieldByName(campo).AsString();
}

void grava(bde::Table& t, const QString& campo, Currency v) {
    t.FieldByName(campo).SetAsFloat(v.toDouble());
}

void grava(bde::Table& t, const QString& campo, double v) {
    t.FieldByName(campo).SetAsFloat(v);
}

// A share of an amount: amount x rate / 100, to the ten-thousandth.
Currency porcento(Currency valor, double taxa) {
    return valor * (taxa / 100.0);
}

// A rate as the two-decimal text formats store it.
double taxaEmCentavos(double taxa) {
    return Currency::fromDouble(taxa).roundToCents().toDouble();
}

// Three decimals, half a thousandth away from zero.
Currency tresCasas(Currency v) {
    const qint64 sinal = v.isNegative() ? -1 : 1;
    return Currency::fromTenThousandths(sinal * ((sinal * v.tenThousandths() + 5) / 10) * 10);
}

// A value whose third decimal is 5 counts cut after it, that 5 raised to 6 (12,345 and 12,3456 count as
// 12,346); any other counts as it is.
Currency terceiraCasaCinco(Currency v) {
    const qint64 sinal = v.isNegative() ? -1 : 1;
    const qint64 milesimos = sinal * v.tenThousandths() / 10;
    if (milesimos % 10 != 5) return v;
    return Currency::fromTenThousandths(sinal * (milesimos + 1) * 10);
}

// The firm's parameters row, wherever the caller left it.
QString parametro(bde::Table& parametros, const QString& campo) {
    abreSeFechada(parametros);
    parametros.CheckBrowseMode();
    return parametros.IsEmpty() ? QString() : texto(parametros, campo);
}

double parametroNumero(bde::Table& parametros, const QString& campo) {
    abreSeFechada(parametros);
    parametros.CheckBrowseMode();
    return parametros.IsEmpty() ? 0.0 : numero(parametros, campo);
}

// Everything one line computation needs to know, whichever routine and rules it came from.
struct RegrasDaLinha {
    bool descontoNoTotal = false;   // VL_TOTAL = q x u - d
    bool descontoNoProduto = false; // VL_TTPROD = q x u + d
    bool ipi = false, icms = false, funrural = false;
    bool icmsSemAliquota = false;
    bool totalComImpostos = true;
    bool emCentavos = false; // IPI, the ICMS base and value, and the final total
    bool dinheiroEmCentavos = false; // every amount of the line, the rates as they are
    bool descontoNaBaseDoIcms = false; // the ICMS base is the line's value less its discount
    bool produtoSemDesconto = false;
    bool totalFinalEmCentavos = false;
    bool totalEmTresCasas = false;
    AliquotaIcms aliquota = AliquotaIcms::DoProduto;
    bool estadoDaFirma = false;
    bool semAliquotaMantemPercentual = false;
    bool aliquotaInternaDoProduto = false;
    bool semAliquotaReducaoEmValor = false;
    bool* noPrimeiroDoProduto = nullptr; // told whether the tax rows stand on the product's first
};

// Stands the tax rows on the first of the product and state; a failed search leaves them where they were.
// With `noPrimeiro`, the product's first row (which the caller wants too) is read first: when it is of this
// state it is the row searched for, and `noPrimeiro` tells that the rows stand on it.
bool tributoDaLinha(bde::Table& tributos, const QString& produto, const QString& uf, bool* noPrimeiro) {
    if (!noPrimeiro) return tributos.FindKey({produto, uf});
    const qint64 antes = tributos.IsEmpty() ? 0 : tributos.CurrentRow().id;
    if (!tributos.FindKey({produto})) return false;
    // Compared as views: trailing blanks dropped without a copy of either text.
    const auto semBrancos = [](QStringView v) {
        while (v.endsWith(u' '))
            v.chop(1);
        return v;
    };
    const QString codigoLido = texto(tributos, QStringLiteral("COD_PROD"));
    const QString estadoLido = texto(tributos, QStringLiteral("UF"));
    if (semBrancos(codigoLido) == semBrancos(produto) && semBrancos(estadoLido) == semBrancos(uf)) {
        *noPrimeiro = true;
        return true;
    }
    if (tributos.FindKey({produto, uf})) return true;
    if (antes != 0) tributos.GotoRowId(antes);
    return false;
}

// A number or money field keeps a finite double set on it as it is: what it reads back is that double.
bool guardaComoDado(const bde::Field& campo) {
    return campo.DataType() == bde::FieldType::Number || campo.DataType() == bde::FieldType::Money;
}

bool sim(const QString& chave) {
    return chave == QStringLiteral("Sim");
}

void icmsDoProduto(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, Currency total,
                   const RegrasDaLinha& r) {
    const double aliquota = numero(tributos, QStringLiteral("PERC_ICM"));
    if (aliquota == 0 && !r.icmsSemAliquota) return;
    auto c = [&](Currency v) { return r.emCentavos || r.dinheiroEmCentavos ? v.roundToCents() : v; };
    grava(itens, QStringLiteral("PERC_ICMS"), aliquota);
    // A number field keeps the double it is given (or refuses it): the rates are not read back.
    const double reducao = numero(tributos, QStringLiteral("REDU_ICM"));
    grava(itens, QStringLiteral("REDU_ICMS"), reducao);
    Currency base = reducao > 0 ? porcento(total, reducao) : total;
    abreSeFechada(clientes);
    if (texto(itens, QStringLiteral("CLI_FORN")) == QLatin1String("Cliente") && !clientes.IsEmpty() &&
        clientes.FieldByName(QStringLiteral("ICM_IPI")).AsBoolean())
        base += dinheiro(itens, QStringLiteral("VL_IPI"));
    bde::Field& campoBase = itens.FieldByName(QStringLiteral("BASE_ICMS"));
    const double baseDaLinha = c(base).toDouble();
    campoBase.SetAsFloat(baseDaLinha);
    // A number field holds the double it was given: the base is read back only from a field of another kind.
    const Currency baseGravada =
        Currency::fromDouble(guardaComoDado(campoBase) ? baseDaLinha : campoBase.AsFloat());
    grava(itens, QStringLiteral("VL_ICMS"), c(porcento(baseGravada, aliquota)));
}

// The rate by the line's customer: 17 within the firm's state, 12 for a registered customer of another
// state, 17 for an unregistered one; outside-RS rules put 40 % of the line in the base and give none within
// RS.
void icmsDoCliente(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                   Currency total, const RegrasDaLinha& r) {
    const double reducao = numero(tributos, QStringLiteral("REDU_ICM"));
    const bool semAliquota = numero(tributos, QStringLiteral("PERC_ICM")) == 0;
    if (semAliquota && !r.semAliquotaMantemPercentual && !r.semAliquotaReducaoEmValor) {
        // A product without ICMS carries none, whatever the customer.
        grava(itens, QStringLiteral("PERC_ICMS"), 0.0);
        grava(itens, QStringLiteral("REDU_ICMS"), reducao);
        grava(itens, QStringLiteral("BASE_ICMS"), Currency());
        grava(itens, QStringLiteral("VL_ICMS"), Currency());
        return;
    }
    abreSeFechada(clientes);
    // A customer that is not registered is one of another state without a registration.
    const bool temCliente =
        clientes.Locate(QStringLiteral("CODIGO"), {texto(itens, QStringLiteral("COD_CLIENTE"))});
    const QString estado =
        r.estadoDaFirma ? parametro(parametros, QStringLiteral("UF")) : QStringLiteral("RS");
    const bool noEstado =
        temCliente &&
        texto(clientes, QStringLiteral("UF")).trimmed().compare(estado.trimmed(), Qt::CaseInsensitive) == 0;
    const bool inscrito = temCliente && !texto(clientes, QStringLiteral("INSCRICAO")).trimmed().isEmpty();
    const bool foraDoRS = r.aliquota == AliquotaIcms::DoClienteForaDoRS;
    const bool linhaDeCliente = texto(itens, QStringLiteral("CLI_FORN")) == QLatin1String("Cliente");
    const bool ipiNaBase =
        linhaDeCliente && temCliente && clientes.FieldByName(QStringLiteral("ICM_IPI")).AsBoolean();
    if ((semAliquota && r.semAliquotaReducaoEmValor) || (foraDoRS && noEstado)) {
        // A line without ICMS: the reduced amount in REDU_ICMS and the base in BASE_ICMS, which a customer
        // line has only with the IPI in it; the edition prints read both.
        const Currency base = reducao > 0 ? porcento(total, reducao) : total;
        grava(itens, QStringLiteral("PERC_ICMS"), 0.0);
        grava(itens, QStringLiteral("REDU_ICMS"), base);
        grava(itens, QStringLiteral("BASE_ICMS"),
              ipiNaBase        ? base + dinheiro(itens, QStringLiteral("VL_IPI"))
              : linhaDeCliente ? Currency()
                               : base);
        grava(itens, QStringLiteral("VL_ICMS"), Currency());
        return;
    }
    const double interna = r.aliquotaInternaDoProduto ? numero(tributos, QStringLiteral("PERC_ICM")) : 17;
    double aliquota = noEstado ? interna : (inscrito ? 12 : interna);
    if (semAliquota) aliquota = numero(itens, QStringLiteral("PERC_ICMS"));
    const Currency valor = foraDoRS ? porcento(total, 40) : total;
    const Currency base = reducao > 0 ? porcento(valor, reducao) : valor;
    grava(itens, QStringLiteral("REDU_ICMS"), reducao);
    grava(itens, QStringLiteral("PERC_ICMS"), aliquota);
    auto c = [&](Currency v) { return r.dinheiroEmCentavos ? v.roundToCents() : v; };
    const Currency baseIcms = ipiNaBase ? base + dinheiro(itens, QStringLiteral("VL_IPI")) : base;
    grava(itens, QStringLiteral("BASE_ICMS"), c(baseIcms));
    grava(itens, QStringLiteral("VL_ICMS"), c(porcento(c(baseIcms), aliquota)));
}

void calculaLinha(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                  const RegrasDaLinha& r) {
    abreSeFechada(itens);
    if (texto(itens, QStringLiteral("EDITA")) == QLatin1String("Nao")) return;
    emEdicao(itens);
    auto c = [&](Currency v) { return r.emCentavos || r.dinheiroEmCentavos ? v.roundToCents() : v; };
    const double q = numero(itens, QStringLiteral("QUANTIDADE"));
    Currency bruto = dinheiro(itens, QStringLiteral("VL_UNITARIO")) * q;
    if (r.dinheiroEmCentavos) bruto = bruto.roundToCents();
    const Currency desconto = dinheiro(itens, QStringLiteral("VL_DESC"));
    const Currency semImpostos = r.descontoNoTotal ? bruto - desconto : bruto;
    Currency total = semImpostos;
    if (r.totalEmTresCasas) total = tresCasas(total);
    // VL_TOTAL is set once: to this value where the line ends before its final total, else to that total
    // (nothing in between reads it).
    grava(itens, QStringLiteral("VL_TTPROD"),
          r.descontoNoProduto && !r.produtoSemDesconto ? bruto + desconto : bruto);
    grava(itens, QStringLiteral("TT_PBRUTO"), q * numero(itens, QStringLiteral("TT_PBRUTO")));
    grava(itens, QStringLiteral("TT_PLIQUI"), q * numero(itens, QStringLiteral("TT_PLIQUI")));

    abreSeFechada(tributos);
    emOrdem(tributos, QStringLiteral("COD_PROD;UF"));
    const QString produto = texto(itens, QStringLiteral("COD_PRODUTO"));
    const QString uf = parametro(parametros, QStringLiteral("UF"));
    if (!tributoDaLinha(tributos, produto, uf, r.noPrimeiroDoProduto)) {
        grava(itens, QStringLiteral("VL_TOTAL"), total);
        return;
    }
    itens.FieldByName(QStringLiteral("COD_SITTRIB"))
        .SetAsString(texto(tributos, QStringLiteral("COD_STRIB")));
    itens.FieldByName(QStringLiteral("CLAS_FISC")).SetAsString(texto(tributos, QStringLiteral("CLAS_FISC")));
    std::optional<Currency> ipiDaLinha;
    if (r.ipi) {
        const double taxa = r.emCentavos ? taxaEmCentavos(numero(tributos, QStringLiteral("PERC_IPI")))
                                         : numero(tributos, QStringLiteral("PERC_IPI"));
        grava(itens, QStringLiteral("PERC_IPI"), taxa);
        grava(itens, QStringLiteral("BASE_IPI"), c(total));
        const double ipi = c(porcento(total, taxa)).toDouble();
        bde::Field& campoIpi = itens.FieldByName(QStringLiteral("VL_IPI"));
        campoIpi.SetAsFloat(ipi);
        // A number field holds the double it was given: the final total does not read it back.
        if (guardaComoDado(campoIpi)) ipiDaLinha = Currency::fromDouble(ipi);
    }
    if (r.icms) {
        const Currency baseDoIcms = r.descontoNaBaseDoIcms && !r.descontoNoTotal ? total - desconto : total;
        if (r.aliquota == AliquotaIcms::DoProduto)
            icmsDoProduto(itens, tributos, clientes, baseDoIcms, r);
        else
            icmsDoCliente(itens, tributos, clientes, parametros, baseDoIcms, r);
    }
    // Without the FUNRURAL switch its rate is not read (the parameters were opened and left browsing above).
    const double funrural = r.funrural ? parametroNumero(parametros, QStringLiteral("ALIQ_FUNR")) : 0.0;
    if (funrural != 0)
        grava(itens, QStringLiteral("VL_FUNR"),
              r.dinheiroEmCentavos ? porcento(total, funrural).roundToCents() : porcento(total, funrural));
    if (!r.totalComImpostos) {
        grava(itens, QStringLiteral("VL_TOTAL"), total);
        return;
    }
    Currency final = semImpostos + (ipiDaLinha ? *ipiDaLinha : dinheiro(itens, QStringLiteral("VL_IPI"))) -
                     dinheiro(itens, QStringLiteral("VL_FUNR"));
    if (r.emCentavos || r.totalFinalEmCentavos || r.dinheiroEmCentavos) final = final.roundToCents();
    grava(itens, QStringLiteral("VL_TOTAL"), final);
}

// The commission rate of a line by price table or product; 0 for any other setting.
double taxaDeComissao(const QString& local, bde::Table& itens, bde::Table& tabelaPrecos,
                      bde::Table& produtos) {
    // The line's product is read only for a setting that looks it up.
    QVariant taxa;
    if (local == QLatin1String("Tabela")) {
        const QString produto = texto(itens, QStringLiteral("COD_PRODUTO"));
        abreSeFechada(tabelaPrecos);
        taxa = tabelaPrecos.Lookup(QStringLiteral("CODIGO;COD_PRODUTO"),
                                   {texto(itens, QStringLiteral("TBL_PRECO")), produto},
                                   QStringLiteral("PERC_COMIS"));
    } else if (local == QLatin1String("Produto")) {
        taxa = produtos.Lookup(QStringLiteral("CODIGO"), {texto(itens, QStringLiteral("COD_PRODUTO"))},
                               QStringLiteral("PERC_COMIS"));
    }
    return taxa.toDouble();
}

// The marks kept are those of one date: another date starts them afresh.
void marcasDoDia(UltimasVendasMarcadas& marcadas, const QDate& emissao) {
    if (marcadas.data == emissao) return;
    marcadas.data = emissao;
    marcadas.codigos.clear();
    marcadas.dia.clear();
}

// The row `lido` stands on is product `codigo` of the table `produtos` marks, holding `emissao` or a later
// date as its last sale. Only a row as stored counts (not one being edited), and only the same code.
bool vendaJaMarcada(const bde::Table& lido, const bde::Table& produtos, const QString& codigo,
                    const QDate& emissao) {
    if (lido.State() != bde::DataSetState::Browse || lido.IsEmpty() ||
        lido.database() != produtos.database() ||
        lido.def().name.compare(produtos.def().name, Qt::CaseInsensitive) != 0)
        return false;
    // A product never sold is told first, at the least cost: it is the mark's usual case.
    const bde::Field& ultima = lido.FieldByName(QStringLiteral("ULTM_VENDA"));
    if (ultima.IsNull()) return false;
    const QDate atual = ultima.AsDate();
    return atual.isValid() && atual >= emissao &&
           lido.FieldByName(QStringLiteral("CODIGO")).AsString() == codigo;
}

// Every product of the nota gets the nota's date as its last sale, unless it holds a later one.
void marcaUltimaVenda(bde::Table& produtos, QStringList codigos, const QDate& emissao,
                      UltimasVendasMarcadas* marcadas) {
    if (!emissao.isValid()) return;
    if (marcadas) {
        marcasDoDia(*marcadas, emissao);
        codigos.removeIf([&](const QString& c) { return marcadas->codigos.contains(c); });
        if (marcadas->produtoLido && !codigos.isEmpty()) {
            codigos.removeIf([&](const QString& c) {
                if (!vendaJaMarcada(*marcadas->produtoLido, produtos, c, emissao)) return false;
                marcadas->codigos.insert(c);
                return true;
            });
        }
    }
    if (codigos.isEmpty()) return;
    produtos.CheckBrowseMode();
    if (marcadas) {
        // A caller that marks after every item keeps a cursor of its own on the products for it: each mark
        // is one statement that moves no cursor, with the same rule (a later date is never moved back).
        bde::Database& db = *produtos.database();
        if (marcadas->banco != &db || marcadas->tabela != produtos.def().name || marcadas->sql.isEmpty()) {
            marcadas->banco = &db;
            marcadas->tabela = produtos.def().name;
            marcadas->sql = QStringLiteral("UPDATE \"%1\" SET \"ULTM_VENDA\" = ? WHERE \"CODIGO\" = ? AND "
                                           "(\"ULTM_VENDA\" IS NULL OR \"ULTM_VENDA\" < ?)")
                                .arg(db.physicalName(marcadas->tabela));
            marcadas->dia.clear();
        }
        if (marcadas->dia.isEmpty()) marcadas->dia = emissao.toString(Qt::ISODate);
        const QString& dia = marcadas->dia;
        // One mark inside the caller's transaction on SQLite is one statement, undone alone if it fails:
        // it needs no savepoint of its own.
        std::optional<bde::Transaction> tr;
        if (codigos.size() > 1 || db.transactionDepth() == 0 || db.engine() != bde::Engine::SQLite)
            tr.emplace(db);
        for (const QString& codigo : codigos)
            db.run(marcadas->sql, {dia, codigo, dia});
        if (tr) tr->commit();
        db.touch();
        for (const QString& codigo : codigos)
            marcadas->codigos.insert(codigo);
        return;
    }
    bde::Transaction tr(*produtos.database());
    emOrdem(produtos, QStringLiteral("CODIGO"));
    for (const QString& codigo : codigos) {
        if (!produtos.FindKey({codigo})) continue;
        const QDate atual = produtos.FieldByName(QStringLiteral("ULTM_VENDA")).AsDate();
        if (atual.isValid() && atual >= emissao) continue;
        produtos.Edit();
        produtos.FieldByName(QStringLiteral("ULTM_VENDA")).SetAsDate(emissao);
        produtos.Post();
    }
    tr.commit();
    if (marcadas)
        for (const QString& codigo : codigos)
            marcadas->codigos.insert(codigo);
}

} // namespace calculos

using namespace calculos;

void AnotaUltimaVenda(UltimasVendasMarcadas& marcadas, const QString& codigo, const QDate& emissao) {
    if (!emissao.isValid()) return;
    marcasDoDia(marcadas, emissao);
    marcadas.codigos.insert(codigo);
}

void CalculaItem(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                 bde::Table& /*fornecedores*/, const QString& /*icms*/, const QString& /*funrural*/,
                 const QString& /*ipi*/, const RegrasCalculaItem& regras) {
    RegrasDaLinha r;
    r.descontoNoTotal = regras.descontoNoTotal;
    r.descontoNoProduto = !regras.descontoNoTotal;
    r.ipi = r.icms = r.funrural = true;
    r.icmsSemAliquota = regras.icmsSemAliquota;
    r.totalComImpostos = regras.totalComImpostos;
    r.emCentavos = regras.emCentavos;
    r.produtoSemDesconto = regras.produtoSemDesconto;
    r.dinheiroEmCentavos = regras.dinheiroEmCentavos;
    r.descontoNaBaseDoIcms = regras.descontoNaBaseDoIcms;
    calculaLinha(itens, tributos, clientes, parametros, r);
}

void CalculaItemSemImpostos(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                            bde::Table& parametros, bde::Table& /*fornecedores*/, const QString& icms,
                            const QString& funrural, const QString& ipi, const RegrasItemSemImpostos& regras,
                            bool* noPrimeiroDoProduto) {
    RegrasDaLinha r;
    if (noPrimeiroDoProduto) *noPrimeiroDoProduto = false;
    r.noPrimeiroDoProduto = noPrimeiroDoProduto;
    r.descontoNoTotal = true;
    if (regras.segueChaves) {
        r.ipi = sim(ipi);
        r.funrural = sim(funrural);
        r.icms = sim(icms) &&
                 !(regras.icmsPelaTabela && texto(itens, QStringLiteral("TBL_PRECO")) == QLatin1String("09"));
    }
    r.totalEmTresCasas = regras.totalEmTresCasas;
    r.totalFinalEmCentavos = regras.totalEmCentavos;
    r.aliquota = regras.aliquota;
    r.estadoDaFirma = regras.estadoDaFirma;
    r.aliquotaInternaDoProduto = regras.aliquotaInternaDoProduto;
    r.semAliquotaMantemPercentual = regras.semAliquotaMantemPercentual;
    r.semAliquotaReducaoEmValor = regras.semAliquotaReducaoEmValor;
    r.dinheiroEmCentavos = regras.dinheiroEmCentavos;
    calculaLinha(itens, tributos, clientes, parametros, r);
}

namespace calculos {

// Adds the line where `itens` stands to the nota's sums.
void somaLinha(bde::Table& itens, bde::Table& tabelaPrecos, bde::Table& produtos, const QString& local,
               const RegrasTotalizaNota& regras, SomaDaNota& s) {
    using Fora = RegrasTotalizaNota::LinhasForaDoIcms;
    if (regras.semCancelados && texto(itens, QStringLiteral("EDITA")) == QLatin1String("C")) return;
    Currency qu = regras.produtosDasLinhas ? dinheiro(itens, QStringLiteral("VL_TTPROD"))
                                           : dinheiro(itens, QStringLiteral("VL_UNITARIO")) *
                                                 numero(itens, QStringLiteral("QUANTIDADE"));
    if (regras.dinheiroEmCentavos) qu = qu.roundToCents();
    Currency total = dinheiro(itens, QStringLiteral("VL_TOTAL"));
    if (regras.totalDaLinhaEmTresCasas) total = terceiraCasaCinco(total);
    const bool troca =
        regras.semTabelaDeTroca && texto(itens, QStringLiteral("TBL_PRECO")) == QLatin1String("09");
    // The line's rate is read only for a rule that leaves lines out of the ICMS by it.
    const double aliquota =
        regras.foraDoIcms == Fora::Nenhuma ? 0.0 : numero(itens, QStringLiteral("PERC_ICMS"));
    const bool foraDoIcms = (regras.foraDoIcms == Fora::Aliquota3 && rtl::Round(aliquota) == 3) ||
                            (regras.foraDoIcms == Fora::Aliquota2e5 &&
                             Currency::fromDouble(aliquota) == Currency::fromDouble(2.5));
    if (troca) {
        s.baseIcms -= dinheiro(itens, QStringLiteral("BASE_ICMS"));
        s.icms -= dinheiro(itens, QStringLiteral("VL_ICMS"));
    } else {
        s.totais += total;
        s.produtos += qu;
        s.baseIcms += dinheiro(itens, QStringLiteral("BASE_ICMS"));
        if (!foraDoIcms) s.icms += dinheiro(itens, QStringLiteral("VL_ICMS"));
    }
    s.baseIpi += dinheiro(itens, QStringLiteral("BASE_IPI"));
    s.descontos += dinheiro(itens, QStringLiteral("VL_DESC"));
    s.ipi += dinheiro(itens, QStringLiteral("VL_IPI"));
    s.funrural += dinheiro(itens, QStringLiteral("VL_FUNR"));
    s.pesoBruto += numero(itens, QStringLiteral("TT_PBRUTO"));
    s.pesoLiquido += numero(itens, QStringLiteral("TT_PLIQUI"));
    if (regras.somaSubstituicao) {
        s.baseSubst += dinheiro(itens, QStringLiteral("BASE_SUBST"));
        s.valorSubst += dinheiro(itens, QStringLiteral("VL_SUBST"));
    }
    if (regras.gravaComissao)
        s.comissao += porcento(qu, taxaDeComissao(local, itens, tabelaPrecos, produtos));
    ++s.linhas;
}

// Sets a number column of a row being edited unless it holds this very double already (the same bits):
// set again, it would be stored and posted the same, the post writing nothing for a column set back to its
// value. A column that checks a range, or of another kind, is set as always.
void gravaSeMudou(bde::Table& t, const QString& campo, double v) {
    bde::Field& f = t.FieldByName(campo);
    if (t.State() == bde::DataSetState::Edit && guardaComoDado(f) && f.column() >= 0 && !f.ReadOnly &&
        !f.MinValue.isValid() && !f.MaxValue.isValid() && std::isfinite(v)) {
        const QVariant atual = t.storedValue(f.column());
        if (atual.typeId() == QMetaType::Double && std::memcmp(atual.constData(), &v, sizeof v) == 0) return;
    }
    f.SetAsFloat(v);
}

// Writes the header (left in edit state) from the sums of its lines and its own values. The sums are a
// copy: freight, charges and the seller's commission change them only for this header. With `soMudancas`,
// a column that already holds its new value is not set again (no field change is told for it).
void gravaCabecalho(SomaDaNota s, bde::Table& parametros, bde::Table& vendedor, bde::Table& nota,
                    const QString& local, const RegrasTotalizaNota& regras, bool soMudancas = false) {
    using Desconto = RegrasTotalizaNota::Desconto;
    using Icms = RegrasTotalizaNota::IcmsDaNota;
    emEdicao(nota);
    const bool totaisEmCentavos =
        regras.cabecalhoEmCentavos || regras.totaisEmCentavos || regras.dinheiroEmCentavos;
    auto c = [&](Currency v) { return totaisEmCentavos ? v.roundToCents() : v; };
    const auto fixa = [&](const QString& campo, double v) {
        if (soMudancas)
            gravaSeMudou(nota, campo, v);
        else
            nota.FieldByName(campo).SetAsFloat(v);
    };
    auto g = [&](const QString& campo, Currency v) { fixa(campo, c(v).toDouble()); };
    // The taxes that only the whole-header rule rounds.
    auto imposto = [&](const QString& campo, Currency v) {
        fixa(campo,
             (regras.cabecalhoEmCentavos || regras.dinheiroEmCentavos ? v.roundToCents() : v).toDouble());
    };
    const Currency frete = dinheiro(nota, QStringLiteral("VL_FRETE"));
    const Currency encargos = dinheiro(nota, QStringLiteral("ENC_FIN"));
    const Currency servicos = dinheiro(nota, QStringLiteral("TOT_SERV"));
    const Currency descontoDoCabecalho = dinheiro(nota, QStringLiteral("VL_DESC"));
    Currency total = s.totais + frete + encargos + servicos;
    if (regras.desconto == Desconto::DoCabecalhoNaBase) total -= descontoDoCabecalho;
    if (const double icmFrete = numero(nota, QStringLiteral("ICM_FRETE")); icmFrete != 0) {
        s.icms += porcento(frete, icmFrete);
        s.baseIcms += frete;
    }
    if (const double icmEnc = numero(nota, QStringLiteral("ICM_ENC")); icmEnc != 0) {
        s.icms += porcento(encargos, icmEnc);
        s.baseIcms += encargos;
    }
    if (regras.gravaComissao && local == QLatin1String("Vendedor")) {
        abreSeFechada(vendedor);
        const bool aPrazo = !texto(nota, QStringLiteral("FPAGTO")).isEmpty();
        const double taxa = vendedor.IsEmpty() ? 0.0
                                               : numero(vendedor, aPrazo ? QStringLiteral("COMISSAO1")
                                                                         : QStringLiteral("COMISSAO"));
        s.comissao = porcento(s.totais - s.ipi, taxa);
    }

    g(QStringLiteral("BASE_ICMS"),
      regras.desconto == Desconto::DoCabecalhoNaBase ? total - servicos - frete - encargos : s.baseIcms);
    g(QStringLiteral("BASE_IPI"), s.baseIpi);
    g(QStringLiteral("TOT_PROD"), s.produtos);
    if (regras.desconto == Desconto::DasLinhas || regras.desconto == Desconto::Nenhum)
        g(QStringLiteral("VL_DESC"), s.descontos);
    if (regras.gravaComissao) g(QStringLiteral("VL_COMISS"), s.comissao);
    g(QStringLiteral("VL_IPI"), s.ipi);

    Currency icmsNota = s.icms;
    if (regras.icms == Icms::PelosPercentuais) {
        if (const double d = numero(nota, QStringLiteral("PERC_DESC")); d != 0)
            icmsNota = s.icms - porcento(s.icms, d);
        if (const double a = numero(nota, QStringLiteral("PERC_ACRE")); a != 0)
            icmsNota = s.icms + porcento(s.icms, a);
    } else if (regras.icms == Icms::PelaParteDoDesconto) {
        if (!descontoDoCabecalho.isZero() && !s.produtos.isZero()) {
            // The discount's share of the products, to four decimals of a percent.
            const Currency parte =
                Currency::fromDouble(descontoDoCabecalho.toDouble() * 100.0 / s.produtos.toDouble());
            icmsNota = s.icms - porcento(s.icms, parte.toDouble());
        }
    }
    imposto(QStringLiteral("VL_ICM"), icmsNota);

    const double aliquotaFunrural = parametroNumero(parametros, QStringLiteral("ALIQ_FUNR"));
    fixa(QStringLiteral("PERC_FUNR"),
         regras.cabecalhoEmCentavos ? taxaEmCentavos(aliquotaFunrural) : aliquotaFunrural);
    imposto(QStringLiteral("VLR_FUNR"), s.funrural);
    fixa(QStringLiteral("TT_PBRUTO"), regras.cabecalhoEmCentavos ? taxaEmCentavos(s.pesoBruto) : s.pesoBruto);
    fixa(QStringLiteral("TT_PLIQUI"),
         regras.cabecalhoEmCentavos ? taxaEmCentavos(s.pesoLiquido) : s.pesoLiquido);
    if (regras.somaSubstituicao) {
        g(QStringLiteral("BASE_SUBST"), s.baseSubst);
        g(QStringLiteral("VL_SUBST"), s.valorSubst);
    }

    const Currency acrescimo = dinheiro(nota, QStringLiteral("VLR_ACRE"));
    Currency totalNota = total;
    if (regras.desconto == Desconto::DasLinhas) totalNota = total - c(s.descontos) + acrescimo;
    if (regras.desconto == Desconto::DoCabecalho) totalNota = total - descontoDoCabecalho + acrescimo;
    if (regras.somaSubstituicao) totalNota += c(s.valorSubst);
    g(QStringLiteral("TOT_NOTA"), totalNota);
    if (regras.semTabelaDeTroca) g(QStringLiteral("TOT_PROD"), totalNota);
}

} // namespace calculos

void TotalizaNota(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos, bde::Table& produtos,
                  bde::Table& vendedor, bde::Table& nota, const RegrasTotalizaNota& regras,
                  UltimasVendasMarcadas* marcadas, SomaDaNota* soma) {
    abreSeFechada(itens);
    abreSeFechada(produtos);
    abreSeFechada(nota);
    const QString local = parametro(parametros, QStringLiteral("LOCL_COMIS"));

    SomaDaNota s;
    QStringList codigos;
    itens.CheckBrowseMode();
    itens.DisableControls();
    struct Religa {
        bde::Table& t;
        ~Religa() { t.EnableControls(); }
    } religa{itens};
    for (itens.First(); !itens.Eof(); itens.Next()) {
        somaLinha(itens, tabelaPrecos, produtos, local, regras, s);
        const QString codigo = texto(itens, QStringLiteral("COD_PRODUTO"));
        if (!codigos.contains(codigo)) codigos << codigo;
    }
    gravaCabecalho(s, parametros, vendedor, nota, local, regras);
    if (soma) *soma = s;

    marcaUltimaVenda(produtos, codigos, nota.FieldByName(QStringLiteral("DT_EMISS")).AsDate(), marcadas);
    itens.Refresh();
}

void TotalizaNotaComLinha(bde::Table& itens, bde::Table& parametros, bde::Table& tabelaPrecos,
                          bde::Table& produtos, bde::Table& vendedor, bde::Table& nota, SomaDaNota& soma,
                          const RegrasTotalizaNota& regras, UltimasVendasMarcadas* marcadas) {
    abreSeFechada(itens);
    abreSeFechada(produtos);
    abreSeFechada(nota);
    const QString local = parametro(parametros, QStringLiteral("LOCL_COMIS"));
    SomaDaNota s = soma;
    somaLinha(itens, tabelaPrecos, produtos, local, regras, s);
    gravaCabecalho(s, parametros, vendedor, nota, local, regras, true);
    soma = s;
    marcaUltimaVenda(produtos, {texto(itens, QStringLiteral("COD_PRODUTO"))},
                     nota.FieldByName(QStringLiteral("DT_EMISS")).AsDate(), marcadas);
}

} // namespace core
