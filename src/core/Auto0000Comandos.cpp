// The commands of the main form's menus and panels. Most check a module and open one screen: those are
// rows of a table. The rest choose their screen by the edition or the workstation, start a mode of another
// screen through the main form's fields, or run an outside program.
#include "Auto0000.h"
#include "Registry.h"
#include "Validac.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"

#include <QDir>
#include <QStandardPaths>
#include <QFrame>
#include <QPointer>

namespace core {

namespace {

// How a screen is opened. Modal runs the form to its end and then frees it; Mdi shows it and
// returns at once, leaving it open; Previa never shows the form itself and runs its Preview
// routine instead. For the classes listed in mantida the mode is ignored.
enum class Abre { Modal, Mdi, Previa };

// A command that checks its module (none when null) and opens one screen.
struct Tela {
    // The name the form is registered under. Several rows may share a class when the commands
    // differ in module, mode or report.
    const char* classe;
    // Null means that executaTela opens the screen without asking VerificaNivel.
    const char* modulo;
    Abre modo;
    // Each name becomes one key of the table built by comandos(). A name must not appear twice in
    // kTelas and kEspeciais together, because the later insertion replaces the earlier one without
    // notice.
    const char* comandos;            // separated by spaces
    // Null leaves RelatorioEscolhido as it was, so a row that opens a shared report screen has to
    // give its text here.
    const char* relatorio = nullptr; // what RelatorioEscolhido tells the shared report screens
    // Runs after the module check and before the screen is created, so the fields it sets are
    // ready when the form's constructor and show handlers run.
    void (*antes)(TT_Inicial&) = nullptr;
};

// Clears the shared flag before the export opens by hand; without this, an automatic export asked
// for earlier by Button1Click would still be in force.
void semExportacaoAutomatica(TT_Inicial& f) {
    f.ExportacaoAutomatica = false;
}
// The counterpart for Button1Click: the same export screen is opened, but it finds the flag
// already set.
void comExportacaoAutomatica(TT_Inicial& f) {
    f.ExportacaoAutomatica = true;
}

// The plain commands, in the field order of Tela. For example, "Item_rel_pracaClick" asks for
// module AUTS2634, sets RelatorioEscolhido to "Pracas" and opens TSelR_Simples modally; the other
// TSelR_Simples rows differ in module, command and report text. The table built by comandos()
// keeps pointers to these rows, so the array must stay in static storage.
const Tela kTelas[] = {
    {"TParametros", "AUTO0015", Abre::Modal, "Item_parametrosClick"},
    {"TInforma", nullptr, Abre::Modal, "Item_informacoesClick"},
    {"TFCopia", nullptr, Abre::Mdi,
     "CpiadeSegurana1Click CpiadeSegurana2Click CpiadeSegurana3Click CpiadeSegurana4Click "
     "CpiadeSegurana5Click"},
    {"TMapaResumo", nullptr, Abre::Mdi, "MapaResumo1Click MapaResumoReduoZ1Click"},
    {"TSelR_MapaResumo", nullptr, Abre::Modal, "MapaResumo2Click"},
    {"TF_ConsCupom", nullptr, Abre::Mdi, "Cupons1Click"},
    {"TVenda_devolLirna", "AUTO0021Lirna", Abre::Mdi, "VendasDevoluesLirna1Click"},
    {"TCad_NotasConfig", "AUTO0035", Abre::Modal, "ConfiguraoNota1Click"},
    {"TEmiteNota", nullptr, Abre::Modal, "EmissodeNotaFiscal1Click"},
    {"TImpr_Bloquetos", "IMPRBLOQ", Abre::Modal, "BloquetosBancrios1Click"},
    {"TReemite", nullptr, Abre::Mdi, "BitBtn21Click ReemissodeNotaFiscal1Click SpeedButton3Click"},
    {"TRelDuplicata1", nullptr, Abre::Modal,
     "Contas1Click DuplicataPersonalizada1Click DuplicataPersonalizada2Click Personalizada1Click"},
    {"TRelDuplicata", nullptr, Abre::Mdi,
     "Duplicata3Click Emisso1Click Emisso2Click Emisso3Click EmissodeDuplicatas1Click "
     "EmissodeDuplicatas2Click"},
    {"TRelReemissao", nullptr, Abre::Mdi,
     "Reemisso1Click Reemisso2Click Reemisso3Click ReemissodeDuplicatas1Click ReemissodeDuplicatas2Click"},
    {"TVenda_devol", nullptr, Abre::Mdi, "Item_VendDevClick VendasDevoluo1Click"},
    {"TAltProdutos", nullptr, Abre::Modal, "AlteraoProdutos2Click AlteraoProdutos3Click"},
    {"TCadTPagto", nullptr, Abre::Modal, "TiposdePagamento1Click"},
    {"TCad_Clientes", "AUTO0013", Abre::Mdi, "Item_CliClick BitBtn10Click SpeedButton8Click"},
    {"TCad_CtaCorr", "AUTO0073", Abre::Mdi, "Item_CtaCorrenteClick"},
    {"TCad_Culturas", nullptr, Abre::Mdi, "Culturas1Click"},
    {"TCad_PlanoCta", "AUTO1363", Abre::Mdi, "Item_PlanoCtaClick"},
    {"TCad_Receita", nullptr, Abre::Mdi, "ReceitasAgronmicas1Click"},
    {"TCad_TipoAtiv", "AUTO1463", Abre::Mdi, "Item_tipoAtivClick SpeedButton24Click"},
    {"TCad_TipoMoeda", "AUTO1263", Abre::Mdi, "Item_tpmoedaClick"},
    {"TCad_Vend", "AUTO0043", Abre::Mdi, "Item_VendClick BitBtn12Click"},
    {"TCad_bancos", "AUTO0863", Abre::Mdi, "Item_bancosClick"},
    {"TCad_operbanc", "AUTO0963", Abre::Mdi, "Item_operbancClick"},
    {"TCad_padroniz", "AUS10634", Abre::Mdi, "Item_padronizadosClick"},
    {"TCad_praca", "AUTO0263", Abre::Mdi, "Item_PrcCliClick SpeedButton19Click"},
    {"TCad_tabelaprecos", "AUTO0083", Abre::Mdi, "Item_tabelasPrecosClick"},
    {"TFArmazem", nullptr, Abre::Mdi, "Armazns1Click BitBtn19Click"},
    {"TFCapital", nullptr, Abre::Mdi, "BitBtn20Click"},
    {"TFComplemento", "AUTO0053", Abre::Mdi,
     "Complementos1Click Complemento1Click Complementos2Click Complementos3Click Complementos4Click"},
    {"TFConceito", nullptr, Abre::Mdi,
     "Conceitos1Click Conceitos2Click Conceitos3Click Conceitos4Click SpeedButton25Click"},
    {"TFImobilizado", nullptr, Abre::Mdi, "Imobilizado1Click BitBtn16Click"},
    {"TFIndice", nullptr, Abre::Modal, "ndices1Click"},
    {"TF_AjusteAuxiliar", nullptr, Abre::Mdi, "AjusteEstoqueAuxiliar1Click"},
    {"TF_AjusteEst", "AJUSTEST", Abre::Mdi, "AjusteEstoque1Click"},
    {"TF_ConsProd", nullptr, Abre::Mdi,
     "ComsultaProdutos1Click ConsultaProdutos1Click ConsultadeProdutos1Click ConsultadeProduto1Click "
     "ConsultadeProdutos2Click BitBtn11Click"},
    {"TF_Modulo", nullptr, Abre::Mdi, "MdulodeProduo1Click"},
    {"TGeraEstoque", nullptr, Abre::Mdi, "GeraEstoqueDirio1Click"},
    {"TReaj_precos", "REAJPREC", Abre::Modal, "ReajustedePrec1Click"},
    {"TRelAjusteEst", nullptr, Abre::Modal, "AjustedeEstoque1Click"},
    {"TRelInformacao", nullptr, Abre::Modal, "InformaoparaSecretaria1Click"},
    {"Tcad_cfop", "AUTO0363", Abre::Mdi, "Item_CodFiscClick"},
    {"Tcad_forn", "AUTO0023", Abre::Mdi, "Item_FornClick"},
    {"Tcad_fpagto", "AUTO0563", Abre::Mdi, "Item_FormPgtClick"},
    {"Tcad_func", "AUTO0023", Abre::Mdi, "Funcionrios1Click"},
    {"Tcad_historicos", "AUTO0663", Abre::Mdi, "Item_HistorClick"},
    {"Tcad_observ", "AUTO0763", Abre::Mdi, "Item_ObservClick"},
    {"Tcad_produto", "AUTO0033", Abre::Mdi, "Item_ProdClick BitBtn9Click SpeedButton7Click"},
    {"Tcad_sittrib", "AUTO0463", Abre::Mdi, "Item_SitTribClick"},
    {"Tcad_trans", "AUTO0053", Abre::Mdi, "Item_TranspClick"},
    {"Tgrupo_prods", "AUTO0163", Abre::Mdi, "Item_GrpProdClick"},
    {"TCad_Local", nullptr, Abre::Mdi, "Locais1Click"},
    {"TCad_MovBanc", "AUTO0032", Abre::Mdi, "Item_movbancClick"},
    {"TCad_MovCaixa", nullptr, Abre::Mdi, "MovimentodeCaixa1Click"},
    {"TCad_MovContab", nullptr, Abre::Mdi, "MovimentoPatrimonial1Click"},
    {"TCompras", "AUTO0011", Abre::Mdi, "Item_CompClick BitBtn5Click"},
    {"TCtas_pagar", "AUTO0012", Abre::Mdi, "Item_CtasPagarClick SpeedButton6Click"},
    {"TCtas_receber", "AUTO0022", Abre::Mdi, "Item_CtasRecClick SpeedButton5Click"},
    {"TFCobranca", nullptr, Abre::Modal,
     "CobranaEletrnicaEnvioArquivo1Click CobranaEletrnicaEnvioArquivo2Click"},
    {"TFComissao", nullptr, Abre::Modal, "Comisses1Click"},
    {"TSelR_MovmPatri", nullptr, Abre::Modal, "MovPatrimonial1Click"},
    {"TFPedVenda", "AUTO0021Lirna", Abre::Mdi,
     "PedidosdeVenda1Click PedidosdeVenda2Click PedidosdeVenda3Click PedidosdeVenda4Click "
     "PedidosdeVenda5Click"},
    {"TFPedidos", nullptr, Abre::Mdi, "DigitarPedidos1Click"},
    {"TFRemanejo", nullptr, Abre::Modal, "RemanejodeCargas1Click"},
    {"TFech_manifesto", "FECHMANI", Abre::Mdi, "FechaMani1Click"},
    {"TFech_manifesto", nullptr, Abre::Mdi, "FechamentodeVendas1Click"},
    {"TPedd_OS", "AUTO0041", Abre::Mdi, "Item_PeddOSClick SpeedButton4Click"},
    {"TPedidosPraca", nullptr, Abre::Modal, "PedidosporPraa1Click"},
    {"TRelProducao", nullptr, Abre::Modal, "RelatrioparaProduo1Click RelatriosVenda1Click"},
    {"TRelatorioCargas", nullptr, Abre::Modal, "CrticaPrazos1Click"},
    {"Tfvendascargas", nullptr, Abre::Mdi, "EmitirNotaFiscal1Click"},
    {"TContasVendedor", nullptr, Abre::Modal,
     "ContasaReceberporVendedor1Click ContasaReceberporVendedor2Click"},
    {"TFTotalICM", nullptr, Abre::Modal, "TotalICMS1Click"},
    {"TProdEstoque", nullptr, Abre::Modal, "ProdutosNoVendidos1Click"},
    {"TRelCliCid", nullptr, Abre::Mdi, "ClientesporCidade1Click"},
    {"TRelCliCid", nullptr, Abre::Modal, "ClientesporCidade3Click ClientesporCidade4Click"},
    {"TRelCliUF", nullptr, Abre::Modal, "ClientesporEstado1Click"},
    {"TRelComissao", nullptr, Abre::Modal, "ComissesNotasPagas1Click"},
    {"TRelHistProd", nullptr, Abre::Modal, "HistricoProduto1Click HistricodosProdutos1Click"},
    {"TRelLucro", nullptr, Abre::Modal, "MargemdeLucro1Click MargemdeLucro2Click"},
    {"TRelMov", nullptr, Abre::Modal, "MovimentaoProduto1Click"},
    {"TRelNiver", nullptr, Abre::Modal, "Aniversriantes1Click"},
    {"TRelNotas", nullptr, Abre::Modal, "NotasFiscais1Click"},
    {"TRelVendaCliente", nullptr, Abre::Modal, "VendasporCliente1Click VendasporCliente2Click"},
    {"TRelVendaForn", nullptr, Abre::Modal,
     "VendasporFornecedor1Click VendasporFornecedor2Click VendasporFornecedor3Click "
     "VendasporFornecedor4Click"},
    {"TRelVendasGrupo", nullptr, Abre::Modal,
     "VendasporGrupo1Click VendasGrupo1Click VendasporGrupo2Click VendasporGrupo3Click VendasporGrupo4Click "
     "VendasporGrupo5Click"},
    {"TResumoDia", nullptr, Abre::Modal, "MovimentaoDiria1Click MovimentaoDiria2Click"},
    {"TSelR_CFOP", "AUTS3634", Abre::Modal, "Item_rel_cfopClick"},
    {"TSelR_Clientes", "AUTS0134", Abre::Modal, "Rel_clientesClick"},
    {"TSelR_ComprasForn", "AUTS2114", Abre::Modal, "Item_ComprasFornClick ComprasporFornecedor1Click"},
    {"TSelR_ComprasProd", "AUTS1114", Abre::Modal, "Item_ComprasProdClick"},
    {"TSelR_CtasPagar", "AUTS0124", Abre::Modal, "Item_Rel_CtasPagarClick"},
    {"TSelR_CtasReceber", "AUTS0224", Abre::Modal, "Item_Rel_CtasReceberClick"},
    {"TSelR_CusvaABCVendas", nullptr, Abre::Modal, "CurvaABC1Click"},
    {"TSelR_Fornec", "AUTS0234", Abre::Modal, "Fornecedores2Click"},
    {"TSelR_MovmBanc", "AUTS0324", Abre::Modal, "Item_MovtoBancClick"},
    {"TSelR_MovmCaixa", "AUTS0424", Abre::Modal, "MovimentodeCaixa2Click"},
    {"TSelR_NotasCompra", nullptr, Abre::Modal, "Notasemitidas1Click"},
    {"TSelR_NotasDevolucoes", nullptr, Abre::Modal, "Devolues1Click"},
    {"TSelR_NotasVenda", nullptr, Abre::Modal, "CuponsNotasEmitidas1Click"},
    {"TSelR_PlanoCta", "AUS13634", Abre::Modal, "ItemR_PlanoCtasClick", "PlanoCta"},
    {"TSelR_Simples", "AUTS1634", Abre::Modal, "Item_rel_gprodutoClick", "GrupoProds"},
    {"TSelR_Simples", "AUTS2634", Abre::Modal, "Item_rel_pracaClick", "Pracas"},
    {"TSelR_Simples", "AUTS4634", Abre::Modal, "Item_rel_sittribClick", "SitTrib"},
    {"TSelR_Simples", "AUTS5634", Abre::Modal, "Item_formapagtoClick", "FPagto"},
    {"TSelR_Simples", "AUTS6634", Abre::Modal, "Item_rel_historicosClick", "Histor"},
    {"TSelR_Simples", "AUTS7634", Abre::Modal, "Item_rel_observacaoClick", "Observ"},
    {"TSelR_Simples", "AUTS8634", Abre::Modal, "Item_Rel_BancoClick", "Bancos"},
    {"TSelR_Simples", "AUTS9634", Abre::Modal, "Item_Rel_OpBancClick", "OpBanc"},
    {"TSelR_Simples", "AUS10634", Abre::Modal, "ItemR_PadronizClick", "Padroniz"},
    {"TSelR_Simples", "AUS12634", Abre::Modal, "ItemR_TpMoedasClick", "TpMoedas"},
    {"TSelR_Simples", "AUS14634", Abre::Modal, "ItemR_TpAtividadesClick", "TpAtividade"},
    {"TSelR_Simples", "AUTS0734", Abre::Modal, "Item_Rel_CtaCorrenteClick", "CtaCorrente"},
    {"TSelR_TblPrecos", "AUTS0834", Abre::Modal, "ItemR_TabelaPrecoClick"},
    {"TSelR_Transp", "AUTS0534", Abre::Modal, "Transportador2Click"},
    {"TSelR_VendasCli", "AUTS2214", Abre::Modal, "Item_VendasCliClick"},
    {"TSelR_VendasForn", nullptr, Abre::Modal, "VendasporFornecedor6Click"},
    {"TSelR_VendasPraca", "AUTS3214", Abre::Modal, "Item_VendasPracaClick"},
    {"TSelR_VendasProd", "AUTS1214", Abre::Modal, "Item_VendasProdClick"},
    {"TSelR_VendasVendedor", "AUTS4214", Abre::Modal, "Item_VendasVendClick", "Vendedor"},
    {"TSelR_VendasVendedor", "AUTS4214", Abre::Modal, "Item_VendasComissoesClick", "Comissoes"},
    {"TSelR_Vendedores", "AUTS0434", Abre::Modal, "Rel_VendedorClick"},
    {"TSelR_produtos", "AUTS0334", Abre::Modal, "ItemR_produtosClick"},
    {"TExportacaoContasGeral", nullptr, Abre::Modal, "CtasReceberGeral1Click CtasReceberGeral2Click"},
    {"TExportacaoListaPrecos", nullptr, Abre::Modal, "ListadePreos1Click ListadePreos2Click"},
    {"TExportacao_ContasVend", nullptr, Abre::Modal,
     "CtasReceberVendedores1Click CtasReceberVendedores2Click"},
    {"TFBase", nullptr, Abre::Mdi, "BaseEtiquetas1Click"},
    {"TFEitqCli", nullptr, Abre::Previa,
     "EtiquetaClientes1Click EtiquetasClientes1Click EtiquetasClientes4Click EtiquetasCliente1Click"},
    {"TFEtiquetas", nullptr, Abre::Modal, "EtiquetasClientes2Click"},
    {"TFExportaPalm", nullptr, Abre::Modal, "DadosPalm1Click AtualizaoPalm1Click"},
    {"TFExportaTarvino", nullptr, Abre::Modal, "TarvinodaConstruo1Click", nullptr, semExportacaoAutomatica},
    {"TFExportaTarvino", nullptr, Abre::Modal, "TarvinodaConstruo2Click"},
    {"TFExportaTarvino", nullptr, Abre::Modal, "Button1Click", nullptr, comExportacaoAutomatica},
    {"TFImprimeCod", nullptr, Abre::Mdi, "CdigodeBarras1Click"},
    {"TF_CodBarras", nullptr, Abre::Mdi,
     "CdigoBarrasImpressoraTLP26421Click CdigoBarrasImpressoraTLP26422Click"},
    {"TF_Etiq", nullptr, Abre::Mdi, "Etiquetas1Click"},
    {"TF_Etiqueta", nullptr, Abre::Mdi,
     "Etiquetas4Colunas1Click Etiquetas4Colunas2Click Etiquetas4Colunas3Click"},
    {"TGeraSintegra", nullptr, Abre::Modal, "ArquivosSINTEGRA1Click ArquivosSINTEGRA2Click"},
};

// The screens that stay with the main form once opened.
bool mantida(const QString& classe) {
    // A class named here goes through TelaMantida whenever abre opens it: it is shown modally
    // whatever its row says, and it is not freed on closing, so what its fields hold is still
    // there at the next opening.
    return classe == QLatin1String("TFLog") || classe == QLatin1String("TInforma") ||
           classe == QLatin1String("TF_AjusteSist");
}

// An empty class name is how a chooser such as telaDeNota says that the edition has no screen for
// the command; it counts as not registered, which makes the command unavailable.
bool registrada(const QString& classe) {
    return !classe.isEmpty() && IsFormRegistered(classe);
}

// Reads NivelUsuario at each call, so the answer follows whoever is logged in now. Callers test
// for a null module first, as executaTela does.
bool nivel(const char* modulo) {
    return VerificaNivel(QLatin1String(modulo), NivelUsuario);
}

// Returns nothing, which lets a void function refuse and leave in one statement, as in "return
// aviso(...)".
void aviso(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// Creates the screen and shows it as the row says; the modal one is freed when it closes.
vcl::TForm* abre(TT_Inicial& f, const QString& classe, Abre modo) {
    // This test comes before CreateRegisteredForm so that a kept screen never gets a second copy.
    // The result may be nullptr when the class cannot be created.
    if (mantida(classe)) {
        vcl::TForm* tela = f.TelaMantida(classe);
        if (tela) tela->ShowModal();
        return tela;
    }
    // The main form is the owner, so a screen that is still open when the main form is destroyed
    // goes with it.
    vcl::TForm* tela = CreateRegisteredForm(classe, &f);
    if (!tela) return nullptr;
    // The form may be destroyed while its modal loop or its preview runs. The guarded pointer then
    // turns null, and the release below is skipped instead of touching freed memory.
    QPointer<vcl::TForm> viva(tela);
    switch (modo) {
    // Returns while the screen is still open. The form is not freed here; its life goes on after
    // the command has ended.
    case Abre::Mdi:
        tela->Show();
        return tela;
    case Abre::Modal:
        tela->ShowModal();
        break;
    case Abre::Previa:
        // A report form: its preview is the window the user sees.
        RunRoutine(*tela, classe, Rotina::Preview);
        break;
    }
    // deleteLater puts the destruction off to the event loop, so calls and events of the form that
    // are still being finished do not lose their object. The caller gets nullptr because the form
    // is on its way out and must not be used.
    if (viva) viva->deleteLater();
    return nullptr;
}

// The order matters: a command refused by its module leaves RelatorioEscolhido and the shared
// fields untouched, and both are set before abre, because a modal screen runs to its end inside
// that call.
void executaTela(TT_Inicial& f, const Tela& t) {
    if (t.modulo && !nivel(t.modulo)) return;
    if (t.relatorio) RelatorioEscolhido = QLatin1String(t.relatorio);
    if (t.antes) t.antes(f);
    abre(f, QLatin1String(t.classe), t.modo);
}

// Counter sale. Every counter-sale screen, the editions' included, asks for the module "BEMAVEND".

QString telaDoCupom(const TT_Inicial& f) {
    // The coupon setting picks between the two general screens: true gives TVenda_balcao, false
    // gives TVenda_balcao1. The editions' own screens are decided by the callers.
    return f.Cupom1ou2() ? QStringLiteral("TVenda_balcao") : QStringLiteral("TVenda_balcao1");
}

// The comparison is exact, letter case included. An empty result means that the edition has no
// counter-sale screen of its own, and the caller falls back to telaDoCupom.
QString edicaoDoCupom(const QString& versoes) {
    if (versoes == QLatin1String("Pelt")) return QStringLiteral("TVenda_balcaoPelt");
    if (versoes == QLatin1String("Brunal")) return QStringLiteral("TVenda_balcaoBrunal");
    if (versoes == QLatin1String("Kord")) return QStringLiteral("TVenda_balcaoKORD");
    if (versoes == QLatin1String("Brisca")) return QStringLiteral("TVenda_balcaoBrisca");
    if (versoes == QLatin1String("Narvok")) return QStringLiteral("TVenda_Urano");
    return {};
}

// The panel button's choice, in order: the customer screen for "Trebuco", then the edition's own
// screen, then the general one. "Kord" gives TVenda_balcaoKORD; "Quenor" has no entry, so
// Cupom1ou2 decides. The availability test in kEspeciais calls this same function, so the button
// is enabled for the very screen it will open.
QString telaDoBotaoCupom(const TT_Inicial& f) {
    const QString versoes = f.Versoes();
    if (versoes == QLatin1String("Trebuco")) return QStringLiteral("TConsClientes1");
    const QString edicao = edicaoDoCupom(versoes);
    return edicao.isEmpty() ? telaDoCupom(f) : edicao;
}

// The menu follows the edition less closely than the button does: "Narvok" alone has its own
// screen here. With "Kord" the menu opens the general screen, while the button opens
// TVenda_balcaoKORD.
QString telaDoMenuCupom(const TT_Inicial& f) {
    return f.Versoes() == QLatin1String("Narvok") ? QStringLiteral("TVenda_Urano") : telaDoCupom(f);
}

// Shows a counter-sale screen with its own sale-item dataset open.
void mostraVendaBalcao(TT_Inicial& f, const QString& classe) {
    // No module is asked here; both callers, abreVendaBalcao and pedidoParaCupom, check "BEMAVEND"
    // first, and a new caller has to do the same.
    vcl::TForm* tela = CreateRegisteredForm(classe, &f);
    if (!tela) return;
    // The table is looked up by its object name among the form's children, and it is not the main
    // form's hosted tbl_venditem. It is opened before Show so that the screen appears with its
    // items at hand; a form without such a child is simply shown.
    if (auto* itens = tela->findChild<bde::Table*>(QStringLiteral("wwtbl_venditem"))) itens->Open();
    tela->Show();
}

// A refused module and a screen that cannot be created both end quietly here, with nothing
// returned, so callers cannot tell whether the sale was opened.
void abreVendaBalcao(TT_Inicial& f, const QString& classe) {
    if (nivel("BEMAVEND")) mostraVendaBalcao(f, classe);
}

void botaoCupom(TT_Inicial& f, const QString&) {
    // The sale starts from the main form and not from another screen, so a caller's name left over
    // from an earlier request is wiped before the new screen can read it.
    f.TelaChamadora.clear();
    const QString tela = telaDoBotaoCupom(f);
    if (tela == QLatin1String("TConsClientes1")) {
        // The customer screen is opened for itself and not to choose the customer of a nota, so a
        // request left standing in this field is withdrawn first.
        f.ClienteParaNota = false;
        abre(f, tela, Abre::Modal);
        return;
    }
    abreVendaBalcao(f, tela);
}

void menuCupom(TT_Inicial& f, const QString&) {
    abreVendaBalcao(f, telaDoMenuCupom(f));
}

void vendaUrano(TT_Inicial& f, const QString&) {
    abreVendaBalcao(f, QStringLiteral("TVenda_Urano"));
}

void digitarCupom(TT_Inicial& f, const QString&) {
    abreVendaBalcao(f, telaDoCupom(f));
    // Panel4 is the small choice panel that SpeedButton16Click shows. It goes away once the choice
    // is made, also when the module was refused.
    f.Panel4->hide();
}

// Shared by SpeedButton15Click and by SpeedButton16Click, the button that opens the panel, so both
// follow the same screen choice.
bool podeDigitar(const TT_Inicial& f) {
    return registrada(telaDoCupom(f));
}

// Both screens are required because pedidoParaCupom opens them as a pair: the sale that receives
// the order and the list it is picked from.
bool podePedidoParaCupom(const TT_Inicial&) {
    return registrada(QStringLiteral("TVenda_balcao")) && registrada(QStringLiteral("TF_ImpPed"));
}

void pedidoParaCupom(TT_Inicial& f, const QString& comando) {
    if (nivel("BEMAVEND")) {
        // Set before either screen exists, since they learn from this field why they were opened.
        // The sale is shown first and the order list after it. TVenda_balcao is used whatever
        // Cupom1ou2 says, which is why podePedidoParaCupom tests for that very class.
        f.PedidoParaCupom = true;
        mostraVendaBalcao(f, QStringLiteral("TVenda_balcao"));
        abre(f, QStringLiteral("TF_ImpPed"), Abre::Mdi);
    }
    // Four commands share this function, but just one of them is the button that belongs with
    // Panel4. The panel closes even if the module was refused above.
    if (comando == QLatin1String("SpeedButton17Click")) f.Panel4->hide();
}

// Screens chosen by the edition or the workstation.

QString telaDePedidos(const TT_Inicial& f) {
    // "Quenor" takes orders on TFPedVenda; the other editions use TPedd_OS.
    return f.Versoes() == QLatin1String("Quenor") ? QStringLiteral("TFPedVenda") : QStringLiteral("TPedd_OS");
}

// The nota screen by edition, with TVenda_devol for an edition not named here. The empty name for
// "Grupo Lirna" makes registrada false, so BitBtn8Click counts as unavailable there and Comando
// never gets as far as opening it.
QString telaDeNota(const TT_Inicial& f) {
    const QString versoes = f.Versoes();
    if (versoes == QLatin1String("Kord")) return QStringLiteral("TVenda_devolKord");
    if (versoes == QLatin1String("Quenor")) return QStringLiteral("TVenda_devolQuenor");
    if (versoes == QLatin1String("Brisca")) return QStringLiteral("TVenda_devolBrisca");
    if (versoes == QLatin1String("Grupo Lirna"))
        return {}; // that edition reaches its nota screen by its menu
    return QStringLiteral("TVenda_devol");
}

// "Narvok" is also the edition whose counter sale is TVenda_Urano, so its printer settings go to
// the matching screen; the other editions get TConfig_Bematech.
QString telaDeImpressoraFiscal(const TT_Inicial& f) {
    return f.Versoes() == QLatin1String("Narvok") ? QStringLiteral("TConfig_Urano")
                                                  : QStringLiteral("TConfig_Bematech");
}

// Compares the whole workstation name exactly, accent and letter case included. QStringLiteral is
// used here because QLatin1String would misread the accented letter of a UTF-8 source.
QString telaDeSaldos(const TT_Inicial& f) {
    return f.NomeMaquina() == QStringLiteral("Máquina 03") ? QStringLiteral("TF_ConsSaldos1")
                                                           : QStringLiteral("TF_ConsSaldos3");
}

// Order import into a nota. The nota screen imports while it is shown and says whether it did.
void importaNaNota(TT_Inicial& f, const QString& completa, const QString& falhou) {
    // The request must stand before the nota screen is created, because that screen reads it while
    // it is being shown.
    f.ImportaPedido = true;
    ImportouPedido = false; // a past import must not pass for this one
    // Mdi returns as soon as Show does, so the import has to be finished inside Show for
    // ImportouPedido to be true below. Import work moved to a later event would be reported as
    // failed. A screen that cannot be created also ends in the failure message.
    abre(f, QStringLiteral("TVenda_devol"), Abre::Mdi);
    if (ImportouPedido)
        vcl::MessageDlg(completa, vcl::mtInformation, vcl::mbOK);
    else
        aviso(falhou);
}

// Asks which order (proposing `proposto`, else the last one) and imports it into a nota.
void perguntaEImporta(TT_Inicial& f, QString proposto, const QString& completa, const QString& falhou) {
    bde::Table* pedidos = f.wwtbl_pedidos;
    if (!pedidos->Active()) pedidos->Open();
    // With no proposal given, the code of the last record in the table's current order is offered.
    // This moves the cursor of the shared dataset. An empty table leaves the proposal blank.
    if (proposto.isEmpty() && !pedidos->IsEmpty()) {
        pedidos->Last();
        proposto = pedidos->FieldByName(QStringLiteral("CODIGO")).AsString();
    }
    // Stored before the question, so the proposal stays in the field even when the user cancels,
    // and btrelatorioClick offers it the next time.
    f.PedidoImportar = proposto;
    // The question edits a copy; a cancelled answer therefore does not reach PedidoImportar.
    QString codigo = f.PedidoImportar;
    if (!vcl::InputQuery(QStringLiteral("Pedido a Importar"),
                         QStringLiteral("Entre com o Número do Pedido a ser Importado:"), codigo))
        return;
    // Order codes are compared as text of six characters padded with zeros, so " 123 " becomes
    // "000123". A longer entry is not cut, and a blank one becomes "000000", which then has to
    // pass the search below like any other code.
    codigo = codigo.trimmed().rightJustified(6, QLatin1Char('0'));
    // The nota screen takes the order from this field, so it must hold the padded form. It is set
    // before the checks, so a refused code is also what the menu's import proposes next.
    f.PedidoImportar = codigo;

    // A query of its own looks the order up without moving the shared orders dataset again. It
    // uses the same database as that dataset, and the code travels as a parameter, so the text
    // typed by the user never becomes part of the SQL.
    bde::Query pedido;
    pedido.SetDatabaseName(pedidos->DatabaseName());
    pedido.SetSQL(QStringLiteral("SELECT GERADO, CEP FROM ACADPEDD WHERE CODIGO = :codigo"));
    pedido.ParamByName(QStringLiteral("codigo")).SetAsString(codigo);
    pedido.Open();
    // The refusals go from the most basic to the most specific, and the first that applies ends
    // the import: no such order, an order whose GERADO already says "Sim", and an order barred by
    // its CEP column, which is read here as a flag holding "True".
    if (pedido.IsEmpty()) return aviso(QStringLiteral("Pedido Não Encontrado!"));
    if (pedido.FieldByName(QStringLiteral("GERADO")).AsString() == QLatin1String("Sim"))
        return aviso(QStringLiteral("Pedido Já Importado!"));
    if (pedido.FieldByName(QStringLiteral("CEP")).AsString() == QLatin1String("True"))
        return aviso(QStringLiteral("Pedido Com Restrição!"));
    // Closed before the nota screen starts, so this lookup does not stay open on the orders table
    // while the import works.
    pedido.Close();
    importaNaNota(f, completa, falhou);
}

void importaPedido(TT_Inicial& f, const QString&) {
    // The empty proposal makes perguntaEImporta offer the last order of the table.
    if (nivel("AUTO0021"))
        perguntaEImporta(f, QString(), QStringLiteral("Importação Completa!"),
                         QStringLiteral("Importação Falhou!"));
}

// The menu's import has no order chosen beforehand: it asks, proposing the one imported last.
void importaPedidoEscolhido(TT_Inicial& f, const QString&) {
    // While PedidoImportar is still empty, the question falls back to the last order, as the
    // panel's import does.
    if (nivel("AUTO0021"))
        perguntaEImporta(f, f.PedidoImportar, QStringLiteral("Importação Completa!!!"),
                         QStringLiteral("Importação Falhou!!!"));
}

void ajustesDoSistema(TT_Inicial& f, const QString&) {
    bde::Table* ajuste = f.T_AjusteSist;
    if (!ajuste->Active()) ajuste->Open();
    // The screen's controls edit the row when the user changes it; a new installation gets its row first.
    if (ajuste->State() == bde::DataSetState::Browse && ajuste->IsEmpty()) {
        // Posting at once leaves a stored row and the dataset back in Browse. The surrounding test
        // on Browse keeps an edit already under way from being disturbed by a second Append.
        ajuste->Append();
        ajuste->Post();
    }
    // TF_AjusteSist is one of the kept screens, so this call returns after the user has closed it,
    // and the same form comes back the next time.
    abre(f, QStringLiteral("TF_AjusteSist"), Abre::Modal);
    // Bound controls put the dataset into Edit but do not store the change themselves. Without
    // this Post the last change would stay pending, and FormActivate below would run before the
    // settings were written.
    if (ajuste->State() == bde::DataSetState::Edit || ajuste->State() == bde::DataSetState::Insert)
        ajuste->Post();
    // A new edition shows at once, not at the next activation.
    f.FormActivate();
}

// Outside programs: absolute paths from the settings, no shell, not waited for.
void rodaPrograma(const QString& chave, const QString& padrao) {
    // The first argument is the settings key, the second the path for when the settings name none.
    // A start that works is silent; a failed one shows the message that came with the result.
    const win::StartResult r = win::startConfiguredProgram(chave, padrao);
    if (!r.ok) aviso(r.message);
}

// The calculator the settings name, else the first of the desktop's calculators installed here.
void calculadora() {
    // The default is empty on purpose: a blank result means that the settings name no calculator,
    // and this is what lets the search below begin.
    QString programa = win::configuredProgramPath(QStringLiteral("Programas/Calculadora"), {});
    for (const char* nome : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-qt",
                             "qalculate-gtk", "speedcrunch", "xcalc"}) {
        // Tested before each search, so a configured program skips the list entirely and the first
        // one found ends it. With kcalc and xcalc installed, kcalc is taken, because it comes
        // earlier.
        if (!programa.isEmpty()) break;
        programa = QStandardPaths::findExecutable(QLatin1String(nome));
    }
    if (programa.isEmpty()) {
        aviso(QStringLiteral("Nenhuma calculadora está instalada neste computador. Peça a quem cuida dele "
                             "que instale uma (por exemplo, a calculadora do GNOME ou a galculator)."));
        return;
    }
    // Started without arguments and with the user's home as its working directory, so it does not
    // depend on the folder this program runs in.
    const win::StartResult r = win::startProgram(programa, {}, QDir::homePath());
    if (!r.ok) aviso(r.message);
}

void recebe() {
    // The default is a Windows path, which mapPath turns into a location on this system before it
    // is used.
    rodaPrograma(QStringLiteral("Programas/Recebe"), win::mapPath(QStringLiteral("c:\\Sistema\\Recebe.Exe")));
}

// Three groups of commands part here by name. The change log opens for privileged users and does
// nothing for others; the AlteraoProdutos commands refuse with an explanation; what remains, the
// AlteraodePreos commands, runs the receiving program instead. That last group is reached by
// elimination, so a new command added to this row of kEspeciais would behave as a price change
// unless it gets its own branch.
void privilegiada(TT_Inicial& f, const QString& comando) {
    const bool privilegiado = UsuarioPrivilegiado();
    if (comando == QLatin1String("SpeedButton28Click")) {
        if (privilegiado) abre(f, QStringLiteral("TFLog"), Abre::Modal);
    } else if (comando.startsWith(QLatin1String("AlteraoProdutos"))) {
        if (privilegiado)
            abre(f, QStringLiteral("TAltProdutos"), Abre::Modal);
        else
            aviso(RecusaSemPrivilegio(QStringLiteral("Permissão Negada!")));
    } else if (privilegiado) {
        abre(f, QStringLiteral("TAltProdutos"), Abre::Modal);
    } else {
        recebe();
    }
}

// Has to follow the branches of privilegiada. The log's button depends on its screen being
// registered and not on the user, so it can be enabled for somebody for whom it then does nothing.
bool podePrivilegiada(const TT_Inicial&, const QString& comando) {
    if (comando == QLatin1String("SpeedButton28Click")) return registrada(QStringLiteral("TFLog"));
    // The price update runs the receiving program for anybody who may not open the screen.
    if (comando.startsWith(QLatin1String("AlteraodePreos")) && !UsuarioPrivilegiado()) return true;
    // Covers the AlteraoProdutos commands for everybody, and the AlteraodePreos commands for a
    // privileged user, who gets the screen and not the outside program.
    return registrada(QStringLiteral("TAltProdutos"));
}

// The accounting program's files are read by the counter sale's import, on a screen never shown.
void importaContabil(TT_Inicial& f, const QString&) {
    const QString classe = QStringLiteral("TVenda_balcao");
    // Guarded because the routine run below may end with the form already gone.
    QPointer<vcl::TForm> venda = CreateRegisteredForm(classe, &f);
    if (!venda) return;
    RunRoutine(*venda, classe, Rotina::Atualiza);
    // A form that is never shown is never closed by the user, so it is released here; otherwise
    // each import would leave one more hidden sale screen owned by the main form.
    if (venda) delete venda.data();
}

// Customers by town, a text report on the main form's printer: one line per customer, in town and name
// order, each town closed by its count.
void clientesPorCidade(TT_Inicial& f, const QString&) {
    bde::Table& clientes = *f.wwtbl_clientes;
    if (!clientes.Active()) clientes.Open();
    // Settles an edit that a screen left pending on this shared dataset before the change of order
    // and the walk through the records.
    clientes.CheckBrowseMode();
    // The shared dataset is ordered for the report and given back in the order the screens left it.
    const QString nome = clientes.IndexName(), campos = clientes.IndexFieldNames();
    // Gives the order back from its destructor, which covers each way out: the normal end, the
    // early return when the printer does not start, and an exception in the middle of the report.
    struct Devolve {
        bde::Table& t;
        QString nome, campos;
        // A database error must not leave a destructor, since that would end the program, so a
        // failure to restore the order is swallowed here.
        ~Devolve() {
            try {
                if (!campos.isEmpty())
                    t.SetIndexFieldNames(campos);
                else
                    t.SetIndexName(nome);
            } catch (const bde::EDatabaseError&) {
            }
        }
    } devolve{clientes, nome, campos};
    // The grouping below compares each customer's town with the previous one, so equal towns must
    // be neighbours. In any other order one town would be split into several groups, each with a
    // partial count.
    clientes.SetIndexFieldNames(QStringLiteral("CIDADE;NOME"));
    clientes.First();

    printers::TPrintFast& pf = *f.PF1;
    bde::Table& parametros = *f.wwtbl_parametros;
    if (!parametros.Active()) parametros.Open();
    // PF1 serves the main form's other reports too, so the titles and column headings of an
    // earlier one are cleared first.
    pf.HeaderData = printers::THeaderData{};
    // With no parameter record the first title is left blank and the report still runs.
    pf.HeaderData.Title1 =
        parametros.IsEmpty() ? QString() : parametros.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    pf.HeaderData.Title2 = QStringLiteral("RELACAO DE CLIENTES POR CIDADE");
    // Each heading carries its column after the comma. The numbers 0, 12, 60 and 100 are the same
    // ones passed to Imprime in the loop, so a column has to be moved in both places.
    pf.HeaderData.ColHeader1 = QStringLiteral("Código,0;Nome,12;Cidade,60;Telefone,100");
    pf.Preview = true;
    pf.PageWidth = 132;
    // Applies the printer type and output of the settings, and therefore has to come before
    // Inicia.
    f.ConfImpr();
    // Nothing has been printed yet, so there is nothing to finish; the customer order is restored
    // by devolve.
    if (!pf.Inicia()) return;

    // Reads from the record the loop currently stands on, so a value needed after Next has to be
    // copied, as is done with cidade.
    const auto campo = [&clientes](const char* nomeCampo) {
        return clientes.FieldByName(QLatin1String(nomeCampo)).AsString();
    };
    // Closes a group. It is called from the loop at each change of town and once more after the
    // loop.
    const auto total = [&pf](int quantos) {
        pf.Imprime(QString(), QStringLiteral("Total de Clientes: ") + QString::number(quantos), 0, true);
    };
    pf.ImprimeCodigo(printers::Comprimido);
    int naCidade = 0;
    QString cidade;
    for (; !clientes.Eof(); clientes.Next()) {
        // The count guards the first customer, when cidade is still blank and no group is open.
        // With towns A, A, B the third record finds a count of 2, prints that total and an empty
        // line, and starts again from 0, so B is counted as 1.
        if (naCidade > 0 && campo("CIDADE") != cidade) {
            total(naCidade);
            pf.Imprime(QString(), QString(), 0, true);
            naCidade = 0;
        }
        cidade = campo("CIDADE");
        ++naCidade;
        // The first three columns pass false and the last one true, which keeps the customer's
        // four fields on a single line.
        pf.Imprime(QString(), campo("CODIGO"), 0, false);
        pf.Imprime(QString(), campo("NOME"), 12, false);
        pf.Imprime(QString(), cidade, 60, false);
        pf.Imprime(QString(), campo("FONE"), 100, true);
    }
    // The loop prints a total when the next town begins, so the last town is still open here. With
    // no customers at all, this prints a total of 0.
    total(naCidade);
    pf.ImprimeCodigo(printers::Comprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

// A command with its own code. Comando asks disponivel first and calls executa when the answer is
// true, so the two must choose their screen the same way; the rows do this by sharing functions
// such as telaDoBotaoCupom.
struct Especial {
    // Separated by spaces, as in Tela, and entered into the same table, so the names must differ
    // from those in kTelas.
    const char* comandos;
    // Receives the command's name because one row can serve several commands that differ in a
    // detail, as pedidoParaCupom and privilegiada do.
    void (*executa)(TT_Inicial&, const QString& comando);
    // Says whether the command has something to open or run. The module is not asked here; that is
    // left to executa, when the user really chooses the command.
    bool (*disponivel)(const TT_Inicial&, const QString& comando);
};

// The lambdas capture nothing, which is what allows them to be stored as plain function pointers;
// anything they need must come through the main form or the command's name.
const Especial kEspeciais[] = {
    {"BitBtn4Click", botaoCupom,
     [](const TT_Inicial& f, const QString&) { return registrada(telaDoBotaoCupom(f)); }},
    {"VendaBalco1Click", menuCupom,
     [](const TT_Inicial& f, const QString&) { return registrada(telaDoMenuCupom(f)); }},
    {"Button2Click", vendaUrano,
     [](const TT_Inicial&, const QString&) { return registrada(QStringLiteral("TVenda_Urano")); }},
    {"SpeedButton15Click", digitarCupom, [](const TT_Inicial& f, const QString&) { return podeDigitar(f); }},
    {"SpeedButton16Click",
     [](TT_Inicial& f, const QString&) {
         // Cleared when the panel opens, because digitarCupom, reached from that panel, does not
         // clear the field itself as botaoCupom does.
         f.TelaChamadora.clear();
         f.Panel4->show();
     },
     [](const TT_Inicial& f, const QString&) { return podeDigitar(f) || podePedidoParaCupom(f); }},
    {"SpeedButton18Click", [](TT_Inicial& f, const QString&) { f.Panel4->hide(); },
     [](const TT_Inicial&, const QString&) { return true; }},
    {"ImprimePedidoCupom1Click ImprimeCupomPedido1Click ImprimeCupomPedidos1Click SpeedButton17Click",
     pedidoParaCupom, [](const TT_Inicial& f, const QString&) { return podePedidoParaCupom(f); }},
    {"BitBtn6Click",
     [](TT_Inicial& f, const QString&) {
         // The module is the same whichever of the two order screens the edition gets.
         if (nivel("AUTO0021Lirna")) abre(f, telaDePedidos(f), Abre::Mdi);
     },
     [](const TT_Inicial& f, const QString&) { return registrada(telaDePedidos(f)); }},
    {"BitBtn8Click",
     [](TT_Inicial& f, const QString&) {
         // telaDeNota can return an empty name, but the availability test of this row has already
         // stopped the command in that case.
         if (nivel("AUTO0021")) abre(f, telaDeNota(f), Abre::Mdi);
     },
     [](const TT_Inicial& f, const QString&) { return registrada(telaDeNota(f)); }},
    // Both printers' tools ask for the module of the printer tools.
    {"ConfiguraImpressoraFiscal1Click",
     [](TT_Inicial& f, const QString&) {
         if (nivel("AUTO0035")) abre(f, telaDeImpressoraFiscal(f), Abre::Modal);
     },
     [](const TT_Inicial& f, const QString&) { return registrada(telaDeImpressoraFiscal(f)); }},
    {"Saldos1Click BitBtn15Click SpeedButton23Click",
     [](TT_Inicial& f, const QString&) { abre(f, telaDeSaldos(f), Abre::Mdi); },
     [](const TT_Inicial& f, const QString&) { return registrada(telaDeSaldos(f)); }},
    {"SpeedButton2Click", importaPedido,
     [](const TT_Inicial&, const QString&) { return registrada(QStringLiteral("TVenda_devol")); }},
    {"btrelatorioClick", importaPedidoEscolhido,
     [](const TT_Inicial&, const QString&) { return registrada(QStringLiteral("TVenda_devol")); }},
    {"AjustesdoSIstema1Click AjustesdoSistema2Click", ajustesDoSistema,
     [](const TT_Inicial&, const QString&) { return registrada(QStringLiteral("TF_AjusteSist")); }},
    {"SpeedButton28Click AlteraoProdutos4Click AlteraoProdutos5Click "
     "AlteraodePreos1Click AlteraodePreos2Click AlteraodePreos3Click",
     privilegiada, podePrivilegiada},
    {"Item_CadsClick", importaContabil,
     [](const TT_Inicial&, const QString&) {
         // The routine is tested as well as the screen, since importaContabil runs Atualiza and
         // shows no form.
         return registrada(QStringLiteral("TVenda_balcao")) &&
                HasRoutine(QStringLiteral("TVenda_balcao"), Rotina::Atualiza);
     }},
    {"BitBtn7Click BitBtn1Click", [](TT_Inicial&, const QString&) { calculadora(); },
     [](const TT_Inicial&, const QString&) { return true; }},
    {"Estoque1Click",
     [](TT_Inicial&, const QString&) {
         rodaPrograma(QStringLiteral("Programas/Estoque"),
                      win::mapPath(QStringLiteral("\\zga\\Estoque.bat")));
     },
     [](const TT_Inicial&, const QString&) { return true; }},
    {"Sair1Click SpeedButton1Click", [](TT_Inicial& f, const QString&) { f.Close(); },
     [](const TT_Inicial&, const QString&) { return true; }},
    {"BitBtn3Click", [](TT_Inicial& f, const QString&) { report::ConfiguraImpressora(&f); },
     [](const TT_Inicial&, const QString&) { return true; }},
    {"ClientesporCidade2Click", clientesPorCidade, [](const TT_Inicial&, const QString&) { return true; }},
};

// Where a command leads: exactly one of the two pointers is set. ComandoDisponivel and Comando
// test tela and otherwise use especial without a check, so an entry with both null would crash
// them.
struct Entrada {
    const Tela* tela = nullptr;
    const Especial* especial = nullptr;
};

// Built at the first call and unchanged afterwards, so the iterators and row pointers taken from
// it stay valid while a command runs, even if that command starts another one.
const QHash<QString, Entrada>& comandos() {
    static const QHash<QString, Entrada> tabela = [] {
        QHash<QString, Entrada> t;
        for (const Tela& tela : kTelas)
            for (const QString& c :
                 QString::fromLatin1(tela.comandos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                t.insert(c, Entrada{&tela, nullptr});
        // Entered after the plain rows, so if a name stood in both arrays, the entry from
        // kEspeciais would win.
        for (const Especial& e : kEspeciais)
            for (const QString& c :
                 QString::fromLatin1(e.comandos).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                t.insert(c, Entrada{nullptr, &e});
        return t;
    }();
    return tabela;
}

} // namespace

namespace {

const QString kChavePrivilegiados = QStringLiteral("Acesso/UsuariosPrivilegiados");

} // namespace

QStringList UsuariosPrivilegiados() {
    // The stored value may arrive as a list or as one text with commas, and both are accepted. The
    // type is tested because QVariant turns a list of several names into an empty string, which
    // would look as if nobody were privileged.
    const QVariant valor = win::Settings::value(kChavePrivilegiados);
    const QStringList lidos = valor.typeId() == QMetaType::QStringList
                                  ? valor.toStringList()
                                  : valor.toString().split(QLatin1Char(','));
    // Blanks around names and empty pieces are dropped, so "ANA, RUI ," gives the two names ANA
    // and RUI.
    QStringList nomes;
    for (const QString& nome : lidos)
        if (!nome.trimmed().isEmpty()) nomes << nome.trimmed();
    return nomes;
}

bool UsuarioEhPrivilegiado(const QString& usuario) {
    // A blank name is never privileged, which also answers for the time when nobody is logged in.
    const QString nome = usuario.trimmed();
    if (nome.isEmpty()) return false;
    // The settings are read again at each call, so a change made by DefinePrivilegiado counts from
    // the next question on.
    for (const QString& privilegiado : UsuariosPrivilegiados())
        if (privilegiado.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool UsuarioPrivilegiado() {
    return UsuarioEhPrivilegiado(NomeUsuario);
}

bool DefinePrivilegiado(const QString& usuario, bool privilegiado, QString* erro) {
    // Names are added in capitals, while the comparisons ignore letter case, so entries written
    // otherwise in the settings still match.
    const QString nome = usuario.trimmed().toUpper();
    // When the user already is what is asked for, nothing is written. This prevents a second entry
    // for the same name. A blank name also counts as done, and `erro` is left untouched in both
    // cases.
    if (nome.isEmpty() || UsuarioEhPrivilegiado(nome) == privilegiado) return true;
    // Starts from the cleaned list, so the value written back no longer has blanks or empty
    // pieces. Removal takes out every spelling of the name: "Ana,RUI" without "ana" becomes "RUI".
    QStringList nomes = UsuariosPrivilegiados();
    if (privilegiado)
        nomes << nome;
    else
        nomes.removeIf([&](const QString& n) { return n.compare(nome, Qt::CaseInsensitive) == 0; });
    return win::Settings::setValue(kChavePrivilegiados, nomes.join(QLatin1Char(',')), erro);
}

bool PrivilegiaSeNinguem(const QString& usuario, QString* erro) {
    // True here means that nothing had to be done: somebody is already named, or there is no user
    // name to add. False can come from the write alone.
    if (!UsuariosPrivilegiados().isEmpty() || usuario.trimmed().isEmpty()) return true;
    return DefinePrivilegiado(usuario, true, erro);
}

QString RecusaSemPrivilegio(const QString& recusa) {
    // Without a logged user the sentence still needs a subject, so a general expression takes the
    // name's place.
    const QString usuario =
        NomeUsuario.trimmed().isEmpty() ? QStringLiteral("o usuário") : NomeUsuario.trimmed();
    // Both texts go into one call of arg, which replaces them in a single pass. With two chained
    // calls, a percent mark followed by a digit inside the refusal could be taken for a place to
    // fill.
    return QStringLiteral("%1\n\nSomente os usuários privilegiados têm esta permissão. Um usuário "
                          "privilegiado marca %2 como \"Usuário Privilegiado\" em Utilitários, "
                          "Parâmetros, página \"Senhas\".")
        .arg(recusa, usuario);
}

bool TT_Inicial::ComandoConhecido(const QString& nome) {
    // Tells that the name is in the table, not that its screen exists or that the user may open
    // it; ComandoDisponivel and the module check answer those.
    return comandos().contains(nome);
}

bool TT_Inicial::ComandoDisponivel(const QString& nome) const {
    const auto it = comandos().constFind(nome);
    if (it == comandos().constEnd()) return false;
    if (it->tela) {
        const QString classe = QLatin1String(it->tela->classe);
        // A Previa row needs the Preview routine too, because abre runs that routine and never
        // shows the form. The user's level plays no part here, so a command may be available and
        // still be refused when it is run.
        return registrada(classe) && (it->tela->modo != Abre::Previa || HasRoutine(classe, Rotina::Preview));
    }
    return it->especial->disponivel(*this, nome);
}

bool TT_Inicial::Comando(const QString& nome) {
    const auto it = comandos().constFind(nome);
    // False is kept for names that are in neither array. A known command that is unavailable,
    // refused or stopped by an error returns true, so the result does not tell whether anything
    // was opened.
    if (it == comandos().constEnd()) return false;
    if (!ComandoDisponivel(nome)) return true;
    // Database errors raised while a command runs end here as a message, so that they do not
    // travel up into the event loop. Other kinds of exception are not caught.
    try {
        if (it->tela)
            executaTela(*this, *it->tela);
        else
            it->especial->executa(*this, nome);
    } catch (const bde::EDatabaseError& erro) {
        vcl::MessageDlg(erro.message(), vcl::mtError, vcl::mbOK);
    }
    return true;
}

vcl::TForm* TT_Inicial::TelaMantida(const QString& classe) {
    // The first request for a class creates an empty entry, which is filled below. The pointer is
    // guarded, so if the form has been destroyed in the meantime it reads as null and a new form
    // is made. A class that could not be created stays null and is tried again at the next
    // request.
    QPointer<vcl::TForm>& tela = m_mantidas[classe];
    if (!tela) tela = CreateRegisteredForm(classe, this);
    return tela;
}

} // namespace core
