/*
 * Prints queued product labels on a text printer, four identical labels side by side for each
 * queue entry. Showing the form empties the queue before the base form takes over; the print
 * button reads the queue into a list, prepares the printer and sends text mixed with control codes
 * that change pitch and line spacing.
 */
#include "FEtiq.h"

#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/LookupDialog.h"
#include "printers/printfast.h"
#include "reports/TabelasTrabalho.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace exchange {

namespace {

// The codes first, then the names, then the prices, each at these four columns.
constexpr int kColunas[] = {7, 45, 83, 121};

} // namespace

TF_Etiqueta::TF_Etiqueta(QWidget* owner) : TF_Etiq(owner, Variante{{false, false, true, 0, true}, true}) {
    setObjectName(QStringLiteral("TF_Etiqueta"));
    SetCaption(QStringLiteral("Etiquetas 4 Colunas"));
    Label1->setText(QStringLiteral("Código do Produto:"));
    QFont grande(QStringLiteral("Arial Black"));
    grande.setPixelSize(19);
    for (QWidget* campo :
         {static_cast<QWidget*>(Edit_Produto), static_cast<QWidget*>(nota), static_cast<QWidget*>(Edit1)})
        campo->setFont(grande);
    Edit1->setMaximumWidth(120);
}

TF_Etiqueta::~TF_Etiqueta() = default;

void TF_Etiqueta::FormShow() {
    reports::SemFalhaSolta([this] { EsvaziaFilaEtiquetas(*Table2); });
    TF_Etiq::FormShow();
}

void TF_Etiqueta::BitBtn1Click() {
    QList<Etiqueta> fila;
    // Reading and preparing come before Inicia, so a failure in either returns with nothing
    // printed.
    if (!reports::SemFalhaSolta([&] {
            fila = leFila();
            preparaImpressora(30);
        }))
        return;
    if (!PrintFast1->Inicia()) return;
    printers::TPrintFast& pf = *PrintFast1;
    pf.ImprimeCodigo(printers::Comprimido20);
    pf.ImprimeCodigo(printers::SeisLinhas);
    for (const Etiqueta& e : fila) {
        const QString preco = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), e.preco);
        // Columns are 38 apart and names are cut at 35, which leaves at least 3 blanks between
        // labels. Only the last column, 121, ends the line.
        for (const QString& texto : {e.codigo.left(6), e.nome.left(35)})
            for (int coluna : kColunas)
                pf.Imprime(QString(), texto, coluna, coluna == kColunas[3]);
        // No column ends this line: its feed is sent below, once the spacing has changed.
        for (int coluna : kColunas)
            pf.Imprime(QString(), preco, coluna, false);
        // The gap to the next row of labels is fed at eight lines to the inch.
        pf.ImprimeCodigo(printers::OitoLinhas);
        pf.Imprime(QString(), QString(), 0, true);
        // Back to six lines, or the next entry's code and name would be spaced too tightly.
        pf.ImprimeCodigo(printers::SeisLinhas);
    }
    pf.ImprimeCodigo(printers::FimComprimido20);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace exchange
