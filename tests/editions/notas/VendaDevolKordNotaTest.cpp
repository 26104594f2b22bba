// A Kord nota's life on the edition's screen, driven by keys and clicks on a new shop's data: recorded with
// its product history and no cash, and one without items recorded without an item row; installments with a
// down payment counted once in the cash book, not generated again; the receivables' check; issued past
// the numbers its series holds, with the discount in the observation and the edition's print opened on it;
// issued again unchanged; a deletion refused once an installment was paid, then the nota deleted with all
// it moved.
#include "KordFixture.h"

#include "editions/notas/Auto0021Kord.h"

#include <QTimer>

namespace kordtest {

namespace {

// The edition's print, standing in: what it read through the screen's global reference, and whether it
// was shown modally; it closes itself.
class ImpressaoKord : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    void FormShow() override {
        vistas << editions::Venda_devolKord->wwtbl_venddevol->FieldByName("NRO_NOTA").AsString() +
                      (isModal() ? QString() : QStringLiteral(" sem modal"));
        QTimer::singleShot(0, this, [this] { SetModalResult(vcl::mrOk); });
    }
    static inline QStringList vistas;
};

class VendaDevolKordNotaTest : public KordFixture {
protected:
    void SetUp() override {
        KordFixture::SetUp();
        parametros({{"PROX_S1", 120}, {"CX_VENDAS", true}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "ENTRADA + 30/60"}});
        for (int dias : {0, 30, 60})
            linha(f->tbl_prazos, {{"FPAGTO", "000001"}, {"DIAS", dias}});
        // The standard screen would put this tax situation's text into an empty OBSERV2 when printing.
        linha(f->wwtbl_sittrib, {{"CODIGO", "000"}, {"DESCRICAO1", "TRIBUTADA INTEGRALMENTE"}});
        ImpressaoKord::vistas.clear();
        core::RegisterForm(QStringLiteral("TTela_ImprNotaKORD"),
                           [](QWidget* owner) -> vcl::TForm* { return new ImpressaoKord(owner); });
    }
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TTela_ImprNotaKORD"));
        KordFixture::TearDown();
    }
    // "Principal" (customer, seller, code, payment form, the cash account box) and "Dados Complementares"
    // down to the carrier, which opens "Produtos".
    void cabecalhoKord(const QString& forma) {
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        teclas("1{Enter}");
        if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_vendedor");
        teclas("1{Enter}5102{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_formapagto");
        teclas(forma + "{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_CtaCx") << dialogs.texts().join('|').toStdString();
        teclas("{Enter}");
        ASSERT_EQ(foco(), "DBEdit_dtsaida");
        teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}");
        ASSERT_EQ(foco(), "DBEdit_obser");
        teclas("{Tab}{Tab}");
        ASSERT_EQ(foco(), "wwDBLCD_transp");
        teclas("{Enter}{Enter}");
        ASSERT_EQ(foco(), "Edit_Produto");
    }
    int controleAtual() const { return tela->wwtbl_venddevol->FieldByName("CONTROLE").AsInteger(); }
    void abreNota(int controle, int pagina) {
        ASSERT_TRUE(tela->wwtbl_venddevol->Locate("CONTROLE", {controle}));
        abreNaPagina(pagina);
    }
    // "&Imprime ": the number the edition's print saw on the screen's nota.
    QString emite() {
        ImpressaoKord::vistas.clear();
        clica(tela->BBtn_ImpNF);
        return ImpressaoKord::vistas.join('|');
    }
    static QString doc(int controle, const char* c) {
        return campo(QStringLiteral("VENDDEVO.DB"), QStringLiteral("CONTROLE"), controle, QLatin1String(c));
    }
    static void apaga(const QString& tabela, const QString& onde, const QString& valor) {
        bde::Table t;
        t.SetTableName(tabela);
        t.Open();
        if (t.Locate(onde, {valor})) t.Delete();
    }
};

} // namespace

TEST_F(VendaDevolKordNotaTest, GravadaParceladaEmitidaEExcluida) {
    poe(QStringLiteral("VENDDEVO.DB"), {{"CONTROLE", 50}, {"NRO_NOTA", "000120"}, {"SER_NOTA", "1"}});
    poe(QStringLiteral("VENDDEVO.DB"), {{"CONTROLE", 51}, {"NRO_NOTA", "000121"}, {"SER_NOTA", "1"}});
    abreKord();
    iniciaKord("1");
    ASSERT_NO_FATAL_FAILURE(cabecalhoKord("000001"));
    item("123", "8");
    teclas("{Enter}");
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    const int nota = controleAtual();
    EXPECT_EQ(
        linhas("HistoPro.DB", {"COD_PRODUTO", "CONTROLE", "TIPO", "QUANTIDADE", "VL_TOTAL", "NOME_CLI"}),
        QStringList{QStringLiteral("000123 %1 2 8 100 JOAO DA SILVA").arg(nota)});

    // Without items and without payment form, its cash account given: no item row, nothing in the cash book
    // (the edition counts cash only at its installments).
    iniciaKord("1");
    ASSERT_NO_FATAL_FAILURE(cabecalhoKord(""));
    clica(tela->bbtn_grava);
    const int semItens = controleAtual();
    EXPECT_EQ(doc(semItens, "CONTA"), "1.01.001");
    EXPECT_EQ(linhas("VENDITEM.DB", {"CONTROLE"}), QStringList{QString::number(nota)});
    EXPECT_TRUE(linhas("TBLCAIXA.DB", {"VALOR"}).isEmpty());

    // Installments with the first one at sight, paid at the sale: generating them again is refused, and the
    // cash book holds one movement.
    ASSERT_NO_FATAL_FAILURE(abreNota(nota, 3));
    clica(tela->btn_geraparc);
    dialogs.answer("Existem Parcelas Pagas. Impossível Geração", vcl::mrOk);
    clica(tela->btn_geraparc);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "VENCTO", "VALOR", "COD_PARC"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"/1 15/03/2024 33,33 0", "/2 14/04/2024 33,33 30", "/3 14/05/2024 33,34 60"}));
    EXPECT_EQ(linhas("TBLCAIXA.DB", {"DOCUMENTO", "VALOR", "CONTA"}), QStringList{"/1 33,33 1.01.001"});
    EXPECT_DOUBLE_EQ(caixaDoDia(), 33.33);
    EXPECT_EQ(doc(nota, "CTRL_LCTCX"), linhas("TBLCAIXA.DB", {"CTRL_LCTS"}).value(0));

    // Leaving the grid: 33,33 three times is not 100,00 and sends the clerk back; 33,33 + 33,33 + 33,34 is.
    tela->wwDBGrid3->setFocus(Qt::TabFocusReason);
    altera("CTARECEB.DB", "DOCUMENTO", "/3", {{"VALOR", 33.33}});
    tela->wwTbl_ctasreceber->Refresh();
    dialogs.answer("Parcelas não conferem com total da nota...", vcl::mrOk);
    tela->btn_geraparc->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(foco(), "wwDBGrid3");
    EXPECT_EQ(tela->AbaInferior->currentIndex(), 3);
    altera("CTARECEB.DB", "DOCUMENTO", "/3", {{"VALOR", 33.34}});
    tela->wwTbl_ctasreceber->Refresh();
    tela->btn_geraparc->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(foco(), "btn_geraparc");
    EXPECT_EQ(dialogs.pending(), 0);

    // Recorded: the installment at sight paid, the others owed.
    clica(tela->bbtn_grava);
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "VL_PAGTO", "VL_SALDO"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"/1 33,33 0", "/2  33,33", "/3  33,34"}));

    // Issued past 000120 and 000121: the number carried to items, receivables and payments; the discount in
    // OBSERV3; no tax observation; the edition's print shown on the numbered nota.
    ASSERT_NO_FATAL_FAILURE(abreNota(nota, 0));
    EXPECT_EQ(emite(), "000122");
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(doc(nota, "NRO_NOTA"), "000122");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "122");
    EXPECT_EQ(doc(nota, "OBSERV3"), "Desconto: 0,00");
    EXPECT_EQ(doc(nota, "OBSERV2"), "");
    EXPECT_EQ(linhas("VENDITEM.DB", {"NRO_NOTA", "SER_NOTA"}), QStringList{"000122 1"});
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "NRO_NOTA", "SER_NOTA"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"000122/1 000122 1", "000122/2 000122 1", "000122/3 000122 1"}));
    EXPECT_EQ(linhas("PARCRECE.DB", {"DOCUMENTO", "RECIBO", "NRO_NOTA", "VL_PARC"}),
              QStringList{"000122/1 000122/1 000122 33,33"});

    // Issued again: the same number and documents; OBSERV3 from the discount as it is now.
    altera("VENDDEVO.DB", "CONTROLE", nota, {{"VL_DESC", 1234.5}});
    tela->wwtbl_venddevol->Refresh();
    EXPECT_EQ(emite(), "000122");
    EXPECT_EQ(campo("PARAMETR.DB", "SERIE1", "1", "PROX_S1"), "122");
    EXPECT_EQ(doc(nota, "OBSERV3"), "Desconto: 1.234,50");
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"000122/1", "000122/2", "000122/3"}));
    // Without the edition's print the issue ends quietly.
    core::UnregisterForm(QStringLiteral("TTela_ImprNotaKORD"));
    clica(tela->BBtn_ImpNF);
    EXPECT_EQ(dialogs.pending(), 0);

    // An installment on terms paid at the receivables screen: the nota stays, whole.
    altera("CTARECEB.DB", "DOCUMENTO", "000122/2", {{"VL_PAGTO", 33.33}, {"VL_SALDO", 0.0}});
    poe("PARCRECE.DB", {{"CONTROLE", nota}, {"DOCUMENTO", "000122/2"}, {"RECIBO", "R2"}, {"VL_PARC", 33.33}});
    tela->wwTbl_ctasreceber->Refresh();
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    dialogs.answer("Existem Parcelas Pagas. Exclusão não Permitida.", vcl::mrOk);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(doc(nota, "NRO_NOTA"), "000122");
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO"}).size(), 3);
    // Recorded again: the installment paid since keeps its balance; the others stay as they were.
    clica(tela->bbtn_grava);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(linhas("CTARECEB.DB", {"DOCUMENTO", "VL_PAGTO", "VL_SALDO"}, "CONTROLE;DOCUMENTO"),
              (QStringList{"000122/1 33,33 0", "000122/2 33,33 0", "000122/3  33,34"}));
    ASSERT_NO_FATAL_FAILURE(abreNota(nota, 0));

    // The payment undone: the nota goes with its stock, payments, receivables, cash and history.
    altera("CTARECEB.DB", "DOCUMENTO", "000122/2", {{"VL_PAGTO", 0.0}, {"VL_SALDO", 33.33}});
    apaga("PARCRECE.DB", "RECIBO", "R2");
    tela->wwTbl_ctasreceber->Refresh();
    EXPECT_EQ(saldo("000123"), 42);
    dialogs.answer("Confirma Exclusão da Nota Fiscal ?", vcl::mrYes);
    clica(tela->bbtn_exclui);
    EXPECT_EQ(dialogs.pending(), 0) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(doc(nota, "CONTROLE"), "");
    EXPECT_EQ(saldo("000123"), 50);
    for (auto [t, c] : {std::pair{"VENDITEM.DB", "CONTROLE"}, std::pair{"CTARECEB.DB", "CONTROLE"},
                        std::pair{"PARCRECE.DB", "CONTROLE"}, std::pair{"TBLCAIXA.DB", "VALOR"},
                        std::pair{"HistoPro.DB", "CONTROLE"}})
        EXPECT_TRUE(linhas(QLatin1String(t), {QLatin1String(c)}).isEmpty()) << t;
    EXPECT_DOUBLE_EQ(caixaDoDia(), 0);
    EXPECT_EQ(doc(semItens, "CONTROLE"), QString::number(semItens));
    EXPECT_EQ(tela->AbaSuperior->ActivePageIndex(), 0);
}

} // namespace kordtest
