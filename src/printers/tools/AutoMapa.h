/*
 * Declares a data-entry window and a report selection screen that work independently of each
 * other. The entry window holds its own table and data source beside a search grid and edits
 * looked up by field name, and its handlers rely on private helpers that test for pending changes,
 * post, and read or write field values. The report class plugs into the shared selection base by
 * overriding its definition, text output and creation hooks.
 */
#pragma once
// The mapa resumo by hand ("Digitação do Mapa Resumo") and its report by period ("Relatório Mapa Resumo").
#include "platform/vcl/Form.h"
#include "reports/SelecaoRelatorio.h"

#include <QHash>

class QComboBox;
class QLabel;
class QPushButton;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBEdit;
class TDBNavigator;
class TDBText;
class TMaskEdit;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
class TwwKeyCombo;
} // namespace vcl

namespace printer_tools {

class TMapaResumo : public vcl::TForm {
    Q_OBJECT
public:
    explicit TMapaResumo(QWidget* owner);

    vcl::TPageControl* caderno_mapa = nullptr;
    vcl::TwwIncrementalSearch* wwIncrS1 = nullptr;
    vcl::TwwKeyCombo* wwKeyCombo1 = nullptr;
    vcl::TwwDBGrid* wwDBGrid1 = nullptr;
    vcl::TMaskEdit* MaskEdit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* bbtn_incluir = nullptr;
    // Maintenance page: the edits by field name ("COOInicial"...).
    QHash<QString, vcl::TDBEdit*> Edits;
    vcl::TDBText* DBText_maquina = nullptr;
    vcl::TDBEdit* DBEdit_data = nullptr;
    vcl::TDBNavigator* nav_pedd = nullptr;
    QPushButton* bbtn_grava = nullptr;
    QPushButton* bbtn_cancela = nullptr;
    QPushButton* bbtn_exclui = nullptr;
    QPushButton* bbtn_sair = nullptr;
    bde::Table* tbl_mapa = nullptr;
    bde::DataSource* ds_mapa = nullptr;

    // These overrides are called through the form base. The click, enter and exit handlers after
    // them are plain methods, not Qt slots, so each needs an explicit connection.
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void bbtn_incluirClick();
    void MaskEdit1Exit();
    void DBEdit1Exit();
    void DBEdit7Enter();
    void DBEdit14Enter();
    void DBEdit16Enter();
    void DBEdit16Exit();
    void bbtn_gravaClick();
    void bbtn_cancelaClick();
    void bbtn_excluiClick();

private:
    // Being const, this can test for unsaved work without altering it; descartaPendente is the one
    // that may discard.
    bool pendente() const;
    // Asks before a pending change is thrown away; true when there is none left.
    bool descartaPendente();
    void acrescenta(const QString& maquina, const QString& data);
    void posta();
    void escreveCalculado(const QString& campo, double valor, const QString& formato);
    double valorDe(const QString& campo) const;
    // Starts at zero, the value FazMapa treats as no mapa recorded.
    qint64 m_nmapa = 0;
};

class TSelR_MapaResumo : public reports::TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_MapaResumo(QWidget* owner);
    reports::DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const reports::DefinicaoRelatorio& def) override;
    void FormCreate() override;
};

} // namespace printer_tools
