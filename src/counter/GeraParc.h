#pragma once
// The one installment rule of the system: a sale whose payment form has terms becomes receivable titles,
// one per term, and a title due on the sale date is paid at once. Screens call GeraParcelas (or hand the
// dialog their datasets and call its FormShow, as the sale screens do); the dialog is only shown when an
// operator wants to adjust the rows.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Form.h"

#include <QDate>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace vcl {
class TDBEdit;
class TwwDBGrid;
} // namespace vcl

namespace counter {

// What the split depends on, read from the sale, its payment form, its terms and the parameters.
struct DadosParcelamento {
    double totNota = 0;           // VENDDEVO.TOT_NOTA
    double vlIpi = 0;             // VENDDEVO.VL_IPI
    double vlrAcre = 0;           // VENDDEVO.VLR_ACRE
    bool ipiNaPrimeira = false;   // PARAMETR.PARC_IPI = "Primeira"
    double indiceR = 0;           // ACADFPGT.INDICE_R, a rate in percent
    double indiceM = 0;           // ACADFPGT.INDICE_M, a multiplier
    bool arredonda = false;       // ACADFPGT.ARRED_SN: whole currency units
    bool restoNaPrimeira = false; // ACADFPGT.ARREDOND = "Primeira Parcela"
    QDate emissao;                // VENDDEVO.DT_EMISS
    QList<int> dias;              // ACADPRZO.DIAS of the payment form, in the table's order
};

struct Parcela {
    QDate vencto;
    int dias = 0;
    rtl::Currency valor; // in cents
};

struct Parcelamento {
    rtl::Currency total; // what the installments must add up to
    QList<Parcela> parcelas;
    bool cabecalhoAlterado = false; // an index changed the header's total and surcharge
    double totNota = 0;
    double vlrAcre = 0;
};

Parcelamento CalculaParcelas(const DadosParcelamento& dados);

// "VENC.: 05 de Março de 2004", the due date as one edition writes it in the title's cash complement.
QString TextoVencimento(const QDate& vencto);

// The caller's datasets, positioned as the sale screens leave them: the sale header, its payment form,
// the first term of that form, the parameters row, the receivables and the receivable payments.
struct FontesParcelas {
    bde::Table* vendas = nullptr;
    bde::Table* fpagto = nullptr;
    bde::Table* prazos = nullptr;
    bde::Table* parametros = nullptr;
    bde::Table* ctasReceber = nullptr;
    bde::Table* parcReceber = nullptr;
    bool ordenadoVencto = false;
};

struct ResultadoParcelas {
    QString valorTotal;   // text of "Valor Total"
    QString valorGrade;   // text of "Valor Grade"
    bool gravado = false; // the titles were completed (totals agreed, or the firm writes regardless)
};

// Replaces the sale's titles (and the payment of its 0-day title) by the ones its payment form gives,
// in one transaction. A mismatch of the totals shows "Total da Grade não Confere com Total das Parcelas"
// and leaves the rows uncompleted, as the dialog does.
ResultadoParcelas GeraParcelasDaVenda(const FontesParcelas& fontes);
// The same for a caller inside a transaction of its own: the mismatch's warning is left in `aviso` (empty
// when the totals agree), to be shown once the caller's work is stored.
ResultadoParcelas GeraParcelasDaVenda(const FontesParcelas& fontes, QString* aviso);
// The steps the dialog runs one by one: the rows of the split (the labels' texts back), and their completion.
ResultadoParcelas CalcGrade(const FontesParcelas& fontes);
bool CompletaParcelas(const FontesParcelas& fontes, const QString& valorTotal, const QString& valorGrade);

class TGeraParcelas : public vcl::TForm {
    Q_OBJECT
public:
    explicit TGeraParcelas(QWidget* owner = nullptr);

    bde::DataSource* src_vendas = nullptr;
    bde::DataSource* src_FPagto = nullptr;
    bde::DataSource* src_prazos = nullptr;
    bde::DataSource* src_parametros = nullptr;
    bde::DataSource* src_CtasReceber = nullptr;
    bde::DataSource* src_ParcReceber = nullptr;
    bool OrdenadoVencto = false;

    QLabel* lbl_vlrtotal = nullptr;
    QLabel* lbl_vlrgrade = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TDBEdit* DBEdit_vencto = nullptr;
    vcl::TDBEdit* DBEdit_valor = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_exclui = nullptr;
    QPushButton* bbtn_sair = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void CalcGrade();
    void bbtn_gravaClick();
    void wwDBGrid1DblClick();
    void DBEdit_valorEnter();
    void DBEdit_valorExit();
    void bbtn_excluiClick();
    void bbtn_sairClick();

private:
    FontesParcelas fontes() const;
    void editando(bool on);
};

// The unit's form variable: the dialog the last caller created.
extern TGeraParcelas* GeraParcelas;

} // namespace counter
