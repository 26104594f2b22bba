#pragma once
// The fiscal printer tools screen of every model but Urano, with its six dialogs, and the parts the Urano
// tools screen shares with it: the settings of the parameters row, the model panel and the buttons.
#include "platform/vcl/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace bde {
class DataSource;
}
namespace vcl {
class TDBEdit;
class TDBRadioGroup;
class TMaskEdit;
class TMemo;
class TwwDBLookupCombo;
} // namespace vcl
namespace reports {
class TRadioGroup;
}

namespace printer_tools {

// Caption "Configura Impressora Fiscal": the model panel, the promotional message, the operation code of
// counter sales and the button groups the screens fill.
class TConfigBase : public vcl::TForm {
    Q_OBJECT
public:
    explicit TConfigBase(QWidget* owner);

    QLabel* Panel1 = nullptr; // the model, bold blue
    vcl::TDBEdit* DBEdit_msg = nullptr;
    vcl::TwwDBLookupCombo* wwDBCLD_cfop = nullptr;
    QPushButton* bbtn_sair = nullptr;
    bde::DataSource* DataSource1 = nullptr;
    // Daylight saving in and out, the X and Z readings, the fiscal memory and the port, on both screens.
    QPushButton *BitBtn3 = nullptr, *BitBtn10 = nullptr, *BitBtn7 = nullptr, *BitBtn6 = nullptr,
                *BitBtn8 = nullptr, *BitBtn9 = nullptr;

    void FormClose(vcl::TCloseAction& action) override;
    void bbtn_sairClick();

protected:
    // Binds the parameters, opens the operation codes, gives IF_PORTA "1" when empty. Returns the port
    // number, or -1 after saying the setting is not a number.
    int preparaParametros();
    QPushButton* botao(const QString& grupo, const QString& nome, const QString& caption);
    // The buttons both screens share, each click running its action (a refusal of the component shown).
    struct AcoesComuns {
        std::function<void()> entra, sai, leituraX, reducaoZ, memoriaFiscal, configura;
    };
    void botoesComuns(const AcoesComuns& acoes);
    // A button of the screen's own, run the same way.
    void liga(QPushButton* botao, std::function<void()> acao);

private:
    QGridLayout* m_grupos = nullptr;
    QHash<QString, QWidget*> m_caixas;
    bool m_usaCfop = false;
};

class TConfig_Bematech : public TConfigBase {
    Q_OBJECT
public:
    explicit TConfig_Bematech(QWidget* owner);

    QPushButton *BitBtn5, *BitBtn2, *BitBtn4, *BitBtn1;

    void FormCreate() override;
    void BitBtn3Click();
    void BitBtn10Click();
    void BitBtn6Click();
    void BitBtn7Click();
    // Writes the day's mapa row and runs the reduction; the row stays only when the reduction went through.
    void FazMapa();

    QString COOReducao;
};

// "Configura Porta": the port of the parameters row.
class TBema_ConfPorta : public vcl::TForm {
    Q_OBJECT
public:
    explicit TBema_ConfPorta(QWidget* owner);
    vcl::TDBRadioGroup* DBRadioGroup1 = nullptr;
    QPushButton* bbtn_sair = nullptr;
    void FormCreate() override;
    void bbtn_sairClick();

private:
    bde::DataSource* m_fonte = nullptr;
};

// "Totalizadores Parciais".
class TBema_ConsTotais : public vcl::TForm {
    Q_OBJECT
public:
    explicit TBema_ConsTotais(QWidget* owner);
    vcl::TMemo* Memo_ttparc = nullptr;
    QPushButton* Btn_carregar = nullptr;
    QPushButton* bbtn_sair = nullptr;
    void Btn_carregarClick();
};

// "Programa Moeda".
class TBema_CadMoeda : public vcl::TForm {
    Q_OBJECT
public:
    explicit TBema_CadMoeda(QWidget* owner);
    QLineEdit* Edit_moeda = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_sair = nullptr;
    void bbtn_gravaClick();
};

// "Leitura Memória Fiscal" of both tools screens: by dates or by reductions.
class TConsMemFiscalBase : public vcl::TForm {
    Q_OBJECT
public:
    TConsMemFiscalBase(QWidget* owner, const QStringList& nomes);
    reports::TRadioGroup* RadioGroup1 = nullptr;
    vcl::TMaskEdit* DataI = nullptr;
    vcl::TMaskEdit* DataF = nullptr;
    vcl::TMaskEdit* RedI = nullptr;
    vcl::TMaskEdit* RedF = nullptr;
    QPushButton* bbtn_Imprime = nullptr;
    QPushButton* bbtn_sair = nullptr;
    virtual void bbtn_ImprimeClick() = 0;

private:
    void mostraIntervalo();
};

class TBema_ConsMemFiscal : public TConsMemFiscalBase {
    Q_OBJECT
public:
    explicit TBema_ConsMemFiscal(QWidget* owner);
    void bbtn_ImprimeClick() override;
};

// "Consulta de Alíquotas".
class TBema_ConsAliq : public vcl::TForm {
    Q_OBJECT
public:
    explicit TBema_ConsAliq(QWidget* owner);
    vcl::TMemo* Memo_aliq = nullptr;
    QPushButton* bbtn_sair = nullptr;
    void FormActivate() override;
};

// "Inclusão de Alíquota". The rate is the dialog's own edit, not a field of the parameters row.
class TBema_CadAliq : public vcl::TForm {
    Q_OBJECT
public:
    explicit TBema_CadAliq(QWidget* owner);
    QLineEdit* Edit_Aliq = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_sair = nullptr;
    void bbtn_gravaClick();
};

// Runs a dialog of the screen modally and frees it.
template <class D> void AbreDialogo(QWidget* owner) {
    auto* d = new D(owner);
    d->FormCreate();
    d->ShowModal();
    delete d;
}

} // namespace printer_tools
