#pragma once
// The agronomic prescription of a nota: its number taken from the parameters row (PARAMETR.DB CONT, ART
// and RECEITA) and stored in the nota, the crop and the technical responsible chosen in TFSeleciona, and
// the form printed five products to a page. The nota screens that print prescriptions call it with what
// differs between them.
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace bde {
class Table;
}
namespace printers {
class TPrintFast;
}

namespace notas {

struct OpcoesReceita {
    // CONT after the 25th prescription of a responsibility note (ART), when ART moves on.
    int ContNovaArt = 0;
    // A full page is always followed by the heading of another, and the closing block always prints, even
    // when the last page holds no product (otherwise the heading follows only when a later item has a
    // prescription, and a last page without products gets no closing block).
    bool FechaSempre = false;
};

// Takes the next prescription number for the nota the header dataset stands on: CONT advanced (ART
// raised and CONT restarted after 25), RECEITA taken and raised, and the number written into the header's
// RECEITA and posted, as one step that no other workstation can interleave with. Returns the number;
// throws bde::EDatabaseError or core::Exception when the parameters or the header cannot be written
// (then nothing was written).
qint64 NumeraReceita(bde::Table& cabecalho, const OpcoesReceita& opcoes);

// The whole command: the number taken, the header put into edit again, the printer set up from the
// parameters and AjusteSist (TLargura, QLinhas), TFSeleciona shown modally owned by `dono`, and the
// prescription printed to the preview. False when nothing was printed (the number may have been taken).
bool EmiteReceita(QWidget* dono, printers::TPrintFast& pf, bde::Table& cabecalho,
                  const OpcoesReceita& opcoes);

// What one prescribed item prints.
struct BlocoReceita {
    QString Produto;
    QString Nome;
    QString Un;
    double Quantidade = 0;
    QString Diagnostico;
    double Dose = 0;
    QString Unidade1;
    QString Dosagem;
    QString Epoca;
    QString Carencia;
    QString Equipamento;
    QString Fitotoxidade;
};

struct DadosReceita {
    QString Cliente; // code, a blank and name
    QString Endereco;
    QString CidadeUf;
    QString Art;
    QString Cultura; // code, a blank and description
    double Area = 0;
    QString LocalData;
    QStringList Responsavel; // five lines
    std::vector<BlocoReceita> Blocos;
};

// Prints the form on a started report, from the eight lines per inch to the report's end.
void ImprimeReceita(printers::TPrintFast& pf, const DadosReceita& d, const OpcoesReceita& opcoes);

} // namespace notas
