/*
 * Joins screen, criteria and report of the price tables: TSelR_TblPrecos fills a CriteriosTabela,
 * DefinicaoTblPrecos turns it into a definition, and TRel_TblPrecos hands that to TRel_Base.
 */
#pragma once
// One price table's items as a band report, broken by group and supplier.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

class QCheckBox;

namespace vcl {
class TwwDBLookupComboDlg;
}

namespace reports {

struct CriteriosTabela {
    QString tabela; // the table's code, two digits
    // Goes into the title band and takes no part in the query.
    QString nomeTabela;
    QString grupoI, grupoF, fornI, fornF;
    int ordem = 0;
    QString textoOrdem;
    // 0 breaks by group, 1 by supplier, 2 by group and then supplier.
    int quebra = 0;
    bool novaPagina = false;
};

DefinicaoRelatorio DefinicaoTblPrecos(const CriteriosTabela& c);

class TRel_TblPrecos : public TRel_Base {
    Q_OBJECT
public:
    TRel_TblPrecos(QWidget* owner, const CriteriosTabela& c) : TRel_Base(owner, DefinicaoTblPrecos(c)) {}
};

class TSelR_TblPrecos : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_TblPrecos(QWidget* owner);
    ~TSelR_TblPrecos() override;

    QLineEdit* Edit_tblI = nullptr;
    vcl::TwwDBLookupComboDlg* wwDBLCDlg_Tbl = nullptr;
    QLabel* DBText_TblI = nullptr;
    QLineEdit* Edit_grupoI = nullptr;
    QLineEdit* Edit_GrupoF = nullptr;
    QLineEdit* Edit_FornI = nullptr;
    QLineEdit* Edit_FornF = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QGroupBox* GroupBox2 = nullptr; // " Quebra por Grupo "
    QCheckBox* CheckQuebra = nullptr;

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    CriteriosTabela Criterios() const;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;

protected:
    void Gera() override;

private:
    void saiTabela();
    // True while this screen holds a use of the shared price-table register; every AbreUso must be
    // matched by one FechaUso.
    bool m_usando = false;
};

} // namespace reports
