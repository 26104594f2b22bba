/*
 * Builds fixed-width text records of sales and coupons and writes them to the accounting folder's
 * files, keeping what could not be written in a queue file. RegistroVendaDia and LinhasCupomDia
 * make the lines, GravaVendaDia and GravaCuponsDia wrap them as Gravacao entries, and escreve
 * settles the old queue before the new entries, so that lines reach the files in the order they
 * were made. Errors travel as message strings, empty meaning success, and the GeraCupom functions
 * show them in a dialog. LinhasCupomDia and ParcelasArquivoDia move the cursor of the tables they
 * scan.
 */
#include "ArquivosDia.h"

#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace counter {

namespace arquivosdia {

const QString kFila = QStringLiteral("c:\\Sistema\\ZgaPendente.txt");

QString zeros(int n) {
    return QString(n, QLatin1Char('0'));
}

QString campo(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsString().trimmed();
}

double numero(const bde::Table& t, const char* nome) {
    return t.FieldByName(QLatin1String(nome)).AsFloat();
}

// The last three characters of a code, left-padded with zeros: the seller and payment-form fields.
QString tresUltimos(const QString& codigo) {
    // An empty code gives 000, the value LinhasCupomDia tests when it picks the code in the
    // closing line. A longer one keeps its end: 10045 gives 045.
    return codigo.trimmed().right(3).rightJustified(3, QLatin1Char('0'));
}

QString dataOuZeros(const QDate& d, const QString& formato) {
    // The formats passed in, ddMMyyyy and yyyyMMdd, are both eight characters long, so a missing
    // date keeps the columns after it in place.
    return d.isValid() ? d.toString(formato) : zeros(8);
}

// One write the accounting folder still owes: the line replacing the file's content or appended to it.
struct Gravacao {
    bool substitui = false;
    QString arquivo; // Windows path
    // Held without its line ending, which is added on writing. It must contain no line break,
    // since the queue stores one entry per line.
    QString linha;
};

// An entry reads mode, path and line, parted by bars, as in A|\ZGA\ECF0503.TXT|0001... The line
// comes last so that it may itself contain bars; decodifica splits at the first two only.
QString codificada(const Gravacao& g) {
    return (g.substitui ? QStringLiteral("S|") : QStringLiteral("A|")) + g.arquivo + QLatin1Char('|') +
           g.linha;
}

// The queue only ever holds the day files it writes: the last sale's file replaced, a day sales or day coupon
// file appended to. Any other name (a line planted or garbled) is damage, never a file to write.
bool arquivoDaFila(bool substitui, const QString& arquivo) {
    if (substitui) return arquivo == ArquivoUltimaVenda();
    static const QRegularExpression kDia(QStringLiteral("^\\\\ZGA\\\\(VENT|ECF)(\\d\\d)(\\d\\d)\\.TXT$"));
    const QRegularExpressionMatch m = kDia.match(arquivo);
    if (!m.hasMatch()) return false;
    // The pattern only guarantees digits, so the ranges are checked here: ECF0013.TXT fits the
    // pattern but is refused for day 0 and month 13.
    const int dia = m.captured(2).toInt();
    const int mes = m.captured(3).toInt();
    return dia >= 1 && dia <= 31 && mes >= 1 && mes <= 12;
}

bool decodifica(const QString& texto, Gravacao& g) {
    const qsizetype a = texto.indexOf(QLatin1Char('|'));
    const qsizetype b = a < 0 ? -1 : texto.indexOf(QLatin1Char('|'), a + 1);
    // The first bar must be at index 1, which makes the mode exactly one character and texto.at(0)
    // valid even for an empty or short line.
    if (a != 1 || b < 0) return false;
    const QChar modo = texto.at(0);
    if (modo != QLatin1Char('S') && modo != QLatin1Char('A')) return false;
    // g is filled before the file name is checked, so after a false result its contents must not
    // be used.
    g.substitui = modo == QLatin1Char('S');
    g.arquivo = texto.mid(a + 1, b - a - 1);
    g.linha = texto.mid(b + 1);
    return arquivoDaFila(g.substitui, g.arquivo);
}

// The folder is the accounting program's: it is never created here, its absence is reported.
bool grava(const Gravacao& g, QString* erro) {
    const QString caminho = win::mapPath(g.arquivo);
    // Messages name the Windows path from g, not the mapped one. The lambda returns false so that
    // a caller can report and fail in one statement; erro must not be null.
    const auto falha = [&](const QString& porque) {
        *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(g.arquivo, porque);
        return false;
    };
    if (!QFileInfo(caminho).absoluteDir().exists()) {
        // For \ZGA\VENT.TXT the folder named in the message is \ZGA.
        const QString pasta = g.arquivo.left(g.arquivo.lastIndexOf(QLatin1Char('\\')));
        return falha(QStringLiteral("a pasta %1 não existe").arg(pasta));
    }
    const QByteArray bytes = win::toWestern(g.linha) + "\r\n";
    QString porque;
    const bool gravou = g.substitui ? win::writeFileDurably(caminho, bytes, &porque)
                                    : win::appendFileDurably(caminho, bytes, &porque);
    return gravou || falha(porque);
}

// The queue of writes still owed, oldest first; false when the file exists but cannot be read whole.
bool leFila(QList<Gravacao>& fila, QString* erro) {
    const QString caminho = win::mapPath(kFila);
    // No queue file means nothing is owed; guardaFila keeps to this by deleting the file when the
    // queue is empty.
    if (!QFile::exists(caminho)) return true;
    bool ok = false;
    const QStringList linhas = win::readTextLines(caminho, &ok);
    if (!ok) {
        *erro = QStringLiteral("Não foi possível ler %1.").arg(kFila);
        return false;
    }
    for (int i = 0; i < linhas.size(); ++i) {
        Gravacao g;
        // One bad line stops the reading, but fila keeps the entries before it. LinhaNoArquivoDia
        // and PendentesArquivoDia work with those, while escreve does not write from a damaged
        // queue.
        if (!decodifica(linhas[i], g)) {
            *erro = QStringLiteral("O arquivo %1 está danificado (linha %2).").arg(kFila).arg(i + 1);
            return false;
        }
        fila << g;
    }
    return true;
}

bool guardaFila(const QList<Gravacao>& fila, QString* erro) {
    const QString caminho = win::mapPath(kFila);
    if (fila.isEmpty()) {
        if (!QFile::exists(caminho) || QFile::remove(caminho)) return true;
        *erro = QStringLiteral("Não foi possível apagar %1.").arg(kFila);
        return false;
    }
    // The queue is rewritten whole in one durable write, not entry by entry.
    QByteArray linhas;
    for (const Gravacao& g : fila)
        linhas += win::toWestern(codificada(g)) + "\r\n";
    QString porque;
    if (win::writeFileDurably(caminho, linhas, &porque)) return true;
    *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(kFila, porque);
    return false;
}

// Writes what the queue owes and then the new writes, in order, stopping at the first failure; what was
// not written stays queued. Empty when everything was written.
QString escreve(const QList<Gravacao>& novas) {
    QString erro;
    QList<Gravacao> fila;
    if (!leFila(fila, &erro)) {
        // A damaged queue is left as it is for someone to look at; the new writes are added at its end.
        QByteArray linhas;
        for (const Gravacao& g : novas)
            linhas += win::toWestern(codificada(g)) + "\r\n";
        QString porque;
        if (!win::appendFileDurably(win::mapPath(kFila), linhas, &porque))
            return erro + QStringLiteral("\nNão foi possível gravar o arquivo %1: %2").arg(kFila, porque);
        return erro + QStringLiteral("\nO registro foi guardado nele para ser gravado depois.");
    }
    const qsizetype antes = fila.size();
    // New entries go behind the owed ones, so a later sale cannot overtake an earlier one or be
    // overwritten by it in the last sale's file.
    fila += novas;
    qsizetype feitas = 0;
    // The first failure holds back the entries behind it as well, even those for other files,
    // which keeps the order. erro then describes that failure.
    while (feitas < fila.size() && grava(fila[feitas], &erro))
        ++feitas;
    const QList<Gravacao> restantes = fila.mid(feitas);
    QString erroFila;
    // Size alone does not show a change: with one entry owed and one new, writing the first and
    // failing on the second leaves one entry again, but a different one. With nothing written and
    // nothing added, the queue file is not touched.
    const bool mudou = feitas > 0 || restantes.size() != antes;
    const bool guardada = !mudou || guardaFila(restantes, &erroFila);
    // With nothing left to write, the one possible error is that the queue file could not be
    // brought up to date.
    if (restantes.isEmpty()) return guardada ? QString() : erroFila;
    if (!guardada) return erro + QStringLiteral(".\nO registro não pôde ser guardado: ") + erroFila;
    return erro + QStringLiteral(".\nO registro fica guardado e será gravado na próxima venda.");
}

} // namespace arquivosdia

// Writes a number as a zero-padded integer with implied decimals and no decimal point: 12.5 with
// width 9 and 2 decimals gives 000001250. A minus sign takes one place of the width, so -3.2 gives
// -00000320.
QString NumeroArquivoDia(double valor, int largura, int decimais) {
    const double escala = std::pow(10.0, decimais);
    const long long inteiro = std::llround(std::fabs(valor) * escala);
    const QString digitos = QString::number(inteiro);
    // A negative value that rounds to zero, such as -0.001 with 2 decimals, is written without a
    // sign.
    if (valor < 0 && inteiro != 0)
        return QLatin1Char('-') + digitos.rightJustified(largura - 1, QLatin1Char('0'));
    return digitos.rightJustified(largura, QLatin1Char('0'));
}

QString RegistroVendaDia(const QString& cliente, const QString& numero, const QDate& emissao, double total,
                         const QString& vendedor, const QList<ParcelaArquivoDia>& parcelas) {
    // The fixed part is 32 characters: customer 6, number 6, date 8, total 9 and seller 3.
    // Customer and number longer than six characters keep their first six, unlike the seller,
    // which keeps its last three.
    QString r = cliente.trimmed().rightJustified(6, QLatin1Char('0'), true) +
                numero.trimmed().rightJustified(6, QLatin1Char('0'), true) +
                arquivosdia::dataOuZeros(emissao, QStringLiteral("ddMMyyyy")) +
                NumeroArquivoDia(total, 9, 2) + arquivosdia::tresUltimos(vendedor);
    // Room for six installments; a longer plan is cut there.
    for (const ParcelaArquivoDia& p : parcelas.mid(0, 6)) {
        // Each installment adds 19 characters: a zero, the eighth character of its document (0 if
        // the document is shorter), the due date and the value. A plan with fewer than six is not
        // padded, so the record's length varies.
        const QChar digito = p.documento.size() >= 8 ? p.documento.at(7) : QLatin1Char('0');
        r += QLatin1Char('0') + QString(digito) +
             arquivosdia::dataOuZeros(p.vencimento, QStringLiteral("ddMMyyyy")) +
             NumeroArquivoDia(p.valor, 9, 2);
    }
    return r;
}

QList<ParcelaArquivoDia> ParcelasArquivoDia(bde::Table& receber, const QString& notaVenda) {
    QList<ParcelaArquivoDia> r;
    bool achou = false;
    // Collects the installments of one sale in table order. The scan stops at the first row of
    // another sale after a match, so it needs a sale's rows to stand together; rows without a note
    // number may lie between them.
    for (receber.First(); !receber.Eof(); receber.Next()) {
        const QString nota = arquivosdia::campo(receber, "NRO_NOTA");
        if (nota.isEmpty()) continue; // installments not completed yet
        if (nota != notaVenda.trimmed()) {
            if (achou) break;
            continue;
        }
        achou = true;
        r << ParcelaArquivoDia{arquivosdia::campo(receber, "DOCUMENTO"),
                               receber.FieldByName(QStringLiteral("VENCTO")).AsDate(),
                               arquivosdia::numero(receber, "VALOR")};
    }
    return r;
}

QStringList LinhasCupomDia(bde::Table& venda, bde::Table& itens, bool fechado) {
    // These 18 characters open each line of the coupon: 0001, the issue date and the six-digit
    // note number. The four after them order the lines: 0000 for the header, then the items from
    // 0001, and 9999 for the closing line.
    const QString comum = QStringLiteral("0001") +
                          arquivosdia::dataOuZeros(venda.FieldByName(QStringLiteral("DT_EMISS")).AsDate(),
                                                   QStringLiteral("yyyyMMdd")) +
                          arquivosdia::campo(venda, "NRO_NOTA").rightJustified(6, QLatin1Char('0'), true);
    // A coupon that is not closed yields this single line, with blanks for the sequence number. It
    // comes to 18 + 4 + 80 = 102 characters, the same as the lines of a closed coupon, so a change
    // to one field's width must be balanced in its line.
    if (!fechado) return {comum + QString(4, QLatin1Char(' ')) + arquivosdia::zeros(80)};

    // A time of 14:35 becomes 143500; an empty one becomes 000000.
    const QString hora = arquivosdia::campo(venda, "HR_SAIDA")
                             .remove(QLatin1Char(':'))
                             .leftJustified(4, QLatin1Char('0'), true) +
                         QStringLiteral("00");
    // Two zeros go before the code, so the six-digit 000123 fills the eight places as 00000123.
    const QString cliente = (QStringLiteral("00") + arquivosdia::campo(venda, "COD_CLIENTE"))
                                .leftJustified(8, QLatin1Char('0'), true);
    const QString forma = arquivosdia::tresUltimos(arquivosdia::campo(venda, "FPAGTO"));
    QStringList linhas;
    linhas << comum + QStringLiteral("0000") + hora + QStringLiteral("001") +
                  arquivosdia::tresUltimos(arquivosdia::campo(venda, "VENDEDOR")) + cliente + forma +
                  QStringLiteral("000000") + arquivosdia::zeros(24) + QStringLiteral("   ") +
                  arquivosdia::zeros(24);
    // Incremented only for items that are written, so a cancelled item leaves no gap in the
    // numbering.
    int n = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // An item cancelled on the printer is not part of the coupon closed.
        if (arquivosdia::campo(itens, "EDITA") == QLatin1String("C")) continue;
        linhas << comum + QString::number(++n).rightJustified(4, QLatin1Char('0'), true) +
                      arquivosdia::campo(itens, "COD_PRODUTO").leftJustified(20, QLatin1Char(' '), true) +
                      NumeroArquivoDia(arquivosdia::numero(itens, "QUANTIDADE"), 9, 3) +
                      NumeroArquivoDia(arquivosdia::numero(itens, "VL_DESC"), 11, 2) +
                      NumeroArquivoDia(arquivosdia::numero(itens, "VL_UNITARIO"), 12, 3) +
                      NumeroArquivoDia(arquivosdia::numero(itens, "VL_TOTAL"), 11, 2) + QLatin1Char(' ') +
                      arquivosdia::zeros(16);
    }
    // The code after 9999 depends on the payment form: 001 when its last three characters are 000,
    // which includes an empty field, and 003 otherwise.
    linhas << comum + QStringLiteral("9999") +
                  (forma == QLatin1String("000") ? QStringLiteral("001") : QStringLiteral("003")) +
                  NumeroArquivoDia(arquivosdia::numero(venda, "VL_DESC"), 11, 2) +
                  NumeroArquivoDia(arquivosdia::numero(venda, "VLR_ACRE"), 11, 2) +
                  NumeroArquivoDia(arquivosdia::numero(venda, "TOT_NOTA"), 11, 2) +
                  NumeroArquivoDia(arquivosdia::numero(venda, "VLR_PAGO"), 11, 2) + arquivosdia::zeros(33);
    return linhas;
}

// arquivoDaFila compares queued replacements with this exact name, so changing it makes entries
// already queued under the old name count as damage.
QString ArquivoUltimaVenda() {
    return QStringLiteral("\\ZGA\\VENT.TXT");
}

// Day and month name the file: 5 March gives \ZGA\VENT0503.TXT. The name must go on matching the
// pattern in arquivoDaFila, or a queued write to it could not be read back; the same holds for
// ArquivoCuponsDia.
QString ArquivoVendasDia(const QDate& dia) {
    return QStringLiteral("\\ZGA\\VENT") + dia.toString(QStringLiteral("ddMM")) + QStringLiteral(".TXT");
}

QString ArquivoCuponsDia(const QDate& dia) {
    return QStringLiteral("\\ZGA\\ECF") + dia.toString(QStringLiteral("ddMM")) + QStringLiteral(".TXT");
}

QString GravaVendaDia(const QString& registro, const QDate& hoje, bool datado) {
    // Without datado only the last sale's file is replaced; with it the same record is also
    // appended to the day's file, as a second entry that can stay queued on its own.
    if (!datado) return arquivosdia::escreve({{true, ArquivoUltimaVenda(), registro}});
    return arquivosdia::escreve(
        {{true, ArquivoUltimaVenda(), registro}, {false, ArquivoVendasDia(hoje), registro}});
}

QString GravaCuponsDia(const QStringList& linhas, const QDate& hoje) {
    QList<arquivosdia::Gravacao> novas;
    // Each line is an entry of its own, so a failure halfway queues just the lines not yet
    // written.
    for (const QString& l : linhas)
        novas << arquivosdia::Gravacao{false, ArquivoCuponsDia(hoje), l};
    return arquivosdia::escreve(novas);
}

void GeraCupomDia(bde::Table& venda, bde::Table& itens, const QString& situacao) {
    QStringList linhas;
    try {
        // The seventh character of situacao decides: N gives the full closed coupon, and anything
        // else, a shorter string included, gives the single open line. The lines are complete
        // before any write starts, so a database error leaves the files and the queue as they
        // were.
        linhas = LinhasCupomDia(venda, itens, situacao.mid(6, 1) == QLatin1String("N"));
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtWarning, vcl::mbOK);
        return;
    }
    if (const QString erro = GravaCuponsDia(linhas, win::Clock::today()); !erro.isEmpty())
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
}

bool LinhaNoArquivoDia(const QString& arquivo, const QString& linha) {
    QList<arquivosdia::Gravacao> fila;
    QString erro;
    // The queue is searched as well as the file, because a line still owed has been recorded but
    // is not in the file yet.
    arquivosdia::leFila(fila, &erro);
    for (const arquivosdia::Gravacao& g : fila)
        if (g.arquivo == arquivo && g.linha == linha) return true;
    const QString caminho = win::mapPath(arquivo);
    bool ok = false;
    return QFile::exists(caminho) && win::readTextLines(caminho, &ok).contains(linha);
}

void GeraCupomFechadoDia(bde::Table& venda, bde::Table& itens) {
    QStringList linhas;
    QDate emissao;
    try {
        linhas = LinhasCupomDia(venda, itens, true);
        emissao = venda.FieldByName(QStringLiteral("DT_EMISS")).AsDate();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtWarning, vcl::mbOK);
        return;
    }
    const QDate hoje = win::Clock::today();
    // Keeps a closed coupon from being recorded twice. Its header line is looked for in today's
    // file and in that of the issue date, since the coupon may have been written on either day.
    // The whole line must match, so a header with another time, seller, customer or payment form
    // counts as a new coupon.
    for (const QDate& dia : {hoje, emissao})
        if (dia.isValid() && LinhaNoArquivoDia(ArquivoCuponsDia(dia), linhas.first())) return;
    if (const QString erro = GravaCuponsDia(linhas, hoje); !erro.isEmpty())
        vcl::MessageDlg(erro, vcl::mtWarning, vcl::mbOK);
}

// Counts the writes still owed, giving 0 when there is no queue file.
int PendentesArquivoDia() {
    QList<arquivosdia::Gravacao> fila;
    QString erro;
    arquivosdia::leFila(fila, &erro);
    return int(fila.size());
}

// Follows the convention of the writing functions: an empty string means that the program was
// started, otherwise the text says why not.
QString IniciaProgramaContabil() {
    const win::StartResult r =
        win::startConfiguredProgram(QStringLiteral("Programas/Zga050"), QStringLiteral("\\zga050.bat"));
    return r.ok ? QString() : r.message;
}

} // namespace counter
