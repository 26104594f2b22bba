#pragma once
// Cadastro de Índices, and the one rule by which amounts convert between reais and an index currency.
#include "Cadastro.h"

#include <optional>

class QDate;

namespace vcl {
class TDBComboBox;
} // namespace vcl

namespace masterdata {

// VALOR less ALIQUOTA percent, in ten-thousandths; an empty rate deducts nothing.
double ValorLiquidoIndice(double valor, const QVariant& aliquota);
// "REAIS" and an empty name are the real itself.
bool MoedaReal(const QString& moeda);
// The net value of the index row of that CODIGO, or of MOEDA on exactly that date; none when there is
// no such row or its net value is zero (nothing can be divided by it).
std::optional<double> IndicePorCodigo(const QVariant& codigo);
std::optional<double> IndicePorMoeda(const QString& moeda, const QDate& data);
// The warning a conversion shows before it is skipped.
void AvisaSemIndice(const QString& moeda);

class TFIndice : public TCadastro {
    Q_OBJECT
public:
    explicit TFIndice(QWidget* owner);

    vcl::TDBComboBox* Moeda = nullptr;

    void FormShow() override;
    void Bbtn_incluirClick() override;
    void Bbtn_cancelaClick() override;
    void AbaSuperiorClick() override;

protected:
    void AjustaCampos(bde::Table& t) override;
};

} // namespace masterdata
