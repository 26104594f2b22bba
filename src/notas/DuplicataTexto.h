#pragma once
// The 80-column duplicata form of the text printer, shared by the issue, the reissue and the personalised
// duplicata screens, and the record of each issued duplicata in Reemissao.db, numbered from PROX_S2.
#include <QString>
#include <QVariant>

class QLabel;
class QWidget;

namespace core {
class TValorPorExtenso;
}
namespace printers {
class TPrintFast;
}

namespace notas {

// Reemissao.db: one row per issued duplicata, keyed by its number.
void DeclaraReemissao();

// Who prints the form and from what: A a nota's receivable, B a nota without payment form, C one
// receivable, D a reissue row, E typed values. A and C print the wider rules and labels with blank lines
// around the form; B, D and E the narrower ones.
enum class VarianteDuplicata { A, B, C, D, E };

struct DuplicataTexto {
    VarianteDuplicata variante = VarianteDuplicata::A;
    QString emissao;
    double valorFatura = 0;
    QString numeroFatura;
    double valorDuplicata = 0;
    qint64 numeroDuplicata = 0;
    QString vencimento;
    QString cliente;     // the payer's code
    QString nomeCliente; // the name kept with the sale, for a walk-in payer
    QString extenso;     // the value in words followed by the stars
};

// The parts every duplicata screen carries: the amount-in-words component ("REAL", "REAIS", upper case)
// writing into its hidden label (first caption "ZERO REAIS") and the text printer.
void CriaComponentesDuplicata(QWidget* dono, core::TValorPorExtenso*& extenso, QLabel*& rotulo,
                              printers::TPrintFast*& pf);

// The value in words as the form prints it: through the screen's amount-in-words component into its
// label, followed by 67 "*". A negative value throws the component's error.
QString ExtensoDuplicata(core::TValorPorExtenso& componente, QLabel& rotulo, double valor);

// The text printer set for a run of duplicatas (80 columns, 60 lines, preview, no page header, printer
// type and port from the parameters) and started with the run's first code; false when it did not start.
bool IniciaDuplicatas(printers::TPrintFast& pf, const QString& titulo);
// One form. `negrito` is the check box " Negrito" of the issue screen (A and B); `primeira` tells the
// run's first form.
void ImprimeDuplicata(printers::TPrintFast& pf, const DuplicataTexto& d, bool negrito, bool primeira);
// Ends the run and shows the preview.
void EncerraDuplicatas(printers::TPrintFast& pf);
// A run of one form that takes no number (a reissue, typed values): its words, the form and the preview;
// false, after the message, when the value has no words, and false when the printer did not start.
bool ImprimeDuplicataUnica(printers::TPrintFast& pf, core::TValorPorExtenso& extenso, QLabel& rotulo,
                           DuplicataTexto& d, const QString& titulo);

// The reissue row of an issued duplicata; numbers and codes as the issuing screen has them.
struct LinhaReemissao {
    double valor = 0;
    QString vencimento;
    QVariant numero; // the nota's number; null when it has none
    QString cliente;
    QString desCliente; // written only for a walk-in payer ("999999" or no code)
    QVariant controle;
    QString emissao;
};

// PROX_S2 of the parameters is empty: no duplicata can be numbered.
bool ProxS2Vazio();
extern const char* const kMensagemProxS2;
// Takes PROX_S2 as it stands, stores it plus one and writes (or rewrites) the reissue row of that number,
// all in one transaction; false, with nothing written, when PROX_S2 is empty.
bool GravaDuplicata(const LinhaReemissao& linha, qint64* numero);

} // namespace notas
