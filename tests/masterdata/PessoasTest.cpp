// Suppliers, sellers and carriers: the checks of state, CNPJ and CPF on leaving their fields, the
// sellers' targets, and the quick carrier of the nota screens.
#include "CadastroFixture.h"
#include "masterdata/Auto0023.h"
#include "masterdata/Auto0043.h"
#include "masterdata/Auto0053.h"
#include "masterdata/CadTrans.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "support/CaseName.h"

#include <QPushButton>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

const QString kUF = QStringLiteral("UF Inválida !!");
const QString kCGC = QStringLiteral("CGC Inválido !!");
const QString kCPF = QStringLiteral("CPF Inválido !!");

class PessoasTest : public testsupport::CadastroFixture {
protected:
    // Opens the register and starts a new row with a typed code.
    template <class T> T* novo(const char* modulo, const char* comando, const char* seq) {
        sequencia(QLatin1String(seq), 1);
        T* t = abre<T>(QLatin1String(modulo), QLatin1String(comando));
        if (!t) return nullptr;
        clica(t->Bbtn_incluir);
        typeKeys(t->Edit_codigo, "5{Tab}");
        return t;
    }
    static void digita(masterdata::TCadastro* t, const char* campo, const QString& teclas) {
        QWidget* w = t->Controle(QLatin1String(campo));
        w->setFocus();
        typeKeys(w, teclas);
    }
};

// A check on leaving a field: the keys typed, the warning expected ("" for none) and where the focus is
// afterwards.
struct Saida {
    const char* nome;
    const char* tela; // "forn", "vend", "trans"
    const char* campo;
    const char* teclas;
    const char* aviso;
    const char* foco;
};

const Saida kSaidas[] = {
    {"fornecedor CNPJ em branco", "forn", "CGC", "{Tab}", "", "DBEdit_INSCRICAO"},
    {"fornecedor CNPJ valido", "forn", "CGC", "11222333000181{Tab}", "", "DBEdit_INSCRICAO"},
    {"fornecedor CNPJ com digito errado", "forn", "CGC", "11222333000182{Tab}", "CGC Inválido !!",
     "DBEdit_CGC"},
    {"fornecedor UF valida", "forn", "UF", "sp{Tab}", "", "DBEdit_CEP"},
    {"fornecedor UF em branco", "forn", "UF", "{Tab}", "", "DBEdit_CEP"},
    {"fornecedor UF invalida", "forn", "UF", "XX{Tab}", "UF Inválida !!", "DBEdit_UF"},
    {"vendedor CPF valido", "vend", "CPF", "11144477735{Tab}", "", "DBEdit_COMISSAO"},
    {"vendedor CPF invalido", "vend", "CPF", "11144477736{Tab}", "CPF Inválido !!", "DBEdit_CPF"},
    {"vendedor CPF em branco", "vend", "CPF", "{Tab}", "", "DBEdit_CGC"},
    {"vendedor UF invalida", "vend", "UF", "ZZ{Tab}", "UF Inválida !!", "DBEdit_UF"},
    {"vendedor CNPJ invalido", "vend", "CGC", "11222333000182{Tab}", "CGC Inválido !!", "DBEdit_CGC"},
    {"transportador CPF invalido", "trans", "CPF", "12345678900{Tab}", "CPF Inválido !!", "DBEdit_CPF"},
    {"transportador CPF valido", "trans", "CPF", "11144477735{Tab}", "", "DBEdit_CGC"},
    {"transportador CNPJ invalido", "trans", "CGC", "11222333000182{Tab}", "CGC Inválido !!", "DBEdit_CGC"},
    {"transportador UF invalida", "trans", "UF", "AB{Tab}", "UF Inválida !!", "DBEdit_UF"},
};

void PrintTo(const Saida& c, std::ostream* os) {
    *os << c.nome;
}

class ChecagemTest : public PessoasTest, public testing::WithParamInterface<Saida> {};

TEST_P(ChecagemTest, LeavingTheField) {
    const Saida& c = GetParam();
    masterdata::TCadastro* t = nullptr;
    if (QLatin1String(c.tela) == QLatin1String("forn"))
        t = novo<masterdata::Tcad_forn>("AUTO0023", "Item_FornClick", "FOR");
    else if (QLatin1String(c.tela) == QLatin1String("vend"))
        t = novo<masterdata::TCad_Vend>("AUTO0043", "BitBtn12Click", "VEN");
    else
        t = novo<masterdata::Tcad_trans>("AUTO0053", "Item_TranspClick", "TRA");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    if (*c.aviso) dialogs.answer(QString::fromUtf8(c.aviso), vcl::mrOk);
    digita(t, c.campo, QString::fromUtf8(c.teclas));
    EXPECT_EQ(focusName(), c.foco);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(dialogs.shown().size(), *c.aviso ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Campos, ChecagemTest, testing::ValuesIn(kSaidas),
                         testsupport::caseNames([](const Saida& c) { return c.nome; }));

// A seller with a valid CPF loses the CNPJ field; an invalid one keeps it; "." in the commission is the
// decimal comma; the row is stored with the punctuation of its masks.
TEST_F(PessoasTest, SellerCpfClosesTheCnpjAndCommissionTakesAComma) {
    auto* t = novo<masterdata::TCad_Vend>("AUTO0043", "Item_VendClick", "VEN");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->Bbtn_sair->isEnabled()) << "a new row starts the including state";
    typeKeys(t->Controle("NOME"), "Carlos{Down}");
    EXPECT_EQ(focusName(), "DBEdit_ENDERECO");
    typeKeys(t->Controle("ENDERECO"), "{Up}");
    EXPECT_EQ(focusName(), "DBEdit_NOME");
    dialogs.answer(kCPF, vcl::mrOk).answer(vcl::mrOk);
    digita(t, "CPF", "11144477736{Tab}");
    EXPECT_TRUE(t->Controle("CGC")->isEnabled());
    digita(t, "CPF", "{Home}11144477735{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_COMISSAO");
    EXPECT_FALSE(t->Controle("CGC")->isEnabled());
    // A commission above 100 is refused by the field, and the focus stays.
    typeKeys(t->Controle("COMISSAO"), "150{Tab}");
    EXPECT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(focusName(), "DBEdit_COMISSAO");
    typeKeys(t->Controle("COMISSAO"), "{Home}");
    QTest::keyClick(t->Controle("COMISSAO"), Qt::Key_End, Qt::ShiftModifier);
    typeKeys(t->Controle("COMISSAO"), "5.5");
    EXPECT_EQ(t->Edit("COMISSAO")->EditText(), "5,5");
    typeKeys(t->Controle("COMISSAO"), "{Enter}");
    EXPECT_EQ(focusName(), "DBEdit_COMISSAO1");
    typeKeys(t->Controle("COMISSAO1"), "3{Tab}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(t->Bbtn_grava);
    bde::Table* v = f->wwTbl_vendedor;
    ASSERT_TRUE(v->Locate("CODIGO", {"000005"}));
    EXPECT_EQ(v->FieldByName("CPF").AsString(), "111.444.777-35");
    EXPECT_DOUBLE_EQ(v->FieldByName("COMISSAO").AsFloat(), 5.5);
    EXPECT_DOUBLE_EQ(v->FieldByName("COMISSAO1").AsFloat(), 3);
}

// "Carregar Grupos" gives the seller one target per product group, and a second run adds nothing; the
// targets page is refused while the seller is being edited.
TEST_F(PessoasTest, LoadingGroupsTwiceAddsEachGroupOnce) {
    bde::Table* g = f->wwTbl_grpprods;
    g->Open();
    for (auto [codigo, nome] : {std::pair{"000001", "Tintas"}, {"000002", "Ferragens"}}) {
        g->Append();
        g->FieldByName("CODIGO").SetAsString(codigo);
        g->FieldByName("DESCRICAO").SetAsString(nome);
        g->Post();
    }
    auto* t = novo<masterdata::TCad_Vend>("AUTO0043", "Item_VendClick", "VEN");
    ASSERT_NE(t, nullptr);
    typeKeys(t->Controle("NOME"), "Carlos");
    dialogs.answer(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mrOk);
    clicaAba(t, 2);
    EXPECT_EQ(t->AbaSuperior->ActivePageIndex(), 1);
    clica(t->Bbtn_grava);
    clicaAba(t, 2);
    ASSERT_EQ(t->AbaSuperior->ActivePageIndex(), 2);
    clica(t->Bbtn_carregar);
    clica(t->Bbtn_carregar);
    EXPECT_EQ(focusName(), "wwDBGrid_metas");
    bde::Table* metas = f->wwtbl_metas;
    EXPECT_EQ(metas->RecordCount(), 2);
    metas->First();
    EXPECT_EQ(metas->FieldByName("VENDEDOR").AsString(), "000005");
    EXPECT_EQ(metas->FieldByName("NOME_GRUPO").AsString(), "Ferragens") << "in name order";
    EXPECT_TRUE(metas->FieldByName("META").IsNull());
}

// Suppliers open in name order; a typed code is written back into the code field.
TEST_F(PessoasTest, SuppliersListByNameAndKeepTheTypedCode) {
    auto* t = novo<masterdata::Tcad_forn>("AUTO0023", "Item_FornClick", "FOR");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(f->wwTbl_forn->IndexName(), "NOME");
    EXPECT_EQ(t->Edit_codigo->Text(), "000005");
    typeKeys(t->Controle("NOME"), "Aco Forte");
    digita(t, "REPRESENTANTE", "Joao{Tab}");
    EXPECT_EQ(focusName(), "DBMemo_OBS");
    clica(t->Bbtn_grava);
    EXPECT_EQ(f->wwTbl_forn->Lookup("CODIGO", {"000005"}, "NOME").toString(), "Aco Forte");
}

class CadastraTransTest : public testsupport::CadastroFixture {
protected:
    // The dialog as a nota screen uses it: created, shown modally, filled and recorded.
    void usaDialogo(const QString& nome, const QString& placa) {
        auto* d =
            qobject_cast<masterdata::TCadastraTrans*>(core::CreateRegisteredForm("TCadastraTrans", f.get()));
        ASSERT_NE(d, nullptr);
        QTimer::singleShot(0, [d, nome, placa] {
            d->activateWindow();
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            EXPECT_EQ(focusName(), "DBEdit_NOME");
            typeKeys(d->Edit("NOME"), nome);
            d->Edit("PLACA")->setFocus();
            typeKeys(d->Edit("PLACA"), placa + "{Tab}");
            EXPECT_EQ(focusName(), "Bbtn_cadastrar");
            QTest::mouseClick(d->Bbtn_cadastrar, Qt::LeftButton);
        });
        d->ShowModal();
    }
    static int ocasionais(bde::Table& t) {
        t.Refresh();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            n += t.FieldByName("CODIGO").AsString() == QLatin1String("999999");
        return n;
    }
};

// Used twice, the dialog leaves one occasional carrier holding the second data, found by code on the
// shared carriers.
TEST_F(CadastraTransTest, SecondUseReplacesTheOccasionalCarrier) {
    usaDialogo("Transportes Sul", "ABC1234");
    usaDialogo("Frete Norte", "XYZ9876");
    bde::Table* tr = f->wwTbl_trans;
    EXPECT_EQ(ocasionais(*tr), 1);
    ASSERT_TRUE(tr->FindKey({"999999"}));
    EXPECT_EQ(tr->FieldByName("NOME").AsString(), "Frete Norte");
    EXPECT_EQ(tr->FieldByName("PLACA").AsString(), "XYZ9876");
}

// Two workstations with the dialog open at once: the one that records second replaces the first one's
// carrier in one step, and never takes away a row still being typed.
TEST_F(CadastraTransTest, TwoOpenDialogsNeverDeleteEachOthersPendingRow) {
    masterdata::TCadastraTrans a(f.get()), b(f.get());
    a.FormShow();
    b.FormShow();
    a.tbl_trans->FieldByName("NOME").SetAsString("Primeiro");
    b.tbl_trans->FieldByName("NOME").SetAsString("Segundo");
    b.Bbtn_cadastrarClick();
    EXPECT_EQ(a.tbl_trans->State(), bde::DataSetState::Insert) << "a's row is still pending";
    a.Bbtn_cadastrarClick();
    EXPECT_EQ(dialogs.shown().size(), 0) << "no key violation";
    bde::Table* tr = f->wwTbl_trans;
    EXPECT_EQ(ocasionais(*tr), 1);
    ASSERT_TRUE(tr->FindKey({"999999"}));
    EXPECT_EQ(tr->FieldByName("NOME").AsString(), "Primeiro");
}

} // namespace
