/*
 * Builds the accounts payable and receivable reports, and the screen that selects and starts them.
 * One routine describes the graphic reports and another the text lists; both fill a
 * DefinicaoRelatorio with SQL, columns and groups, and take the table and field names that differ
 * between the two sides from one shared record. The screen's Gera picks the path: text goes
 * through the base class, which needs Definicao, while graphic output turns the criteria into a
 * TRel_Contas and runs it. Calculated columns are functions kept inside the definition, so
 * whatever they use has to be captured by value or shared ownership.
 */
#include "RelContas.h"

#include "core/Auto0000.h"
#include "core/Validac.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <memory>

namespace reports {

namespace {

// What tells the two sides apart.
struct Lado {
    QString tabela;        // "CTAPAGAR"
    QString codigo;        // the partner's code field
    QString nome;          // the partner's name field
    QString parcelas;      // the payments table
    QString codigoParcela; // the partner's code field there
    QString parceiro;      // "Fornecedor"
};

// Both records are built on the first call and live until the program ends, so callers may keep
// the reference. The payables name the partner's code COD_FORNEC in the titles and COD_FORN in the
// payments, which is why the record has two code fields; the receivables use COD_CLIENTE in both.
const Lado& lado(LadoContas l) {
    static const Lado pagar{QStringLiteral("CTAPAGAR"),   QStringLiteral("COD_FORNEC"),
                            QStringLiteral("NOM_FORNEC"), QStringLiteral("PARCPAGA.DB"),
                            QStringLiteral("COD_FORN"),   QStringLiteral("Fornecedor")};
    static const Lado receber{QStringLiteral("CTARECEB"),    QStringLiteral("COD_CLIENTE"),
                              QStringLiteral("NOM_CLIENTE"), QStringLiteral("PARCRECE.DB"),
                              QStringLiteral("COD_CLIENTE"), QStringLiteral("Cliente")};
    return l == LadoContas::Pagar ? pagar : receber;
}

const QString kRotuloData = QStringLiteral("Total da Data......................");
const QString kMascaraDetalhe = QStringLiteral("#,##0.00"); // detail money of the paid lists and statements

// The daily interest rate of the parameters, in percent.
double taxaDiaria() {
    // The parameters table belongs to the main form: it is opened when needed and left open. With
    // no main form or no parameter row the rate is 0, which JurosDoSaldo takes as no interest.
    bde::Table* par = core::T_Inicial ? core::T_Inicial->wwtbl_parametros : nullptr;
    if (!par) return 0;
    if (!par->Active()) par->Open();
    return par->IsEmpty() ? 0 : par->FieldByName(QStringLiteral("JURODIA")).AsFloat();
}

// Interest compounded on the row's balance from its due date to today, in ten-thousandths; none before the
// due date, on a title without one, or at a rate of zero. On every line the situation comes first and reads
// the due date, the interest after it takes that date, and the balance with interest comes last: it takes
// the balance and interest the interest column read for the row.
struct JurosDoSaldo {
    double taxa = 0;
    QDate hoje;
    QDate vencto;     // the row's due date, read by its situation
    qint64 saldo = 0; // the row's balance, in ten-thousandths
    qint64 juros = 0;
    QString situacao(bde::Table& q) {
        vencto = q.FieldByName(QStringLiteral("VENCTO")).AsDate();
        return SituacaoVencimento(vencto, hoje);
    }
    qint64 operator()(bde::Table& q) {
        const double s = q.FieldByName(QStringLiteral("VL_SALDO")).AsFloat();
        // The balance is stored before the interest is worked out, because the
        // balance-with-interest column adds these two fields without reading the row again. A
        // balance of 100.00 is held as 1000000; with 1.23 of interest, held as 12300, that column
        // returns 1012300.
        saldo = DezMilesimos(s);
        // Cleared on each row, so a title without a due date does not inherit the interest of the
        // row before it.
        juros = 0;
        if (taxa != 0 && vencto.isValid()) juros = JurosAte(vencto, hoje, s, taxa, true);
        return juros;
    }
};

// The situation against the day the report started: the clock is asked once per report, not per row.
std::function<QString(bde::Table&)> situacaoEm(const QDate& hoje) {
    // The day is copied into the function, which is called long after the caller's variable has
    // gone.
    return [hoje](bde::Table& q) {
        return SituacaoVencimento(q.FieldByName(QStringLiteral("VENCTO")).AsDate(), hoje);
    };
}

// A column with no field name, whose text comes from the function for the current row. Graphic
// reports pass 0 as colunaTexto and give a left edge and width; text lists give the character
// column and pass 0 for the other two.
ColunaRelatorio textoCalculado(const QString& titulo, std::function<QString(bde::Table&)> texto,
                               int colunaTexto, double esquerda, double largura) {
    ColunaRelatorio c = Coluna(titulo, QString(), QString(), colunaTexto, esquerda, largura);
    c.texto = std::move(texto);
    return c;
}

// The money counterpart of textoCalculado for the text lists. The function's result is in
// ten-thousandths, the unit JurosDoSaldo works in, so 12.34 has to be returned as 123400.
ColunaRelatorio valorCalculado(const QString& titulo, std::function<qint64(bde::Table&)> calculo,
                               int colunaTexto) {
    ColunaRelatorio c = Coluna(titulo, QString(), kMascaraValor, colunaTexto, 0, 0, true);
    c.calculo = std::move(calculo);
    return c;
}

// Ends with an open ORDER BY, so the caller has to append the sort fields straight after it and
// put any further condition before it. Both bounds are inclusive, and the query needs values for
// data1 and data2.
QString periodo(bool vencimento) {
    return vencimento ? QStringLiteral(" AND (vencto>=:data1 AND vencto<=:data2) ORDER BY ")
                      : QStringLiteral(" AND (dat_nota>=:data1 AND dat_nota<=:data2) ORDER BY ");
}

// Limits the rows to an inclusive range of partner codes. It starts with AND, so it has to follow
// a WHERE condition, and the query then needs values for codigoI and codigoF.
QString faixa(const Lado& l) {
    return QStringLiteral(" AND %1>=:codigoI AND %1<=:codigoF").arg(l.codigo.toLower());
}

} // namespace

// Interest on a balance from the due date to hoje, returned in ten-thousandths but rounded to
// whole cents. Usual amounts are computed in integers; the rest go through formatted text and the
// core routines that work on text. The grace days in carencia count only for simple interest:
// compound interest ignores them on both paths.
qint64 JurosAte(const QDate& vencimento, const QDate& hoje, double saldo, double taxa, bool compostos,
                int carencia) {
    // Far past any shop's amounts: there, and for a balance not in whole cents or a title without a due
    // date, the interest goes through its texts as the screens compute it.
    constexpr qint64 kLimite = 100'000'000'000'000;
    // The limit equals 10,000,000,000.00 in ten-thousandths. The remainder test admits whole cents
    // only: 100.00 gives 1000000 and passes, while 100.005 gives 1000050 and takes the text path.
    const qint64 base = DezMilesimos(saldo);
    if (vencimento.isValid() && base % 100 == 0 && std::llabs(base) < kLimite) {
        // Simple interest starts counting after the grace days: due on the 1st with 5 days of
        // grace, the 11th gives 5 days, whereas compound interest would count 10.
        const qint64 dias = (compostos ? vencimento : vencimento.addDays(carencia)).daysTo(hoje);
        const qint64 total = compostos ? core::JurosCompostosDezMilesimos(base, dias, taxa)
                                       : core::JurosSimplesDezMilesimos(base, dias, taxa);
        // To cents, half away from zero, as the text of the amount rounds it.
        const qint64 centavos = (std::llabs(total) + 50) / 100 * 100;
        // The size is tested again because interest can pass the limit even when the balance does
        // not; such a result is dropped and computed through the texts below. Rounding works on
        // the absolute value and the sign is put back here: 1234550 becomes 1234600, and -1234550
        // becomes -1234600.
        if (std::llabs(total) < kLimite) return total < 0 ? -centavos : centavos;
    }
    // The text form carries two decimals, so a balance with fractions of a cent is rounded before
    // the interest is calculated on it.
    const QString valor = rtl::FormatFloat(QStringLiteral("0.00"), saldo);
    const QString calculado =
        compostos
            ? core::CalculaJurosCompostos(rtl::DateToStr(vencimento), rtl::DateToStr(hoje), valor, taxa)
            : core::CalculaJuros(rtl::DateToStr(vencimento), rtl::DateToStr(hoje), valor, taxa, carencia);
    return DezMilesimos(rtl::StrToFloat(calculado));
}

// ---- band reports

DefinicaoRelatorio DefinicaoGraficoContas(LadoContas ladoContas, int tipo, const CriteriosContas& c) {
    // Describes one graphic report: the parts common to the kinds first, then the title, SQL,
    // columns and groups of the chosen kind. The criteria are turned into values here, so changing
    // them afterwards does not affect the definition.
    const Lado& l = lado(ladoContas);
    const bool pagar = ladoContas == LadoContas::Pagar;
    const auto situacao = situacaoEm(win::Clock::today());
    DefinicaoRelatorio d;
    d.filtroMoeda = false; // the criteria's own filter below
    d.filtro = TSelR_Base::FiltroMoeda(c.moeda, c.conta);
    const QString de = QStringLiteral("SELECT * FROM ") + l.tabela;
    // The four values are set for every kind, though only the list by partner names the code range
    // in its SQL. Codes are cut to their first six characters, and StrToDate needs date texts that
    // have already been checked.
    d.parametros = {
        {QStringLiteral("data1"), QDateTime(rtl::StrToDate(c.data1), QTime(0, 0))},
        {QStringLiteral("data2"), QDateTime(rtl::StrToDate(c.data2), QTime(0, 0))},
        {QStringLiteral("codigoI"), c.codigoI.left(6)},
        {QStringLiteral("codigoF"), c.codigoF.left(6)},
    };
    // The second entry is a blank placeholder that the list by partner overwrites by index, so it
    // has to exist before that assignment. Currency and account are appended after it, and only
    // when a currency was chosen.
    d.selecao = {{QStringLiteral("Período"), c.data1 + QStringLiteral(" a ") + c.data2}, {}};
    if (tipo == ContasPorParceiro) d.selecao[1] = {l.parceiro, c.codigoI + QStringLiteral(" a ") + c.codigoF};
    if (!c.moeda.isEmpty()) {
        d.selecao.push_back({QStringLiteral("Moeda: ") + c.moeda, QString()});
        d.selecao.push_back({QStringLiteral("Conta: ") + c.conta, QString()});
    }
    const auto forma =
        TextoPorCodigo(QStringLiteral("FORMA_PAGTO"), QStringLiteral("ACADFPGT.DB"), QStringLiteral("NOME"));
    const GrupoRelatorio porVencimento =
        Grupo(QStringLiteral("VENCTO"), QStringLiteral("Vencimento: "), kRotuloData);
    const QString nomeLado = pagar ? QStringLiteral("Contas a Pagar") : QStringLiteral("Contas a Receber");
    // The nota's columns that open every kind but the first.
    const std::vector<ColunaRelatorio> inicio = {
        Coluna(QStringLiteral("Nt.Fiscal"), QStringLiteral("NRO_NOTA"), {}, 0, 0, 13),
        Coluna(QStringLiteral("Ser"), QStringLiteral("SER_NOTA"), {}, 0, 14, 7),
        Coluna(QStringLiteral("Data"), QStringLiteral("DAT_NOTA"), {}, 0, 22, 16),
        Coluna(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 0, 39, 18),
    };
    // Appends to the columns already set, so each case has to assign inicio before calling it. It
    // holds a reference to d and must not be kept beyond this function.
    auto junta = [&d](std::initializer_list<ColunaRelatorio> resto) {
        d.colunas.insert(d.colunas.end(), resto.begin(), resto.end());
    };

    switch (tipo) {
    case ContasAbertas:
        d.titulo = nomeLado;
        // Sorting by due date keeps the titles of one date together, which the group on VENCTO
        // needs to give a single total per date.
        d.sql = de + QStringLiteral(" WHERE vl_saldo <> 0") + periodo(true) + QStringLiteral("vencto");
        d.colunas = {
            Coluna(QStringLiteral("N.F. / S."), QStringLiteral("NRO_NOTA"), {}, 0, 0, 12),
            Coluna(QString(), QStringLiteral("SER_NOTA"), {}, 0, 12, 6),
            Coluna(QStringLiteral("Data"), QStringLiteral("DAT_NOTA"), {}, 0, 19, 16),
            Coluna(pagar ? QStringLiteral("Docto.") : QStringLiteral("Documento"),
                   QStringLiteral("DOCUMENTO"), {}, 0, 36, 18),
            Coluna(QStringLiteral("Vencimento"), QStringLiteral("VENCTO"), {}, 0, 55, 17),
            Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), kMascaraValor, 0, 73, 20, true),
            textoCalculado(QStringLiteral("Situação"), situacao, 0, 96, 16),
            textoCalculado(QStringLiteral("Forma Pagamento"), forma, 0, 113, 24),
            Coluna(QStringLiteral("Saldo"), QStringLiteral("VL_SALDO"), kMascaraValor, 0, 137, 20, true),
            Coluna(pagar ? QStringLiteral("Nome Foernecedor") : QString(), l.nome, {}, 0, 160, 30),
        };
        d.grupos = {porVencimento};
        // The receivables' list opens its preview at once.
        d.semConfigurar = !pagar;
        break;
    case ContasPorParceiro: {
        d.titulo = nomeLado + (pagar ? QStringLiteral(" por Fornecedor") : QStringLiteral(" por Cliente"));
        // For the payables this becomes SELECT * FROM CTAPAGAR WHERE vl_saldo <> 0 AND
        // cod_fornec>=:codigoI AND cod_fornec<=:codigoF AND (vencto>=:data1 AND vencto<=:data2)
        // ORDER BY cod_fornec,vencto. The sort has the same nesting as the groups below: partner
        // first, then due date.
        d.sql = de + QStringLiteral(" WHERE vl_saldo <> 0") + faixa(l) + periodo(true) + l.codigo.toLower() +
                QStringLiteral(",vencto");
        d.colunas = inicio;
        junta({
            Coluna(QStringLiteral("Vencimento"), QStringLiteral("VENCTO"), {}, 0, 58, 17),
            Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), kMascaraValor, 0, 76, 19, true),
            textoCalculado(QStringLiteral("Situação"), situacao, 0, 97, 16),
            textoCalculado(pagar ? QStringLiteral("Forma Pagamento") : QStringLiteral("Forma Pagto"), forma,
                           0, 114, 26),
            Coluna(QStringLiteral("Saldo"), QStringLiteral("VL_SALDO"), kMascaraValor, 0, 141, 19, true),
        });
        GrupoRelatorio parceiro = Grupo(l.codigo, QString(),
                                        pagar ? QStringLiteral("Total do Fornecedor................")
                                              : QStringLiteral("Total Cliente......................"));
        if (pagar) {
            const auto nome = TextoPorCodigo(QStringLiteral("COD_FORNEC"), QStringLiteral("ACADFORN.DB"),
                                             QStringLiteral("NOME"));
            // The payables' heading gets the supplier's name through the function from
            // TextoPorCodigo, copied into this one so that it outlives the block. The receivables'
            // heading reads the name from the title row itself.
            parceiro.cabecalho = [nome](bde::Table& q) {
                return QStringLiteral("Fornecedor: ") +
                       q.FieldByName(QStringLiteral("COD_FORNEC")).AsString() + QLatin1Char(' ') + nome(q);
            };
            // Suppliers are the outer group and due dates the inner one, in the order of the SQL
            // sort. The receivables have totals by customer only and show an interest column
            // instead.
            d.grupos = {parceiro, porVencimento};
        } else {
            d.colunas.push_back(
                Coluna(QStringLiteral("Juro"), QStringLiteral("VL_JUROS"), kMascaraValor, 0, 161, 19, true));
            parceiro.cabecalho = [](bde::Table& q) {
                return QStringLiteral("Cliente: ") + q.FieldByName(QStringLiteral("COD_CLIENTE")).AsString() +
                       QLatin1Char(' ') + q.FieldByName(QStringLiteral("NOM_CLIENTE")).AsString();
            };
            d.grupos = {parceiro};
        }
        break;
    }
    case ContasQuitadas:
        d.titulo = nomeLado + (pagar ? QStringLiteral(" - Pagas") : QStringLiteral(" - Recebidas"));
        // Settled titles are chosen by payment date, so periodo, which knows only the due and
        // issue dates, cannot be used here.
        d.sql =
            de + QStringLiteral(" WHERE vl_saldo = 0 AND (dt_pagto>=:data1 AND dt_pagto<=:data2) ORDER BY "
                                "dt_pagto");
        d.colunas = inicio;
        junta({
            Coluna(QStringLiteral("Vencto."), QStringLiteral("VENCTO"), {}, 0, 58, 16),
            Coluna(QStringLiteral("Pagamento"), QStringLiteral("DT_PAGTO"), {}, 0, 75, 16),
            textoCalculado(QStringLiteral("Forma Pagamento"), forma, 0, 92, 30),
            Coluna(QStringLiteral("Juros"), QStringLiteral("VL_JUROS"), kMascaraValor, 0, 123, 20, true),
            Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESCONTO"), kMascaraValor, 0, 145, 20,
                   true),
            Coluna(QStringLiteral("Vlr.Pago"), QStringLiteral("VL_PAGTO"), kMascaraValor, 0, 167, 23, true),
        });
        if (!pagar) {
            d.colunas.push_back(textoCalculado(
                QString(),
                [](bde::Table& q) {
                    return QStringLiteral("Nome do Cliente: ") +
                           q.FieldByName(QStringLiteral("NOM_CLIENTE")).AsString();
                },
                0, 0, 150));
            // The customer's name starts at the same left edge as the invoice number, so it is
            // moved to another line of the detail to keep the two from overlapping.
            d.colunas.back().linha = 1;
        }
        {
            // A break on the due date, headed by the row's payment date.
            GrupoRelatorio g = Grupo(QStringLiteral("VENCTO"), QString(), kRotuloData);
            g.cabecalho = [](bde::Table& q) {
                return QStringLiteral("Pagamento: ") +
                       q.FieldByName(QStringLiteral("DT_PAGTO")).DisplayText();
            };
            d.grupos = {g};
        }
        break;
    case ContasExtrato: {
        d.titulo = nomeLado + QStringLiteral(" - Extrato");
        // There is no condition on the balance: the statement lists open and settled titles alike,
        // each followed by its payments.
        d.sql = de + QStringLiteral(" WHERE(vencto>=:data1 AND vencto<=:data2) ORDER BY vencto");
        d.colunas = inicio;
        junta({
            Coluna(QStringLiteral("Vencto."), QStringLiteral("VENCTO"), {}, 0, 58, 16),
            Coluna(QStringLiteral("Pagamento"), QStringLiteral("DT_PAGTO"), {}, 0, 75, 16),
            Coluna(QStringLiteral("Forma Pagamento"), QStringLiteral("FORMA_PAGTO"), {}, 0, 92, 20),
            Coluna(QStringLiteral("Juros"), QStringLiteral("VL_JUROS"), kMascaraValor, 0, 113, 18, true),
            Coluna(QStringLiteral("Desconto"), QStringLiteral("VL_DESCONTO"), kMascaraValor, 0, 132, 18,
                   true),
            Coluna(QStringLiteral("Vlr.Pago"), QStringLiteral("VL_PAGTO"), kMascaraValor, 0, 151, 19, true),
            Coluna(QStringLiteral("Saldo"), QStringLiteral("VL_SALDO"), kMascaraValor, 0, 171, 19, true),
        });
        d.grupos = {porVencimento};
        SubDetalheRelatorio pagamentos;
        pagamentos.tabela = l.parcelas;
        // The first four fields pair by position with those of campoMestre, so both lists have to
        // keep the same order. For the payables, COD_FORN here meets COD_FORNEC there. RECIBO has
        // no partner in the title: it tells apart the several payments of one title.
        pagamentos.campoDetalhe =
            QStringLiteral("NRO_NOTA;SER_NOTA;%1;DOCUMENTO;RECIBO").arg(l.codigoParcela);
        pagamentos.campoMestre = QStringLiteral("NRO_NOTA;SER_NOTA;%1;DOCUMENTO").arg(l.codigo);
        // The left edges repeat those of the title's columns, 75 for the payment date, 113 for
        // interest, 132 for discount and 151 for the amount paid, so each payment prints under its
        // heading. Moving a column above means moving its twin here.
        pagamentos.colunas = {
            Coluna(QString(), QStringLiteral("RECIBO"), {}, 0, 52, 20),
            Coluna(QString(), QStringLiteral("DT_PAGTO"), {}, 0, 75, 16),
            Coluna(QString(), QStringLiteral("VL_JUROS"), kMascaraDetalhe, 0, 113, 18),
            Coluna(QString(), QStringLiteral("VL_DESCONTO"), kMascaraDetalhe, 0, 132, 18),
            Coluna(QString(), QStringLiteral("VL_PARC"), kMascaraDetalhe, 0, 151, 19),
        };
        d.subDetalhes = {pagamentos};
        break;
    }
    default:
        break;
    }

    const bool detalheCurto = tipo == ContasQuitadas || tipo == ContasExtrato;
    const bool semCaixaAlta = !pagar && tipo == ContasAbertas;
    // These settings need the built report, so they are stored as a function that receives it. The
    // two flags are copied because this function will have returned by then.
    d.ajustaGrafico = [detalheCurto, semCaixaAlta](TRel_Base& rel) {
        // Only controls of the detail band that carry the standard money mask are changed;
        // controls in other bands keep theirs.
        if (detalheCurto) {
            for (const auto& controle : rel.Datalhes->Controls())
                if (controle->Mask == kMascaraValor) controle->Mask = kMascaraDetalhe;
        }
        // The label is added only if the report has a payments band, which of the kinds here only
        // the statement defines. It ends up left of the receipt number, which starts at 52.
        if (report::TQRBand* pagamentos = rel.QuickRep1->Band(QStringLiteral("QRSubDetail1")))
            pagamentos->Label(QStringLiteral("LblRecibo"), QStringLiteral("Recibo:"), 39, 0).Font =
                QFont(QStringLiteral("Arial"), 8);
        // The currency of the receivables' list is matched whatever its letter case.
        rel.Query->SetFilterCaseInsensitive(semCaixaAlta);
    };
    return d;
}

TRel_Contas::TRel_Contas(QWidget* owner, LadoContas lado, int tipo, const CriteriosContas& criterios,
                         const QString& nome)
    : TRel_Base(owner, DefinicaoGraficoContas(lado, tipo, criterios)) {
    setObjectName(nome);
}

// ---- text reports

DefinicaoRelatorio DefinicaoTextoContas(LadoContas ladoContas, int tipo, int ordem,
                                        const QString& tipoPagto) {
    // Describes one text list. The SQL built here also names data1 and data2, and codigoI and
    // codigoF where faixa is used, but only the payment type gets its value here; the others have
    // to be set before the query is opened.
    const Lado& l = lado(ladoContas);
    const bool pagar = ladoContas == LadoContas::Pagar;
    // Order 0 means by due date and any other value by issue date. In the open lists this one flag
    // sets the filtered date, the sort and the title together; for settled titles it changes the
    // grouping and title but not which rows are read.
    const bool vencimento = ordem == 0;
    DefinicaoRelatorio d;
    d.filtroMoeda = !pagar;
    d.moedaNoCabecalho = !pagar;
    // The columns the lists print, group and compute from, and the receivables' currency filter reads:
    // the rows sorted for the order carry these alone (the paid titles' list adds its payment's).
    const QString colunas =
        QStringLiteral(
            "NRO_NOTA, SER_NOTA, DAT_NOTA, DOCUMENTO, VENCTO, VALOR, FORMA_PAGTO, VL_SALDO, %1, %2%3")
            .arg(l.codigo, l.nome, pagar ? QString() : QStringLiteral(", MOEDA, AUXILIAR"));
    const QString de = QStringLiteral("SELECT %1 FROM %2").arg(colunas, l.tabela);
    // The receivables' payment type, as a bound value, only when one is chosen.
    QString condicaoTipo;
    if (!pagar && !tipoPagto.isEmpty()) {
        // The condition goes before periodo or the ORDER BY in each statement. Its parameter is
        // set in the same step, so the SQL and the list of values always agree on whether tipo is
        // present.
        condicaoTipo = QStringLiteral(" and hist_banco=:tipo");
        d.parametros = {{QStringLiteral("tipo"), tipoPagto}};
    }
    // The situation, interest and balance columns share this one object, and the shared pointer
    // keeps it alive as long as the definition holds their functions. With a separate copy in
    // each, the balance column would add a balance and interest that nobody had filled in.
    const auto jurosDoSaldo = std::make_shared<JurosDoSaldo>();
    jurosDoSaldo->taxa = taxaDiaria();
    jurosDoSaldo->hoje = win::Clock::today();
    auto situacao = [jurosDoSaldo](bde::Table& q) { return jurosDoSaldo->situacao(q); };
    auto juros = [jurosDoSaldo](bde::Table& q) { return (*jurosDoSaldo)(q); };
    auto saldoComJuros = [jurosDoSaldo](bde::Table&) { return jurosDoSaldo->saldo + jurosDoSaldo->juros; };
    const std::vector<ColunaRelatorio> inicio = {
        Coluna(QString(), QStringLiteral("NRO_NOTA"), {}, 0, 0, 0),
        Coluna(QString(), QStringLiteral("SER_NOTA"), {}, 10, 0, 0),
        Coluna(QString(), QStringLiteral("DAT_NOTA"), {}, 14, 0, 0),
        Coluna(QString(), QStringLiteral("DOCUMENTO"), {}, 25, 0, 0),
        Coluna(QString(), QStringLiteral("VENCTO"), {}, 35, 0, 0),
        Coluna(QString(), QStringLiteral("VALOR"), kMascaraValor, 48, 0, 0, true),
    };
    d.colunas = inicio;
    auto junta = [&d](std::initializer_list<ColunaRelatorio> resto) {
        d.colunas.insert(d.colunas.end(), resto.begin(), resto.end());
    };
    // The group field has to be the first sort field of the open titles' list, so this choice and
    // ordemData must change together. With issue dates, due dates then order the titles within
    // each day.
    const GrupoRelatorio porData =
        vencimento ? Grupo(QStringLiteral("VENCTO"), QStringLiteral("Vencimento: "), kRotuloData)
                   : Grupo(QStringLiteral("DAT_NOTA"), QStringLiteral("Data de Emissão: "), kRotuloData);
    const QString ordemData = vencimento ? QStringLiteral("vencto") : QStringLiteral("dat_nota,vencto");
    const QString nomeFornecedor = QStringLiteral("NOM_FORNEC");
    auto nome50 = [nomeFornecedor](bde::Table& q) {
        return q.FieldByName(nomeFornecedor).AsString().left(50);
    };

    switch (tipo) {
    case ContasAbertas:
        // With a payment type and issue-date order, the end reads WHERE vl_saldo <> 0 and
        // hist_banco=:tipo AND (dat_nota>=:data1 AND dat_nota<=:data2) ORDER BY dat_nota,vencto.
        d.sql = de + QStringLiteral(" WHERE vl_saldo <> 0") + condicaoTipo + periodo(vencimento) + ordemData;
        d.grupos = {porData};
        d.regraGrupo = QLatin1Char('=');
        d.inicioRegraGrupo = 48;
        if (pagar) {
            d.titulo = vencimento ? QStringLiteral("Rel. Contas a Pagar / Vencimento")
                                  : QStringLiteral("Rel. Contas a Pagar / Emissão da Nota");
            // Each heading is a text and its character position, parted by semicolons. These
            // positions are independent of the columns': the amount starts at 48 while its heading
            // stands at 53, so moving a column means editing both places.
            d.cabecalhoColunas = QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;"
                                                "Valor,53;Situação,59;Juro,74;Saldo,85;Fornecedor,91");
            junta({textoCalculado(QString(), situacao, 59, 0, 0), valorCalculado(QString(), juros, 68),
                   valorCalculado(QString(), saldoComJuros, 80),
                   textoCalculado(QString(), nome50, 91, 0, 0)});
            // The group rule starts at 48, under the amount, and 48 + 84 reaches the line width of
            // 132. The receivables use 57, which ends at 105, short of the customer name at 108.
            d.tamanhoRegraGrupo = 84;
            d.larguraTexto = 132;
        } else {
            d.titulo = vencimento ? QStringLiteral("Rel. Contas a Receber / Vencimento")
                                  : QStringLiteral("Rel. Contas a Receber / Emissão da Nota");
            d.cabecalhoColunas = QStringLiteral(
                "Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;Situação,59;"
                "Forma Pagto,68;Juro,86;Saldo,100;Cliente,108");
            junta({textoCalculado(QString(), situacao, 59, 0, 0),
                   Coluna(QString(), QStringLiteral("FORMA_PAGTO"), {}, 68, 0, 0),
                   valorCalculado(QString(), juros, 80), valorCalculado(QString(), saldoComJuros, 95),
                   Coluna(QString(), QStringLiteral("NOM_CLIENTE"), {}, 108, 0, 0)});
            d.tamanhoRegraGrupo = 57;
            d.larguraTexto = 160;
        }
        break;
    case ContasPorParceiro: {
        // The range is by partner code but the rows are sorted by name, then by the chosen date
        // order. The fields sorted on come from the same record as the heading, so both sides
        // share this statement.
        d.sql = de + QStringLiteral(" WHERE vl_saldo <> 0") + faixa(l) + condicaoTipo + periodo(vencimento) +
                l.nome.toLower() + QLatin1Char(',') + ordemData;
        d.titulo = pagar ? QStringLiteral("Rel. Contas a Pagar P/ Fornecedor")
                         : QStringLiteral("Rel. Contas a Receber P/ Clientes");
        d.cabecalhoColunas = QStringLiteral("Nt.Fiscal,0;Ser,10;Data,14;Documento,25;Vencimento,35;Valor,53;"
                                            "Situação,59;Forma Pagto,68;Juro,86;Saldo,100");
        junta({textoCalculado(QString(), situacao, 59, 0, 0),
               Coluna(QString(), QStringLiteral("FORMA_PAGTO"), {}, 68, 0, 0),
               valorCalculado(QString(), juros, 80), valorCalculado(QString(), saldoComJuros, 95)});
        // Groups by code while the rows come in name order: two partners of one name alternate.
        GrupoRelatorio g = Grupo(l.codigo, QString(),
                                 pagar ? QStringLiteral("Total do Fornecedor................")
                                       : QStringLiteral("Total Cliente......................"));
        const QString rotulo = pagar ? QStringLiteral("Fornecedor.: ") : QStringLiteral("Cliente.: ");
        // Capturing l by value copies the whole record of names into the function, although l
        // itself is a reference.
        g.cabecalho = [rotulo, l](bde::Table& q) {
            return rotulo + q.FieldByName(l.codigo).AsString() + QStringLiteral(" - ") +
                   q.FieldByName(l.nome).AsString();
        };
        d.grupos = {g};
        d.inicioRegraGrupo = 48;
        d.tamanhoRegraGrupo = 57;
        d.tamanhoRegraFinal = 105;
        d.larguraTexto = pagar ? 105 : 0; // the receivables' follows TLargura
        break;
    }
    case ContasQuitadas:
        // Rows in payment-date order under groups of the due (or issue) date: one date can head several.
        d.sql = QStringLiteral("SELECT %1, DT_PAGTO, VL_JUROS FROM %2").arg(colunas, l.tabela) +
                QStringLiteral(" WHERE vl_saldo = 0") + faixa(l) + condicaoTipo +
                QStringLiteral(" AND (dt_pagto>=:data1 AND dt_pagto<=:data2) ORDER BY dt_pagto");
        d.grupos = {porData};
        d.inicioRegraGrupo = 48;
        d.linhaStatus = false;
        if (pagar) {
            d.titulo = vencimento ? QStringLiteral("Rel. Contas Pagas / Vencimento")
                                  : QStringLiteral("Rel. Contas Pagas / Emissão da Nota");
            d.cabecalhoColunas = QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;"
                                                "Valor,53;Pagamento,59;Juro,74;Saldo,85;Fornecedor,91");
            // Interest and balance come from the stored fields here: a settled title shows the
            // interest recorded on it, not interest calculated up to today.
            junta({Coluna(QString(), QStringLiteral("DT_PAGTO"), {}, 59, 0, 0),
                   Coluna(QString(), QStringLiteral("VL_JUROS"), kMascaraValor, 68, 0, 0, true),
                   Coluna(QString(), QStringLiteral("VL_SALDO"), kMascaraValor, 80, 0, 0, true),
                   textoCalculado(QString(), nome50, 91, 0, 0)});
            d.tamanhoRegraGrupo = 84;
            d.larguraTexto = 132;
        } else {
            d.titulo = vencimento ? QStringLiteral("Rel. Contas Recebidas / Vencimento")
                                  : QStringLiteral("Rel. Contas Recidas / Emissão da Nota");
            d.cabecalhoColunas =
                QStringLiteral("Nt.Fiscal,0;Ser,10;Data Emis.,14;Documento,25;Vencimento,35;Valor,53;"
                               "Pagamento,59;Forma Pagto,70;Juro,86;Saldo,100;Cliente,108");
            junta({Coluna(QString(), QStringLiteral("DT_PAGTO"), {}, 59, 0, 0),
                   Coluna(QString(), QStringLiteral("FORMA_PAGTO"), {}, 70, 0, 0),
                   Coluna(QString(), QStringLiteral("VL_JUROS"), kMascaraValor, 80, 0, 0, true),
                   Coluna(QString(), QStringLiteral("VL_SALDO"), kMascaraValor, 95, 0, 0, true),
                   Coluna(QString(), QStringLiteral("NOM_CLIENTE"), {}, 108, 0, 0)});
            d.tamanhoRegraGrupo = 57;
            d.larguraTexto = 160;
        }
        break;
    // Kinds without a case, the statement among them, leave with the opening columns but no SQL,
    // so they must not be sent down the text path.
    default:
        break;
    }
    return d;
}

// ---- selection screen

TSelR_Contas::TSelR_Contas(QWidget* owner, LadoContas ladoContas)
    : TSelR_Base(owner,
                 ladoContas == LadoContas::Pagar ? QStringLiteral("Relatórios do Contas a Pagar")
                                                 : QStringLiteral("Relatórios do Contas a Receber"),
                 EstiloFaixa::Movimento),
      m_lado(ladoContas) {
    const bool pagar = ladoContas == LadoContas::Pagar;
    // The index chosen in this list is passed on as the report kind, so the entries have to stay
    // in the order of the constants the two definition routines switch on.
    SetTiposRelatorio(
        pagar ? QStringList{QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Pagar por Fornecedor"),
                            QStringLiteral("Contas Pagas"), QStringLiteral("Extrato do Contas a Pagar ")}
              : QStringList{
                    QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Receber por Cliente"),
                    QStringLiteral("Contas Recebidas"), QStringLiteral("Extrato do Contas a Receber ")});
    // The due date has to stay first, since the text definition takes order 0 as the due date.
    SetOrdens({QStringLiteral("Vencimento"), QStringLiteral("Data de Emissão")});
    SetFaixa(lado(ladoContas).parceiro);
    SetFocoGerar(pagar);

    setMinimumWidth(460); // the whole caption in the title bar
    int pos = Layout()->indexOf(ComboBox1);
    InsereLinha(pos, {new QLabel(QStringLiteral("Ordem"), this), ComboBox1});
    if (!pagar) {
        // Created for the receivables only. Tipo stays null for the payables, which is why the tab
        // order and Definicao test it before use.
        Tipo = new vcl::TwwDBLookupCombo(this);
        Tipo->setObjectName(QStringLiteral("Tipo"));
        Tipo->SetLookupField(QStringLiteral("Tipo"));
        InsereLinha(pos, {new QLabel(QStringLiteral("Tipo Pagto"), this), Tipo});
    }
    // The rows put in above came last in the tab order: from the order combo on, top to bottom.
    std::vector<QWidget*> ordem = {ComboBox1};
    if (Tipo) ordem.push_back(Tipo);
    for (TRadioGroup* g : {RadioGroup1, RadioGroup2})
        for (int i = 0; i < g->Count(); ++i)
            ordem.push_back(g->Buttons(i));
    ordem.insert(ordem.end(), {BBtn_gerar, BBtn_sair});
    // Each call links one widget to the next, so the pairs are set from first to last to form a
    // single chain through both radio groups to the buttons.
    for (size_t i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

// For the payables, and when the combo is blank, the payment type passed is empty and the list is
// not limited by it.
DefinicaoRelatorio TSelR_Contas::Definicao(int tipo, int ordem) const {
    return DefinicaoTextoContas(m_lado, tipo, ordem, Tipo ? Tipo->text() : QString());
}

CriteriosContas TSelR_Contas::Criterios() const {
    CriteriosContas c;
    c.data1 = Data1();
    c.data2 = Data2();
    c.codigoI = CodigoI();
    c.codigoF = CodigoF();
    // Currency and account are taken only while their box is visible. Otherwise both stay empty,
    // and the graphic report leaves their two lines out of its printed selection.
    if (CaixaMoedaVisivel()) {
        c.moeda = TextoMoeda();
        c.conta = TextoConta();
    }
    return c;
}

void TSelR_Contas::FormActivate() {
    TSelR_Base::FormActivate();
    if (m_lado == LadoContas::Pagar) {
        GroupBox1->hide(); // the payables have no currency box
        return;
    }
    // From here on the side is receivables, so Tipo exists. Without the main form or its
    // payment-type table, the combo simply gets no lookup table.
    if (!core::T_Inicial || !core::T_Inicial->TPagto) return;
    bde::Table* tipos = core::T_Inicial->TPagto;
    if (!tipos->Active()) tipos->Open();
    Tipo->SetLookupTable(tipos);
}

void TSelR_Contas::Gera() {
    // A radio group with nothing selected gives -1, which is raised to 0 and so runs the first
    // kind.
    const int tipo = std::max(0, RadioGroup1->ItemIndex());
    try {
        // The second radio group at index 1 forces the graphic report; a kind without a text form
        // gets it whatever is selected there.
        if (RadioGroup2->ItemIndex() != 1 && TemTexto(tipo)) {
            TSelR_Base::Gera();
            return;
        }
        // Both dates are checked before Criterios copies them, because the graphic definition
        // parses them as it is built. A date that fails the check ends the command with no report.
        for (vcl::TMaskEdit* e : {MaskEdit1, MaskEdit2})
            if (!checaData(e)) return;
        // The pointer owns the report, which is destroyed when this block ends, also when Executa
        // throws.
        std::unique_ptr<TRel_Contas> rel(CriaGrafico(tipo, Criterios()));
        rel->Executa();
    } catch (const core::Exception& e) {
        // An interest past what an amount holds stops the report with its message.
        vcl::SetStatusText(StatusBar1, QString());
        // Only core::Exception is turned into a message, covering errors raised while the
        // definition is built as well as during the run; other exception types pass on to the
        // caller.
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

} // namespace reports
