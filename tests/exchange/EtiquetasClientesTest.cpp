// The customer labels from the main window: the sheet of every customer's postal label (its page), the
// picked customers on the dot-matrix printer in its three layouts byte for byte, and the label base file
// with its filters byte for byte. None of them moves the main form's customer table from its order.
#include "EtiquetasFixture.h"

#include "exchange/BaseEtiquetas.h"
#include "exchange/RelatorioEtiquetas.h"
#include "platform/report/QuickRep.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/win/DurableFile.h"
#include "reports/SelecaoRelatorio.h"

#include <QLineEdit>

namespace etiquetastest {

namespace {

const QString kNome50 = QStringLiteral("COMERCIAL DE FERRAGENS E MATERIAIS DE CONSTRUCAO X");

class EtiquetasClientesTest : public EtiquetasFixture {
protected:
    void SetUp() override {
        EtiquetasFixture::SetUp();
        // code, name, address, district, town, state, postal code, contact, seller, bought something
        const struct {
            const char *codigo, *endereco, *bairro, *cidade, *uf, *cep, *contato, *vendedor;
            QString nome;
            bool comprou;
        } clientes[] = {
            {"000001", "RUA DAS FLORES, 10", "CENTRO", "CAMPINAS", "SP", "13010-000", "PEDRO", "000001",
             QStringLiteral("JOAO DA SILVA"), true},
            {"000002", "AV BRASIL, 200", "JARDIM", "RIO DE JANEIRO", "RJ", "20000-000", "", "000002",
             QStringLiteral("MARIA SOUZA"), true},
            {"000003", "RUA SEM NOME", "", "SANTOS", "SP", "11000-000", "ANA", "000003", kNome50, true},
            {"000004", "RUA UM", "VILA", "SOROCABA", "SP", "18000-000", "", "000001",
             QStringLiteral("JOSE SEM COMPRAS"), false},
            {"000005", "ESTRADA VELHA", "RURAL", "SEM UF", "", "", "", "000001", QStringLiteral("SEM ESTADO"),
             true},
            {"000006", "RUA DOIS, 2", "VILA NOVA", "JUNDIAI", "SP", "13200-000", "", "000002",
             QStringLiteral("ANTONIO LIMA"), true},
        };
        bde::Table vendas;
        core::openSharedTable(vendas, QStringLiteral("VENDDEVO.DB"));
        int controle = 0;
        for (const auto& c : clientes) {
            registro(f->wwtbl_clientes, {{"CODIGO", c.codigo},
                                         {"NOME", c.nome},
                                         {"ENDERECO", c.endereco},
                                         {"BAIRRO", c.bairro},
                                         {"CIDADE", c.cidade},
                                         {"UF", c.uf},
                                         {"CEP", c.cep},
                                         {"CONTATO", c.contato},
                                         {"VENDEDOR", c.vendedor}});
            if (c.comprou) linha(&vendas, {{"CONTROLE", ++controle}, {"COD_CLIENTE", c.codigo}});
        }
        ordemClientes = f->wwtbl_clientes->IndexName();
    }
    void TearDown() override {
        report::SetPreviewHook({});
        win::setWriteFault({});
        EtiquetasFixture::TearDown();
    }
    void ordemMantida() { EXPECT_EQ(f->wwtbl_clientes->IndexName(), ordemClientes); }

    // The pick list: customer number and name.
    static QStringList escolhidos() { return linhas(QStringLiteral("Impressao.db"), {"Codigo", "Nome"}); }
    // A row of a grid double-clicked as the user does it.
    static void duploClique(vcl::TwwDBGrid* grade, int linha) {
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {},
                           grade->visualRect(grade->model()->index(linha, 0)).center());
    }

    QString ordemClientes;
};

// Every customer in code order, two across: each label at its column and row, the state beside the town,
// "A/C " and the contact only when there is one, a name longer than its place cut.
TEST_F(EtiquetasClientesTest, SheetOfEveryCustomer) {
    report::PageModel paginas;
    report::SetPreviewHook([&](report::TQuickRep& r, QWidget*) { paginas = r.Pages(); });
    QAction* item =
        core::ItemDoMenu(f->Completo, {QStringLiteral("&Relatórios"), QStringLiteral("Etiqueta Clientes")});
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    ASSERT_EQ(paginas.pageCount, 1);
    EXPECT_EQ(paginas.pageSize, QSizeF(210, 297));
    const auto nomes = paginas.itemsOf(QStringLiteral("QRDBText1"));
    const auto estados = paginas.itemsOf(QStringLiteral("QRDBText4"));
    const auto contatos = paginas.itemsOf(QStringLiteral("QRLabel1"));
    ASSERT_EQ(nomes.size(), 6u);
    ASSERT_EQ(contatos.size(), 6u);
    const char* esperados[] = {"A/C PEDRO", "", "A/C ANA", "", "", ""};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Margins 6 mm left and 15 mm top; columns 87 mm wide with 20 mm between; rows 25,40 mm high.
        const double x = 6 + (i % 2) * (87 + 20), y = 15 + (i / 2) * 25.40;
        EXPECT_NEAR(nomes[i]->rect.left(), x + 4.23, 0.01);
        EXPECT_NEAR(nomes[i]->rect.top(), y + 0.26, 0.01);
        EXPECT_NEAR(estados[i]->rect.left(), x + 80.70, 0.01);
        EXPECT_NEAR(estados[i]->rect.top(), y + 9.79, 0.01);
        EXPECT_NEAR(contatos[i]->rect.left(), x + 31.49, 0.01);
        EXPECT_NEAR(contatos[i]->rect.top(), y + 14.29, 0.01);
        EXPECT_EQ(contatos[i]->text, QLatin1String(esperados[i]));
    }
    EXPECT_EQ(nomes[0]->text, "JOAO DA SILVA");
    EXPECT_EQ(estados[0]->text, "SP");
    EXPECT_TRUE(kNome50.startsWith(nomes[2]->text) && nomes[2]->text.size() < kNome50.size() &&
                nomes[2]->text.size() > 20)
        << nomes[2]->text.toStdString();
    EXPECT_EQ(paginas.lines(1).value(1), "RUA DAS FLORES, 10 AV BRASIL, 200");
    ordemMantida();
}

// Customers are picked by a double click or Enter in the search (each once), taken out by a double click,
// "Excluir" or "Excluir Todos". Three picked print two label rows, the second with its right label empty,
// in each layout at its columns; a customer gone from the register prints an empty label. The list stays.
TEST_F(EtiquetasClientesTest, PickedCustomersInTheThreeLayouts) {
    QMap<int, QByteArray> impressos;
    QByteArray semMaria;
    testsupport::quandoAbrirModal<exchange::TFEtiquetas>([&](exchange::TFEtiquetas& t) {
        EXPECT_EQ(t.windowTitle(), "Etiquetas de Clientes");
        duploClique(t.wwDBGrid1, 0);
        duploClique(t.wwDBGrid1, 1);
        duploClique(t.wwDBGrid1, 1);
        duploClique(t.wwDBGrid1, 4);
        t.wwIncrementalSearch1->setFocus();
        typeKeys(t.wwIncrementalSearch1, "000003{Enter}");
        EXPECT_EQ(escolhidos(),
                  (QStringList{"1 JOAO DA SILVA", "2 MARIA SOUZA", "5 SEM ESTADO", "3 " + kNome50.left(40)}));
        duploClique(t.wwDBGrid2, 2);
        EXPECT_EQ(escolhidos().size(), 3);
        for (int modo = 0; modo < 3; ++modo) {
            clicaOpcao(t.RadioGroup1->Buttons(modo));
            impressos[modo] = impresso(t.PrintFast1, [&t] { clica(t.BBtn_gerar); });
        }
        // Gone from the register: printed empty, never another customer's data.
        ASSERT_TRUE(f->wwtbl_clientes->Locate(QStringLiteral("CODIGO"), {QStringLiteral("000002")}));
        f->wwtbl_clientes->Delete();
        clicaOpcao(t.RadioGroup1->Buttons(0));
        semMaria = impresso(t.PrintFast1, [&t] { clica(t.BBtn_gerar); });
        EXPECT_EQ(escolhidos().size(), 3);
        clica(t.Button1);
        EXPECT_EQ(escolhidos().size(), 2);
        clica(t.Button2);
        EXPECT_TRUE(escolhidos().isEmpty());
        t.Close();
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("EtiquetasClientes2Click")));

    // name, second line, third line, town, postal text: left and right label of each row, at the layout's
    // columns (name and its lines, postal text, the right label's offset).
    struct Rotulo {
        QString nome, segunda, terceira, cidade, postal;
    };
    const auto linhasDe = [](const Rotulo& e, const Rotulo& d, int c, int p, int off) {
        return L({{c, e.nome}, {c + off, d.nome}}) + CRLF + L({{c, e.segunda}, {c + off, d.segunda}}) + CRLF +
               L({{c, e.terceira}, {c + off, d.terceira}}) + CRLF +
               L({{c, e.cidade}, {p, e.postal}, {c + off, d.cidade}, {p + off, d.postal}}) + CRLF + CRLF +
               CRLF;
    };
    const Rotulo joao{"JOAO DA SILVA", "RUA DAS FLORES, 10", "CENTRO", "CAMPINAS/SP", " CEP:13010-000"};
    const Rotulo maria{"MARIA SOUZA", "AV BRASIL, 200", "JARDIM", "RIO DE JANEIRO/RJ", " CEP:20000-000"};
    const Rotulo comercial{kNome50, "RUA SEM NOME", "", "SANTOS/SP", " CEP:11000-000"};
    const Rotulo vazio{};
    const Rotulo joaoCracha{"JOAO DA SILVA", "PEDRO", "", "CAMPINAS/SP", ""};
    const Rotulo mariaCracha{"MARIA SOUZA", "", "", "RIO DE JANEIRO/RJ", ""};
    const Rotulo comercialCracha{kNome50, "ANA", "", "SANTOS/SP", ""};
    const QByteArray fim = "\x12" + CRLF;
    EXPECT_EQ(legivel(impressos[0]), legivel("\x0F" + linhasDe(joao, maria, 4, 34, 60) +
                                             linhasDe(comercial, vazio, 4, 34, 60) + fim));
    EXPECT_EQ(legivel(impressos[1]), legivel("\x0F" + linhasDe(joao, maria, 2, 27, 48) +
                                             linhasDe(comercial, vazio, 2, 27, 48) + fim));
    EXPECT_EQ(legivel(impressos[2]), legivel("\x0F" + linhasDe(joaoCracha, mariaCracha, 4, 34, 60) +
                                             linhasDe(comercialCracha, vazio, 4, 34, 60) + fim));
    EXPECT_EQ(legivel(semMaria), legivel("\x0F" + linhasDe(joao, vazio, 4, 34, 60) +
                                         linhasDe(comercial, vazio, 4, 34, 60) + fim));
    ordemMantida();
}

// The base holds the header and, in seller order, each customer of the seller range and the state typed who
// has a sale: fields joined by "*", each record ended by a carriage return alone and the file by CR LF. An
// empty state takes the customers without one. A file that cannot be written is said and the screen stays.
TEST_F(EtiquetasClientesTest, LabelBaseFile) {
    const QString base = win::mapPath(QStringLiteral("c:\\Etiqueta.TXT"));
    const auto gera = [&](const QString& de, const QString& ate, const QString& uf) -> exchange::TFBase* {
        EXPECT_TRUE(f->Comando(QStringLiteral("BaseEtiquetas1Click")));
        QMdiSubWindow* w = f->MdiArea()->activeSubWindow();
        auto* t = w ? qobject_cast<exchange::TFBase*>(w->widget()) : nullptr;
        if (!t) {
            ADD_FAILURE() << "the screen did not open";
            return nullptr;
        }
        QApplication::setActiveWindow(f.get());
        QTest::qWait(0);
        t->Edit1->setFocus();
        typeKeys(t->Edit1, de + "{Enter}");
        typeKeys(t->Edit2, ate + "{Enter}");
        typeKeys(t->Edit3, uf + "{Enter}");
        EXPECT_EQ(focusName(), "BBtn_gerar");
        clica(t->BBtn_gerar);
        return t;
    };
    dialogs.answer(QStringLiteral("Base para Etiquetas c:\\Etiqueta.txt"), vcl::mrOk);
    QPointer<exchange::TFBase> t = gera(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("SP"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull()) << "the screen stays open";
    EXPECT_EQ(legivel(arquivo(base)), legivel("NOME*ENDERECO*CIDADE*UF*CEP\r"
                                              "JOAO DA SILVA*RUA DAS FLORES, 10*CAMPINAS*SP*13010-000\r"
                                              "ANTONIO LIMA*RUA DOIS, 2*JUNDIAI*SP*13200-000\r\r\n"));

    dialogs.answer(QStringLiteral("Base para Etiquetas c:\\Etiqueta.txt"), vcl::mrOk);
    gera({}, {}, {});
    EXPECT_EQ(arquivo(base), "NOME*ENDERECO*CIDADE*UF*CEP\rSEM ESTADO*ESTRADA VELHA*SEM UF**\r\r\n");

    win::setWriteFault(QStringLiteral("Etiqueta.TXT"), 5);
    dialogs.answer(vcl::mrOk);
    t = gera({}, {}, QStringLiteral("RJ"));
    EXPECT_TRUE(dialogs.texts().last().startsWith("Não foi possível gravar o arquivo c:\\Etiqueta.TXT"))
        << dialogs.texts().join('|').toStdString();
    EXPECT_FALSE(t.isNull());
    EXPECT_EQ(arquivo(base), "NOME*ENDERECO*CIDADE*UF*CEP\rSEM ESTADO*ESTRADA VELHA*SEM UF**\r\r\n");
    EXPECT_EQ(dialogs.pending(), 0);
    ordemMantida();
}

} // namespace

} // namespace etiquetastest
