// The confirmation prompts as the screens that need them use them: the supervisor confirmation of an
// administrator, the bare password prompt checked against a user's hash, the dealer data unlocked by the
// installation's dealer password, and the about box with the supplier's texts from the settings.
#include "AdministracaoFixture.h"
#include "core/AltRepre.h"
#include "core/Auto0025.h"
#include "core/TelaVerificaSenha.h"
#include "core/VerSenha.h"
#include "core/controls/ButtonComps.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBControls.h"
#include "platform/win/Settings.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace core;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

class ConfirmacoesTest : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;
};

// Unknown names (another case included) and a wrong password keep the dialog open with their messages;
// the right password confirms and leaves the administrators on the person's row.
TEST_F(ConfirmacoesTest, SupervisorConfirmationNeedsAKnownAdministratorAndHisPassword) {
    administrador("ANTONIO", "X1");
    administrador("SUPERVISOR", "ABC");
    const QString naoCadastrado =
        "Responsável Não Cadastrado!\rOs responsáveis são cadastrados em Utilitários, "
        "Parâmetros, Senhas (Cadastro de Administradores).";
    dialogs.answer(naoCadastrado, vcl::mrOk)
        .answer(naoCadastrado, vcl::mrOk)
        .answer("Senha Incorreta!", vcl::mrOk);
    f->SenhaConfirmada = true;
    quandoAbrir<TFVerificaSenha>([&](TFVerificaSenha& d) {
        EXPECT_EQ(d.Caption(), "Senha - Confirmação");
        EXPECT_EQ(d.GroupBox1->title(), "Senha para exclusão do Cliente:");
        EXPECT_FALSE(f->SenhaConfirmada) << "cleared when the dialog opens";
        EXPECT_EQ(d.Senha->echoMode(), QLineEdit::Password);
        EXPECT_EQ(focusName(), "Responsavel");

        typeKeys(d.Responsavel, "FULANO{Enter}ABC{Enter}{Enter}");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusName(), "Responsavel");

        d.Responsavel->clear();
        typeKeys(d.Responsavel, "supervisor{Down}ABC");
        QTest::mouseClick(d.BtnContinuar, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());

        d.Responsavel->clear();
        d.Senha->clear();
        typeKeys(d.Responsavel, "SUPERVISOR{Enter}XYZ");
        EXPECT_EQ(d.Senha->displayText(), "***");
        typeKeys(d.Senha, "{Enter}{Enter}");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusName(), "Senha");

        d.Senha->clear();
        typeKeys(d.Senha, "abc{Enter}{Enter}"); // upper-cased as typed
    });
    EXPECT_TRUE(ConfirmaSupervisor(f.get(), "Senha para exclusão do Cliente:"));
    EXPECT_TRUE(f->SenhaConfirmada);
    EXPECT_EQ(f->Administradores->FieldByName("NOME").AsString(), "SUPERVISOR");
    EXPECT_EQ(dialogs.pending(), 0);
}

// The name is completed from the administrators as it is typed; Cancel, Escape and the close box all
// leave SenhaConfirmada false, even after an earlier confirmation.
TEST_F(ConfirmacoesTest, SupervisorConfirmationCompletesTheNameAndRefusesOnEveryOtherClose) {
    administrador("SUPERVISOR", "ABC");
    quandoAbrir<TFVerificaSenha>([](TFVerificaSenha& d) {
        typeKeys(d.Responsavel, "SUP");
        EXPECT_EQ(d.Responsavel->text(), "SUPERVISOR");
        typeKeys(d.Responsavel, "{Enter}ABC{Enter}{Enter}");
    });
    EXPECT_TRUE(ConfirmaSupervisor(f.get(), "Senha de Liberação:"));

    const std::function<void(TFVerificaSenha&)> saidas[] = {
        [](TFVerificaSenha& d) { QTest::mouseClick(d.BtnCancelar, Qt::LeftButton); },
        [](TFVerificaSenha& d) { typeKeys(d.Senha, "{Esc}"); },
        [](TFVerificaSenha& d) { d.close(); },
    };
    for (const auto& sai : saidas) {
        quandoAbrir<TFVerificaSenha>([&](TFVerificaSenha& d) {
            typeKeys(d.Responsavel, "SUPERVISOR{Enter}ABC");
            sai(d);
        });
        EXPECT_FALSE(ConfirmaSupervisor(f.get(), "Senha de Liberação:"));
        EXPECT_FALSE(f->SenhaConfirmada);
    }
}

// The bare prompt hands the typed text over only for the check: right, wrong and empty passwords, and a
// user who does not exist (no prompt at all). SenhaDigitada is empty after every check.
TEST_F(ConfirmacoesTest, PasswordPromptIsCheckedAgainstTheNamedUserAndKeepsNothing) {
    usuario("GERAL", 5, "7788");
    const struct {
        const char* digitada;
        bool aceita;
    } casos[] = {{"7788", true}, {"7789", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada);
        quandoAbrir<TVerificaSenha>([&](TVerificaSenha& d) {
            EXPECT_EQ(d.Caption(), "Senha para Liberação");
            EXPECT_EQ(d.GroupBox1->title(), "Senha para Liberar a Venda:");
            EXPECT_EQ(d.Edit1->text(), "") << "cleared each time it becomes active";
            EXPECT_EQ(focusName(), "Edit1");
            typeKeys(d.Edit1, QString::fromLatin1(c.digitada));
            EXPECT_EQ(d.Edit1->displayText(), QString(int(strlen(c.digitada)), QLatin1Char('#')));
            typeKeys(d.Edit1, "{Enter}");
            EXPECT_EQ(d.Edit1->text(), "");
        });
        EXPECT_EQ(PedeSenhaDoUsuario(f.get(), "GERAL", "Senha para Liberação", "Senha para Liberar a Venda:"),
                  c.aceita);
        EXPECT_EQ(f->SenhaDigitada, "");
    }
    // No such user: the prompt does not show.
    EXPECT_FALSE(PedeSenhaDoUsuario(f.get(), "CANCELA"));
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A caller that reads SenhaDigitada itself: the check clears it, match or not.
    f->SenhaDigitada = "7788";
    EXPECT_TRUE(ConfereSenhaDigitada("GERAL"));
    EXPECT_EQ(f->SenhaDigitada, "");
    EXPECT_FALSE(ConfereSenhaDigitada("GERAL"));
}

// The dealer lines stay locked without the dealer password (and there is none by default); with the
// installation's password they unlock and "&OK" writes them. A wrong password says nothing.
TEST_F(ConfirmacoesTest, DealerLinesUnlockOnlyWithTheInstallationsDealerPassword) {
    umaLinha(f->wwtbl_parametros, "REPRES_1", "ANTIGO");
    const auto tenta = [&](const QString& senha, bool abre) {
        quandoAbrir<TInforma>([&](TInforma& info) {
            quandoAbrir<TAlteraRepres>([&](TAlteraRepres& d) {
                EXPECT_EQ(d.Caption(), "Alteração dos Dados do Representante");
                EXPECT_FALSE(d.DBEdit1->isEnabled());
                EXPECT_FALSE(d.Edit_Senha->isEnabled());
                EXPECT_EQ(d.DBEdit1->text(), f->wwtbl_parametros->FieldByName("REPRES_1").AsString());
                QTest::mouseClick(d.Btn_Altera, Qt::LeftButton);
                EXPECT_EQ(focusName(), "Edit_Senha");
                typeKeys(d.Edit_Senha, senha + "{Enter}");
                EXPECT_EQ(d.DBEdit1->isEnabled(), abre);
                if (abre) {
                    EXPECT_EQ(focusName(), "DBEdit1");
                    d.DBEdit1->selectAll();
                    typeKeys(d.DBEdit1, "REPRESENTACOES SUL{Enter}");
                }
                QTest::mouseClick(d.Btn_OK, Qt::LeftButton);
            });
            QTest::mouseClick(info.BtnRepresentante, Qt::LeftButton);
            info.Close();
        });
        f->Comando("Item_informacoesClick");
    };
    tenta("SEGREDO", false);
    EXPECT_EQ(win::Settings::value("Representante/SenhaRepresentante").toString(), "");

    DefineSenhaRepresentante("SEGREDO");
    const QString guardada = win::Settings::value("Representante/SenhaRepresentante").toString();
    EXPECT_FALSE(guardada.contains("SEGREDO"));
    EXPECT_TRUE(guardada.startsWith("$argon2id$"));
    tenta("ERRADA", false);
    EXPECT_EQ(f->wwtbl_parametros->State(), bde::DataSetState::Browse);
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("REPRES_1").AsString(), "ANTIGO")
        << "OK writes it back unchanged";
    tenta("SEGREDO", true);
    EXPECT_EQ(f->wwtbl_parametros->State(), bde::DataSetState::Browse);
    bde::Table outra;
    outra.SetDatabaseName("KALMIRO1");
    outra.SetTableName("PARAMETR.DB");
    outra.Open();
    EXPECT_EQ(outra.FieldByName("REPRES_1").AsString(), "REPRESENTACOES SUL");

    // Written into the settings file by hand, unquoted: the hash's commas do not break it.
    win::Settings::remove("Representante/SenhaRepresentante");
    win::Settings::sync();
    {
        QFile ini(win::Settings::fileName());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Representante]\nSenhaRepresentante=" + HashSenha("OUTRA").toLatin1() + "\n");
    }
    ASSERT_EQ(win::Settings::value("Representante/SenhaRepresentante").typeId(), QMetaType::QStringList);
    tenta("OUTRA", true);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The about box shows the supplier's texts from the installation's settings; empty ones are left out.
TEST_F(ConfirmacoesTest, AboutBoxShowsTheSuppliersSettings) {
    win::Settings::setValue("Fornecedor/Nome", "Fornecedora de Sistemas Ltda.");
    win::Settings::setValue("Fornecedor/Telefone", "(51) 3333-0000");
    win::Settings::setValue("Fornecedor/Email", "suporte@exemplo.com.br");
    win::Settings::sync();
    // Written by hand, a text with commas is read back from the file as a list.
    {
        QFile ini(win::Settings::fileName());
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("\n[Fornecedor]\nCidade=Porto Alegre, RS\n");
    }
    quandoAbrir<TInforma>([](TInforma& info) {
        EXPECT_EQ(info.Caption(), "Informações da Empresa");
        EXPECT_EQ(info.ProductName->text(), "Sistema de Valdora");
        EXPECT_EQ(info.Fornecedor->text(), "Fornecedora de Sistemas Ltda.");
        EXPECT_EQ(info.Telefone->text(), "(51) 3333-0000");
        EXPECT_TRUE(info.Email->text().contains("suporte@exemplo.com.br"));
        EXPECT_EQ(info.Email->toolTip(), "Maiores Informações");
        EXPECT_EQ(info.Cidade->text(), "Porto Alegre, RS");
        EXPECT_TRUE(info.Endereco->isHidden());
        QTest::mouseClick(info.Voltar, Qt::LeftButton);
    });
    EXPECT_TRUE(f->ComandoDisponivel("Item_informacoesClick"));
    f->Comando("Item_informacoesClick");
}

} // namespace
