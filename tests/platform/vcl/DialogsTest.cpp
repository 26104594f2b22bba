#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Traducoes.h"

#include "support/FormDriver.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace vcl;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Valdora")); }
};

// The scripted Yes or No reaches the caller, and the script keeps each text and caption shown.
TEST_F(Dialogs, ScriptedAnswersReachTheCallerAndTextsAreRecorded) {
    testsupport::ScriptedDialogs script;
    script.answer(QStringLiteral("Confirma Exclusão do Produto ?"), mrYes).answer(mrNo).answer(mrOk);
    EXPECT_EQ(
        MessageDlg(QStringLiteral("Confirma Exclusão do Produto ?"), MsgDlgType::mtConfirmation, mbYesNo),
        mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Confirma Gravação ?"), MsgDlgType::mtWarning, mbYesNo), mrNo);
    ShowMessage(QStringLiteral("Data Inválida"));
    EXPECT_EQ(script.texts(),
              (QStringList{QStringLiteral("Confirma Exclusão do Produto ?"),
                           QStringLiteral("Confirma Gravação ?"), QStringLiteral("Data Inválida")}));
    EXPECT_EQ(script.captions(), QStringList(3, QStringLiteral("Valdora")));
    EXPECT_EQ(script.shown()[1].type, MsgDlgType::mtWarning);
    EXPECT_EQ(script.shown()[2].buttons, int(mbOK));
}

// MessageBox flags choose the buttons and the icon; its own caption is kept, an empty one is the
// application title; the results come back as IDYES/IDNO/IDOK/IDCANCEL.
TEST_F(Dialogs, MessageBoxFlagsAndResults) {
    testsupport::ScriptedDialogs script;
    script.answer(mrYes).answer(mrNo).answer(mrCancel).answer(mrOk);
    EXPECT_EQ(MessageBox(QStringLiteral("a"), QStringLiteral("Erro"), MB_YESNO | MB_ICONERROR), IDYES);
    EXPECT_EQ(MessageBox(QStringLiteral("b"), QString(), MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(QStringLiteral("c"), QString(), MB_OKCANCEL | MB_ICONWARNING), IDCANCEL);
    EXPECT_EQ(MessageBox(QStringLiteral("d"), QString(), MB_OK | MB_ICONINFORMATION), IDOK);
    const auto& shown = script.shown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Erro"));
    EXPECT_EQ(shown[0].type, MsgDlgType::mtError);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Valdora"));
    EXPECT_EQ(shown[1].type, MsgDlgType::mtConfirmation);
    EXPECT_EQ(shown[2].buttons, mbOKCancel);
    EXPECT_EQ(shown[2].type, MsgDlgType::mtWarning);
    EXPECT_EQ(shown[3].buttons, int(mbOK));
    EXPECT_EQ(shown[3].type, MsgDlgType::mtInformation);
}

// Cancel on an input box hands back the proposed text; InputQuery leaves the value alone on Cancel.
TEST_F(Dialogs, InputBoxCancelReturnsTheProposedText) {
    testsupport::ScriptedDialogs script;
    script.input(QStringLiteral("123"), QStringLiteral("Entre com o Número do Pedido a ser Importado:"))
        .cancelInput()
        .cancelInput()
        .input(QStringLiteral("segredo"));
    EXPECT_EQ(InputBox(QStringLiteral("Pedido a Importar"),
                       QStringLiteral("Entre com o Número do Pedido a ser Importado:"), QStringLiteral("0")),
              QStringLiteral("123"));
    EXPECT_EQ(InputBox(QStringLiteral("Item a Cancelar."), QStringLiteral("Item:"), QStringLiteral("7")),
              QStringLiteral("7"));
    QString value = QStringLiteral("antes");
    EXPECT_FALSE(
        InputQuery(QStringLiteral("Senha para Liberação"), QStringLiteral("Digite a Senha:"), value));
    EXPECT_EQ(value, QStringLiteral("antes"));
    EXPECT_TRUE(InputQuery(QStringLiteral("Senha para Liberação"), QStringLiteral("Digite a Senha:"), value));
    EXPECT_EQ(value, QStringLiteral("segredo"));
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("Pedido a Importar"));
    EXPECT_EQ(script.shown()[0].value, QStringLiteral("0"));
}

// A box the script did not expect, a different text, an answer the box does not offer and an answer never
// asked for are each reported, and the box gets its escape answer so the code under test goes on.
TEST_F(Dialogs, ScriptReportsEveryMismatch) {
    QStringList failures;
    {
        DialogScript script([&](const QString& m) { failures << m; });
        EXPECT_EQ(MessageDlg(QStringLiteral("Confirma ?"), MsgDlgType::mtConfirmation, mbYesNo), mrNo);
        script.answer(QStringLiteral("Outro texto"), mrYes);
        EXPECT_EQ(MessageDlg(QStringLiteral("Confirma ?"), MsgDlgType::mtConfirmation, mbYesNo), mrNo);
        script.answer(mrYes);
        EXPECT_EQ(MessageDlg(QStringLiteral("Aviso"), MsgDlgType::mtWarning, mbOK), mrOk);
        script.answer(mrYes);
        EXPECT_EQ(InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("d")),
                  QStringLiteral("d"));
        script.answer(mrOk);
    }
    ASSERT_EQ(failures.size(), 5);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("unexpected box: \"Confirma ?\"")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("Outro texto")));
    EXPECT_TRUE(failures[2].contains(QStringLiteral("not a button")));
    EXPECT_TRUE(failures[3].contains(QStringLiteral("input box")));
    EXPECT_TRUE(failures[4].contains(QStringLiteral("never asked for")));
}

// The script is removed when it goes out of scope, and the one before it answers again.
TEST_F(Dialogs, ScriptsNestAndRestore) {
    testsupport::ScriptedDialogs outer;
    outer.answer(mrYes);
    {
        testsupport::ScriptedDialogs inner;
        inner.answer(mrNo);
        EXPECT_EQ(MessageDlg(QStringLiteral("x"), MsgDlgType::mtConfirmation, mbYesNo), mrNo);
    }
    EXPECT_EQ(MessageDlg(QStringLiteral("y"), MsgDlgType::mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("y")});
}

// Clicks the button with the given caption in the modal box once it is up; records the captions seen.
void clickWhenShown(const QString& caption, QStringList* captions) {
    QTimer::singleShot(0, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        for (QPushButton* b : modal->findChildren<QPushButton*>()) {
            captions->append(b->text());
            if (b->text() == caption) {
                b->click();
                return;
            }
        }
    });
}

// The real boxes carry the Portuguese captions and map the clicked button to the result.
TEST_F(Dialogs, RealBoxesUsePortugueseButtons) {
    QStringList captions;
    clickWhenShown(QStringLiteral("Não"), &captions);
    EXPECT_EQ(MessageDlg(QStringLiteral("Confirma ?"), MsgDlgType::mtConfirmation, mbYesNo), mrNo);
    EXPECT_TRUE(captions.contains(QStringLiteral("Sim")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Não")));

    captions.clear();
    clickWhenShown(QStringLiteral("Cancelar"), &captions);
    EXPECT_EQ(MessageBox(QStringLiteral("Insira disco"), QString(), MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(captions.contains(QStringLiteral("OK")));

    captions.clear();
    clickWhenShown(QStringLiteral("Cancelar"), &captions);
    EXPECT_EQ(InputBox(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("proposto")),
              QStringLiteral("proposto"));
    EXPECT_TRUE(captions.contains(QStringLiteral("OK")));
}

// The data layer's own English texts reach the user in Portuguese, with what to do, whether the box shows
// them alone or after the caller's lead-in; other texts pass as they are.
TEST_F(Dialogs, DataLayerTextsAreShownInPortugueseWithWhatToDo) {
    const struct {
        const char* texto;
        const char* mostrado;
    } casos[] = {
        {"Key violation.",
         "Registro repetido: já existe um registro com o mesmo código (chave). Use outro código, "
         "ou altere o registro que já existe."},
        {"Record locked by another user.",
         "O registro está em uso em outra estação. Aguarde um instante e repita a operação."},
        {"Record/Key deleted.",
         "O registro foi excluído em outra estação. Saia da tela e abra-a de novo para ver os dados atuais."},
        {"Importação interrompida:\nTable does not exist: CMP1_DB.",
         "Importação interrompida:\nA tabela CMP1_DB não existe no banco de dados. Confira se a estação usa "
         "a "
         "pasta de dados da loja; se usa, chame o suporte."},
        {"Table does not exist: ACADCLIE.DB.", "A tabela ACADCLIE.DB não existe no banco de dados. Confira "
                                               "se a estação usa a pasta de dados da loja; se "
                                               "usa, chame o suporte."},
        {"Código Fiscal não Cadastrado !!", "Código Fiscal não Cadastrado !!"},
        {"", ""},
    };
    for (const auto& c : casos) {
        testsupport::ScriptedDialogs script;
        script.answer(mrOk).answer(mrOk);
        MessageDlg(QString::fromUtf8(c.texto), MsgDlgType::mtError, mbOK);
        MessageBox(QString::fromUtf8(c.texto), {}, MB_OK);
        EXPECT_EQ(script.texts(), QStringList(2, QString::fromUtf8(c.mostrado))) << c.texto;
    }
}

} // namespace
