// The product label screens opened from the main menu on a new shop's data: the code typed and completed,
// the number of labels, the items of a purchase whose number two suppliers share, and the two-across and
// four-across printouts byte for byte as the printer receives them from the preview.
#include "EtiquetasFixture.h"

#include "exchange/FEtiq.h"
#include "exchange/U_Etiq.h"
#include "platform/vcl/DBControls.h"
#include "reports/SelecaoRelatorio.h"

namespace etiquetastest {

namespace {

const QString kNomeLongo = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M10 X 50 MM CAIXA"); // 44

class EtiquetasProdutosTest : public EtiquetasFixture {
protected:
    void SetUp() override {
        EtiquetasFixture::SetUp();
        produto(QStringLiteral("000001"), QStringLiteral("PARAFUSO"), 12.0, QStringLiteral("P-10"));
        produto(QStringLiteral("000123"), kNomeLongo, 1234.5, QStringLiteral("ZN-M10"));
        produto(QStringLiteral("7891234567895"), QStringLiteral("ARRUELA LISA M8"), 0.35);
        produto(QStringLiteral("1234567800000"), QStringLiteral("LIXA GRAO 120"), 2.0);
        produto(QStringLiteral("88881234"), QStringLiteral("PESADO A GRANEL"), 5.0);
    }

    exchange::TF_Etiq* abreDuasColunas() {
        return abreMenu<exchange::TF_Etiq>({QStringLiteral("&Utilitários"), QStringLiteral("Etiquetas")});
    }
    exchange::TF_Etiqueta* abreQuatroColunas() {
        return abreMenu<exchange::TF_Etiqueta>(
            {QStringLiteral("&Utilitários"), QStringLiteral("Etiquetas 4 Colunas")});
    }
    // A product and its number of labels typed as the clerk types them, ending back on the product field.
    static void etiquetas(exchange::TF_Etiq* t, const QString& codigo, const QString& quantidade) {
        if (focusName() != QLatin1String("Edit_Produto")) clica(t->Edit_Produto);
        typeKeys(t->Edit_Produto, codigo + "{Enter}");
        ASSERT_EQ(focusName(), "Edit1") << codigo.toStdString();
        typeKeys(t->Edit1, quantidade + "{Enter}");
        ASSERT_EQ(focusName(), "Edit_Produto") << codigo.toStdString();
    }
    // "Nota Fiscal" chosen in the mode group.
    static void modoNota(exchange::TF_Etiq* t) {
        clicaOpcao(t->RadioGroup1->Buttons(0));
        ASSERT_EQ(focusName(), "nota");
    }
    // Two purchases of number 000123, series A, typed on the purchase screen: the one from the supplier of
    // the shop's state with 2,5 of product 1 and 3 of product 2, the other from the supplier of Rio with 1 of
    // product 2.
    void duasComprasDoMesmoNumero() {
        auto* c = abreCompras();
        ASSERT_NE(c, nullptr);
        chavesDaNota(c, "123", "A", "2");
        ASSERT_NO_FATAL_FAILURE(cabecalho(c, "1.10.2", "8"));
        contastest::clicaAba(c->AbaInferior, 1);
        ASSERT_NO_FATAL_FAILURE(item(c, "1", "2,5", "2"));
        ASSERT_NO_FATAL_FAILURE(item(c, "2", "3", "1"));
        clica(c->bbtn_grava);
        chavesDaNota(c, "123", "A", "3");
        ASSERT_NO_FATAL_FAILURE(cabecalho(c, "2.10.2", "1"));
        contastest::clicaAba(c->AbaInferior, 1);
        ASSERT_NO_FATAL_FAILURE(item(c, "2", "1", "1"));
        clica(c->bbtn_grava);
        ASSERT_EQ(dialogs.pending(), 0);
        ASSERT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        c->Close();
        ASSERT_EQ(linhas(QStringLiteral("COMPITEM.DB"),
                         {"NRO_NOTA", "SER_NOTA", "COD_FORNEC", "COD_PRODUTO", "QUANTIDADE"},
                         QStringLiteral("COD_FORNEC;COD_PRODUTO")),
                  (QStringList{"000123 A 000002 000001 2,5", "000123 A 000002 000002 3",
                               "000123 A 000003 000002 1"}));
    }
};

// The code typed is completed before it is looked up: to six digits on the two-across screen, to thirteen
// with the system adjustment "8e16Digitos" unless it begins with 8888; a code not registered is refused
// with the focus kept on it.
TEST_F(EtiquetasProdutosTest, CodeCompletedAndCheckedOnTheTwoAcrossScreen) {
    exchange::TF_Etiq* t = abreDuasColunas();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_FALSE(t->Label2->isVisible());
    const struct {
        bool oito;
        const char* digitado;
        const char* campo;
        const char* nome; // empty: not registered
    } casos[] = {
        {false, "1", "000001", "PARAFUSO"},
        {false, "123", "000123", "PARAFUSO SEXTAVADO ZINCADO M10 X 50 MM CAIXA"},
        {false, "999", "000999", ""},
        {false, "12345678", "12345678", ""},
        {true, "12345678", "1234567800000", "LIXA GRAO 120"},
        {true, "88881234", "88881234", "PESADO A GRANEL"},
        {true, "1234567", "1234567", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        oitoEDezesseis(c.oito);
        const bool registrado = *c.nome != 0;
        if (!registrado) dialogs.answer(QStringLiteral("Produto não Cadastrado !!!"), vcl::mrOk);
        if (focusName() != QLatin1String("Edit_Produto")) clica(t->Edit_Produto);
        typeKeys(t->Edit_Produto, QLatin1String(c.digitado) + "{Enter}");
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(t->Edit_Produto->text(), QLatin1String(c.campo));
        EXPECT_EQ(focusName(), registrado ? "Edit1" : "Edit_Produto");
        EXPECT_EQ(t->DBText_produto->isVisible(), registrado);
        if (registrado) {
            EXPECT_EQ(t->DBText_produto->text(), QString::fromUtf8(c.nome));
        }
    }
    EXPECT_TRUE(fila().isEmpty());
}

// Each product queues as many rows as typed, numbered on from the last (from 1 in an empty queue), with its
// name and price; a number that is not whole, below 1 or above what a shop prints at a time (2000000000
// would hold the queue for hours) is refused with a clear message and queues nothing.
TEST_F(EtiquetasProdutosTest, NumberOfLabelsQueued) {
    exchange::TF_Etiq* t = abreDuasColunas();
    ASSERT_NE(t, nullptr);
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "123", "2"));
    EXPECT_EQ(t->Edit_Produto->text(), "");
    typeKeys(t->Edit_Produto, "1{Enter}");
    const QList<std::pair<QString, QString>> recusadas{
        {"2,5", "'2,5' não é uma quantidade válida: informe um número inteiro."},
        {"-3", "'-3' não é uma quantidade válida: informe de 1 a 1000 etiquetas de cada vez."},
        {"0", "'0' não é uma quantidade válida: informe de 1 a 1000 etiquetas de cada vez."},
        {"1001", "'1001' não é uma quantidade válida: informe de 1 a 1000 etiquetas de cada vez."},
        {"2000000000",
         "'2000000000' não é uma quantidade válida: informe de 1 a 1000 etiquetas de cada vez."},
    };
    for (const auto& [digitado, mensagem] : recusadas) {
        dialogs.answer(mensagem, vcl::mrOk);
        typeKeys(t->Edit1, digitado + "{Enter}");
        EXPECT_EQ(focusName(), "Edit1") << digitado.toStdString();
        EXPECT_EQ(fila().size(), 2) << digitado.toStdString();
    }
    EXPECT_EQ(dialogs.pending(), 0);
    typeKeys(t->Edit1, "1{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(fila(), (QStringList{"1 000123 " + kNomeLongo + " 1234,5", "2 000123 " + kNomeLongo + " 1234,5",
                                   "3 000001 PARAFUSO 12"}));
}

// Three rows A, B, C print two label rows: A and B, then C on both sides; each label has the shop's line in
// bold twice, the code, the name cut to 40 and the product's reference. The queue is emptied once printed;
// when the report cannot start nothing is printed and the queue stays.
TEST_F(EtiquetasProdutosTest, TwoAcrossPrintout) {
    exchange::TF_Etiq* t = abreDuasColunas();
    ASSERT_NE(t, nullptr);
    for (const char* codigo : {"123", "1", "7891234567895"})
        ASSERT_NO_FATAL_FAILURE(etiquetas(t, QLatin1String(codigo), "1"));
    ASSERT_EQ(fila().size(), 3);

    // No work file for the preview (the temporary folder is a file): the report does not start.
    root.touch(QStringLiteral("naoepasta"));
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(root.path() + "/naoepasta"));
    dialogs.answer(vcl::mrOk);
    clica(t->BitBtn1);
    qputenv("TMPDIR", tmp);
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
    EXPECT_TRUE(dialogs.texts().value(0).startsWith("Não foi possível criar o arquivo de trabalho"))
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(fila().size(), 3);

    const QByteArray impressoAgora = impresso(t->PrintFast1, [t] { clica(t->BitBtn1); });
    const QByteArray E = "\x1B"
                         "E",
                     F = "\x1B"
                         "F";
    const QByteArray cab = E + kCabecalho.toLatin1() + E + QByteArray(12, ' ') + kCabecalho.toLatin1() + F +
                           QByteArray(28, ' ') + CRLF;
    const QByteArray esperado =
        "\x0F" + cab +
        L({{2, "000123"},
           {10, "PARAFUSO SEXTAVADO ZINCADO M10 X 50 MM C"},
           {66, "000001"},
           {74, "PARAFUSO"}}) +
        CRLF + L({{2, "ZN-M10"}, {66, "P-10"}}) + CRLF + CRLF + CRLF + CRLF + cab +
        // The long code pushes its name on, as the printer counts columns.
        L({{2, "7891234567895"}, {10, "ARRUELA LISA M8"}, {66, "7891234567895"}, {74, "ARRUELA LISA M8"}}) +
        CRLF + L({{2, ""}, {66, ""}}) + CRLF + CRLF + CRLF + CRLF + "\x12\x0C" + CRLF;
    EXPECT_EQ(legivel(impressoAgora), legivel(esperado));
    EXPECT_TRUE(fila().isEmpty());
}

// The four-across screen empties the queue when it opens, takes the code as typed (only the 13-digit
// completion applies) and prints a row of four identical labels per queued row: the code cut to 6, the name
// cut to 35 and the price; the queue is kept.
TEST_F(EtiquetasProdutosTest, FourAcrossPrintout) {
    exchange::TF_Etiq* duas = abreDuasColunas();
    ASSERT_NE(duas, nullptr);
    ASSERT_NO_FATAL_FAILURE(etiquetas(duas, "1", "1"));
    duas->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(fila().size(), 1);

    exchange::TF_Etiqueta* t = abreQuatroColunas();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(fila().isEmpty());
    EXPECT_EQ(t->Label1->text(), "Código do Produto:");
    EXPECT_TRUE(t->Label2->isVisible());
    dialogs.answer(QStringLiteral("Produto não Cadastrado !!!"), vcl::mrOk);
    typeKeys(t->Edit_Produto, "123{Enter}");
    EXPECT_EQ(focusName(), "Edit_Produto");
    EXPECT_EQ(t->Edit_Produto->text(), "123");
    typeKeys(t->Edit_Produto, "000123{Enter}");
    ASSERT_EQ(focusName(), "Edit1");
    typeKeys(t->Edit1, "2{Enter}");
    ASSERT_EQ(focusName(), "Edit_Produto");
    // Entering the field again keeps what it holds, selected for the next code.
    EXPECT_EQ(t->Edit_Produto->selectedText(), "000123");
    ASSERT_NO_FATAL_FAILURE(etiquetas(t, "7891234567895", "1"));
    ASSERT_EQ(fila().size(), 3);

    const QByteArray impressoAgora = impresso(t->PrintFast1, [t] { clica(t->BitBtn1); });
    const auto quatro = [](const QString& texto) {
        return L({{7, texto}, {45, texto}, {83, texto}, {121, texto}});
    };
    const auto etiqueta = [&](const char* codigo, const char* nome, const char* preco) {
        return quatro(QLatin1String(codigo)) + CRLF + quatro(QLatin1String(nome)) + CRLF +
               quatro(QLatin1String(preco)) +
               "\x1B"
               "0" +
               CRLF +
               "\x1B"
               "2";
    };
    const QByteArray parafuso = etiqueta("000123", "PARAFUSO SEXTAVADO ZINCADO M10 X 50", "1.234,50");
    const QByteArray esperado = QByteArray("\x1BM\x0F\x1B"
                                           "2") +
                                parafuso + parafuso + etiqueta("789123", "ARRUELA LISA M8", "0,35") +
                                "\x1BP\x0C" + CRLF;
    EXPECT_EQ(legivel(impressoAgora), legivel(esperado));
    EXPECT_EQ(fila().size(), 3);
}

// A purchase's labels are its own items: the number typed finds the first purchase of that number (series
// and supplier in order), the purchase chosen in the list is that one, never the other supplier's. Two
// across, each item queues its quantity rounded to the nearest whole number (2,5 gives 2); four across, one
// row per item. A number no purchase has is refused with the focus kept on it.
TEST_F(EtiquetasProdutosTest, PurchaseOfANumberTwoSuppliersShare) {
    ASSERT_NO_FATAL_FAILURE(duasComprasDoMesmoNumero());
    exchange::TF_Etiq* t = abreDuasColunas();
    ASSERT_NE(t, nullptr);
    ASSERT_NO_FATAL_FAILURE(modoNota(t));
    EXPECT_EQ(t->Label1->text(), "Número da Nota:");
    EXPECT_FALSE(t->Edit_Produto->isVisible());
    EXPECT_FALSE(t->Edit1->isVisible());
    dialogs.answer(QStringLiteral("Nota não Existente..."), vcl::mrOk);
    typeKeys(t->nota, "000999{Enter}");
    EXPECT_EQ(focusName(), "nota");
    typeKeys(t->nota, "000123{Enter}");
    EXPECT_EQ(focusName(), "nota");
    EXPECT_EQ(fila(), (QStringList{"1 000001 PARAFUSO 12", "2 000001 PARAFUSO 12", "3 000002 PORCA 0",
                                   "4 000002 PORCA 0", "5 000002 PORCA 0"}));

    // F2 and a digit open the list of purchases; the second 000123 (the supplier of Rio) is chosen.
    testsupport::quandoAbrirModal<vcl::TwwLookupForm>([](vcl::TwwLookupForm& d) {
        EXPECT_EQ(d.windowTitle(), "Consulta Notas de Compra");
        typeKeys(d.SearchEdit, "{Down}{Enter}");
    });
    typeKeys(t->nota, "{F2}0");
    // The list closed, the screen's window is the active one again.
    ASSERT_TRUE(testsupport::showActive(f.get()));
    EXPECT_EQ(focusName(), "nota");
    EXPECT_EQ(t->nota->text(), "000123");
    typeKeys(t->nota, "{Enter}");
    EXPECT_EQ(fila().mid(5), QStringList{"6 000002 PORCA 0"});
    t->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    exchange::TF_Etiqueta* q = abreQuatroColunas();
    ASSERT_NE(q, nullptr);
    ASSERT_NO_FATAL_FAILURE(modoNota(q));
    typeKeys(q->nota, "000123{Enter}");
    EXPECT_EQ(fila(), (QStringList{"1 000001 PARAFUSO 12", "2 000002 PORCA 0"}));
}

} // namespace

} // namespace etiquetastest
