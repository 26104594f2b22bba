#pragma once
// The boleto hand-off: IntegracaoBoletos.DB, one row per title for the outside remittance program, which
// registers them with the bank and prints the slips. Every writer empties the table first. The nota reissue
// writes the installments of one nota (TIPO "B"); the collection screen the titles of a range and a bank
// (TIPO "C"), with its differences as options of the one row routine.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace bde {
class Table;
}
namespace win {
struct StartResult;
}

namespace notas {

// Declares IntegracaoBoletos.DB (alias KALMIRO) with its fields in the table's order.
void DeclaraIntegracaoBoletos();

struct OpcoesBoleto {
    QString tipo = QStringLiteral("B");
    // The firm's CGC with its ".", "-" and "/" removed; as stored otherwise.
    bool cnpjEmpresaSoDigitos = false;
    // Each instruction line ended by CR LF; otherwise CR LF only between lines.
    bool instrucoesTerminadas = false;
    // Only the titles issued in this period (both days included) and collected through the bank (their
    // MOEDA is its code); otherwise every title of the cursor as it stands.
    struct Emissao {
        QDate de, ate;
    };
    std::optional<Emissao> emissao;
};

// The instruction lines of a title of `valor`, for a bank that protests after `diasProtesto` days (none at
// 0), and the daily late charge as they write it: 0.2 % of the value rounded to three decimals, the third
// then dropped ("0,24" for 123,45), as text (decimal comma) and as the number it stands for.
QStringList InstrucoesBoleto(double valor, double diasProtesto, QString* mora = nullptr,
                             double* valorMora = nullptr);

// Empties the hand-off table and writes one row for each title of `titulos` (receivables, CTARECEB.DB),
// from the first in the cursor's order (under the selection of `opcoes`, read inside the run), for the bank
// of code `banco`; gives the number of rows. A title without a nosso número takes the bank's next one: the
// title keeps it, and the bank's step is stored with it. The run is one transaction: on a database error
// nothing of it stays (the error is thrown), and two workstations' runs never mix.
int GeraBoletos(bde::Table& titulos, const QString& banco, const OpcoesBoleto& opcoes = {});

// Starts the remittance program (setting Programas/DedavorAduzizo, by default DedavorAduzizo.exe in the
// program's folder), not waited for.
win::StartResult IniciaRemessaBoletos();

} // namespace notas
