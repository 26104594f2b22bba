// The customer pick of the coupon and the financial check: the search, the warnings of a restricted
// customer and the release by password, as an operator goes through them.
#include "core/AdministracaoFixture.h"
#include "core/VerSenha.h"
#include "counter/BuscarClientes.h"
#include "counter/ConsultaClientesFinanceiro.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBGrid.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::typeKeys;

namespace {

// Drives the customer pick through real key presses and clicks, then checks the flags and totals
// it leaves behind. SetUp fills the register, and `titulo` and `complemento` add the debts and
// indicators that decide which warnings appear. `escolhe` opens the pick, hands the check dialog
// to the test's callback and keeps the pick's totals. Since the dialogs are modal, message answers
// and dialog handlers must be set up before the action that opens them. The outcome is read from
// the shared form `f`, chiefly `SelecaoConfirmada`.
class ClienteFinanceiroTest : public testsupport::AdministracaoFixture {
protected:
    void SetUp() override {
        AdministracaoFixture::SetUp();
        // Due dates in the tests are relative to this fixed day: a title due on 10/03/2024 is
        // overdue, one due on 15/03/2024 is not.
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        cliente("000001", "JOSE DA SILVA");
        cliente("000002", "MARIA DE SOUZA");
        cliente("000003", "MARIO LIMA");
        cliente("000004", "ANA PAULA");
        usuario("GERAL", 5, "7788");
        f->BuscaDoCupom = true;
        // Starts false, so a true value after a pick can only come from the pick itself.
        f->SelecaoConfirmada = false;
    }
    void TearDown() override {
        // The clock is shared by the whole program, so without this the fixed date would carry
        // over into later tests.
        win::Clock::resetOffset();
        AdministracaoFixture::TearDown();
    }
    void cliente(const QString& codigo, const QString& nome) {
        linha(f->Clientes, {{"CODIGO", codigo}, {"NOME", nome}, {"CIDADE", "LAGES"}});
    }
    // Adds a wholly unpaid title, with the balance equal to the value. The control number comes
    // from a counter, so the first title of a test gets 901, the next 902, and none repeat.
    void titulo(const QString& cliente, const QString& doc, const QDate& vencto, double saldo,
                const QString& hist = {}) {
        linha(f->tbl_ctareceb, {{"CONTROLE", 900 + ++m_titulos},
                                {"DOCUMENTO", doc},
                                {"COD_CLIENTE", cliente},
                                {"VENCTO", vencto},
                                {"VALOR", saldo},
                                {"VL_SALDO", saldo},
                                {"HIST_BANCO", hist}});
    }
    void complemento(const QString& codigo, const QVariantMap& indicadores) {
        counter::DeclaraComplementos();
        bde::Table t;
        t.SetTableName("Complementos.DB");
        // The map is copied because the parameter is const and the customer code has to be added
        // to it.
        QVariantMap campos = indicadores;
        campos["Codigo"] = codigo;
        linha(&t, campos);
    }

    // Runs the pick: types `busca` and Enter, then `naConsulta` on the check dialog.
    void escolhe(const QString& busca, std::function<void(counter::TConsulta_Clientes&)> naConsulta) {
        auto* pick = new counter::TFBuscaCliente(f.get());
        // Both handlers are in place before they are needed: this one before ShowModal blocks, the
        // inner one before Enter opens the check dialog on top of the pick.
        quandoAbrir<counter::TFBuscaCliente>([&](counter::TFBuscaCliente& d) {
            quandoAbrir<counter::TConsulta_Clientes>(naConsulta);
            typeKeys(d.Localizar1, busca + "{Enter}");
        });
        pick->ShowModal();
        // The totals are members of the pick, so they are copied before it is deleted.
        m_vencido = pick->TotalVencido;
        m_aVencer = pick->TotalAVencer;
        delete pick;
    }
    // Gives one "month count total" text per summary row, such as "03/2024 2 55,5". The month is
    // held in the column named CIDADE.
    QStringList resumo(counter::TConsulta_Clientes& c) {
        QStringList out;
        for (c.RelGrupos->First(); !c.RelGrupos->Eof(); c.RelGrupos->Next())
            out << c.RelGrupos->FieldByName("CIDADE").AsString() + " " +
                       c.RelGrupos->FieldByName("QTDE").AsString() + " " +
                       c.RelGrupos->FieldByName("TOTAL").AsString();
        return out;
    }

    testsupport::ScriptedDialogs dialogs;
    rtl::Currency m_vencido, m_aVencer;
    int m_titulos = 0;
};

// Overdue titles and a returned cheque: both warnings, then the release question once. A wrong
// password keeps the dialog open; the release user's password selects the customer.
TEST_F(ClienteFinanceiroTest, VencidosEChequeDevolvidoPedemSenhaDeLiberacao) {
    complemento("000002", {{"IND4", "True"}});
    // Overdue is 50,00 + 25,50 = 75,50. Still to fall due is 30,00 + 30,00 = 60,00, which includes
    // the title due today.
    titulo("000002", "10/1", QDate(2024, 2, 10), 50.0);
    titulo("000002", "10/2", QDate(2024, 3, 10), 25.5);
    titulo("000002", "10/3", QDate(2024, 3, 15), 30.0); // due today: not yet overdue
    titulo("000002", "10/4", QDate(2024, 4, 10), 30.0);
    titulo("000002", "11/1", QDate(2024, 1, 10), 99.0, "CARTAO"); // card titles are not debts here
    // Belongs to another customer, so it must not enter the sums.
    titulo("000001", "12/1", QDate(2024, 1, 10), 70.0);

    // The two warnings and the question are queued twice because each click on BitBtn3 goes
    // through them again. The refused password comes between the two rounds.
    dialogs.answer("ATENÇÃO: Cliente com Títulos Vencidos!\rR$ 75,50", vcl::mrOk)
        .answer("ATENÇÃO: Cliente com Cheque Devolvido!", vcl::mrOk)
        .answer("Deseja Efetuar Venda para o Cliente?", vcl::mrYes)
        .answer("Senha Inválida!", vcl::mrOk)
        .answer("ATENÇÃO: Cliente com Títulos Vencidos!\rR$ 75,50", vcl::mrOk)
        .answer("ATENÇÃO: Cliente com Cheque Devolvido!", vcl::mrOk)
        .answer("Deseja Efetuar Venda para o Cliente?", vcl::mrYes);
    // Both MARIA and MARIO begin with "mar"; Enter takes the first, customer 000002.
    escolhe("mar", [&](counter::TConsulta_Clientes& c) {
        EXPECT_EQ(f->wwtbl_clientes->FieldByName("CODIGO").AsString(), "000002");
        EXPECT_EQ(c.lbl_vencidos->text(), "75,50");
        EXPECT_EQ(c.lbl_avencer->text(), "60,00");
        EXPECT_TRUE(c.IND4->isChecked());
        EXPECT_FALSE(c.IND5->isChecked());
        // The summary groups by month of the due date, overdue or not: March joins 25,50 and 30,00
        // into 55,5. January is absent because its only title for this customer is a card one.
        EXPECT_EQ(resumo(c), (QStringList{"02/2024 1 50", "03/2024 2 55,5", "04/2024 1 30"}));
        EXPECT_EQ(c.RelGrupos->FieldByName("CIDADE").AsString(), "04/2024") << "the last month is selected";
        EXPECT_TRUE(c.BitBtn3->isVisible());
        quandoAbrir<core::TVerificaSenha>([](core::TVerificaSenha& s) { typeKeys(s.Edit1, "1234{Enter}"); });
        QTest::mouseClick(c.BitBtn3, Qt::LeftButton);
        EXPECT_TRUE(c.isVisible()) << "a wrong password leaves the dialog open";
        EXPECT_FALSE(f->SelecaoConfirmada);
        // 7788 is the password given to the user GERAL in SetUp.
        quandoAbrir<core::TVerificaSenha>([](core::TVerificaSenha& s) { typeKeys(s.Edit1, "7788{Enter}"); });
        QTest::mouseClick(c.BitBtn3, Qt::LeftButton);
    });
    EXPECT_TRUE(f->SelecaoConfirmada);
    EXPECT_EQ(m_vencido, rtl::Currency::fromDouble(75.5));
    EXPECT_EQ(m_aVencer, rtl::Currency::fromUnits(60));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Warnings that do not restrict, an SPC entry suppressed by IND9, and the operator declining a
// restricted customer.
TEST_F(ClienteFinanceiroTest, AvisosQueNaoRestringemESpcSuprimido) {
    // Only two messages are queued for these indicators, with no release question, so a single
    // click confirms the customer without a password.
    complemento("000001", {{"IND1", "True"}, {"IND3", "True"}, {"IND5", "True"}, {"IND9", "True"}});
    complemento("000003", {{"IND6", "True"}, {"IND7", "True"}});
    dialogs.answer("ATENÇÃO: Não Receber Cheques do Cliente!", vcl::mrOk)
        .answer("ATENÇÃO: Vendas Somente com Cheque para o Cliente!", vcl::mrOk);
    escolhe("JOSE", [](counter::TConsulta_Clientes& c) { QTest::mouseClick(c.BitBtn3, Qt::LeftButton); });
    EXPECT_TRUE(f->SelecaoConfirmada);

    // SelecaoConfirmada is still true from the first pick, so the false expected below also shows
    // that the second pick clears it.
    dialogs.answer("ATENÇÃO: Cliente Registrado no SERASA!", vcl::mrOk)
        .answer("ATENÇÃO: Cliente Registrado no Em Outras Centrais!", vcl::mrOk)
        .answer("Deseja Efetuar Venda para o Cliente?", vcl::mrNo);
    escolhe("MARIO", [](counter::TConsulta_Clientes& c) { QTest::mouseClick(c.BitBtn3, Qt::LeftButton); });
    EXPECT_FALSE(f->SelecaoConfirmada);
    EXPECT_EQ(dialogs.pending(), 0);
}

// The search limits the list to the names that begin with the text, whatever its case; arrows move the
// list; "Venda  A Vista" shows only with the marker file in a coupon pick.
TEST_F(ClienteFinanceiroTest, BuscaLimitaAListaEVendaAVista) {
    // The same pick object is shown twice. The marker file is created in between, so the button's
    // visibility has to be decided at each showing, not at creation.
    auto* pick = new counter::TFBuscaCliente(f.get());
    quandoAbrir<counter::TFBuscaCliente>([&](counter::TFBuscaCliente& d) {
        EXPECT_FALSE(d.BitBtn2->isVisible());
        typeKeys(d.Localizar1, "ma");
        EXPECT_EQ(d.Localizar1->text(), "MA");
        bde::Table* t = f->wwtbl_clientes;
        EXPECT_EQ(t->RecordCount(), 2);
        EXPECT_EQ(t->FieldByName("NOME").AsString(), "MARIA DE SOUZA");
        typeKeys(d.Localizar1, "{Down}");
        EXPECT_EQ(t->FieldByName("NOME").AsString(), "MARIO LIMA");
        // Up returns to MARIA, and the two backspaces empty the search text, which brings all four
        // customers back.
        typeKeys(d.Localizar1, "{Up}{Bs}{Bs}");
        EXPECT_EQ(t->RecordCount(), 4);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    pick->ShowModal();
    EXPECT_FALSE(f->SelecaoConfirmada);

    // An empty file is enough, as only its existence matters. It must exist before the second
    // ShowModal.
    QFile marcador(win::mapPath("c:\\Sistema\\CupomCliente.qv"));
    ASSERT_TRUE(marcador.open(QIODevice::WriteOnly));
    marcador.close();
    quandoAbrir<counter::TFBuscaCliente>([&](counter::TFBuscaCliente& d) {
        EXPECT_TRUE(d.BitBtn2->isVisible());
        // This sale needs no customer: the button confirms the selection directly, with no check
        // dialog handled here.
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    });
    pick->ShowModal();
    EXPECT_TRUE(f->VendaAVista);
    EXPECT_TRUE(f->SelecaoConfirmada);
    delete pick;
}

} // namespace
