// The text-mode duplicatas as the staff print them, on a new shop's data: the issue screen by nota (one
// form per receivable, or one for a nota without payment form) and by receivable, the reissue screen and
// the personalised duplicata, each printed from its preview and the printer's bytes compared with forms
// written from the duplicata's layout; the numbers taken from PROX_S2 and the reissue rows they leave.
#include "NotaFixture.h"

#include "ImpressaoPrevia.h"

#include "core/MainFormFixture.h"
#include "core/PrimeiroAcesso.h"
#include "notas/DuplicataTexto.h"
#include "notas/Notas.h"
#include "notas/Reemissao.h"
#include "notas/RelatorioDuplicata.h"
#include "notas/RelatorioDuplicata1.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Child.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using testsupport::focusName;
using testsupport::typeKeys;

namespace notastest {

namespace {

// A fixture form: one printed line a line, control codes and the printer's overstruck accents written as
// <DC2>, <SI>, <ESC>, <FF> and <BS>; each line goes to the printer with CR LF.
QByteArray formulario(const char* nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/duplicata-" + nome + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace("<DC2>", QString(QChar(0x12)))
        .replace("<SI>", QString(QChar(0x0f)))
        .replace("<ESC>", QString(QChar(0x1b)))
        .replace("<FF>", QString(QChar(0x0c)))
        .replace("<BS>", QString(QChar(0x08)))
        .replace("\n", "\r\n");
    return win::toWestern(texto);
}

// The bytes as lines, so that a difference reads as one.
QStringList linhas(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

class DuplicataTest : public testsupport::MainFormFixture, protected DadosNota {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        MainFormFixture::SetUp();
        core::PreparaDadosIniciais();
        notas::RegistraNotas();
        // The output is a file on purpose, so printing from the preview asks nothing.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        dadosDaLoja();
    }
    void TearDown() override {
        for (const char* c :
             {"TCad_NotasConfig", "TRelDuplicata", "TRelReemissao", "TRelDuplicata1", "TImpr_Bloquetos"})
            core::UnregisterForm(QLatin1String(c));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // What the shop types in its parameters, its customers and the notas its sales screen recorded.
    static void dadosDaLoja() {
        editaParametros({{"RAZAO_SOCIAL", "COMERCIAL AGRICOLA VALE DO TAQUARI LTDA"},
                         {"ENDERECO", "RUA SETE DE SETEMBRO 1500"},
                         {"CEP", "95900-000"},
                         {"CIDADE", "LAJEADO"},
                         {"UF", "RS"},
                         {"CGC", "11.222.333/0001-81"},
                         {"FONE", "(51) 3714-2000"},
                         {"INSCRICAO", "096/0012345"},
                         {"SERIE2", "2"},
                         {"PROX_S2", 120}});
        linha("ACADPRAC.DB", {{"CODIGO", "000001"}, {"NOME", "SERRA GAUCHA"}});
        linha("ACADCLIE.DB", {{"CODIGO", "000010"},
                              {"NOME", "ABC COMERCIO LTDA"},
                              {"ENDERECO", "RUA DAS FLORES 10"},
                              {"CIDADE", "CAXIAS DO SUL"},
                              {"UF", "RS"},
                              {"CEP", "95000-000"},
                              {"CGC", "44.555.666/0001-77"},
                              {"INSCRICAO", "ISENTO"},
                              {"PRACA", "000001"}});
        // A nota on terms with three receivables.
        nota(1, "000123", QDate(2026, 3, 2), "000010", "ABC COMERCIO LTDA", "000002", 1780.33);
        titulo(1, "000123", "000123/1", QDate(2026, 4, 1), 100.00, "000010", "ABC COMERCIO LTDA");
        titulo(1, "000123", "000123/2", QDate(2026, 5, 1), 2345.67, "000010", "ABC COMERCIO LTDA");
        titulo(1, "000123", "000123/3", QDate(2026, 6, 1), 1777777.77, "000010", "ABC COMERCIO LTDA");
        // Paid at once, to a walk-in customer.
        nota(2, "000124", QDate(2026, 3, 5), "999999", "MARIA AVULSA", "", 1234567.89);
        // A customer no longer in the register.
        nota(3, "000125", QDate(2026, 3, 6), "000077", "CLIENTE SEM CADASTRO", "000002", 345.00);
        titulo(3, "000125", "000125/1", QDate(2026, 4, 10), 345.00, "000077", "CLIENTE SEM CADASTRO");
    }

    static void nota(int controle, const char* numero, const QDate& emissao, const char* cliente,
                     const char* nome, const char* forma, double total) {
        linha("VENDDEVO.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", numero},
                              {"SER_NOTA", "2"},
                              {"DT_EMISS", emissao},
                              {"COD_CLIENTE", cliente},
                              {"NOME_CLI", nome},
                              {"CFOP", "5.10.2"},
                              {"FPAGTO", forma},
                              {"TOT_NOTA", total}});
    }
    static void titulo(int controle, const char* numero, const char* documento, const QDate& vencto,
                       double valor, const char* cliente, const char* nome) {
        bde::Table t;
        t.SetTableName(QStringLiteral("VENDDEVO.DB"));
        t.Open();
        t.FindKey({controle});
        linha("CTARECEB.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", numero},
                              {"SER_NOTA", "2"},
                              {"COD_CLIENTE", cliente},
                              {"NOM_CLIENTE", nome},
                              {"DOCUMENTO", documento},
                              {"DAT_NOTA", t.FieldByName(QStringLiteral("DT_EMISS")).Value()},
                              {"VENCTO", vencto},
                              {"VALOR", valor}});
    }

    static void reemissao(Campos campos) {
        bde::Table t;
        t.SetTableName(QStringLiteral("Reemissao.db"));
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }

    // The reissue rows: "Duplicata Numero Valor Vencimento Controle Cliente DesCliente Emissao".
    static QStringList reemissoes() {
        bde::Table t;
        t.SetTableName(QStringLiteral("Reemissao.db"));
        t.Open();
        QStringList out;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList campos;
            for (const char* c : {"Duplicata", "Numero", "Valor", "Vencimento", "Controle", "Cliente",
                                  "DesCliente", "Emissao"})
                campos << t.FieldByName(QLatin1String(c)).AsString();
            out << campos.join(' ');
        }
        return out;
    }

    // Runs `acao`, which ends in a duplicata preview; prints the preview with F3 and gives what the
    // printer received.
    QByteArray impresso(printers::TPrintFast* pf, const std::function<void()>& acao) {
        return impressoPelaPrevia([pf] { return pf->PreviewAtual(); }, acao,
                                  root.path() + QStringLiteral("/saidas/LPT1.prn"));
    }

    notas::TRelDuplicata* abreEmissao() {
        EXPECT_TRUE(f->Comando(QStringLiteral("EmissodeDuplicatas1Click")));
        auto* tela = f->findChild<notas::TRelDuplicata*>();
        EXPECT_TRUE(tela && tela->isVisible());
        return tela;
    }

    // The search of a page: the control number and Enter, then Enter on the "Imprime" it enables.
    static void imprimeControle(vcl::TwwIncrementalSearch* busca, QPushButton* imprime,
                                const QString& controle) {
        // A preview that just closed leaves the frame inactive.
        EXPECT_TRUE(testsupport::showActive(busca->window()));
        busca->setFocus();
        busca->clear();
        typeKeys(busca, controle + "{Enter}");
        EXPECT_TRUE(imprime->isEnabled());
        EXPECT_EQ(focusName(), imprime->objectName());
        typeKeys(imprime, "{Enter}");
    }
};

} // namespace

// A nota on terms prints one form per receivable, numbered from PROX_S2 in turn, each recorded for
// reissue; a short amount in words is filled with "*", a long one cut at 64 characters; the firm's name cut
// at 33 in the acceptance text. With " Negrito" the run turns bold once and stays so.
TEST_F(DuplicataTest, NotaOnTermsPrintsAFormPerReceivableAndRecordsEach) {
    notas::TRelDuplicata* tela = abreEmissao();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->Caption(), "Duplicata...  Emissão");
    EXPECT_FALSE(tela->BitBtn1->isEnabled());
    const QByteArray bytes =
        impresso(tela->PF1, [&] { imprimeControle(tela->wwIncrementalSearch1, tela->BitBtn1, "1"); });
    EXPECT_EQ(linhas(bytes), linhas(formulario("A")));
    EXPECT_EQ(bytes, formulario("A"));
    EXPECT_EQ(parametro("PROX_S2").toInt(), 123);
    EXPECT_EQ(reemissoes(), (QStringList{"120 123 100 01/04/2026 1 000010  02/03/2026",
                                         "121 123 2345,67 01/05/2026 1 000010  02/03/2026",
                                         "122 123 1777777,77 01/06/2026 1 000010  02/03/2026"}));

    QTest::mouseClick(tela->CheckBox1, Qt::LeftButton);
    const QByteArray negrito =
        impresso(tela->PF1, [&] { imprimeControle(tela->wwIncrementalSearch1, tela->BitBtn1, "1"); });
    EXPECT_TRUE(negrito.startsWith(QByteArray("\x12\r\n\x1b"
                                              "E*---")));
    EXPECT_EQ(negrito.count("\x1b"
                            "E"),
              1);
    EXPECT_FALSE(negrito.contains("\x1b"
                                  "F"));
    EXPECT_TRUE(negrito.contains("|    000125    |"));
    EXPECT_EQ(parametro("PROX_S2").toInt(), 126);
}

// A nota paid at once to a walk-in customer: one bold-bordered form of the nota's total, due on its issue
// date, with the sale's name as payer and the words cut at 65; the reissue row keeps that name.
TEST_F(DuplicataTest, NotaPaidAtOnceToAWalkInCustomer) {
    notas::TRelDuplicata* tela = abreEmissao();
    ASSERT_TRUE(tela);
    const QByteArray bytes =
        impresso(tela->PF1, [&] { imprimeControle(tela->wwIncrementalSearch1, tela->BitBtn1, "2"); });
    EXPECT_EQ(linhas(bytes), linhas(formulario("B")));
    EXPECT_EQ(bytes, formulario("B"));
    EXPECT_EQ(reemissoes(), QStringList{"120 124 1234567,89 05/03/2026 2 999999 MARIA AVULSA 05/03/2026"});
    EXPECT_EQ(parametro("PROX_S2").toInt(), 121);
}

// The refusals of the nota page: a nota not yet numbered, and PROX_S2 left empty, which prints and records
// nothing.
TEST_F(DuplicataTest, NotaWithoutNumberAndEmptyCounterPrintNothing) {
    nota(4, "", QDate(2026, 3, 7), "000010", "ABC COMERCIO LTDA", "", 50.0);
    notas::TRelDuplicata* tela = abreEmissao();
    ASSERT_TRUE(tela);
    dialogs.answer("        NOTA FISCAL NÃO GERADA !!!\nEmita Nota Fiscal em Vendas/Devoluções.", vcl::mrOk);
    imprimeControle(tela->wwIncrementalSearch1, tela->BitBtn1, "4");
    EXPECT_EQ(tela->PF1->PreviewAtual(), nullptr);

    editaParametros({{"PROX_S2", QVariant()}});
    dialogs.answer("Prox. Cod. da Nota Fiscal Modelo1 ou 1A", vcl::mrOk);
    imprimeControle(tela->wwIncrementalSearch1, tela->BitBtn1, "1");
    EXPECT_EQ(tela->PF1->PreviewAtual(), nullptr);
    EXPECT_TRUE(reemissoes().isEmpty());
    EXPECT_TRUE(parametro("PROX_S2").isNull());
    EXPECT_EQ(dialogs.pending(), 0);
}

// One receivable from "Contas a Receber": its document as the fatura number; a customer no longer
// registered prints no payer lines.
TEST_F(DuplicataTest, ReceivableOfAMissingCustomer) {
    notas::TRelDuplicata* tela = abreEmissao();
    ASSERT_TRUE(tela);
    QTabBar* abas = tela->PageControl1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    ASSERT_EQ(tela->PageControl1->ActivePageIndex(), 1);
    const QByteArray bytes =
        impresso(tela->PF1, [&] { imprimeControle(tela->wwIncrementalSearch2, tela->BitBtn3, "3"); });
    EXPECT_EQ(linhas(bytes), linhas(formulario("C")));
    EXPECT_EQ(bytes, formulario("C"));
    EXPECT_EQ(reemissoes(), QStringList{"120 125 345 10/04/2026 3 000077  06/03/2026"});
    // "Cancela" closes the screen.
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->findChild<notas::TRelDuplicata*>(), nullptr);
}

// The reissue screen: "&Imprime" off while nothing was issued; a recorded duplicata reprinted as issued,
// bold from the firm's address on, without taking a number; a walk-in's name line, a payer without code;
// "&Excluir" deletes at once.
TEST_F(DuplicataTest, ReissuePrintsARecordedDuplicataAndDeletesIt) {
    ASSERT_TRUE(f->Comando(QStringLiteral("ReemissodeDuplicatas1Click")));
    auto* vazia = f->findChild<notas::TRelReemissao*>();
    ASSERT_TRUE(vazia);
    EXPECT_EQ(vazia->Caption(), "Duplicata...  Reemissão");
    EXPECT_FALSE(vazia->BitBtn1->isEnabled());
    QTest::mouseClick(vazia->BitBtn3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    reemissao({{"Duplicata", 77},
               {"Numero", 123},
               {"Valor", 2345.67},
               {"Vencimento", "01/05/2026"},
               {"Controle", 1},
               {"Cliente", "000010"},
               {"Emissao", "02/03/2026"}});
    reemissao({{"Duplicata", 78},
               {"Numero", 124},
               {"Valor", 10.0},
               {"Vencimento", "05/03/2026"},
               {"Cliente", "999999"},
               {"DesCliente", "MARIA AVULSA"},
               {"Emissao", "05/03/2026"}});
    reemissao({{"Duplicata", 79}, {"Numero", 126}, {"Valor", 20.0}, {"Emissao", "07/03/2026"}});
    ASSERT_TRUE(f->Comando(QStringLiteral("Reemisso1Click")));
    auto* tela = f->findChild<notas::TRelReemissao*>();
    ASSERT_TRUE(tela);
    ASSERT_TRUE(tela->BitBtn1->isEnabled());
    const QByteArray bytes = impresso(tela->PF1, [&] { QTest::mouseClick(tela->BitBtn1, Qt::LeftButton); });
    EXPECT_EQ(linhas(bytes), linhas(formulario("D")));
    EXPECT_EQ(bytes, formulario("D"));
    EXPECT_EQ(parametro("PROX_S2").toInt(), 120);

    tela->wwDBGrid1->setFocus();
    typeKeys(tela->wwDBGrid1, "{Down}");
    const QString avulso =
        QString::fromLatin1(impresso(tela->PF1, [&] { QTest::mouseClick(tela->BitBtn1, Qt::LeftButton); }));
    EXPECT_TRUE(avulso.contains("|Sacado: MARIA AVULSA" + QString(58, ' ') + "|\r\n"))
        << avulso.toStdString();
    typeKeys(tela->wwDBGrid1, "{Down}");
    const QString semCodigo =
        QString::fromLatin1(impresso(tela->PF1, [&] { QTest::mouseClick(tela->BitBtn1, Qt::LeftButton); }));
    EXPECT_FALSE(semCodigo.contains("Sacado:")) << semCodigo.toStdString();
    EXPECT_FALSE(semCodigo.contains("Sacado...:"));

    QTest::mouseClick(tela->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(reemissoes().size(), 2);
    EXPECT_FALSE(reemissoes().join('|').contains("79 126"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The personalised duplicata from typed values: a point typed as a comma, the values rewritten with two
// decimals on leaving, a value that is no number refused with the focus kept, the customer's code padded;
// printed bold all through with the due date at column 64, nothing recorded.
TEST_F(DuplicataTest, PersonalisedDuplicataFromTypedValues) {
    bool rodou = false;
    QByteArray bytes;
    testsupport::quandoAbrirModal<notas::TRelDuplicata1>([&](notas::TRelDuplicata1& t) {
        EXPECT_EQ(t.Caption(), "Relatório de Duplicatas - Personalizado");
        EXPECT_EQ(focusName(), "Edit_FatValor");
        dialogs.answer("'12a' não é um valor numérico válido.", vcl::mrOk);
        typeKeys(t.Edit_FatValor, "12a{Tab}");
        EXPECT_EQ(focusName(), "Edit_FatValor");
        t.Edit_FatValor->selectAll();
        typeKeys(t.Edit_FatValor, "1777777.77{Tab}");
        EXPECT_EQ(t.Edit_FatValor->text(), "1777777,77");
        typeKeys(t.Edit_FatNumero, "000123{Tab}");
        typeKeys(t.Edit_DupValor, "1777777.7{Tab}");
        EXPECT_EQ(t.Edit_DupValor->text(), "1777777,70");
        EXPECT_EQ(focusName(), "Edit_DupNumero");
        typeKeys(t.Edit_DupNumero, "55{Tab}");
        EXPECT_EQ(focusName(), "MaskEdit_Emissao");
        typeKeys(t.MaskEdit_Emissao, "02032026{Tab}");
        EXPECT_EQ(focusName(), "MaskEdit_Vencimento");
        typeKeys(t.MaskEdit_Vencimento, "02042026{Tab}");
        typeKeys(t.Cliente, "10{Tab}");
        EXPECT_EQ(t.Cliente->text(), "000010");
        bytes = impresso(t.PF1, [&] { QTest::mouseClick(t.BitBtn1, Qt::LeftButton); });
        QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
        rodou = true;
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("DuplicataPersonalizada1Click")));
    ASSERT_TRUE(rodou);
    EXPECT_EQ(linhas(bytes), linhas(formulario("E")));
    EXPECT_EQ(bytes, formulario("E"));
    EXPECT_TRUE(reemissoes().isEmpty());
    EXPECT_EQ(parametro("PROX_S2").toInt(), 120);
}

} // namespace notastest

// A second workstation issuing duplicatas of one receivable through the issue screen, its previews kept
// unseen; exits with the number of message boxes it met.
VALDORA_CHILD(emite_duplicatas) {
    core::declareSharedTables();
    vcl::DialogScript caixas;
    auto tela = std::make_unique<notas::TRelDuplicata>();
    tela->PF1->E_Mail = QStringLiteral("EXPORTA");
    tela->wwTable1->First();
    for (int i = 0, n = args.value(0).toInt(); i < n; ++i)
        tela->BitBtn3Click();
    return int(caixas.shown().size());
}

namespace notastest {

// Two workstations issuing duplicatas at the same moment: every number is taken once, each has its own
// reissue row, and PROX_S2 ends past all of them.
TEST_F(DuplicataTest, TwoWorkstationsNeverRecordOneNumberTwice) {
    constexpr int kPorEstacao = 40;
    std::unique_ptr<QProcess> a(testsupport::startChild("emite_duplicatas", {QString::number(kPorEstacao)}));
    std::unique_ptr<QProcess> b(testsupport::startChild("emite_duplicatas", {QString::number(kPorEstacao)}));
    ASSERT_TRUE(a->waitForFinished(300000));
    ASSERT_TRUE(b->waitForFinished(300000));
    EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardError().toStdString();
    EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardError().toStdString();
    QSet<int> numeros;
    for (const QString& r : reemissoes())
        numeros.insert(r.section(' ', 0, 0).toInt());
    EXPECT_EQ(reemissoes().size(), 2 * kPorEstacao);
    EXPECT_EQ(numeros.size(), 2 * kPorEstacao);
    for (int n = 120; n < 120 + 2 * kPorEstacao; ++n)
        EXPECT_TRUE(numeros.contains(n)) << n;
    EXPECT_EQ(parametro("PROX_S2").toInt(), 120 + 2 * kPorEstacao);
}

} // namespace notastest
