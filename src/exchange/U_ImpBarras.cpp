#include "U_ImpBarras.h"

#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "reports/TabelasTrabalho.h"

#include <QLabel>

#include <algorithm>

namespace exchange {

namespace {

const QString kTrabalho = QStringLiteral("C:\\ImpBarras.txt");
// The batch that sends the job to the printer, as the installation names it.
const QString kProgramaChave = QStringLiteral("Programas/ImprimeBarras");
const QString kProgramaPadrao = QStringLiteral("c:\\Imprime.bat");

// A data item between double quotes; a quote or a backslash inside is escaped as the printer's language
// wants, so a name never ends the item early.
QString entreAspas(QString texto) {
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

// EAN-13 only for a code of 13 digits: the printer would cut a longer one or read letters as other digits,
// and the label would scan as another product.
bool ehEan13(const QString& codigo) {
    return codigo.size() == 13 &&
           std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Any other code goes whole in Code 39, whose characters are these.
bool cabeNoCode39(const QString& codigo) {
    static const QString kCode39 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    return !codigo.isEmpty() &&
           std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return kCode39.contains(c); });
}

// The job's lines for the queued rows, one label set (three across, the name on two lines and the code as
// a barcode) per row.
QStringList trabalhoImpBarras(const QList<QPair<QString, QString>>& codigoENome) {
    static const char* const kColunas[] = {"0", "280", "560"};
    QStringList linhas;
    for (const auto& [codigoInteiro, nome] : codigoENome) {
        const QString parte1 = entreAspas(nome.mid(0, 18));
        const QString parte2 = entreAspas(nome.mid(18, 18));
        const QString& codigo = codigoInteiro;
        const QString barras =
            ehEan13(codigo) ? QStringLiteral(",50,0,E30,2,4,75,B,") : QStringLiteral(",50,0,3,2,3,75,B,");
        linhas << QStringLiteral("N") << QStringLiteral("D7") << QStringLiteral("S2")
               << QStringLiteral("R24,0") << QStringLiteral("Q0179,017");
        for (const char* x : kColunas)
            linhas << QLatin1Char('A') + QLatin1String(x) + QStringLiteral(",10,0,2,1,1,N,") + parte1;
        for (const char* x : kColunas)
            linhas << QLatin1Char('A') + QLatin1String(x) + QStringLiteral(",30,0,2,1,1,N,") + parte2;
        for (const char* x : kColunas)
            linhas << QLatin1Char('B') + QLatin1String(x) + barras + entreAspas(codigo);
        linhas << QStringLiteral("P1");
    }
    return linhas;
}

} // namespace

TF_CodBarras::TF_CodBarras(QWidget* owner) : TTelaFila(owner, OpcoesFila{false, true, true, 1, false}) {
    setObjectName(QStringLiteral("TF_CodBarras"));
    SetCaption(QStringLiteral("Impressão de Códigos de Barras...."));
    Label1->setText(QStringLiteral("Código do Produto:"));
    DBGrid1->SetColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 14},
                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 50}});
}

TF_CodBarras::~TF_CodBarras() = default;

void TF_CodBarras::BitBtn1Click() {
    // Without the batch the job would never reach the printer: the old job and the queue stay.
    const QString falta = win::configuredProgramProblem(kProgramaChave, kProgramaPadrao);
    if (!falta.isEmpty()) {
        vcl::MessageDlg(falta, vcl::mtError, vcl::mbOK);
        return;
    }
    QList<Etiqueta> fila;
    if (!reports::SemFalhaSolta([&] { fila = leFila(); })) return;
    QList<QPair<QString, QString>> rotulos;
    QList<qint64> impressas;
    for (const Etiqueta& e : fila) {
        // A code neither symbology can carry whole is refused before anything is written: the queue stays.
        if (!ehEan13(e.codigo) && !cabeNoCode39(e.codigo)) {
            vcl::MessageDlg(
                QStringLiteral("O código \"%1\" (%2) não pode ser impresso em barras: use 13 "
                               "algarismos (EAN-13) ou só algarismos, letras maiúsculas, espaço e "
                               "- . $ / + % (Code 39). Nada foi enviado à impressora.")
                    .arg(e.codigo, e.nome),
                vcl::mtError, vcl::mbOK);
            return;
        }
        rotulos << qMakePair(e.codigo, e.nome);
        impressas << e.id;
    }
    // Written aside and renamed into place: the batch finds the whole job or the one before.
    QString erro;
    if (!win::writeTextFile(win::mapPath(kTrabalho), trabalhoImpBarras(rotulos), &erro)) {
        vcl::MessageDlg(erro, vcl::mtError, vcl::mbOK);
        return;
    }
    const win::StartResult r = win::startConfiguredProgram(kProgramaChave, kProgramaPadrao, {},
                                                           win::mapPath(QStringLiteral("c:\\")));
    if (!r.ok) {
        vcl::MessageDlg(r.message, vcl::mtError, vcl::mbOK);
        return;
    }
    // Handed over: the rows sent go, rows queued meanwhile stay for the next job.
    reports::SemFalhaSolta([&] { ApagaEtiquetasImpressas(*Table2, impressas); });
}

} // namespace exchange
