// The system adjustments screen changing the main form, the change log viewer with its release codes,
// the release codes themselves, and the birthday list after the login.
#include "AdministracaoFixture.h"
#include "core/Acesso.h"
#include "core/Liberacao.h"
#include "core/TelaLog.h"
#include "core/TelaMostraNiver.h"
#include "core/U_AjusteSist.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/win/Clock.h"
#include "platform/win/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace core;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Every test prepares its data and scripted answers first, then registers a quandoAbrir lambda,
// and only then runs the command that opens the screen. The screen is modal, so the lambda acts
// while the command is still running, and the checks after the command see the state left once the
// screen has closed.
class AjustesLogTest : public testsupport::AdministracaoFixture {
protected:
    // Answers must be queued before the action that raises the message. A final pending() of 0
    // proves that each expected message really appeared.
    testsupport::ScriptedDialogs dialogs;
    void TearDown() override {
        // The simulated clock outlives the test object, so a day set here would leak into later
        // tests if it were not reset.
        win::Clock::resetOffset();
        AdministracaoFixture::TearDown();
    }
    static void escolhe(QComboBox* c, const QString& texto) {
        c->setCurrentIndex(c->findText(texto));
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to make handlers of a user's choice run.
        emit c->activated(c->currentIndex());
    }
};

// The adjustments are written into the row the screen shows; closing applies the caption and the
// edition's menu at once ("Cupom Quilta" with its panel, "Grupo Lirna" without it).
TEST_F(AjustesLogTest, AdjustmentsChangeTheMainFormsCaptionAndMenus) {
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", "MERCADO BOM PRECO");
    // One answer serves both visits to the screen: the nine letters typed in the first are one
    // short of ten and raise the message, while the emptied field in the second must raise none.
    dialogs.answer("Deve ser Digitado 10 Letras para Fazer o Calculo...", vcl::mrOk);
    quandoAbrir<TF_AjusteSist>([&](TF_AjusteSist& t) {
        EXPECT_EQ(t.Caption(), "Ajustes do Sistema");
        EXPECT_EQ(f->T_AjusteSist->State(), bde::DataSetState::Browse);
        auto* mapa = qobject_cast<vcl::TDBRadioGroup*>(t.Controle("Mapa"));
        ASSERT_NE(mapa, nullptr);
        EXPECT_EQ(mapa->title(), "Mapa?");
        QTest::mouseClick(mapa->Buttons(0), Qt::LeftButton);
        escolhe(t.Versoes, "Cupom Quilta");
        // The field needs the focus first, because it is the Tab leaving it that sets off the
        // length check.
        t.LetrasCusto->setFocus();
        typeKeys(t.LetrasCusto, "ABCDEFGHI{Tab}");
        QTest::mouseClick(t.BtnOK, Qt::LeftButton);
    });
    f->Comando("AjustesdoSIstema1Click");
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(f->Caption(), "Sistema de Valdora - MERCADO BOM PRECO");
    EXPECT_EQ(f->MenuAtual(), f->CupomQuilta);
    EXPECT_TRUE(f->PanelQuilta->isVisibleTo(f.get()));
    EXPECT_EQ(f->T_AjusteSist->State(), bde::DataSetState::Browse);
    // A second table object reads the stored row, so the checks do not depend on the record held
    // by the main form's own table.
    bde::Table outra;
    outra.SetTableName("AjusteSist.db");
    outra.Open();
    EXPECT_EQ(outra.FieldByName("Versoes").AsString(), "Cupom Quilta");
    EXPECT_EQ(outra.FieldByName("LetrasCusto").AsString(), "ABCDEFGHI") << "the short text stays";
    EXPECT_TRUE(outra.FieldByName("Mapa").AsBoolean());

    // A null company name must leave the caption ending right after its dash, with no text left
    // over from the first visit.
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QVariant());
    quandoAbrir<TF_AjusteSist>([&](TF_AjusteSist& t) {
        escolhe(t.Versoes, "Grupo Lirna");
        t.LetrasCusto->setFocus();
        t.LetrasCusto->selectAll();
        typeKeys(t.LetrasCusto, "{Del}{Tab}"); // empty: no message
        // Closed without the OK button this time: the new edition must be applied all the same.
        t.Close();
    });
    f->Comando("AjustesdoSistema2Click");
    EXPECT_EQ(f->Caption(), "Sistema de Valdora - ");
    EXPECT_EQ(f->MenuAtual(), f->Lirna);
    EXPECT_FALSE(f->PanelQuilta->isVisibleTo(f.get()));
    EXPECT_EQ(dialogs.pending(), 0);
}

// "C/ Medidas" and "S/ Medidas" rewrite only the first "Descrição do Produto" row of the nota layouts.
TEST_F(AjustesLogTest, ProductDescriptionButtonsRewriteTheFirstLayoutRowOnly) {
    bde::Table itens;
    itens.SetTableName("Notaitem.db");
    itens.Open();
    // Both rows carry the same description and differ only in the nota's name, so a rewrite of
    // every match would show up in NOTA2.
    for (const char* nota : {"NOTA1", "NOTA2"})
        linha(&itens, {{"NOME_NOTA", nota},
                       {"CHAVE", "DESCR"},
                       {"DESCRICAO", "Descrição do Produto"},
                       {"TABELA", "PRODUTO"},
                       {"CAMPO", "NOME"}});
    quandoAbrir<TF_AjusteSist>([](TF_AjusteSist& t) {
        QTest::mouseClick(t.BtnComMedidas, Qt::LeftButton);
        QTest::mouseClick(t.BtnOK, Qt::LeftButton);
    });
    f->Comando("AjustesdoSIstema1Click");
    // The table was opened before the screen changed the row, so it is refreshed before being read
    // again.
    itens.Refresh();
    QStringList visto;
    for (itens.First(); !itens.Eof(); itens.Next())
        visto << itens.FieldByName("NOME_NOTA").AsString() + ":" + itens.FieldByName("TABELA").AsString() +
                     "." + itens.FieldByName("CAMPO").AsString();
    EXPECT_EQ(visto, (QStringList{"NOTA1:ITEMS.DESPROD", "NOTA2:PRODUTO.NOME"}));
}

// The log opens on the newest change by day and time (not by code); the release panels pad their codes
// to six characters and give the day's code, which the core's check accepts.
TEST_F(AjustesLogTest, LogViewerOpensOnTheNewestRowAndReleasePanelsPadCodes) {
    win::Settings::setValue("Acesso/UsuariosPrivilegiados", "ANA");
    // The day is fixed because the release code depends on it; the checks after the screen closes
    // pass this same date.
    win::Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    linha(f->Log,
          {{"CODIGO", 1}, {"DATA", QDate(2024, 3, 5)}, {"HORA", "08:00:00"}, {"DESCRICAO", "hoje cedo"}});
    linha(f->Log,
          {{"CODIGO", 2}, {"DATA", QDate(2024, 3, 5)}, {"HORA", "17:30:00"}, {"DESCRICAO", "hoje tarde"}});
    // This row has the highest code and the latest hour but belongs to the day before, so ordering
    // by code or by hour alone would open on it instead of on "hoje tarde".
    linha(f->Log, {{"CODIGO", 3}, {"DATA", QDate(2024, 3, 4)}, {"HORA", "23:59:00"}, {"DESCRICAO", "ontem"}});
    QString codigo;
    quandoAbrir<TFLog>([&](TFLog& t) {
        EXPECT_EQ(t.Caption(), "Log do Sistema");
        EXPECT_EQ(f->Log->FieldByName("DESCRICAO").AsString(), "hoje tarde");
        ASSERT_TRUE(t.PanelEstoque->isVisible());
        t.CodProduto->setFocus();
        typeKeys(t.CodProduto, "12{Enter}");
        EXPECT_EQ(t.CodProduto->text(), "000012");
        t.CodProduto->setText("");
        t.CodProduto->setFocus();
        // Seven characters already exceed the padding width, and the code must be neither cut nor
        // changed.
        typeKeys(t.CodProduto, "1234567{Tab}");
        EXPECT_EQ(t.CodProduto->text(), "1234567");
        t.CodProduto->setFocus();
        typeKeys(t.CodProduto, "{Tab}");
        // Leaving with Tab pads just as Enter does: "34" becomes "000034", the product the code
        // below is made for.
        t.CodProduto->setText("34");
        t.CodProduto->setFocus();
        typeKeys(t.CodProduto, "{Tab}");
        EXPECT_EQ(t.CodProduto->text(), "000034");
        // The message holds a code not known beforehand, so any text is accepted here and the code
        // is read back from the last dialog shown.
        dialogs.answer(vcl::mrOk);
        QTest::mouseClick(t.BtnSenhaEstoque, Qt::LeftButton);
        codigo = dialogs.shown().last().text;

        t.CodGrupo->setFocus();
        typeKeys(t.CodGrupo, "{Enter}");
        EXPECT_EQ(t.CodGrupo->text(), "000000") << "an empty code becomes six zeros";
        typeKeys(t.Desc, "1x");
        // A percentage or price that is no number ends in a message, and the screen stays usable:
        // the next click still closes it.
        dialogs.answer("'1x' is not a valid floating point value.", vcl::mrOk);
        QTest::mouseClick(t.BtnSenhaPreco, Qt::LeftButton);
        QTest::mouseClick(t.findChild<QWidget*>("Voltar"), Qt::LeftButton);
    });
    f->Comando("SpeedButton28Click");
    ASSERT_TRUE(codigo.startsWith("Senha do Dia: "));
    // The prefix "Senha do Dia: " is 14 characters long, so the rest is the code alone.
    const QString senha = codigo.mid(14);
    EXPECT_EQ(senha.size(), 10);
    EXPECT_TRUE(ConfereLiberacao("ESTOQUE", {"000034"}, senha, QDate(2024, 3, 5)));
    // This check and the next change one input each, first the day and then the product, and
    // either change must void the code.
    EXPECT_FALSE(ConfereLiberacao("ESTOQUE", {"000034"}, senha, QDate(2024, 3, 6)));
    EXPECT_FALSE(ConfereLiberacao("ESTOQUE", {"000035"}, senha, QDate(2024, 3, 5)));
    EXPECT_EQ(dialogs.pending(), 0);
}

// Release codes: the same inputs on the same day give the same code; any change of kind, day or data
// gives another; the key is made once and kept; a damaged key is reported and never replaced.
TEST_F(AjustesLogTest, ReleaseCodesAreKeyedAndTheKeyIsKeptOrReported) {
    EXPECT_EQ(win::Settings::value("Liberacao/Segredo").toString(), "");
    const QDate dia(2024, 3, 5);
    // Asking for the first code is what creates the key, so the setting is read only afterwards;
    // the second request must then reuse it.
    const QString a = SenhaLiberacao("PRECO", {"000001", "10,00"}, dia);
    const QString chave = win::Settings::value("Liberacao/Segredo").toString();
    EXPECT_FALSE(chave.isEmpty());
    EXPECT_EQ(SenhaLiberacao("PRECO", {"000001", "10,00"}, dia), a);
    EXPECT_EQ(win::Settings::value("Liberacao/Segredo").toString(), chave);
    // The second variant moves a digit between the fields: "000001" + "10,00" and "0000011" +
    // "0,00" both join to "00000110,00", so the code must also depend on where each field ends.
    for (const QString& outra : {SenhaLiberacao("PRECO", {"000001", "10,01"}, dia),
                                 SenhaLiberacao("PRECO", {"0000011", "0,00"}, dia),
                                 SenhaLiberacao("ESTOQUE", {"000001", "10,00"}, dia),
                                 SenhaLiberacao("PRECO", {"000001", "10,00"}, dia.addDays(1))})
        EXPECT_NE(outra, a);
    EXPECT_TRUE(ConfereLiberacao("PRECO", {"000001", "10,00"}, a, dia));
    EXPECT_FALSE(ConfereLiberacao("PRECO", {"000001", "10,00"}, QString(), dia));

    // Another installation's key gives other codes.
    win::Settings::remove("Liberacao/Segredo");
    GaranteSegredoLiberacao();
    EXPECT_NE(SenhaLiberacao("PRECO", {"000001", "10,00"}, dia), a);

    // Replacing a damaged key silently would change every later code, so both calls must throw and
    // leave the stored text as it was.
    win::Settings::setValue("Liberacao/Segredo", "estragado");
    EXPECT_THROW(SenhaLiberacao("PRECO", {"000001"}, dia), core::Exception);
    EXPECT_THROW(GaranteSegredoLiberacao(), core::Exception);
    EXPECT_EQ(win::Settings::value("Liberacao/Segredo").toString(), "estragado");
}

// After the login on "Máquina 02" the day's list shows, by name, with each customer's telephones; a
// customer without a telephone, or deleted since, shows empty cells.
TEST_F(AjustesLogTest, BirthdayListAfterLoginOnWorkstation02ShowsTelephones) {
    // The ages follow from this date: 2024 - 1980 = 44 for ALICE, 34 for BRUNO and 24 for CARLA.
    win::Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    maquina("Máquina 02");
    bde::Table* c = f->wwtbl_clientes;
    // BRUNO is added before ALICE, so a list in order of entry would fail the final comparison.
    linha(c, {{"CODIGO", "000002"},
              {"NOME", "BRUNO"},
              {"DATA_NASC", "05/03/1990"},
              {"FONE", "3222-1111"},
              {"CELULAR", "99999-0000"}});
    linha(c, {{"CODIGO", "000001"}, {"NOME", "ALICE"}, {"DATA_NASC", "05/03/1980"}});
    // CARLA has a telephone, so her empty cell at the end can only come from the deletion.
    linha(c, {{"CODIGO", "000003"}, {"NOME", "CARLA"}, {"DATA_NASC", "05/03/2000"}, {"FONE", "1"}});
    // Born one day later in the year, DANI must stay off the list.
    linha(c, {{"CODIGO", "000004"}, {"NOME", "DANI"}, {"DATA_NASC", "06/03/2000"}});
    dialogs.answer("Deseja Verificar Aniversariantes do Dia ?", vcl::mrYes);
    QStringList linhas;
    quandoAbrir<TMostraNiver>([&](TMostraNiver& t) {
        EXPECT_EQ(t.Caption(), "Aniversariantes do Dia");
        // CARLA is deleted while the list shows.
        c->Locate("CODIGO", {"000003"});
        // The list is already built, so CARLA keeps her name and age there, while her telephone
        // can no longer be found among the customers.
        c->Delete();
        const auto& colunas = t.wwDBGrid1->Columns();
        QStringList titulos;
        for (const auto& col : colunas)
            titulos << col.Title;
        EXPECT_EQ(titulos, (QStringList{"Código", "Nome", "Data Aniver.", "Idade", "Telefone", "Celular"}));
        bde::Table* n = f->Niver;
        for (n->First(); !n->Eof(); n->Next())
            linhas << QStringList{n->FieldByName("NOME").AsString(), n->FieldByName("ANOS").AsString(),
                                  n->FieldByName("NewFone").AsString(),
                                  n->FieldByName("NewCelular").AsString()}
                          .join("|");
        t.Close();
    });
    // The offer is called directly, without a login, and returns after the list screen closes,
    // when the lambda has filled the lines compared below.
    OfereceAniversariantes(*f);
    EXPECT_EQ(linhas, (QStringList{"ALICE|44||", "BRUNO|34|3222-1111|99999-0000", "CARLA|24||"}));
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace
