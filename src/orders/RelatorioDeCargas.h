#pragma once
// The text reports of one delivery load: its orders with their payment terms, a check sheet per order,
// the goods given free per order, the products to load, and the load's notas with the trip-control box.
// They read the load through cursors of their own: the order screens' shared table is left as it was.
#include "platform/vcl/Form.h"

class QLineEdit;
class QPushButton;

namespace printers {
class TPrintFast;
}
namespace reports {
class TRadioGroup;
}

namespace orders {

class TRelatorioCargas : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelatorioCargas(QWidget* owner = nullptr);
    ~TRelatorioCargas() override;

    QLineEdit* Carga = nullptr;
    reports::TRadioGroup* Tipo = nullptr;
    reports::TRadioGroup* Sel = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    printers::TPrintFast* PrintFast1 = nullptr;

    void FormActivate() override;
    void Bbtn_gerarClick();

    void CriticaPrazos(qint64 carga);
    void Consistencia(qint64 carga);
    void Trocas(qint64 carga);
    void MapaDaCarga(qint64 carga);
    void PlanilhaDaCarga(qint64 carga);

private:
    bool inicia(bool cabecalho, const QString& titulo2, const QString& right2, const QString& colunas,
                const QString& right3 = {});
    void blocosDosPedidos(qint64 carga, const QString& emitido, bool trocas);
};

} // namespace orders
