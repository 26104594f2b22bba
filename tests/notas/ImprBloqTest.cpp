// Bloquetos and duplicatas by layout as the staff print them, on a new shop's data with its layouts made
// by the editor's defaults: the checks of the selection inputs, each way of choosing the receivables, the
// forms read from the page model (billing address fallbacks, document numbers from PROX_S1 or kept under
// "Cupom Quilta", the duplicata's words), and the counter sale's bloquetos of its own coupon.
#include "NotaFixture.h"

#include "core/MainFormFixture.h"
#include "core/PrimeiroAcesso.h"
#include "core/controls/Feedback.h"
#include "counter/BemaVend.h"
#include "counter/VendaBalcaoFixture.h"
#include "notas/ImprBloq.h"
#include "notas/ImpressaoLayout.h"
#include "notas/Notas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Clock.h"
#include "support/Modal.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using notas::TImpr_Bloquetos;
using testsupport::focusName;
using testsupport::typeKeys;

namespace notastest {

namespace {

void clica(QWidget* w) {
    // A radio button answers on its circle and caption, not on the blank that its layout stretches.
    if (qobject_cast<QRadioButton*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

// The texts a layout row printed, page by page.
QStringList porPagina(const notas::ImpressoraLayout* impressora, const char* chave) {
    QStringList out;
    if (!impressora) return out;
    const report::PageModel& m = impressora->Paginas();
    for (int p = 1; p <= m.pageCount; ++p) {
        QStringList textos;
        for (const report::PrintedItem* it : m.itemsOf(QLatin1String(chave), p))
            textos << it->text;
        out << textos.join('|');
    }
    return out;
}

class ImprBloqTest : public testsupport::MainFormFixture, protected DadosNota {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        MainFormFixture::SetUp();
        core::PreparaDadosIniciais();
        notas::RegistraNotas();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));

        editaParametros({{"PROX_S1", 501}});
        layoutPadrao("Bloqueto", "Bloqueto", {}, QStringLiteral("Documento"));
        layoutPadrao("DUPLIC", "Duplicat", {{"DLINH_EXT", 1}, {"DLARG_EXT", 40}});
        // One customer who pays at a billing address, one who does not.
        linha("ACADCLIE.DB", {{"CODIGO", "000010"},
                              {"NOME", "ABC COMERCIO LTDA"},
                              {"ENDERECO", "RUA DAS FLORES 10"},
                              {"CIDADE", "CAXIAS DO SUL"},
                              {"UF", "RS"},
                              {"CEP", "95000-000"},
                              {"CGC", "44.555.666/0001-77"},
                              {"COBR_ENDER", "CAIXA POSTAL 99"},
                              {"COBR_CIDAD", "LAGES"},
                              {"COBR_UF", "SC"},
                              {"COBR_CEP", "88500-000"}});
        linha("ACADCLIE.DB", {{"CODIGO", "000020"},
                              {"NOME", "JOAO PEREIRA"},
                              {"ENDERECO", "AV BRASIL 200"},
                              {"CIDADE", "FARROUPILHA"},
                              {"UF", "RS"},
                              {"CEP", "95180-000"},
                              {"CPF", "123.456.789-09"}});
        venda(1, "000123", "000010", "ABC COMERCIO LTDA");
        venda(2, "000130", "000020", "JOAO PEREIRA");
        titulo(1, "000123", "000123/1", "000010", QDate(2026, 4, 1), 100.0);
        titulo(1, "000123", "000123/2", "000010", QDate(2026, 5, 1), 200.0);
        titulo(1, "000123", "000123/3", "000010", QDate(2026, 6, 1), 300.0);
        titulo(2, "000130", "000130/1", "000020", QDate(2026, 4, 15), 150.0);
        titulo(2, "000130", "000130/2", "000020", QDate(2026, 5, 15), 250.0);
    }
    void TearDown() override {
        for (const char* c :
             {"TCad_NotasConfig", "TRelDuplicata", "TRelReemissao", "TRelDuplicata1", "TImpr_Bloquetos"})
            core::UnregisterForm(QLatin1String(c));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
        win::Clock::resetOffset();
        EXPECT_EQ(dialogs.pending(), 0);
    }

    static int proxS1() { return parametro("PROX_S1").toInt(); }
    static void venda(int controle, const char* numero, const char* cliente, const char* nome) {
        linha("VENDDEVO.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", numero},
                              {"SER_NOTA", "2"},
                              {"DT_EMISS", QDate(2026, 3, 2)},
                              {"COD_CLIENTE", cliente},
                              {"NOME_CLI", nome},
                              {"TOT_NOTA", 600.0}});
    }
    static void titulo(int controle, const char* numero, const char* documento, const char* cliente,
                       const QDate& vencto, double valor) {
        linha("CTARECEB.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", numero},
                              {"SER_NOTA", "2"},
                              {"COD_CLIENTE", cliente},
                              {"DOCUMENTO", documento},
                              {"DAT_NOTA", QDate(2026, 3, 2)},
                              {"VENCTO", vencto},
                              {"VALOR", valor}});
    }

    // Opens the screen from its menu command, runs the script and leaves it with "&Sair".
    void tela(const std::function<void(TImpr_Bloquetos&)>& roteiro) {
        bool rodou = false;
        testsupport::quandoAbrirModal<TImpr_Bloquetos>([&](TImpr_Bloquetos& t) {
            EXPECT_EQ(t.Caption(), "Impressão de Bloquetos/Duplicatas");
            roteiro(t);
            clica(t.Bbtn_sair);
            rodou = true;
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("BloquetosBancrios1Click")));
        EXPECT_TRUE(rodou);
    }

    // A choice of a radio group, then Tab out of the group, as a user leaves it.
    static void escolhe(QButtonGroup* grupo, int id) {
        clica(grupo->button(id));
        typeKeys(grupo->button(id), "{Tab}");
    }
    static void digita(QWidget* campo, const QString& texto) {
        campo->setFocus();
        // What the input held is erased first, as a user clears it before typing.
        if (auto* e = qobject_cast<QLineEdit*>(campo)) {
            e->selectAll();
            typeKeys(campo, QStringLiteral("{Del}{Home}"));
        }
        typeKeys(campo, texto);
    }
    // The list's cells from the first, one a row.
    static void lista(TImpr_Bloquetos& t, const QStringList& entradas) {
        t.StringGrid1->setFocus();
        for (int i = 0; i < entradas.size(); ++i) {
            t.StringGrid1->SetCell(0, i);
            typeKeys(t.StringGrid1, entradas.at(i) + "{Enter}");
        }
    }
};

} // namespace

// Each input's check when it is left: the warning, and the focus back on it; a valid nota number is
// padded with zeros.
TEST_F(ImprBloqTest, InputChecksWarnAndKeepTheFocus) {
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* mensagem; // empty: accepted
        const char* fica;     // the text left in the input
    } casos[] = {
        {"Edit_NotaI", "", "Codigo Inicial não pode estar em Branco", ""},
        {"Edit_NotaI", "12A", "Código Inicial deve ser Numérico", "12A"},
        {"Edit_NotaI", "10", "", "000010"},
        {"Edit_NotaF", "", "Codigo Final não pode estar em Branco", ""},
        {"Edit_NotaF", "9X", "Código Final deve ser Numérico", "9X"},
        {"Edit_NotaF", "5", "Codigo Final deve ser maior ou igual ao Inicial", "5"},
        {"Edit_NotaF", "10", "", "000010"},
        {"Edit_DocI", "", "Codigo Inicial não pode estar em Branco", ""},
        {"Edit_DocI", "000123/1", "", "000123/1"},
        {"Edit_DocF", "", "Codigo Final não pode estar em Branco", ""},
        {"Edit_DocF", "000130/2", "", "000130/2"},
        {"MaskEdit_VencI", "31022026", "Data Inválida", "31/02/2026"},
        {"MaskEdit_VencI", "01022026", "", "01/02/2026"},
        {"MaskEdit_VencF", "01012026", "Data Final deve ser Maior que Data Inicial", "01/01/2026"},
        {"MaskEdit_VencF", "", "Data Inválida", "__/__/____"},
    };
    tela([&](TImpr_Bloquetos& t) {
        EXPECT_FALSE(t.Edit_NotaI->isEnabled());
        EXPECT_FALSE(t.MaskEdit_VencI->isEnabled());
        for (int item : {1, 2, 0})
            escolhe(t.GrupoItem, item);
        EXPECT_EQ(t.Edit_NotaI->text(), "000001");
        EXPECT_EQ(t.Edit_DocF->text(), "9999999999");
        for (const Caso& c : casos) {
            QWidget* campo = t.findChild<QWidget*>(QLatin1String(c.campo));
            ASSERT_TRUE(campo && campo->isEnabled()) << c.campo;
            if (*c.mensagem) dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
            digita(campo, QString::fromUtf8(c.digitado) + "{Tab}");
            EXPECT_EQ(dialogs.pending(), 0) << c.campo << " " << c.digitado;
            if (*c.mensagem) {
                EXPECT_EQ(focusName(), c.campo) << c.digitado;
            }
            const QString texto = qobject_cast<vcl::TMaskEdit*>(campo)
                                      ? static_cast<vcl::TMaskEdit*>(campo)->EditText()
                                      : static_cast<QLineEdit*>(campo)->text();
            EXPECT_EQ(texto, QString::fromUtf8(c.fica)) << c.campo << " " << c.digitado;
        }
        // Leave the due dates valid so the screen can close.
        digita(t.MaskEdit_VencF, "01032026");
        t.Edit_Layout->setFocus();
    });
}

// Each way of choosing the receivables prints a form for each chosen one, in its order; a list with one
// unknown nota (or one typed without its zeros) prints nothing, and an empty list nothing either.
TEST_F(ImprBloqTest, EachSelectionPrintsItsReceivables) {
    const QStringList nota123{"01/04/2026", "01/05/2026", "01/06/2026"};
    const QStringList nota130{"15/04/2026", "15/05/2026"};
    struct Caso {
        const char* nome;
        int selecao;
        int item;
        std::function<void(TImpr_Bloquetos&)> preenche;
        QStringList vencimentos;
        const char* mensagem;
    } casos[] = {
        {"nota range", 0, 0,
         [](TImpr_Bloquetos& t) {
             digita(t.Edit_NotaI, "123{Tab}");
             digita(t.Edit_NotaF, "123{Tab}");
         },
         nota123, ""},
        {"every nota", 0, 0, [](TImpr_Bloquetos&) {}, nota123 + nota130, ""},
        {"document range", 0, 1,
         [](TImpr_Bloquetos& t) {
             digita(t.Edit_DocI, "000130/1{Tab}");
             digita(t.Edit_DocF, "000130/2{Tab}");
         },
         nota130, ""},
        {"due dates",
         0,
         2,
         [](TImpr_Bloquetos& t) {
             digita(t.MaskEdit_VencI, "01052026{Tab}");
             digita(t.MaskEdit_VencF, "15052026{Tab}");
         },
         {"01/05/2026", "15/05/2026"},
         ""},
        {"due dates on the list choice",
         1,
         2,
         [](TImpr_Bloquetos& t) {
             digita(t.MaskEdit_VencI, "01052026{Tab}");
             digita(t.MaskEdit_VencF, "15052026{Tab}");
         },
         {"01/05/2026", "15/05/2026"},
         ""},
        {"list of notas", 1, 0,
         [](TImpr_Bloquetos& t) {
             lista(t, {"000130", "000123"});
         },
         nota123 + nota130, ""},
        {"list of documents",
         1,
         1,
         [](TImpr_Bloquetos& t) {
             lista(t, {"000130/1", "000123/2"});
         },
         {"01/05/2026", "15/04/2026"},
         ""},
        {"an unknown nota",
         1,
         0,
         [](TImpr_Bloquetos& t) {
             lista(t, {"000123", "000999"});
         },
         {},
         "Nota não encontrada no Contas a Receber.Verifique"},
        {"a nota without its zeros",
         1,
         0,
         [](TImpr_Bloquetos& t) { lista(t, {"123"}); },
         {},
         "Nota não encontrada no Contas a Receber.Verifique"},
        {"an unknown document",
         1,
         1,
         [](TImpr_Bloquetos& t) { lista(t, {"000123/9"}); },
         {},
         "Documento não encontrado no Contas a Receber.Verifique"},
        {"an empty list", 1, 0, [](TImpr_Bloquetos&) {}, {}, ""},
    };
    for (const Caso& c : casos) {
        tela([&](TImpr_Bloquetos& t) {
            clica(t.GrupoSelecao->button(c.selecao));
            escolhe(t.GrupoItem, c.item);
            c.preenche(t);
            if (*c.mensagem) dialogs.answer(QString::fromUtf8(c.mensagem), vcl::mrOk);
            clica(t.Bbtn_gerar);
            EXPECT_EQ(dialogs.pending(), 0) << c.nome;
            EXPECT_EQ(porPagina(t.Impressao(), "0VENCTO"), c.vencimentos) << c.nome;
            if (*c.mensagem) {
                EXPECT_EQ(focusName(), "StringGrid1") << c.nome;
            } else {
                // After a run: the progress cleared, the inputs off, the layout's name focused.
                EXPECT_EQ(t.NeatoMeter1->Completed(), 0);
                EXPECT_FALSE(t.Edit_NotaI->isEnabled() || t.StringGrid1->isEnabled() ||
                             t.MaskEdit_VencI->isEnabled())
                    << c.nome;
                EXPECT_EQ(focusName(), "Edit_Layout") << c.nome;
            }
        });
    }
    EXPECT_EQ(proxS1(), 501 + 3 + 5 + 2 + 2 + 2 + 5 + 2);
}

// A bloqueto a page per receivable: the billing address where the customer has one and the plain one
// where not, the place of payment from the layout or else the customer's towns, a document number from
// PROX_S1 per form; under "Cupom Quilta" the document prints as it stands and PROX_S1 stays.
TEST_F(ImprBloqTest, BloquetosTakeAddressesAndDocumentNumbers) {
    tela([&](TImpr_Bloquetos& t) {
        EXPECT_EQ(t.Edit_Layout->text(), "Bloqueto");
        clica(t.Bbtn_gerar);
        const notas::ImpressoraLayout* i = t.Impressao();
        ASSERT_TRUE(i);
        EXPECT_EQ(porPagina(i, "1NRODOCT"), (QStringList{"501", "502", "503", "504", "505"}));
        EXPECT_EQ(porPagina(i, "4ENDERE"),
                  (QStringList{"CAIXA POSTAL 99", "CAIXA POSTAL 99", "CAIXA POSTAL 99", "AV BRASIL 200",
                               "AV BRASIL 200"}));
        EXPECT_EQ(porPagina(i, "4CIDADE").mid(2), (QStringList{"LAGES", "FARROUPILHA", "FARROUPILHA"}));
        EXPECT_EQ(porPagina(i, "4UF").mid(2), (QStringList{"SC", "RS", "RS"}));
        EXPECT_EQ(porPagina(i, "4CEP").mid(2), (QStringList{"88500-000", "95180-000", "95180-000"}));
        EXPECT_EQ(porPagina(i, "4CGCCPF").mid(2),
                  (QStringList{"44.555.666/0001-77", "123.456.789-09", "123.456.789-09"}));
        EXPECT_EQ(porPagina(i, "1ALOCPG").mid(2), (QStringList{"LAGES", "FARROUPILHA", "FARROUPILHA"}));
        EXPECT_EQ(porPagina(i, "2VLRDOC").first(), "100,00");
    });
    EXPECT_EQ(proxS1(), 506);

    altera("NOTACAPA.DB", "NOME_NOTA", "Bloqueto", {{"DATRS_COB", "PAGAVEL EM QUALQUER BANCO"}});
    ajuste("Versoes", "Cupom Quilta");
    tela([&](TImpr_Bloquetos& t) {
        clica(t.Bbtn_gerar);
        EXPECT_EQ(porPagina(t.Impressao(), "1NRODOCT"),
                  (QStringList{"000123/1", "000123/2", "000123/3", "000130/1", "000130/2"}));
        EXPECT_EQ(porPagina(t.Impressao(), "1ALOCPG").first(), "PAGAVEL EM QUALQUER BANCO");
    });
    EXPECT_EQ(proxS1(), 506);
}

// A receivable whose nota and customer are gone prints its rows of the nota and the customer blank, never
// the data of the form before it.
TEST_F(ImprBloqTest, ReceivableWithoutNotaOrCustomerPrintsThoseRowsBlank) {
    linha("NOTAITEM.DB", {{"NOME_NOTA", "Bloqueto"},
                          {"CHAVE", "9EMISSAO"},
                          {"TABELA", "VENDAS"},
                          {"CAMPO", "DT_EMISS"},
                          {"TPCAMPO", "D"},
                          {"LINHA", 400},
                          {"COLUNA", 19},
                          {"TAMANHO", 0.0},
                          {"FONTE", "MS Sans Serif"},
                          {"TMFONTE", 8.0},
                          {"IMPRIMIR", "Sim"}});
    titulo(9, "000140", "000140/1", "000099", QDate(2026, 7, 1), 80.0);
    tela([&](TImpr_Bloquetos& t) {
        escolhe(t.GrupoItem, 0);
        digita(t.Edit_NotaI, "130{Tab}");
        digita(t.Edit_NotaF, "140{Tab}");
        clica(t.Bbtn_gerar);
        const notas::ImpressoraLayout* i = t.Impressao();
        ASSERT_TRUE(i);
        EXPECT_EQ(porPagina(i, "0VENCTO"), (QStringList{"15/04/2026", "15/05/2026", "01/07/2026"}));
        EXPECT_EQ(porPagina(i, "9EMISSAO"), (QStringList{"02/03/2026", "02/03/2026", ""}));
        EXPECT_EQ(porPagina(i, "4ENDERE"), (QStringList{"AV BRASIL 200", "AV BRASIL 200", ""}));
        EXPECT_EQ(porPagina(i, "4CGCCPF"), (QStringList{"123.456.789-09", "123.456.789-09", ""}));
        EXPECT_EQ(porPagina(i, "4CODCLI").last(), "000099");
    });
}

// Duplicatas: the kind's first layout offered when the kind is left, another picked from the drop-down;
// the nota number with the year, the words over DLINH_EXT + 1 lines; an amount the words cannot hold stops
// before its form, after the forms before it printed.
TEST_F(ImprBloqTest, DuplicatasByLayoutAndAnAmountTooLarge) {
    layoutPadrao("DUPLIC2", "Duplicat", {{"DLINH_EXT", 0}, {"DLARG_EXT", 30}});
    altera("CTARECEB.DB", "DOCUMENTO", "000130/2", {{"VALOR", 1e9}});
    tela([&](TImpr_Bloquetos& t) {
        escolhe(t.GrupoImpressao, 1);
        EXPECT_EQ(t.Edit_Layout->text(), "DUPLIC");
        escolhe(t.GrupoItem, 0);
        digita(t.Edit_NotaI, "123{Tab}");
        digita(t.Edit_NotaF, "123{Tab}");
        clica(t.Bbtn_gerar);
        EXPECT_EQ(porPagina(t.Impressao(), "11NRO_NT"), QStringList(3, "000123/26"));
        EXPECT_EQ(porPagina(t.Impressao(), "40EXTEN").first(),
                  " CEM REAIS******************************|****************************************");

        // The drop-down: the second duplicata layout, chosen with the keys.
        t.wwDBLookupCombo1->setFocus();
        QTest::keyClick(t.wwDBLookupCombo1, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(t.wwDBLookupCombo1->DroppedDown());
        QTest::keyClick(t.wwDBLookupCombo1->Grid(), Qt::Key_Down);
        QTest::keyClick(t.wwDBLookupCombo1->Grid(), Qt::Key_Return);
        EXPECT_EQ(t.Edit_Layout->text(), "DUPLIC2");
        EXPECT_EQ(focusName(), "Edit_Layout");
        escolhe(t.GrupoItem, 0);
        digita(t.Edit_NotaF, "999999{Tab}");
        dialogs.answer("Valor 1.000.000.000,00 acima de 999.999.999,99: não pode ser escrito por extenso.",
                       vcl::mrOk);
        clica(t.Bbtn_gerar);
        EXPECT_EQ(porPagina(t.Impressao(), "40EXTEN"),
                  (QStringList{" CEM                     REAIS", " DUZENTOS                REAIS",
                               " TREZENTOS               REAIS", " CENTO   E   CINQUENTA   REAIS"}));
    });
    EXPECT_EQ(proxS1(), 501 + 3 + 4);
}

} // namespace notastest

namespace vendabalcaotest {

namespace {

class BloquetoDoCupomTest : public VendaBalcaoFixture, protected notastest::DadosNota {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        notas::RegistraNotas();
        parametros({{"PROX_S1", 700}});
        DadosNota::layoutPadrao("Bloqueto", "Bloqueto", {}, QStringLiteral("Documento"));
    }
    void TearDown() override {
        for (const char* c :
             {"TCad_NotasConfig", "TRelDuplicata", "TRelReemissao", "TRelDuplicata1", "TImpr_Bloquetos"})
            core::UnregisterForm(QLatin1String(c));
        VendaBalcaoFixture::TearDown();
    }
    static void titulo(int controle, const char* documento, const QDate& vencto) {
        DadosNota::linha("CTARECEB.DB", {{"CONTROLE", controle},
                                         {"NRO_NOTA", "000001"},
                                         {"SER_NOTA", "CF"},
                                         {"DOCUMENTO", documento},
                                         {"DAT_NOTA", QDate(2024, 3, 15)},
                                         {"VENCTO", vencto},
                                         {"VALOR", 50.0}});
    }
    static QString pdf() {
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"),
                    {win::rootFolder() + QStringLiteral("/saidas/pagina.pdf"), QStringLiteral("-")});
        EXPECT_TRUE(texto.waitForFinished(30000));
        return QString::fromUtf8(texto.readAllStandardOutput());
    }
};

} // namespace

// The coupon screen's "Bloqueto" prints the bloquetos of the coupon it stands on, made at this
// workstation, while another workstation's coupon of the same number is the newest sale of the table.
TEST_F(BloquetoDoCupomTest, CouponScreenPrintsItsOwnCouponsBloquetos) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    ASSERT_EQ(cab("NRO_NOTA").toString(), "000001");
    const int controle = cab("CONTROLE").toInt();
    titulo(controle, "000001/1", QDate(2024, 4, 15));
    titulo(controle, "000001/2", QDate(2024, 5, 15));
    DadosNota::linha("VENDDEVO.DB", {{"CONTROLE", controle + 50},
                                     {"NRO_NOTA", "000001"},
                                     {"SER_NOTA", "CF"},
                                     {"DT_EMISS", QDate(2024, 3, 15)},
                                     {"MAQUINA", "Máquina 02"}});
    titulo(controle + 50, "000001/1", QDate(2024, 6, 20));

    tela->CBEscolha->setFocus();
    teclas(tela->CBEscolha, "{Down}{Down}");
    ASSERT_EQ(tela->CBEscolha->currentIndex(), 1);
    QTest::mouseClick(tela->btnota, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_FALSE(f->BloquetoDoCupom);
    EXPECT_EQ(tela->findChild<notas::TImpr_Bloquetos*>(), nullptr);
    const QString impresso = pdf();
    EXPECT_TRUE(impresso.contains("15/04/2024")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("15/05/2024"));
    EXPECT_FALSE(impresso.contains("20/06/2024"));
    EXPECT_EQ(DadosNota::parametro("PROX_S1").toInt(), 702);
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace vendabalcaotest
