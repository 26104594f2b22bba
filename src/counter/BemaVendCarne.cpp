/*
 * Turns the installments of a counter sale into printed tickets, summaries and a debit
 * authorisation. The routines read the receivables table into plain records, build fixed-width
 * text from them and hand it to the ticket printer, the fiscal printer or a text report, depending
 * on the marker files and the configured model. Text for the ticket printer passes through the
 * Carne widget, and some summaries pass through Memo1. On the fiscal path a non-fiscal document is
 * opened with its text and closed afterwards. EmiteParcelas and EmiteParcelas2 leave it open while
 * EmiteAutorizacao is set, so that EmiteElege can add its blocks and close it.
 */
#include "BemaVend.h"

#include "BemaVendRotinas.h"
#include "DialogosVenda.h"

#include "core/Auto0000.h"
#include "core/ValorPorExtenso.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/ecf/Bemafi32.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/Elgin.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThread>

#include <array>

namespace counter {

namespace carnevenda {

const QString kTitulo = QStringLiteral("              TICKET DE PRESTACOES    ");
// Headings of 9, 8 and 10 letters with eight blanks between them make 43 columns, the width
// linhaParcela builds as 9+6+10+6+12. Changing one without the other moves the amounts away from
// their heading.
const QString kCabecalhoColunas = QStringLiteral("DOCUMENTO        DT.VCTO.        VLR.PREST.");
const QString kTotalTitulos = QStringLiteral("     VLR. DOS TITULOS...: ");

// Reads the row the table stands on, so the caller must have opened and positioned it first.
QString campoCarne(bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString();
}

// Formats the date value itself rather than taking the field's own text, so the tickets share one
// date format.
QString dataCarne(bde::Table& t, const char* nome) {
    return rtl::DateToStr(t.FieldByName(QLatin1String(nome)).AsDate());
}

// Cut and padded with blanks on the right.
QString ajustaCarne(const QString& s, int largura) {
    // leftJustified alone pads but does not cut, and a long name would push the later columns
    // along. At width 5, "ABC" gets two blanks and "ABCDEF" becomes "ABCDE".
    return s.left(largura).leftJustified(largura);
}

// One installment as the tickets read it.
struct ParcelaTicket {
    QString documento, codCliente, nomCliente, vencto, nroNota, datNota;
    double valor = 0;
    // Zero marks the down payment, which gets a receipt of its own through EmiteRecibo1.
    int codParc = 0;
};

// Walks the shared receivables table from first row to last, so whatever row the screen stood on
// is lost. The records are copies and stay valid while later steps move the table again. An empty
// table gives an empty list.
QList<ParcelaTicket> lerParcelas(bde::Table& contas) {
    QList<ParcelaTicket> r;
    if (!contas.Active()) contas.Open();
    for (contas.First(); !contas.Eof(); contas.Next()) {
        ParcelaTicket p;
        p.documento = campoCarne(contas, "DOCUMENTO");
        p.codCliente = campoCarne(contas, "COD_CLIENTE");
        p.nomCliente = campoCarne(contas, "NOM_CLIENTE");
        p.vencto = dataCarne(contas, "VENCTO");
        p.nroNota = campoCarne(contas, "NRO_NOTA");
        p.datNota = dataCarne(contas, "DAT_NOTA");
        p.valor = contas.FieldByName(QStringLiteral("VALOR")).AsFloat();
        p.codParc = contas.FieldByName(QStringLiteral("COD_PARC")).AsInteger();
        r << p;
    }
    // Leaves the table on its first row rather than past the end, since EmiteRecibo1 reads the
    // current row.
    contas.First();
    return r;
}

// The sum of the installments, added up in ten-thousandths.
rtl::Currency totalParcelas(const QList<ParcelaTicket>& parcelas) {
    // Adding doubles drifts: ten installments of 0.10 come to 0.9999999999999999, while ten times
    // 1000 ten-thousandths is exactly 10000.
    rtl::Currency soma;
    for (const ParcelaTicket& p : parcelas)
        soma += rtl::Currency::fromDouble(p.valor);
    return soma;
}

// The printed form of the exact sum, also passed as the receipt amount by the summaries, so that
// paper and printer agree on the figure.
QString somaParcelas(const QList<ParcelaTicket>& parcelas) {
    return rtl::FormatFloat(QStringLiteral("###,##0.00"), totalParcelas(parcelas).toDouble());
}

// "   123/1      15/04/2024            100,00"
QString linhaParcela(const ParcelaTicket& p) {
    // The padding does not cut, so a document longer than nine characters or an amount longer than
    // twelve widens the line past its 43 columns.
    return p.documento.rightJustified(9) + QString(6, QLatin1Char(' ')) + p.vencto +
           QString(6, QLatin1Char(' ')) +
           rtl::FormatFloat(QStringLiteral("###,##0.00"), p.valor).rightJustified(12);
}

// The DOC, CLIENTE and T lines of an installment's ticket.
QStringList linhasTicket(const ParcelaTicket& p, const QString& quantas, const QString& total) {
    // The three lines come to 48 columns when their fields fit: 5+8+4+2+23+6 for DOC, 9+39 for
    // CLIENTE and 3+10+9+9+7+10 for T. TextosParcelas joins them without line breaks, so a change
    // of label needs the same change in the padding.
    const QString valor = rtl::FormatFloat(QStringLiteral("##,##0.00"), p.valor);
    return {QStringLiteral("DOC: ") + p.documento.leftJustified(8) + QStringLiteral(" DE ") + quantas +
                QStringLiteral(" PARC.   COD. CLIENTE: ") + p.codCliente.leftJustified(6),
            QStringLiteral("CLIENTE: ") + ajustaCarne(p.nomCliente, 39),
            QStringLiteral("T: ") + total.rightJustified(10) + QStringLiteral(" V.PARC: ") +
                valor.rightJustified(9) + QStringLiteral(" VENC: ") + p.vencto.leftJustified(10)};
}

// The customer fields the tickets and the authorisation print. A code not in the register gives blank
// fields, never those of whichever customer the shared table happened to be on.
struct ClienteTicket {
    QString nome, endereco, cidade, cgc, cpf, ci, inscricao, titEleitor;
};

// Copies the customer's fields out of the main form's register. A successful Locate moves that
// shared table onto the customer and it stays there, which is why EmiteRecibo1 uses Lookup
// instead.
ClienteTicket procuraCliente(const QString& codigo) {
    ClienteTicket d;
    // A sale without a customer code gets blank fields before the register is opened or searched.
    if (codigo.trimmed().isEmpty()) return d;
    bde::Table& c = *core::T_Inicial->wwtbl_clientes;
    if (!c.Active()) c.Open();
    if (!c.Locate(QStringLiteral("CODIGO"), {codigo})) return d;
    d.nome = campoCarne(c, "NOME");
    d.endereco = campoCarne(c, "ENDERECO");
    d.cidade = campoCarne(c, "CIDADE");
    d.cgc = campoCarne(c, "CGC");
    d.cpf = campoCarne(c, "CPF");
    d.ci = campoCarne(c, "CI");
    d.inscricao = campoCarne(c, "INSCRICAO");
    d.titEleitor = campoCarne(c, "TIT_ELEITOR");
    return d;
}

// Lines as a Windows memo hands its text over.
QString textoDoBuffer(const QString& plano) {
    // replace works in place, hence the copy. The input must have bare line feeds, as toPlainText
    // gives them; text already ending in CR LF would come out with a doubled CR.
    QString t = plano;
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The non-fiscal ticket printer beside the fiscal one.
ecf::Elgin* bibliotecaTicket() {
    return ecf::BibliotecasDoPrograma().elgin;
}

// Sends raw control bytes together with their count; the library's answer is dropped, so commands
// do not affect a ticket's success.
void enviaComando(ecf::Elgin& elgin, const QByteArray& comando) {
    elgin.Wind_EnviaComando(comando, int(comando.size()));
}

void cortaTicket(ecf::Elgin& elgin) {
    // ESC followed by the letter w, the same two bytes EmiteRecibo1 sends as 0x1B 0x77. The hex
    // escape ends at w because that is no hex digit; a letter from a to f there would be swallowed
    // into the number.
    enviaComando(elgin, QByteArrayLiteral("\x1bw"));
}

bool imprimeCodigoBarras(ecf::Elgin& elgin, const QString& documento) {
    // This byte has to go out ahead of the barcode call, and the barcode call alone decides the
    // returned result.
    enviaComando(elgin, QByteArray(1, '\x02'));
    return printers::MostraErroElgin(elgin, elgin.Wind_ImprimeCodigoBarrasCODABAR(win::toWestern(documento)));
}

// The ticket printer needs time to take a buffer in before the next command.
void pausaTicket(int ms) {
    // Blocks the calling thread, so the window does not repaint meanwhile. At 400 ms a ticket,
    // twelve installments hold it for 4.8 seconds.
    QThread::msleep(ulong(ms));
}

// Models for which EmiteParcelas and EmiteParcelas1 print nothing on the fiscal path.
// EmiteParcelas2 does not ask this and has a layout of its own for Schalter30.
bool modeloSemTicketFiscal(const QString& modelo) {
    return modelo == QLatin1String("Schalter") || modelo == QLatin1String("Schalter30") ||
           modelo == QLatin1String("Sweda S7000");
}

// Each block in one call into the document the caller opened.
bool enviaBlocos(printers::TPrgFisc& prg, const QStringList& blocos,
                 void (printers::TPrgFisc::*usa)(const QString&)) {
    // The member pointer chooses which kind of receipt takes the blocks; opening and closing that
    // receipt stays with the caller.
    bool ok = true;
    for (const QString& bloco : blocos) {
        (prg.*usa)(bloco);
        // Executed stands on the left so it is asked after each block, even once an earlier one
        // failed. A refused block does not stop the next.
        ok = prg.Executed() && ok;
    }
    return ok;
}

void avisaRecusa(const printers::EInvalidEntry& e) {
    vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
}

} // namespace carnevenda

using namespace carnevenda;

void TVenda_balcao::iniciaCarne() {}

// Replaces what the Carne widget shows and reads it back, so the printed text is the text on
// screen. Lines are parted by CR LF, with none added after the last.
QString TVenda_balcao::textoCarne(const QStringList& linhas) {
    Carne->setPlainText(linhas.join(QLatin1Char('\n')));
    return textoDoBuffer(Carne->toPlainText());
}

// The same round trip through Memo1, used for the summaries that go to the fiscal printer.
QString TVenda_balcao::textoMemo1(const QStringList& linhas) {
    Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
    return textoDoBuffer(Memo1->toPlainText());
}

// Converts the text to the Western code page before the library gets it. MostraErroElgin turns the
// library's return code into the result passed on here.
bool TVenda_balcao::enviaBufferTicket(const QStringList& linhas) {
    ecf::Elgin& elgin = *bibliotecaTicket();
    return printers::MostraErroElgin(elgin, elgin.Wind_EnviaBuffer(win::toWestern(textoCarne(linhas))));
}

// Puts text into a non-fiscal document, naming the payment it belongs to. The first model takes
// "Entrada" whatever the sale; the other two take it when fechamentoDaEdicao is set and otherwise
// use the sale's own FormaPagtoECF.
bool TVenda_balcao::abreNaoFiscalCarne(const QString& texto) {
    const QString modelo = impressora();
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    if (modelo == QLatin1String("Bematech"))
        return prg.AbreComprovanteNaoFiscal(texto, QStringLiteral("Entrada"));
    if (modelo == QLatin1String("Bematech II") || modelo == QLatin1String("Bematech 2100"))
        return prg.AbreComprovanteNaoFiscal(texto, m_opcoes.fechamentoDaEdicao ? QStringLiteral("Entrada")
                                                                              : FormaPagtoECF);
    // Other models get nothing sent, and that counts as success so the callers do not report a
    // failure.
    return true;
}

bool TVenda_balcao::fechaNaoFiscalCarne() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    prg.FechaComprovanteNaoFiscal();
    // Only the command-string models judge the close; the others have nothing to close or say nothing.
    if (prg.ECFModel() == printers::teBematech || prg.ECFModel() == printers::teBematechII)
        return prg.Executed();
    return true;
}

// Walks the table itself instead of a list from lerParcelas, because EmiteRecibo1 takes its data
// from the row the table stands on.
void TVenda_balcao::recibosDeEntrada() {
    bde::Table& contas = *wwtbl_ctasreceber;
    for (contas.First(); !contas.Eof(); contas.Next())
        if (contas.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0) EmiteRecibo1();
    contas.First();
}

// ---------------------------------------------------------------- one ticket per installment

bool TVenda_balcao::EmiteParcelas() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    // Two digits keep the DOC line at its width: 3 installments print as 03.
    const QString quantas = QString::number(parcelas.size()).rightJustified(2, QLatin1Char('0'));
    // The T field shows the total of the nota, not the sum of the installments, which the summary
    // routines print instead.
    const double totNota = wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
    const QString total = rtl::FormatFloat(QStringLiteral("###,##0.00"), totNota);
    const QString b48(48, QLatin1Char(' '));
    bool ok = true;

    if (MarcadorSistema(QStringLiteral("NaoFiscal.qv"))) {
        ecf::Elgin& elgin = *bibliotecaTicket();
        PreparaTicketElgin(elgin);
        for (const ParcelaTicket& p : parcelas) {
            const QStringList l = linhasTicket(p, quantas, total);
            // The print call stands left of && ok. Turned round, one failed ticket would make the
            // short circuit skip the buffers of the installments after it.
            ok = enviaBufferTicket({QStringLiteral(" "), QStringLiteral(" "), l[0], QStringLiteral(" "), l[1],
                                    QStringLiteral(" "), l[2], QStringLiteral(" "), QStringLiteral(" ")}) &&
                 ok;
            ok = imprimeCodigoBarras(elgin, p.documento) && ok;
            pausaTicket(400);
            cortaTicket(elgin);
        }
        return ok;
    }

    const QString modelo = impressora();
    // Nothing to print counts as done, not as a failure.
    if (modeloSemTicketFiscal(modelo)) return true;
    const bool elgin = modelo == QLatin1String("Elgin");
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    // TextosParcelas reads the same table again in the same order, so textos[i] belongs to
    // parcelas[i]. A filter added to one of the two readings would pair tickets with the wrong
    // amounts.
    const QStringList textos = TextosParcelas();
    try {
        for (int i = 0; i < parcelas.size(); ++i) {
            const ParcelaTicket& p = parcelas[i];
            QString texto = textos[i];
            if (elgin) {
                // The ticket goes as the receipt's message; the document only names it.
                prg.RecebimentoNaoFiscalElgin(QStringLiteral("02"),
                                              rtl::FormatFloat(QStringLiteral("###,##0.00"), p.valor), texto,
                                              FormaPagtoECF, p.documento);
                ok = prg.Executed() && ok;
            } else {
                // One more blank line parts this ticket from the next, because the texts follow
                // one another in the same document.
                texto += b48;
                ok = abreNaoFiscalCarne(texto) && ok;
            }
        }
        // There is one close for the whole run of tickets. With an authorisation to follow, the
        // document stays open for EmiteElege. The Elgin branch opens nothing here and so closes
        // nothing.
        if (!elgin && !EmiteAutorizacao) ok = fechaNaoFiscalCarne() && ok;
    } catch (const printers::EInvalidEntry& e) {
        // An exception ends the run and drops the remaining tickets, whereas a command that merely
        // reports failure lets the loop go on.
        avisaRecusa(e);
        return false;
    }
    return ok;
}

// Builds the fiscal ticket texts without touching a printer, one for each row of the receivables
// table.
QStringList TVenda_balcao::TextosParcelas() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    const QString quantas = QString::number(parcelas.size()).rightJustified(2, QLatin1Char('0'));
    const QString total = rtl::FormatFloat(QStringLiteral("###,##0.00"),
                                           wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
    const QString b48(48, QLatin1Char(' '));
    QStringList textos;
    for (const ParcelaTicket& p : parcelas) {
        const QStringList l = linhasTicket(p, quantas, total);
        // Eight stretches of 48 columns, 384 characters with no line breaks. A piece of any other
        // length would shift everything printed after it, hence the cut and padding even on lines
        // that should already fit.
        textos << b48 + ajustaCarne(l[0], 48) + b48 + ajustaCarne(l[1], 48) + b48 + ajustaCarne(l[2], 48) + b48 +
                      b48;
    }
    return textos;
}

// ---------------------------------------------------------------- one summary ticket

bool TVenda_balcao::EmiteParcelas1() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    // value(0) gives a blank record for an empty list, where first() would not be allowed.
    const ParcelaTicket primeira = parcelas.value(0);
    const ClienteTicket cli = procuraCliente(primeira.codCliente);
    // Cut at 48 but padded to 40, so the line varies: a street of 20 letters takes 40 columns, one
    // of 45 keeps its 45 and one of 60 loses its last 12.
    const QString rua = cli.endereco.left(48).leftJustified(40);
    const QString cidade = cli.cidade.left(48).leftJustified(30);
    // 39 columns of name, three blanks and a code of six digits fill 48.
    const QString nomeCodigo =
        ajustaCarne(primeira.nomCliente, 39) + QStringLiteral("   ") + primeira.codCliente;
    QStringList linhasParcelas;
    for (const ParcelaTicket& p : parcelas)
        linhasParcelas << linhaParcela(p);
    const QString soma = somaParcelas(parcelas);
    const QString totalTitulos = kTotalTitulos + soma.rightJustified(12);

    if (MarcadorSistema(QStringLiteral("NaoFiscal.qv"))) {
        ecf::Elgin& elgin = *bibliotecaTicket();
        PreparaTicketElgin(elgin);
        const bool ok = enviaBufferTicket(
            QStringList{QStringLiteral(" "), kTitulo, nomeCodigo, kCabecalhoColunas}
            << linhasParcelas
            << QStringList{QString(), totalTitulos, QStringLiteral(" "), QStringLiteral(" ")});
        cortaTicket(elgin);
        return ok;
    }

    const QString modelo = impressora();
    if (modeloSemTicketFiscal(modelo)) return true;
    const bool elgin = modelo == QLatin1String("Elgin");
    QStringList linhas{kTitulo};
    // The Elgin receipt gets the short form; the other models also get the address, the nota
    // number and the purchase date, taken from the first installment.
    if (elgin)
        linhas << nomeCodigo << kCabecalhoColunas;
    else
        linhas << QString() << nomeCodigo << rua << cidade
               << QStringLiteral("          NOTA           DT.COMPRA")
               << QStringLiteral("        ") + primeira.nroNota + QStringLiteral("          ") +
                      primeira.datNota
               << QString() << kCabecalhoColunas;
    linhas << linhasParcelas << QString() << totalTitulos;
    const QString texto = textoMemo1(linhas);

    bool ok = true;
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    try {
        if (elgin) {
            prg.RecebimentoNaoFiscalElgin(QStringLiteral("02"), soma, texto, FormaPagtoECF, QString());
            ok = prg.Executed();
        } else {
            ok = abreNaoFiscalCarne(texto);
            // Closed here whatever EmiteAutorizacao says, because the down-payment receipts below
            // may open documents of their own. The close also runs when the opening failed, since
            // it stands left of && ok.
            ok = fechaNaoFiscalCarne() && ok;
        }
    } catch (const printers::EInvalidEntry& e) {
        avisaRecusa(e);
        ok = false;
    }
    // Runs after a refusal too, and its outcome does not change the result of the summary.
    recibosDeEntrada();
    return ok;
}

// ---------------------------------------------------------------- summary with the customer's agreement

bool TVenda_balcao::EmiteParcelas2() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    const ParcelaTicket primeira = parcelas.value(0);
    const ClienteTicket cli = procuraCliente(primeira.codCliente);
    // A CGC that is empty or begins with a blank, such as a mask with no digits filled in, means a
    // person, and CPF and CI are printed. Otherwise it is a company, with CGC and INSCRICAO.
    const bool pessoaFisica = cli.cgc.isEmpty() || cli.cgc.startsWith(QLatin1Char(' '));
    const QString documento = pessoaFisica ? cli.cpf : cli.cgc;
    const QString registro = pessoaFisica ? cli.ci : cli.inscricao;
    const QString quantas = QString::number(parcelas.size()).rightJustified(2, QLatin1Char('0'));
    const QString soma = somaParcelas(parcelas);

    QStringList linhas{primeira.codCliente.leftJustified(6) + QLatin1Char(' ') +
                           ajustaCarne(primeira.nomCliente, 41),
                       (QStringLiteral("CPF/CNPJ:") + documento).leftJustified(48),
                       (QStringLiteral("I.E/C.I.:") + registro).leftJustified(48)};
    // The number is the position in the list, not COD_PARC, so a down payment with code 0 prints
    // as 01. The line adds up to 48 columns: 6+2+1+2+10+10+9+8.
    for (int k = 0; k < parcelas.size(); ++k)
        linhas << QStringLiteral("Parc: ") + QString::number(k + 1).rightJustified(2, QLatin1Char('0')) +
                      QLatin1Char('/') + quantas + QStringLiteral("  Vencto: ") + parcelas[k].vencto +
                      QStringLiteral("  Valor: ") +
                      rtl::FormatFloat(QStringLiteral("##,##0.00"), parcelas[k].valor).rightJustified(8);
    // The trailing blanks belong to the 48 columns, and the hyphen splits a word across two
    // printed lines.
    linhas << QStringLiteral("Concordo com as datas e vencimento e os respec- ")
           << QStringLiteral("tivos valores das parcelas acima descritos.     ")
           << QStringLiteral("Ass.:___________________________________________");
    const QString texto = linhas.join(QString());

    const QString modelo = impressora();
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    bool ok = true;
    try {
        if (modelo == QLatin1String("Elgin")) {
            prg.RecebimentoNaoFiscalElgin(QStringLiteral("02"), soma, texto, FormaPagtoECF, QString());
            return prg.Executed();
        }
        // Takes an array of short lines instead of the long text. The amount is rounded to cents
        // before the division, so 123.45 is 1234500 ten-thousandths and goes out as 12345 with
        // nothing lost.
        if (modelo == QLatin1String("Schalter30")) {
            // Eight lines of 40: the customer, the documents and as many installments as fit.
            std::array<QString, 8> l;
            l[0] = primeira.codCliente + QLatin1Char(' ') + primeira.nomCliente;
            l[1] = QStringLiteral("CPF/CNPJ:") + documento;
            l[2] = QStringLiteral("I.E/C.I.:") + registro;
            const int cabem = parcelas.size() > 5 ? 4 : 5;
            for (int k = 0; k < parcelas.size() && k < cabem; ++k)
                l[3 + k] = QString::number(k + 1).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
                           quantas + QLatin1Char(' ') + parcelas[k].vencto + QStringLiteral(" R$ ") +
                           rtl::FormatFloat(QStringLiteral("##,##0.00"), parcelas[k].valor).rightJustified(9);
            if (parcelas.size() > 5)
                l[7] = QStringLiteral("E MAIS %1 PARCELA(S)").arg(parcelas.size() - cabem);
            // The library takes the amount in cents, digits only.
            prg.CupomNaoFiscalSchalter(
                QString::number(totalParcelas(parcelas).roundToCents().tenThousandths() / 100), 1, l, 7);
            return true;
        }
        if (modelo == QLatin1String("Bematech") || modelo == QLatin1String("Bematech II"))
            ok = abreNaoFiscalCarne(texto);
        // Left open when an authorisation follows, as in EmiteParcelas.
        if (!EmiteAutorizacao) ok = fechaNaoFiscalCarne() && ok;
    } catch (const printers::EInvalidEntry& e) {
        avisaRecusa(e);
        return false;
    }
    return ok;
}

// ---------------------------------------------------------------- the printer's own carnê

bool TVenda_balcao::EmiteCarneBematech() {
    {
        // The inner block destroys the dialog before printing starts; its two answers live on in
        // the members of this screen.
        TConfiguraCarne dialogo(this);
        dialogo.ShowModal();
        ViasCarne = dialogo.ViasCarne;
        AssinaturaCarne = dialogo.AssinaturaCarne;
    }
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    const ParcelaTicket primeira = parcelas.value(0);
    // Two parallel lists in table order, joined by semicolons for the library: "100,00;100,00"
    // with "15/04/2024;15/05/2024". The decimal comma does not clash with that separator, and the
    // count passed along must match both lists.
    QStringList datas, valores;
    for (const ParcelaTicket& p : parcelas) {
        datas << p.vencto;
        valores << rtl::FormatFloat(QStringLiteral("##,##0.00"), p.valor);
    }
    const QString cpf = procuraCliente(primeira.codCliente).cpf;
    const QString nota = wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString();

    const int retorno = ecf::BibliotecasDoPrograma().bemafi32->Bematech_FI_ImpressaoCarne(
        win::toWestern(QStringLiteral("TICKET DE PRESTAÇÕES")),
        win::toWestern(valores.join(QLatin1Char(';'))), win::toWestern(datas.join(QLatin1Char(';'))),
        int(parcelas.size()), QByteArray(40, '*'), win::toWestern(primeira.nomCliente.left(30)),
        win::toWestern(cpf), win::toWestern(nota), ViasCarne, AssinaturaCarne ? 1 : 0);
    // Only 1 counts as printed. The operator is told about the other codes, and the routine still
    // goes on to the down-payment receipts.
    switch (retorno) {
    case 1:
        break;
    case 0:
        vcl::ShowMessage(QStringLiteral("Erro de Comunicação"));
        break;
    case -1:
        vcl::ShowMessage(QStringLiteral("Erro de execução"));
        break;
    case -2:
        vcl::ShowMessage(QStringLiteral("Erro de parâmetros"));
        break;
    default:
        vcl::ShowMessage(QString());
        break;
    }
    recibosDeEntrada();
    return retorno == 1;
}

// ---------------------------------------------------------------- inside the Elgin linked receipt

bool TVenda_balcao::EmiteParcelasElgin() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    const ParcelaTicket primeira = parcelas.value(0);
    QStringList linhas{kTitulo,
                       ajustaCarne(primeira.nomCliente, 39) + QStringLiteral("   ") + primeira.codCliente,
                       kCabecalhoColunas};
    for (const ParcelaTicket& p : parcelas)
        linhas << linhaParcela(p);
    linhas << QString() << kTotalTitulos + somaParcelas(parcelas).rightJustified(12);
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    prg.UsaVinculadoElgin(textoMemo1(linhas));
    return prg.Executed();
}

// ---------------------------------------------------------------- Elgin ticket printer, with barcodes

bool TVenda_balcao::EmiteParcelasNaoFiscal() {
    const QList<ParcelaTicket> parcelas = lerParcelas(*wwtbl_ctasreceber);
    const QString total = rtl::FormatFloat(QStringLiteral("###,##0.00"),
                                           wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
    const QString b44(44, QLatin1Char(' '));
    ecf::Elgin& elgin = *bibliotecaTicket();
    bool ok = true;
    // The set-up goes before every buffer; the buffer's first line is not printed.
    auto envia = [&](const QStringList& linhas) {
        PreparaTicketElgin(elgin);
        // mid(1) drops the first element, so each call passes a filler line in front; a real line
        // put there would be lost.
        return enviaBufferTicket(linhas.mid(1));
    };
    for (const ParcelaTicket& p : parcelas) {
        const QString valor = rtl::FormatFloat(QStringLiteral("##,##0.00"), p.valor);
        ok = envia({b44, b44, QString(44, QLatin1Char('=')),
                    QStringLiteral("DOC: ") + p.documento.leftJustified(8) +
                        QStringLiteral("   COD. CLIENTE: ") + p.codCliente.leftJustified(6),
                    b44, QStringLiteral("CLIENTE: ") + ajustaCarne(p.nomCliente, 35), b44,
                    QStringLiteral("T: ") + total.rightJustified(7) + QStringLiteral("  V.PARC: ") +
                        valor.rightJustified(6) + QStringLiteral("  VENC: ") + p.vencto.leftJustified(10),
                    b44, b44}) &&
             ok;
        // Text and barcode go as separate jobs with a wait after each, 1.2 seconds for an
        // installment.
        pausaTicket(600);
        ok = imprimeCodigoBarras(elgin, p.documento) && ok;
        pausaTicket(600);
    }
    // Two blank lines remain of these three, and they move the paper on before the cut.
    ok = envia({b44, b44, b44}) && ok;
    cortaTicket(elgin);
    return ok;
}

// ---------------------------------------------------------------- text printer

bool TVenda_balcao::EmiteParcelasNaoFiscalEpson() {
    printers::TPrintFast& pf = *PrintFast1;
    pf.PageWidth = 122;
    pf.QtLines = 60;
    pf.PageHeader = false;
    pf.Preview = true;
    // Has to come before Inicia, so that the report starts with the configured printer settings.
    ConfImpr();
    if (!pf.Inicia()) return false;
    pf.ImprimeCodigo(printers::Comprimido);
    auto linha = [&pf](const QString& texto) { pf.Imprime(QString(), texto, 0, true); };
    bde::Table& contas = *wwtbl_ctasreceber;
    bde::Table& venda = *wwtbl_vendas;
    const QList<ParcelaTicket> parcelas = lerParcelas(contas);
    // Without installments or a customer code the report has no lines, but it is still finished
    // below and the result is true.
    if (!parcelas.isEmpty() && !campoCarne(venda, "COD_CLIENTE").trimmed().isEmpty()) {
        linha(QStringLiteral("                  TICKET DE PRESTACOES                   "));
        linha(QString());
        linha(QStringLiteral("DOCUMENTO: ") + campoCarne(venda, "NRO_NOTA"));
        linha(QStringLiteral("CLIENTE..: ") + campoCarne(venda, "COD_CLIENTE") + QStringLiteral(" - ") +
              campoCarne(venda, "NOME_CLI"));
        linha(QString(57, QLatin1Char('_')));
        for (const ParcelaTicket& p : parcelas)
            linha(p.documento + QStringLiteral("      VENCTO:") + p.vencto + QStringLiteral("       R$: ") +
                  rtl::FormatFloat(QStringLiteral("###,###,##0.00"), p.valor).rightJustified(10));
        // EmiteRecibo1 reads the current row, which must be the same installment that is tested on
        // the next line.
        contas.First();
        // With the NaoFiscalEpson.qv marker present, the receipt finds this report already started
        // and is written into it instead of starting another.
        if (parcelas.first().codParc == 0) EmiteRecibo1();
        for (int k = 0; k < 12; ++k)
            linha(QString());
    }
    // Compressed type is switched off before the report ends, undoing the code sent at its start.
    pf.ImprimeCodigo(printers::FimComprimido);
    pf.Finaliza();
    return true;
}

// ---------------------------------------------------------------- debit authorisation

QStringList TVenda_balcao::blocosAutorizacao() {
    bde::Table& venda = *wwtbl_vendas;
    const ClienteTicket cli = procuraCliente(campoCarne(venda, "COD_CLIENTE"));
    const double total = venda.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
    QString extenso;
    try {
        // Setting the value makes the component write the words into Label24, so the label has to
        // be read right afterwards.
        ValorPorExtenso1->SetValor(total);
        extenso = Label24->text();
    } catch (const core::Exception&) {
        // An amount with no words (negative) leaves the words line to the stars.
    }
    const QString b48(48, QLatin1Char(' '));
    // The dairy and the shop's agreement with it are the profile's; each line keeps its 48 columns.
    const QString laticinio =
        win::Settings::value(QStringLiteral("Autorizacao/Laticinio"), QStringLiteral("ELEGÊ")).toString();
    const QString conveniada =
        win::Settings::value(QStringLiteral("Autorizacao/Conveniada"), parametro("RAZAO_SOCIAL")).toString();
    const QString fone =
        win::Settings::value(QStringLiteral("Autorizacao/Fone"), parametro("FONE")).toString();
    const QString convenio = win::Settings::value(QStringLiteral("Autorizacao/Convenio")).toString();

    // Ten lines, 480 characters. The stars after the figure leave no empty space to its right:
    // "150,00" is followed by 17 of them.
    QString bloco1 =
        QString(48, QLatin1Char('-')) + b48 +
        QStringLiteral("    AUTORIZAÇÃO PARA DÉBITO EM CONTA LEITE      ") + b48 + QStringLiteral("NOME: ") +
        ajustaCarne(cli.nome, 42) + QStringLiteral("MATRICULA: ") + cli.titEleitor.leftJustified(10) +
        QStringLiteral("CIC: ") + cli.ci.leftJustified(22) + b48 + QStringLiteral("AUTORIZO A ") +
        ajustaCarne(laticinio, 23) + QStringLiteral(" A DEBITAR DOS") +
        QStringLiteral("MEUS CRÉDITOS REFERENTE A VENDA DE LEITE DO MÊS ") +
        QStringLiteral("CORRENTE A QUANTIA DE R$ ") +
        rtl::FormatFloat(QStringLiteral("###,###,##0.00"), total).leftJustified(23, QLatin1Char('*'));

    // The first line of words is printed even when there are none, as 48 stars. Up to three more
    // follow if there is text for them: 100 letters fill two lines and leave 4 on a third with 44
    // stars. Beyond 192 letters the text is cut.
    QString bloco2 = extenso.mid(0, 48).leftJustified(48, QLatin1Char('*'));
    for (int fatia = 1; fatia < 4; ++fatia) {
        const QString parte = extenso.mid(48 * fatia, 48);
        if (!parte.isEmpty()) bloco2 += parte.leftJustified(48, QLatin1Char('*'));
    }
    // The sentence is 48 columns wide with a coupon number of six digits: 31+6+11. The shop's name
    // is cut together with its label, which leaves it 36 letters.
    bloco2 +=
        QStringLiteral("CONFORME O CUPOM FISCAL NUMERO ") + campoCarne(venda, "NRO_NOTA") +
        QStringLiteral(".          ") + ajustaCarne(QStringLiteral("CONVENIADA: ") + conveniada, 48) +
        ajustaCarne(
            QStringLiteral("FONE: ") + ajustaCarne(fone, 20) + QStringLiteral(" CONVENIO: ") + convenio, 48) +
        b48 + QStringLiteral("DATA: ") + rtl::DateToStr(win::Clock::today()).leftJustified(10) +
        QStringLiteral("   ___________________________  ") +
        QStringLiteral("                     ASSINATURA DO PRODUTOR     ");
    return {bloco1, bloco2};
}

// Continues the document a ticket routine left open, or begins one when the customer declined the
// carnê.
bool TVenda_balcao::EmiteElege() {
    const QString modelo = impressora();
    bool ok = true;
    try {
        for (const QString& bloco : blocosAutorizacao()) {
            if (modelo == QLatin1String("Bematech") || modelo == QLatin1String("Bematech II"))
                ok = abreNaoFiscalCarne(bloco) && ok;
        }
        // The close that EmiteParcelas and EmiteParcelas2 leave out when EmiteAutorizacao is set
        // happens here.
        ok = fechaNaoFiscalCarne() && ok;
    } catch (const printers::EInvalidEntry& e) {
        avisaRecusa(e);
        return false;
    }
    return ok;
}

// Sends the authorisation into a linked receipt the caller has opened.
bool TVenda_balcao::EmiteElegeBematech2100() {
    return enviaBlocos(*core::T_Inicial->PrgFisc1, blocosAutorizacao(),
                       &printers::TPrgFisc::UsaVinculadoBematech);
}

// The same blocks, sent into a management report instead of a linked receipt.
bool TVenda_balcao::EmiteElegeBematech2100_TEF() {
    return enviaBlocos(*core::T_Inicial->PrgFisc1, blocosAutorizacao(),
                       &printers::TPrgFisc::UsaGerencialBematech);
}

} // namespace counter
