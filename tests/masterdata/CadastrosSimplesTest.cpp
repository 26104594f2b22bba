// Every simple code register opened from its menu and driven through the same round: a new row by a
// typed code, the same code found again, a numbered row where the register numbers, a delete refused and
// one done.
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "support/CaseName.h"

#include <QPushButton>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

struct Simples {
    const char* classe;
    const char* modulo;
    const char* comando;
    const char* tabela;
    const char* sequencia; // "" when codes are typed
    const char* digitado;  // keys typed in the code field
    const char* gravado;   // the code stored
    const char* principal; // the field that gets the focus on a new row
    const char* pergunta;
    const char* ultimo; // the last data field, whose exit goes to "&Grava" ("" for none)
    bool cancelaParaIncluir;
    int ajuda;
};

const Simples kSimples[] = {
    {"Tgrupo_prods", "AUTO0163", "Item_GrpProdClick", "wwTbl_grpprods", "GPR", "7", "000007", "DESCRICAO",
     "Confirma exclusão do Grupo de Produtos ?", "", false, 27},
    {"TCad_praca", "AUTO0263", "Item_PrcCliClick", "wwtbl_praca", "PRA", "7", "000007", "NOME",
     "Confirma exclusão de Praça ?", "NOME", true, 28},
    {"Tcad_historicos", "AUTO0663", "Item_HistorClick", "wwtbl_historicos", "HIS", "42", "000042",
     "DESCRICAO", "Confirma exclusão de Histórico ?", "DESCRICAO", true, 32},
    {"Tcad_observ", "AUTO0763", "Item_ObservClick", "wwtbl_observ", "OBS", "000007", "000007", "DESCRICAO",
     "Confirma exclusão de Observação ?", "DESCRICAO", true, 33},
    {"TCad_operbanc", "AUTO0963", "Item_operbancClick", "wwtbl_opbanc", "OPB", "3", "000003", "DESCRICAO",
     "Confirma exclusão da Operação Bancária ?", "", true, 35},
    {"TCad_TipoMoeda", "AUTO1263", "Item_tpmoedaClick", "wwTbl_Tpmoeda", "TPM", "7", "000007", "NOME",
     "Confirma exclusão dos Tipos de Moeda ?", "NOME", false, 38},
    {"TCad_TipoAtiv", "AUTO1463", "SpeedButton24Click", "wwtbl_tipoativ", "TPV", "7", "000007", "DESCRICAO",
     "Confirma exclusão de Tipo de Atividade ?", "DESCRICAO", true, 40},
    {"Tcad_sittrib", "AUTO0463", "Item_SitTribClick", "wwtbl_sittrib", "", "040", "040", "DESCRICAO",
     "Confirma exclusão de Situação Tributária ?", "", true, 30},
    {"TCad_PlanoCta", "AUTO1363", "Item_PlanoCtaClick", "wwTbl_PlanoCta", "", "101001", "1.01.001", "NOME",
     "Confirma exclusão da Conta ?", "", true, 39},
};

void PrintTo(const Simples& c, std::ostream* os) {
    *os << c.classe;
}

class CadastrosSimplesTest : public testsupport::CadastroFixture,
                             public testing::WithParamInterface<Simples> {
protected:
    bde::Table* tabela() const { return f->HostedDataSet(QLatin1String(GetParam().tabela)); }
};

TEST_P(CadastrosSimplesTest, NewFoundNumberedAndDeletedRows) {
    const Simples& c = GetParam();
    if (*c.sequencia) sequencia(QLatin1String(c.sequencia), 1);
    auto* t = abre(QLatin1String(c.modulo), QLatin1String(c.comando));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->objectName(), c.classe);
    EXPECT_EQ(t->HelpContext, c.ajuda);
    EXPECT_EQ(focusName(), "Bbtn_incluir");

    // A typed code starts a new row.
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), t->Edit_codigo->objectName());
    typeKeys(t->Edit_codigo, QLatin1String(c.digitado) + "{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_" + QLatin1String(c.principal));
    typeKeys(t->Controle(QLatin1String(c.principal)), "Primeiro");
    if (*c.ultimo) {
        typeKeys(t->Controle(QLatin1String(c.principal)), "{Tab}");
        EXPECT_EQ(focusName(), "Bbtn_grava") << "leaving the last field";
    }
    clica(t->Bbtn_grava);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(tabela()->Lookup("CODIGO", {QLatin1String(c.gravado)}, c.principal).toString(), "Primeiro");

    // The same code again finds the row.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, QLatin1String(c.digitado) + "{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(tabela()->FieldByName("CODIGO").AsString(), c.gravado);
    EXPECT_EQ(tabela()->RecordCount(), 1);

    if (*c.sequencia) {
        clica(t->Bbtn_incluir);
        typeKeys(t->Edit_codigo, "{Tab}");
        ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
        EXPECT_EQ(tabela()->FieldByName("CODIGO").AsString(), "000001");
        typeKeys(t->Controle(QLatin1String(c.principal)), "Segundo");
        clica(t->Bbtn_grava);
        EXPECT_EQ(tabela()->RecordCount(), 2);
    }

    // Cancel drops a new row.
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "999{Tab}");
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->Bbtn_cancela);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_EQ(focusName(), c.cancelaParaIncluir ? "Bbtn_incluir" : "wwDBGrid1");
    if (c.cancelaParaIncluir) {
        EXPECT_FALSE(t->Edit_codigo->isEnabled());
    }

    // Delete: refused, then done.
    ASSERT_TRUE(tabela()->Locate("CODIGO", {QLatin1String(c.gravado)}));
    const int antes = tabela()->RecordCount();
    t->wwDBGrid1DblClick();
    dialogs.answer(QString::fromUtf8(c.pergunta), vcl::mrNo);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(tabela()->RecordCount(), antes);
    t->wwDBGrid1DblClick();
    dialogs.answer(QString::fromUtf8(c.pergunta), vcl::mrYes);
    clica(t->Bbtn_exclui);
    EXPECT_EQ(tabela()->RecordCount(), antes - 1);
    EXPECT_TRUE(tabela()->Lookup("CODIGO", {QLatin1String(c.gravado)}, "CODIGO").isNull());
    EXPECT_EQ(dialogs.pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(Registros, CadastrosSimplesTest, testing::ValuesIn(kSimples),
                         testsupport::caseNames([](const Simples& c) { return c.classe; }));

class CadastroOrdemTest : public testsupport::CadastroFixture {};

// Currency types: the code field waits for "&Incluir" and closes again after every exit; the order box
// offers the name index, the search follows it, and a numbered row puts the list back in code order.
TEST_F(CadastroOrdemTest, CurrencyTypesOrderSearchAndNumbering) {
    sequencia("TPM", 1);
    bde::Table* m = f->wwTbl_Tpmoeda;
    m->Open();
    for (auto [codigo, nome] : {std::pair{"000010", "Real"}, {"000011", "Dólar"}, {"000012", "Euro"}}) {
        m->Append();
        m->FieldByName("CODIGO").SetAsString(codigo);
        m->FieldByName("NOME").SetAsString(nome);
        m->Post();
    }
    auto* t = abre(QStringLiteral("AUTO1263"), QStringLiteral("Item_tpmoedaClick"));
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    ASSERT_TRUE(t->wwKeyCombo1->SelectOrder("NOME"));
    EXPECT_EQ(m->IndexName(), "NOME");
    t->wwIncrS1->setFocus();
    typeKeys(t->wwIncrS1, "Eu");
    EXPECT_EQ(m->FieldByName("NOME").AsString(), "Euro");

    clica(t->Bbtn_incluir);
    EXPECT_TRUE(t->Edit_codigo->isEnabled());
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    EXPECT_EQ(m->FieldByName("CODIGO").AsString(), "000001");
    typeKeys(t->Controle("NOME"), "Iene");
    clica(t->Bbtn_grava);
    EXPECT_TRUE(m->IndexName().isEmpty()) << "the list is in code order after a numbered row";
    m->First();
    EXPECT_EQ(m->FieldByName("CODIGO").AsString(), "000001");
}

// Places write back the code they start a row with and close the field after numbering; choosing an
// order moves to the search field.
TEST_F(CadastroOrdemTest, PlacesWriteTheCodeBackAndGoToTheSearch) {
    sequencia("PRA", 5);
    auto* t = abre(QStringLiteral("AUTO0263"), QStringLiteral("SpeedButton19Click"));
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->Edit_codigo->Text(), "000005");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    clica(t->Bbtn_cancela);
    t->wwKeyCombo1->SelectOrder("CODIGO");
    EXPECT_EQ(focusName(), "wwIncrS1");
}

// Tax situations: a blank code field does nothing; the code is taken as typed, without padding.
TEST_F(CadastroOrdemTest, TaxSituationsIgnoreABlankCode) {
    auto* t = abre(QStringLiteral("AUTO0463"), QStringLiteral("Item_SitTribClick"));
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "{Tab}");
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 0);
    EXPECT_TRUE(f->wwtbl_sittrib->IsEmpty());
}

// The plan of accounts starts a new account as a credit, and its record and cancel buttons stay on
// while "&Exclui" and the navigator are off.
TEST_F(CadastroOrdemTest, NewAccountIsACredit) {
    auto* t = abre(QStringLiteral("AUTO1363"), QStringLiteral("Item_PlanoCtaClick"));
    ASSERT_NE(t, nullptr);
    clica(t->Bbtn_incluir);
    typeKeys(t->Edit_codigo, "201003{Tab}");
    EXPECT_EQ(f->wwTbl_PlanoCta->FieldByName("CODIGO").AsString(), "2.01.003");
    EXPECT_EQ(f->wwTbl_PlanoCta->FieldByName("DEB_CRE").AsString(), "Crédito");
    EXPECT_FALSE(t->Edit_codigo->isEnabled());
    EXPECT_TRUE(t->Bbtn_sair->isEnabled());
    EXPECT_TRUE(t->Bbtn_grava->isEnabled());
    EXPECT_FALSE(t->Bbtn_exclui->isEnabled());
    auto* radio = static_cast<vcl::TDBRadioGroup*>(t->Controle("DEB_CRE"));
    EXPECT_EQ(radio->ItemIndex(), 1);
}

} // namespace
