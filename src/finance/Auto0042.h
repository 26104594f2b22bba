#pragma once
// Movimento de Caixa: the cash movements typed by hand and the day balances of the cash book (of each of
// its two books in second-book mode).
#include "LivroDiario.h"

class QLabel;
class QPushButton;

namespace finance {

class TCad_MovCaixa : public TLivroDiario {
    Q_OBJECT
public:
    explicit TCad_MovCaixa(QWidget* owner);
    ~TCad_MovCaixa() override;

    vcl::TwwDBLookupCombo* wwDBLookupCombo_moeda = nullptr;
    QLabel* Label_moeda = nullptr;
    vcl::TwwDBLookupCombo* wwDBLookupCombo_historico = nullptr;
    QLabel* Label_historico = nullptr;
    vcl::TDBEdit* DBEdit_complemento = nullptr;
    QLabel* Label_natureza = nullptr;
    vcl::TDBEdit* DBEdit_mes = nullptr;
    vcl::TDBEdit* DBEdit_ano = nullptr;
    vcl::TDBEdit* Tipo = nullptr;
    QLabel* Label_tipo = nullptr;

    // The book buttons of "Sa&ldos de Caixa".
    QPushButton* BT1 = nullptr;
    QPushButton* BT2 = nullptr;

    void FormShow() override;
    void FormActivate() override;

    // Shows the balances of one book.
    void FiltraSaldos(const QString& livro);

protected:
    void montaManutencao(QWidget* pagina, QGridLayout* dados) override;
    void completaSaldos(QWidget* pagina, QVBoxLayout* layout) override;
    std::vector<bde::Table*> contadas() const override;
    void mostraNomes() override;
    void escondeNomes() override;
    bool podeGravar() override;
    void gravaMovimento(bool novo) override;
    void lancaExclusao() override;
    void depoisDeGravar() override;

private:
    void ligaCampos();
    bool moedaExit();
    bool historicoExit();
    bool contaExit();
    // The book of the movement's row ("" without second-book mode).
    QString livroDoMovimento() const;
    // The movement as stored (before this save), and as it stands now.
    std::optional<PostagemCaixa> guardado() const;
    PostagemCaixa atual() const;
};

} // namespace finance
