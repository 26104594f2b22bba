// The printer of the notas of a load, opened from the main form's command on a new shop's data: the load's
// unnumbered notas numbered in list order past the counter, their items, serials, installments, payments and
// history stamped, and the printout compared byte for byte with the form written line by line from its
// layout (a trade-in line pushed to a new page after 20 items, a discount line, the warranty column); a
// selected nota already numbered and a load that is not a number refused.
#include "NotaFixture.h"

#include "core/MainFormFixture.h"
#include "core/PrimeiroAcesso.h"
#include "notas/EmissaoNota.h"
#include "notas/Notas.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace notastest {

namespace {

// The text is read as UTF-8 and ends in the Western code page the printout is compared in. The
// fixture must end its lines with a bare LF: the replacement puts a CR before every LF, so a file
// saved with CR LF would give CR CR LF and match nothing. A file that does not open is reported
// and the function goes on with an empty text.
QByteArray formularioDaCarga(const char* nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/" + nome + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace("<ESC>", QString(QChar(0x1b))).replace("\n", "\r\n");
    return win::toWestern(texto);
}

// Latin-1 turns each byte into one character, so no byte is lost or merged and a failed comparison
// names the line that differs instead of showing one long string.
QStringList linhasDaCarga(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

// A test first records its rows, with carga() or its own calls, then runs imprimeCarga, and last
// reads the tables back with linhasDe. The counter starts at 41 in the main form's own parameter
// table, which the tests also read to see how far the numbering went.
class EmiteNotaCargaTest : public testsupport::MainFormFixture, protected DadosNota {
protected:
    testsupport::ScriptedDialogs dialogs;

    void SetUp() override {
        core::PreparaDadosIniciais();
        MainFormFixture::SetUp();
        notas::RegistraNotas();
        // With the output set to a file, the printout lands in saidas/LPT1.prn under the test's
        // root folder, where imprimeCarga reads it.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        // Login is a static hook, so it outlives the test; TearDown sets it back to nullptr.
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        // The table may be open already or not, and Edit needs it open.
        bde::Table* p = f->wwtbl_parametros;
        if (!p->Active()) p->Open();
        p->Edit();
        for (auto [campo, valor] :
             std::initializer_list<std::pair<const char*, QVariant>>{{"ENDERECO", "RUA DA ESTACAO 100"},
                                                                     {"CEP", "99010-000"},
                                                                     {"CIDADE", "PASSO FUNDO"},
                                                                     {"UF", "RS"},
                                                                     {"FONE", "(54) 3311-2233"},
                                                                     {"CGC", "11.222.333/0001-44"},
                                                                     {"INSCRICAO", "091/0001234"},
                                                                     {"SERIE1", "1"},
                                                                     {"PROX_S1", 41}})
            p->FieldByName(QLatin1String(campo)).SetValue(valor);
        p->Post();
    }
    void TearDown() override {
        MainFormFixture::TearDown();
        // Forms released with a deferred delete are still waiting in the event queue here; sending
        // those events destroys them before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
        core::UnregisterForm(QStringLiteral("TEmiteNota"));
        // An answer left over means that a message box a test expected never appeared, so a
        // missing refusal fails the test here even if its other checks pass.
        EXPECT_EQ(dialogs.pending(), 0);
    }

    static void produtoDaCarga(const char* codigo, const char* nome, const char* referencia,
                               const char* unidade, const char* garantia, double peso, const char* tributo,
                               const char* situacao, double icms) {
        // The stock of 80 is the same for every product, and it is the ESTOQUE value the history
        // rows are later expected to carry.
        linha("ACADPROD.DB", {{"CODIGO", codigo},
                              {"NOME", nome},
                              {"REFERENCIA", referencia},
                              {"UNIDADE", unidade},
                              {"MESES_GRNT", garantia},
                              {"PESO_BRUTO", peso},
                              {"SALDO_ATU", 80.0}});
        // The tax row is keyed by product and state; RS is also the state SetUp gives the shop.
        linha("APRDTRIB.DB", {{"COD_PROD", codigo},
                              {"UF", "RS"},
                              {"TRIBUTO", tributo},
                              {"COD_STRIB", situacao},
                              {"PERC_ICM", icms}});
    }
    static void itemDaCarga(int controle, int seq, const char* produto, double quantidade, double unitario,
                            double icms, double base, double imposto, const char* tabela = "01",
                            const char* situacao = "000") {
        // The line total is worked out here, but the tax base and the tax are taken as given, so
        // the caller must keep them consistent: 2.5 at 4.00 gives a total of 10.00, and at 7 % the
        // caller passes base 10 and tax 0.7. Price table "09" makes the item a trade-in, which is
        // neither numbered nor written to the history; the default "01" is an ordinary sale.
        linha("VENDITEM.DB", {{"CONTROLE", controle},
                              {"SEQ_PRODUTO", seq},
                              {"COD_PRODUTO", produto},
                              {"QUANTIDADE", quantidade},
                              {"VL_UNITARIO", unitario},
                              {"VL_TOTAL", quantidade * unitario},
                              {"PERC_ICMS", icms},
                              {"BASE_ICMS", base},
                              {"VL_ICMS", imposto},
                              {"COD_SITTRIB", situacao},
                              {"TBL_PRECO", tabela},
                              {"DT_NOTA", QDate(2026, 3, 2)}});
    }

    // Load 12: nota 1 (20 items and a trade-in as large as its discount, three installments, one payment,
    // an old history row, serial numbers), nota 2 already numbered, nota 3 (an exempt item and a trade-in
    // below its discount).
    static void carga() {
        clientePadrao();
        linha("ACADCLIE.DB", {{"CODIGO", "000011"},
                              {"NOME", "COOPERATIVA SERRANA"},
                              {"CGC", "44.555.666/0001-77"},
                              {"ENDERECO", "AV DAS INDUSTRIAS 2000"},
                              {"BAIRRO", "DISTRITO INDUSTRIAL"},
                              {"CEP", "95100-000"},
                              {"CIDADE", "FARROUPILHA"},
                              {"UF", "RS"},
                              {"INSCRICAO", "077/1234567"}});
        linha("ACADCFOP.DB", {{"CODIGO", "5.102"}, {"DESCRICAO", "VENDA DE MERCADORIA"}});
        linha("ACADTRAN.DB", {{"CODIGO", "000002"},
                              {"NOME", "TRANSPORTES RAPIDO"},
                              {"UF", "SC"},
                              {"CGC", "22.333.444/0001-55"},
                              {"ENDERECO", "AV BRASIL 500"},
                              {"CIDADE", "JOINVILLE"},
                              {"INSCRICAO", "254.111.222"}});
        produtoDaCarga("P1", "PARAFUSO SEXTAVADO 1/4 X 2 POLEGADAS ZINCADO", "PSZ-14-2-ZINCADO-A", "UNID",
                       "12", 0.5, "Tributado", "000", 17);
        produtoDaCarga("P2", "ARRUELA", "", "KG", "", 0.5, "Tributado", "000", 7);
        produtoDaCarga("P3", "MOTOR ELETRICO", "ME-2CV", "PC", "6", 0, "Isento", "040", 0);
        produtoDaCarga("P4", "MOTOR USADO", "", "PC", "", 20, "Tributado", "000", 17);

        // The common fields are inserted first and the extra ones are then written to the row
        // found by its CONTROLE, so the row must exist before altera runs. An empty numero leaves
        // the nota waiting for a number.
        auto nota = [](int controle, const char* numero, const char* cliente, const char* nome, Campos mais) {
            linha("VENDDEVO.DB", {{"CONTROLE", controle},
                                  {"NRO_NOTA", numero},
                                  {"SER_NOTA", "1"},
                                  {"CARGA", 12},
                                  {"DT_EMISS", QDate(2026, 3, 2)},
                                  {"COD_CLIENTE", cliente},
                                  {"NOME_CLI", nome},
                                  {"CFOP", "5.102"},
                                  {"VENDEDOR", "000001"}});
            altera("VENDDEVO.DB", "CONTROLE", double(controle), mais);
        };
        // The figures agree with the items below: 20 at 10.50 make the 210.00 of products, the
        // discount of 10.00 leaves 200.00, and 17 % of that is the 34.00 of tax. The discount
        // equals the 10.00 of the trade-in.
        nota(1, "", "000010", "ABC COMERCIO LTDA",
             {{"DT_SAIDA", QDate(2026, 3, 3)},
              {"HR_SAIDA", "10:30"},
              {"PEDD_IMP", "000045"},
              {"TPAGTO", "BOLETO BANCARIO 30/60/90"},
              {"CTA_FRETE", "Emitente"},
              {"COD_TRANS", "000002"},
              {"PLACA", "ABC-1234"},
              {"NTQUANTID", 21.0},
              {"NTESPECIE", "CAIXA"},
              {"NTMARCA", "VALDORA"},
              {"BASE_ICMS", 200.0},
              {"VL_ICM", 34.0},
              {"TOT_PROD", 210.0},
              {"TOT_NOTA", 200.0},
              {"VL_DESC", 10.0}});
        for (int i = 1; i <= 20; ++i)
            itemDaCarga(1, i, "P1", 1, 10.5, 17, 10.5, 1.79);
        // Being the 21st item, the trade-in comes after the 20 that fill the first page.
        itemDaCarga(1, 21, "P4", 1, 10, 17, 10, 1.7, "09");
        // The documents hold just the installment suffix, because the nota has no number yet.
        // Numbering puts it in front, so "/1" becomes "000041/1"; the payment row below has the
        // same suffix in both its document and its receipt.
        for (int k = 1; k <= 3; ++k)
            linha("CTARECEB.DB", {{"CONTROLE", 1},
                                  {"COD_CLIENTE", "000010"},
                                  {"DOCUMENTO", QStringLiteral("/%1").arg(k)},
                                  {"VALOR", 66.0}});
        linha("PARCRECE.DB", {{"CONTROLE", 1}, {"DOCUMENTO", "/1"}, {"RECIBO", "/1"}});
        // One serial belongs to a sold product and the next one to the trade-in, so that the test
        // can see the first stamped and the second left blank.
        linha("VENDGRNT.DB", {{"CONTROLE", 1}, {"COD_PRODUTO", "P1"}, {"NRO_SERIE", "SN-1"}});
        linha("VENDGRNT.DB", {{"CONTROLE", 1}, {"COD_PRODUTO", "P4"}, {"NRO_SERIE", "SN-USADO"}});
        // This row is for a product the nota does not contain. The test counts 22 history rows
        // without it, so it must be gone once the nota is printed.
        linha("HistoPro.DB", {{"CONTROLE", 1}, {"COD_PRODUTO", "P9"}, {"TIPO", "2"}});
        // The order number is the one nota 1 carries in PEDD_IMP, and the load is the same 12.
        linha("Parcelas.DB", {{"Pedido", "000045"}, {"Carga", 12}, {"Data", QDate(2026, 4, 2)}});

        // Its number is below the counter and must stay as it is: the notas around it take 41 and
        // 42, and its item gets no history row.
        nota(2, "000030", "000010", "ABC COMERCIO LTDA", {});
        itemDaCarga(2, 1, "P2", 1, 4, 7, 4, 0.28);

        // The products are 2.5 at 4.00 plus 5.00, so 15.00, and the discount takes all of it. The
        // trade-in covers 10.00 of that discount and 5.00 remains. The nota's base and tax come
        // from the 7 % item alone; the trade-in's own 10.00 and 1.20 are not in them.
        nota(3, "", "000011", "COOPERATIVA SERRANA",
             {{"TPAGTO", "A VISTA"},
              {"NTQUANTID", 3.5},
              {"BASE_ICMS", 10.0},
              {"VL_ICM", 0.7},
              {"TOT_PROD", 15.0},
              {"VL_DESC", 15.0}});
        itemDaCarga(3, 1, "P2", 2.5, 4, 7, 10, 0.7);
        itemDaCarga(3, 2, "P3", 1, 5, 0, 0, 0, "01", "040");
        itemDaCarga(3, 3, "P4", 1, 10, 12, 10, 1.2, "09");
    }

    // The main form's command, "&Imprimir" on the form as it opens, the preview printed with F3: what the
    // printer received (empty when no preview came).
    QByteArray imprimeCarga(const std::function<void(notas::TEmiteNota&)>& antes = {}) {
        const QString saida = root.path() + QStringLiteral("/saidas/LPT1.prn");
        // A file left by an earlier call in the same test would otherwise be returned as this
        // call's printout, and a refusal could not be told from a success.
        QFile::remove(saida);
        // The handler has to be in place before the command runs, because the form opens modally
        // and the command does not return until the handler has closed it.
        testsupport::quandoAbrirModal<notas::TEmiteNota>([&](notas::TEmiteNota& form) {
            if (antes) antes(form);
            // The preview opens while the click on the print button is still being handled, so a
            // timer has to look for it from inside that click. It tries every 10 ms and gives up
            // after 500 tries, about five seconds. When the form refuses, the click returns
            // without a preview and the timer is stopped right after it.
            QTimer espera;
            espera.setInterval(10);
            int tentativas = 0;
            QObject::connect(&espera, &QTimer::timeout, [&] {
                printers::TPFPreview* p = form.PrintFast1->PreviewAtual();
                if (!p || !p->isVisible()) {
                    if (++tentativas > 500) espera.stop();
                    return;
                }
                // The timer stops before the preview is touched, since the key press and the
                // closing may process events and would let this handler run a second time.
                espera.stop();
                EXPECT_TRUE(testsupport::showActive(p));
                p->RichEdit1->setFocus();
                QTest::keyClick(p->RichEdit1, Qt::Key_F3);
                p->Close();
            });
            espera.start();
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            espera.stop();
            form.Close();
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("EmissodeNotaFiscal1Click")));
        QFile arquivo(saida);
        // No file means nothing was printed, and the caller gets an empty array.
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    // Rows come in the order of the given index fields, so the expected lists do not depend on the
    // order of insertion. An empty field still takes its place between the spaces: a trade-in item
    // without number and series reads "1 09" followed by two spaces.
    static QStringList linhasDe(const char* tabela, const QStringList& campos, const char* ordem) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(QLatin1String(tabela));
        t.SetIndexFieldNames(QLatin1String(ordem));
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            for (const QString& c : campos)
                l << t.FieldByName(c).AsString();
            r << l.join(QLatin1Char(' '));
        }
        return r;
    }
};

} // namespace

// The load proposed by the form (that of the last sale document) is numbered and printed: numbers 41 and 42
// in list order past the numbered nota, the counter left where the numbering routine leaves it; the
// documents, serials and history stamped; the printout as the form's layout writes it.
TEST_F(EmiteNotaCargaTest, CargaNumeradaEImpressa) {
    carga();
    const QByteArray bytes =
        imprimeCarga([](notas::TEmiteNota& form) { EXPECT_EQ(form.Carga->text(), "12"); });
    EXPECT_EQ(linhasDaCarga(bytes), linhasDaCarga(formularioDaCarga("carga-12")));
    EXPECT_EQ(bytes, formularioDaCarga("carga-12"));

    // The nota itself keeps series "1", while the rows that hang from it, checked below, are
    // stamped "M10".
    EXPECT_EQ(linhasDe("VENDDEVO.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA"}, "CONTROLE"),
              (QStringList{"1 000041 1", "2 000030 1", "3 000042 1"}));
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S1").AsInteger(), 42);
    // Trade-in items keep no number.
    EXPECT_EQ(
        linhasDe("VENDITEM.DB", {"CONTROLE", "TBL_PRECO", "NRO_NOTA", "SER_NOTA"}, "CONTROLE;SEQ_PRODUTO")
            .mid(18, 3),
        (QStringList{"1 01 000041 M10", "1 01 000041 M10", "1 09  "}));
    EXPECT_EQ(linhasDe("VENDGRNT.DB", {"COD_PRODUTO", "NRO_NOTA", "SER_NOTA"}, "CONTROLE;COD_PRODUTO"),
              (QStringList{"P1 000041 M10", "P4  "}));
    EXPECT_EQ(
        linhasDe("CTARECEB.DB", {"CONTROLE", "NRO_NOTA", "SER_NOTA", "DOCUMENTO"}, "CONTROLE;DOCUMENTO"),
        (QStringList{"1 000041 M10 000041/1", "1 000041 M10 000041/2", "1 000041 M10 000041/3"}));
    EXPECT_EQ(linhasDe("PARCRECE.DB", {"NRO_NOTA", "SER_NOTA", "DOCUMENTO", "RECIBO"}, "CONTROLE"),
              QStringList{"000041 M10 000041/1 000041/1"});
    // The history of each nota: one row per printed item, with the item's values before its numbering.
    const QStringList historico = linhasDe(
        "HistoPro.DB", {"CONTROLE", "COD_PRODUTO", "TIPO", "NRO_NOTA", "QUANTIDADE", "ESTOQUE", "DATA_NOTA"},
        "CONTROLE");
    // Twenty items of nota 1 and two of nota 3 make 22. Both trade-ins, the item of the numbered
    // nota 2 and the old row for P9 are left out.
    ASSERT_EQ(historico.size(), 22);
    // The gap after the type is the empty nota number; 80 is the stock from produtoDaCarga.
    EXPECT_EQ(historico.front(), "1 P1 2  1 80 02/03/2026");
    EXPECT_EQ(historico.mid(20), (QStringList{"3 P2 2  2,5 80 02/03/2026", "3 P3 2  1 80 02/03/2026"}));
}

// An item at a rate the form has no line for (18 %) prints its rate and goes, with its base and tax, on
// the line the footer leaves empty, so every tax of the nota is on paper; a nota without such items keeps
// that line empty (the load above).
TEST_F(EmiteNotaCargaTest, AliquotaSemLinhaNoFormularioVaiParaOutras) {
    clientePadrao();
    linha("ACADCFOP.DB", {{"CODIGO", "5.102"}, {"DESCRICAO", "VENDA DE MERCADORIA"}});
    produtoDaCarga("P5", "SABAO EM BARRA", "", "UN", "", 0, "Tributado", "000", 18);
    produtoDaCarga("P6", "OLEO 900ML", "", "UN", "", 0, "Tributado", "000", 12);
    linha("VENDDEVO.DB", {{"CONTROLE", 1},
                          {"SER_NOTA", "1"},
                          {"CARGA", 13},
                          {"DT_EMISS", QDate(2026, 3, 2)},
                          {"COD_CLIENTE", "000010"},
                          {"NOME_CLI", "ABC COMERCIO LTDA"},
                          {"CFOP", "5.102"},
                          {"BASE_ICMS", 332.5},
                          {"VL_ICM", 57.45},
                          {"TOT_NOTA", 332.5}});
    // 150 at 1.95 is 292.50, taxed at 18 % 52.65; 5 at 8.00 is 40.00, taxed at 12 % 4.80. Together
    // they give the nota's 332.50 and 57.45, so the two footer lines checked below account for its
    // whole tax.
    itemDaCarga(1, 1, "P5", 150, 1.95, 18, 292.5, 52.65);
    itemDaCarga(1, 2, "P6", 5, 8, 12, 40, 4.8);
    const QString impresso = QString::fromLatin1(imprimeCarga());
    const QStringList linhas = impresso.split(QStringLiteral("\r\n"));
    // Gives the first line holding the text, or an empty string when there is none, so that a
    // missing line fails the comparison that uses it.
    const auto linhaCom = [&linhas](const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto)) return l;
        return QString();
    };
    EXPECT_TRUE(linhaCom(QStringLiteral("SABAO EM BARRA")).endsWith(QStringLiteral("18")));
    EXPECT_TRUE(linhaCom(QStringLiteral("OLEO 900ML")).endsWith(QStringLiteral("12")));
    // The runs of padding are collapsed first, so this checks the label and the values but not
    // their columns.
    EXPECT_EQ(linhaCom(QStringLiteral("BASE 12%")).simplified(),
              "BASE 12%.........: 40,00 VLR.IMPOSTO: 4,80");
    EXPECT_EQ(linhaCom(QStringLiteral("OUTRAS ALIQUOTAS")).simplified(),
              "OUTRAS ALIQUOTAS.: 292,50 VLR.IMPOSTO: 52,65");
}

// A selected nota already numbered is refused, in load mode too; a load that is not a whole number is
// refused before anything is numbered.
TEST_F(EmiteNotaCargaTest, RecusasNaoNumeramNada) {
    carga();
    // The answer is queued before the form opens, as the box appears in the middle of the click.
    // Nota 2 is selected by hand; its number stops the printing although notas 1 and 3 of the same
    // load still have none.
    dialogs.answer(QStringLiteral(">>> NOTA FISCAL JÁ EMITIDA <<<"), vcl::mrOk);
    EXPECT_TRUE(imprimeCarga([](notas::TEmiteNota& form) {
                    form.Vendas->Locate(QStringLiteral("CONTROLE"), {2});
                }).isEmpty());
    dialogs.answer(QStringLiteral("Carga deve ser um Número"), vcl::mrOk);
    EXPECT_TRUE(imprimeCarga([](notas::TEmiteNota& form) {
                    // The text begins with a valid load, so reading just the leading digits would
                    // accept it as 12; the whole field has to be a number.
                    form.Carga->setText(QStringLiteral("12 or 1=1"));
                }).isEmpty());
    // Checked after both refusals: no nota gained a number and the counter still stands at 41.
    EXPECT_EQ(linhasDe("VENDDEVO.DB", {"NRO_NOTA"}, "CONTROLE"), (QStringList{"", "000030", ""}));
    EXPECT_EQ(f->wwtbl_parametros->FieldByName("PROX_S1").AsInteger(), 41);
}

} // namespace notastest
