/*
 * Splits a sale's total into dated installments and writes them as the sale's titles to receive.
 * GeraParcelasDaVenda runs the chain in one transaction: the old titles are deleted, CalcGrade
 * reads the terms, lets CalculaParcelas do the arithmetic and writes the rows, and
 * CompletaParcelas adds note, customer and payment data if the totals agree. The dialog runs this
 * chain when shown, lets the user correct a row and then completes the rows again. The functions
 * share the caller's datasets and move their cursors; the terms table must already stand on the
 * first term of the sale's payment form.
 */
#include "GeraParc.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace counter {

// FormClose resets this pointer when it refers to the closing form, so it does not outlive a freed
// dialog.
TGeraParcelas* GeraParcelas = nullptr;

namespace {

using rtl::Currency;

// Cents rounding as the amounts are written: two decimals, half a cent away from zero.
Currency emCentavos(double v) {
    // The value goes through text, so 66.6667 becomes 66.67. The pattern has no thousands
    // separator, which StrToFloat could not read back.
    return Currency::fromDouble(rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.00"), v)));
}

QString textoValor(Currency c) {
    // CompletaParcelas and DBEdit_valorExit compare totals as texts, so both sides must be written
    // by this one pattern.
    return rtl::FormatFloat(QStringLiteral("#,##0.00"), c.toDouble());
}

QString campo(bde::Table* t, const char* nome) {
    return t->FieldByName(QLatin1String(nome)).AsString().trimmed();
}

// For this firm CompletaParcelas accepts totals that differ, and completaLinha does not treat a
// 0-day title as paid. The first six letters decide, in upper or lower case.
bool firmaHamber(const FontesParcelas& f) {
    return campo(f.parametros, "RAZAO_SOCIAL").left(6).toUpper() == QLatin1String("HAMBER");
}

// The sale's titles are found by its control number in a cursor of our own, so rows the caller's dataset
// happens to show of other sales are never touched.
struct Titulos {
    explicit Titulos(const FontesParcelas& f, const QString& tabela) : t(new bde::Table) {
        t->SetDatabaseName(f.ctasReceber->DatabaseName());
        t->SetTableName(tabela);
        t->Open();
        // The range set by daVenda works on the current index, so the index on CONTROLE has to be
        // chosen first.
        t->SetIndexFieldNames(QStringLiteral("CONTROLE"));
    }
    ~Titulos() { delete t; }
    // The destructor deletes the table, so a copy would delete it twice.
    Titulos(const Titulos&) = delete;
    Titulos& operator=(const Titulos&) = delete;
    void daVenda(qint64 controle) { t->SetRange({controle}, {controle}); }
    bde::Table* t;
};

// Deletes the sale's previous titles and the payment rows written for its 0-day titles.
void apagaParcelas(const FontesParcelas& f, qint64 controle) {
    QSet<QString> pagasNoAto;
    {
        Titulos tit(f, QStringLiteral("CTARECEB.DB"));
        tit.daVenda(controle);
        tit.t->First();
        while (!tit.t->Eof()) {
            // The document number must be noted before the row goes: it is the link to the payment
            // row, which is looked up afterwards.
            if (tit.t->FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0)
                pagasNoAto.insert(campo(tit.t, "DOCUMENTO"));
            // Delete leaves the cursor on the following row, so a Next here would skip one.
            tit.t->Delete();
        }
    }
    // Payments of other titles stay. If 123/1 had 0 days and 123/2 had 30, a payment row of 123/1
    // is deleted and one of 123/2 is kept.
    if (!pagasNoAto.isEmpty()) {
        Titulos pag(f, QStringLiteral("PARCRECE.DB"));
        pag.daVenda(controle);
        pag.t->First();
        while (!pag.t->Eof()) {
            if (pagasNoAto.contains(campo(pag.t, "DOCUMENTO")))
                pag.t->Delete();
            else
                pag.t->Next();
        }
    }
    // The rows were deleted through other cursors, so the caller's datasets must be read again.
    f.ctasReceber->Refresh();
    f.parcReceber->Refresh();
}

// The sum of the sale's rows as the grid shows them.
Currency somaGrade(const FontesParcelas& f, qint64 controle) {
    bde::Table* ct = f.ctasReceber;
    // Settles a pending edit first, so that an amount just typed is counted. The walk leaves the
    // caller's cursor past the last row.
    ct->CheckBrowseMode();
    Currency soma;
    for (ct->First(); !ct->Eof(); ct->Next()) {
        if (ct->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt() == controle)
            soma += Currency::fromDouble(ct->FieldByName(QStringLiteral("VALOR")).AsFloat());
    }
    return soma;
}

// The customer who pays the sale's titles: the registered billing customer, when there is one.
void clienteCobrado(bde::Table& clientes, QString& codigo, QString* nome) {
    // TEMP_RESID holds the code of the customer to bill. If the buyer is unknown, the field is
    // empty or its code is not found, codigo and nome keep the buyer's data. The lookup goes one
    // step and does not follow the billing customer's own TEMP_RESID.
    if (codigo.isEmpty() || !clientes.FindKey({codigo})) return;
    const QString cobrado = campo(&clientes, "TEMP_RESID");
    if (cobrado.isEmpty() || !clientes.FindKey({cobrado})) return;
    codigo = campo(&clientes, "CODIGO");
    if (nome) *nome = clientes.FieldByName(QStringLiteral("NOME")).AsString();
}

// Fills one title, the current row of ctasReceber, from the sale's header. DOCUMENTO, VENCTO,
// VALOR and COD_PARC must already be there from CalcGrade. A filled NRO_NOTA is later the sign,
// for bbtn_sairClick, that the titles were completed.
void completaLinha(const FontesParcelas& f, bde::Table& clientes, bool hamber) {
    bde::Table* v = f.vendas;
    bde::Table* ct = f.ctasReceber;
    QString codigo = campo(v, "COD_CLIENTE");
    QString nome = v->FieldByName(QStringLiteral("NOME_CLI")).AsString();
    clienteCobrado(clientes, codigo, &nome);
    ct->Edit();
    auto poe = [ct](const char* nome, const QVariant& valor) {
        ct->FieldByName(QLatin1String(nome)).SetValue(valor);
    };
    poe("NRO_NOTA", campo(v, "NRO_NOTA"));
    poe("SER_NOTA", campo(v, "SER_NOTA"));
    poe("DAT_NOTA", v->FieldByName(QStringLiteral("DT_EMISS")).AsDate());
    poe("COD_CLIENTE", codigo);
    poe("NOM_CLIENTE", nome);
    poe("FORMA_PAGTO", campo(v, "FPAGTO"));
    poe("CONTA", campo(v, "CONTA"));
    poe("MES_FG", v->FieldByName(QStringLiteral("MES_FG")).AsInteger());
    poe("ANO_FG", v->FieldByName(QStringLiteral("ANO_FG")).AsInteger());
    const double valor = ct->FieldByName(QStringLiteral("VALOR")).AsFloat();
    poe("VL_SALDO", valor);
    poe("VL_JUROS", 0.0);
    poe("VL_DESCONTO", 0.0);
    // A title of 0 days counts as paid on the day of issue: one of 50.00 gets VL_PAGTO 50.00 and
    // VL_SALDO 0.00, plus a payment row. One of 30 days keeps VL_SALDO 50.00 and gets no payment
    // row.
    const bool noAto = ct->FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0 && !hamber;
    const QString documento = campo(ct, "DOCUMENTO");
    if (noAto) {
        poe("DT_PAGTO", v->FieldByName(QStringLiteral("DT_EMISS")).AsDate());
        poe("VL_PAGTO", valor);
        poe("VL_SALDO", 0.0);
    }
    ct->Post();
    if (!noAto) return;
    bde::Table* pr = f.parcReceber;
    // The dialog can complete the same titles more than once, and this search keeps a second
    // payment row from being added.
    if (pr->Locate(QStringLiteral("NRO_NOTA;SER_NOTA;DOCUMENTO"),
                   {campo(v, "NRO_NOTA"), campo(v, "SER_NOTA"), documento}))
        return;
    QString pagador = campo(v, "COD_CLIENTE");
    clienteCobrado(clientes, pagador, nullptr);
    pr->Append();
    pr->FieldByName(QStringLiteral("VL_PARC")).SetValue(valor);
    pr->FieldByName(QStringLiteral("CONTROLE"))
        .SetValue(v->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt());
    pr->FieldByName(QStringLiteral("RECIBO")).SetValue(documento);
    pr->FieldByName(QStringLiteral("NRO_NOTA")).SetValue(campo(v, "NRO_NOTA"));
    pr->FieldByName(QStringLiteral("SER_NOTA")).SetValue(campo(v, "SER_NOTA"));
    pr->FieldByName(QStringLiteral("COD_CLIENTE")).SetValue(pagador);
    pr->FieldByName(QStringLiteral("DOCUMENTO")).SetValue(documento);
    pr->FieldByName(QStringLiteral("DT_PAGTO")).SetValue(v->FieldByName(QStringLiteral("DT_EMISS")).AsDate());
    pr->Post();
}

// Runs the writing in one transaction; on failure the tables drop what they were editing.
template <typename F> auto numaTransacaoDeParcelas(const FontesParcelas& f, F&& trabalho) {
    try {
        bde::Transaction tr(*f.ctasReceber->database());
        auto r = trabalho();
        // Reached whenever trabalho returns, even with a false result; only an exception skips it.
        // Titles whose totals disagree therefore stay written, not yet completed.
        tr.commit();
        return r;
    } catch (...) {
        // The transaction object is already destroyed when this handler runs, so Refresh reads the
        // tables as they stand after it. Each table has its own try, so trouble with one does not
        // keep the other from being reset.
        for (bde::Table* t : {f.ctasReceber, f.parcReceber}) {
            try {
                t->Cancel();
                t->Refresh();
            } catch (...) {
                // The first error is the one to report.
            }
        }
        throw;
    }
}

const char* const kAvisoGrade = "Total da Grade não Confere com Total das Parcelas";

} // namespace

// Pure arithmetic, without tables. A total of 100.00 in 3 terms without index gives 33.33 each and
// a remainder of 0.01, so the installments are 33.33, 33.33 and 33.34. With arredonda they are
// whole units, 33, 33 and 34.
Parcelamento CalculaParcelas(const DadosParcelamento& d) {
    Parcelamento r;
    r.totNota = d.totNota;
    r.vlrAcre = d.vlrAcre;
    const int n = int(d.dias.size());
    // Without terms there is nothing to divide by, and the totals go back unchanged.
    if (n == 0) return r;
    // With ipiNaPrimeira the IPI is left out of the division and charged whole in the first
    // installment: 110.00 with 10.00 of IPI in 2 terms gives 60.00 and 50.00. The indexes then act
    // on the 100.00.
    const double base = d.ipiNaPrimeira ? d.totNota - d.vlIpi : d.totNota;
    const Currency ipi = d.ipiNaPrimeira ? Currency::fromDouble(d.vlIpi) : Currency();
    const double ipiValor = d.ipiNaPrimeira ? d.vlIpi : 0.0;
    // A negative index is no index: the installments then follow the plain total.
    double a = base / n;
    // indiceR is a percentage to add: 5 on a base of 100.00 in 3 terms adds 5.00 and gives
    // installments of 35.00.
    if (d.indiceR > 0) {
        const double acrescimo = base * d.indiceR * 0.01;
        a = (base + acrescimo) / n;
        r.totNota += acrescimo;
        r.vlrAcre += acrescimo;
        r.cabecalhoAlterado = true;
    }
    // indiceM is a factor: 1.1 on a base of 100.00 raises the totals by 10.00, and 0.95 lowers
    // them by 5.00. The difference is taken in ten-thousandths, rounded to whole numbers.
    if (d.indiceM > 0) {
        a = base * d.indiceM / n;
        const double aumento =
            double(rtl::Round(double(rtl::Round(base * d.indiceM * 10000)) - base * 10000));
        r.totNota = (r.totNota * 10000 + aumento) / 10000;
        r.vlrAcre = (r.vlrAcre * 10000 + aumento) / 10000;
        r.cabecalhoAlterado = true;
    }
    r.total = emCentavos(a * n + ipiValor);
    const Currency s = emCentavos(a * n);
    const Currency p = d.arredonda ? Currency::fromUnits(rtl::Round(a)) : emCentavos(a);
    // The remainder can be negative: 200.00 in 3 terms gives 66.67 each, 200.01 together, so one
    // installment takes -0.01 and becomes 66.66.
    const Currency resto = s - p * n;
    for (int i = 0; i < n; ++i) {
        Currency valor = p;
        // A single installment is first and last at once and must take both the remainder and the
        // IPI; the branches below would give it no remainder.
        if (d.restoNaPrimeira || n == 1) {
            if (i == 0) valor = p + resto + ipi;
        } else if (i == 0) {
            valor = p + ipi;
        } else if (i == n - 1) {
            valor = p + resto;
        }
        r.parcelas.append({d.emissao.addDays(d.dias[i]), d.dias[i], valor.roundToCents()});
    }
    return r;
}

// 5 March 2024 gives "VENC.: 05 de Março de 2024". The date must be valid, since its month is the
// index into the names.
QString TextoVencimento(const QDate& vencto) {
    static const char* const meses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    const QString data = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencto);
    return QStringLiteral("VENC.: %1 de %2 de %3")
        .arg(data.left(2), QString::fromUtf8(meses[vencto.month() - 1]), data.mid(6, 4));
}

// The terms are read from the cursor's present place up to the first row of another payment form,
// so they must be ordered by FPAGTO. The cursor stays behind them, and a second call finds no
// terms until the caller positions it again.
ResultadoParcelas CalcGrade(const FontesParcelas& f) {
    bde::Table* v = f.vendas;
    bde::Table* ct = f.ctasReceber;
    const QString fpagto = campo(v, "FPAGTO");
    DadosParcelamento d;
    // A term without its days is no installment (a register of older days could store one).
    for (; !f.prazos->Eof() && campo(f.prazos, "FPAGTO") == fpagto; f.prazos->Next())
        if (!f.prazos->FieldByName(QStringLiteral("DIAS")).IsNull())
            d.dias.append(f.prazos->FieldByName(QStringLiteral("DIAS")).AsInteger());
    d.totNota = v->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
    d.vlIpi = v->FieldByName(QStringLiteral("VL_IPI")).AsFloat();
    d.vlrAcre = v->FieldByName(QStringLiteral("VLR_ACRE")).AsFloat();
    d.emissao = v->FieldByName(QStringLiteral("DT_EMISS")).AsDate();
    d.ipiNaPrimeira = campo(f.parametros, "PARC_IPI") == QLatin1String("Primeira");
    d.indiceR = f.fpagto->FieldByName(QStringLiteral("INDICE_R")).AsFloat();
    d.indiceM = f.fpagto->FieldByName(QStringLiteral("INDICE_M")).AsFloat();
    d.arredonda = f.fpagto->FieldByName(QStringLiteral("ARRED_SN")).AsBoolean();
    d.restoNaPrimeira = campo(f.fpagto, "ARREDOND") == QLatin1String("Primeira Parcela");
    const Parcelamento p = CalculaParcelas(d);
    if (p.cabecalhoAlterado) {
        // A sale already being inserted or edited keeps its state. It is not posted here, so the
        // new totals stay pending in its row.
        if (v->State() == bde::DataSetState::Browse) v->Edit();
        v->FieldByName(QStringLiteral("TOT_NOTA")).SetValue(p.totNota);
        v->FieldByName(QStringLiteral("VLR_ACRE")).SetValue(p.vlrAcre);
    }
    const qint64 controle = v->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
    const QString nota = campo(v, "NRO_NOTA");
    const bool trebuco = core::T_Inicial && core::T_Inicial->Versoes() == QLatin1String("Trebuco");
    for (int i = 0; i < p.parcelas.size(); ++i) {
        const Parcela& parc = p.parcelas[i];
        // The first installment goes into the blank row that GeraParcelasDaVenda appended, known
        // by its control number and empty DOCUMENTO. Appending instead would leave that row behind
        // as an extra title.
        const bool linhaIniciada = i == 0 && !ct->IsEmpty() && !ct->Eof() &&
                                   ct->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt() == controle &&
                                   campo(ct, "DOCUMENTO").isEmpty();
        if (linhaIniciada) {
            if (ct->State() == bde::DataSetState::Browse) ct->Edit();
        } else {
            ct->Append();
        }
        ct->FieldByName(QStringLiteral("CONTROLE")).SetValue(controle);
        ct->FieldByName(QStringLiteral("DOCUMENTO"))
            .SetValue(nota + QLatin1Char('/') + QString::number(i + 1));
        ct->FieldByName(QStringLiteral("VENCTO")).SetValue(parc.vencto);
        if (trebuco) ct->FieldByName(QStringLiteral("COMPH_CX")).SetValue(TextoVencimento(parc.vencto));
        ct->FieldByName(QStringLiteral("VALOR")).SetValue(parc.valor.toDouble());
        // COD_PARC holds the term's days; its value 0 is what apagaParcelas and completaLinha look
        // for.
        ct->FieldByName(QStringLiteral("COD_PARC")).SetValue(parc.dias);
    }
    ResultadoParcelas r;
    r.valorTotal = textoValor(p.total);
    // The other total comes from the calculation, this one from the rows as stored, so comparing
    // them shows whether the rows add up. The last row is still pending here and is settled inside
    // somaGrade.
    r.valorGrade = textoValor(somaGrade(f, controle));
    return r;
}

bool CompletaParcelas(const FontesParcelas& f, const QString& valorTotal, const QString& valorGrade) {
    const bool hamber = firmaHamber(f);
    // On a mismatch no row is touched, and false tells the caller to warn.
    if (valorGrade != valorTotal && !hamber) return false;
    bde::Table* ct = f.ctasReceber;
    ct->CheckBrowseMode();
    const qint64 controle = f.vendas->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
    // Each row exactly once, whatever place completing it gives the row in the caller's order.
    QList<qint64> linhas;
    for (ct->First(); !ct->Eof(); ct->Next()) {
        if (ct->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt() == controle)
            linhas.append(ct->CurrentRow().id);
    }
    // A table of its own, so that the lookups do not move the customer cursor of other screens.
    bde::Table clientes;
    clientes.SetTableName(QStringLiteral("ACADCLIE.DB"));
    clientes.Open();
    for (qint64 id : linhas) {
        if (ct->GotoRowId(id)) completaLinha(f, clientes, hamber);
    }
    ct->First();
    return true;
}

ResultadoParcelas GeraParcelasDaVenda(const FontesParcelas& f) {
    QString aviso;
    ResultadoParcelas r = GeraParcelasDaVenda(f, &aviso);
    // Shown after the transaction has ended, so it is not held open while the user reads.
    if (!aviso.isEmpty()) vcl::MessageDlg(aviso, vcl::mtWarning, vcl::mbOK);
    return r;
}

ResultadoParcelas GeraParcelasDaVenda(const FontesParcelas& f, QString* aviso) {
    // aviso may be null. A result with gravado false and an empty aviso means there were no terms
    // to work on; a filled aviso means the totals disagree.
    if (aviso) aviso->clear();
    // No term of the sale's payment form under the cursor (the caller found none, or a second showing
    // finds it already walked): the titles stay as they are.
    if (f.prazos->Eof() || f.prazos->IsEmpty() || campo(f.prazos, "FPAGTO") != campo(f.vendas, "FPAGTO"))
        return {};
    f.ctasReceber->CheckBrowseMode();
    f.parcReceber->CheckBrowseMode();
    const qint64 controle = f.vendas->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
    ResultadoParcelas r = numaTransacaoDeParcelas(f, [&] {
        // The old titles go first, since the new ones carry the same control number and would be
        // deleted or summed with them.
        apagaParcelas(f, controle);
        // The blank row the caller's insert handlers fill becomes the first installment.
        f.ctasReceber->Append();
        f.ctasReceber->FieldByName(QStringLiteral("CONTROLE")).SetValue(controle);
        f.ctasReceber->Post();
        ResultadoParcelas feito = CalcGrade(f);
        feito.gravado = CompletaParcelas(f, feito.valorTotal, feito.valorGrade);
        return feito;
    });
    if (!r.gravado && aviso) *aviso = QString::fromUtf8(kAvisoGrade);
    return r;
}

// ---------------------------------------------------------------- the dialog

TGeraParcelas::TGeraParcelas(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("GeraParcelas"));
    SetCaption(QStringLiteral("Geração de Parcelas"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    // The sources start without datasets; the caller must connect them before the form is shown,
    // because FormShow already works on them.
    src_vendas = new bde::DataSource(this);
    src_FPagto = new bde::DataSource(this);
    src_prazos = new bde::DataSource(this);
    src_parametros = new bde::DataSource(this);
    src_CtasReceber = new bde::DataSource(this);
    src_ParcReceber = new bde::DataSource(this);

    auto* rotTotal = new QLabel(QStringLiteral("Valor Total"), this);
    auto* rotGrade = new QLabel(QStringLiteral("Valor Grade"), this);
    lbl_vlrtotal = new QLabel(this);
    lbl_vlrtotal->setObjectName(QStringLiteral("lbl_vlrtotal"));
    lbl_vlrgrade = new QLabel(this);
    lbl_vlrgrade->setObjectName(QStringLiteral("lbl_vlrgrade"));
    for (QLabel* l : {lbl_vlrtotal, lbl_vlrgrade}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 16);
    }
    wwDBGrid1 = new vcl::TwwDBGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->SetDataSource(src_CtasReceber);
    wwDBGrid1->SetColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 11},
                           {QStringLiteral("VENCTO"), QStringLiteral("Vencto."), 12},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 13, QStringLiteral("#,##0.00")},
                           {QStringLiteral("COD_PARC"), QStringLiteral("Prz."), 4}});
    wwDBGrid1->SetReadOnly(true);
    wwDBGrid1->setMinimumSize(wwDBGrid1->fontMetrics().averageCharWidth() * 52,
                              wwDBGrid1->fontMetrics().height() * 10);
    DBEdit_vencto = new vcl::TDBEdit(this);
    DBEdit_vencto->setObjectName(QStringLiteral("DBEdit_vencto"));
    DBEdit_vencto->SetDataSource(src_CtasReceber);
    DBEdit_vencto->SetDataField(QStringLiteral("VENCTO"));
    DBEdit_valor = new vcl::TDBEdit(this);
    DBEdit_valor->setObjectName(QStringLiteral("DBEdit_valor"));
    DBEdit_valor->SetDataSource(src_CtasReceber);
    DBEdit_valor->SetDataField(QStringLiteral("VALOR"));
    SetDecimalComma(DBEdit_vencto, true);
    SetDecimalComma(DBEdit_valor, true);
    bbtn_grava = new QPushButton(QStringLiteral("&Grava"), this);
    bbtn_grava->setObjectName(QStringLiteral("bbtn_grava"));
    bbtn_grava->setToolTip(QStringLiteral("Grava Parcelas no Ctas.Receber"));
    bbtn_exclui = new QPushButton(QStringLiteral("&Exclui"), this);
    bbtn_exclui->setObjectName(QStringLiteral("bbtn_exclui"));
    bbtn_sair = new QPushButton(QStringLiteral("&Sair"), this);
    bbtn_sair->setObjectName(QStringLiteral("bbtn_sair"));
    // Enter on the grid opens a row for editing, so no button may become the default that answers
    // this key.
    for (QPushButton* b : {bbtn_grava, bbtn_exclui, bbtn_sair})
        b->setAutoDefault(false);
    SetCancelButton(bbtn_sair);

    auto* totais = new QGridLayout;
    totais->addWidget(rotTotal, 0, 0);
    totais->addWidget(lbl_vlrtotal, 0, 1);
    totais->addWidget(rotGrade, 1, 0);
    totais->addWidget(lbl_vlrgrade, 1, 1);
    auto* edicao = new QHBoxLayout;
    edicao->addWidget(DBEdit_vencto);
    edicao->addWidget(DBEdit_valor);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(bbtn_grava);
    botoes->addWidget(bbtn_exclui);
    botoes->addWidget(bbtn_sair);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(totais);
    tudo->addWidget(wwDBGrid1);
    tudo->addLayout(edicao);
    tudo->addLayout(botoes);
    editando(false);

    wwDBGrid1->OnDblClick = [this] { wwDBGrid1DblClick(); };
    wwDBGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            wwDBGrid1DblClick();
        }
    };
    OnEnter(DBEdit_valor, [this] { DBEdit_valorEnter(); });
    OnExit(DBEdit_valor, [this] { DBEdit_valorExit(); });
    connect(bbtn_grava, &QPushButton::clicked, this, &TGeraParcelas::bbtn_gravaClick);
    connect(bbtn_exclui, &QPushButton::clicked, this, &TGeraParcelas::bbtn_excluiClick);
    connect(bbtn_sair, &QPushButton::clicked, this, &TGeraParcelas::bbtn_sairClick);
}

// The values are matched by position, so their order must follow the fields of FontesParcelas. The
// datasets share one type, and the compiler would not notice two of them swapped.
FontesParcelas TGeraParcelas::fontes() const {
    return {src_vendas->DataSet(),
            src_FPagto->DataSet(),
            src_prazos->DataSet(),
            src_parametros->DataSet(),
            src_CtasReceber->DataSet(),
            src_ParcReceber->DataSet(),
            OrdenadoVencto};
}

void TGeraParcelas::editando(bool on) {
    DBEdit_vencto->setEnabled(on);
    DBEdit_valor->setEnabled(on);
    bbtn_exclui->setEnabled(on);
}

// Showing the form already replaces the sale's titles in the tables, before any button is pressed.
// Without terms under the cursor the titles stay and both labels become empty.
void TGeraParcelas::FormShow() {
    const ResultadoParcelas r = GeraParcelasDaVenda(fontes());
    lbl_vlrtotal->setText(r.valorTotal);
    lbl_vlrgrade->setText(r.valorGrade);
}

void TGeraParcelas::CalcGrade() {
    // The qualifier is needed because the member of the same name hides the free function. Nothing
    // is deleted here and no transaction is opened.
    const ResultadoParcelas r = counter::CalcGrade(fontes());
    lbl_vlrtotal->setText(r.valorTotal);
    lbl_vlrgrade->setText(r.valorGrade);
}

// The totals are compared as the labels show them, so lbl_vlrgrade must reflect the rows;
// DBEdit_valorExit renews it after an amount is edited.
void TGeraParcelas::bbtn_gravaClick() {
    const FontesParcelas f = fontes();
    const bool gravou = numaTransacaoDeParcelas(
        f, [&] { return CompletaParcelas(f, lbl_vlrtotal->text(), lbl_vlrgrade->text()); });
    if (!gravou) vcl::MessageDlg(QString::fromUtf8(kAvisoGrade), vcl::mtWarning, vcl::mbOK);
}

// Editing runs from here through the date to the amount; leaving the amount field ends it.
void TGeraParcelas::wwDBGrid1DblClick() {
    editando(true);
    DBEdit_vencto->setFocus();
}

void TGeraParcelas::DBEdit_valorEnter() {
    DBEdit_valor->selectAll();
}

// Summing the grid also settles the edited row. Blue means the rows add up to the total and can be
// completed; with 99.00 in the grid against 100.00 the label turns red.
void TGeraParcelas::DBEdit_valorExit() {
    const FontesParcelas f = fontes();
    lbl_vlrgrade->setText(
        textoValor(somaGrade(f, f.vendas->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt())));
    lbl_vlrgrade->setStyleSheet(lbl_vlrgrade->text() == lbl_vlrtotal->text() ? QStringLiteral("color: blue")
                                                                             : QStringLiteral("color: red"));
    editando(false);
    wwDBGrid1->setFocus();
}

void TGeraParcelas::bbtn_excluiClick() {
    src_CtasReceber->DataSet()->Delete();
    editando(false);
    wwDBGrid1->setFocus();
}

void TGeraParcelas::bbtn_sairClick() {
    bde::Table* ct = src_CtasReceber->DataSet();
    ct->CheckBrowseMode();
    // The sale's first row tells whether its titles were completed; the dataset may show other sales.
    const qint64 controle = src_vendas->DataSet()->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt();
    auto daVenda = [&] { return ct->FieldByName(QStringLiteral("CONTROLE")).AsLargeInt() == controle; };
    ct->First();
    while (!ct->Eof() && !daVenda())
        ct->Next();
    // An empty NRO_NOTA means completaLinha has not been through the row. If the sale has no rows
    // left, the form closes without a question.
    if (!ct->Eof() && campo(ct, "NRO_NOTA").isEmpty()) {
        if (vcl::MessageDlg(QStringLiteral("Sair sem gravar as Parcelas ?"), vcl::mtConfirmation,
                            vcl::mbYesNo) != vcl::mrYes) {
            bbtn_grava->setFocus();
            return;
        }
        // The search above stopped at the sale's first row, so the walk starts again from the top.
        // Rows of other sales are stepped over.
        ct->First();
        while (!ct->Eof()) {
            if (daVenda())
                ct->Delete();
            else
                ct->Next();
        }
    }
    Close();
}

void TGeraParcelas::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
    // The test keeps the pointer intact if it already refers to another dialog.
    if (GeraParcelas == this) GeraParcelas = nullptr;
}

} // namespace counter
