#pragma once
// Cadastro de Índices, and the one rule by which amounts convert between reais and an index currency.
#include "Cadastro.h"

#include <optional>

#include <QDate>

class QLabel;

namespace vcl {
class TDBComboBox;
} // namespace vcl

namespace masterdata {

// VALOR less ALIQUOTA percent, in ten-thousandths; an empty rate deducts nothing.
double ValorLiquidoIndice(double valor, const QVariant& aliquota);
// Sums of money, time and mass are held in ten-thousandths.
qint64 EmDezMilesimos(double v);
double DeDezMilesimos(qint64 v);
// "REAIS" and an empty name are the real itself.
bool MoedaReal(const QString& moeda);
// The net value of the index row of that CODIGO, or of MOEDA on exactly that date; none when there is
// no such row or its net value is zero (nothing can be divided by it).
std::optional<double> IndicePorCodigo(const QVariant& codigo);
std::optional<double> IndicePorMoeda(const QString& moeda, const QDate& data);
// The warning a conversion shows before it is skipped.
void AvisaSemIndice(const QString& moeda);

struct LinhaIndice {
    double codigo = 0;
    QString moeda;
    QDate data;
    double valor = 0;
    double liquido = 0; // 0 when the row cannot convert
};
std::optional<LinhaIndice> LinhaDoIndice(const QVariant& codigo);

// Puts `novo` where the register laid out the edit of `antigo`, with its label; the edit stays hidden.
void SubstituiCampo(QWidget* painel, QWidget* antigo, QWidget* novo);
// The registers without search, order or code fields.
void SemBuscaNemCodigo(TCadastro& tela);
// Appends a row numbered the last Codigo (as a whole number) + 1, in Codigo order.
void AcrescentaNumerado(bde::Table& t);
// A label put just after the field on its line, for the name or value it shows.
QLabel* RotuloAoLado(QWidget* painel, QWidget* campo, const char* nome);
// Chains the tab order through the controls given.
void OrdemDeTab(std::initializer_list<QWidget*> controles);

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
