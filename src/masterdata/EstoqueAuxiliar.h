#pragma once
// Entries and exits in either stock book: the operation code's "Fora Estabelecimento ?" flag sends a
// movement to the second book, which lives only in the day rows marked "N"; the main book moves the
// product's balance. Every movement also leaves a product history row.
#include "EstoqueAjuste.h"

namespace masterdata {

class TF_AjusteAuxiliar : public TF_AjusteEst {
    Q_OBJECT
public:
    explicit TF_AjusteAuxiliar(QWidget* owner);
    ~TF_AjusteAuxiliar() override;

    vcl::TwwDBLookupComboDlg* Ind = nullptr;
    QLabel* lbl_indice = nullptr;
    vcl::TwwDBLookupComboDlg* DBEdit_CLIENTE = nullptr;
    QLabel* lbl_cliente = nullptr;
    QPushButton* Bbtn_relatorio = nullptr;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    // The book of the adjustment's operation code: "N", "S", or empty without one.
    QString Livro() const;

protected:
    void AoAcharProduto() override;
    bool PodeGravar() override;
    void Lanca(const QString& codigo, const QDate& dia, double entrada, double saida) override;
};

} // namespace masterdata
