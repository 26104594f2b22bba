// The utilities screen driven as a user drives it: users and administrators created and given passwords
// through their panels, the parameters saved and read back, the workstation's number.
#include "AdministracaoFixture.h"
#include "core/Auto0015.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace core;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

const QString kNivel = QStringLiteral("Nível deve ser 1,2,3,4 ou 5");
const QString kConfirmacao = QStringLiteral("Confirmação Incorreta. Repita a Senha");
const QString kAnterior = QStringLiteral("Senha Anterior não Confere.");
const QString kVazia = QStringLiteral("Senha deve possuir pelo menos 1 dígito");

class ParametrosTest : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;
    void SetUp() override {
        AdministracaoFixture::SetUp();
        modulo("AUTO0015", 5);
    }

    // Opens the screen from the menu and runs `drive` on the users page.
    void naTela(std::function<void(TParametros&)> drive, int pagina = -1) {
        quandoAbrir<TParametros>([drive, pagina](TParametros& t) {
            if (pagina >= 0) {
                t.Caderno_parametros->setCurrentIndex(pagina);
            }
            drive(t);
            QTest::mouseClick(t.Bbtn_sair, Qt::LeftButton);
        });
        f->Comando("Item_parametrosClick");
    }
    static QString campo(bde::Table* t, const QString& nome, const QString& resultado) {
        if (!t->Active()) t->Open();
        return t->Lookup("NOME", {nome}, resultado).toString();
    }
};

// A new user needs a name, a level from 1 to 5, a password and an equal confirmation; "&OK" stays off
// until then, and the row gets a salted hash of the password.
TEST_F(ParametrosTest, NewUserIsSavedOnlyWithLevelPasswordAndEqualConfirmation) {
    dialogs.answer(kNivel, vcl::mrOk)
        .answer(kNivel, vcl::mrOk)
        .answer("Nível de Acesso: \"X\" não é um número de 1 a 5.", vcl::mrOk)
        .answer(kVazia, vcl::mrOk)
        .answer(kConfirmacao, vcl::mrOk);
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            EXPECT_EQ(t.Caption(), "Utilitários");
            EXPECT_EQ(t.Caderno_senhas->tabText(0), "Usuários");
            EXPECT_EQ(focusName(), "wwDBGrid_usuario");
            EXPECT_FALSE(p.nivel->isEnabled());
            EXPECT_FALSE(p.ok->isEnabled());
            p.usuario->setFocus();
            typeKeys(p.usuario, "maria{Enter}");
            EXPECT_EQ(p.usuario->text(), "MARIA");
            EXPECT_EQ(t.Modo(), "INCLUSAO");
            EXPECT_EQ(focusName(), "Edit_nivel");
            for (const char* errado : {"0", "6", "X"}) {
                p.nivel->clear();
                typeKeys(p.nivel, QString::fromLatin1(errado) + "{Enter}");
                EXPECT_EQ(focusName(), "Edit_nivel") << errado;
            }
            p.nivel->clear();
            typeKeys(p.nivel, "3{Enter}");
            EXPECT_FALSE(p.anterior->isEnabled()) << "a new user has no previous password";
            EXPECT_EQ(focusName(), "Edit_novasenha");
            typeKeys(p.nova, "{Enter}");
            EXPECT_EQ(focusName(), "Edit_novasenha");
            typeKeys(p.nova, "ab12");
            EXPECT_EQ(p.nova->displayText(), "####");
            EXPECT_EQ(p.nova->text(), "AB12");
            typeKeys(p.nova, "{Enter}");
            EXPECT_EQ(focusName(), "Edit_confirmacao");
            typeKeys(p.confirmacao, "AB13{Enter}");
            EXPECT_FALSE(p.confirmacao->isEnabled());
            EXPECT_EQ(focusName(), "Edit_novasenha");
            EXPECT_FALSE(p.ok->isEnabled());
            typeKeys(p.nova, "AB12{Enter}AB12{Enter}");
            EXPECT_TRUE(p.ok->isEnabled());
            EXPECT_EQ(focusName(), "Bbtn_okusuario");
            typeKeys(p.ok, "{Enter}");
            EXPECT_EQ(p.usuario->text(), "");
            EXPECT_FALSE(p.ok->isEnabled());
            EXPECT_EQ(focusName(), "wwDBGrid_usuario");
        },
        2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo(f->wwtbl_usuarios, "MARIA", "NIVEL"), "3");
    const QString hash = campo(f->wwtbl_usuarios, "MARIA", "SENHA");
    EXPECT_TRUE(ConfereSenha("AB12", hash));
    EXPECT_FALSE(hash.contains("AB12"));
    EXPECT_EQ(*ContadorDe(f->wwtbl_usuarios), 0) << "the screen gave its use back";
}

// Who is privileged is set on the users panel, by a privileged user, through the same settings the
// privileged commands read: a refused user is told which screen makes him privileged (never a file or a
// key), and once marked there the command opens. Somebody not privileged cannot mark anybody.
TEST_F(ParametrosTest, PrivilegedUsersAreChosenOnTheUsersPanel) {
    win::Settings::setValue("Acesso/UsuariosPrivilegiados", "ANA");
    testsupport::registraTela("TAltProdutos");
    usuario("JOAO", 3, "J");
    core::NomeUsuario = "JOAO";
    dialogs.answer(vcl::mrOk);
    f->Comando("AlteraoProdutos4Click");
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QString recusa = dialogs.texts().first();
    EXPECT_TRUE(recusa.startsWith("Permissão Negada!\n\n")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains("Usuário Privilegiado") && recusa.contains("Parâmetros")) << recusa.toStdString();
    for (const char* interno : {"valdora.ini", "UsuariosPrivilegiados", "[Acesso]"})
        EXPECT_FALSE(recusa.contains(interno)) << interno;
    EXPECT_TRUE(testsupport::logDeTelas().modais.isEmpty());

    // JOAO cannot mark himself.
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            p.usuario->setFocus();
            typeKeys(p.usuario, "joao{Enter}");
            EXPECT_FALSE(p.privilegiado->isChecked());
            EXPECT_FALSE(p.privilegiado->isEnabled());
        },
        2);
    // ANA marks JOAO, and a new user MARIA as she records her.
    core::NomeUsuario = "ANA";
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            p.usuario->setFocus();
            typeKeys(p.usuario, "joao{Enter}");
            ASSERT_TRUE(p.privilegiado->isEnabled());
            QTest::mouseClick(p.privilegiado, Qt::LeftButton);
            QTest::mouseClick(p.cancela, Qt::LeftButton);
            p.usuario->setFocus();
            typeKeys(p.usuario, "maria{Enter}2{Enter}m1{Enter}m1{Enter}");
            QTest::mouseClick(p.privilegiado, Qt::LeftButton);
            QTest::mouseClick(p.ok, Qt::LeftButton);
        },
        2);
    EXPECT_EQ(win::Settings::value("Acesso/UsuariosPrivilegiados").toString(), "ANA,JOAO,MARIA");
    core::NomeUsuario = "JOAO";
    f->Comando("AlteraoProdutos4Click");
    EXPECT_EQ(testsupport::logDeTelas().modais, QStringList{"TAltProdutos"});

    // Unmarked, JOAO is refused again.
    core::NomeUsuario = "ANA";
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            p.usuario->setFocus();
            typeKeys(p.usuario, "JOAO{Enter}");
            EXPECT_TRUE(p.privilegiado->isChecked());
            QTest::mouseClick(p.privilegiado, Qt::LeftButton);
        },
        2);
    EXPECT_EQ(win::Settings::value("Acesso/UsuariosPrivilegiados").toString(), "ANA,MARIA");
    EXPECT_EQ(dialogs.pending(), 0);
}

// An empty level goes back to the grid without a message, and Cancel drops what was typed.
TEST_F(ParametrosTest, EmptyLevelReturnsToTheGridAndCancelSavesNothing) {
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            p.usuario->setFocus();
            typeKeys(p.usuario, "JOSE{Enter}{Enter}");
            EXPECT_EQ(focusName(), "wwDBGrid_usuario");
            p.usuario->setFocus();
            typeKeys(p.usuario, "JOSE{Enter}2{Enter}XY{Enter}XY{Enter}");
            QTest::mouseClick(p.cancela, Qt::LeftButton);
            EXPECT_EQ(p.usuario->text(), "");
            EXPECT_FALSE(p.nova->isEnabled());
        },
        2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(campo(f->wwtbl_usuarios, "JOSE", "NIVEL"), "");
}

// Changing an existing user's level asks for the current password first; the new one may equal the old.
TEST_F(ParametrosTest, ChangingAUserIsCheckedAgainstTheOldPassword) {
    usuario("ANA", 2, "VELHA");
    usuario("BETO", 1, "B");
    dialogs.answer(kAnterior, vcl::mrOk);
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Usuarios;
            // Double-clicking a row brings its name to the panel.
            bde::Table* u = p.grade->DataSet();
            u->Locate("NOME", {"ANA"});
            p.grade->OnDblClick();
            EXPECT_EQ(p.usuario->text(), "ANA");
            EXPECT_EQ(focusName(), "Edit_usuario");
            typeKeys(p.usuario, "{Enter}");
            EXPECT_EQ(t.Modo(), "ALTERACAO");
            EXPECT_EQ(p.nivel->text(), "2");
            p.nivel->clear();
            typeKeys(p.nivel, "4{Enter}");
            EXPECT_EQ(focusName(), "Edit_senhaanterior");
            EXPECT_FALSE(p.nova->isEnabled());
            typeKeys(p.anterior, "B{Enter}");
            EXPECT_EQ(p.anterior->text(), "") << "a wrong one is cleared";
            EXPECT_EQ(focusName(), "Edit_senhaanterior");
            typeKeys(p.anterior, "velha{Enter}");
            EXPECT_EQ(focusName(), "Edit_novasenha");
            typeKeys(p.nova, "VELHA{Enter}VELHA{Enter}{Enter}");
        },
        2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo(f->wwtbl_usuarios, "ANA", "NIVEL"), "4");
    EXPECT_TRUE(ConfereSenha("VELHA", campo(f->wwtbl_usuarios, "ANA", "SENHA")));
    EXPECT_EQ(campo(f->wwtbl_usuarios, "BETO", "NIVEL"), "1");
}

// Administrators: a new one goes straight to the new password, an existing one is asked the old one;
// both are saved as salted hashes in Admin.db.
TEST_F(ParametrosTest, AdministratorsPanelCreatesAndChangesPasswords) {
    administrador("CHEFE", "111");
    dialogs.answer(kAnterior, vcl::mrOk);
    naTela(
        [](TParametros& t) {
            TParametros::Painel& p = t.Administradores;
            p.usuario->setFocus();
            typeKeys(p.usuario, "gerente{Enter}");
            EXPECT_EQ(t.Modo(), "INCLUSAO");
            EXPECT_FALSE(p.anterior->isEnabled());
            EXPECT_EQ(focusName(), "Edit_adminnova");
            typeKeys(p.nova, "G1{Enter}G1{Enter}{Enter}");
            EXPECT_EQ(focusName(), "wwDBGrid_admin");

            p.usuario->setFocus();
            typeKeys(p.usuario, "CHEFE{Enter}");
            EXPECT_EQ(t.Modo(), "ALTERACAO");
            EXPECT_EQ(focusName(), "Edit_adminanterior");
            typeKeys(p.anterior, "112{Enter}111{Enter}222{Enter}222{Enter}{Enter}");
        },
        2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(ConfereSenha("G1", campo(f->Administradores, "GERENTE", "SENHA")));
    EXPECT_TRUE(ConfereSenha("222", campo(f->Administradores, "CHEFE", "SENHA")));
}

// An empty parameters table gets its row with the defaults when the screen opens; the row is in edit state
// only while the user changes it; "&Grava" and leaving both save; the workstation's number is written
// when its list is left.
TEST_F(ParametrosTest, ParametersAreSavedAndReadBack) {
    bde::Table* p = f->wwtbl_parametros;
    if (!p->Active()) p->Open();
    ASSERT_TRUE(p->IsEmpty());
    naTela([&](TParametros& t) {
        EXPECT_EQ(t.Caderno_parametros->ActivePageIndex(), 0);
        EXPECT_EQ(p->State(), bde::DataSetState::Browse) << "not held in edit state";
        EXPECT_FALSE(p->IsEmpty());
        EXPECT_EQ(focusName(), "RAZAO_SOCIAL");
        typeKeys(t.Controle("RAZAO_SOCIAL"), "LOJA DO CENTRO{Enter}RUA A, 10{Down}");
        EXPECT_EQ(focusName(), "BAIRRO");
        typeKeys(t.Controle("BAIRRO"), "{Up}");
        EXPECT_EQ(focusName(), "ENDERECO");
        EXPECT_EQ(p->State(), bde::DataSetState::Edit);
        QTest::mouseClick(t.Bbtn_grava, Qt::LeftButton);
        EXPECT_EQ(p->State(), bde::DataSetState::Browse);

        t.Caderno_parametros->setCurrentIndex(3);
        EXPECT_EQ(t.Caderno_sistema->ActivePageIndex(), 0);
        QComboBox* impressora = t.Combo_impressora;
        for (const char* modelo :
             {"Bematech", "Schalter3.xx", "Urano", "Daruma", "Epson", "Sweda ST200", "Urano1EFC"})
            EXPECT_GE(impressora->findText(QLatin1String(modelo)), 0) << modelo;
        impressora->setCurrentIndex(impressora->findText("Epson"));
        emit impressora->activated(impressora->currentIndex());
        t.Caderno_sistema->setCurrentIndex(1);
        QComboBox* maquina = t.Combo_maquina;
        maquina->setFocus();
        maquina->setCurrentIndex(maquina->findText("Máquina 02"));
        emit maquina->activated(maquina->currentIndex());
        t.Controle("JURODIA")->setFocus();
        EXPECT_EQ(f->Maquina->State(), bde::DataSetState::Browse) << "posted when the list is left";
        typeKeys(t.Controle("JURODIA"), "0,33");
    });
    EXPECT_EQ(p->State(), bde::DataSetState::Browse);
    bde::Table outra;
    outra.SetDatabaseName("KALMIRO1");
    outra.SetTableName("PARAMETR.DB");
    outra.Open();
    EXPECT_EQ(outra.RecordCount(), 1);
    EXPECT_EQ(outra.FieldByName("RAZAO_SOCIAL").AsString(), "LOJA DO CENTRO");
    EXPECT_EQ(outra.FieldByName("ENDERECO").AsString(), "RUA A, 10");
    EXPECT_EQ(outra.FieldByName("IMPRESSORA").AsString(), "Epson");
    EXPECT_DOUBLE_EQ(outra.FieldByName("JURODIA").AsFloat(), 0.33) << "saved when leaving";
    EXPECT_EQ(outra.FieldByName("OPER_CRED").AsString(), "Entrada");
    EXPECT_EQ(outra.FieldByName("OPER_DEBI").AsString(), "Saída");
    EXPECT_EQ(outra.FieldByName("PARC_IPI").AsString(), "Todas");
    EXPECT_EQ(outra.FieldByName("CODF_PROD").AsString(), "Sequenc");
    EXPECT_TRUE(outra.FieldByName("CX_BALCAO").AsBoolean());
    EXPECT_EQ(f->NomeMaquina(), "Máquina 02");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Ctrl+Del in the users grid deletes the row after the grid's confirmation.
TEST_F(ParametrosTest, CtrlDelDeletesAUserAfterConfirmation) {
    usuario("ANA", 2, "A");
    usuario("BETO", 1, "B");
    dialogs.answer("Exclui o registro?", vcl::mrNo).answer("Exclui o registro?", vcl::mrYes);
    naTela(
        [](TParametros& t) {
            vcl::TwwDBGrid* g = t.Usuarios.grade;
            g->DataSet()->Locate("NOME", {"BETO"});
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
            QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        },
        2);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(campo(f->wwtbl_usuarios, "BETO", "NIVEL"), "");
    EXPECT_EQ(campo(f->wwtbl_usuarios, "ANA", "NIVEL"), "2");
}

// The logo and the carnê file are chosen with the open dialog (its filter and extension as the screen
// asks) and written at once; a file that is no picture says so and writes nothing.
TEST_F(ParametrosTest, LogoAndCarneFileAreChosenAndWritten) {
    struct Respostas : vcl::FileDialogHandler {
        QStringList arquivos;
        QList<vcl::FileDialogRequest> pedidos;
        vcl::FileDialogHandler* anterior = vcl::SetFileDialogHandler(this);
        ~Respostas() override { vcl::SetFileDialogHandler(anterior); }
        std::optional<QString> choose(const vcl::FileDialogRequest& r) override {
            pedidos << r;
            if (arquivos.isEmpty()) return std::nullopt;
            return arquivos.takeFirst();
        }
    } respostas;
    const QString logo = QDir(root.path()).filePath("logo.bmp");
    QImage imagem(8, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(logo, "BMP"));
    root.touch("texto.bmp", "isto não é imagem");
    const QString carne = QDir(root.path()).filePath("carne.qr");
    respostas.arquivos = {QDir(root.path()).filePath("texto.bmp"), logo, carne};
    dialogs.answer(vcl::mrOk);
    naTela([](TParametros& t) {
        QTest::mouseClick(t.Bbtn_busca, Qt::LeftButton);
        QTest::mouseClick(t.Bbtn_busca, Qt::LeftButton);
        t.Caderno_parametros->setCurrentIndex(3);
        t.Caderno_sistema->setCurrentIndex(1);
        QTest::mouseClick(t.Bbtn_carne, Qt::LeftButton);
    });
    ASSERT_EQ(respostas.pedidos.size(), 3);
    EXPECT_EQ(respostas.pedidos[0].filter, "Bitmaps|*.bmp");
    EXPECT_EQ(respostas.pedidos[0].defaultExt, "BMP");
    EXPECT_EQ(respostas.pedidos[2].filter, "Relatórios Gerados|*.qr");
    EXPECT_EQ(respostas.pedidos[2].defaultExt, "QR");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains("texto.bmp"));
    bde::Table outra;
    outra.SetDatabaseName("KALMIRO1");
    outra.SetTableName("PARAMETR.DB");
    outra.Open();
    EXPECT_FALSE(QImage::fromData(outra.FieldByName("LOGO").AsBytes()).isNull());
    EXPECT_EQ(outra.FieldByName("PATH_CARNE").AsString(), carne);
}

} // namespace
