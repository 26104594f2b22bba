#pragma once
// A new shop with suppliers of its own and of another state, purchase codes, products and a payment form
// with three terms; the purchase screen opened from the main menu and driven with keys.
#include "ContasFixture.h"

#include "finance/Auto0011.h"
#include "finance/EditItem1.h"

#include <QLineEdit>

namespace contastest {

class ComprasFixture : public ContasFixture {
protected:
    void SetUp() override {
        ContasFixture::SetUp();
        parametros({{"UF", "SP"}});
        linha(f->wwTbl_forn, {{"CODIGO", "000002"}, {"NOME", "ATACADO PAULISTA"}, {"UF", "SP"}});
        linha(f->wwTbl_forn, {{"CODIGO", "000003"}, {"NOME", "FABRICA CARIOCA"}, {"UF", "RJ"}});
        linha(f->wwTbl_cfop, {{"CODIGO", "1.10.2"}, {"DESCRICAO", "COMPRA NO ESTADO"}, {"CALC_ICMS", "Sim"}});
        linha(f->wwTbl_cfop, {{"CODIGO", "2.10.2"}, {"DESCRICAO", "COMPRA FORA"}, {"CALC_ICMS", "Sim"}});
        linha(f->wwTbl_cfop, {{"CODIGO", "1.99.9"}, {"DESCRICAO", "SEM ICMS"}, {"CALC_ICMS", "Nao"}});
        linha(f->wwtbl_produto, {{"CODIGO", "000001"},
                                 {"NOME", "PARAFUSO"},
                                 {"PRECO_CUST", 2.5},
                                 {"PRECO_VEND", 12.0},
                                 {"SALDO_ATU", 0.0},
                                 {"MESES_GRNT", "2"}});
        linha(f->wwtbl_produto,
              {{"CODIGO", "000002"}, {"NOME", "PORCA"}, {"PRECO_CUST", 1.0}, {"SALDO_ATU", 0.0}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000002"}, {"NOME", "30/60/90"}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000003"}, {"NOME", "SEM PRAZOS"}});
        bde::Table prazos;
        core::openSharedTable(prazos, QStringLiteral("ACADPRZO.DB"));
        for (int d : {30, 60, 90})
            linha(&prazos, {{"FPAGTO", "000002"}, {"DIAS", d}});
    }

    // A box's text replaced as a clerk does it: clicked into, all selected, typed over, Enter.
    static void substitui(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        caixa->selectAll();
        typeKeys(caixa, texto + "{Enter}");
    }

    finance::TCompras* abreCompras() { return abre<finance::TCompras>("Item_CompClick"); }

public:
    // The keys of a note typed on the access page; a new one opens on its Principal page.
    static void chavesDaNota(finance::TCompras* t, const QString& nota, const QString& serie,
                             const QString& fornecedor, const QString& livro = {}) {
        clica(t->bbtn_incluir);
        typeKeys(t->Edit_nota, nota + "{Enter}");
        typeKeys(t->Auxiliar, livro + "{Enter}");
        typeKeys(t->MEdit_serie, serie + "{Enter}");
        typeKeys(t->Edit_Fornec, fornecedor + "{Enter}");
    }
    // The Principal page of a new note: dates, code, account, total and the freight.
    static void cabecalho(finance::TCompras* t, const QString& cfop, const QString& total,
                          const QString& conta = {}) {
        ASSERT_EQ(focusName(), "DBEdit_dtemiss");
        typeKeys(t->DBEdit_dtemiss, "{Home}01032024{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_dtentra");
        typeKeys(t->DBEdit_dtentra, "{Home}05032024{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_cfop");
        typeKeys(t->DBEdit_cfop, cfop + "{Enter}");
        typeKeys(t->DBEdit_obser, "{Enter}");
        typeKeys(t->DBEdit_conta, conta + "{Enter}");
        typeKeys(t->DBEdit_mesfg, "{Enter}{Enter}");
        typeKeys(t->DBEdit_totnota, total + "{Enter}");
    }
    // An item typed on the Produtos page: product, quantity, unit price, discount, surcharge, situation,
    // ICMS rate and reduction, IPI rate, then the cost and the three sale prices as they stand.
    static void item(finance::TCompras* t, const QString& produto, const QString& qtd,
                     const QString& unitario, const QString& desc = {}, const QString& acre = {},
                     const QString& icms = {}, const QString& ipi = {}) {
        t->Edit_Produto->setFocus();
        typeKeys(t->Edit_Produto, produto + "{Enter}");
        ASSERT_EQ(focusName(), "DBEdit_quantidade");
        typeKeys(t->DBEdit_quantidade, qtd + "{Enter}");
        typeKeys(t->DBEdit_vlunitario, unitario + "{Enter}");
        typeKeys(t->DBEdit_percdesc, desc + "{Enter}");
        typeKeys(t->DBEdit_percacre, acre + "{Enter}");
        typeKeys(t->DBEdit_sittrib, "{Enter}");
        if (focusName() == "DBEdit_percicms") {
            typeKeys(t->DBEdit_percicms, icms + "{Enter}");
            typeKeys(t->DBEdit_reduicms, "{Enter}");
        }
        typeKeys(t->DBEdit_percipi, ipi + "{Enter}");
        typeKeys(t->DBEdit_prccusto, "{Enter}");
        typeKeys(t->DBEdit_prcvenda, "{Enter}");
        typeKeys(t->DBEdit_prcvenda2, "{Enter}");
        typeKeys(t->DBEdit_prcvenda3, "{Enter}");
    }
};

} // namespace contastest
