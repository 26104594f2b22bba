// Crops, prescriptions, the prescription dialog of a nota and the secretariat report, driven from their
// menus on a small fixture.
#include "masterdata/Culturas.h"
#include "CadastroFixture.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/RichView.h"
#include "printers/PFPrev.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

using testsupport::focusName;
using testsupport::typeKeys;

namespace {

// Exercises the crop, prescription, nota dialog and secretariat report windows by typing into
// them, then checks the stored tables or the text of the preview. linhaC writes rows straight into
// a table, opening it first if needed, and takes QVariant values so that one row can mix text,
// numbers and dates. SetUp provides two products and the parameters that the windows read. A modal
// window blocks its caller until it closes, so its steps are scheduled before it opens: modal does
// this for the report, and the nota dialog's test does it by itself.
void linhaC(bde::Table* t, std::initializer_list<std::pair<const char*, QVariant>> campos) {
    if (!t->Active()) t->Open();
    t->Append();
    for (const auto& [c, v] : campos)
        t->FieldByName(QLatin1String(c)).SetValue(v);
    t->Post();
}

class CulturasTest : public testsupport::CadastroFixture {
protected:
    void SetUp() override {
        CadastroFixture::SetUp();
        linhaC(f->wwtbl_produto, {{"CODIGO", "000007"}, {"NOME", "Herbicida"}});
        linhaC(f->wwtbl_produto, {{"CODIGO", "000008"}, {"NOME", "Adubo"}});
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", "AGRO MODELO");
        // The nota's dialog must show this 41, and its Ok must leave 42 here.
        umaLinha(f->wwtbl_parametros, "RECEITA", 41);
        ajuste("TLargura", 132);
        ajuste("QLinhas", 60);
    }
    // Runs `passos` on the modal window the command opens.
    template <class T> void modal(const char* comando, std::function<void(T*)> passos) {
        bool rodou = false;
        QTimer::singleShot(0, [&] {
            auto* t = qobject_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(t, nullptr);
            // Focus checks and typed keys need an active window, so it is activated and waited for
            // before the steps run.
            QApplication::setActiveWindow(t);
            EXPECT_TRUE(QTest::qWaitForWindowActive(t));
            passos(t);
            rodou = true;
            // A window that the steps left open is closed here; otherwise Comando would keep
            // waiting.
            if (t->isVisible()) t->Close();
        });
        f->Comando(QLatin1String(comando));
        // A failed ASSERT inside the lambda leaves only the lambda, so this flag also shows
        // whether the steps ran to their end.
        EXPECT_TRUE(rodou);
    }
};

TEST_F(CulturasTest, FirstCropIsNumberedOne) {
    auto* t = abre<masterdata::TCad_Culturas>("", "Culturas1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Cadastro de Culturas");
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), "DBEdit_Descricao");
    typeKeys(t->Controle("Descricao"), "Soja{Enter}");
    EXPECT_EQ(focusName(), "Bbtn_grava");
    clica(t->Bbtn_grava);
    clica(t->Bbtn_incluir);
    // No Enter this time: the click on "Bbtn_grava" must store text that is still being edited.
    typeKeys(t->Controle("Descricao"), "Milho");
    clica(t->Bbtn_grava);
    bde::Table* c = f->Culturas;
    c->Refresh();
    // No code was typed for either crop; the screen numbered them 1 and 2 in the order they were
    // saved.
    EXPECT_EQ(c->Lookup("Codigo", {1.0}, "Descricao").toString(), "Soja");
    EXPECT_EQ(c->Lookup("Codigo", {2.0}, "Descricao").toString(), "Milho");
}

TEST_F(CulturasTest, PrescriptionOncePerExistingProduct) {
    auto* t = abre<masterdata::TCad_Receita>("", "ReceitasAgronmicas1Click");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), "Cadastro de Receitas Agronômicas");
    clica(t->Bbtn_incluir);
    EXPECT_EQ(focusName(), "edit_codigo");
    // 000007 is a known product without a prescription yet, so leaving the code opens the new
    // record for typing.
    typeKeys(t->Edit_codigo, "000007{Tab}");
    EXPECT_EQ(focusName(), "DBEdit_UN");
    EXPECT_FALSE(t->Bbtn_exclui->isEnabled());
    typeKeys(t->Controle("UN"), "L");
    t->Controle("PRINCIPIO")->setFocus();
    typeKeys(t->Controle("PRINCIPIO"), "Glifosato");
    clica(t->Bbtn_grava);
    EXPECT_EQ(f->Receita->Lookup("COD_PRODUTO", {"000007"}, "PRINCIPIO").toString(), "Glifosato");

    // One message covers two different refusals: 000007 received its prescription just above, and
    // 999999 is not among the products.
    for (const char* codigo : {"000007", "999999"}) {
        clica(t->Bbtn_incluir);
        dialogs.answer("Receita já cadastrada ou produto não cadastrado !!!", vcl::mrOk);
        typeKeys(t->Edit_codigo, QLatin1String(codigo) + "{Tab}");
        EXPECT_EQ(focusName(), "wwDBGrid1");
    }
    EXPECT_EQ(dialogs.pending(), 0);
}

// The nota's dialog: the crop and the responsible chosen, Ok takes the number shown plus one.
TEST_F(CulturasTest, PrescriptionDialogTakesTheNextNumber) {
    linhaC(f->Culturas, {{"Codigo", 1.0}, {"Descricao", "Soja"}});
    linhaC(f->Culturas, {{"Codigo", 2.0}, {"Descricao", "Milho"}});
    // With a single row here, the test expects "Responsavel" to show this name without choosing
    // it.
    linhaC(f->wwTbl_vendedor, {{"CODIGO", "000001"}, {"NOME", "Eng. Paulo"}});
    auto* d = qobject_cast<masterdata::TFSeleciona*>(core::CreateRegisteredForm("TFSeleciona", f.get()));
    ASSERT_NE(d, nullptr);
    // ShowModal blocks until the dialog closes, so the steps are scheduled first; the click on
    // BitBtn1 at their end lets it return.
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(d->windowTitle(), "Emissão do Receituário");
        EXPECT_EQ(d->Cultura->text(), "1");
        EXPECT_EQ(d->Receituario->Text(), "41");
        d->Cultura->setFocus();
        // The field opens with 1 in it, so it is emptied before 2 is typed.
        d->Cultura->clear();
        typeKeys(d->Cultura, "2{Tab}");
        EXPECT_EQ(d->DescricaoCultura->text(), "Milho");
        EXPECT_EQ(d->Responsavel->currentText(), "Eng. Paulo");
        EXPECT_EQ(f->wwTbl_vendedor->FieldByName("NOME").AsString(), "Eng. Paulo");
        clica(d->BitBtn1);
    });
    d->ShowModal();
    // The choice outlives the dialog as the position of the Culturas table, which must still stand
    // on crop 2.
    EXPECT_EQ(f->Culturas->FieldByName("Descricao").AsString(), "Milho");
    f->wwtbl_parametros->Refresh();
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("RECEITA").AsInteger(), 42);
}

// The secretariat report: a sale found by its number in its own series, a purchase with "000000", and a
// product without prescription left out.
TEST_F(CulturasTest, SecretariatReportFindsTheSaleByNumberAndSeries) {
    // Only 000007 gets a prescription; 000008 stays without one and must be missing from the
    // report.
    linhaC(f->Receita, {{"COD_PRODUTO", "000007"}, {"PRINCIPIO", "Glifosato"}});
    linhaC(f->wwTbl_cfop, {{"CODIGO", "5102"}, {"DESCRICAO", "Venda de mercadoria adquirida"}});
    // Shares number 000100 with the next sale but belongs to series 1. A search by number alone
    // could stop here and print 5999 and 3 instead of 5102 and 42.
    linhaC(f->tbl_venddevo,
           {{"CONTROLE", 1}, {"NRO_NOTA", "000100"}, {"SER_NOTA", "1"}, {"CFOP", "5999"}, {"RECEITA", 3}});
    linhaC(f->tbl_venddevo,
           {{"CONTROLE", 2}, {"NRO_NOTA", "000100"}, {"SER_NOTA", "2"}, {"CFOP", "5102"}, {"RECEITA", 42}});
    const QDate dia(2026, 3, 10);
    bde::Table* h = f->wwtbl_Histo;
    // The purchase: 20 units come in, and the sale of 5 that follows leaves a stock of 15. It has
    // no series, and no row of tbl_venddevo carries its number 000050.
    linhaC(h, {{"COD_PRODUTO", "000007"},
               {"TIPO", "1"},
               {"NRO_NOTA", "000050"},
               {"DATA_NOTA", "10/03/2026"},
               {"DATA_NOTA1", dia},
               {"QUANTIDADE", 20.0},
               {"ESTOQUE", 20.0},
               {"NOME_CLI", "Fornecedor Agro"}});
    linhaC(h, {{"COD_PRODUTO", "000007"},
               {"TIPO", "2"},
               {"NRO_NOTA", "000100"},
               {"SER_NOTA", "2"},
               {"DATA_NOTA", "10/03/2026"},
               {"DATA_NOTA1", dia},
               {"QUANTIDADE", 5.0},
               {"ESTOQUE", 15.0},
               {"NOME_CLI", "Fazenda Boa Esperanca"}});
    // This sale has the same date as the others, so the period cannot be the reason for its
    // absence.
    linhaC(h, {{"COD_PRODUTO", "000008"},
               {"TIPO", "2"},
               {"NRO_NOTA", "000101"},
               {"SER_NOTA", "2"},
               {"DATA_NOTA", "10/03/2026"},
               {"DATA_NOTA1", dia},
               {"QUANTIDADE", 1.0},
               {"NOME_CLI", "Outro"}});
    QString texto;
    modal<masterdata::TRelInformacao>("InformaoparaSecretaria1Click", [&](masterdata::TRelInformacao* r) {
        // The period runs from 1 to 31 March 2026, typed day first, and takes in the movements of
        // 10 March.
        typeKeys(r->DataI, "01032026{Enter}");
        EXPECT_EQ(focusName(), "DataF");
        typeKeys(r->DataF, "31032026");
        // The preview opens as a second modal window over the report's and holds up the click
        // below, so its steps are scheduled before that click. The text is copied out before the
        // preview closes.
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<printers::TPFPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            texto = p->RichEdit1->Text();
            p->Close();
        });
        clica(r->Bbtn_gerar);
    });
    const QStringList linhas = texto.split('\n');
    // Gives the first line with this beginning, or an empty string. mid on an empty string is
    // empty too, so a missing line fails the column checks below, even the one that expects four
    // blanks.
    auto linha = [&](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.startsWith(inicio)) return l;
        return QString();
    };
    EXPECT_TRUE(texto.contains("INFORMACAO P/ SECRETARIA DE AGRICULTURA E ABASTECIMENTO"));
    EXPECT_FALSE(linha("PRODUTO........: 000007-Herbicida").isEmpty()) << texto.toStdString();
    EXPECT_FALSE(linha("PRINCIPIO ATIVO: Glifosato").isEmpty());
    EXPECT_FALSE(texto.contains("000008"));
    const QString venda = linha("000100");
    // Columns count from 0: the operation code takes 10 to 13, the prescription number 55 to 60
    // with 42 filled up to 000042, and the description starts at 106, where its first 16
    // characters are "Venda de mercado".
    EXPECT_EQ(venda.mid(10, 4), "5102") << venda.toStdString();
    EXPECT_EQ(venda.mid(55, 6), "000042") << venda.toStdString();
    EXPECT_EQ(venda.mid(106, 16), "Venda de mercado");
    const QString compra = linha("000050");
    // No sale matches the purchase, so its code column stays blank and its prescription number is
    // printed as zeros.
    EXPECT_EQ(compra.mid(10, 4), "    ");
    EXPECT_EQ(compra.mid(55, 6), "000000");
}

} // namespace
