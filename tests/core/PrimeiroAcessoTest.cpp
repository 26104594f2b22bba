// A fresh data folder works at once: the single rows, the sequences and the module levels are made on the
// first start without touching what exists, and with no user the firm and the first user are asked for.
#include "core/PrimeiroAcesso.h"
#include "core/Auto0000.h"
#include "core/Programa.h"
#include "core/Senhas.h"
#include "core/SharedTables.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Settings.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

using namespace core;

namespace {

const QStringList kTabelas = {"PARAMETR.DB", "AjusteSist.db", "Maquina.db",
                              "CFOP.db",     "ACADMEST.DB",   "MODLSIST.DB"};

std::unique_ptr<bde::Table> abre(const QString& tabela) {
    auto t = std::make_unique<bde::Table>();
    t->SetDatabaseName(sharedTableDatabase(tabela));
    t->SetTableName(tabela);
    t->Open();
    return t;
}

// Every row of a table, each as its fields' texts.
QStringList linhas(const QString& tabela) {
    auto t = abre(tabela);
    QStringList out;
    for (t->First(); !t->Eof(); t->Next()) {
        QStringList campos;
        for (const QString& nome : t->FieldNames())
            campos << nome + "=" + t->FieldByName(nome).AsString();
        out << campos.join('|');
    }
    return out;
}

// One field of the row found by key (or of the single row, with no key).
QString campo(const QString& tabela, const QString& nome, const QString& chave = {}) {
    auto t = abre(tabela);
    if (!chave.isEmpty() && !t->FindKey({chave})) return QStringLiteral("<no row>");
    return t->FieldByName(nome).AsString();
}

void grava(const QString& tabela, const QString& chave, const QString& nome, const QVariant& valor) {
    auto t = abre(tabela);
    if (!chave.isEmpty()) {
        ASSERT_TRUE(t->FindKey({chave}));
    }
    t->Edit();
    t->FieldByName(nome).SetValue(valor);
    t->Post();
}

class PrimeiroAcessoTest : public testsupport::RootTest {
protected:
    void SetUp() override { declareSharedTables(); }

    std::unique_ptr<TT_Inicial> formPrincipal() {
        auto f = std::make_unique<TT_Inicial>();
        f->FormCreate();
        return f;
    }

    // Runs the first start while `teclas` are typed into its dialog; records whether the dialog was shown.
    bool primeiroAcesso(TT_Inicial& f, const QString& teclas) {
        mostrado = false;
        QTimer timer; // goes with this call, so a dialog never shown leaves nothing pending
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* dialogo = QApplication::activeModalWidget();
            if (!dialogo || dialogo->objectName() != "PrimeiroAcesso") {
                ADD_FAILURE() << "the first start's dialog is not showing";
                if (dialogo) dialogo->close();
                return;
            }
            mostrado = true;
            testsupport::showActive(dialogo);
            testsupport::typeKeys(dialogo, teclas);
        });
        timer.start(0);
        return PrimeiroAcesso(f);
    }

    bool mostrado = false;
};

TEST_F(PrimeiroAcessoTest, FreshFolderGetsOneRowOfEachSingleTable) {
    PreparaDadosIniciais();
    for (const char* t : {"PARAMETR.DB", "AjusteSist.db", "Maquina.db", "CFOP.db"})
        EXPECT_EQ(linhas(t).size(), 1) << t;

    // The parameters as the parameters screen makes them for an empty table.
    const QMap<QString, QString> parametros = {
        {"OPER_DEBI", "Saída"},      {"OPER_CRED", "Entrada"},      {"PARC_IPI", "Todas"},
        {"LOCL_PRECO", "Produto"},   {"LOCL_COMIS", "Vendedor"},    {"ESTQ_NEGAT", "Não"},
        {"CODF_PROD", "Sequenc"},    {"CX_CTAPAGAR", "Verdadeiro"}, {"CX_CTARECEB", "Verdadeiro"},
        {"CX_BALCAO", "Verdadeiro"}, {"RAZAO_SOCIAL", ""},          {"IMPRESSORA", ""},
    };
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        EXPECT_EQ(campo("PARAMETR.DB", it.key()), it.value()) << it.key().toStdString();
    // Credits come in and debits go out; the counter's cash sales post to an account and a history that
    // exist from the first start.
    for (const char* c : {"CAIX_CRED", "CTAS_CRED"})
        EXPECT_EQ(campo("PARAMETR.DB", c), "Entrada") << c;
    for (const char* c : {"CAIX_DEBI", "CTAS_DEBI"})
        EXPECT_EQ(campo("PARAMETR.DB", c), "Saída") << c;
    EXPECT_EQ(campo("PARAMETR.DB", "CTACX_VB"), "1.01.001");
    EXPECT_EQ(campo("PARAMETR.DB", "HISCX_VB"), "000001");
    // Receipts are numbered from 1.
    EXPECT_EQ(campo("PARAMETR.DB", "RECIBO"), "1");
    EXPECT_EQ(campo("PLANOCTA.DB", "DEB_CRE", "1.01.001"), "Crédito");
    EXPECT_EQ(campo("ACADHIST.DB", "DESCRICAO", "000001"), "VENDA BALCÃO");
    // No edition and no workstation name: the standard menus. The counter offers the sale price 1.
    EXPECT_EQ(campo("AjusteSist.db", "Versoes"), "");
    EXPECT_EQ(campo("AjusteSist.db", "DoisPreco"), "1");
    EXPECT_EQ(campo("Maquina.db", "Maquina"), "");
    EXPECT_EQ(campo("CFOP.db", "AvistaRS"), "");
}

// Every register key the screens number from starts at 1, so the first code handed out is 000001.
TEST_F(PrimeiroAcessoTest, FreshFolderGetsEverySequenceStartingAtOne) {
    PreparaDadosIniciais();
    const QStringList chaves = {"BCO", "CLI", "FOR", "FPG", "GPR", "HIS", "LOC", "OBS", "OPB", "PAD",
                                "PED", "PRA", "PRD", "TBP", "TPM", "TPV", "TRA", "VEN", "CTR"};
    EXPECT_EQ(linhas("ACADMEST.DB").size(), chaves.size());
    for (const QString& c : chaves) {
        EXPECT_EQ(campo("ACADMEST.DB", "MST_PROX", c), "1") << c.toStdString();
        EXPECT_FALSE(campo("ACADMEST.DB", "MST_DESC", c).isEmpty()) << c.toStdString();
    }
}

// Every guarded module opens at level 1 but the parameters and users screen, kept for the first user.
TEST_F(PrimeiroAcessoTest, FreshFolderGetsEveryModuleAtLevelOneButTheParametersScreen) {
    PreparaDadosIniciais();
    for (const char* codigo : {"BEMAVEND", "AUTO0021", "AUTO0121", "AUTO0011", "AUTS0124", "AUS14634",
                               "CPSLDATU", "FECHMANI", "IMPRBLOQ", "REAJPREC", "AJUSTEST"})
        EXPECT_EQ(campo("MODLSIST.DB", "NIVEL", codigo), "1") << codigo;
    EXPECT_EQ(campo("MODLSIST.DB", "NIVEL", "AUTO0015"), "5");

    // Codes wider than the key are not cut into another module's code: "AUTO0021Lirna" would become the
    // nota screen's "AUTO0021".
    EXPECT_EQ(campo("MODLSIST.DB", "NOME", "AUTO0021"), "Vendas/Devoluções");
    QSet<QString> cabem;
    for (const ModuloInicial& m : ModulosIniciais())
        if (m.codigo.size() <= 8) cabem.insert(m.codigo);
    EXPECT_EQ(linhas("MODLSIST.DB").size(), cabem.size());
    EXPECT_EQ(cabem.size(), 64);
    for (const QString& linha : linhas("MODLSIST.DB"))
        EXPECT_FALSE(linha.contains("NOME=|")) << linha.toStdString();
}

// A second start changes nothing; rows the shop changed stay as they are and only a missing row comes back.
TEST_F(PrimeiroAcessoTest, RunningAgainOnlyMakesMissingRows) {
    PreparaDadosIniciais();
    QMap<QString, QStringList> antes;
    for (const QString& t : kTabelas)
        antes[t] = linhas(t);
    PreparaDadosIniciais();
    for (const QString& t : kTabelas)
        EXPECT_EQ(linhas(t), antes[t]) << t.toStdString();

    grava("ACADMEST.DB", "CLI", "MST_PROX", 57);
    grava("MODLSIST.DB", "AUTO0015", "NIVEL", 3);
    grava("PARAMETR.DB", "", "ESTQ_NEGAT", QStringLiteral("Sim"));
    grava("Maquina.db", "", "Maquina", QStringLiteral("Máquina 02"));
    {
        auto t = abre("ACADMEST.DB");
        ASSERT_TRUE(t->FindKey({"PED"}));
        t->Delete();
    }
    PreparaDadosIniciais();
    EXPECT_EQ(campo("ACADMEST.DB", "MST_PROX", "CLI"), "57");
    EXPECT_EQ(campo("MODLSIST.DB", "NIVEL", "AUTO0015"), "3");
    EXPECT_EQ(campo("PARAMETR.DB", "ESTQ_NEGAT"), "Sim");
    EXPECT_EQ(campo("Maquina.db", "Maquina"), "Máquina 02");
    EXPECT_EQ(campo("ACADMEST.DB", "MST_PROX", "PED"), "1");
    EXPECT_EQ(linhas("ACADMEST.DB").size(), antes["ACADMEST.DB"].size());
    EXPECT_EQ(linhas("PARAMETR.DB").size(), 1);
}

// The main form starts on a prepared folder: its single rows are there and the start-up keeps them.
TEST_F(PrimeiroAcessoTest, MainFormStartsOnThePreparedFolder) {
    PreparaDadosIniciais();
    auto f = formPrincipal();
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("CODF_PROD").AsString(), "Sequenc");
    EXPECT_EQ(f->Caption(), "");
    EXPECT_EQ(linhas("CFOP.db").size(), 1);
    EXPECT_EQ(campo("PARAMETR.DB", "IMPF_CFOP"), "");
}

// Typed in full, the dialog writes the firm's name and one level-5 user whose password is kept only as a
// hash; names and passwords are taken in capitals.
TEST_F(PrimeiroAcessoTest, FirstStartWritesTheFirmAndTheFirstUser) {
    PreparaDadosIniciais();
    auto f = formPrincipal();
    testsupport::ScriptedDialogs boxes;
    // The fiscal printer chosen from its list with the arrows, and its port.
    EXPECT_TRUE(primeiroAcesso(
        *f, "Loja Modelo "
            "Ltda{Enter}{Enter}gerente{Enter}abc1{Enter}abc1{Enter}{Down}{Down}{Enter}{Down}{Enter}{Enter}"));
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(campo("PARAMETR.DB", "RAZAO_SOCIAL"), "Loja Modelo Ltda");
    EXPECT_EQ(campo("PARAMETR.DB", "IMPRESSORA"), "Bematech II");
    // COM2, as the parameters count ports from 0 (COM1).
    EXPECT_EQ(campo("PARAMETR.DB", "IF_PORTA"), "1");
    EXPECT_EQ(linhas("PARAMETR.DB").size(), 1);
    ASSERT_EQ(linhas("TBLUSUAR.DB").size(), 1);
    EXPECT_EQ(campo("TBLUSUAR.DB", "NIVEL", "GERENTE"), "5");
    const QString senha = campo("TBLUSUAR.DB", "SENHA", "GERENTE");
    EXPECT_NE(senha, "ABC1");
    EXPECT_FALSE(senha.contains("ABC1"));
    EXPECT_TRUE(ConfereSenha("ABC1", senha));
    EXPECT_FALSE(ConfereSenha("abc1", senha));

    // With a user registered the dialog is not shown again.
    auto g = formPrincipal();
    QTimer timer;
    bool shown = false;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        shown = QApplication::activeModalWidget() != nullptr;
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    timer.start(0);
    EXPECT_TRUE(PrimeiroAcesso(*g));
    EXPECT_FALSE(shown);
    EXPECT_EQ(linhas("TBLUSUAR.DB").size(), 1);
}

// Each missing or wrong entry is refused with its message and the focus goes back to the field to fix;
// giving up (Cancel or Esc) answers false and writes nothing.
TEST_F(PrimeiroAcessoTest, RefusedEntriesAndCancelWriteNothing) {
    PreparaDadosIniciais();
    auto f = formPrincipal();
    const QStringList parametros = linhas("PARAMETR.DB");
    const struct {
        const char* teclas;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"{Enter}{Enter}gerente{Enter}abc{Enter}abc{Enter}{Enter}{Enter}{Enter}",
         "Informe a Razão Social da Empresa", "Edit_razao"},
        {"Loja{Enter}{Enter}{Enter}abc{Enter}abc{Enter}{Enter}{Enter}{Enter}", "Informe o Nome do Usuário",
         "Edit_usuario"},
        {"Loja{Enter}{Enter}gerente{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}",
         "Senha deve possuir pelo menos 1 dígito", "Edit_senha"},
        {"Loja{Enter}{Enter}gerente{Enter}abc{Enter}abd{Enter}{Enter}{Enter}{Enter}",
         "Confirmação Incorreta. Repita a Senha", "Edit_senha"},
        {"", nullptr, nullptr}, // straight to Esc
    };
    for (const auto& c : casos) {
        testsupport::ScriptedDialogs boxes;
        QString foco;
        if (c.mensagem) boxes.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
        const QString teclas = QString::fromUtf8(c.teclas);
        // After the keys (and the message) the focus is read, then Esc gives up.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            testsupport::showActive(d);
            testsupport::typeKeys(d, teclas);
            foco = testsupport::focusName();
            testsupport::typeKeys(d, "{Esc}");
        });
        timer.start(0);
        EXPECT_FALSE(PrimeiroAcesso(*f)) << c.teclas;
        EXPECT_EQ(boxes.pending(), 0) << c.teclas;
        if (c.foco) {
            EXPECT_EQ(foco, QString::fromUtf8(c.foco)) << c.teclas;
        }
        EXPECT_TRUE(linhas("TBLUSUAR.DB").isEmpty()) << c.teclas;
        EXPECT_EQ(linhas("PARAMETR.DB"), parametros) << c.teclas;
    }
}

// A data file that cannot be opened stops the start with a message that names the file and says in
// Portuguese what is wrong, the engine's own words after it; the main form reports its tables alike.
TEST_F(PrimeiroAcessoTest, DatabaseThatCannotBeOpenedIsNamedInTheMessage) {
    const QString arquivo = root.path() + QStringLiteral("/dados/kalmiro.db");
    const struct {
        const char* caso;
        std::function<void()> estraga;
        const char* explicacao;
        const char* motor;
    } casos[] = {
        {"a folder in its place", [&] { QDir().mkpath(arquivo); },
         "o arquivo não existe e não pode ser criado", "unable to open database file"},
        {"not a database", [&] { root.touch(QStringLiteral("dados/kalmiro.db"), QByteArray(4096, 'x')); },
         "o arquivo está danificado ou não é um banco de dados", "file is not a database"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bde::Session::instance().closeAll();
        QDir(root.path() + QStringLiteral("/dados")).removeRecursively();
        c.estraga();
        const QString esperado = QStringLiteral("Não foi possível abrir o banco de dados \"%1\": ")
                                     .arg(QDir::toNativeSeparators(arquivo));
        for (const auto& inicio : std::initializer_list<std::function<void()>>{[] { PreparaDadosIniciais(); },
                                                                               [] {
                                                                                   TT_Inicial f;
                                                                                   f.FormCreate();
                                                                               }}) {
            try {
                inicio();
                ADD_FAILURE() << "no failure";
            } catch (const bde::EDatabaseError& e) {
                EXPECT_TRUE(e.message().startsWith(esperado)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.explicacao)))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().endsWith(QLatin1String(c.motor))) << e.message().toStdString();
            }
        }
    }
    bde::Session::instance().closeAll();
}

// On a server installation the start names the server's database, host, port and user, never the data
// file that such an installation does not use; the main form reports its tables alike.
TEST_F(PrimeiroAcessoTest, ServerThatCannotBeReachedIsNamedInTheMessage) {
    const QString pasta = root.path() + QStringLiteral("/sem-servidor");
    win::Settings::setValue(QStringLiteral("Servidor/Banco"), QStringLiteral("loja"));
    win::Settings::setValue(QStringLiteral("Servidor/Host"), pasta);
    win::Settings::setValue(QStringLiteral("Servidor/Porta"), 5433);
    win::Settings::setValue(QStringLiteral("Servidor/Usuario"), QStringLiteral("caixa"));
    win::Settings::sync();
    const QString esperado = QStringLiteral("Não foi possível abrir o banco de dados \"loja\" do servidor %1 "
                                            "(porta 5433, usuário caixa): o servidor não responde ou não "
                                            "aceita conexões desta estação.\n\n")
                                 .arg(pasta);
    for (const auto& inicio : std::initializer_list<std::function<void()>>{[] { PreparaDadosIniciais(); },
                                                                           [] {
                                                                               TT_Inicial f;
                                                                               f.FormCreate();
                                                                           }}) {
        try {
            inicio();
            ADD_FAILURE() << "no failure";
        } catch (const bde::EDatabaseError& e) {
            EXPECT_TRUE(e.message().startsWith(esperado)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QLatin1String("kalmiro.db"))) << e.message().toStdString();
        }
    }
    bde::Session::instance().closeAll();
}

TEST(MensagemDeAbertura, SaysWhatIsWrongThenTheEnginesWords) {
    EXPECT_EQ(
        MensagemDeAbertura(QStringLiteral("/loja/dados/kalmiro.db"),
                           QStringLiteral("attempt to write a readonly database")),
        QStringLiteral("Não foi possível abrir o banco de dados \"/loja/dados/kalmiro.db\": o arquivo ou a "
                       "sua pasta não permite gravação.\n\nattempt to write a readonly database"));
    EXPECT_TRUE(MensagemDeAbertura(QStringLiteral("k.db"), QStringLiteral("strange"))
                    .contains(QStringLiteral(": o banco de dados recusou a operação.\n\nstrange")));
}

// A refused entry can be put right in the same dialog.
TEST_F(PrimeiroAcessoTest, MismatchedConfirmationCanBeTypedAgain) {
    PreparaDadosIniciais();
    auto f = formPrincipal();
    testsupport::ScriptedDialogs boxes;
    boxes.answer("Confirmação Incorreta. Repita a Senha", vcl::mrOk);
    EXPECT_TRUE(primeiroAcesso(*f, "Loja{Enter}{Enter}gerente{Enter}abc{Enter}abd{Enter}{Enter}{Enter}{Enter}"
                                   "xyz{Enter}xyz{Enter}{Enter}{Enter}{Enter}"));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(ConfereSenha("XYZ", campo("TBLUSUAR.DB", "SENHA", "GERENTE")));
}

} // namespace
