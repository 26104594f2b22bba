#pragma once
// Movimento Contábil: the movements of the patrimonial ledger, each of a location, and the ledger's day
// balances (one row per day for the whole ledger).
#include "LivroDiario.h"

class QLabel;
class QLineEdit;

namespace finance {

class TCad_MovContab : public TLivroDiario {
    Q_OBJECT
public:
    explicit TCad_MovContab(QWidget* owner);
    ~TCad_MovContab() override;

    QLabel* Label_local = nullptr; // the location's name, large, centred
    vcl::TwwDBLookupCombo* wwDBLookupCombo_local = nullptr;
    QLineEdit* Tipo = nullptr; // not bound: the letter last typed on this screen
    QLabel* Label_natureza = nullptr;
    vcl::TDBEdit* DBEdit_complemento = nullptr;
    // The location last accepted by "Local" ("" until one is).
    QString LocalLembrado;

    void FormShow() override;

protected:
    void montaManutencao(QWidget* pagina, QGridLayout* dados) override;
    std::vector<bde::Table*> contadas() const override;
    QWidget* primeiroCampoNovo() const override;
    void aoIncluir() override;
    void mostraNomes() override;
    void escondeNomes() override;
    bool podeGravar() override;
    void gravaMovimento(bool novo) override;
    void lancaExclusao() override;

private:
    void ligaCampos();
    bool paraCancelar() const;
    bool localExit();
    bool contaExit();
    void tipoExit();
    void mostraLocal();
};

} // namespace finance
