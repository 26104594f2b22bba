#pragma once
// The main form: the MDI frame, the hub of the shared datasets every screen binds to, and the board of
// fields through which one screen tells the next why it was opened.
#include "platform/vcl/Form.h"

#include <QString>
#include <vector>

class QAbstractButton;
class QLabel;
class QMenuBar;
class QTimer;
class QPlainTextEdit;
class QFrame;

namespace bde {
class DataSource;
class Table;
} // namespace bde

namespace printers {
class TPrgFisc;
class TPrintFast;
} // namespace printers

namespace core {

class TBalloonHint;

// The hosted datasets: name, table, database, opened at start, order (an index name in brackets, or a
// field list), filtered.
#define VALDORA_HOSTED_DATASETS(X)                                                                           \
    X(wwtbl_parametros, "PARAMETR.DB", "KALMIRO1", true, "", false)                                          \
    X(T_AjusteSist, "AjusteSist.db", "KALMIRO", true, "", false)                                             \
    X(wwtbl_usuarios, "TBLUSUAR.DB", "KALMIRO", true, "", false)                                             \
    X(Administradores, "Admin.db", "KALMIRO", true, "", false)                                               \
    X(wwtbl_modulos, "MODLSIST.DB", "KALMIRO", true, "", false)                                              \
    X(wwtbl_mestre, "ACADMEST.DB", "KALMIRO", true, "", false)                                               \
    X(Maquina, "Maquina.db", "c:\\", true, "", false)                                                        \
    X(CFOP, "CFOP.db", "KALMIRO", true, "", false)                                                           \
    X(Log, "Log.db", "KALMIRO", true, "", false)                                                             \
    X(Niver, "Aniversariantes.db", "KALMIRO", true, "NOME", false)                                           \
    X(Exporta, "Exporta.db", "c:\\Sistema\\", false, "", false)                                              \
    X(wwtbl_index, "ACADINDX.DB", "KALMIRO", false, "", false)                                               \
    X(wwtbl_indexvalr, "TABLINDX.DB", "KALMIRO", false, "", false)                                           \
    X(wwtbl_clientes, "ACADCLIE.DB", "KALMIRO", true, "NOME", false)                                         \
    X(Clientes, "ACADCLIE.DB", "KALMIRO", true, "", false)                                                   \
    X(wwTbl_forn, "ACADFORN.DB", "KALMIRO", true, "", false)                                                 \
    X(wwTbl_vendedor, "ACADVEND.DB", "KALMIRO", true, "NOME", false)                                         \
    X(wwtbl_metas, "Metas.db", "KALMIRO", true, "VENDEDOR;NOME_GRUPO", false)                                \
    X(wwTbl_trans, "ACADTRAN.DB", "KALMIRO", true, "NOME", false)                                            \
    X(Funcionario, "Acadfun.DB", "KALMIRO", true, "", false)                                                 \
    X(wwtbl_produto, "ACADPROD.DB", "KALMIRO", true, "NOME", false)                                          \
    X(tbl_prdtrib, "APRDTRIB.DB", "KALMIRO", true, "", false)                                                \
    X(tbl_venddevo, "VENDDEVO.DB", "KALMIRO1", true, "", false)                                              \
    X(Vendas, "VENDDEVO.DB", "KALMIRO1", true, "", false)                                                    \
    X(tbl_venditem, "VENDITEM.DB", "KALMIRO1", true, "", false)                                              \
    X(wwtbl_grntvenda, "VENDGRNT.DB", "KALMIRO", true, "", false)                                            \
    X(wwtbl_compras, "LCOMPRAS.DB", "KALMIRO", true, "", false)                                              \
    X(tbl_comprasitem, "COMPITEM.DB", "KALMIRO", true, "", false)                                            \
    X(wwtbl_grntcompra, "COMPGRNT.DB", "KALMIRO", true, "", false)                                           \
    X(tbl_ctareceb, "CTARECEB.DB", "KALMIRO1", true, "", false)                                              \
    X(tbl_parcrece, "PARCRECE.DB", "KALMIRO1", true, "", false)                                              \
    X(tbl_ctapagar, "CTAPAGAR.DB", "KALMIRO1", true, "", false)                                              \
    X(tbl_parcpaga, "PARCPAGA.DB", "KALMIRO1", true, "", false)                                              \
    X(wwtbl_mvtoprod, "MVTOPROD.DB", "KALMIRO1", true, "", false)                                            \
    X(wwtbl_Histo, "HistoPro.DB", "KALMIRO", true, "[CONT]", true)                                           \
    X(wwTbl_MovCaixa, "TBLCAIXA.DB", "KALMIRO", true, "", false)                                             \
    X(wwTbl_SldCaixa, "SLDCAIXA.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_movbanc, "ACADMOVB.DB", "KALMIRO", true, "", false)                                              \
    X(wwtbl_saldocta, "SALDOCTA.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_MovPatri, "MovPatri.db", "KALMIRO", true, "", false)                                             \
    X(wwtbl_scont, "Sldconta.db", "KALMIRO", true, "", false)                                                \
    X(SldArmazem, "SldArmazem.db", "KALMIRO", true, "LOCAL;PRODUTO;MOEDA", false)                            \
    X(Armazem, "Armazem.db", "KALMIRO", false, "", false)                                                    \
    X(Imobilizado, "Imobilizado.db", "KALMIRO", true, "", false)                                             \
    X(Modulo, "ModuloProd.db", "KALMIRO", false, "", false)                                                  \
    X(wwTbl_grpprods, "ACADGPRD.DB", "KALMIRO", true, "", false)                                             \
    X(wwTbl_cfop, "ACADCFOP.DB", "KALMIRO", true, "", false)                                                 \
    X(wwtbl_sittrib, "ACADSITT.DB", "KALMIRO", true, "", false)                                              \
    X(wwtbl_historicos, "ACADHIST.DB", "KALMIRO", true, "", false)                                           \
    X(wwtbl_observ, "ACADOBSR.DB", "KALMIRO", true, "", false)                                               \
    X(wwtbl_bancos, "ACADBANC.DB", "KALMIRO", true, "NOME", false)                                           \
    X(wwtbl_ctacorr, "ACADCTAC.DB", "KALMIRO", true, "", false)                                              \
    X(wwtbl_opbanc, "ACADOPBC.DB", "KALMIRO", true, "", false)                                               \
    X(wwtbl_praca, "ACADPRAC.DB", "KALMIRO", true, "", false)                                                \
    X(wwtbl_padronizados, "ACADPADR.DB", "KALMIRO", true, "", false)                                         \
    X(wwtbl_padritem, "PADRITEM.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_tblpreco, "TBLPRECO.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_precotbl, "PRECOTBL.DB", "KALMIRO", true, "", false)                                             \
    X(wwTbl_Tpmoeda, "TPMOEDAS.DB", "KALMIRO", true, "NOME", false)                                          \
    X(Indice, "Indices.db", "KALMIRO", true, "[IsMoeda]", false)                                             \
    X(wwTbl_PlanoCta, "PLANOCTA.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_Fpagto, "ACADFPGT.DB", "KALMIRO", true, "NOME", false)                                           \
    X(tbl_prazos, "ACADPRZO.DB", "KALMIRO", true, "", false)                                                 \
    X(wwtbl_tipoativ, "ACADATIV.DB", "KALMIRO", true, "", false)                                             \
    X(TPagto, "AcadTPagto.db", "KALMIRO", true, "", false)                                                   \
    X(Complemento, "Complemento.db", "KALMIRO", true, "", false)                                             \
    X(Conceito, "Conceito.db", "KALMIRO", true, "", false)                                                   \
    X(Culturas, "AcadCultura.db", "KALMIRO", true, "", false)                                                \
    X(Receita, "AcadReceita.db", "KALMIRO", false, "", false)                                                \
    X(wwtbl_local, "Acadlocal.db", "KALMIRO", true, "", false)                                               \
    X(wwtbl_pedidos, "ACADPEDD.DB", "KALMIRO", true, "", false)                                              \
    X(wwtbl_pedditem, "PEDDITEM.DB", "KALMIRO", true, "", false)                                             \
    X(ProdPed, "ProdPedi.db", "KALMIRO", false, "", false)                                                   \
    X(ProdPed1, "ProdPedi.db", "KALMIRO", true, "", false)                                                   \
    X(wwtbl_NotaCapa, "NOTACAPA.DB", "KALMIRO", true, "", false)                                             \
    X(wwtbl_NotaItem, "NOTAITEM.DB", "KALMIRO", true, "", false)

// The thirty datasets whose use is counted: opened by the first screen that needs them, closed by the last.
#define VALDORA_COUNTED_DATASETS(X)                                                                          \
    X(wwtbl_praca)                                                                                           \
    X(wwTbl_forn)                                                                                            \
    X(wwTbl_vendedor) X(wwTbl_trans) X(wwTbl_grpprods) X(wwTbl_cfop) X(wwtbl_sittrib) X(wwtbl_historicos)    \
        X(wwtbl_observ) X(wwtbl_clientes) X(wwtbl_produto) X(wwtbl_Fpagto) X(wwtbl_bancos) X(wwtbl_opbanc)   \
            X(wwtbl_ctacorr) X(wwtbl_movbanc) X(wwtbl_saldocta) X(wwtbl_padronizados) X(wwtbl_pedidos)       \
                X(wwtbl_tblpreco) X(wwtbl_modulos) X(wwtbl_usuarios) X(wwTbl_Tpmoeda) X(wwTbl_PlanoCta)      \
                    X(wwTbl_MovCaixa) X(wwTbl_SldCaixa) X(wwtbl_grntvenda) X(wwtbl_grntcompra)               \
                        X(wwtbl_tipoativ) X(wwtbl_mvtoprod)

class TT_Inicial : public vcl::TForm {
    Q_OBJECT
public:
    explicit TT_Inicial(QWidget* owner = nullptr);
    ~TT_Inicial() override;

    // Hosted datasets.
#define VALDORA_DECLARE_DATASET(name, table, database, open, order, filtered) bde::Table* name = nullptr;
    VALDORA_HOSTED_DATASETS(VALDORA_DECLARE_DATASET)
#undef VALDORA_DECLARE_DATASET
    bde::DataSource* DSNiver = nullptr;
    bde::DataSource* DSVendedores = nullptr;
    bde::DataSource* DSLocal = nullptr;
    // Every hosted dataset, in the order above, and one by its name (nullptr when there is none).
    const std::vector<bde::Table*>& HostedDataSets() const {
        return m_hosted;
    }
    bde::Table* HostedDataSet(const QString& name) const;

    // Header.
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Data = nullptr;
    QLabel* Hora = nullptr;
    QLabel* lbl_usuario = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QPlainTextEdit* RichEdit1 = nullptr;
    // Shows the program's hints as balloons.
    TBalloonHint* BalloonHint1 = nullptr;

    // The menus; the frame shows one at a time, chosen at every activation.
    QMenuBar* Completo = nullptr;
    QMenuBar* Lirna = nullptr;
    QMenuBar* CupomQuilta = nullptr;
    QMenuBar* CupomQuilta1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenuBar* MenuAtual() const {
        return m_menuAtual;
    }
    // The button panels and the header's change-log button.
    QFrame* Panel5 = nullptr;
    QFrame* PSimples = nullptr;
    QFrame* PanelQuilta = nullptr;
    QFrame* PanelQuilta1 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* PanelQuilta2 = nullptr;
    QAbstractButton* SpeedButton28 = nullptr;
    // The header's picture panel, at its right; holds Image1.
    QFrame* Panel6 = nullptr;

    // The commands of the menus and panels, by their handler names ("Item_CliClick"). Comando runs one and
    // gives false for a name that is no command; a command that cannot run now does nothing.
    bool Comando(const QString& nome);
    static bool ComandoConhecido(const QString& nome);
    // False while the screen the command would open is not in the program yet.
    bool ComandoDisponivel(const QString& nome) const;
    // Enables the items and buttons whose commands can run, disables the others.
    void AtualizaComandos();
    // Settings the commands and menus go by: the edition (AjusteSist.Versoes), the full or the simpler
    // coupon screen (AjusteSist.Cupom1ou2) and the workstation's name (Maquina.Maquina).
    QString Versoes() const;
    bool Cupom1ou2() const;
    QString NomeMaquina() const;
    // The screens that stay with the main form once opened (change log, about box, system adjustments):
    // created at the first use, the same one afterwards; nullptr when it is not in the program yet.
    vcl::TForm* TelaMantida(const QString& classe);

    // Shared fields: one screen's request to the next.
    QString TelaChamadora;
    QString CampoChamador;
    bool ClienteParaNota = false;
    QString ClienteEscolhido;
    bool ClienteCadastrado = false;
    bool ChamadoPorPedido = false;
    bool BuscaDoCupom = false;
    bool VendaAVista = false;
    bool SelecaoConfirmada = false;
    bool CadastroDoCupom = false;
    // The product the register hands back to the counter sale that opened it (F4).
    QString ProdutoEscolhido;
    bool CupomParaNota = false;
    QString CupomEscolhido;
    // The control number of the coupon picked (coupons of two workstations can share a number).
    int CupomControle = 0;
    bool BloquetoDoCupom = false;
    bool PedidoParaCupom = false;
    bool ReceberDoPedido = false;
    bool ImportaPedido = false;
    QString PedidoImportar;
    QString SenhaAutoriza;
    bool AutorizacaoRecebida = false;
    bool AutorizaLocal = false;
    bool ExportacaoAutomatica = false;
    QString SenhaDigitada;
    bool SenhaConfirmada = false;

    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::TCloseAction& action) override;

    // The fiscal printer every screen prints through.
    printers::TPrgFisc* PrgFisc1 = nullptr;
    // Selects the printer model from PARAMETR.IMPRESSORA; an unknown text leaves the model as it was.
    void PegaTImpFisc();
    // The printer's error reports: the code is kept for the coupon screens and the text shown.
    void PrgFisc1Error(int ErrorCode, const QString& MsgError);
    // The text printer of the main form's own reports.
    printers::TPrintFast* PF1 = nullptr;
    // Sets PF1's printer type and output from PARAMETR.DB.
    void ConfImpr();

    // Appends a change record to Log.db.
    void GeraLog(const QString& Usuario, const QString& Mensagem, const QString& Detalhe);
    // Appends a change record with the description as given.
    void GravaLog(const QString& Usuario, const QString& Descricao);
    // Called after every post of a shared table; an extension point that does nothing.
    void TblCommit(bde::Table* Tabela);
    // Writes the date line into the label Data.
    void PegaData();

    // Runs at FormShow to log the user in; the login screen sets it. Returns whether someone logged in.
    static std::function<bool(TT_Inicial&)> Login;
    // Runs at the end of FormShow (the birthday offer); the login unit sets it.
    static std::function<void(TT_Inicial&)> AfterLogin;

private:
    void openHosted();
    void escolheMenu(QMenuBar* menu);
    std::vector<bde::Table*> m_hosted;
    QMenuBar* m_menuAtual = nullptr;
    QHash<QString, QPointer<vcl::TForm>> m_mantidas;
};

// True when the logged user is one of the privileged users of the settings (whatever the case).
bool UsuarioPrivilegiado();
// True when the named user is one of them.
bool UsuarioEhPrivilegiado(const QString& usuario);
// The privileged users as the settings name them.
QStringList UsuariosPrivilegiados();
// Adds the user to the privileged users, or takes the user out of them. False, with the message for the
// user in `erro`, when the settings cannot be written.
bool DefinePrivilegiado(const QString& usuario, bool privilegiado, QString* erro);
// Makes a user privileged when the setting names nobody yet (the first user of a new installation). False,
// with the message in `erro`, when that was needed and the settings could not be written.
bool PrivilegiaSeNinguem(const QString& usuario, QString* erro = nullptr);
// The refusal of a privileged command: its first line, then how the logged user is made privileged.
QString RecusaSemPrivilegio(const QString& recusa);

// Unit variables of the main form.
extern TT_Inicial* T_Inicial;
extern int NivelUsuario;
extern QString NomeUsuario;
extern bool Logado;
extern QString RelatorioEscolhido;
extern bool ImportouPedido;
extern int UltimoErroECF;
extern int PortaUrano;

// The use counters of the thirty counted datasets.
enum class Uso {
#define VALDORA_COUNTER(name) name,
    VALDORA_COUNTED_DATASETS(VALDORA_COUNTER)
#undef VALDORA_COUNTER
};
constexpr int kContadores = 30;
extern int ContadorUso[kContadores];
// The counter of a hosted dataset, or nullptr when its use is not counted.
int* ContadorDe(const bde::Table* dataset);
// A screen that is shown counts one use and opens the dataset; closing gives the use back and closes the
// dataset when nobody uses it.
void AbreUso(bde::Table* dataset);
void FechaUso(bde::Table* dataset);

// True when another copy of the program already runs on this workstation (it has been brought forward).
bool VerificaInstancia(const QString& Titulo);

// The date line: "5 de Mar. de 2012".
QString TextoData(const QDate& day);

} // namespace core
