#pragma once
// The graphic report form of a definition: the firm and selection header `EmpresaTitulo`, the column
// captions, the detail lines, a band per group with its footer sums, and the grand total. It takes its
// criteria from the selection screen that creates it, shows the print dialog `Configurar` and then the
// preview.
#include "Relatorio.h"

#include "platform/vcl/Form.h"

class QPrinter;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace report {
class TQuickRep;
class TQRBand;
class TQRControl;
class TQRGroup;
} // namespace report

namespace reports {

class TSelR_Base;

class TRel_Base : public vcl::TForm {
    Q_OBJECT
public:
    TRel_Base(TSelR_Base* tela, const DefinicaoRelatorio& def);
    // A report whose creator gives every criterion in the definition (selection box and parameters).
    TRel_Base(QWidget* owner, const DefinicaoRelatorio& def);
    ~TRel_Base() override;

    // Opens the query with the screen's criteria, shows Configurar and, when confirmed, the preview.
    // Returns whether the preview was shown.
    bool Executa();

    report::TQuickRep* QuickRep1 = nullptr;
    bde::Query* Query = nullptr;
    bde::Table* wwtbl_parametros = nullptr;
    report::TQRBand* EmpresaTitulo = nullptr;
    report::TQRBand* Cabecalho = nullptr;
    report::TQRBand* Datalhes = nullptr;
    std::vector<report::TQRGroup*> Grupos;
    report::TQRBand* SummaryBand1 = nullptr;
    report::TQRBand* QRBand1 = nullptr; // the title band, when the definition has one
    // Selection box: pairs Sel1/Val1 .. Sel4/Val4.
    report::TQRControl* Sel(int i) const;
    report::TQRControl* Val(int i) const;

    TSelR_Base* Tela() const { return m_tela; }
    const DefinicaoRelatorio& Definicao() const { return m_def; }
    // Fills the selection box from the screen's criteria.
    void QuickRep1BeforePrint();

private:
    void inicia();
    void montaBandas();
    TSelR_Base* m_tela;
    DefinicaoRelatorio m_def;
    std::vector<bde::Table*> m_subDetalhes;
};

} // namespace reports
