/*
 * Makes the report screens available by class name. RegistraRelatorios stores one factory per
 * screen in the core registry and declares the work tables, but builds no screen itself; a screen
 * comes into being when its name is asked for.
 */
#include "Relatorios.h"

#include "AutS0124.h"
#include "AutS0224.h"
#include "AutS0324.h"
#include "AutS0424.h"
#include "AutS0425.h"
#include "Auts0334.h"
#include "Auts0834.h"
#include "Auts1114.h"
#include "Auts1214.h"
#include "Auts2114.h"
#include "Auts2214.h"
#include "Auts3214.h"
#include "Auts4214.h"
#include "ContasPorVendedor.h"
#include "RelCadastros.h"
#include "RelCliEstado.h"
#include "RelClienteCidade.h"
#include "RelHistoricoProd.h"
#include "RelMargemLucro.h"
#include "RelMovProd.h"
#include "RelProdEstoque.h"
#include "RelatorioComissao.h"
#include "RelatorioNiver.h"
#include "RelatorioNotas.h"
#include "RelatorioVendaCliente.h"
#include "RelatorioVendasDiaraia.h"
#include "RelatorioVendasFornecedor.h"
#include "TabelasTrabalho.h"
#include "TotalIcm.h"
#include "VendaGrupo.h"
#include "auts1215.h"
#include "auts2115.h"
#include "auts4215.h"
#include "auts4216.h"

#include "core/Registry.h"

namespace reports {

namespace {
// Registers a factory that builds a T with the given owner. T must derive from vcl::TForm and have
// a constructor that accepts a QWidget*. The name is passed apart from the type and nothing
// compares the two, so a mistyped name still compiles and the screen is then not found under its
// real one.
template <class T> void registra(const char* classe) {
    core::RegisterForm(QLatin1String(classe), [](QWidget* owner) -> vcl::TForm* { return new T(owner); });
}
} // namespace

// Adding a report screen takes its header above and one line here, with the text equal to the
// class name that callers will ask for.
void RegistraRelatorios() {
    registra<TSelR_VendasCli>("TSelR_VendasCli");
    registra<TSelR_VendasProd>("TSelR_VendasProd");
    registra<TSelR_VendasPraca>("TSelR_VendasPraca");
    registra<TSelR_VendasVendedor>("TSelR_VendasVendedor");
    registra<TSelR_CusvaABCVendas>("TSelR_CusvaABCVendas");
    // Declared during registration, so the layouts are known before a registered factory builds a
    // screen. TRelVendaForn adds the layout of its own list in its constructor.
    DeclaraTabelasTrabalho();
    // This call and the next write out the factory that registra would produce; the effect is the
    // same.
    core::RegisterForm(QStringLiteral("TResumoDia"),
                       [](QWidget* o) -> vcl::TForm* { return new TResumoDia(o); });
    core::RegisterForm(QStringLiteral("TContasVendedor"),
                       [](QWidget* o) -> vcl::TForm* { return new TContasVendedor(o); });
    registra<TSelR_Clientes>("TSelR_Clientes");
    registra<TSelR_Fornec>("TSelR_Fornec");
    registra<TSelR_Vendedores>("TSelR_Vendedores");
    registra<TSelR_Transp>("TSelR_Transp");
    registra<TSelR_Simples>("TSelR_Simples");
    registra<TSelR_CFOP>("TSelR_CFOP");
    registra<TSelR_PlanoCta>("TSelR_PlanoCta");
    registra<TSelR_produtos>("TSelR_produtos");
    registra<TSelR_TblPrecos>("TSelR_TblPrecos");
    registra<TSelR_CtasPagar>("TSelR_CtasPagar");
    registra<TSelR_CtasReceber>("TSelR_CtasReceber");
    registra<TRelComissao>("TRelComissao");
    registra<TRelVendasGrupo>("TRelVendasGrupo");
    registra<TSelR_MovmCaixa>("TSelR_MovmCaixa");
    registra<TSelR_MovmBanc>("TSelR_MovmBanc");
    registra<TSelR_MovmPatri>("TSelR_MovmPatri");
    registra<TSelR_NotasCompra>("TSelR_NotasCompra");
    registra<TSelR_NotasVenda>("TSelR_NotasVenda");
    registra<TSelR_NotasDevolucoes>("TSelR_NotasDevolucoes");
    registra<TRelNotas>("TRelNotas");
    registra<TFTotalICM>("TFTotalICM");
    registra<TSelR_ComprasProd>("TSelR_ComprasProd");
    registra<TSelR_ComprasForn>("TSelR_ComprasForn");
    registra<TRelCliCid>("TRelCliCid");
    registra<TRelVendaCliente>("TRelVendaCliente");
    registra<TRelNiver>("TRelNiver");
    registra<TRelCliUF>("TRelCliUF");
    registra<TRelLucro>("TRelLucro");
    registra<TRelVendaForn>("TRelVendaForn");
    registra<TRelHistProd>("TRelHistProd");
    registra<TRelMov>("TRelMov");
    registra<TProdEstoque>("TProdEstoque");
}

} // namespace reports
