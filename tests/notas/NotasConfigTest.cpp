// The layout editor as a user drives it, from the main menu on a new shop's data: layouts of each kind
// with their paper and their generated rows (against the defaults written from the layout tables), the
// replacement question, cancelling, deleting and a name already used.
#include "core/MainFormFixture.h"
#include "notas/Auto0035.h"
#include "notas/Notas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/PageControl.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using notas::TCad_NotasConfig;
using testsupport::focusName;
using testsupport::typeKeys;

namespace {

void clica(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// The default rows of a kind as the layout tables give them: key, description, source, field, kind, line
// and column, one row a line.
QStringList padrao(const char* arquivo) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/padrao-" + arquivo + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
    QStringList linhas = QString::fromUtf8(f.readAll()).split('\n');
    if (linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// The rows recorded for a layout, in the order the printers walk them, as the fixtures write them; every
// row must also carry the generator's size, font and print flag.
QStringList gravadas(const QString& nome) {
    bde::Table t;
    t.SetTableName(QStringLiteral("NOTAITEM.DB"));
    t.SetIndexName(QStringLiteral("NOME_NOTA"));
    t.Open();
    t.SetRange({nome}, {nome});
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        const auto c = [&t](const char* campo) { return t.FieldByName(QLatin1String(campo)).AsString(); };
        out << QStringList{c("CHAVE"),   c("DESCRICAO"), c("TABELA"), c("CAMPO"),
                           c("TPCAMPO"), c("LINHA"),     c("COLUNA")}
                   .join('|');
        EXPECT_EQ(c("TAMANHO"), "0") << c("CHAVE").toStdString();
        EXPECT_EQ(c("FONTE"), "MS Sans Serif");
        EXPECT_EQ(c("TMFONTE"), "8");
        EXPECT_EQ(c("IMPRIMIR"), "Sim");
    }
    return out;
}

// A layout header's fields, "" when there is no such layout.
QString capa(const QString& nome, const char* campo) {
    bde::Table t;
    t.SetTableName(QStringLiteral("NOTACAPA.DB"));
    t.Open();
    return t.FindKey({nome}) ? t.FieldByName(QLatin1String(campo)).AsString() : QString();
}

int quantasCapas() {
    bde::Table t;
    t.SetTableName(QStringLiteral("NOTACAPA.DB"));
    t.Open();
    return t.RecordCount();
}

class NotasConfigTest : public testsupport::MainFormFixture {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        MainFormFixture::SetUp();
        notas::RegistraNotas();
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        modulo(QStringLiteral("AUTO0035"), 1);
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TCad_NotasConfig"));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
    }

    // Opens the editor from its menu command, runs the script on it and leaves it with "&Sair".
    void editor(std::function<void(TCad_NotasConfig&)> roteiro) {
        bool rodou = false;
        testsupport::quandoAbrirModal<TCad_NotasConfig>([roteiro, &rodou](TCad_NotasConfig& t) {
            EXPECT_EQ(t.Caption(), "Configura Notas/Bloquetos/Duplicatas");
            roteiro(t);
            EXPECT_TRUE(t.Bbtn_sair->isEnabled());
            clica(t.Bbtn_sair);
            rodou = true;
        });
        f->Comando(QStringLiteral("ConfiguraoNota1Click"));
        EXPECT_TRUE(rodou);
        EXPECT_EQ(dialogs.pending(), 0);
    }

    // "&Incluir", the kind, the name and Enter, then the description and Enter.
    static void inclui(TCad_NotasConfig& t, int tipo, const QString& nome, const QString& descricao) {
        clica(t.Bbtn_incluir);
        EXPECT_EQ(focusName(), t.GrupoTipo->checkedButton()->objectName());
        EXPECT_FALSE(t.Bbtn_sair->isEnabled());
        clica(t.GrupoTipo->button(tipo));
        clica(t.Edit_nome);
        typeKeys(t.Edit_nome, nome + "{Enter}");
        EXPECT_EQ(t.Caderno->ActivePageIndex(), 1);
        EXPECT_EQ(focusName(), "DBEdit_DESCRICAO");
        typeKeys(t.DBEdit_descricao, descricao + "{Enter}");
    }

    static QPushButton* gera(TCad_NotasConfig& t) {
        return t.Tipos->ActivePageIndex() == 1   ? t.Bbtn_geraBloqueto
               : t.Tipos->ActivePageIndex() == 2 ? t.Bbtn_geraDuplicata
                                                 : t.Bbtn_geraNota;
    }
};

} // namespace

// A layout of each kind starts with its kind's paper and values, shows its own page, and generates its
// kind's rows as the layout tables list them; a bloqueto's document row follows its "Nota"/"Documento".
TEST_F(NotasConfigTest, EachKindStartsWithItsPaperAndGeneratesItsRows) {
    QStringList bloquetoNota = padrao("bloqueto");
    bloquetoNota[2] = QStringLiteral("1NRONOTA|Número da Nota|RECEBER|NRO_NOTA|S|100|130");
    struct Caso {
        int tipo;
        const char* nome;
        bool documento;
        int pagina;
        QStringList
            capa; // TIPO_CONF, LARG_FORM, COMP_FORM, QTLIN_SERV, LARGU_SERV, BNOTA_DOC, DLINH_EXT, DLARG_EXT
        QStringList linhas;
    } casos[] = {
        {0, "NF1", false, 0, {"Nota", "2199", "3058", "6", "650", "", "", ""}, padrao("nota")},
        {1, "BLQNOTA", false, 1, {"Bloqueto", "1830", "1020", "", "", "Nota", "", ""}, bloquetoNota},
        {1, "BLQDOC", true, 1, {"Bloqueto", "1830", "1020", "", "", "Documento", "", ""}, padrao("bloqueto")},
        {2, "DUPL", false, 2, {"Duplicat", "2000", "1560", "", "", "", "2", "100"}, padrao("duplicata")},
    };
    editor([&](TCad_NotasConfig& t) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            inclui(t, c.tipo, QLatin1String(c.nome), QStringLiteral("LAYOUT ") + c.nome);
            EXPECT_EQ(t.Tipos->ActivePageIndex(), c.pagina);
            if (c.documento) clica(t.DBRadio_documento->Buttons(1));
            clica(gera(t));
            clica(t.Bbtn_grava);
            EXPECT_EQ(t.Caderno->ActivePageIndex(), 0);
            EXPECT_EQ(focusName(), "Bbtn_incluir");
            EXPECT_FALSE(t.Edit_nome->isEnabled());
            const QString nome = QLatin1String(c.nome);
            EXPECT_EQ(capa(nome, "DESCRICAO"), QStringLiteral("LAYOUT ") + c.nome);
            const char* campos[] = {"TIPO_CONF",  "LARG_FORM", "COMP_FORM", "QTLIN_SERV",
                                    "LARGU_SERV", "BNOTA_DOC", "DLINH_EXT", "DLARG_EXT"};
            for (int i = 0; i < 8; ++i)
                EXPECT_EQ(capa(nome, campos[i]), c.capa[i]) << campos[i];
            EXPECT_EQ(gravadas(nome), c.linhas);
        }
    });
    EXPECT_EQ(quantasCapas(), 4);
}

// Generating again asks before replacing the rows: No keeps them as they are, Yes writes the rows of the
// layout as it now stands.
TEST_F(NotasConfigTest, SecondGenerationAsksBeforeReplacing) {
    const QString pergunta = QStringLiteral("Já existe configuraçoes gravadas. Inicializar Configurações ?");
    editor([&](TCad_NotasConfig& t) {
        inclui(t, 1, "BLQ", "BLOQUETO");
        clica(t.Bbtn_geraBloqueto);
        EXPECT_EQ(gravadas("BLQ").at(2).section('|', 0, 0), "1NRONOTA");
        EXPECT_EQ(dialogs.texts().size(), 0);

        clica(t.DBRadio_documento->Buttons(1));
        dialogs.answer(pergunta, vcl::mrNo);
        clica(t.Bbtn_geraBloqueto);
        EXPECT_EQ(gravadas("BLQ").at(2).section('|', 0, 0), "1NRONOTA");
        EXPECT_EQ(gravadas("BLQ").size(), 19);

        dialogs.answer(pergunta, vcl::mrYes);
        clica(t.Bbtn_geraBloqueto);
        EXPECT_EQ(gravadas("BLQ"), padrao("bloqueto"));
        clica(t.Bbtn_grava);
    });
    EXPECT_EQ(capa("BLQ", "BNOTA_DOC"), "Documento");
}

// "&Cancela" on a new layout before its rows are generated removes it; generating records the header first,
// so a later "&Cancela" keeps the layout and its rows.
TEST_F(NotasConfigTest, CancelBeforeAndAfterGenerating) {
    editor([&](TCad_NotasConfig& t) {
        inclui(t, 0, "ANTES", "SEM CAMPOS");
        clica(t.Bbtn_cancela);
        EXPECT_EQ(t.Caderno->ActivePageIndex(), 0);
        EXPECT_EQ(focusName(), "Bbtn_incluir");
        EXPECT_EQ(quantasCapas(), 0);

        inclui(t, 2, "DEPOIS", "COM CAMPOS");
        clica(t.Bbtn_geraDuplicata);
        clica(t.Bbtn_cancela);
        EXPECT_EQ(focusName(), "Bbtn_incluir");
    });
    EXPECT_EQ(capa("ANTES", "NOME_NOTA"), "");
    EXPECT_EQ(capa("DEPOIS", "DESCRICAO"), "COM CAMPOS");
    EXPECT_EQ(gravadas("DEPOIS").size(), 20);
}

// A name already used creates nothing and leaves the focus on the list; a layout opened from the list is
// deleted with its rows only when the question is answered Yes.
TEST_F(NotasConfigTest, NameAlreadyUsedAndDelete) {
    editor([&](TCad_NotasConfig& t) {
        inclui(t, 0, "NF", "NOTA");
        clica(t.Bbtn_geraNota);
        clica(t.Bbtn_grava);

        clica(t.Bbtn_incluir);
        clica(t.GrupoTipo->button(1));
        clica(t.Edit_nome);
        typeKeys(t.Edit_nome, "NF{Enter}");
        EXPECT_EQ(focusName(), "wwDBGrid1");
        EXPECT_EQ(t.Caderno->ActivePageIndex(), 0);
        EXPECT_EQ(quantasCapas(), 1);
        EXPECT_EQ(capa("NF", "TIPO_CONF"), "Nota");

        // Opened from the list, on the page of its kind.
        const QRect celula = t.wwDBGrid1->visualRect(t.wwDBGrid1->model()->index(0, 1));
        QTest::mouseDClick(t.wwDBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(t.Caderno->ActivePageIndex(), 1);
        EXPECT_EQ(t.Tipos->ActivePageIndex(), 0);
        EXPECT_FALSE(t.Edit_nome->isEnabled());
        EXPECT_TRUE(t.Bbtn_exclui->isEnabled());

        dialogs.answer(QStringLiteral("Confirma exclusão desta configuração ?"), vcl::mrNo);
        clica(t.Bbtn_exclui);
        EXPECT_EQ(t.Caderno->ActivePageIndex(), 0);
        EXPECT_EQ(focusName(), "Bbtn_incluir");
        EXPECT_EQ(quantasCapas(), 1);
        EXPECT_EQ(gravadas("NF").size(), 67);

        QTest::mouseDClick(t.wwDBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        dialogs.answer(QStringLiteral("Confirma exclusão desta configuração ?"), vcl::mrYes);
        clica(t.Bbtn_exclui);
        EXPECT_EQ(quantasCapas(), 0);
        EXPECT_TRUE(gravadas("NF").isEmpty());
    });
}

// The lines of the amount in words go up to 3 and no further; the rows' grid edits their position and
// whether they print.
TEST_F(NotasConfigTest, DuplicataLinesOfWordsAndTheRowsGrid) {
    editor([&](TCad_NotasConfig& t) {
        inclui(t, 2, "DUP", "DUPLICATA");
        clica(gera(t));
        EXPECT_EQ(t.DBSpin_linhext->value(), 2);
        t.DBSpin_linhext->setFocus();
        typeKeys(t.DBSpin_linhext, "{Up}{Up}{Up}");
        EXPECT_EQ(t.DBSpin_linhext->value(), 3);

        // First row ("00EMISSAO"): its print flag cleared with the space bar.
        vcl::TwwDBGrid* g = t.Grade_duplicata;
        const int imprimir = 6;
        const QRect caixa = g->visualRect(g->model()->index(0, imprimir));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, caixa.center());
        QTest::keyClick(g, Qt::Key_Space);
        // Its line typed over in the spin of the "Linha" column.
        const QRect linha = g->visualRect(g->model()->index(0, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, linha.center());
        typeKeys(g, "95{Enter}");
        clica(t.Bbtn_grava);
    });
    EXPECT_EQ(capa("DUP", "DLINH_EXT"), "3");
    bde::Table linhas;
    linhas.SetTableName(QStringLiteral("NOTAITEM.DB"));
    linhas.Open();
    ASSERT_TRUE(linhas.Locate(QStringLiteral("NOME_NOTA;CHAVE"),
                              {QStringLiteral("DUP"), QStringLiteral("00EMISSAO")}));
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("IMPRIMIR")).AsString(), "Não");
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("LINHA")).AsString(), "95");
    ASSERT_TRUE(linhas.Locate(QStringLiteral("NOME_NOTA;CHAVE"),
                              {QStringLiteral("DUP"), QStringLiteral("10VLR_NT")}));
    EXPECT_EQ(linhas.FieldByName(QStringLiteral("IMPRIMIR")).AsString(), "Sim");
}
