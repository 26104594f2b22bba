// The commission screen from the menu, driven by keys and clicks: marking a seller's sales of a period paid,
// typing a mark in the grid, and the commission report in its three choices, read from the printer's output.
#include "../reports/RelatorioFixture.h"

#include "finance/Comissoes.h"
#include "finance/Financeiro.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/MaskEdit.h"
#include "reports/SelecaoRelatorio.h"
#include "support/FormDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace relatoriotest {

namespace {

using finance::TFComissao;
using testsupport::typeKeys;

class ComissoesTelaTest : public RelatorioFixture {
protected:
    // On the round mark, where a click chooses the option.
    static void clicaOpcao(QRadioButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void SetUp() override {
        RelatorioFixture::SetUp();
        finance::RegistraFinanceiro();
    }
    void TearDown() override {
        for (const char* const* c = finance::TelasDoFinanceiro(); *c; ++c)
            core::UnregisterForm(QLatin1String(*c));
        RelatorioFixture::TearDown();
    }

    static void vendaComissao(int controle, const char* vendedor, const QDate& emissao,
                              const char* marca = "") {
        linha("VENDDEVO", {{"CONTROLE", controle},
                           {"VENDEDOR", vendedor},
                           {"DT_EMISS", emissao},
                           {"NRO_NOTA", QStringLiteral("%1").arg(100 + controle, 6, 10, QLatin1Char('0'))},
                           {"OBSERV1", marca}});
    }

    // Mark and commission payment date of each sale, by control number.
    static std::map<int, QString> marcas() {
        bde::Table t;
        t.SetTableName(QStringLiteral("VENDDEVO"));
        t.Open();
        std::map<int, QString> r;
        for (t.First(); !t.Eof(); t.Next())
            r[t.FieldByName(QStringLiteral("CONTROLE")).AsInteger()] =
                t.FieldByName(QStringLiteral("OBSERV1")).AsString() + QLatin1Char('|') +
                t.FieldByName(QStringLiteral("DT_PAGCOMIS")).DisplayText();
        return r;
    }

    // The marks the grid shows, top to bottom.
    static QStringList marcasDaGrade(TFComissao& tela) {
        QStringList r;
        QAbstractItemModel* m = tela.wwDBGrid1->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 7).data().toString();
        return r;
    }

    // Types a payment for the seller and period, as a person does, from the first date to the button.
    static void pagamento(TFComissao& tela, const QString& de, const QString& ate, const QString& vendedor) {
        tela.Data1->setFocus();
        typeKeys(tela.Data1, QStringLiteral("{Home}") + de + QStringLiteral("{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Data2"));
        typeKeys(tela.Data2, QStringLiteral("{Home}") + ate + QStringLiteral("{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("Vend"));
        tela.Vend->selectAll();
        typeKeys(tela.Vend, vendedor + QStringLiteral("{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_pagamento"));
        QTest::keyClick(tela.BBtn_pagamento, Qt::Key_Space);
    }

    // Runs the report of a choice over March and returns what was printed.
    QByteArray relatorio(TFComissao& tela, int escolha) {
        bool vista = false;
        EXPECT_TRUE(testsupport::showActive(&tela)); // again, after a preview
        tela.DataI->setFocus();
        typeKeys(tela.DataI, QStringLiteral("{Home}01032026{Enter}"));
        typeKeys(tela.DataF, QStringLiteral("{Home}31032026{Enter}"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("BBtn_relatorio"));
        clicaOpcao(tela.RadioGroup1->Buttons(escolha));
        imprimeAPrevia(&vista);
        QTest::mouseClick(tela.BBtn_relatorio, Qt::LeftButton);
        EXPECT_TRUE(vista);
        return impresso();
    }

    void naTela(const std::function<void(TFComissao&)>& drive) {
        testsupport::quandoAbrirModal<TFComissao>([&](TFComissao& tela) {
            drive(tela);
            tela.Close();
        });
        EXPECT_TRUE(f->Comando(QStringLiteral("Comisses1Click")));
    }
};

// A seller typed short and a period mark that seller's uncancelled sales of the period, and only those, and
// date them; paying again moves the date. The grid lists the cancelled sales only after an action.
TEST_F(ComissoesTelaTest, PagamentoMarcaAsVendasDoVendedorNoPeriodo) {
    vendaComissao(1, "000012", dia2026(2));
    vendaComissao(2, "000012", dia2026(10), "N");
    vendaComissao(3, "000012", dia2026(5), "Canc.");
    vendaComissao(4, "000012", dia2026(1, 4));
    vendaComissao(5, "000120", dia2026(3));
    vendaComissao(6, "000001", dia2026(3));
    naTela([&](TFComissao& tela) {
        EXPECT_FALSE(marcasDaGrade(tela).contains(QStringLiteral("Canc.")));
        pagamento(tela, QStringLiteral("01032026"), QStringLiteral("10032026"), QStringLiteral("12"));
        EXPECT_EQ(tela.Vend->text(), QStringLiteral("000012"));
        EXPECT_EQ(
            marcas(),
            (std::map<int, QString>{
                {1, "P|11/03/2026"}, {2, "P|11/03/2026"}, {3, "Canc.|"}, {4, "|"}, {5, "|"}, {6, "|"}}));
        EXPECT_TRUE(marcasDaGrade(tela).contains(QStringLiteral("Canc.")));

        win::Clock::setNow(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        pagamento(tela, QStringLiteral("01032026"), QStringLiteral("02032026"), QStringLiteral("000012"));
        EXPECT_EQ(marcas().at(1), QStringLiteral("P|12/03/2026"));
        EXPECT_EQ(marcas().at(2), QStringLiteral("P|11/03/2026"));
    });
}

// A mark typed in lower case in the grid is stored in capitals and dates the sale, also one still being
// typed when the screen closes.
TEST_F(ComissoesTelaTest, MarcaDigitadaNaGradeEmMaiusculas) {
    vendaComissao(1, "000003", dia2026(2), "P");
    vendaComissao(2, "000012", dia2026(3));
    naTela([&](TFComissao& tela) {
        vcl::TwwDBGrid* grade = tela.wwDBGrid1;
        const QRect celula = grade->visualRect(grade->model()->index(0, 7));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        typeKeys(grade, QStringLiteral("{Bs}n{Enter}")); // on to the next sale's mark
        EXPECT_EQ(marcas(), (std::map<int, QString>{{1, "N|11/03/2026"}, {2, "|"}}));
        typeKeys(grade, QStringLiteral("p")); // left pending as the screen closes
    });
    EXPECT_EQ(marcas(), (std::map<int, QString>{{1, "N|11/03/2026"}, {2, "P|11/03/2026"}}));
}

class ComissoesRelatorioTest : public ComissoesTelaTest {
protected:
    void SetUp() override {
        ComissoesTelaTest::SetUp();
        linha("ACADVEND",
              {{"CODIGO", "000003"}, {"NOME", "ANA LUCIA"}, {"COMISSAO", 5.0}, {"COMISSAO1", 4.0}});
        linha("ACADVEND",
              {{"CODIGO", "000012"}, {"NOME", "PAULO ROBERTO"}, {"COMISSAO", 2.0}, {"COMISSAO1", 1.5}});
        venda(1, "000012", "MARIA APARECIDA", dia2026(2), "", 500, 10, "P00001", "P", dia2026(5));
        venda(2, "000012", "CARLOS PEREIRA DA SILVA SAUDE E COMERCIO LTDA", dia2026(4), "000123", 900, 13.5,
              "", "");
        vencimento(2, dia2026(3, 6));
        vencimento(2, dia2026(3, 4));
        vencimento(2, dia2026(3, 5));
        venda(3, "000003", "ZE DO BAR", dia2026(6), "", 80, 4, "", "N");
        venda(4, "000077", "JOAO", dia2026(7), "000123", 200, 3, "P00004", ""); // seller not registered
        vencimento(4, dia2026(7, 4));
        venda(5, "000012", "CANCELADA", dia2026(5), "", 999, 9, "", "Canc.");
        venda(6, "000003", "FORA DO PERIODO", dia2026(1, 4), "", 50, 1, "", "");
    }

    static void venda(int controle, const char* vendedor, const char* cliente, const QDate& emissao,
                      const char* fpagto, double total, double comissao, const char* pedido,
                      const char* marca, const QDate& pagamento = {}) {
        linha("VENDDEVO", {{"CONTROLE", controle},
                           {"VENDEDOR", vendedor},
                           {"NOME_CLI", cliente},
                           {"NRO_NOTA", QStringLiteral("%1").arg(100 + controle, 6, 10, QLatin1Char('0'))},
                           {"DT_EMISS", emissao},
                           {"FPAGTO", fpagto},
                           {"TOT_NOTA", total},
                           {"VL_COMISS", comissao},
                           {"PEDD_IMP", pedido},
                           {"OBSERV1", marca},
                           {"DT_PAGCOMIS", pagamento.isValid() ? QVariant(pagamento) : QVariant()}});
    }
    static void vencimento(int controle, const QDate& vencto) {
        linha("CTARECEB", {{"CONTROLE", controle},
                           {"DOCUMENTO", vencto.toString(QStringLiteral("ddMM"))},
                           {"VENCTO", vencto}});
    }
};

// Cash and term sales at the seller's rate of each kind, three installments' due dates in date order, an
// unregistered seller under its code without a rate; the grid lists every sale afterwards.
TEST_F(ComissoesRelatorioTest, TodasAsComissoesDoPeriodo) {
    naTela([&](TFComissao& tela) {
        compara(relatorio(tela, 0), QStringLiteral("comissoes.txt"));
        EXPECT_EQ(marcasDaGrade(tela).size(), 6);
        EXPECT_TRUE(marcasDaGrade(tela).contains(QStringLiteral("Canc.")));
    });
}

// Which sales each choice prints, by their nota numbers.
TEST_F(ComissoesRelatorioTest, PagasENaoPagas) {
    const std::pair<int, QStringList> casos[] = {
        {1, {QStringLiteral("000101")}},
        {2, {QStringLiteral("000102"), QStringLiteral("000103"), QStringLiteral("000104")}},
    };
    naTela([&](TFComissao& tela) {
        for (const auto& [escolha, notas] : casos) {
            const QString texto = QString::fromLatin1(relatorio(tela, escolha));
            QStringList impressas;
            for (int n = 101; n <= 106; ++n) {
                const QString nota = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
                if (texto.contains(nota)) impressas << nota;
            }
            EXPECT_EQ(impressas, notas) << escolha;
        }
    });
}

} // namespace

} // namespace relatoriotest
