// The register listings, opened by their menu commands and driven by keys: the range and order messages
// of each screen, and one band report of each layout (synthetic, analytic block, customers per seller,
// the town's title band, a set's items, accounts by bank, the plan indented by level) read from its pages.
#include "core/MainFormFixture.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "reports/RelCadastros.h"
#include "reports/Relatorios.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

using namespace reports;
using testsupport::ScriptedDialogs;

namespace {

// Drives the register listing screens through their menu commands and checks the pages they would
// print. SetUp replaces the print dialog and the preview with hooks, so a generated report ends up
// in `paginas`, and two counters tell which of the two steps ran. A test writes its records with
// `grava`, then calls `comando`, whose callback works on the modal screen while the menu command
// is still running. The callback presses the generate button and reads the captured pages through
// `corpo` and `naSelecao`. Records must be in the tables before the command runs, and `paginas`
// holds only the last report previewed.
class CadastrosTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        // Pins the clock, so whatever reads win::Clock during the test sees the same moment on
        // every run.
        win::Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA MODELO"));
        RegistraRelatorios();
        for (const char* m :
             {"AUTS0134", "AUTS0234", "AUTS0434", "AUTS3634", "AUS13634", "AUTS1634", "AUS10634", "AUTS0734"})
            modulo(QLatin1String(m), 1);
        // Stands in for the print dialog: returning true accepts it, so the report goes on without
        // a user, and the counter shows how often it was asked.
        report::SetPrintDialogHook([this](QPrinter&, QWidget*) {
            ++dialogos;
            return true;
        });
        // Takes the place of the preview window. The pages are copied because the report object
        // belongs to the caller, and each preview overwrites the pages of the one before.
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            ++previews;
        });
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they are removed before it is torn down; a hook left
        // behind would point at a destroyed object in the next test.
        report::SetPrintDialogHook({});
        report::SetPreviewHook({});
        MainFormFixture::TearDown();
    }

    // Appends one record through a table object of its own and posts it. Fields not listed are not
    // set, which is how the tests get customers without a town, fax or contact.
    static void grava(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> campos) {
        bde::Table t;
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }
    void clientes() {
        // Seller 000001 gets two customers and 000002 one, and the lowest customer code belongs to
        // the higher seller, so order by seller and order by customer code give different
        // listings.
        grava("ACADVEND.DB", {{"CODIGO", "000001"}, {"NOME", "RITA"}});
        grava("ACADVEND.DB", {{"CODIGO", "000002"}, {"NOME", "JOÃO"}});
        grava("ACADATIV.DB", {{"CODIGO", "000003"}, {"DESCRICAO", "COMÉRCIO"}});
        grava("ACADPRAC.DB", {{"CODIGO", "000004"}, {"NOME", "CENTRO"}});
        grava("ACADCLIE.DB", {{"CODIGO", "000010"},
                              {"NOME", "BAR DO ZÉ"},
                              {"FONE", "3333-1"},
                              {"FAX", "3333-2"},
                              {"CIDADE", "SÃO JOSÉ"},
                              {"VENDEDOR", "000002"},
                              {"CONTATO", "ZÉ"},
                              {"TIPO_ATIV", "000003"},
                              {"PRACA", "000004"},
                              {"CPF", "111.222.333-44"}});
        grava("ACADCLIE.DB", {{"CODIGO", "000020"},
                              {"NOME", "ARMAZÉM SUL"},
                              {"FONE", "4444-1"},
                              {"CIDADE", "SÃO JOSÉ DO SUL"},
                              {"VENDEDOR", "000001"}});
        // This customer has no town, which makes it the one row expected when the town is left
        // empty.
        grava("ACADCLIE.DB",
              {{"CODIGO", "000030"}, {"NOME", "CASA AZUL"}, {"FONE", "5555-1"}, {"VENDEDOR", "000001"}});
    }
    // The lines under the column captions, page after page.
    QStringList corpo(const QString& cabecalhoColunas) const {
        QStringList out;
        // Pages count from 1. With no pages the loop is skipped and the result is an empty list,
        // without a failure.
        for (int p = 1; p <= paginas.pageCount; ++p) {
            const QStringList l = paginas.lines(p);
            const int i = int(l.indexOf(cabecalhoColunas));
            // This check does not stop the function: if the captions are missing, i is -1 and
            // mid(0) adds the whole page, so the comparison in the test shows what was printed
            // instead.
            EXPECT_GE(i, 0) << "page " << p << ": " << l.join('|').toStdString();
            out << l.mid(i + 1);
        }
        return out;
    }
    // Looks at the first page only. Lines are joined with a bar, so the text has to lie within one
    // printed line to be found.
    bool naSelecao(const QString& texto) const { return paginas.lines(1).join('|').contains(texto); }

    static void clica(QRadioButton* b) {
        // Clicks near the left edge at half height, where the round mark is. The middle of a wide
        // radio button can lie outside the area that reacts to the mouse.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Replaces the content of an edit as a user would, and the final Tab leaves the field, which
    // triggers its exit check. An empty text leaves the field blank and still tabs out. Where the
    // check refuses the value, the tests expect the focus to stay or move to a named field.
    static void digita(QWidget* edit, const QString& texto) {
        edit->setFocus();
        if (auto* le = qobject_cast<QLineEdit*>(edit)) le->selectAll();
        testsupport::typeKeys(edit, QStringLiteral("{Del}") + texto + QStringLiteral("{Tab}"));
    }
    // Runs a menu command whose screen is driven by `drive` while it is shown modally.
    template <class T> void comando(const char* nome, std::function<void(T&)> drive) {
        // The callback must be registered before the command is run, because the command returns
        // only after the modal screen has closed.
        testsupport::quandoAbrirModal<T>([drive](T& t) {
            // A fatal assertion inside `drive` returns from that lambda only, so the exit button
            // below is still pressed and the modal screen does not hang the run.
            drive(t);
            QTest::mouseClick(t.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QLatin1String(nome)));
    }

    report::PageModel paginas;
    // Both start at 0 in each test, since googletest builds a new fixture object for every test.
    int previews = 0, dialogos = 0;
};

// The customer screen: entering the initial code resets both edits; a range typed after that bounds the
// synthetic kind; the analytic kind prints each customer as a block with its place, activity and seller.
// The screen shows its whole title and the order combo beside its caption.
TEST_F(CadastrosTest, CustomersSyntheticAndAnalyticBlock) {
    clientes();
    comando<TSelR_Clientes>("Rel_clientesClick", [&](TSelR_Clientes& t) {
        EXPECT_EQ(t.windowTitle(), "Relatório Cadastro de Clientes");
        EXPECT_GE(t.width(), vcl::LarguraDoTitulo(&t));
        // Searches from the combo's parent, so the label found is one that shares its container.
        const auto* ordem = t.ComboBox1->parentWidget()->findChild<QLabel*>();
        ASSERT_TRUE(ordem);
        EXPECT_EQ(ordem->text(), "Ordem");
        EXPECT_TRUE(ordem->isVisible());
        EXPECT_TRUE(t.ComboBox1->isVisible());
        EXPECT_EQ(core::T_Inicial->TelaChamadora, "RELATORIO");
        // Values unlike the defaults are planted first, so the reset can be seen. Setting them
        // from code does not enter the field.
        t.Edit_CodigoI->setText(QStringLiteral("000100"));
        t.Edit_codigoF->setText(QStringLiteral("000200"));
        // The focus has to go elsewhere first: setFocus on a widget that already has it sends no
        // focus event, and the reset hangs on entering the field.
        t.Edit_CidadeI->setFocus();
        t.Edit_CodigoI->setFocus();
        EXPECT_EQ(t.Edit_CodigoI->text(), "000001");
        EXPECT_EQ(t.Edit_codigoF->text(), "999999");
        // The first edit keeps the focus here, so the typed 10 is not wiped by another entry;
        // leaving the field pads it to 000010.
        t.Edit_CodigoI->selectAll();
        testsupport::typeKeys(t.Edit_CodigoI, QStringLiteral("{Del}10{Tab}"));
        EXPECT_EQ(t.Edit_CodigoI->text(), "000010");
        digita(t.Edit_codigoF, QStringLiteral("20"));
        EXPECT_EQ(testsupport::focusName(), "Edit_CidadeI");
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        // Customer 000030 falls outside 10 to 20. ARMAZÉM SUL has no contact, so its town follows
        // the phone directly.
        EXPECT_EQ(corpo(QStringLiteral("Código Nome Fone Contato Município")),
                  (QStringList{"000010 BAR DO ZÉ 3333-1 ZÉ SÃO JOSÉ",
                               "000020 ARMAZÉM SUL 4444-1 SÃO JOSÉ DO SUL"}));
        EXPECT_TRUE(naSelecao(QStringLiteral("Código 000010 a 000020")));
        EXPECT_TRUE(naSelecao(QStringLiteral("Ordem Código")));
        EXPECT_TRUE(paginas.find(QStringLiteral("Relatório de Clientes (Sintético)")));

        // The code range typed above still stands, because the initial code edit is not entered
        // again.
        clica(t.RadioGroup1->Buttons(1));
        t.ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        const QString tudo = paginas.lines(1).join('|');
        for (const char* texto :
             {"Código: 000020", "Nome ARMAZÉM SUL", "Vendedor RITA", "Código: 000010", "Praça CENTRO",
              "Atividade COMÉRCIO", "Vendedor JOÃO", "CPF 111.222.333-44"})
            EXPECT_TRUE(tudo.contains(QString::fromUtf8(texto))) << texto;
        // Code order would put 000010, BAR DO ZÉ, first; ARMAZÉM coming before it shows that the
        // name order was applied.
        EXPECT_LT(tudo.indexOf(QStringLiteral("ARMAZÉM")),
                  tudo.indexOf(QStringLiteral("BAR DO ZÉ"))); // by name
        EXPECT_TRUE(naSelecao(QStringLiteral("Ordem Nome")));
    });
    // One print dialog for each of the two presses of the generate button.
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(core::T_Inicial->TelaChamadora, ""); // cleared on closing
}

// Per seller: a group line with the seller's name; by town: a title band with the town typed, which
// matches whole (part of a name matches nothing, an empty town the customers without one).
TEST_F(CadastrosTest, CustomersPerSellerAndByTown) {
    clientes();
    comando<TSelR_Clientes>("Rel_clientesClick", [&](TSelR_Clientes& t) {
        clica(t.RadioGroup1->Buttons(2));
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        // Groups follow the seller code and customers follow their own code within a group, so
        // 000020 and 000030 come before 000010. Customers without a fax end at the phone.
        EXPECT_EQ(
            corpo(QStringLiteral("Código Nome Fone Fax")),
            (QStringList{"Vendedor 000001  RITA", "000020 ARMAZÉM SUL 4444-1", "000030 CASA AZUL 5555-1",
                         "Vendedor 000002  JOÃO", "000010 BAR DO ZÉ 3333-1 3333-2"}));

        clica(t.RadioGroup1->Buttons(4));
        // The last case holds quotes and an OR. Taken as plain text it names no town, so no row is
        // expected; read as part of a condition it would match customers that have a town.
        const struct {
            const char* cidade;
            QStringList linhas;
        } casos[] = {{"SÃO JOSÉ", {"000010 BAR DO ZÉ 3333-1 3333-2"}},
                     {"SÃO", {}},
                     {"", {"000030 CASA AZUL 5555-1"}},
                     {"X' OR CIDADE<>'", {}}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cidade);
            t.Edit_CidadeI->setText(QString::fromUtf8(c.cidade));
            // Clears the pages of the previous case; otherwise a report that opens no preview
            // would leave them in place and the check for zero pages would read old output.
            paginas = {};
            QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
            if (c.linhas.isEmpty()) {
                EXPECT_EQ(paginas.pageCount, 0); // an empty report: no page
                continue;
            }
            EXPECT_EQ(corpo(QStringLiteral("Código Nome Fone Fax")), c.linhas);
            EXPECT_TRUE(paginas.find(QStringLiteral("Cidade: ") + QString::fromUtf8(c.cidade)));
            EXPECT_TRUE(paginas.lines(1).join('|').contains(QStringLiteral("Ordem Código")));
        }
    });
}

// The range and order messages of the listing screens.
TEST_F(CadastrosTest, RangeMessagesOfTheListingScreens) {
    ScriptedDialogs dialogs;
    comando<TSelR_Fornec>("Fornecedores2Click", [&](TSelR_Fornec& t) {
        EXPECT_EQ(t.windowTitle(), "Relatório Cadastro de Fornecedores");
        EXPECT_EQ(t.LblFaixa->text(), "Fornecedor");
        // The answer is queued before the keys that raise the message, since the dialog opens
        // while the Tab is being handled.
        dialogs.answer(QStringLiteral("Código Inicial deve ser Numérico"), vcl::mrOk);
        digita(t.Edit_CodigoI, QStringLiteral("a"));
        EXPECT_EQ(testsupport::focusName(), "Edit_CodigoI");
        // The refused "a" is still in the field, so the backspace removes it before the 5 is
        // typed.
        testsupport::typeKeys(t.Edit_CodigoI, QStringLiteral("{Bs}5{Tab}"));
        EXPECT_EQ(t.Edit_CodigoI->text(), "000005");
        dialogs.answer(QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"), vcl::mrOk);
        // 4 lies below the initial code 5, so the message comes up and the focus stays on the
        // final code.
        digita(t.Edit_codigoF, QStringLiteral("4"));
        EXPECT_EQ(testsupport::focusName(), "Edit_codigoF");
        dialogs.answer(QStringLiteral("Codigo Inicial não pode estar em Branco"), vcl::mrOk);
        digita(t.Edit_codigoF, QString());
        EXPECT_EQ(testsupport::focusName(), "Edit_codigoF");
        digita(t.Edit_codigoF, QStringLiteral("9")); // a valid range before leaving the screen
    });
    comando<TSelR_CFOP>("Item_rel_cfopClick", [&](TSelR_CFOP& t) {
        // An empty masked edit does not return an empty string: the dots of the mask stay, with
        // spaces where the digits go.
        EXPECT_EQ(t.MEdit_I->Text(), " .  . ");
        t.MEdit_I->SetText(QStringLiteral("5.10.2"));
        t.MEdit_F->SetText(QStringLiteral("5.10.2"));
        t.MEdit_F->setFocus();
        testsupport::typeKeys(t.MEdit_F, QStringLiteral("{Tab}")); // equal codes pass
        EXPECT_EQ(testsupport::focusName(), "ComboBox1");
        t.MEdit_I->SetText(QStringLiteral("6.10.2"));
        dialogs.answer(QStringLiteral("Código Inicial deve ser Menor que Código Final"), vcl::mrOk);
        // The accepted Tab above moved on to the order combo, so the final code has to be entered
        // again for its exit check to run.
        t.MEdit_F->setFocus();
        testsupport::typeKeys(t.MEdit_F, QStringLiteral("{Tab}"));
        // On this screen a reversed range sends the focus back to the initial code, whereas the
        // supplier screen keeps it on the final one.
        EXPECT_EQ(testsupport::focusName(), "MEdit_I");
    });
    comando<TSelR_PlanoCta>("ItemR_PlanoCtasClick", [&](TSelR_PlanoCta& t) {
        EXPECT_EQ(t.MEdit_CodigoI->Text(), "0.00.000");
        EXPECT_EQ(t.MEdit_CodigoF->Text(), "9.99.999");
        t.MEdit_CodigoI->SetText(QString());
        dialogs.answer(QStringLiteral("Codigo Incial não pode estar em Branco"), vcl::mrOk);
        t.MEdit_CodigoI->setFocus();
        testsupport::typeKeys(t.MEdit_CodigoI, QStringLiteral("{Tab}"));
        // The name compared here is Edit_CodigoI, without the M of the member; on the CFOP screen
        // the name and the member are the same.
        EXPECT_EQ(testsupport::focusName(), "Edit_CodigoI");
        t.MEdit_CodigoI->SetText(QStringLiteral("2.00.000"));
        // 1.99.999 is just below 2.00.000, the smallest step that makes the range run backwards.
        t.MEdit_CodigoF->SetText(QStringLiteral("1.99.999"));
        dialogs.answer(QStringLiteral("Codigo Final deve ser maior ou igual ao Inicial"), vcl::mrOk);
        t.MEdit_CodigoF->setFocus();
        testsupport::typeKeys(t.MEdit_CodigoF, QStringLiteral("{Tab}"));
        EXPECT_EQ(testsupport::focusName(), "Edit_CodigoF");
        t.MEdit_CodigoF->SetText(QStringLiteral("2.99.999"));
        testsupport::typeKeys(t.MEdit_CodigoF, QStringLiteral("{Tab}"));
    });
    // All six queued answers were used, so every expected message did appear: three on the
    // supplier screen, one for CFOP and two for the plan of accounts.
    EXPECT_EQ(dialogs.pending(), 0);
}

// The simple screen takes its caption, range label, orders and report from the command's key; the seller
// listing shows the commission with its per cent sign.
TEST_F(CadastrosTest, SimpleRegistersByTheCommandsKey) {
    // Code and description sort in opposite ways, so BEBIDAS, 000002, comes first only when the
    // list is not in code order.
    grava("ACADGPRD.DB", {{"CODIGO", "000002"}, {"DESCRICAO", "BEBIDAS"}});
    grava("ACADGPRD.DB", {{"CODIGO", "000001"}, {"DESCRICAO", "FRIOS"}});
    comando<TSelR_Simples>("Item_rel_gprodutoClick", [&](TSelR_Simples& t) {
        EXPECT_EQ(t.windowTitle(), "Relatório Cadastro Grupo de Produtos");
        EXPECT_EQ(t.Label1->text(), "Grupo de Produtos");
        EXPECT_EQ(t.ComboBox1->itemText(1), "Descrição");
        t.ComboBox1->setCurrentIndex(1);
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(corpo(QStringLiteral("Código Descrição")), (QStringList{"000002 BEBIDAS", "000001 FRIOS"}));
        EXPECT_TRUE(naSelecao(QStringLiteral("Ordem Descrição")));
    });
    grava("ACADVEND.DB", {{"CODIGO", "000001"}, {"NOME", "RITA"}, {"FONE", "1"}, {"COMISSAO", 2.5}});
    comando<TSelR_Vendedores>("Rel_VendedorClick", [&](TSelR_Vendedores& t) {
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        // The seller has no fax, so the commission follows the phone; 2.5 prints with two decimals
        // and a comma as 2,50%.
        EXPECT_EQ(corpo(QStringLiteral("Código Nome Fone Fax Comissão")),
                  (QStringList{"000001 RITA 1 2,50%"}));
    });
}

// A standardised set prints its line and one line per item; the set without items prints none. The
// set report goes straight to the preview.
TEST_F(CadastrosTest, StandardSetsWithTheirItems) {
    grava("ACADPADR.DB", {{"CODIGO", "000001"}, {"NOME", "KIT HORTA"}});
    grava("ACADPADR.DB", {{"CODIGO", "000002"}, {"NOME", "KIT VAZIO"}});
    // All three items carry the code of the first set, which leaves KIT VAZIO without any.
    for (const auto& [produto, nome, qtd] :
         {std::tuple{"000011", "SEMENTE", 2.0}, std::tuple{"000012", "ADUBO", 1.5},
          std::tuple{"000013", "REGADOR", 1.0}})
        grava("PADRITEM.DB",
              {{"CODIGO", "000001"}, {"PRODUTO", produto}, {"NOM_PROD", nome}, {"QUANTIDADE", qtd}});
    comando<TSelR_Simples>("ItemR_PadronizClick", [&](TSelR_Simples& t) {
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(corpo(QStringLiteral("Código Nome")),
                  (QStringList{"000001 KIT HORTA", "Produto 000011 - SEMENTE Quantidade 2,000",
                               "Produto 000012 - ADUBO Quantidade 1,500",
                               "Produto 000013 - REGADOR Quantidade 1,000", "000002 KIT VAZIO"}));
    });
    // One press gives one preview and no print dialog, unlike the customer screen, which asks each
    // time.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(dialogos, 0);
}

// Bank accounts by bank: the range "1" to "10" becomes 000001 to 000010 and selects banks 001 to 010.
TEST_F(CadastrosTest, BankAccountsGroupedByBank) {
    grava("ACADBANC.DB", {{"CODIGO", "001"}, {"NOME", "BANCO UM"}});
    grava("ACADBANC.DB", {{"CODIGO", "010"}, {"NOME", "BANCO DEZ"}});
    // The accounts are written out of order and bank 011 sits just past the end of the range, so
    // both the sorting and the upper bound are tested.
    const std::tuple<const char*, const char*, const char*, const char*> contas[] = {
        {"010", "0200", "55-1", "LOJA"},
        {"001", "0100", "11-1", "LOJA"},
        {"001", "0100", "11-2", "SÓCIO"},
        {"011", "0300", "77-7", "FORA"}};
    for (const auto& [banco, agencia, conta, nome] : contas)
        grava("ACADCTAC.DB",
              {{"BANCO", banco}, {"AGENCIA", agencia}, {"CTA_CORR", conta}, {"NOME_COR", nome}});
    comando<TSelR_Simples>("Item_Rel_CtaCorrenteClick", [&](TSelR_Simples& t) {
        EXPECT_EQ(t.ComboBox1->count(), 1);
        digita(t.Edit_CodigoI, QStringLiteral("1"));
        digita(t.Edit_codigoF, QStringLiteral("10"));
        // Bank codes have three digits but the edits pad to six. Compared as plain text, "001"
        // would sort after "000010" and no bank would be selected, so the bounds have to be
        // matched to the shorter codes.
        EXPECT_EQ(t.Edit_codigoF->text(), "000010");
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        EXPECT_EQ(corpo(QStringLiteral("Agência Cta.Corrente Correntista")),
                  (QStringList{"Banco: BANCO UM - 001", "0100 11-1 LOJA", "0100 11-2 SÓCIO",
                               "Banco: BANCO DEZ - 010", "0200 55-1 LOJA"}));
        EXPECT_TRUE(naSelecao(QStringLiteral("Banco 000001 a 000010")));
        EXPECT_TRUE(naSelecao(QStringLiteral("Ordem Banco")));
    });
}

// The plan of accounts: 1.00.000 at 4, 1.01.000 at 30, 1.01.001 at 60 and 1.00.001 at 30.
TEST_F(CadastrosTest, PlanOfAccountsIndentedByLevel) {
    // Each code is paired with its expected left position, which grows with the number of non-zero
    // groups after the first: none gives 4, one gives 30 (1.00.001 and 1.01.000 alike), two give
    // 60.
    const std::pair<const char*, double> contas[] = {
        {"1.00.000", 4}, {"1.00.001", 30}, {"1.01.000", 30}, {"1.01.001", 60}};
    for (const auto& [codigo, recuo] : contas)
        grava("PLANOCTA.DB", {{"CODIGO", codigo}, {"NOME", "CONTA"}, {"DEB_CRE", "Débito"}});
    comando<TSelR_PlanoCta>("ItemR_PlanoCtasClick", [&](TSelR_PlanoCta& t) {
        QTest::mouseClick(t.BBtn_gerar, Qt::LeftButton);
        for (const auto& [codigo, recuo] : contas) {
            const report::PrintedItem* item = paginas.find(QLatin1String(codigo));
            ASSERT_TRUE(item) << codigo;
            // Positions are measured from the account 1.00.000, whose own indent of 4 is added
            // back, so the page margin drops out. An item 26 to the right of it gives 26 + 4 = 30.
            EXPECT_NEAR(item->rect.left() - paginas.find(QStringLiteral("1.00.000"))->rect.left() + 4, recuo,
                        0.01)
                << codigo;
        }
        // The range was not touched, so the report shows the bounds the screen opens with.
        EXPECT_TRUE(naSelecao(QStringLiteral("Código 0.00.000 a")));
        EXPECT_TRUE(naSelecao(QStringLiteral("9.99.999")));
    });
}

} // namespace
