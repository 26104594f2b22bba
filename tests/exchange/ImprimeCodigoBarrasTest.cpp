// The barcode sheet screen opened from the main menu on a new shop's data: the product chosen by search,
// keys and click with its barcode following it, the sheet's page of fifteen labels of it, the preview
// printing it and saving it as PDF, and "Voltar".
#include "LeitorBarras.h"

#include "core/MainFormFixture.h"
#include "core/MenuPrincipal.h"
#include "core/PrimeiroAcesso.h"
#include "exchange/CodigoBarras.h"
#include "exchange/DBarcode.h"
#include "exchange/ImprimeCodigoBarras.h"
#include "exchange/Intercambio.h"
#include "platform/report/Preview.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace imprimecodtest {

using testsupport::typeKeys;

class Salvar : public vcl::FileDialogHandler {
public:
    explicit Salvar(QString arquivo)
        : m_arquivo(std::move(arquivo)), m_anterior(vcl::SetFileDialogHandler(this)) {}
    ~Salvar() override { vcl::SetFileDialogHandler(m_anterior); }
    std::optional<QString> choose(const vcl::FileDialogRequest&) override { return m_arquivo; }

private:
    QString m_arquivo;
    vcl::FileDialogHandler* m_anterior;
};

// Millimetres on the page: the band starts at the 10 mm margins.
struct Bloco {
    QRectF nome, figura, rotulo, preco;
};
Bloco bloco(int n) {
    const double nomeL[] = {1.32, 67.47, 139.96}, nomeT[] = {2.91, 28.57, 54.50, 79.90, 105.83};
    const double figL[] = {1.06, 69.32, 141.82}, figT[] = {7.67, 33.34, 59.27, 84.67, 110.60};
    const double rotL[] = {5.29, 75.67, 148.96}, precoL[] = {17.99, 88.37, 162.19};
    const double precoT[] = {24.61, 50.27, 76.20, 101.60, 127.26};
    const int c = n % 3, l = n / 3;
    const double t = precoT[l] + (c == 2 ? 0.26 : 0);
    return {QRectF(10 + nomeL[c], 10 + nomeT[l], 41.80, 6.09),
            QRectF(10 + figL[c], 10 + figT[l], 41.01, 17.20),
            QRectF(10 + rotL[c], 10 + t, c == 2 ? 12.96 : 13.23, 3.97),
            QRectF(10 + precoL[c], 10 + t, 13.23, 3.97)};
}

bool perto(const QRectF& a, const QRectF& b) {
    return std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
           std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

class ImprimeCodigoBarrasTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        core::PreparaDadosIniciais(); // the folder as the first start leaves it
        exchange::RegistraIntercambio();
        MainFormFixture::SetUp();
        // The user of the fixture is already in: the main form asks no login.
        core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
        core::TT_Inicial::AfterLogin = {};
        f->resize(1024, 768);
        ASSERT_TRUE(testsupport::showActive(f.get()));
        report::SetPreviewHook([this](report::TQuickRep& r, QWidget*) {
            paginas = r.Pages();
            ++previas;
        });
    }
    void TearDown() override {
        report::SetPreviewHook({});
        report::SetPrintDialogHook({});
        for (QMdiSubWindow* w : f->MdiArea()->subWindowList())
            if (auto* t = qobject_cast<vcl::TForm*>(w->widget())) t->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::UnregisterForm(QStringLiteral("TFImprimeCod"));
        MainFormFixture::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::TT_Inicial::Login = nullptr;
    }
    void produto(const char* codigo, const char* nome, double preco) {
        bde::Table* p = f->wwtbl_produto;
        if (!p->Active()) p->Open();
        p->Append();
        p->FieldByName(QStringLiteral("CODIGO")).SetAsString(QString::fromUtf8(codigo));
        p->FieldByName(QStringLiteral("NOME")).SetAsString(QString::fromUtf8(nome));
        p->FieldByName(QStringLiteral("PRECO_VEND")).SetAsFloat(preco);
        p->Post();
    }
    // "Relatórios" > "Código de Barras" of the main menu.
    exchange::TFImprimeCod* abre() {
        QAction* item = core::ItemDoMenu(f->Completo,
                                         {QStringLiteral("&Relatórios"), QStringLiteral("Código de Barras")});
        if (!item || !item->isEnabled()) {
            ADD_FAILURE() << "menu item missing or disabled";
            return nullptr;
        }
        item->trigger();
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        const QStringList filhas = filhasMdi();
        EXPECT_EQ(filhas, QStringList{QStringLiteral("TFImprimeCod")});
        return f->findChild<exchange::TFImprimeCod*>();
    }
    static QString codigoDaFigura(const QImage& img) {
        const leitorbarras::Leitura l = leitorbarras::leFigura(img, exchange::bsCode128A);
        return l.erro.isEmpty() ? l.texto : QStringLiteral("<%1>").arg(l.erro);
    }
    static QString codigoNaTela(exchange::TFImprimeCod* t) {
        return codigoDaFigura(t->Image->pixmap().toImage());
    }
    // The row of the grid showing `texto` in a cell, clicked as the user clicks it.
    static void clicaLinha(exchange::TFImprimeCod* t, const QString& texto) {
        QAbstractItemModel* m = t->DBGrid1->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString() == texto) {
                    const QRect celula = t->DBGrid1->visualRect(m->index(r, c));
                    QTest::mouseClick(t->DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
                    return;
                }
        ADD_FAILURE() << "no row shows " << texto.toStdString();
    }
    void imprime(exchange::TFImprimeCod* t) {
        const int antes = previas;
        QTest::mouseClick(t->Button1, Qt::LeftButton);
        EXPECT_EQ(previas, antes + 1);
    }

    report::PageModel paginas;
    int previas = 0;
};

// The barcode follows the product wherever the user moves (search in the order chosen, keys, a click), so
// the sheet always carries the barcode, name and price of one product: fifteen of each at their places,
// prices in the Brazilian form.
TEST_F(ImprimeCodigoBarrasTest, SheetOfTheChosenProduct) {
    produto("000001", "ARROZ TIO JOAO TIPO 1 PACOTE DE CINCO QUILOS", 1234.5);
    produto("000002", "BALDE PLASTICO 10L", 9.9);
    produto("000003", "CANECA", 3.0);
    produto("7891234500001", "DETERGENTE", 2.49);
    exchange::TFImprimeCod* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Caption(), "Impressão de Código de Barras");
    EXPECT_EQ(codigoNaTela(t), "000001");

    ASSERT_TRUE(t->wwKeyCombo1->SelectOrder(QStringLiteral("NOME")))
        << t->wwKeyCombo1->currentText().toStdString();
    typeKeys(t->wwIncrS1, QStringLiteral("CAN"));
    EXPECT_EQ(codigoNaTela(t), "000003");
    t->DBGrid1->setFocus();
    typeKeys(t->DBGrid1, QStringLiteral("{Up}"));
    EXPECT_EQ(codigoNaTela(t), "000002");
    clicaLinha(t, QStringLiteral("DETERGENTE"));
    EXPECT_EQ(codigoNaTela(t), "7891234500001");

    imprime(t);
    ASSERT_EQ(paginas.pageCount, 1);
    EXPECT_EQ(paginas.pageSize, QSizeF(210, 297));
    for (int n = 0; n < exchange::TForm2::Blocos; ++n) {
        SCOPED_TRACE(n + 1);
        const QString num = QString::number(n + 1);
        const Bloco b = bloco(n);
        const auto nome = paginas.itemsOf(QStringLiteral("Nome") + num);
        const auto figura = paginas.itemsOf(QStringLiteral("F") + num);
        const auto preco = paginas.itemsOf(QStringLiteral("Preco") + num);
        ASSERT_EQ(nome.size(), 1u);
        ASSERT_EQ(figura.size(), 1u);
        ASSERT_EQ(preco.size(), 1u);
        EXPECT_EQ(nome[0]->text, "DETERGENTE");
        EXPECT_TRUE(perto(nome[0]->rect, b.nome));
        EXPECT_EQ(codigoDaFigura(figura[0]->picture), "7891234500001");
        EXPECT_TRUE(perto(figura[0]->rect, b.figura));
        EXPECT_TRUE(figura[0]->stretch);
        EXPECT_EQ(preco[0]->text, "2,49");
        EXPECT_TRUE(perto(preco[0]->rect, b.preco));
        EXPECT_TRUE(preco[0]->font.bold());
    }
    int rotulos = 0;
    for (const report::PrintedItem& it : paginas.items)
        if (it.text == QStringLiteral("Preço R$")) {
            EXPECT_TRUE(perto(it.rect, bloco(rotulos).rotulo)) << rotulos;
            ++rotulos;
        }
    EXPECT_EQ(rotulos, 15);
    // Laying out the sheet left the list, and the barcode, on the product printed.
    EXPECT_EQ(t->wwtbl_produto->FieldByName(QStringLiteral("CODIGO")).AsString(), "7891234500001");
    EXPECT_EQ(codigoNaTela(t), "7891234500001");

    // A long name wraps in its memo, over the barcode below it; 1234.5 prints as 1.234,50.
    clicaLinha(t, QStringLiteral("ARROZ TIO JOAO TIPO 1 PACOTE DE CINCO QUILOS"));
    imprime(t);
    ASSERT_EQ(paginas.itemsOf(QStringLiteral("Preco15")).size(), 1u);
    EXPECT_EQ(paginas.itemsOf(QStringLiteral("Preco15"))[0]->text, "1.234,50");
    const report::PrintedItem* nome = paginas.itemsOf(QStringLiteral("Nome7"))[0];
    EXPECT_EQ(nome->text, "ARROZ TIO JOAO TIPO 1 PACOTE DE CINCO QUILOS");
    EXPECT_TRUE(nome->wordWrap);
    EXPECT_EQ(codigoDaFigura(paginas.itemsOf(QStringLiteral("F7"))[0]->picture), "000001");
}

// From the preview the sheet goes to the printer and to a PDF file: one page with the fifteen names and
// prices and the fifteen barcode pictures.
TEST_F(ImprimeCodigoBarrasTest, PreviewPrintsAndSavesPdf) {
    produto("000002", "BALDE PLASTICO 10L", 9.9);
    exchange::TFImprimeCod* t = abre();
    ASSERT_NE(t, nullptr);
    report::SetPreviewHook({}); // the real preview window
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    const QString impresso = dir.filePath(QStringLiteral("impresso.pdf"));
    report::SetPrintDialogHook([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(impresso);
        return true;
    });
    bool vista = false;
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<report::TQRPreview*>(QApplication::activeModalWidget());
        if (!p) return;
        vista = true;
        EXPECT_EQ(p->PageCount(), 1);
        Salvar salvar(pdf);
        QTest::mouseClick(p->BtnSalvar, Qt::LeftButton);
        QTest::mouseClick(p->BtnImprimir, Qt::LeftButton);
        p->Close();
    });
    QTest::mouseClick(t->Button1, Qt::LeftButton);
    ASSERT_TRUE(vista);
    for (const QString& arquivo : {pdf, impresso}) {
        SCOPED_TRACE(arquivo.toStdString());
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        ASSERT_TRUE(texto.waitForFinished(30000));
        const QString s = QString::fromUtf8(texto.readAllStandardOutput());
        EXPECT_EQ(s.count(QStringLiteral("BALDE PLASTICO 10L")), 15);
        EXPECT_EQ(s.count(QStringLiteral("9,90")), 15);
        EXPECT_EQ(s.count(QLatin1Char('\f')), 1); // one page
        QProcess figuras;
        figuras.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo});
        ASSERT_TRUE(figuras.waitForFinished(30000));
        // A heading of two lines, then one line a picture.
        EXPECT_EQ(
            QString::fromUtf8(figuras.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size(),
            2 + 15);
    }
}

// A code the component refuses (one character, with set A's check) prints "Error" on every label, and the
// sheet still prints.
TEST_F(ImprimeCodigoBarrasTest, RefusedCodePrintsErrorOnEveryLabel) {
    produto("7", "PRODUTO SETE", 7.0);
    exchange::TFImprimeCod* t = abre();
    ASSERT_NE(t, nullptr);
    exchange::TDuckBarcode referencia;
    referencia.SetStyle(exchange::bsCode128A);
    referencia.SetFont(t->DuckBarcode->Font());
    referencia.SetText(QStringLiteral("7"));
    const QImage erro = referencia.GetBitmap();
    const QFontMetrics fm(t->DuckBarcode->Font(), &erro);
    ASSERT_EQ(erro.size(), QSize(fm.horizontalAdvance(QStringLiteral("Error")), fm.height()));
    EXPECT_EQ(t->Image->pixmap().toImage().convertToFormat(erro.format()), erro);
    imprime(t);
    ASSERT_EQ(paginas.pageCount, 1);
    for (int n = 1; n <= 15; ++n) {
        const auto figura = paginas.itemsOf(QStringLiteral("F%1").arg(n));
        ASSERT_EQ(figura.size(), 1u);
        EXPECT_EQ(figura[0]->picture, erro) << n;
    }
    EXPECT_EQ(paginas.itemsOf(QStringLiteral("Nome1"))[0]->text, "PRODUTO SETE");
}

// With no product there is no page to print; "Voltar" closes the screen.
TEST_F(ImprimeCodigoBarrasTest, EmptyTableGivesNoPageAndVoltarCloses) {
    exchange::TFImprimeCod* t = abre();
    ASSERT_NE(t, nullptr);
    imprime(t);
    EXPECT_EQ(paginas.pageCount, 0);
    QPointer<exchange::TFImprimeCod> tela(t);
    QTest::mouseClick(t->Button2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(filhasMdi().isEmpty());
}

} // namespace imprimecodtest
