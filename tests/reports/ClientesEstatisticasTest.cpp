// The customer statistics reports from the menu: customers by town and by state, monthly sales per
// customer and birthdays; the printer's output compared byte for byte with reports written by hand.
#include "RelatorioFixture.h"
#include "TextoImpresso.h"

#include "core/controls/Feedback.h"
#include "platform/bde/DataSource.h"

#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/RelCliEstado.h"
#include "reports/RelClienteCidade.h"
#include "reports/RelatorioNiver.h"
#include "reports/RelatorioVendaCliente.h"
#include "reports/TabelasTrabalho.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace relatoriotest {

namespace {

using reports::TextoCampo;
using reports::TRelCliCid;
using reports::TRelCliUF;
using reports::TRelNiver;
using reports::TRelVendaCliente;
using reportstest::legivel;
using testsupport::typeKeys;

class ClientesEstatisticasTest : public RelatorioFixture {
protected:
    void SetUp() override {
        RelatorioFixture::SetUp();
        linha("ACADVEND", {{"CODIGO", "000001"}, {"NOME", "PEDRO VENDEDOR DA SILVA"}});
        linha("ACADVEND", {{"CODIGO", "000002"}, {"NOME", "JOANA"}});
        cliente("000001", "ANA SOUZA", "BAURU", "SP", "000001", "000001", "05/03/1980",
                "ana.souza@exemplo.com.br", "ANA");
        cliente("000002", "BRUNO LIMA", "ARARAQUARA", "SP", "000002", "000002", "12/11/1975", "b@x.com",
                "BRUNO DE OLIVEIRA LIMA");
        // Its seller is not registered.
        cliente("000003", "CARLA DIAS", "BAURU", "SP", "000009", "000005", "30/03/1990", "", "");
        cliente("000004", "ALINE ROCHA", "CURITIBA", "PR", "000001", "000003", "01/03/1985", "", "");
    }

    static void cliente(const char* codigo, const char* nome, const char* cidade, const char* uf,
                        const char* vendedor, const char* tipo, const char* nascimento, const char* email,
                        const char* contato) {
        linha("ACADCLIE", {{"CODIGO", codigo},
                           {"NOME", nome},
                           {"CIDADE", cidade},
                           {"UF", uf},
                           {"VENDEDOR", vendedor},
                           {"TIPO_ATIV", tipo},
                           {"DATA_NASC", nascimento},
                           {"EMAIL", email},
                           {"CONTATO", contato},
                           {"FONE", QStringLiteral("14 3222-%1").arg(codigo + 2)},
                           {"ENDERECO", QStringLiteral("RUA %1, 10").arg(codigo + 5)},
                           {"BAIRRO", "CENTRO"},
                           {"CEP", "17000-000"},
                           {"INSCRICAO", QStringLiteral("ISENTO")},
                           {"CGC", QStringLiteral("11.111.111/0001-%1").arg(codigo + 4)}});
    }

    // The codes of the customers a listing printed, in their order.
    static QStringList codigos(const QByteArray& impresso) {
        QStringList r;
        static const QRegularExpression re(QStringLiteral("^(?:\\x0F|\\x1B\\S)*(\\d{6}) "));
        for (const QByteArray& l : impresso.split('\n')) {
            const auto m = re.match(QString::fromLatin1(l));
            if (m.hasMatch()) r << m.captured(1);
        }
        return r;
    }

    struct SelecaoCidade {
        QString vendI, vendF, tipoI, tipoF, cidade;
        QString codI = QStringLiteral("000001"), codF = QStringLiteral("999999");
    };

    // Opens the town screen from one of its modal commands, enters the customer field (which resets the
    // ranges), types the selection over it and runs the report.
    QByteArray geraCidade(const SelecaoCidade& sel) {
        bool vista = false;
        testsupport::quandoAbrirModal<TRelCliCid>([&](TRelCliCid& tela) {
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("Edit_CodigoI"));
            EXPECT_TRUE(tela.Edit_VendF->text().isEmpty());
            auto digita = [](QLineEdit* e, const QString& texto) {
                e->setFocus();
                e->selectAll();
                typeKeys(e, texto.isEmpty() ? QStringLiteral("{Del}") : texto);
            };
            digita(tela.Edit_CodigoI, sel.codI);
            digita(tela.Edit_CodigoF, sel.codF);
            digita(tela.Edit_VendI, sel.vendI);
            digita(tela.Edit_VendF, sel.vendF);
            digita(tela.Edit_TipoI, sel.tipoI);
            digita(tela.Edit_TipoF, sel.tipoF);
            digita(tela.Edit_CidadeI, sel.cidade);
            typeKeys(tela.Edit_CidadeI, QStringLiteral("{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
            imprimeAPrevia(&vista);
            typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
            EXPECT_EQ(tela.Progresso->Completed(), 0);
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("ClientesporCidade3Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }

    QByteArray geraEstado(const QString& uf) {
        bool vista = false;
        testsupport::quandoAbrirModal<TRelCliUF>([&](TRelCliUF& tela) {
            tela.UF->setFocus();
            typeKeys(tela.UF, uf);
            imprimeAPrevia(&vista);
            QTest::mouseClick(tela.BBtn_gerar, Qt::LeftButton);
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("ClientesporEstado1Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }

    QByteArray geraNiver(const QString& mes, bool porNome) {
        bool vista = false;
        testsupport::quandoAbrirModal<TRelNiver>([&](TRelNiver& tela) {
            if (porNome) {
                tela.wwKeyCombo1->setFocus();
                typeKeys(tela.wwKeyCombo1, QStringLiteral("{Down}"));
                EXPECT_EQ(tela.wwKeyCombo1->currentText(), QStringLiteral("Nome"));
            }
            tela.Mes->setFocus();
            typeKeys(tela.Mes, mes);
            imprimeAPrevia(&vista);
            // Enter in the month runs the report.
            typeKeys(tela.Mes, QStringLiteral("{Enter}"));
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("Aniversriantes1Click")));
        EXPECT_TRUE(vista);
        return impresso();
    }

    void notaCliente(const char* cliente, const QDate& data, double total) {
        linha(
            "VENDDEVO",
            {{"CONTROLE", ++m_controle}, {"COD_CLIENTE", cliente}, {"DT_EMISS", data}, {"TOT_NOTA", total}});
    }

    // Types the period into the monthly sales screen and runs it; `vista` tells whether a preview opened.
    QByteArray geraVendas(const QString& de, const QString& ate, bool* vista, QString* status = nullptr) {
        testsupport::quandoAbrirModal<TRelVendaCliente>([&](TRelVendaCliente& tela) {
            EXPECT_EQ(tela.DataI->Text(), QStringLiteral("11/03/2026"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("DataI"));
            typeKeys(tela.DataI, QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
            typeKeys(tela.DataF, QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
            EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
            imprimeAPrevia(vista);
            typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
            if (status) *status = tela.StatusBar1->currentMessage();
            QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("VendasporCliente1Click")));
        return impresso();
    }

    int m_controle = 0;
};

// Every customer, towns in order with their counts; the seller's name cut to 15 characters and empty for
// one not registered; the contact cut to 18.
TEST_F(ClientesEstatisticasTest, ClientesPorCidadeComContagens) {
    compara(geraCidade({}), QStringLiteral("clientes-cidade.txt"));
}

// A firm whose name begins with the profile's prefix, in any case, shows the e-mail (15 characters) in
// place of the seller; the seller pair and the town select.
TEST_F(ClientesEstatisticasTest, PerfilComEmail) {
    umaLinha(f->wwtbl_parametros, "RAZAO_SOCIAL", QStringLiteral("Orbasi Comercio Ltda"));
    SelecaoCidade sel;
    sel.vendI = QStringLiteral("000001");
    sel.vendF = QStringLiteral("000009");
    sel.cidade = QStringLiteral("BAURU");
    compara(geraCidade(sel), QStringLiteral("clientes-cidade-email.txt"));
}

// Which customers each combination of filled fields keeps: every field holding text bounds its field,
// the listed combinations as they always did and the others by what was filled.
TEST_F(ClientesEstatisticasTest, FiltroPorCamposPreenchidos) {
    const QString um = QStringLiteral("000001"), nove = QStringLiteral("000009");
    struct Caso {
        const char* nome;
        SelecaoCidade sel;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"todos os campos", {um, um, um, um, QStringLiteral("BAURU")}, {QStringLiteral("000001")}},
        {"vendedor e cidade, tipo não testado",
         {um, nove, {}, {}, QStringLiteral("BAURU")},
         {QStringLiteral("000001"), QStringLiteral("000003")}},
        {"só o vendedor inicial",
         {QStringLiteral("000002"), {}, {}, {}, {}},
         {QStringLiteral("000002"), QStringLiteral("000003")}},
        {"só o tipo",
         {{}, {}, QStringLiteral("000003"), QStringLiteral("000003"), {}},
         {QStringLiteral("000004")}},
        {"só a faixa de clientes",
         {{}, {}, {}, {}, {}, QStringLiteral("000002"), QStringLiteral("000003")},
         {QStringLiteral("000002"), QStringLiteral("000003")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray impresso = geraCidade(c.sel);
        QStringList esperados = c.esperados;
        // Town and name order: ARARAQUARA, BAURU, CURITIBA.
        std::sort(esperados.begin(), esperados.end(), [](const QString& a, const QString& b) {
            static const QStringList ordem = {QStringLiteral("000002"), QStringLiteral("000001"),
                                              QStringLiteral("000003"), QStringLiteral("000004")};
            return ordem.indexOf(a) < ordem.indexOf(b);
        });
        EXPECT_EQ(codigos(impresso), esperados);
    }
}

// A new shop's customer has neither activity type nor seller: run as the screen opens (Enter through every
// field), the listing takes every customer, that one too (the type range used to start at 000001-999999 and
// leave out every customer of a new shop).
TEST_F(ClientesEstatisticasTest, FaixasComoATelaAbreTomamTodosOsClientes) {
    cliente("000005", "DUDA LOJA NOVA", "ARARAQUARA", "SP", "", "", "", "", "");
    bool vista = false;
    testsupport::quandoAbrirModal<TRelCliCid>([&](TRelCliCid& tela) {
        typeKeys(tela.Edit_CodigoI, QStringLiteral("{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_gerar"));
        imprimeAPrevia(&vista);
        typeKeys(tela.BBtn_gerar, QStringLiteral("{Enter}"));
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("ClientesporCidade3Click")));
    EXPECT_TRUE(vista);
    EXPECT_EQ(codigos(impresso()), (QStringList{"000002", "000005", "000001", "000003", "000004"}));
}

// A selection no customer meets prints the count 0.
TEST_F(ClientesEstatisticasTest, CidadeSemClientesContaZero) {
    SelecaoCidade sel;
    sel.cidade = QStringLiteral("LONDRINA");
    const QByteArray impresso = geraCidade(sel);
    EXPECT_TRUE(codigos(impresso).isEmpty());
    EXPECT_TRUE(impresso.contains("Total de Clientes: 0\r\n")) << legivel(impresso);
}

// Entering the first customer edit again puts the customer range back to 000001-999999 and empties the
// seller and activity ranges (an empty bound takes all); a customer code left short gets its zeros, an
// empty one becomes 000000.
TEST_F(ClientesEstatisticasTest, FaixasVoltamAoEntrarNoCliente) {
    testsupport::quandoAbrirModal<TRelCliCid>([&](TRelCliCid& tela) {
        typeKeys(tela.Edit_CodigoI, QStringLiteral("{End}{Bs}{Bs}{Bs}{Bs}{Bs}{Bs}12{Tab}"));
        EXPECT_EQ(tela.Edit_CodigoI->text(), QStringLiteral("000012"));
        tela.Edit_CodigoF->selectAll();
        typeKeys(tela.Edit_CodigoF, QStringLiteral("{Del}{Tab}"));
        EXPECT_EQ(tela.Edit_CodigoF->text(), QStringLiteral("000000"));
        for (QLineEdit* e : {tela.Edit_VendI, tela.Edit_TipoF}) {
            e->setFocus();
            e->selectAll();
            typeKeys(e, QStringLiteral("000007"));
        }
        tela.Edit_CodigoI->setFocus();
        EXPECT_EQ(tela.Edit_CodigoI->text(), QStringLiteral("000001"));
        EXPECT_EQ(tela.Edit_CodigoF->text(), QStringLiteral("999999"));
        for (QLineEdit* e : {tela.Edit_VendI, tela.Edit_VendF, tela.Edit_TipoI, tela.Edit_TipoF})
            EXPECT_TRUE(e->text().isEmpty());
        QTest::mouseClick(tela.BBtn_sair, Qt::LeftButton);
    });
    EXPECT_TRUE(f->Comando(QStringLiteral("ClientesporCidade4Click")));
}

// The other command opens the town screen as an ordinary window of the frame.
TEST_F(ClientesEstatisticasTest, CidadeComoJanelaDoQuadro) {
    EXPECT_TRUE(f->Comando(QStringLiteral("ClientesporCidade1Click")));
    auto* tela = f->findChild<TRelCliCid*>();
    ASSERT_NE(tela, nullptr);
    EXPECT_NE(tela->MdiWindow(), nullptr);
    tela->Close();
}

// The customers of a state in town and name order, with the state and the seller cut to 13; a state with
// none prints the page header only.
TEST_F(ClientesEstatisticasTest, ClientesPorEstado) {
    compara(geraEstado(QStringLiteral("SP")), QStringLiteral("clientes-estado.txt"));
    compara(geraEstado(QStringLiteral("RJ")), QStringLiteral("clientes-estado-nenhum.txt"));
}

// The town and state reports read the customers through their own cursor: the main form's customer table
// (and a screen bound to it) keeps its filter, order and current row.
TEST_F(ClientesEstatisticasTest, TabelaDoPrincipalFicaComoEstava) {
    bde::Table& c = *f->wwtbl_clientes;
    if (!c.Active()) c.Open();
    c.SetIndexFieldNames(QStringLiteral("NOME"));
    c.SetFilter(QStringLiteral("UF = 'SP'"));
    c.SetFiltered(true);
    ASSERT_TRUE(c.Locate(QStringLiteral("CODIGO"), {QStringLiteral("000003")}));
    bde::DataSource fonte(&c);
    int movimentos = 0;
    QObject::connect(&fonte, &bde::DataSource::dataSetScrolled, [&] { ++movimentos; });
    geraCidade({});
    geraEstado(QStringLiteral("PR"));
    EXPECT_EQ(c.IndexFieldNames(), QStringLiteral("NOME"));
    EXPECT_EQ(c.Filter(), QStringLiteral("UF = 'SP'"));
    EXPECT_TRUE(c.Filtered());
    EXPECT_EQ(TextoCampo(c, "CODIGO"), QStringLiteral("000003"));
    EXPECT_EQ(movimentos, 0);
    c.First();
    EXPECT_EQ(TextoCampo(c, "CODIGO"), QStringLiteral("000001")); // ANA before BRUNO and CARLA
}

// The month is matched as typed: "03" lists the March birthdays in the order chosen, "3" nobody.
TEST_F(ClientesEstatisticasTest, AniversariantesDoMes) {
    compara(geraNiver(QStringLiteral("03"), true), QStringLiteral("aniversariantes-marco.txt"));
    const QByteArray semZero = geraNiver(QStringLiteral("3"), false);
    EXPECT_TRUE(codigos(semZero).isEmpty()) << legivel(semZero);
    EXPECT_TRUE(semZero.contains("S:3 ")) << legivel(semZero);
}

// A period from 15/12 to 15/01 of the next year: notas per calendar month (a customer not registered
// without a name), counts with two decimals, each average over the customer's notas and the last one's
// over the months of the period, which turn negative across the year's end.
TEST_F(ClientesEstatisticasTest, VendasPorClienteNaViradaDoAno) {
    notaCliente("000000", QDate(2025, 12, 31), 5);
    notaCliente("000001", QDate(2025, 12, 20), 100);
    notaCliente("000001", QDate(2026, 1, 10), 50);
    notaCliente("000001", QDate(2026, 1, 16), 999); // after the period
    notaCliente("000002", QDate(2025, 12, 15), 10);
    notaCliente("000002", QDate(2025, 12, 20), 20);
    notaCliente("000002", QDate(2026, 1, 15), 30);
    bool vista = false;
    QString status;
    compara(geraVendas(QStringLiteral("15122025"), QStringLiteral("15012026"), &vista, &status),
            QStringLiteral("vendas-cliente-virada.txt"));
    EXPECT_TRUE(vista);
    EXPECT_TRUE(status.isEmpty());
}

// Notas of January of two years share the JAN column.
TEST_F(ClientesEstatisticasTest, VendasDeJaneiroDeDoisAnos) {
    notaCliente("000004", QDate(2025, 1, 5), 10);
    notaCliente("000004", QDate(2026, 1, 5), 20);
    bool vista = false;
    compara(geraVendas(QStringLiteral("01012025"), QStringLiteral("31012026"), &vista),
            QStringLiteral("vendas-cliente-janeiros.txt"));
}

// No nota in the period: the warning, no printout, and the working line stays.
TEST_F(ClientesEstatisticasTest, VendasSemNotasAvisa) {
    notaCliente("000001", QDate(2026, 2, 1), 10);
    bool vista = false;
    QString status;
    dialogs.answer(QStringLiteral("Não há vendas neste período"), vcl::mrOk);
    QFile::remove(saida());
    geraVendas(QStringLiteral("01032026"), QStringLiteral("10032026"), &vista, &status);
    EXPECT_FALSE(vista);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(status, QStringLiteral("Gerando Relatório!!!       Aguarde...."));
    EXPECT_FALSE(QFile::exists(saida()));
}

// The months of a period: day numbers by the month's table, the year left out.
TEST(CalculaMesesTest, DiasPorMesSemOAno) {
    const struct {
        const char *de, *ate;
        qint64 meses;
    } casos[] = {
        {"15/12/2025", "15/01/2026", -109667}, // (46 - 375) / 30
        {"01/02/2026", "01/03/2026", 12333},   // (94 - 57) / 30
        {"10/04/2026", "10/04/2026", 0},
        {"01/01/2025", "31/01/2026", 10000}, // (62 - 32) / 30
    };
    for (const auto& c : casos)
        EXPECT_EQ(TRelVendaCliente::CalculaMeses(QLatin1String(c.de), QLatin1String(c.ate)), c.meses) << c.de;
}

} // namespace

} // namespace relatoriotest
