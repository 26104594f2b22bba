// The program's first start on a fresh folder, as the program block runs it and as a user goes through it:
// the firm and the first user are asked for, that user logs in, and the main form comes up for them.
#include "core/Auto0000.h"
#include "core/PrimeiroAcesso.h"
#include "core/Programa.h"
#include "core/Senhas.h"
#include "core/SharedTables.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/win/Settings.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Answers the modal windows of a run in their order. Each step waits for a modal window of its name and
// acts on it; a window that never comes, a wrong one, or one left open fails the test and is closed, so
// the modal loop ends and the test never hangs.
class Modais {
public:
    struct Passo {
        QString janela; // objectName of the modal window
        std::function<void(QWidget&)> age;
    };

    explicit Modais(QList<Passo> passos) : m_passos(std::move(passos)) {
        QObject::connect(&m_tique, &QTimer::timeout, [this] { tique(); });
        m_tique.start(kIntervaloMs);
        m_vigia.setSingleShot(true);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            if (terminou()) return;
            falha(QStringLiteral("no step done in %1 s").arg(kVigiaMs / 1000));
        });
        m_vigia.start(kVigiaMs);
    }

    bool terminou() const { return m_proximo == m_passos.size() && !m_abortado; }
    // Names of the windows acted on, in order.
    const QStringList& vistas() const { return m_vistas; }

private:
    static constexpr int kIntervaloMs = 50;
    static constexpr int kTentativas = 100; // 5 s for each window to come (or go)
    static constexpr int kVigiaMs = 20000;

    void tique() {
        if (m_ocupado) return; // acting on a window runs the event loop
        QWidget* w = QApplication::activeModalWidget();
        if (m_abortado) {
            if (w) w->close();
            return;
        }
        const bool esperado = m_proximo < m_passos.size();
        if (!w) {
            if (esperado && ++m_tentativas > kTentativas)
                falha(QStringLiteral("the window \"%1\" is not shown").arg(m_passos[m_proximo].janela));
            return;
        }
        if (!esperado || w->objectName() != m_passos[m_proximo].janela) {
            if (++m_tentativas > kTentativas)
                falha(QStringLiteral("unexpected modal window \"%1\" (%2)")
                          .arg(w->objectName(), w->windowTitle()));
            return;
        }
        m_ocupado = true;
        m_tentativas = 0;
        m_vistas << w->objectName();
        const Passo& passo = m_passos[m_proximo++];
        QPointer<QWidget> janela(w);
        testsupport::showActive(w);
        if (janela) passo.age(*janela);
        m_ocupado = false;
        if (m_proximo == m_passos.size()) m_vigia.stop();
    }

    void falha(const QString& motivo) {
        ADD_FAILURE() << motivo.toStdString();
        m_abortado = true;
        m_vigia.stop();
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    }

    QList<Passo> m_passos;
    qsizetype m_proximo = 0;
    int m_tentativas = 0;
    bool m_ocupado = false;
    bool m_abortado = false;
    QStringList m_vistas;
    QTimer m_tique;
    QTimer m_vigia;
};

class FirstStartTest : public testsupport::RootTest {
protected:
    void SetUp() override {
        core::Logado = false;
        core::NivelUsuario = 0;
        core::NomeUsuario.clear();
    }
    void TearDown() override {
        // Freed directly: closing would ask to confirm leaving the program.
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = {};
        core::TT_Inicial::AfterLogin = {};
        core::Logado = false;
        core::NivelUsuario = 0;
        core::NomeUsuario.clear();
    }

    QPointer<core::TT_Inicial> main;
};

// A field of the one row of a settings table, as stored.
QString linhaUnica(const QString& tabela, const QString& campo) {
    bde::Table t;
    t.SetDatabaseName(core::sharedTableDatabase(tabela));
    t.SetTableName(tabela);
    t.Open();
    if (t.RecordCount() != 1) return QStringLiteral("<%1 rows>").arg(t.RecordCount());
    return t.FieldByName(campo).AsString();
}

QString senhaGuardada(const QString& nome) {
    bde::Table t;
    t.SetDatabaseName(core::sharedTableDatabase(QStringLiteral("TBLUSUAR.DB")));
    t.SetTableName(QStringLiteral("TBLUSUAR.DB"));
    t.Open();
    if (t.RecordCount() != 1 || !t.Locate(QStringLiteral("NOME"), {nome})) return QStringLiteral("<no row>");
    return t.FieldByName(QStringLiteral("SENHA")).AsString();
}

// A fresh folder, started as the program block starts it: the user gives the firm and the first user
// (typed in small letters, kept in capitals), logs in with the name and password typed as at the first
// start, and the main form comes up with the firm in its caption and that user at the highest level. The
// password is kept only as a hash.
TEST_F(FirstStartTest, FreshFolderAsksForTheFirmAndFirstUserThenLogsThemIn) {
    testsupport::ScriptedDialogs caixas; // none is expected
    Modais modais({
        {QStringLiteral("PrimeiroAcesso"),
         [](QWidget& d) {
             EXPECT_EQ(d.windowTitle(), QStringLiteral("Primeiro Acesso ao Sistema"));
             EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_razao"));
             auto* usuario = d.findChild<QLineEdit*>(QStringLiteral("Edit_usuario"));
             auto* senha = d.findChild<QLineEdit*>(QStringLiteral("Edit_senha"));
             ASSERT_TRUE(usuario && senha);
             // The firm's state is chosen from the states' list by its letters.
             testsupport::typeKeys(&d, QStringLiteral("Loja Modelo Ltda{Enter}sc"));
             EXPECT_EQ(testsupport::focusName(), QStringLiteral("Combo_uf"));
             // Each field shows, as it is typed, what will be kept: capitals, the whole password.
             testsupport::typeKeys(&d, QStringLiteral("{Enter}gerente"));
             EXPECT_EQ(usuario->displayText(), QStringLiteral("GERENTE"));
             // Both passwords are masked with "*" while they are typed, and after.
             auto* confirma = d.findChild<QLineEdit*>(QStringLiteral("Edit_confirma"));
             ASSERT_TRUE(confirma);
             testsupport::typeKeys(&d, QStringLiteral("{Enter}abc1xyz"));
             EXPECT_EQ(senha->text(), QStringLiteral("ABC1XYZ"));
             EXPECT_EQ(senha->displayText(), QStringLiteral("*******"));
             testsupport::typeKeys(&d, QStringLiteral("{Bs}{Bs}{Bs}"));
             EXPECT_EQ(senha->text(), QStringLiteral("ABC1"));
             testsupport::typeKeys(&d, QStringLiteral("{Enter}abc"));
             EXPECT_EQ(confirma->displayText(), QStringLiteral("***"));
             EXPECT_EQ(senha->displayText(), QStringLiteral("****"));
             // Past the printer's model and port, left as they are, to the OK.
             testsupport::typeKeys(&d, QStringLiteral("1{Enter}{Enter}{Enter}{Enter}"));
             EXPECT_EQ(confirma->displayText(), QStringLiteral("****"));
         }},
        // The login takes the name and password as the keys were pressed at the first start.
        {QStringLiteral("T_Acesso"),
         [](QWidget& d) {
             EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_usuario"));
             testsupport::typeKeys(&d, QStringLiteral("gerente{Enter}abc1{Enter}"));
         }},
    });

    // The program block, but for the check for another running copy.
    main = core::IniciaPrograma();
    main->showMaximized();

    EXPECT_TRUE(modais.terminou()) << modais.vistas().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(modais.vistas(), QStringList({"PrimeiroAcesso", "T_Acesso"}));
    EXPECT_EQ(caixas.pending(), 0) << caixas.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(main.isNull()) << "the main form went away";
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(main->Caption(), QStringLiteral("  Loja Modelo Ltda"));
    EXPECT_EQ(main->lbl_usuario->text(), QStringLiteral("GERENTE"));
    EXPECT_TRUE(core::Logado);
    EXPECT_EQ(core::NivelUsuario, core::kNivelPrimeiroUsuario);
    EXPECT_EQ(core::NivelUsuario, 5);
    EXPECT_EQ(core::NomeUsuario, QStringLiteral("GERENTE"));
    EXPECT_EQ(core::T_Inicial, main.data());
    // The first user is privileged from the start: prices, product release, the change log.
    EXPECT_TRUE(core::UsuarioPrivilegiado());
    EXPECT_EQ(win::Settings::value(QStringLiteral("Acesso/UsuariosPrivilegiados")).toString(),
              QStringLiteral("GERENTE"));

    // The firm's state as chosen; the new shop's default fiscal codes: its coupons carry the sale's code, and
    // its return notas are left out of the daily movement by theirs.
    EXPECT_EQ(linhaUnica(QStringLiteral("PARAMETR.DB"), QStringLiteral("UF")), QStringLiteral("SC"));
    EXPECT_EQ(linhaUnica(QStringLiteral("PARAMETR.DB"), QStringLiteral("IMPF_CFOP")),
              QStringLiteral("5.12.0"));
    const struct {
        const char* campo;
        const char* codigo;
    } codigos[] = {{"AvistaRS", "5.12.0"}, {"AprazoRS", "5.12.1"},    {"AvistaFORA", ""},
                   {"AprazoFORA", ""},     {"DevolucaoRS", "1.32.0"}, {"DevolucaoFORA", "2.32.0"}};
    for (const auto& c : codigos)
        EXPECT_EQ(linhaUnica(QStringLiteral("CFOP.db"), QLatin1String(c.campo)), QLatin1String(c.codigo))
            << c.campo;

    const QString senha = senhaGuardada(QStringLiteral("GERENTE"));
    EXPECT_NE(senha, QStringLiteral("ABC1"));
    EXPECT_NE(senha, QStringLiteral("abc1"));
    EXPECT_FALSE(senha.contains(QStringLiteral("ABC1"), Qt::CaseInsensitive));
    EXPECT_TRUE(core::ConfereSenha(QStringLiteral("ABC1"), senha));
}

} // namespace
