#pragma once
// Movimento Contábil: the movements of the patrimonial ledger, each of a location, and the ledger's day
// balances (one row per day for the whole ledger).
#include "Livro.h"

class QLabel;
class QLineEdit;

namespace finance {

class TCad_MovContab : public TLivro {
    Q_OBJECT
public:
    explicit TCad_MovContab(QWidget* owner);
    ~TCad_MovContab() override;

    // The balances shown on their page.
    bde::Table* wwTbl_saldos = nullptr;
    bde::DataSource* wwsrc_saldos = nullptr;

    QLabel* Label_local = nullptr; // the location's name, large, centred
    vcl::TwwDBLookupCombo* wwDBLookupCombo_local = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_conta = nullptr;
    QLabel* Label_conta = nullptr;
    QLineEdit* Tipo = nullptr; // not bound: the letter last typed on this screen
    QLabel* Label_natureza = nullptr;
    vcl::TDBEdit* DBEdit_complemento = nullptr;

    // Sa&ldos Diários.
    vcl::TwwDBGrid* wwDBGrid2 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo2 = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS2 = nullptr;

    // The saved nature of the current movement (its day, amount and account are the book's).
    QString DebCreAnterior;
    // The location last accepted by "Local" ("" until one is).
    QString LocalLembrado;

    void FormShow() override;

protected:
    void montaManutencao(QWidget* pagina, QGridLayout* dados) override;
    void montaOutrasPaginas() override;
    std::vector<bde::Table*> contadas() const override;
    std::vector<bde::Table*> renovadas() const override;
    QWidget* primeiroCampoNovo() const override;
    void aoIncluir() override;
    void guardaAnteriores() override;
    void mostraNomes() override;
    void escondeNomes() override;
    bool podeGravar() override;
    void gravaMovimento(bool novo) override;
    void lancaExclusao() override;
    void depoisDeGravar() override;

private:
    void ligaCampos();
    bool paraCancelar() const;
    bool localExit();
    bool contaExit();
    void tipoExit();
    void mostraLocal();
};

} // namespace finance
