#pragma once
// The selection screen every report shares: period, code range, order, report kind and print mode, the
// currency/account box of the second-book mode and the status line; "&Gerar" runs the chosen report as a
// graphic band report or as a text report from its definition.
#include "ImpressoraTexto.h"
#include "Relatorio.h"

#include "platform/vcl/Form.h"

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace bde {
class Query;
class Table;
} // namespace bde
namespace vcl {
class TMaskEdit;
class TwwDBLookupCombo;
} // namespace vcl

namespace reports {

// Radio buttons in a group box, in columns; not bound to a field.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, QWidget* parent = nullptr);
    void SetItems(const QStringList& items, int columns = 1);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Buttons(int i) const;
    int Count() const;

signals:
    void clicked(int index);

private:
    QButtonGroup* m_group;
    QGridLayout* m_layout;
};

// The two ways the code range edits are checked.
enum class EstiloFaixa {
    Movimento, // an empty edit is left alone
    Cadastro,  // an empty edit is refused
};

class TSelR_Base : public vcl::TForm {
    Q_OBJECT
public:
    // `chaveTela` is the caller key lookups write back through ("RELATORIO"); empty for none.
    TSelR_Base(QWidget* owner, const QString& titulo, EstiloFaixa estilo, const QString& chaveTela = {});
    ~TSelR_Base() override;

    vcl::TMaskEdit* MaskEdit1 = nullptr;
    vcl::TMaskEdit* MaskEdit2 = nullptr;
    QLabel* LblFaixa = nullptr;
    QLineEdit* Edit_CodigoI = nullptr;
    QLineEdit* Edit_codigoF = nullptr;
    QComboBox* ComboBox1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    QPushButton* BBtn_gerar = nullptr;
    QPushButton* BBtn_sair = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    vcl::TwwDBLookupCombo* Moeda = nullptr;
    QLineEdit* Conta = nullptr;
    bde::Query* wwQ_Relatorio = nullptr; // the text path's query
    bde::Table* wwtbl_parametros = nullptr;
    bde::Table* Table1 = nullptr; // AjusteSist
    std::unique_ptr<ImpressoraTexto> PrintFast1;

    // The screen's reports: kinds (RadioGroup1) and orders (ComboBox1).
    void SetTiposRelatorio(const QStringList& tipos);
    void SetOrdens(const QStringList& ordens);
    // Which edits the screen has; a lookup opened by F6 in the code edits (a registered screen class).
    void SetPeriodo(bool on);
    void SetFaixa(const QString& rotulo, const QString& classeLookup = {});
    // Clicking a kind or a mode, or leaving the order combo, moves the focus to "&Gerar".
    void SetFocoGerar(bool on) { m_focoGerar = on; }
    // Entering the initial code edit sets the range to "000001"/"999999" again (some register listings).
    void SetFaixaAoEntrar(bool on) { m_faixaAoEntrar = on; }
    // The caller key is stored when F6 is pressed rather than when the screen is activated.
    void SetChaveNoF6(bool on) { m_chaveNoF6 = on; }

    // The report of the chosen kind and order; each screen gives its own.
    virtual DefinicaoRelatorio Definicao(int tipo, int ordem) const = 0;
    // Which paths a kind has; a kind with only one uses it whatever the print mode.
    virtual bool TemGrafico(int tipo) const { return true; }
    virtual bool TemTexto(int tipo) const { return true; }

    void BBtn_gerarClick();
    // Criteria as the report forms read them.
    QString Data1() const;
    QString Data2() const;
    QString CodigoI() const;
    QString CodigoF() const;
    QString TextoMoeda() const;
    QString TextoConta() const;
    bool CaixaMoedaVisivel() const;
    // Replaces the query's text, binds the period and the code range, opens it and applies the
    // currency/account filter. Every criterion is a bound value.
    void AbreConsulta(bde::Query& query, const DefinicaoRelatorio& def) const;

    // The text report of a definition, through PrintFast1; screens with reports of their own override it.
    virtual void RelTexto(const DefinicaoRelatorio& def);

    // The lookup writes the chosen code into the edit named by the main form's caller field ("1" the
    // initial code, "2" the final); the lookup screens call this with the code chosen.
    void RecebeCodigo(const QString& campoChamador, const QString& codigo);
    const QString& ChaveTela() const { return m_chaveTela; }

    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    // The filter text of the currency/account box, "" for none.
    static QString FiltroMoeda(const QString& moeda, const QString& conta);

protected:
    // What "&Gerar" runs (database errors are caught around it); screens with outputs of their own
    // override it.
    virtual void Gera();
    bool checaData(vcl::TMaskEdit* edit);
    // An empty edit's message is "Codigo Inicial não pode estar em Branco" unless `vazio` gives another.
    bool checaCodigo(QLineEdit* edit, bool inicial, const QString& vazio = {});
    // A pair of range edits checked on leaving each, in the screen's style; the final one also against
    // the initial.
    void LigaFaixa(QLineEdit* inicial, QLineEdit* final_, const QString& vazioFinal = {});
    // The band report of a definition; screens whose reports are forms of their own create those.
    virtual void geraGrafico(const DefinicaoRelatorio& def);
    QVBoxLayout* Layout() const;
    // A row of controls put into the screen's column at `pos`, which moves past it.
    QWidget* InsereLinha(int& pos, std::initializer_list<QWidget*> controles);
    // A code edit of six characters.
    QLineEdit* EditCodigo(const char* nome, const QString& texto);
    // The product listings' rows at `pos`: the group and supplier ranges ("000001"/"999999"), then the order
    // combo ("Código", "Nome") beside the break combo ("Por Grupo", "Por Fornecedor", "Por Grupo e
    // Fornecedor").
    void FaixasProduto(int& pos, QLineEdit*& grupoI, QLineEdit*& grupoF, QLineEdit*& fornI, QLineEdit*& fornF,
                       QComboBox*& quebra);

private:
    void abreLookup(const QString& campo);

    QString m_chaveTela;
    QString m_classeLookup;
    EstiloFaixa m_estilo;
    bool m_focoGerar = false;
    bool m_faixaAoEntrar = false;
    bool m_chaveNoF6 = false;
    QWidget* m_linhaPeriodo = nullptr;
    QWidget* m_linhaFaixa = nullptr;
};

// A warning box with OK, as the screens' checks show them.
void Aviso(const QString& texto);

// Replaces the query's text, binds its parameters (the definition's own, and with a screen its period and
// code range), opens it and applies the screen's currency/account filter.
void AbreConsultaRelatorio(bde::Query& query, const DefinicaoRelatorio& def, const TSelR_Base* tela);

// What a main-menu command does for a report screen: checks the module code (none for screens opened
// without a check), creates the screen owned by the main form into the class's instance variable, shows it
// modally and frees it when it closes. Returns whether the screen was shown.
bool AbreSelecao(const QString& modulo, const std::function<TSelR_Base*(QWidget* owner)>& cria,
                 TSelR_Base*& instancia);

// Hands a chosen code to the selection screen the main form's caller key names; false when none is open.
bool DevolveCodigoChamador(const QString& codigo);

} // namespace reports
