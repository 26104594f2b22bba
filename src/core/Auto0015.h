#pragma once
// The utilities screen: firm data and system parameters of PARAMETR.DB, the next codes of the registers,
// users and administrators with their passwords, the modules' levels, the change log and the
// workstation's number.
#include "platform/vcl/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bde {
class DataSource;
class Table;
} // namespace bde
namespace vcl {
class TDBComboBox;
class TDBImage;
class TPageControl;
class TwwDBGrid;
class TwwIncrementalSearch;
} // namespace vcl

namespace core {

// The fiscal printer models the parameters offer, as PARAMETR.IMPRESSORA stores them.
QStringList ImpressorasFiscais();

class TParametros : public vcl::TForm {
    Q_OBJECT
public:
    explicit TParametros(QWidget* owner = nullptr);
    ~TParametros() override;

    bde::DataSource* wwsrc_parametros = nullptr;
    bde::DataSource* wwsrc_mestre = nullptr;
    bde::DataSource* wwsrc_usuarios = nullptr;
    bde::DataSource* wwsrc_administradores = nullptr;
    bde::DataSource* wwsrc_modulos = nullptr;
    bde::DataSource* DSLog = nullptr;
    bde::DataSource* DSMaquina = nullptr;
    // The default fiscal codes, the main form's one row of CFOP.db.
    bde::DataSource* wwsrc_cfop = nullptr;
    bde::Table* T_PlanoCtas = nullptr;
    bde::Table* T_Historicos = nullptr;
    bde::Table* wwtbl_NotaConfig = nullptr;

    vcl::TPageControl* Caderno_parametros = nullptr;
    vcl::TPageControl* Caderno_senhas = nullptr;
    vcl::TPageControl* Caderno_sistema = nullptr;
    vcl::TDBImage* DBImage_logo = nullptr;
    QPushButton* Bbtn_busca = nullptr;
    QPushButton* Bbtn_grava = nullptr;
    QPushButton* Bbtn_carne = nullptr;
    QPushButton* Bbtn_sair = nullptr;
    vcl::TwwDBGrid* wwDBGrid_mestre = nullptr;
    vcl::TwwDBGrid* wwDBGrid_modulos = nullptr;
    vcl::TwwDBGrid* wwDBGrid_log = nullptr;
    vcl::TwwIncrementalSearch* Pesquisa_modulo = nullptr;
    vcl::TDBComboBox* Combo_maquina = nullptr;
    vcl::TDBComboBox* Combo_impressora = nullptr;
    vcl::TDBComboBox* Combo_saida = nullptr;
    // Where each text output goes on this workstation (its file or a print queue).
    QComboBox* Combo_saidaDestino = nullptr;
    QComboBox* Combo_destino = nullptr;

    // Settings of the installation file, beside the parameters like them: the shop's code in the retail
    // network (Tarvino/Loja), the labels' shop line (Etiquetas/Cabecalho), the label printer's batch
    // (Programas/ImprimeBarras). Each is written when its field is left.
    QLineEdit* Edit_lojaRede = nullptr;
    QLineEdit* Edit_cabecalhoEtiquetas = nullptr;
    QLineEdit* Edit_imprimeBarras = nullptr;
    QPushButton* Bbtn_imprimeBarras = nullptr;

    // The users panel and the administrators panel (the latter has no level).
    struct Painel {
        QGroupBox* caixa = nullptr;
        QLineEdit* usuario = nullptr;
        QLineEdit* nivel = nullptr;
        QLineEdit* anterior = nullptr;
        QLineEdit* nova = nullptr;
        QLineEdit* confirmacao = nullptr;
        // Users only: whether the user is one of the privileged users.
        QCheckBox* privilegiado = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancela = nullptr;
        vcl::TwwDBGrid* grade = nullptr;
        bde::Table* tabela = nullptr;
    };
    Painel Usuarios;
    Painel Administradores;

    // A data control of the screen by the field it edits.
    QWidget* Controle(const QString& campo) const;
    // "INCLUSAO" or "ALTERACAO": what the OK of the panel being filled will do.
    QString Modo() const { return m_modo; }

    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;
    void Bbtn_gravaClick();
    void Bbtn_buscaClick();
    void Bbtn_carneClick();

private:
    QWidget* paginaEmpresa();
    QWidget* paginaCodigos();
    QWidget* paginaSenhas();
    QWidget* paginaSistema();
    QWidget* paginaSistema1();
    QWidget* paginaSistema2();
    void montaPainel(Painel& p, QWidget* pai, bool comNivel);
    void usuarioExit(Painel& p);
    void nivelExit(Painel& p);
    void anteriorExit(Painel& p);
    void novaExit(Painel& p);
    void confirmacaoExit(Painel& p);
    void okClick(Painel& p);
    void cancelaClick(Painel& p);
    void privilegiadoClick(Painel& p);
    static bool podePrivilegiar();
    void limpaPainel(Painel& p);
    static void foca(QLineEdit* senha);
    static void cabeGrade(QTableView* grade);
    void paginaEscolhida();
    void senhaEscolhida();
    bool gravaParametros();
    QString saidaEscolhida() const;
    void mostraDestino();
    void destinoEscolhido(int indice);
    void abreProprias();
    QLineEdit* configuracao(QWidget* pai, const char* nome, const QString& chave, int largura);
    bool gravaConfiguracao(QLineEdit* campo);
    bool gravaConfiguracoes();

    QString m_modo;
    bool m_primeiraAtivacao = false;
    bool m_usos = false;
};

} // namespace core
