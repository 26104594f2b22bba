#pragma once
// Crops and agronomic prescriptions: the two registers, the dialog in which a nota chooses the crop and
// the technical responsible and takes the next prescription number, and the report for the secretariat.
#include "Cadastro.h"
#include "platform/vcl/Form.h"

#include <QDate>

class QComboBox;
class QLabel;
class QPushButton;

namespace printers {
class TPrintFast;
} // namespace printers

namespace vcl {
class TDBEdit;
class TMaskEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace masterdata {

class TCad_Culturas : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_Culturas(QWidget* owner);
    void Bbtn_incluirClick() override;
};

class TCad_Receita : public TCadastro {
    Q_OBJECT
public:
    explicit TCad_Receita(QWidget* owner);
    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void edit_codigoExit() override;

private:
    bool m_produtos = false;
};

class TFSeleciona : public vcl::TForm {
    Q_OBJECT
public:
    explicit TFSeleciona(QWidget* owner);

    vcl::TwwDBLookupCombo* Cultura = nullptr;
    QLabel* DescricaoCultura = nullptr;
    QComboBox* Responsavel = nullptr;
    vcl::TDBEdit* Art = nullptr;
    vcl::TDBEdit* Receituario = nullptr;
    vcl::TDBEdit* Cont = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // Set by a caller that has already taken the prescription number (and raised RECEITA with it, in one
    // step with the other counters): "&Ok" then stores only what was typed in the fields.
    bool ReceitaTomada = false;

    void FormShow() override;
    void FormClose(vcl::TCloseAction& action) override;
    void BitBtn1Click();

private:
    bool m_aberta = false;
    double m_receitaMostrada = 0;
};

class TRelInformacao : public vcl::TForm {
    Q_OBJECT
public:
    explicit TRelInformacao(QWidget* owner);

    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    QPushButton* Bbtn_gerar = nullptr;
    QPushButton* Bbtn_sair = nullptr;

    void Bbtn_gerarClick();
    // The report itself, over the period given.
    void Relatorio(printers::TPrintFast& pf, const QDate& inicio, const QDate& fim);
};

} // namespace masterdata
