#pragma once
// "Valor Total de ICM'S": the ICMS of the items sold in a period, in all and at 7, 12, 17 and 25 %, shown
// in the screen's boxes ("Totalizar") or printed as well ("Imprimir").
#include "platform/vcl/Form.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace bde {
class Query;
}
namespace vcl {
class TMaskEdit;
}

namespace reports {

class ImpressoraTexto;
class TRadioGroup;

class TFTotalICM : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFTotalICM(QWidget* owner = nullptr);
    ~TFTotalICM() override;

    vcl::TMaskEdit* DI = nullptr;
    vcl::TMaskEdit* DF = nullptr;
    TRadioGroup* RadioGroup1 = nullptr; // "Opções": "Imprimir" (0), "Totalizar" (1)
    QLineEdit* Edit_TotalIcms = nullptr;
    QLineEdit* Edit_Total7 = nullptr;
    QLineEdit* Edit_Total12 = nullptr;
    QLineEdit* Edit_Total17 = nullptr;
    QLineEdit* Edit_Total25 = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    bde::Query* Itens = nullptr;
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    void FormShow() override;
    void BBtn_gerarClick();
    // The text printer's type and port from the parameters: the shared set-up every report uses.
    void ConfimaImpressao();
};

} // namespace reports
