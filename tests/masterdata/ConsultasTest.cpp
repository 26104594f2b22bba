// The product and customer lookups, each opened by a stand-in caller and driven with keys and clicks.
#include "masterdata/Consultas.h"
#include "ClientesFixture.h"
#include "masterdata/ConsultaClientes.h"
#include "masterdata/ConsultaClientes1.h"
#include "masterdata/ConsultaProdutos.h"
#include "masterdata/PesquisaNome.h"
#include "masterdata/U_ConsCli.h"
#include "platform/bde/DataSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Opens each product and customer lookup from a throwaway caller screen, works it with keys and
// clicks, and checks what it leaves in the caller's fields, the main form's flags and the tables.
// The caller's name, the object names of its fields and flags such as TelaChamadora decide where a
// choice is written. So a test first sets the flags and calls abreChamador, then rodaConsulta,
// which blocks until the lookup closes, and reads the fields with texto. The lookups work on the
// main form's customer table, whose order and restriction must be back to normal afterwards.
class ConsultasTest : public testsupport::ClientesFixture {
protected:
    void SetUp() override {
        ClientesFixture::SetUp();
        // ARROZ begins two names and ends a third, so a search on any part finds three products
        // and one on the beginning would find two.
        produto("000001", "ARROZ BRANCO", "12");
        produto("000002", "FEIJAO PRETO", "");
        produto("000003", "ARROZ INTEGRAL", "14");
        produto("000004", "FARINHA DE ARROZ", "");
        // SILV begins two names and lies inside MARIA SILVA, which tells the two kinds of search
        // apart. JOAO PEREIRA is last by code but first by name, which tells the two orders apart.
        // Only 000002 has an INSCRICAO, and 000005 is the first free code.
        cliente("000001", "MARIA SILVA", "");
        cliente("000002", "SILVANO COSTA", "123456");
        cliente("000003", "SILVIA ROCHA", "");
        cliente("000004", "JOAO PEREIRA", "");
    }
    void TearDown() override {
        // The caller goes before the base class takes down the main form it was opened on. The
        // pointer is null if a test never opened one, and deleting null does nothing.
        delete chamador;
        ClientesFixture::TearDown();
    }

    void produto(const char* codigo, const char* nome, const char* referencia) {
        linha(f->wwtbl_produto, {{"CODIGO", codigo}, {"NOME", nome}, {"REFERENCIA", referencia}});
    }
    void cliente(const char* codigo, const char* nome, const char* inscricao) {
        linha(f->wwtbl_clientes, {{"CODIGO", codigo}, {"NOME", nome}, {"INSCRICAO", inscricao}});
    }

    // A screen in place of a caller not built yet, with the fields a lookup writes into.
    QPointer<testsupport::TelaDeTeste> chamador;
    // The new field belongs to the caller, which deletes it, so chamador must be set first. The
    // object name is what a lookup and texto find it by.
    QLineEdit* campo(const char* nome) {
        auto* e = new QLineEdit(chamador);
        e->setObjectName(QLatin1String(nome));
        return e;
    }
    // Call it once per test: a second call would replace the pointer, and TearDown would then
    // delete just the newer screen.
    void abreChamador(const char* classe, std::initializer_list<const char*> campos) {
        chamador = new testsupport::TelaDeTeste(f.get(), QLatin1String(classe));
        auto* v = new QVBoxLayout(chamador);
        for (const char* c : campos)
            v->addWidget(campo(c));
        chamador->Show();
    }
    QString texto(const char* nome) const {
        if (auto* e = chamador->findChild<QLineEdit*>(QLatin1String(nome))) return e->text();
        if (auto* l = chamador->findChild<QLabel*>(QLatin1String(nome))) return l->text();
        return QStringLiteral("<none>");
    }

    // The registered class name and T are given separately, because several lookups are driven
    // through a base type, such as TF_ConsClientes1 as TF_ConsClientes. The cast checks that they
    // fit. A failed assertion here leaves this function but not the test that called it.
    template <class T> void rodaConsulta(const char* classe, std::function<void(T&)> drive) {
        vcl::TForm* tela = core::CreateRegisteredForm(QLatin1String(classe), chamador);
        ASSERT_NE(qobject_cast<T*>(tela), nullptr);
        // Has to come before ShowModal, which does not return until the drive has closed the
        // window.
        quandoAbrir<T>(drive);
        tela->ShowModal();
    }
    int clientesNaLista(bde::Table* t) { return t->RecordCount(); }
};

// ---- product lookup

TEST_F(ConsultasTest, ProductLookupSearchesAnyPartOfTheNameAndWritesTheCodeIntoTheReissueScreen) {
    abreChamador("TReemite", {"Edit_Produto"});
    f->TelaChamadora = QStringLiteral("VENDAS");
    rodaConsulta<masterdata::TConsProduto>("TConsProduto", [](masterdata::TConsProduto& t) {
        EXPECT_EQ(focusName(), "Localizar1");
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 4);
        typeKeys(t.Localizar1, "arroz{Enter}");
        EXPECT_EQ(t.Localizar1->text(), "ARROZ");
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 3); // FARINHA DE ARROZ too
        EXPECT_EQ(t.Lista->Valor("NOME"), "ARROZ BRANCO");
        // After the Down, Enter chooses the row instead of searching again: one step from ARROZ
        // BRANCO is ARROZ INTEGRAL, code 000003.
        typeKeys(t.Localizar1, "{Down}{Enter}");
    });
    EXPECT_EQ(texto("Edit_Produto"), "000003");
    EXPECT_EQ(f->TelaChamadora, "VENDAS"); // the key stays for the caller
}

TEST_F(ConsultasTest, ProductLookupEscRestoresTheWholeListAndAnUnknownKeyWritesNothing) {
    abreChamador("TVenda_balcao", {"Edit_Produto"});
    // This lookup has no destination for the key "RELATORIO" here, so even OK leaves the field
    // blank.
    f->TelaChamadora = QStringLiteral("RELATORIO");
    rodaConsulta<masterdata::TConsProduto>("TConsProduto", [](masterdata::TConsProduto& t) {
        typeKeys(t.Localizar1, "FEIJ{Enter}");
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 1);
        // With a search in force, Esc drops it and keeps the window open; the list grows from 1
        // row back to 4.
        typeKeys(t.Localizar1, "{Esc}");
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 4);
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    EXPECT_EQ(texto("Edit_Produto"), "");
}

TEST_F(ConsultasTest, ProductLookupTakesTypedQuotesAsTextAndAnEmptyResultWritesAnEmptyCode) {
    abreChamador("TVenda_balcao", {"Edit_Produto"});
    // Starting from "X" shows that an empty code was really written; a blank field would look the
    // same if nothing had happened.
    chamador->findChild<QLineEdit*>("Edit_Produto")->setText("X");
    f->TelaChamadora = QStringLiteral("CUPOM");
    rodaConsulta<masterdata::TConsProduto>("TConsProduto", [](masterdata::TConsProduto& t) {
        // Read as plain text this is in no product name, hence 0 rows. Joined into the query as
        // SQL, the quotes would close the text and the condition would match.
        typeKeys(t.Localizar1, "' OR ''='{Enter}");
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 0);
        typeKeys(t.Localizar1, "{Enter}");
    });
    EXPECT_EQ(texto("Edit_Produto"), "");
    EXPECT_EQ(f->wwtbl_produto->RecordCount(), 4);
}

// ---- walk-in customer lookups

// The counter screen carries its form name, "Venda_balcao", as the real one does.
TEST_F(ConsultasTest, ModelLookupListsNamesBeginningWithTheTextAndWritesCodeAndNameIntoTheCounterSale) {
    abreChamador("Venda_balcao", {"Cliente1"});
    // abreChamador makes edits only, so the label that takes the name is added by hand as a child
    // of the caller.
    auto* rotulo = new QLabel(chamador);
    rotulo->setObjectName("LabelCliente");
    f->ChamadoPorPedido = false;
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes", [this](masterdata::TF_ConsClientes& t) {
        EXPECT_EQ(focusName(), "Localizar1");
        // No Enter is needed: the list narrows as the text is typed, whatever its case. MARIA
        // SILVA is left out because her name does not begin with it.
        typeKeys(t.Localizar1, "silv");
        EXPECT_EQ(f->wwtbl_clientes->RecordCount(), 2);
        EXPECT_EQ(f->wwtbl_clientes->FieldByName("NOME").AsString(), "SILVANO COSTA");
        // Down goes from SILVANO COSTA to SILVIA ROCHA; Enter then moves to the OK button rather
        // than closing.
        typeKeys(t.Localizar1, "{Down}{Enter}");
        EXPECT_EQ(focusName(), "BTOK");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    EXPECT_EQ(texto("Cliente1"), "000003");
    EXPECT_EQ(texto("LabelCliente"), "SILVIA ROCHA");
    EXPECT_TRUE(f->ClienteCadastrado);
    // Back in code order, without the restriction.
    EXPECT_EQ(f->wwtbl_clientes->RecordCount(), 4);
    EXPECT_EQ(f->wwtbl_clientes->IndexName(), "");
    // The last lookup stays reachable after it has closed, because the counter sale still reads
    // data from it.
    EXPECT_NE(masterdata::TF_ConsClientes::Ultima(), nullptr);
}

// Esc leaves the lookup without choosing: the counter screen keeps its fields as they were.
TEST_F(ConsultasTest, EscLeavesTheCustomerLookupWithoutChoosing) {
    abreChamador("Venda_balcao", {"Cliente1"});
    // A guarded pointer, since the lookup may be destroyed on closing. The check below accepts
    // either a destroyed window or a hidden one.
    QPointer<vcl::TForm> tela;
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes", [&tela](masterdata::TF_ConsClientes& t) {
        tela = &t;
        typeKeys(t.Localizar1, "silv");
        typeKeys(t.Localizar1, "{Esc}");
    });
    EXPECT_TRUE(!tela || !tela->isVisible());
    EXPECT_EQ(texto("Cliente1"), "");
}

// Gravar is not clicked, so the customer table keeps its 4 rows and the sale gets the fixed code
// 999999 with the typed name.
TEST_F(ConsultasTest, WalkInWithoutRegisteringWritesTheWalkInCodeAndTypedName) {
    abreChamador("TVenda_balcao", {"Cliente1"});
    auto* rotulo = new QLabel(chamador);
    rotulo->setObjectName("LabelCliente");
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes", [](masterdata::TF_ConsClientes& t) {
        t.Nome1->setFocus();
        typeKeys(t.Nome1, "JOSE AVULSO{Enter}RUA A, 1{Enter}");
        EXPECT_EQ(focusName(), "Cidade1");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    EXPECT_EQ(texto("Cliente1"), "999999");
    EXPECT_EQ(texto("LabelCliente"), "JOSE AVULSO");
    EXPECT_FALSE(f->ClienteCadastrado);
    EXPECT_EQ(f->wwtbl_clientes->RecordCount(), 4);
    // The counter sale reads the walk-in data from the last lookup.
    EXPECT_EQ(masterdata::TF_ConsClientes::Ultima()->Endereco1->text(), "RUA A, 1");
}

// Turning on Gravar halfway must not clear what was typed: name and address both reach the new
// record, 000005.
TEST_F(ConsultasTest, ChoosingToRecordAfterTypingKeepsTheTypedWalkIn) {
    sequencia("CLI", 5);
    abreChamador("TVenda_balcao", {"Cliente1"});
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes", [](masterdata::TF_ConsClientes& t) {
        t.Nome1->setFocus();
        typeKeys(t.Nome1, "CARLOS TARDE{Enter}RUA C");
        QTest::mouseClick(t.Gravar, Qt::LeftButton, {}, QPoint(8, t.Gravar->height() / 2));
        // Lets queued events run, so a focus change put off by the click has happened before it is
        // checked.
        QTest::qWait(0);
        EXPECT_EQ(focusName(), "Nome1");
        EXPECT_EQ(t.Nome1->text(), "CARLOS TARDE");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    ASSERT_TRUE(f->wwtbl_clientes->Locate("CODIGO", {"000005"}));
    EXPECT_EQ(f->wwtbl_clientes->FieldByName("NOME").AsString(), "CARLOS TARDE");
    EXPECT_EQ(f->wwtbl_clientes->FieldByName("ENDERECO").AsString(), "RUA C");
}

// One walk-in registration: what is typed, in which lookup, and what each document column should
// then hold. An empty expectation means that the column must stay empty.
struct CasoDocumento {
    const char* nome;
    const char* cpf;  // typed in "CPF:" (or "CPF/CGC:")
    const char* cnpj; // typed in "CNPJ:" of the model
    const char* classe;
    const char* esperadoCpf;
    const char* esperadoCgc;
};

// GoogleTest finds this overload by the argument's type and shows the case name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const CasoDocumento& c, std::ostream* os) {
    *os << c.nome;
}

// The parameter comes in through WithParamInterface because the fixture already has a base class
// of its own, so TestWithParam could not be used.
class DocumentoAvulsoTest : public ConsultasTest, public ::testing::WithParamInterface<CasoDocumento> {};

// Whichever field it was typed in, a document is filed by its digits and stored as typed, with or
// without punctuation.
TEST_P(DocumentoAvulsoTest, RegisteringAWalkInPutsEachDocumentInTheFieldItsDigitsName) {
    const CasoDocumento c = GetParam();
    sequencia("CLI", 2); // 000002 is taken: the next free code is 000005
    abreChamador("TVenda_balcao", {"Cliente1"});
    rodaConsulta<masterdata::TF_ConsClientes>(c.classe, [&c](masterdata::TF_ConsClientes& t) {
        QTest::mouseClick(t.Gravar, Qt::LeftButton, {}, QPoint(8, t.Gravar->height() / 2));
        QTest::qWait(0);
        EXPECT_EQ(focusName(), "Nome1");
        // The five Enters pass the name, address, town, state and postcode, leaving all but the
        // name blank, and end on the document.
        typeKeys(t.Nome1, "ANA NOVA{Enter}{Enter}{Enter}{Enter}{Enter}");
        EXPECT_EQ(focusName(), "Cpf1");
        typeKeys(t.Cpf1, QString::fromUtf8(c.cpf) + "{Enter}");
        // Edit1 is null in lookups with a single document field, so for those the cnpj column of
        // the case is not used.
        if (t.Edit1) typeKeys(t.Edit1, QString::fromUtf8(c.cnpj) + "{Enter}");
        // One Enter goes from the state registration to the telephone, which receives the second
        // number.
        typeKeys(t.IE1, "0961234567{Enter}5133334444");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    bde::Table* cli = f->wwtbl_clientes;
    ASSERT_TRUE(cli->FindKey({"000005"}));
    EXPECT_EQ(cli->FieldByName("NOME").AsString(), "ANA NOVA");
    // No place was typed: the lookup fills in 000001 by itself.
    EXPECT_EQ(cli->FieldByName("PRACA").AsString(), "000001");
    EXPECT_EQ(cli->FieldByName("INSCRICAO").AsString(), "0961234567");
    EXPECT_EQ(cli->FieldByName("FONE").AsString(), "5133334444");
    EXPECT_EQ(cli->FieldByName("CPF").AsString(), QString::fromUtf8(c.esperadoCpf));
    EXPECT_EQ(cli->FieldByName("CGC").AsString(), QString::fromUtf8(c.esperadoCgc));
    EXPECT_EQ(texto("Cliente1"), "000005");
    EXPECT_TRUE(f->ClienteCadastrado);
}

// Eleven digits go to CPF and fourteen to CGC, and punctuation does not count: "123.456.789-09"
// has eleven. The last case has thirteen, which fits neither, and is filed under CGC.
INSTANTIATE_TEST_SUITE_P(
    Documentos, DocumentoAvulsoTest,
    ::testing::Values(
        CasoDocumento{"ModelFormattedCpf", "123.456.789-09", "", "TF_ConsClientes", "123.456.789-09", ""},
        CasoDocumento{"ModelBothDocuments", "12345678909", "11.222.333/0001-81", "TF_ConsClientes",
                      "12345678909", "11.222.333/0001-81"},
        CasoDocumento{"OneFieldFormattedCpf", "123.456.789-09", "", "TConsClientes", "123.456.789-09", ""},
        CasoDocumento{"OneFieldCnpj", "11222333000181", "", "TConsClientes", "", "11222333000181"},
        CasoDocumento{"OneFieldOtherLengthByLength", "1234567890123", "", "TConsClientes", "",
                      "1234567890123"}),
    [](const ::testing::TestParamInfo<CasoDocumento>& i) { return std::string(i.param.nome); });

// Pairs a lookup class with the caller it must write to. The edition is left blank for lookups
// whose screen does not depend on it.
struct CasoMembro {
    const char* nome;
    const char* classe;
    const char* versao; // the edition (Versoes)
    const char* tela;   // the counter-sale screen it serves
};
void PrintTo(const CasoMembro& c, std::ostream* os) {
    *os << c.nome;
}

// Same arrangement as the document cases: the shared fixture plus a parameter.
class MembroCupomTest : public ConsultasTest, public ::testing::WithParamInterface<CasoMembro> {};

// Each lookup class is driven as TF_ConsClientes, so the steps are the same and only the
// destination differs.
TEST_P(MembroCupomTest, EachMemberServesItsOwnCounterSaleScreen) {
    const CasoMembro c = GetParam();
    // The edition is set before the lookup is created, so it is in place whenever the lookup reads
    // it.
    ajuste("Versoes", QString::fromUtf8(c.versao));
    abreChamador(c.tela, {"Cliente1", "LabelCliente"});
    // Another counter-sale screen open at the same time receives nothing.
    QPointer<testsupport::TelaDeTeste> outro = new testsupport::TelaDeTeste(f.get(), "TVenda_balcaoOutro");
    // Has the same field name as the real caller but sits on another screen, so a lookup that
    // searched by field name alone could fill it by mistake.
    auto* campoOutro = new QLineEdit(outro);
    campoOutro->setObjectName("Cliente1");
    outro->Show();
    rodaConsulta<masterdata::TF_ConsClientes>(c.classe, [](masterdata::TF_ConsClientes& t) {
        // A single name begins with JOAO, so the Down has no other row to move to.
        typeKeys(t.Localizar1, "JOAO{Down}");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    EXPECT_EQ(texto("Cliente1"), "000004");
    EXPECT_EQ(texto("LabelCliente"), "JOAO PEREIRA");
    EXPECT_EQ(campoOutro->text(), "");
    // TearDown deletes chamador alone; this second screen has to be removed here, before the main
    // form goes.
    delete outro;
}

// TConsClientesPedidos appears three times because its destination follows the edition: Brisca and
// Kord have their own counter screens, and another edition, here Pelt, falls back to
// TVenda_balcao.
INSTANTIATE_TEST_SUITE_P(
    Membros, MembroCupomTest,
    ::testing::Values(
        CasoMembro{"SaleOrdersLookupServesTheCounterSale", "TF_ConsClientes1", "", "TVenda_balcao"},
        CasoMembro{"UranoLookup", "TF_ConsClientes2", "", "TVenda_Urano"},
        CasoMembro{"BrunalLookup", "TF_ConsClientes3", "", "TVenda_balcaoBrunal"},
        CasoMembro{"LoadOrdersLookupInBrisca", "TConsClientesPedidos", "Brisca", "TVenda_balcaoBrisca"},
        CasoMembro{"LoadOrdersLookupInKord", "TConsClientesPedidos", "Kord", "TVenda_balcaoKORD"},
        CasoMembro{"LoadOrdersLookupElsewhere", "TConsClientesPedidos", "Pelt", "TVenda_balcao"}),
    [](const ::testing::TestParamInfo<CasoMembro>& i) { return std::string(i.param.nome); });

// With ChamadoPorPedido set, the choice goes into the main form's current order, both code and
// name, so an order row has to exist before the lookup opens.
TEST_F(ConsultasTest, SaleOrdersLookupFillsTheMainFormsOrder) {
    linha(f->wwtbl_pedidos, {{"CODIGO", "000020"}});
    abreChamador("TFPedVenda", {"cliente"});
    f->ChamadoPorPedido = true;
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes1", [](masterdata::TF_ConsClientes& t) {
        EXPECT_EQ(t.Edit1, nullptr); // one document field, "CPF/CGC:"
        typeKeys(t.Localizar1, "SILVANO");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    ASSERT_TRUE(f->wwtbl_pedidos->Locate("CODIGO", {"000020"}));
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("CLIENTE").AsString(), "000002");
    EXPECT_EQ(f->wwtbl_pedidos->FieldByName("NOM_CLI").AsString(), "SILVANO COSTA");
}

TEST_F(ConsultasTest, FromTheOrderScreenAWalkInFillsTheOrdersCustomerFields) {
    abreChamador("TPedd_OS", {"cliente"});
    // The order table and its source belong to the caller, so they are deleted with it in
    // TearDown.
    auto* pedidos = new bde::Table(chamador);
    pedidos->SetTableName("ACADPEDD.DB");
    linha(pedidos, {{"CODIGO", "000010"}});
    auto* fonte = new bde::DataSource(pedidos, chamador);
    // The object name lets the source be found among the caller's children, and through it the
    // order to fill.
    fonte->setObjectName("wwsrc_pedd");
    f->ChamadoPorPedido = true;
    rodaConsulta<masterdata::TF_ConsClientes>("TF_ConsClientes", [](masterdata::TF_ConsClientes& t) {
        t.Nome1->setFocus();
        // Each Enter moves one field on. The double one after the CPF skips the CNPJ field, left
        // blank, so the CPF is what reaches the order's CGC column.
        typeKeys(t.Nome1,
                 "PEDRO{Enter}RUA B{Enter}CANOAS{Enter}RS{Enter}92000-000{Enter}123.456.789-09{Enter}"
                 "{Enter}IE9{Enter}5130001111");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    // Reads the row again, in case it was written through another table object.
    pedidos->Refresh();
    const std::pair<const char*, const char*> esperado[] = {
        {"CLIENTE", "999999"},     {"NOM_CLI", "PEDRO"}, {"ENDERECO", "RUA B"},
        {"CIDADE", "CANOAS"},      {"UF", "RS"},         {"CEP", "92000-000"},
        {"CGC", "123.456.789-09"}, {"IE", "IE9"},        {"TELEFONE", "5130001111"}};
    for (auto [campo, valor] : esperado)
        EXPECT_EQ(pedidos->FieldByName(campo).AsString(), valor) << campo;
    // Asks the caller which of its fields holds the focus; Qt remembers this per window, so the
    // answer does not need the window to be active.
    EXPECT_EQ(chamador->focusWidget()->objectName(), "cliente");
}

// The first Enter searches and leaves the window open; the second, with the text unchanged,
// chooses the row. ROCHA is a surname, so the match is on a later part of the name.
TEST_F(ConsultasTest, QueryLookupSearchesWithATwoStepEnter) {
    abreChamador("TVenda_balcao", {"Cliente1", "LabelCliente"});
    rodaConsulta<masterdata::TConsClientes>("TConsClientes", [](masterdata::TConsClientes& t) {
        EXPECT_EQ(t.Caption(), "Consulta a Clientes - Por Segmento");
        typeKeys(t.Localizar1, "ROCHA{Enter}");
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.Lista->Atual()->RecordCount(), 1);
        typeKeys(t.Localizar1, "{Enter}");
    });
    EXPECT_EQ(texto("Cliente1"), "000003");
    EXPECT_EQ(texto("LabelCliente"), "SILVIA ROCHA");
}

// ---- pick list

TEST_F(ConsultasTest, PickListFromTheCustomerReportsFinalFieldWritesTheFinalFieldOnlyInCodeOrder) {
    // Both report fields exist, so a code written into the wrong one would show up.
    abreChamador("TSelR_Clientes", {"Edit_CodigoI", "Edit_codigoF"});
    f->TelaChamadora = QStringLiteral("RELATORIO");
    // "2" picks the final field of the pair.
    f->CampoChamador = QStringLiteral("2");
    rodaConsulta<masterdata::TConsClientes1>("TConsClientes1", [](masterdata::TConsClientes1& t) {
        EXPECT_EQ(t.Lista->Valor("CODIGO"), "000001"); // code order
        // The list is in code order here, so two steps down from 000001 reach 000003.
        typeKeys(t.Localizar1, "{Down}{Down}");
        QTest::mouseClick(t.BTOK, Qt::LeftButton);
    });
    EXPECT_EQ(texto("Edit_CodigoI"), "");
    EXPECT_EQ(texto("Edit_codigoF"), "000003");
}

// The caller's key decides the order too: "CONTAS" lists by name, while "RELATORIO" above lists by
// code. Here the key is also cleared afterwards, unlike in the product lookup.
TEST_F(ConsultasTest, PickListFromReceivablesWritesTheCustomerFieldAndClearsTheKey) {
    abreChamador("TCtas_receber", {"DBEdit_cliente"});
    f->TelaChamadora = QStringLiteral("CONTAS");
    rodaConsulta<masterdata::TConsClientes1>("TConsClientes1", [](masterdata::TConsClientes1& t) {
        EXPECT_EQ(t.Lista->Valor("NOME"), "JOAO PEREIRA"); // name order
        typeKeys(t.Localizar1, "COSTA{Enter}{Enter}");
    });
    EXPECT_EQ(texto("DBEdit_cliente"), "000002");
    EXPECT_EQ(f->TelaChamadora, "");
}

TEST_F(ConsultasTest, PickListFromANotaScreenWritesCodeAndNameAndCancelWritesNothing) {
    abreChamador("Tfvendascargas", {"wwDBLCD_cliente", "DBEdit_nomecli"});
    f->TelaChamadora = QStringLiteral("CARGAS");
    f->ClienteParaNota = true;
    rodaConsulta<masterdata::TConsClientes1>("TConsClientes1", [](masterdata::TConsClientes1& t) {
        QTest::mouseClick(t.BTCancelar, Qt::LeftButton);
    });
    EXPECT_EQ(texto("wwDBLCD_cliente"), "");
    // The flags are not set again, so this run also shows that Cancel left them fit for another
    // lookup.
    rodaConsulta<masterdata::TConsClientes1>(
        "TConsClientes1", [](masterdata::TConsClientes1& t) { QTest::mouseClick(t.BTOK, Qt::LeftButton); });
    // OK without moving takes the first row in name order, JOAO PEREIRA, although his code is the
    // last.
    EXPECT_EQ(texto("wwDBLCD_cliente"), "000004");
    EXPECT_EQ(texto("DBEdit_nomecli"), "JOAO PEREIRA");
}

// The screen depends on INSCRICAO: SILVANO COSTA has one and gets TVenda_devol, while MARIA SILVA
// has none and gets TVenda_balcao.
TEST_F(ConsultasTest, PickListFromTheCouponButtonOpensTheSaleScreenThatSuitsTheCustomer) {
    testsupport::registraTela("TVenda_devol");
    testsupport::registraTela("TVenda_balcao");
    abreChamador("TQualquer", {});
    f->ClienteParaNota = false;
    rodaConsulta<masterdata::TConsClientes1>("TConsClientes1", [](masterdata::TConsClientes1& t) {
        typeKeys(t.Localizar1, "SILVANO{Enter}{Enter}");
    });
    EXPECT_EQ(f->ClienteEscolhido, "000002");
    EXPECT_EQ(testsupport::logDeTelas().criadas, QStringList{"TVenda_devol"});
    rodaConsulta<masterdata::TConsClientes1>("TConsClientes1", [](masterdata::TConsClientes1& t) {
        typeKeys(t.Localizar1, "MARIA{Enter}{Enter}");
    });
    // The log adds up over both runs, so this checks the order and that each lookup opened exactly
    // one screen.
    EXPECT_EQ(testsupport::logDeTelas().criadas, (QStringList{"TVenda_devol", "TVenda_balcao"}));
    // The form registry outlives the test, so both names are taken out again. The checks above are
    // not fatal, so this is reached even when one fails.
    core::UnregisterForm("TVenda_devol");
    core::UnregisterForm("TVenda_balcao");
}

} // namespace
