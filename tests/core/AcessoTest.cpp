// The login as a user meets it: name and password typed into the dialog, checked against the users table,
// where only salted hashes are kept; and the birthday list rebuilt after the login on "Máquina 02".
#include "core/Acesso.h"
#include "core/Auto0000.h"
#include "core/Registry.h"
#include "core/Senhas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/Clock.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using core::TT_Acesso;
using core::TT_Inicial;

namespace {

const QString kNegado = QStringLiteral("Usuário ou Senha não Cadastrada. Acesso negado");
const QString kPergunta = QStringLiteral("Deseja Verificar Aniversariantes do Dia ?");
const QString kNinguem = QStringLiteral("Não Há Aniversariantes!");

class AcessoTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        core::Logado = false;
        core::NivelUsuario = 0;
        core::NomeUsuario.clear();
        core::InstalaAcesso();
        main.reset(new TT_Inicial);
        main->FormCreate();
    }
    void TearDown() override {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TT_Inicial::Login = {};
        TT_Inicial::AfterLogin = {};
        win::Clock::resetOffset();
    }

    void cadastra(const QString& nome, const QString& senhaGuardada, int nivel) {
        bde::Table* t = main->wwtbl_usuarios;
        t->Open();
        t->Append();
        t->FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        t->FieldByName(QStringLiteral("NIVEL")).SetAsInteger(nivel);
        t->FieldByName(QStringLiteral("SENHA")).SetAsString(senhaGuardada);
        t->Post();
    }

    // Runs the main form's login while `drive` acts on the dialog as a user; a dialog the script leaves
    // open is cancelled (and reported), so no test hangs in the modal loop.
    bool entra(const std::function<void(TT_Acesso&)>& drive) {
        bool ficouAberto = false;
        QTimer::singleShot(0, main.get(), [&] {
            QPointer<TT_Acesso> d;
            for (TT_Acesso* c : main->findChildren<TT_Acesso*>())
                if (c->isVisible()) d = c;
            if (!d) {
                ADD_FAILURE() << "the login dialog is not shown";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            drive(*d);
            if (d && d->isVisible()) {
                ficouAberto = true;
                d->Close();
            }
        });
        const bool ok = TT_Inicial::Login(*main);
        EXPECT_FALSE(ficouAberto) << "the dialog was left open";
        return ok;
    }

    std::unique_ptr<TT_Inicial> main;
};

// Right name and password, typed with Enter between them: the user is logged in with the row's level and
// name, the dialog goes, and the users table stays counted open.
TEST_F(AcessoTest, NameAndPasswordWithEnterLogTheUserIn) {
    cadastra(QStringLiteral("JOAO"), core::HashSenha(QStringLiteral("SEGREDO")), 3);
    testsupport::ScriptedDialogs dialogs;
    QPointer<TT_Acesso> dialogo;
    const bool ok = entra([&](TT_Acesso& d) {
        dialogo = &d;
        EXPECT_EQ(d.Caption(), QStringLiteral("Acesso ao Sistema "));
        EXPECT_EQ(d.Edit_acesso->echoMode(), QLineEdit::Password);
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_usuario"));
        testsupport::typeKeys(d.Edit_usuario, QStringLiteral("JOAO{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_acesso"));
        testsupport::typeKeys(d.Edit_acesso, QStringLiteral("SEGREDO"));
        EXPECT_EQ(d.Edit_acesso->displayText(), QStringLiteral("*******"));
        testsupport::typeKeys(d.Edit_acesso, QStringLiteral("{Enter}"));
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(core::Logado);
    EXPECT_EQ(core::NivelUsuario, 3);
    EXPECT_EQ(core::NomeUsuario, QStringLiteral("JOAO"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogo.isNull()) << "the dialog is freed when it closes";
    ASSERT_NE(core::ContadorDe(main->wwtbl_usuarios), nullptr);
    EXPECT_EQ(*core::ContadorDe(main->wwtbl_usuarios), 1);
    EXPECT_TRUE(main->wwtbl_usuarios->Active());
}

// Name and password are taken in capitals, as the first start and the user register keep them, so the
// case they are typed in does not matter; otherwise they must match exactly, and an empty password or an
// unknown name never does. Each refusal shows the message and leaves the dialog open; Cancel then ends the
// login.
TEST_F(AcessoTest, OnlyTheNameAndPasswordMatchWhateverTheirCase) {
    cadastra(QStringLiteral("JOAO"), core::HashSenha(QStringLiteral("SEGREDO")), 3);
    cadastra(QStringLiteral("SEMSENHA"), core::HashSenha(QStringLiteral("X")), 1);
    for (const char* nome : {"joao", "Joao"}) {
        testsupport::ScriptedDialogs dialogs;
        EXPECT_TRUE(entra([&](TT_Acesso& d) {
            testsupport::typeKeys(d.Edit_usuario, QLatin1String(nome) + QStringLiteral("{Enter}segredo{Enter}"));
        })) << nome;
        EXPECT_EQ(core::NomeUsuario, QStringLiteral("JOAO"));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        core::NomeUsuario.clear();
        core::Logado = false;
    }
    struct Caso {
        const char* nome;
        const char* senha;
    };
    const Caso casos[] = {
        {"JOAO", ""},        {"JOAO", "SEGREDO "}, {"JOAO", "SEGREDOS"}, {"JOA", "SEGREDO"},
        {"MARIA", "SEGREDO"}, {"", ""},             {"SEMSENHA", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + " / " + c.senha);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(kNegado, vcl::mrOk);
        const bool ok = entra([&](TT_Acesso& d) {
            d.Edit_usuario->setText(QString::fromUtf8(c.nome));
            d.Edit_acesso->setText(QString::fromUtf8(c.senha));
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << "a refusal keeps the dialog open";
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_usuario"));
            QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
        });
        EXPECT_FALSE(ok);
        EXPECT_FALSE(core::Logado);
        EXPECT_EQ(core::NomeUsuario, QString());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].type, vcl::mtWarning);
        EXPECT_EQ(dialogs.shown()[0].buttons, vcl::mbOK);
    }
}

// A wrong password costs nothing but the message: the name field is cleared for a new try, and there is
// no limit on the attempts.
TEST_F(AcessoTest, WrongPasswordIsRefusedAndTheNextTryMayStillSucceed) {
    cadastra(QStringLiteral("ANA"), core::HashSenha(QStringLiteral("ABC")), 5);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kNegado, vcl::mrOk).answer(kNegado, vcl::mrOk);
    const bool ok = entra([&](TT_Acesso& d) {
        for (const char* errada : {"ABD", "abcd"}) {
            testsupport::typeKeys(d.Edit_usuario, QStringLiteral("ANA{Enter}") + QLatin1String(errada) +
                                                      QStringLiteral("{Enter}"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_usuario"));
            EXPECT_EQ(d.Edit_usuario->text(), QString()) << "entering the name clears it";
        }
        testsupport::typeKeys(d.Edit_usuario, QStringLiteral("ANA{Enter}ABC{Enter}"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(core::NivelUsuario, 5);
    EXPECT_EQ(dialogs.texts(), QStringList({kNegado, kNegado}));
}

// As on a real screen, the refusal's message box takes the focus and gives it back: the name typed next
// is the whole name, not added to the refused one.
TEST_F(AcessoTest, AfterARefusalTheNameIsTypedAfresh) {
    cadastra(QStringLiteral("ANA"), core::HashSenha(QStringLiteral("ABC")), 5);
    QStringList mensagens;
    QTimer caixa;
    QObject::connect(&caixa, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            mensagens << box->text();
            QTest::keyClick(box, Qt::Key_Enter);
        }
    });
    caixa.start(20);
    const bool ok = entra([&](TT_Acesso& d) {
        testsupport::typeKeys(d.Edit_usuario, QStringLiteral("ANA{Enter}XYZ{Enter}"));
        ASSERT_EQ(mensagens, QStringList{kNegado});
        // The window manager gives the dialog back its activation.
        testsupport::showActive(&d);
        ASSERT_EQ(QApplication::focusWidget(), d.Edit_usuario);
        EXPECT_EQ(d.Edit_usuario->text(), QString());
        testsupport::typeKeys(QApplication::focusWidget(), QStringLiteral("ANA"));
        EXPECT_EQ(d.Edit_usuario->text(), QStringLiteral("ANA"));
        testsupport::typeKeys(QApplication::focusWidget(), QStringLiteral("{Enter}ABC{Enter}"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(core::NomeUsuario, QStringLiteral("ANA"));
}

// Cancel, Escape and closing the window all refuse the login, even after a name and password were typed.
TEST_F(AcessoTest, CancelEscapeOrClosingRefuseTheLogin) {
    cadastra(QStringLiteral("ANA"), core::HashSenha(QStringLiteral("ABC")), 5);
    const std::function<void(TT_Acesso&)> saidas[] = {
        [](TT_Acesso& d) { QTest::mouseClick(d.CancelBtn, Qt::LeftButton); },
        [](TT_Acesso& d) { testsupport::typeKeys(d.Edit_acesso, QStringLiteral("{Esc}")); },
        [](TT_Acesso& d) { d.close(); },
    };
    for (std::size_t i = 0; i < std::size(saidas); ++i) {
        SCOPED_TRACE(i);
        core::Logado = true;
        testsupport::ScriptedDialogs dialogs;
        const bool ok = entra([&](TT_Acesso& d) {
            testsupport::typeKeys(d.Edit_usuario, QStringLiteral("ANA{Enter}ABC"));
            saidas[i](d);
        });
        EXPECT_FALSE(ok);
        EXPECT_FALSE(core::Logado);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

// The main form's showing runs the login and shows the user's name in its header.
TEST_F(AcessoTest, MainFormShowsTheLoggedUser) {
    cadastra(QStringLiteral("CAIXA1"), core::HashSenha(QStringLiteral("9876")), 2);
    testsupport::ScriptedDialogs dialogs;
    QTimer::singleShot(0, main.get(), [&] {
        TT_Acesso* d = main->findChild<TT_Acesso*>();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        testsupport::typeKeys(d->Edit_usuario, QStringLiteral("CAIXA1{Enter}9876{Enter}"));
    });
    main->FormShow();
    EXPECT_TRUE(core::Logado);
    EXPECT_EQ(main->lbl_usuario->text(), QStringLiteral("CAIXA1"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << "no birthday question off \"Máquina 02\"";
}

// The stored password is an Argon2id hash with its own salt: never the password, never the same text
// twice, and checked only by the hash.
TEST(Senhas, StoredTextIsASaltedHashNeverThePassword) {
    const QString a = core::HashSenha(QStringLiteral("SEGREDO"));
    const QString b = core::HashSenha(QStringLiteral("SEGREDO"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$"))) << a.toStdString();
    EXPECT_FALSE(a.contains(QStringLiteral("SEGREDO"), Qt::CaseInsensitive));
    EXPECT_NE(a, b) << "each hash has a salt of its own";
    EXPECT_TRUE(core::ConfereSenha(QStringLiteral("SEGREDO"), a));
    EXPECT_TRUE(core::ConfereSenha(QStringLiteral("SEGREDO"), b));
    EXPECT_FALSE(core::ConfereSenha(QStringLiteral("SEGREDO "), a));
    EXPECT_FALSE(core::ConfereSenha(QStringLiteral("segredo"), a));
    EXPECT_TRUE(core::ConfereSenha(QStringLiteral("Ação"), core::HashSenha(QStringLiteral("Ação"))));
}

// Only a real hash can match: a password kept in clear, a blank, a cut or a foreign text never does, and
// an empty typed password matches nothing (not even the hash of an empty password).
TEST(Senhas, NothingButAWholeHashMatches) {
    const QString hash = core::HashSenha(QStringLiteral("ABC"));
    const struct {
        const char* digitada;
        QString guardada;
    } casos[] = {
        {"ABC", QStringLiteral("ABC")},
        {"ABC", QString()},
        {"ABC", hash.left(hash.size() - 4)},
        {"ABC", QStringLiteral("$argon2id$xyz")},
        {"ABC", hash + QString(200, QLatin1Char('A'))},
        {"", hash},
        {"", core::HashSenha(QString())},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardada.toStdString());
        EXPECT_FALSE(core::ConfereSenha(QString::fromUtf8(c.digitada), c.guardada));
    }
}

// A user row whose SENHA holds the password in clear cannot log in with it.
TEST_F(AcessoTest, PasswordStoredInClearDoesNotLogIn) {
    cadastra(QStringLiteral("VELHO"), QStringLiteral("1234"), 5);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kNegado, vcl::mrOk);
    const bool ok = entra([](TT_Acesso& d) {
        testsupport::typeKeys(d.Edit_usuario, QStringLiteral("VELHO{Enter}1234{Enter}"));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(ok);
}

// The birthday offer after the login.
class AniversariantesTest : public AcessoTest {
protected:
    void SetUp() override {
        AcessoTest::SetUp();
        // Should the list screen be there, it is closed as soon as it shows.
        if (core::IsFormRegistered(QStringLiteral("TMostraNiver")))
            fechaLista.callOnTimeout([] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        fechaLista.start(50);
    }

    void estacao(const QString& nome) {
        bde::Table* t = main->Maquina;
        t->First();
        while (!t->IsEmpty())
            t->Delete();
        t->Append();
        t->FieldByName(QStringLiteral("Maquina")).SetAsString(nome);
        t->Post();
    }
    void cliente(const QString& codigo, const QString& nome, const QString& nasc, const QDate& nasc2 = {}) {
        bde::Table* t = main->wwtbl_clientes;
        t->Append();
        t->FieldByName(QStringLiteral("CODIGO")).SetAsString(codigo);
        t->FieldByName(QStringLiteral("NOME")).SetAsString(nome);
        t->FieldByName(QStringLiteral("DATA_NASC")).SetAsString(nasc);
        if (nasc2.isValid()) t->FieldByName(QStringLiteral("DT_NASC2")).SetAsDate(nasc2);
        t->Post();
    }
    void antigo() {
        main->Niver->Append();
        main->Niver->FieldByName(QStringLiteral("CODIGO")).SetAsString(QStringLiteral("999999"));
        main->Niver->FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("DE ONTEM"));
        main->Niver->Post();
    }
    static void hoje(const QDate& d) { win::Clock::setNow(QDateTime(d, QTime(9, 0))); }

    // The list as "code name date age" lines, in its order by name.
    QStringList lista() {
        QStringList out;
        bde::Table* n = main->Niver;
        for (n->First(); !n->Eof(); n->Next())
            out << QStringList{n->FieldByName(QStringLiteral("CODIGO")).AsString(),
                               n->FieldByName(QStringLiteral("NOME")).AsString(),
                               n->FieldByName(QStringLiteral("DATA")).AsString(),
                               n->FieldByName(QStringLiteral("ANOS")).AsString()}
                       .join(QLatin1Char(' '));
        return out;
    }

    QTimer fechaLista;
};

// On 29 February: a customer born on 29/02 is listed; the second date of birth lists a customer too, and
// wins over the first when both match; others are left out and the old list is gone.
TEST_F(AniversariantesTest, RebuildsTheListFromBothDatesOfBirth) {
    estacao(QStringLiteral("Máquina 02"));
    antigo();
    hoje(QDate(2024, 2, 29));
    cliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("29/02/1980"));
    cliente(QStringLiteral("000002"), QStringLiteral("BRUNO"), QStringLiteral("01/03/1990"),
            QDate(1992, 2, 29));
    cliente(QStringLiteral("000003"), QStringLiteral("CARLA"), QStringLiteral("29/02/1970"),
            QDate(1972, 2, 29));
    cliente(QStringLiteral("000004"), QStringLiteral("DANIEL"), QStringLiteral("28/02/1980"),
            QDate(1980, 3, 1));
    cliente(QStringLiteral("000005"), QStringLiteral("EVA"), QString());
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kPergunta, vcl::mrYes);
    TT_Inicial::AfterLogin(*main);
    EXPECT_EQ(lista(), QStringList({"000001 ANA 29/02/1980 44", "000002 BRUNO 29/02/1992 32",
                                    "000003 CARLA 29/02/1972 52"}));
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].type, vcl::mtWarning);
    EXPECT_EQ(dialogs.shown()[0].buttons, vcl::mbYesNo);
    EXPECT_FALSE(dialogs.texts().contains(kNinguem));
}

// A customer born on 29/02 is listed only on 29 February: not on the 28th nor on 1 March of other years.
TEST_F(AniversariantesTest, BornOnTheLeapDayOnlyOnTheLeapDay) {
    estacao(QStringLiteral("Máquina 02"));
    cliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("29/02/1980"));
    for (const QDate& d : {QDate(2023, 2, 28), QDate(2023, 3, 1)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        hoje(d);
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(kPergunta, vcl::mrYes).answer(kNinguem, vcl::mrOk);
        TT_Inicial::AfterLogin(*main);
        EXPECT_EQ(lista(), QStringList());
    }
}

// No birthday today: the message, and the list is left empty.
TEST_F(AniversariantesTest, NoBirthdayLeavesTheListEmpty) {
    estacao(QStringLiteral("Máquina 02"));
    antigo();
    hoje(QDate(2024, 7, 10));
    cliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("11/07/1980"), QDate(1980, 7, 9));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kPergunta, vcl::mrYes).answer(kNinguem, vcl::mrOk);
    TT_Inicial::AfterLogin(*main);
    EXPECT_EQ(lista(), QStringList());
    EXPECT_EQ(dialogs.pending(), 0);
}

// Answering No, or any other workstation (the name is compared whole and with its case), keeps the old
// list; elsewhere the question is not even asked.
TEST_F(AniversariantesTest, OtherWorkstationsOrNoKeepTheOldList) {
    hoje(QDate(2024, 7, 10));
    cliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("10/07/1980"));
    antigo();
    for (const QString& nome : {QStringLiteral("Máquina 01"), QStringLiteral("máquina 02"),
                                QStringLiteral("Maquina 02"), QStringLiteral("Máquina 03")}) {
        SCOPED_TRACE(nome.toStdString());
        estacao(nome);
        testsupport::ScriptedDialogs dialogs;
        TT_Inicial::AfterLogin(*main);
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(lista(), QStringList({"999999 DE ONTEM  "}));
    }
    estacao(QStringLiteral("Máquina 02"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kPergunta, vcl::mrNo);
    TT_Inicial::AfterLogin(*main);
    EXPECT_EQ(lista(), QStringList({"999999 DE ONTEM  "}));
}

// A matching date of birth that is no date stops the rebuild with a message; rows made before it stay and
// nothing after it is read.
TEST_F(AniversariantesTest, BadDateOfBirthStopsTheRebuildWithAMessage) {
    estacao(QStringLiteral("Máquina 02"));
    hoje(QDate(2024, 7, 10));
    cliente(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("10/07/1980"));
    cliente(QStringLiteral("000002"), QStringLiteral("BRUNO"), QStringLiteral("10/07/19x0"));
    cliente(QStringLiteral("000003"), QStringLiteral("CARLA"), QStringLiteral("10/07/1990"));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(kPergunta, vcl::mrYes).answer(vcl::mrOk);
    TT_Inicial::AfterLogin(*main);
    EXPECT_EQ(lista(), QStringList({"000001 ANA 10/07/1980 44"}));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.contains(QStringLiteral("10/07/19x0")))
        << dialogs.shown()[1].text.toStdString();
    EXPECT_EQ(dialogs.shown()[1].type, vcl::mtError);
}

} // namespace
