// The electronic collection hand-off, opened from the main menu by keys on a new shop's data: the rows of
// IntegracaoBoletos.DB compared field by field with rows written by hand, the remittance program (our
// stand-in, installed in the program's folder) started once per run, a missing program reported with the
// rows kept, the dates and the bank checked before anything is written, and two workstations handing over
// at the same time.
#include "core/AdministracaoFixture.h"
#include "core/PrimeiroAcesso.h"
#include "core/SharedTables.h"
#include "finance/Cobranca.h"
#include "finance/Financeiro.h"
#include "notas/IntegracaoBoletos.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"
#include "support/Child.h"
#include "support/Modal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace cobrancatest {

namespace {

using finance::TFCobranca;
using testsupport::focusName;
using testsupport::typeKeys;

QString remessa() {
    return win::programFolder() + QStringLiteral("/DedavorAduzizo.exe");
}

// The stand-in installed where the remittance program is looked for by default.
void instalaRemessa() {
    QDir().mkpath(win::programFolder());
    QFile::remove(remessa());
    ASSERT_TRUE(QFile::copy(QStringLiteral(VALDORA_INTEGRACAO), remessa()));
}

// How many times the stand-in was started so far; each start first adds a line.
int partidas() {
    QFile f(remessa() + QStringLiteral(".inicios"));
    return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
}

// What the started stand-in found in the table: it runs on its own, so its record is waited for.
QStringList esperaRegistro() {
    const QString arquivo = remessa() + QStringLiteral(".registro");
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(arquivo) && t.elapsed() < 120000)
        QTest::qWait(20);
    bool ok = false;
    const QStringList linhas = win::readTextLines(arquivo, &ok);
    EXPECT_TRUE(ok) << "the remittance program was not started";
    QFile::remove(arquivo);
    // A second start, if any, has had time to leave its mark.
    QTest::qWait(300);
    return linhas;
}

// The rows of a table in an order, each as its fields' texts joined by "|".
QStringList linhas(const QString& tabela, const QStringList& campos, const QString& ordem) {
    bde::Table t;
    core::openSharedTable(t, tabela);
    t.SetIndexFieldNames(ordem);
    QStringList r;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList valores;
        for (const QString& c : campos)
            valores << t.FieldByName(c).AsString();
        r << valores.join(QLatin1Char('|'));
    }
    return r;
}

QString nossoDoBanco(const QString& codigo) {
    bde::Table t;
    core::openSharedTable(t, QStringLiteral("ACADBANC.DB"));
    return t.Locate(QStringLiteral("CODIGO"), {codigo}) ? t.FieldByName(QStringLiteral("NOSSO")).AsString()
                                                        : QStringLiteral("(sem banco)");
}

// Every field of the hand-off table, in the table's order.
const QStringList kCampos{
    "SEQUENCIA",   "BANCO",        "AGENCIA",    "DIGITO_AGENCIA", "NUMERO_CONTA", "DIGITO_CONTA",
    "DOCUMENTO",   "CARTEIRA",     "CONVENIO",   "NOSSO_NRO",      "INSTRUCOES",   "VALOR",
    "NOME_SACADO", "CPF_CNPJ",     "ENDERECO",   "BAIRRO",         "CIDADE",       "UF",
    "CEP",         "EMAIL",        "VALOR_MORA", "VALOR_DESCONTO", "TIPO",         "NOME_EMPRESA",
    "F_J",         "CNPJ_EMPRESA", "VENCIMENTO"};

QStringList boletos() {
    return linhas(QStringLiteral("IntegracaoBoletos.DB"), kCampos, QStringLiteral("SEQUENCIA"));
}

// The titles' slip numbers, by control number.
QStringList nossosDosTitulos() {
    return linhas(QStringLiteral("CTARECEB.DB"), {"CONTROLE", "NOSSO_NRO"}, QStringLiteral("CONTROLE"));
}

// The offscreen platform may leave the closed drop-down list the active window, where a window manager
// gives the screen back.
void ativa(QWidget& tela) {
    if (QApplication::activeWindow() == &tela) return;
    QApplication::setActiveWindow(&tela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
}

// Chooses the bank as a clerk does: the start of its name typed, the list opened on it, Enter.
void escolheBanco(TFCobranca& t, const QString& inicio) {
    vcl::TwwDBLookupCombo* c = t.wwDBLookupCombo_banco;
    c->setFocus();
    c->selectAll();
    typeKeys(c, inicio);
    QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(c->DroppedDown());
    QTest::keyClick(c->Grid(), Qt::Key_Return);
    ASSERT_FALSE(c->DroppedDown());
    ASSERT_NO_FATAL_FAILURE(ativa(t));
    ASSERT_EQ(focusName(), "wwDBLookupCombo_banco");
}

// The period typed from the first date, Enter to the next field each time, the bank chosen, then Enter
// on to "Gerar" and Enter on it.
void gera(TFCobranca& t, const QString& de, const QString& ate, const QString& banco) {
    ASSERT_NO_FATAL_FAILURE(ativa(t));
    t.MaskEdit_emissao->setFocus();
    typeKeys(t.MaskEdit_emissao, QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
    ASSERT_EQ(focusName(), "MaskEdit_ate");
    typeKeys(t.MaskEdit_ate, QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
    ASSERT_EQ(focusName(), "wwDBLookupCombo_banco");
    ASSERT_NO_FATAL_FAILURE(escolheBanco(t, banco));
    typeKeys(t.wwDBLookupCombo_banco, QStringLiteral("{Enter}"));
    ASSERT_EQ(focusName(), "Bbtn_gerar");
    typeKeys(t.Bbtn_gerar, QStringLiteral("{Enter}"));
}

const QString kInstrucoes041 = QStringLiteral("APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ %1\r\n"
                                              "APÓS VENCIMENTO COBRAR MULTA DE  2,00%\r\n"
                                              "PROTESTAR CASO IMPAGO 05 DIAS DO VENCIMENTO\r\n");
const QString kInstrucoes104 = QStringLiteral("APÓS VENCIMENTO COBRAR MORA DIÁRIA DE R$ %1\r\n"
                                              "APÓS VENCIMENTO COBRAR MULTA DE  2,00%\r\n");

class CobrancaEletronicaTest : public testsupport::AdministracaoFixture {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        core::PreparaDadosIniciais();
        AdministracaoFixture::SetUp();
        finance::RegistraFinanceiro();
        // The hand-off table is read here even when no screen of this process made it.
        notas::DeclaraIntegracaoBoletos();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The edition whose menu carries the hand-off.
        ajuste("Versoes", QStringLiteral("Cupom Quilta"));
        f->resize(1280, 800);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        f->FormActivate();
        lojaNova();
    }
    void TearDown() override {
        for (const char* const* c = finance::TelasDoFinanceiro(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        AdministracaoFixture::TearDown();
        core::TT_Inicial::Login = nullptr;
        win::Clock::resetOffset();
    }

    // The firm, its banks and customers, and its receivable titles of March 2024.
    void lojaNova() {
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        p->Refresh();
        p->Edit();
        p->FieldByName(QStringLiteral("RAZAO_SOCIAL")).SetAsString(QStringLiteral("AGROPECUARIA BOA SAFRA"));
        p->FieldByName(QStringLiteral("CGC")).SetAsString(QStringLiteral("11.222.333/0001-81"));
        p->Post();
        linha(f->wwtbl_bancos, {{"CODIGO", "001"}, {"NOME", "BANCO DO BRASIL"}, {"NOSSO", 900.0}});
        linha(f->wwtbl_bancos, {{"CODIGO", "041"},
                                {"NOME", "BANCO DO ESTADO"},
                                {"AGENCIA", "0123"},
                                {"CTA_CEDENTE", "55667"},
                                {"CONVENIO", 12.0},
                                {"QTD_DIAS_PROTESTO", 5.0},
                                {"NOSSO", 41.0}});
        // A bank just registered: no agency, agreement, protest or next slip number yet.
        linha(f->wwtbl_bancos, {{"CODIGO", "104"}, {"NOME", "CAIXA"}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000001"},
                                  {"NOME", "JOAO DA SILVA"},
                                  {"CGC", "12.345.678/0001-90"},
                                  {"CPF", "123.456.789-09"},
                                  {"ENDERECO", "RUA DA PRAIA 10"},
                                  {"BAIRRO", "CENTRO"},
                                  {"CIDADE", "PASSO FUNDO"},
                                  {"UF", "RS"},
                                  {"CEP", "99010-000"},
                                  {"EMAIL", "joao@exemplo.com"}});
        // The company number's mask left blank: a private person.
        linha(f->wwtbl_clientes, {{"CODIGO", "000002"},
                                  {"NOME", "MARIA SOUZA"},
                                  {"CGC", "  .   .   /    -"},
                                  {"CPF", "987.654.321-00"},
                                  {"ENDERECO", "AV BRASIL 200"},
                                  {"BAIRRO", "BOQUEIRAO"},
                                  {"CIDADE", "PASSO FUNDO"},
                                  {"UF", "RS"},
                                  {"CEP", "99020-000"}});
        linha(f->wwtbl_clientes, {{"CODIGO", "000003"},
                                  {"NOME", "PEDRO ALVES"},
                                  {"CPF", "111.222.333-44"},
                                  {"CIDADE", "ERECHIM"}});

        // Bank 041: three titles of 1 to 15 March (one paid, one with its number already, one of a customer
        // no longer registered), and three that are not of that range or bank.
        titulo(10, "000101/1", "000001", QDate(2024, 3, 1), "041", 1234.56, {{"VENCTO", QDate(2024, 4, 1)}});
        titulo(11, "000102/1", "000002", QDate(2024, 3, 15), "041", 100.0,
               {{"VENCTO", QDate(2024, 4, 15)},
                {"VL_DESCONTO", 5.0},
                {"DT_PAGTO", QDate(2024, 3, 20)},
                {"VL_PAGTO", 95.0}});
        titulo(12, "000103/1", "000009", QDate(2024, 3, 10), "041", 123.45, {{"NOSSO_NRO", "7"}});
        titulo(13, "000104/1", "000001", QDate(2024, 3, 16), "041", 50.0);
        titulo(14, "000105/1", "000001", QDate(2024, 2, 29), "041", 50.0);
        titulo(15, "000106/1", "000001", QDate(2024, 3, 5), "001", 50.0);
        // Bank 104.
        titulo(20, "000201/1", "000003", QDate(2024, 3, 5), "104", 50.0, {{"VENCTO", QDate(2024, 3, 20)}});
        titulo(21, "000201/2", "000001", QDate(2024, 3, 5), "104", 0.99, {{"VENCTO", QDate(2024, 4, 20)}});
    }

    void titulo(int controle, const char* documento, const char* cliente, const QDate& emissao,
                const char* banco, double valor, const QVariantMap& outros = {}) {
        QVariantMap campos{{"CONTROLE", controle}, {"DOCUMENTO", documento}, {"COD_CLIENTE", cliente},
                           {"DAT_NOTA", emissao},  {"MOEDA", banco},         {"VALOR", valor}};
        campos.insert(outros);
        linha(f->tbl_ctareceb, campos);
    }

    // Alt+F opens "&Financeiro" of the menu shown; the hand-off is its last item, reached with Up and
    // opened with Enter. The screen runs modally until `drive` closes it.
    void pelaMenu(const std::function<void(TFCobranca&)>& drive) {
        ASSERT_TRUE(testsupport::showActive(f.get()));
        QTest::keyClick(f.get(), Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << f->MenuAtual()->objectName().toStdString();
        EXPECT_EQ(menu->title(), "&Financeiro");
        QTest::keyClick(menu, Qt::Key_Up);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->text(), "Cobrança Eletrônica - Envio Arquivo");
        bool aberta = false;
        testsupport::quandoAbrirModal<TFCobranca>([&](TFCobranca& t) {
            aberta = true;
            drive(t);
        });
        QTest::keyClick(menu, Qt::Key_Return);
        QTest::qWait(0);
        EXPECT_TRUE(aberta);
    }
};

// Both menus that carry the item open the screen by keys, on today's dates and the bank the bank table
// stands on; Up and Down walk the fields, and "Cancelar" closes it.
TEST_F(CobrancaEletronicaTest, AbrePelosDoisMenusComAsDatasDeHoje) {
    for (const char* maquinaDoMenu : {"", "Máquina 02"}) {
        SCOPED_TRACE(maquinaDoMenu);
        maquina(QString::fromUtf8(maquinaDoMenu));
        f->FormActivate();
        ASSERT_NO_FATAL_FAILURE(pelaMenu([](TFCobranca& t) {
            EXPECT_EQ(t.windowTitle(), "Cobrança Eletrônica - Envio Arquivo");
            EXPECT_EQ(t.MaskEdit_emissao->Text(), "15/03/2024");
            EXPECT_EQ(t.MaskEdit_ate->Text(), "15/03/2024");
            EXPECT_EQ(t.wwDBLookupCombo_banco->text(),
                      core::T_Inicial->wwtbl_bancos->FieldByName(QStringLiteral("NOME")).AsString());
            EXPECT_FALSE(t.wwDBLookupCombo_banco->text().isEmpty());
            EXPECT_EQ(focusName(), "MaskEdit_emissao");
            typeKeys(t.MaskEdit_emissao, QStringLiteral("{Down}"));
            EXPECT_EQ(focusName(), "MaskEdit_ate");
            typeKeys(t.MaskEdit_ate, QStringLiteral("{Down}"));
            EXPECT_EQ(focusName(), "wwDBLookupCombo_banco");
            typeKeys(t.wwDBLookupCombo_banco, QStringLiteral("{Up}"));
            EXPECT_EQ(focusName(), "MaskEdit_ate");
            typeKeys(t.MaskEdit_ate, QStringLiteral("{Up}"));
            EXPECT_EQ(focusName(), "MaskEdit_emissao");
            QTest::mouseClick(t.Bbtn_cancelar, Qt::LeftButton);
        }));
    }
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
}

// The rows of one range and bank against rows written by hand: numbers from the bank's 41 on, a number
// already given kept, the paid title handed over, the late charge cut at two decimals (1234,56 gives 2,46),
// the protest line, CR LF after every line, the CNPJ and CPF as digits, a customer not registered; the
// remittance program started once per run. A second run repeats the numbers; a bank with no next number
// gives its first title an empty one; a range without titles empties the table and starts nothing.
TEST_F(CobrancaEletronicaTest, LinhasDoPeriodoEBancoCampoACampo) {
    instalaRemessa();
    const QStringList esperado041{
        "1|041|0123|1|55667||000101/1|||41|" + kInstrucoes041.arg("2,46") +
            "|1234,56|JOAO DA SILVA|12345678000190|RUA DA PRAIA 10|CENTRO|PASSO FUNDO|RS|99010-000|"
            "joao@exemplo.com|2,46||C|AGROPECUARIA BOA SAFRA|J|11222333000181|01/04/2024",
        "2|041|0123|1|55667||000102/1|||42|" + kInstrucoes041.arg("0,20") +
            "|100|MARIA SOUZA|98765432100|AV BRASIL 200|BOQUEIRAO|PASSO FUNDO|RS|99020-000||0,2|5|C|"
            "AGROPECUARIA BOA SAFRA|F|11222333000181|15/04/2024",
        "3|041|0123|1|55667||000103/1|||7|" + kInstrucoes041.arg("0,24") +
            "|123,45|||||||||0,24||C|AGROPECUARIA BOA SAFRA||11222333000181|",
    };
    const QStringList esperado104{
        "1|104||0|||000201/1||||" + kInstrucoes104.arg("0,10") +
            "|50|PEDRO ALVES|11122233344|||ERECHIM||||0,1||C|AGROPECUARIA BOA SAFRA|F|11222333000181|"
            "20/03/2024",
        "2|104||0|||000201/2|||1|" + kInstrucoes104.arg("0,00") +
            "|0,99|JOAO DA SILVA|12345678000190|RUA DA PRAIA 10|CENTRO|PASSO FUNDO|RS|99010-000|"
            "joao@exemplo.com|0||C|AGROPECUARIA BOA SAFRA|J|11222333000181|20/04/2024",
    };
    ASSERT_NO_FATAL_FAILURE(pelaMenu([&](TFCobranca& t) {
        for (int vez = 1; vez <= 2; ++vez) {
            SCOPED_TRACE(vez);
            ASSERT_NO_FATAL_FAILURE(gera(t, "01032024", "15032024", "BANCO DO E"));
            EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
            EXPECT_EQ(boletos(), esperado041);
            EXPECT_EQ(nossosDosTitulos(),
                      (QStringList{"10|41", "11|42", "12|7", "13|", "14|", "15|", "20|", "21|"}));
            EXPECT_EQ(nossoDoBanco("041"), "43");
            const QStringList visto = esperaRegistro();
            ASSERT_EQ(visto.size(), 4);
            EXPECT_EQ(visto.value(0), "programa=DedavorAduzizo.exe");
            EXPECT_TRUE(
                visto.value(1).startsWith("SEQUENCIA=1;TIPO=C;BANCO=041;DOCUMENTO=000101/1;NOSSO_NRO=41;"))
                << visto.value(1).toStdString();
            EXPECT_TRUE(visto.value(3).endsWith(";CNPJ_EMPRESA=11222333000181"))
                << visto.value(3).toStdString();
            EXPECT_EQ(partidas(), vez);
        }

        ASSERT_NO_FATAL_FAILURE(gera(t, "01032024", "15032024", "CAI"));
        EXPECT_EQ(boletos(), esperado104);
        EXPECT_EQ(nossosDosTitulos(),
                  (QStringList{"10|41", "11|42", "12|7", "13|", "14|", "15|", "20|", "21|1"}));
        EXPECT_EQ(nossoDoBanco("104"), "2");
        EXPECT_EQ(nossoDoBanco("041"), "43");
        EXPECT_EQ(esperaRegistro().size(), 3);
        EXPECT_EQ(partidas(), 3);

        ASSERT_NO_FATAL_FAILURE(gera(t, "01012020", "31012020", "BANCO DO E"));
        EXPECT_TRUE(boletos().isEmpty());
        QTest::qWait(300);
        EXPECT_EQ(partidas(), 3);
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        QTest::mouseClick(t.Bbtn_cancelar, Qt::LeftButton);
    }));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Bad dates, a reversed range, no bank or a bank name not registered are refused with a message and the
// focus on the field, before the table, the titles or the banks change and before anything is started.
TEST_F(CobrancaEletronicaTest, DatasEBancoConferidosAntesDeGravar) {
    instalaRemessa();
    const struct {
        const char* de;    // keys typed in the first date
        const char* ate;   // and in the second
        const char* banco; // typed in the box
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"{Home}31022024", "{Home}15032024", "BANCO DO ESTADO", "Data Inválida", "MaskEdit_emissao"},
        {"{Home}01032024", "{Home}15032024{End}{Bs}{Bs}{Bs}{Bs}", "BANCO DO ESTADO", "Data Inválida",
         "MaskEdit_ate"},
        {"{Home}01132024", "{Home}15032024", "BANCO DO ESTADO", "Data Inválida", "MaskEdit_emissao"},
        {"{Home}15032024", "{Home}01032024", "BANCO DO ESTADO", "Data Final deve ser Maior que Data Inicial",
         "MaskEdit_ate"},
        {"{Home}01032024", "{Home}15032024", "", "Informe o Banco!", "wwDBLookupCombo_banco"},
        {"{Home}01032024", "{Home}15032024", "BANCO DO ESTADX", "Banco Não Cadastrado!",
         "wwDBLookupCombo_banco"},
    };
    ASSERT_NO_FATAL_FAILURE(pelaMenu([&](TFCobranca& t) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem);
            t.MaskEdit_emissao->setFocus();
            typeKeys(t.MaskEdit_emissao, QLatin1String(c.de) + QStringLiteral("{Enter}"));
            typeKeys(t.MaskEdit_ate, QLatin1String(c.ate) + QStringLiteral("{Enter}"));
            t.wwDBLookupCombo_banco->selectAll();
            typeKeys(t.wwDBLookupCombo_banco, QStringLiteral("{Del}") + QString::fromUtf8(c.banco));
            dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
            QTest::mouseClick(t.Bbtn_gerar, Qt::LeftButton);
            EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
            EXPECT_EQ(focusName(), c.foco);
        }
        QTest::mouseClick(t.Bbtn_cancelar, Qt::LeftButton);
    }));
    EXPECT_TRUE(boletos().isEmpty());
    EXPECT_EQ(nossoDoBanco("041"), "41");
    EXPECT_EQ(nossosDosTitulos().filter("|7").size(), 1);
    QTest::qWait(300);
    EXPECT_EQ(partidas(), 0);
}

// The remittance program missing from the program's folder is reported by its path; the rows and the
// numbers of the run stay for when it is installed. A bank code holding a quote selects its own titles:
// the code is a value of the selection, never part of its text.
TEST_F(CobrancaEletronicaTest, ProgramaAusenteAvisadoComAsLinhasGuardadas) {
    linha(f->wwtbl_bancos, {{"CODIGO", "0\"1"}, {"NOME", "BANCO COM ASPAS"}, {"NOSSO", 500.0}});
    titulo(30, "000301/1", "000001", QDate(2024, 3, 2), "0\"1", 10.0);
    ASSERT_NO_FATAL_FAILURE(pelaMenu([&](TFCobranca& t) {
        dialogs.answer(QStringLiteral("Programa não encontrado: ") + remessa(), vcl::mrOk);
        ASSERT_NO_FATAL_FAILURE(gera(t, "01032024", "15032024", "BANCO DO E"));
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(boletos().size(), 3);
        EXPECT_EQ(nossoDoBanco("041"), "43");

        dialogs.answer(QStringLiteral("Programa não encontrado: ") + remessa(), vcl::mrOk);
        ASSERT_NO_FATAL_FAILURE(gera(t, "01032024", "15032024", "BANCO COM"));
        EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(linhas(QStringLiteral("IntegracaoBoletos.DB"), {"BANCO", "DOCUMENTO", "NOSSO_NRO"},
                         QStringLiteral("SEQUENCIA")),
                  QStringList{"0\"1|000301/1|500"});
        EXPECT_EQ(nossoDoBanco("0\"1"), "501");
        QTest::mouseClick(t.Bbtn_cancelar, Qt::LeftButton);
    }));
}

// A workstation of its own: the main form, the hand-off opened by its command, and ten rounds of a title of
// its own entered (control numbers from args[0]) and the hand-off run for its period (args[1], args[2]) and
// the bank 041.
VALDORA_CHILD(cobranca_eletronica_estacao) {
    int falhas = 0;
    vcl::DialogScript caixas([&falhas](const QString& m) {
        ++falhas;
        std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::NivelUsuario = 5;
    auto principal = std::make_unique<core::TT_Inicial>();
    principal->FormCreate();
    principal->resize(1024, 768);
    if (!testsupport::showActive(principal.get())) return 5;
    finance::RegistraFinanceiro();
    const int base = args.value(0).toInt();
    bool rodou = false;
    testsupport::quandoAbrirModal<TFCobranca>([&](TFCobranca& t) {
        bde::Table titulos;
        core::openSharedTable(titulos, QStringLiteral("CTARECEB.DB"));
        for (int i = 1; i <= 10 && !falhas; ++i) {
            titulos.Append();
            titulos.FieldByName(QStringLiteral("CONTROLE")).SetValue(base + i);
            titulos.FieldByName(QStringLiteral("DOCUMENTO")).SetValue(QString::number(base + i));
            titulos.FieldByName(QStringLiteral("COD_CLIENTE")).SetValue(QStringLiteral("000001"));
            titulos.FieldByName(QStringLiteral("DAT_NOTA")).SetValue(QDate(2024, 3, 5));
            titulos.FieldByName(QStringLiteral("MOEDA")).SetValue(QStringLiteral("041"));
            titulos.FieldByName(QStringLiteral("VALOR")).SetValue(10.0);
            titulos.Post();
            gera(t, args.value(1), args.value(2), QStringLiteral("BANCO DO E"));
        }
        rodou = true;
        QTest::mouseClick(t.Bbtn_cancelar, Qt::LeftButton);
    });
    principal->Comando(QStringLiteral("CobranaEletrnicaEnvioArquivo1Click"));
    if (!rodou) return 6;
    if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) return 7;
    return falhas == 0 ? 0 : 4;
}

// The daily late charge as the row gets it: the number is the text's, computed from whole ten-thousandths of
// the value and never read back from the text, the third decimal dropped rather than rounded.
TEST(CobrancaEletronicaMora, NumeroETextoDaMesmaConta) {
    const struct {
        double valor;
        const char* texto;
        double numero;
    } casos[] = {{1234.56, "2,46", 2.46}, {100.0, "0,20", 0.2},          {123.45, "0,24", 0.24},
                 {0.99, "0,00", 0.0},     {12.25, "0,02", 0.02},         {2.5, "0,00", 0.0},
                 {5000.0, "10,00", 10.0}, {999999.99, "2000,00", 2000.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        QString texto;
        double numero = -1;
        notas::InstrucoesBoleto(c.valor, 0, &texto, &numero);
        EXPECT_EQ(texto, c.texto);
        EXPECT_DOUBLE_EQ(numero, c.numero);
    }
}

class CobrancaEletronicaEstacoesTest : public CobrancaEletronicaTest {};

// Two workstations enter titles and hand over at the same time, over overlapping periods: every title gets
// one number of its own, the bank's counter moved by exactly the titles numbered, and the table holds the
// rows of one whole run, the last, never a mix of two.
TEST_F(CobrancaEletronicaEstacoesTest, DuasEstacoesNaoMisturamAsRodadas) {
    // A program that starts and ends at once.
    win::Settings::setValue(QStringLiteral("Programas/DedavorAduzizo"), QStringLiteral("/bin/true"));
    std::unique_ptr<QProcess> a(testsupport::startChild(QStringLiteral("cobranca_eletronica_estacao"),
                                                        {"100", "01032024", "10032024"}));
    std::unique_ptr<QProcess> b(testsupport::startChild(QStringLiteral("cobranca_eletronica_estacao"),
                                                        {"200", "05032024", "31032024"}));
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(540000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // The twenty titles of the workstations, and the shop's 10, 11 and 13 of the periods, numbered once each
    // from 41 on, and the bank's counter just past them.
    QStringList numerados;
    for (const QString& l : nossosDosTitulos()) {
        const QStringList c = l.split('|');
        if (!c.value(1).isEmpty() && c.value(0) != "12") numerados << c.value(1);
    }
    const QSet<QString> distintos(numerados.begin(), numerados.end());
    EXPECT_EQ(numerados.size(), 23);
    EXPECT_EQ(distintos.size(), 23);
    for (int n = 41; n < 41 + 23; ++n)
        EXPECT_TRUE(distintos.contains(QString::number(n))) << n;
    EXPECT_EQ(nossoDoBanco("041"), "64");

    // The table holds one whole run of either workstation, in order, each row with its title's number.
    auto selecao = [](const QDate& de, const QDate& ate) {
        QStringList r;
        for (const QString& l :
             linhas(QStringLiteral("CTARECEB.DB"), {"DOCUMENTO", "NOSSO_NRO", "DAT_NOTA", "MOEDA"},
                    QStringLiteral("CONTROLE"))) {
            const QStringList c = l.split('|');
            const QDate emissao = QDate::fromString(c.value(2), QStringLiteral("dd/MM/yyyy"));
            if (c.value(3) == "041" && emissao >= de && emissao <= ate)
                r << QString::number(r.size() + 1) + "|" + c.value(0) + "|" + c.value(1);
        }
        return r;
    };
    const QStringList daTabela = linhas(QStringLiteral("IntegracaoBoletos.DB"),
                                        {"SEQUENCIA", "DOCUMENTO", "NOSSO_NRO"}, QStringLiteral("SEQUENCIA"));
    const QStringList deA = selecao(QDate(2024, 3, 1), QDate(2024, 3, 10));
    const QStringList deB = selecao(QDate(2024, 3, 5), QDate(2024, 3, 31));
    EXPECT_TRUE(daTabela == deA || daTabela == deB) << daTabela.join(' ').toStdString();
    EXPECT_EQ(deA.size(), 22);
    EXPECT_EQ(deB.size(), 23);
}

} // namespace

} // namespace cobrancatest
