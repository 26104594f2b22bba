#pragma once
// The pending orders of the customers of one praça, and, for a range of loads, the map of ordered products
// against stock or the list of products to make. Both read the orders through cursors of their own; the
// production report's work table is this workstation's own.
#include "platform/vcl/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace printers {
class TPrintFast;
}
namespace reports {
class TRadioGroup;
}

namespace orders {

inline const QString kBaseAuxProdPedi = QStringLiteral("c:\\Sistema\\");
// Declares AuxProdPedi with the session; repeating it is harmless.
void DeclaraAuxProdPedi();

class TPedidosPraca : public vcl::TForm {
    Q_OBJECT
public:
    explicit TPedidosPraca(QWidget* owner = nullptr);
    ~TPedidosPraca() override;

    QLineEdit* CargaI = nullptr; // "Praça"
    QComboBox* Ordem = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void Bbtn_gerarClick();
};

class TRelProducao : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelProducao(QWidget* owner = nullptr);
    ~TRelProducao() override;

    QLineEdit* CargaI = nullptr;
    QLineEdit* CargaF = nullptr;
    reports::TRadioGroup* Tipo = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void FormActivate() override;
    void Bbtn_gerarClick();

private:
    void mapa(qint64 inicio, qint64 fim);
    void producao(qint64 inicio, qint64 fim);
};

} // namespace orders
