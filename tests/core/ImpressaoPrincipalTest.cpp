// The main form's printing commands on a new shop's data, run from their menu items: the customers by
// town as a text report, printed from its preview to the output it maps to, byte for byte; and the
// printer set-up.
#include "MainFormFixture.h"
#include "core/MenuPrincipal.h"
#include "core/PrimeiroAcesso.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/RichView.h"
#include "platform/win/Clock.h"
#include "platform/win/Paths.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Modal.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>

namespace {

class ImpressaoPrincipalTest : public testsupport::MainFormFixture {
protected:
    void SetUp() override {
        core::PreparaDadosIniciais(); // the folder as the first start leaves it
        MainFormFixture::SetUp();
        umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("LOJA NOVA"));
        win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }
    void TearDown() override {
        win::Clock::resetOffset();
        report::SetPrintDialogHook({});
        MainFormFixture::TearDown();
    }
    void cliente(const char* codigo, const char* nome, const char* cidade, const char* fone) {
        bde::Table* c = f->wwtbl_clientes;
        if (!c->Active()) c->Open();
        c->Append();
        c->FieldByName("CODIGO").SetAsString(QString::fromUtf8(codigo));
        c->FieldByName("NOME").SetAsString(QString::fromUtf8(nome));
        c->FieldByName("CIDADE").SetAsString(QString::fromUtf8(cidade));
        c->FieldByName("FONE").SetAsString(QString::fromUtf8(fone));
        c->Post();
    }
    void clica(const QStringList& caminho) {
        QAction* item = core::ItemDoMenu(f->Completo, caminho);
        ASSERT_TRUE(item) << caminho.join('>').toStdString();
        ASSERT_TRUE(item->isEnabled()) << caminho.join('>').toStdString();
        item->trigger();
    }
    testsupport::ScriptedDialogs dialogs;
};

// A text line as the printer gets it: each text at its column, in the Western code page; an overstruck
// accent (letter, backspace, accent) takes one column.
QByteArray linha(std::initializer_list<std::pair<int, const char*>> partes) {
    QByteArray s;
    for (const auto& [coluna, texto] : partes) {
        const int ocupadas = int(s.size() - 2 * s.count('\x08'));
        if (ocupadas < coluna) s += QByteArray(coluna - ocupadas, ' ');
        s += texto;
    }
    return s + "\r\n";
}

// Five customers in two towns, printed from the preview with F3: the report's bytes, condensed, in town
// and name order, each town closed by its count and an empty line, reach LPT1 (a file here) byte for byte.
TEST_F(ImpressaoPrincipalTest, ClientesPorCidadeImprimeOTextoDaParte) {
    cliente("000001", "MARIA SOUZA", "LAGES", "3222-1000");
    cliente("000002", "ANA LIMA", "LAGES", "3222-2000");
    cliente("000003", "CARLOS PEREIRA", "BLUMENAU", "3333-0001");
    cliente("000004", "JOÃO DA SILVA", "LAGES", "");
    cliente("000005", "BEATRIZ COSTA", "BLUMENAU", "3333-0002");
    const QString ordemAntes = f->wwtbl_clientes->IndexFieldNames();

    QStringList visiveis;
    testsupport::quandoAbrirModal<printers::TPFPreview>([&](printers::TPFPreview& p) {
        EXPECT_EQ(p.TituloRelatorio(), "RELACAO DE CLIENTES POR CIDADE");
        visiveis = p.LinhasVisiveis();
        dialogs.answer(vcl::mrOk); // no printer on LPT1: where the report went instead
        testsupport::typeKeys(p.RichEdit1, "{F3}");
        testsupport::typeKeys(p.RichEdit1, "{F4}");
    });
    clica({"&Relatórios", "Clientes por Cidade - Texto"});

    QFile saida(win::rootFolder() + "/saidas/LPT1.prn");
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    const QByteArray impresso = saida.readAll();
    // The header's clock: the report may have started a second after the clock was set.
    const QByteArray hora = impresso.mid(1 + 11, 8);
    EXPECT_TRUE(hora == "10:00:00" || hora == "10:00:01") << hora.toStdString();

    QByteArray esperado = "\x0F";
    esperado += linha(
        {{0, "15/03/2024"}, {11, hora.constData()}, {62, "LOJA NOVA"}, {120, "Pagina:"}, {128, "0001"}});
    esperado += linha({{51, "RELACAO DE CLIENTES POR CIDADE"}, {132, ""}});
    esperado += linha({{0, " "}});
    esperado += linha({{0, "Co\x08'digo"}, {12, "Nome"}, {60, "Cidade"}, {100, "Telefone"}});
    esperado += QByteArray(132, '-') + "\r\n";
    esperado += linha({{0, "000005"}, {12, "BEATRIZ COSTA"}, {60, "BLUMENAU"}, {100, "3333-0002"}});
    esperado += linha({{0, "000003"}, {12, "CARLOS PEREIRA"}, {60, "BLUMENAU"}, {100, "3333-0001"}});
    esperado += linha({{0, "Total de Clientes: 2"}});
    esperado += "\r\n";
    esperado += linha({{0, "000002"}, {12, "ANA LIMA"}, {60, "LAGES"}, {100, "3222-2000"}});
    esperado += linha({{0, "000004"}, {12, "JOA\x08~O DA SILVA"}, {60, "LAGES"}, {100, ""}});
    esperado += linha({{0, "000001"}, {12, "MARIA SOUZA"}, {60, "LAGES"}, {100, "3222-1000"}});
    esperado += linha({{0, "Total de Clientes: 3"}});
    esperado += "\x0F\x0C\r\n"; // condensed again and the page's end, the last raw line the preview sends
    EXPECT_EQ(impresso, esperado);

    // The preview showed the same lines, unconverted.
    EXPECT_EQ(
        visiveis
            .filter(QStringLiteral("000004      JOÃO DA SILVA") + QString(35, ' ') + QStringLiteral("LAGES"))
            .size(),
        1)
        << visiveis.join('\n').toStdString();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("saída LPT1")) << dialogs.texts()[0].toStdString();
    // The customers' list keeps the order the screens had.
    EXPECT_EQ(f->wwtbl_clientes->IndexFieldNames(), ordemAntes);
}

// No customer: the report still prints its header and a count of none.
TEST_F(ImpressaoPrincipalTest, ClientesPorCidadeSemClientes) {
    QStringList visiveis;
    testsupport::quandoAbrirModal<printers::TPFPreview>([&](printers::TPFPreview& p) {
        visiveis = p.LinhasVisiveis();
        testsupport::typeKeys(p.RichEdit1, "{F4}");
    });
    clica({"&Relatórios", "Clientes por Cidade - Texto"});
    const int regua = visiveis.indexOf(QString(132, QLatin1Char('-')));
    ASSERT_GE(regua, 0) << visiveis.join('\n').toStdString();
    EXPECT_EQ(visiveis.mid(regua + 1), QStringList{"Total de Clientes: 0"});
}

// "Configurar Impressora" shows the print dialog over the main form; the printer chosen there is the one
// the page reports of the session start with.
TEST_F(ImpressaoPrincipalTest, ConfigurarImpressoraMostraODialogo) {
    int mostrado = 0;
    QWidget* sobre = nullptr;
    report::SetPrintDialogHook([&](QPrinter&, QWidget* pai) {
        ++mostrado;
        sobre = pai;
        return false;
    });
    clica({"&Utilitários", "Configurar Impressora"});
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(sobre, f.get());
    EXPECT_EQ(report::ImpressoraDaSessao(), QString());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

} // namespace
