/*
 * Makes the master data screens creatable by class name. RegistraCadastros ties names to factories
 * in core's registry, partly through two helpers that cover groups of screens, and the name table
 * is what callers walk to learn which screens exist. The two are kept by hand: a new screen needs
 * its name in the table and a registration, or it is either listed without a factory or not listed
 * at all.
 */
#include "Cadastros.h"

#include "Armazem.h"
#include "Auto0023.h"
#include "Auto0033.h"
#include "Auto0043.h"
#include "Auto0053.h"
#include "Auto0083.h"
#include "Auto0163.h"
#include "Auto0263.h"
#include "Auto0363.h"
#include "Auto0463.h"
#include "Auto0563.h"
#include "Auto0663.h"
#include "Auto0763.h"
#include "Auto0963.h"
#include "Auto1263.h"
#include "Auto1363.h"
#include "Auto1463.h"
#include "CadTrans.h"
#include "Capital.h"
#include "Consultas.h"
#include "Culturas.h"
#include "Estoque.h"
#include "Indice.h"
#include "Modulo.h"
#include "ReajPrec.h"
#include "core/Registry.h"

namespace masterdata {

namespace {

// The closing nullptr is the only end mark, since readers get a bare pointer without a count; new
// names go before it.
const char* const kTelasCadastros[] = {
    "Tgrupo_prods",   "TCad_praca",        "Tcad_historicos",   "Tcad_observ",   "TCad_operbanc",
    "TCad_TipoMoeda", "TCad_TipoAtiv",     "Tcad_sittrib",      "TCad_PlanoCta", "Tcad_forn",
    "TCad_Vend",      "Tcad_trans",        "TCadastraTrans",    "Tcad_cfop",     "Tcad_fpagto",
    "TF_AjusteEst",   "TRelAjusteEst",     "TF_AjusteAuxiliar", "TCad_bancos",   "TCad_CtaCorr",
    "TCadTPagto",     "TFComplemento",     "TFConceito",        "TAltProdutos",  "TCad_padroniz",
    "Tcad_produto",   "TCad_tabelaprecos", "TReaj_precos",      "TFIndice",      "TFArmazem",
    "Tcad_func",      "TF_Modulo",         "TCad_Culturas",     "TCad_Receita",  "TFSeleciona",
    "TRelInformacao", "TFImobilizado",     "TGeraEstoque",      "TFCapital",     nullptr};

// T fixes the class at compile time while the text is passed separately, so nothing checks that
// they agree. The factory creates a new form with the given owner on each call.
template <class T> void registraCadastro(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}

} // namespace

void RegistraCadastros() {
    registraCadastro<Tgrupo_prods>("Tgrupo_prods");
    registraCadastro<TCad_praca>("TCad_praca");
    registraCadastro<Tcad_historicos>("Tcad_historicos");
    registraCadastro<Tcad_observ>("Tcad_observ");
    registraCadastro<TCad_operbanc>("TCad_operbanc");
    registraCadastro<TCad_TipoMoeda>("TCad_TipoMoeda");
    registraCadastro<TCad_TipoAtiv>("TCad_TipoAtiv");
    registraCadastro<Tcad_sittrib>("Tcad_sittrib");
    registraCadastro<TCad_PlanoCta>("TCad_PlanoCta");
    registraCadastro<Tcad_forn>("Tcad_forn");
    registraCadastro<TCad_Vend>("TCad_Vend");
    registraCadastro<Tcad_trans>("Tcad_trans");
    registraCadastro<TCadastraTrans>("TCadastraTrans");
    registraCadastro<Tcad_cfop>("Tcad_cfop");
    registraCadastro<Tcad_fpagto>("Tcad_fpagto");
    // The listed names from TF_AjusteEst to TCad_padroniz have no line of their own in this
    // function; these two calls stand at their place in the order.
    RegistraTelasDeEstoque();
    RegistraClientesEConsultas();
    registraCadastro<Tcad_produto>("Tcad_produto");
    registraCadastro<TCad_tabelaprecos>("TCad_tabelaprecos");
    registraCadastro<TReaj_precos>("TReaj_precos");
    registraCadastro<TFIndice>("TFIndice");
    registraCadastro<TFArmazem>("TFArmazem");
    registraCadastro<Tcad_func>("Tcad_func");
    registraCadastro<TF_Modulo>("TF_Modulo");
    registraCadastro<TCad_Culturas>("TCad_Culturas");
    registraCadastro<TCad_Receita>("TCad_Receita");
    registraCadastro<TFSeleciona>("TFSeleciona");
    registraCadastro<TRelInformacao>("TRelInformacao");
    registraCadastro<TFImobilizado>("TFImobilizado");
    registraCadastro<TGeraEstoque>("TGeraEstoque");
    registraCadastro<TFCapital>("TFCapital");
}

// Points at a static table, so the caller neither frees it nor needs to copy it.
const char* const* TelasDosCadastros() {
    return kTelasCadastros;
}

} // namespace masterdata
