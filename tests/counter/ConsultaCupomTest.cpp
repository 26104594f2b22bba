// The coupon pick and the coupon list with its detail, searched and chosen as the operator does.
#include "core/AdministracaoFixture.h"
#include "counter/Balcao.h"
#include "counter/BuscaCupom.h"
#include "counter/U_ConsCupom.h"
#include "counter/U_ItensCupom.h"
#include "platform/bde/Field.h"
#include "platform/vcl/DBGrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using testsupport::typeKeys;

namespace {

// Seeds four sale documents, three items and one customer, then drives the coupon screens over
// them with mouse clicks and keys. The pick, the list and the detail read the tables that SetUp
// fills, so the expected numbers follow from those rows. Each test moves a table's cursor or types
// a search, then compares the visible document numbers or the current row. Handlers for modal
// windows are queued before the call that opens them, because that call returns only once the
// window closes.
class ConsultaCupomTest : public testsupport::AdministracaoFixture {
protected:
    void SetUp() override {
        AdministracaoFixture::SetUp();
        // Dates deliberately disagree with numbers: 000012 (2 March) falls before 000011 (3
        // March), so date order and number order give different lists.
        documento(1, "000010", "CF", QDate(2024, 3, 1), "JOSE DA SILVA", 10.0);
        documento(2, "000011", "CF", QDate(2024, 3, 3), "MARIA DE SOUZA", 20.0);
        // Series "1" keeps this row out of the pick though it is the newest of all, and its name
        // shares the start "MARIA" with document 000011.
        documento(3, "000500", "1", QDate(2024, 3, 5), "MARIANA NOTA", 30.0);
        documento(4, "000012", "CF", QDate(2024, 3, 2), "CONSUMIDOR AVULSO", 40.0);
        item("000011", "P1", "ARROZ");
        item("000011", "P2", "FEIJAO");
        item("000010", "P3", "SAL");
        // Only MARIA DE SOUZA gets a customer row; the name is what it shares with document
        // 000011, as the documents store no customer code.
        linha(f->Clientes, {{"CODIGO", "000002"},
                            {"NOME", "MARIA DE SOUZA"},
                            {"ENDERECO", "RUA A, 10"},
                            {"CIDADE", "LAGES"},
                            {"UF", "SC"}});
    }
    void documento(int controle, const QString& nro, const QString& serie, const QDate& dia,
                   const QString& nome, double total) {
        linha(f->tbl_venddevo, {{"CONTROLE", controle},
                                {"NRO_NOTA", nro},
                                {"SER_NOTA", serie},
                                {"DT_EMISS", dia},
                                {"NOME_CLI", nome},
                                {"TOT_NOTA", total}});
    }
    // An item is tied to its document by NRO_NOTA alone.
    void item(const QString& nro, const QString& produto, const QString& nome) {
        linha(f->tbl_venditem, {{"NRO_NOTA", nro}, {"COD_PRODUTO", produto}, {"NOME_PRODUTO", nome}});
    }
    // Returns the numbers in the table's current order and under its current filter. The walk
    // leaves the cursor at the end, so the row is remembered first and located again; callers can
    // still check the selected row afterwards.
    static QStringList numeros(bde::Table* t) {
        QStringList out;
        const QString atual = t->FieldByName("NRO_NOTA").AsString();
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName("NRO_NOTA").AsString();
        t->Locate("NRO_NOTA", {atual});
        return out;
    }
};

// The pick lists coupons only, by date, and opens on the newest; arrows move it, OK hands the number
// over, Cancelar leaves the earlier choice.
TEST_F(ConsultaCupomTest, EscolhaDeCupomAbreNoMaisNovoESoListaCupons) {
    // A value no document has, so an unwanted write by Cancelar would show.
    f->CupomEscolhido = "999999";
    auto* pick = vcl::CreateForm<counter::TFBuscaCupom>(f.get());
    EXPECT_EQ(pick->wwTable1->FieldByName("NRO_NOTA").AsString(), "000011");
    EXPECT_EQ(numeros(pick->wwTable1), (QStringList{"000010", "000012", "000011"}));
    quandoAbrir<counter::TFBuscaCupom>(
        [](counter::TFBuscaCupom& d) { QTest::mouseClick(d.BitBtn2, Qt::LeftButton); });
    pick->ShowModal();
    EXPECT_EQ(f->CupomEscolhido, "999999");

    pick = vcl::CreateForm<counter::TFBuscaCupom>(f.get());
    quandoAbrir<counter::TFBuscaCupom>([](counter::TFBuscaCupom& d) {
        // From 000011 in the order 000010, 000012, 000011, this goes up to 000012. The keys sent
        // to the OK button then go to 000010, back to 000012 and again to 000010, which shows that
        // arrows move the list from there too.
        typeKeys(d.wwDBGrid1, "{Up}");
        typeKeys(d.BitBtn1, "{Up}{Down}{Up}");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    pick->ShowModal();
    EXPECT_EQ(f->CupomEscolhido, "000010");
}

// The list holds notas as well as coupons; number and name narrow it as typed, the date only on Enter.
TEST_F(ConsultaCupomTest, ListaProcuraPorNumeroNomeEData) {
    counter::RegistraBalcao();
    ASSERT_TRUE(f->ComandoDisponivel("Cupons1Click"));
    ASSERT_TRUE(f->Comando("Cupons1Click"));
    EXPECT_EQ(filhasMdi(), QStringList{"F_ConsCupom"});
    auto* menu = f->findChild<counter::TF_ConsCupom*>();
    ASSERT_TRUE(menu);
    menu->Close();

    // The same screen on its own window, so that keys reach it as on the frame.
    auto lista = std::make_unique<counter::TF_ConsCupom>();
    lista->FormCreate();
    ASSERT_TRUE(testsupport::showActive(lista.get()));
    bde::Table* t = lista->wwTable1;
    EXPECT_EQ(numeros(t), (QStringList{"000010", "000011", "000012", "000500"}));

    QTest::mouseClick(lista->Procura, Qt::LeftButton);
    typeKeys(lista->Procura, "0005");
    EXPECT_EQ(numeros(t), QStringList{"000500"});
    // Leaves "00", which begins all four numbers.
    typeKeys(lista->Procura, "{Bs}{Bs}");
    EXPECT_EQ(numeros(t).size(), 4);

    // Without this, the name would be typed next to the leftover "00".
    lista->Procura->clear();
    QTest::mouseClick(lista->RGProcuraItens->button(1), Qt::LeftButton);
    QTest::mouseClick(lista->Procura, Qt::LeftButton);
    typeKeys(lista->Procura, "MARIA");
    EXPECT_EQ(numeros(t), (QStringList{"000011", "000500"}));
    EXPECT_EQ(t->FieldByName("NRO_NOTA").AsString(), "000011");
    typeKeys(lista->Procura, "{Down}");
    EXPECT_EQ(t->FieldByName("NRO_NOTA").AsString(), "000500");

    lista->Procura->clear();
    QTest::mouseClick(lista->RGProcuraItens->button(2), Qt::LeftButton);
    QTest::mouseClick(lista->Procura, Qt::LeftButton);
    // Day comes first: 2 March 2024, the date of 000012 alone.
    typeKeys(lista->Procura, "02/03/2024");
    EXPECT_EQ(numeros(t).size(), 4) << "nothing happens while a date is typed";
    typeKeys(lista->Procura, "{Enter}");
    EXPECT_EQ(numeros(t), QStringList{"000012"});
}

// The detail shows every item of the number and the address of a registered customer only.
TEST_F(ConsultaCupomTest, DetalheMostraItensEEnderecoDoClienteCadastrado) {
    auto* lista = new counter::TF_ConsCupom(f.get());
    lista->wwTable1->Locate("NRO_NOTA", {"000011"});
    quandoAbrir<counter::TF_ConsGC>([](counter::TF_ConsGC& d) {
        EXPECT_EQ(d.CupomN->text(), "Cupom Nº 000011");
        bde::Table* itens = d.wwDBGrid1->DataSet();
        QStringList produtos;
        for (itens->First(); !itens->Eof(); itens->Next())
            produtos << itens->FieldByName("NOME_PRODUTO").AsString();
        // SAL belongs to 000010 and must not appear.
        EXPECT_EQ(produtos, (QStringList{"ARROZ", "FEIJAO"}));
        EXPECT_TRUE(d.DadosCliente->isVisible());
        QTest::mouseClick(d.BtnVoltar, Qt::LeftButton);
    });
    QTest::mouseClick(lista->BtnConsGeral, Qt::LeftButton);

    // CONSUMIDOR AVULSO has no customer row, so the address panel must stay hidden.
    lista->wwTable1->Locate("NRO_NOTA", {"000012"});
    quandoAbrir<counter::TF_ConsGC>([](counter::TF_ConsGC& d) {
        EXPECT_FALSE(d.DadosCliente->isVisible()) << "a customer typed free has no address";
        typeKeys(d.BtnVoltar, "{Esc}");
    });
    // Opens the detail by direct call, where the first half used the button.
    lista->ConsultaGeral();
    delete lista;
}

} // namespace
