// The receipts of the receivables screen: the non-fiscal receipt on the fiscal printer after a payment,
// the receipt with the amount in words on a page printer, and the narrow receipt on the text printer.
#include "Contas.h"
#include "Recibo.h"
#include "RelRecibo.h"

#include "core/Auto0000.h"
#include "core/ValorPorExtenso.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "printers/Impfisc.h"
#include "printers/printfast.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPrinter>

#include <cmath>
#include <memory>

namespace finance {

namespace recibos {

using rtl::Currency;

const QString kMascaraRecibo = QStringLiteral("###,##0.00");

QString campoRecibo(const bde::Table& t, const char* campo) {
    return t.FieldByName(QLatin1String(campo)).AsString().trimmed();
}

// Converted to Currency at once, so that amount, discount and interest are added in Currency and
// go back to double only for formatting or for the report's data.
Currency valorRecibo(const bde::Table& t, const char* campo) {
    return Currency::fromDouble(t.FieldByName(QLatin1String(campo)).AsFloat());
}

// Cut or padded with blanks to exactly n characters.
QString ajustaRecibo(const QString& s, int n) {
    // left() comes first because leftJustified pads short text but does not cut long text. With n
    // = 5, "ABC" gains two blanks and "ABCDEFG" becomes "ABCDE".
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

// The non-fiscal receipt: lines of 48 columns one after the other, without line breaks.
QString textoReciboFiscal(const QString& documento, const QString& cliente, const QString& nome,
                          Currency pago) {
    // With no line breaks, the columns hold only if each piece adds up to 48: 13 + 8 + 21 + 6 for
    // document and client code, 9 + 39 for the name, 12 + 36 for the amount. The 96 blanks are two
    // empty lines above the signature. Document and code are padded but not cut, so they must fit
    // in 8 and 6 characters.
    return QStringLiteral("***********  R   E   C    I   B   O  ***********") +
           QString(48, QLatin1Char('-')) + QStringLiteral("DOCUMENTO N: ") +
           documento.leftJustified(8, QLatin1Char(' ')) + QStringLiteral("       COD. CLIENTE: ") +
           cliente.leftJustified(6, QLatin1Char(' ')) + QStringLiteral("CLIENTE: ") + ajustaRecibo(nome, 39) +
           QStringLiteral("VALOR PAGO: ") +
           rtl::FormatFloat(kMascaraRecibo, pago.toDouble()).rightJustified(36, QLatin1Char(' ')) +
           QString(96, QLatin1Char(' ')) +
           QStringLiteral("     --------------------------------------     ") +
           QStringLiteral("                   Assinatura");
}

// The value of a field of one row of a register, without moving the register's cursor.
QString doCadastroRecibo(bde::Table* t, const QString& chave, const QString& codigo, const char* campo) {
    // A null register or a blank code gives an empty text, which SpeedButton1Click takes as the
    // sign to fall back on the title's own client name. The register is opened on first need and
    // left open.
    if (!t || codigo.isEmpty()) return {};
    if (!t->Active()) t->Open();
    return t->Lookup(chave, {codigo}, QLatin1String(campo)).toString().trimmed();
}

} // namespace recibos

using namespace recibos;

// Creates the helpers the receipt methods use without checking them, so it has to run before
// ConfImpr and both SpeedButton handlers.
void TContas::montaRecibos(QWidget* pagina) {
    PrintFast1 = new printers::TPrintFast(this);
    PrintFast1->setObjectName(QStringLiteral("PrintFast1"));
    // A receipt is no report: no page header.
    PrintFast1->PageHeader = false;
    Label_extenso = new QLabel(pagina);
    Label_extenso->setObjectName(QStringLiteral("Label_extenso"));
    // The label is never shown: it only carries text. SpeedButton1Click sets the value on
    // ValorPorExtenso1 and then reads the words from this label, so the two must stay associated.
    Label_extenso->hide();
    ValorPorExtenso1 = new core::TValorPorExtenso(this);
    ValorPorExtenso1->setObjectName(QStringLiteral("ValorPorExtenso1"));
    ValorPorExtenso1->SetMoedaNoSingular(QStringLiteral("REAL"));
    ValorPorExtenso1->SetMoedaNoPlural(QStringLiteral("REAIS"));
    ValorPorExtenso1->SetTipoDoTexto(core::ttMaiuscula);
    ValorPorExtenso1->SetLabelAssociado(Label_extenso);
    CheckBox_grafico = new QCheckBox(QStringLiteral("Rec. Modo Gráfico"), pagina);
    CheckBox_grafico->setObjectName(QStringLiteral("CheckBox_grafico"));
    CheckBox_grafico->setChecked(true);
    CheckBox_grafico->hide();
}

// Called by SpeedButton2Click for each narrow receipt, so the port is read from the parameters
// again every time.
void TContas::ConfImpr() {
    PrintFast1->PrinterName = printers::pfEpson9pinos;
    // Only the port comes from the parameters; the printer type stays.
    printers::ConfImpr(*PrintFast1, QString(), parametro("SAIDA_PADRAO").trimmed());
}

// ---------------------------------------------------------------- fiscal printer

void TContas::EmiteRecibo() {
    // The text is built first, then the port is settled in the parameters, and only then is the
    // printer driven. A database error ends the method before the printer is touched.
    bde::Table& p = *wwTbl_parcelas;
    bde::Table& t = *wwTbl_titulos;
    // The receipt is for the payment just recorded, the current row, never for the title's running total.
    if (!t.Active() || t.IsEmpty() || !p.Active() || p.IsEmpty()) return;
    // VL_PARC alone is printed here; discount and interest do not enter, unlike in the other two
    // receipts.
    const Currency pago = valorRecibo(p, "VL_PARC");
    const QString recibo = textoReciboFiscal(campoRecibo(t, "DOCUMENTO"), campoRecibo(t, "COD_CLIENTE"),
                                             campoRecibo(t, "NOM_CLIENTE"), pago);

    core::TT_Inicial& f = *core::T_Inicial;
    printers::TPrgFisc& prg = *f.PrgFisc1;
    bde::Table& par = *f.wwtbl_parametros;
    try {
        if (!par.Active()) par.Open();
        f.PegaTImpFisc();
        // Without a stored port, 1 is written as the default, in a new row when the table has
        // none. IsEmpty is tested first so that the field is read only when there is a row.
        if (par.IsEmpty() || par.FieldByName(QStringLiteral("IF_PORTA")).IsNull()) {
            if (par.IsEmpty())
                par.Append();
            else
                par.Edit();
            par.FieldByName(QStringLiteral("IF_PORTA")).SetAsInteger(1);
            par.Post();
        }
    } catch (const bde::EDatabaseError& e) {
        // Drops the unfinished append or edit, so the shared parameters table is not left in the
        // middle of a change.
        par.Cancel();
        erro(e.message());
        return;
    }
    // Read back from the table, so it is either the port already stored or the 1 just posted.
    prg.SetNumPorta(par.FieldByName(QStringLiteral("IF_PORTA")).AsInteger());
    // The printer reports its own failures; the payment stays recorded whatever it answers.
    try {
        // Only the model named here gets the amount registered before the receipt. Any other
        // value, a blank one included, just has its rates read, and they are not used afterwards.
        // A failure in that reading goes to the outer catch and no receipt is printed, while a
        // failure in SangriaSuprimento is caught inside and printing goes on.
        if (campoRecibo(par, "IMPRESSORA") != QLatin1String("Bematech II")) {
            printers::TTabelaAliquotas aliquotas{};
            prg.LeAliquotas(aliquotas);
        } else {
            bde::Table* ajustes = f.T_AjusteSist;
            if (!ajustes->Active()) ajustes->Open();
            const QString totalizador =
                ajustes->IsEmpty() ? QString() : campoRecibo(*ajustes, "PosicaoTotalizador");
            try {
                prg.SangriaSuprimento(totalizador, QStringLiteral("Parcela"), pago);
            } catch (const printers::EInvalidEntry& e) {
                // The receipt still goes out; the operator learns the amount was not registered.
                erro(e.message());
            }
        }
        // The opening call carries the whole text. If it throws, the closing call is skipped and
        // the error is shown.
        prg.AbreComprovanteNaoFiscal(recibo, QStringLiteral("Parcela"));
        prg.FechaComprovanteNaoFiscal();
    } catch (const printers::EInvalidEntry& e) {
        erro(e.message());
    }
}

// ---------------------------------------------------------------- receipt with the amount in words

bool TContas::postaPagamentoEmEdicao() {
    // Settles the payment row before a receipt is made from it. True means the row is in browse
    // state, so its fields are the stored ones and numeraRecibo can open its own edit on it.
    bde::Table& p = *wwTbl_parcelas;
    if (p.State() == bde::DataSetState::Browse) return true;
    // An insert nobody typed into is cancelled, not posted, so asking for a receipt never stores a
    // blank payment.
    if (p.State() == bde::DataSetState::Insert && !p.Modified()) {
        p.Cancel();
        return true;
    }
    try {
        p.Post();
    } catch (...) {
        desfaz(std::current_exception());
        return false;
    }
    // The state is asked again after Post, so the caller goes on only if the row really left
    // editing.
    return p.State() == bde::DataSetState::Browse;
}

bool TContas::reciboEmOutroPagamento(qint64 numero) const {
    // Looks through the whole PARCRECE table, not just the current title's payments. The number is
    // compared as text, the form in which numeraRecibo writes it.
    bde::Query q;
    q.SetDatabaseName(QStringLiteral("KALMIRO"));
    q.SetSQL(QStringLiteral("SELECT CTRL_LCTS FROM PARCRECE WHERE RECIBO = :recibo"));
    q.ParamByName(QStringLiteral("recibo")).SetAsString(QString::number(numero));
    q.Open();
    const bde::Table& p = *wwTbl_parcelas;
    // With no current payment `proprio` is 0 and any row found counts as another payment.
    const int proprio = p.IsEmpty() ? 0 : p.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger();
    // The current payment's own row does not count, so its receipt can be issued again under the
    // same number. If 57 is on payment 12 and 12 is current, the answer is false; if 57 is also on
    // payment 15, it is true.
    for (q.First(); !q.Eof(); q.Next())
        if (proprio == 0 || q.FieldByName(QStringLiteral("CTRL_LCTS")).AsInteger() != proprio) return true;
    return false;
}

// The number goes on the payment row and the counter moves past it together, once the print is
// confirmed. The counter is raised where it is stored, in one step, so two workstations never take one
// number; a number some other payment already carries is passed over.
qint64 TContas::numeraRecibo(qint64 digitado, qint64 proposto) {
    // Expects a current payment row in browse state, which SpeedButton1Click makes sure of first.
    // The result can differ from the number in the dialog, so the receipt must print what is
    // returned here.
    bde::Table& par = *core::T_Inicial->wwtbl_parametros;
    bde::Table& p = *wwTbl_parcelas;
    bde::Database& db = *par.database();
    bde::Transaction tr(db);
    // Another workstation may have changed the parameters since they were last read.
    par.Refresh();
    // takeNumber addresses the counter by the id of the current parameters row, so there has to be
    // one.
    if (par.IsEmpty()) {
        par.Append();
        par.Post();
    }
    // A number typed over the one proposed is where the counter goes on from.
    if (digitado != proposto) {
        // With 120 proposed and 500 typed, 500 is stored as the counter before takeNumber runs. If
        // the proposal was accepted, the counter is left alone, so a move made meanwhile by
        // another workstation is not undone.
        par.Edit();
        par.FieldByName(QStringLiteral("RECIBO")).SetAsFloat(double(digitado));
        par.Post();
    }
    qint64 numero = 0;
    do {
        // Each turn takes a fresh number from the database and tests it, until one is found that
        // no other payment carries.
        numero = db.takeNumber(par.def().name, QStringLiteral("RECIBO"), {QStringLiteral("_rowid_")},
                               {par.CurrentRow().id});
    } while (reciboEmOutroPagamento(numero));
    p.Edit();
    p.FieldByName(QStringLiteral("RECIBO")).SetAsString(QString::number(numero));
    p.Post();
    // The commit comes after the payment row is posted, so that counter and row are confirmed in
    // the same transaction.
    tr.commit();
    // takeNumber works on the database and not through `par`, so the table is read again to show
    // the raised counter.
    par.Refresh();
    return numero;
}

// Whatever the user can give up comes before numbering: the payment is settled, the amounts and
// words are worked out, then come the dialog and the printer choice. Only then does numeraRecibo
// spend a number, and the report is filled and previewed with it.
void TContas::SpeedButton1Click() {
    if (!postaPagamentoEmEdicao()) return;
    bde::Table& t = *wwTbl_titulos;
    bde::Table& p = *wwTbl_parcelas;
    if (!t.Active() || t.IsEmpty() || !p.Active() || p.IsEmpty()) {
        avisa(QStringLiteral("Não há pagamento para emitir o recibo."));
        return;
    }
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Table& par = *f.wwtbl_parametros;
    if (!par.Active()) par.Open();
    // The proposed number is taken from this row further down, so it should be the counter as
    // stored now.
    par.Refresh();

    // What was received in this payment: its amount, less its discount, plus its interest.
    const Currency parcela = valorRecibo(p, "VL_PARC");
    const Currency desconto = valorRecibo(p, "VL_DESCONTO");
    const Currency juros = valorRecibo(p, "VL_JUROS");
    // For example, 100.00 with a discount of 5.00 and interest of 2.50 gives 97.50. This total is
    // also what is put into words.
    const Currency total = parcela - desconto + juros;
    try {
        // Has to come before Label_extenso is read below. A value it refuses ends the receipt
        // before any dialog opens.
        ValorPorExtenso1->SetValor(total.toDouble());
    } catch (const core::Exception& e) {
        erro(e.message());
        return;
    }

    DadosReciboGrafico d;
    d.razaoSocial = parametro("RAZAO_SOCIAL").trimmed();
    d.cgc = parametro("CGC").trimmed();
    d.endereco = parametro("ENDERECO").trimmed();
    d.inscricao = parametro("INSCRICAO").trimmed();
    d.cep = parametro("CEP").trimmed();
    d.fone = parametro("FONE").trimmed();
    d.cidade = parametro("CIDADE").trimmed();
    if (!par.IsEmpty()) d.logo = par.FieldByName(QStringLiteral("LOGO")).AsBytes();
    const QString codigo = campoRecibo(t, "COD_CLIENTE");
    const QString nome = doCadastroRecibo(f.wwtbl_clientes, QStringLiteral("CODIGO"), codigo, "NOME");
    // The register's name is preferred, and the title's copy serves when the register gives none.
    // The code follows in brackets, as in "LOJA (15)".
    d.cliente = (nome.isEmpty() ? campoRecibo(t, "NOM_CLIENTE") : nome) + QStringLiteral(" (") + codigo +
                QStringLiteral(")");
    d.extenso = Label_extenso->text();
    // A series starting with "CF" makes the report say "Cupom Fiscal"; any other says "Nota
    // Fiscal".
    d.cupom = campoRecibo(t, "SER_NOTA").left(2) == QLatin1String("CF");
    d.documento = campoRecibo(t, "DOCUMENTO");
    d.valor = parcela.toDouble();
    d.desconto = desconto.toDouble();
    d.juros = juros.toDouble();
    d.total = total.toDouble();
    d.data = win::Clock::today();

    // The counter is read as a floating value, so it is rounded to the nearest whole number, not
    // truncated. An empty parameters table proposes 0, which the dialog refuses; the number typed
    // instead then becomes the counter in numeraRecibo.
    const qint64 proposto =
        par.IsEmpty() ? 0 : qint64(std::llround(par.FieldByName(QStringLiteral("RECIBO")).AsFloat()));
    QPointer<TFRecibo> dialogo = vcl::CreateForm<TFRecibo>(this, proposto, [this](qint64 n) {
        return reciboEmOutroPagamento(n)
                   ? QStringLiteral("O Recibo nº %1 já foi emitido para outro pagamento.").arg(n)
                   : QString();
    });
    const bool confirmado = dialogo->ShowModal() == vcl::mrOk;
    // The QPointer turns null if the dialog is destroyed while its modal loop runs, and then there
    // is nothing left to read or delete.
    if (!dialogo) return;
    const qint64 digitado = dialogo->Numero();
    // Copied out before the delete, because these getters read the dialog's edits.
    d.referente = dialogo->Referente();
    d.cheque = dialogo->Cheque();
    d.banco = dialogo->Banco();
    delete dialogo.data();
    if (!confirmado) return;

    auto relatorio = std::make_unique<TRel_Recibo>(this);
    // Only the typed number is known at this point; the one printed on the receipt comes from
    // numeraRecibo below.
    relatorio->QuickRep1->Documento = QStringLiteral("Recibo %1").arg(digitado);
    QPrinter impressora(QPrinter::HighResolution);
    // Given up at the printer choice: no number is spent.
    if (!relatorio->QuickRep1->PrinterSetup(impressora)) return;
    try {
        // If numbering fails, the method ends here and nothing is previewed.
        d.numero = QString::number(numeraRecibo(digitado, proposto));
    } catch (...) {
        desfaz(std::current_exception());
        return;
    }
    relatorio->Preenche(d);
    relatorio->QuickRep1->Preview(this);
}

// ---------------------------------------------------------------- narrow receipt

void TContas::SpeedButton2Click() {
    // Needs only a title: without a payment the receipt still prints, with zeros for discount,
    // interest and amount paid.
    bde::Table& t = *wwTbl_titulos;
    bde::Table& p = *wwTbl_parcelas;
    if (!t.Active() || t.IsEmpty()) return;
    core::TT_Inicial& f = *core::T_Inicial;
    printers::TPrintFast& pf = *PrintFast1;
    bde::Table* ajustes = f.T_AjusteSist;
    if (!ajustes->Active()) ajustes->Open();
    pf.Preview = false;
    // The frame lines are 39 characters long and start in column 2, so they end in column 40, the
    // page width.
    pf.PageWidth = 40;
    const int linhas =
        ajustes->IsEmpty() ? 0 : int(std::lround(ajustes->FieldByName(QStringLiteral("QLinhas")).AsFloat()));
    // Zero, a negative value or an empty settings table leaves the current number of lines as it
    // is.
    if (linhas > 0) pf.QtLines = linhas;
    ConfImpr();
    // All page settings and the port are set before this call. If it returns false, nothing is
    // printed and Finaliza is not called.
    if (!pf.Inicia()) return;

    const bool comPagamento = p.Active() && !p.IsEmpty();
    const auto doPagamento = [&](const char* campo) {
        return pf.FormataNumero(kMascaraRecibo, comPagamento ? valorRecibo(p, campo).toDouble() : 0.0);
    };
    const QString codigo = campoRecibo(t, "COD_CLIENTE");
    const QString documento = campoRecibo(t, "DOCUMENTO");
    const QString moldura = QStringLiteral("|") + QString(37, QLatin1Char(' ')) + QStringLiteral("|");
    const QString borda = QStringLiteral("*-------------------------------------*");
    const auto linha = [&](const QString& s) { pf.Imprime(QString(), s, 2, true); };
    // Same sum as the total in SpeedButton1Click: amount plus interest, less discount.
    const Currency pago =
        comPagamento ? valorRecibo(p, "VL_PARC") + valorRecibo(p, "VL_JUROS") - valorRecibo(p, "VL_DESCONTO")
                     : Currency();

    linha(borda);
    linha(moldura);
    // Firm and phone share one printed line: `false` leaves it open and the next call ends it. The
    // phone starts in column 30 and takes 9 + 2 characters, so its frame also closes in column 40.
    pf.Imprime(QString(), QStringLiteral("| ") + ajustaRecibo(parametro("RAZAO_SOCIAL").trimmed(), 24), 2,
               false);
    // Padded too, so that the frame closes in its column whatever the phone's length.
    pf.Imprime(QString(), ajustaRecibo(parametro("FONE").trimmed(), 9) + QStringLiteral(" |"), 30, true);
    linha(moldura);
    linha(QStringLiteral("|   ***  RECIBO  DE  PAGAMENTO  ***   |"));
    linha(moldura);
    // Every framed line has to come to 39 characters; here it is 2 + 29 + 6 + 2. The code is
    // padded but not cut, so it must fit in 6.
    linha(QStringLiteral("| ") + ajustaRecibo(campoRecibo(t, "NOM_CLIENTE"), 29) +
          codigo.leftJustified(6, QLatin1Char(' ')) + QStringLiteral(" |"));
    linha(QStringLiteral("| ") +
          ajustaRecibo(doCadastroRecibo(f.wwtbl_clientes, QStringLiteral("CODIGO"), codigo, "ENDERECO"), 36) +
          QStringLiteral("|"));
    linha(QStringLiteral("| ") +
          ajustaRecibo(doCadastroRecibo(f.wwtbl_clientes, QStringLiteral("CODIGO"), codigo, "CIDADE"), 36) +
          QStringLiteral("|"));
    linha(QStringLiteral("|         NOTA       DT.COMPRA        |"));
    linha(QStringLiteral("|       ") + ajustaRecibo(campoRecibo(t, "NRO_NOTA"), 6) +
          QStringLiteral("      ") + ajustaRecibo(campoRecibo(t, "DAT_NOTA"), 10) +
          QStringLiteral("        |"));
    linha(moldura);
    linha(QStringLiteral("| PRT.   DT VCTO.   DT.PGTO.  VLR.PR. |"));
    // The installment shown is the eighth character of the document, after a fixed 0: "12345678"
    // prints "08". A shorter document leaves a blank there, so the columns stay in place. Dates
    // and value on this line come from the title, not from the payment row.
    linha(QStringLiteral("| 0") + ajustaRecibo(documento.mid(7, 1), 1) + QStringLiteral(" ") +
          ajustaRecibo(campoRecibo(t, "VENCTO"), 10) + QStringLiteral("  ") +
          ajustaRecibo(campoRecibo(t, "DT_PAGTO"), 10) +
          pf.FormataNumero(kMascaraRecibo, valorRecibo(t, "VALOR").toDouble()) + QStringLiteral(" |"));
    linha(moldura);
    // The text around the number takes 20 + 9 columns, which leaves 10 for the number, the length
    // of the mask, in a line of 39.
    linha(QStringLiteral("|        VLR.DESC..:") + doPagamento("VL_DESCONTO") + QStringLiteral("        |"));
    linha(QStringLiteral("|        VLR.JUROS.:") + doPagamento("VL_JUROS") + QStringLiteral("        |"));
    linha(QStringLiteral("|        VLR.PAGO..:") + pf.FormataNumero(kMascaraRecibo, pago.toDouble()) +
          QStringLiteral("        |"));
    linha(moldura);
    linha(moldura);
    linha(QStringLiteral("|    *** OBRIGADO VOLTE SEMPRE ***    |"));
    linha(moldura);
    linha(borda);
    // Ten empty lines feed the paper past the closing border before the job ends.
    for (int i = 0; i < 10; ++i)
        pf.Imprime(QString(), QString(), 0, true);
    pf.Finaliza();
}

} // namespace finance
