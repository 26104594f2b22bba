#pragma once
// The counter-sale screen of edition family A, on the Brisca model: the standard coupon screen with the
// family's differences (its keys, the stock posted per item, the tax code by the customer's state, the
// edition's arithmetic, its own marks of an interrupted sale, the key help and the side buttons). The
// family's other members are this screen with a few options of their own.
#include "counter/BemaVend.h"

class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBImage;
}

namespace editions {

class TVenda_balcaoBrisca : public counter::TVenda_balcao {
    Q_OBJECT
public:
    explicit TVenda_balcaoBrisca(QWidget* owner = nullptr);

    QPushButton* SpeedButton1 = nullptr; // "Gaveta"
    QPushButton* btestoque = nullptr;    // "&Estoque"
    QPushButton* SpeedButton2 = nullptr; // "?"
    vcl::TDBImage* DBImage1 = nullptr;   // the firm's logo

    void FormShow() override;
    void comp_aposabrir() override;
    void comp_aposregistra() override;
    void comp_aposfechar1() override;
    void comp_aposfechar2() override;
    // "?": the key help, modal, created once.
    void MostraAjuda();

    // What a member of the family changes beside the screen's options: its validation unit's item line.
    using CalculaItemEdicao = void (*)(bde::Table& itens, bde::Table& tributos, bde::Table& clientes,
                                       bde::Table& parametros, bde::Table& fornecedores, const QString& icms,
                                       const QString& funrural, const QString& ipi);
    struct Edicao {
        // None: the standard coupon's line.
        CalculaItemEdicao calculaItem = nullptr;
    };
    // The family's options for the edition `nome` ("Brisca"): its caption, keys, stock and tax code, and its
    // own marks of an interrupted sale.
    static Opcoes OpcoesDaFamilia(const QString& nome);
    // The firm's logo (the parameters' LOGO) at the top of an edition's screen.
    static vcl::TDBImage* LogoDaFirma(QWidget* tela, bde::DataSource* parametros);

protected:
    TVenda_balcaoBrisca(QWidget* owner, const QString& classe, Opcoes opcoes, Edicao edicao);
    void calculaLinha(bool* tributo) override;

private:
    const Edicao m_edicao;
};

} // namespace editions
