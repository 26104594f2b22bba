#pragma once
// The firm's worth at a date: fixed assets, the daily stock valuation, the company capital in reais and
// in up to five index currencies, and its band report.
#include "Cadastro.h"
#include "platform/vcl/Form.h"

#include <QDate>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;

namespace report {
class TQuickRep;
} // namespace report

namespace vcl {
class TMaskEdit;
class TwwDBGrid;
class TwwDBLookupCombo;
} // namespace vcl

namespace masterdata {

// Declares Estoque.db and Capital.db, one row per date each.
void DeclaraTabelasDoCapital();

class TFImobilizado : public TCadastro {
    Q_OBJECT
public:
    explicit TFImobilizado(QWidget* owner);
    vcl::TwwDBLookupCombo* Indice = nullptr;
    QLabel* IndiceData = nullptr;
    QLabel* IndiceValor = nullptr;
    QLabel* Moedas[3] = {};
    void FormShow() override;
    void Bbtn_incluirClick() override;
    void AbaSuperiorClick() override;

private:
    void mostraIndice();
    void converte(const char* deCampo, const char* paraCampo);
};

struct ValoresDoDia {
    double estoque = 0, armazem = 0, receber = 0, pagar = 0;
};
// The daily valuation of a date: the stock of both books at their sale price, the warehouse balances and
// the open titles converted by the date's index rows. A currency without a usable index row is reported
// in `semIndice` and left out.
ValoresDoDia AvaliaDia(const QDate& data, QStringList* semIndice);

class TGeraEstoque : public vcl::TForm {
    Q_OBJECT
public:
    explicit TGeraEstoque(QWidget* owner);
    vcl::TMaskEdit* Data = nullptr;
    QPushButton* BitBtn1 = nullptr;
    void FormShow() override;
    void BitBtn1Click();
};

class TRelCapital;

class TFCapital : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFCapital(QWidget* owner);
    ~TFCapital() override;

    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TMaskEdit* Data = nullptr;
    vcl::TwwDBLookupCombo* Indices[5] = {};
    QPushButton* Bbtn_gerar = nullptr;
    // The currency names of the five positions at the last "&Gerar".
    QStringList Moedas;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_gerarClick();
    // Writes the capital row of the date; false after a message.
    bool Gera();

private:
    bool m_aberta = false;
};

class TRelCapital : public QObject {
    Q_OBJECT
public:
    TRelCapital(QObject* owner, const QStringList& moedas);
    ~TRelCapital() override;
    report::TQuickRep* QuickRep = nullptr;
};

} // namespace masterdata
