// The Kord and Brunal members of the family-A counter screen against the family's model (Brisca): each
// difference, as the cashier meets it, run on the three screens from one table of cases.
#include "BalcaoEdicaoFixture.h"

#include "editions/counter/BemaVendBrunal.h"
#include "editions/counter/MedidasNoCupom.h"
#include "masterdata/U_ConsCli3.h"
#include "platform/rtl/Format.h"
#include "support/Modal.h"
#include "support/PortasIni.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <tuple>

namespace balcaoedicaotest {

namespace {

const char* const kTelas[] = {"TVenda_balcaoBrisca", "TVenda_balcaoKORD", "TVenda_balcaoBrunal"};
const char* const kSufixos[] = {"_Brisca", "_Kord", "_Brunal"};

class TelasDaFamiliaTest : public BalcaoEdicaoFixture {
protected:
    void SetUp() override {
        BalcaoEdicaoFixture::SetUp();
        core::RegisterForm(QStringLiteral("TF_ConsClientes"), [](QWidget* owner) -> vcl::TForm* {
            return new masterdata::TF_ConsClientes(owner);
        });
        core::RegisterForm(QStringLiteral("TF_ConsClientes3"), [](QWidget* owner) -> vcl::TForm* {
            return new masterdata::TF_ConsClientes3(owner);
        });
        // "&Emitir" offered by the adjustments, where the screen has it.
        ajuste("CupomNota", true);
    }
    void TearDown() override {
        for (const char* c : {"TF_ConsClientes", "TF_ConsClientes3"})
            core::UnregisterForm(QLatin1String(c));
        BalcaoEdicaoFixture::TearDown();
    }

    // The items on disk as "DESPROD/NOME_PRODUTO".
    QStringList descricoes() {
        bde::Table t;
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName("VENDITEM.DB");
        t.SetIndexFieldNames("CONTROLE;SEQ_PRODUTO");
        t.Open();
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            r << t.FieldByName("DESPROD").AsString() + '/' + t.FieldByName("NOME_PRODUTO").AsString();
        return r;
    }
    QString semMedidas() {
        abreCupom();
        item("123", "1");
        item("777", "2");
        return descricoes().join('|');
    }
    // Width 2,00 and height 1,50 at 10,00; then an item without the dialog.
    QString comMedidas() {
        abreCupom();
        teclas(tela->Edit_Produto, "1234{Enter}");
        teclas(tela->EditVlr, "{F2}");
        auto* d = tela->findChild<editions::TFMedidaCupom*>();
        if (!d || !testsupport::showActive(d)) return QStringLiteral("sem o diálogo");
        testsupport::typeKeys(d->m1, "2{Enter}1,5{Enter}{Enter}");
        testsupport::typeKeys(d->Button2, "{Enter}");
        if (!testsupport::showActive(tela)) return QStringLiteral("a tela não voltou");
        const QString preco = tela->EditVlr->text();
        teclas(tela->EditVlr, "{Enter}");
        teclas(tela->Edit1, "{Enter}");
        QTest::mouseClick(tela->Bbtn_registra, Qt::LeftButton);
        item("123", "1");
        return preco + ' ' + descricoes().join('|');
    }
    QString troco() {
        auto* e = tela->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
        return e && e->isVisible() ? QStringLiteral("[%1]").arg(e->text()) : QStringLiteral("-");
    }
    // Paid 20 for 12,50: the change after the closing, then after F5.
    QString trocoAteF5() {
        abreCupom();
        const QString antes = troco();
        item("123", "1");
        fechaAVista("20");
        const QString fechado = troco();
        abreCupom();
        return antes + ' ' + fechado + ' ' + troco();
    }
    // The screen gone with a coupon open (the program stopped) and opened again: the sale goes on, and its
    // change is shown after its closing.
    QString trocoDoCupomRetomado() {
        abreCupom();
        item("123", "1");
        const QString classe =
            QString::fromLatin1(tela->metaObject()->className()).section(QStringLiteral("::"), 1);
        tela->hide();
        delete tela;
        abreEdicao(classe);
        if (testsupport::focusName() != QLatin1String("Edit_Produto")) return QStringLiteral("não retomou");
        fechaAVista("20");
        return troco();
    }
    // F2 in the customer field: which lookup, and what it wrote into this screen.
    QString consultaDoCliente() {
        abreCupom();
        item("123", "1");
        teclas(tela->Edit_Produto, "{F3}");
        enterAte(tela->Cliente1);
        QString classe;
        testsupport::quandoAbrirModal<masterdata::TF_ConsClientes>([&classe](masterdata::TF_ConsClientes& c) {
            classe = QLatin1String(c.metaObject()->className());
            c.Nome1->setFocus();
            testsupport::typeKeys(c.Nome1, "CLIENTE DE PASSAGEM");
            QTest::mouseClick(c.BTOK, Qt::LeftButton);
        });
        teclas(tela->Cliente1, "{F2}");
        return classe + ' ' + tela->Cliente1->text() + ' ' + tela->LabelCliente->text();
    }
    // 1,25 kg at 32,90 (41,125) from the scale's label: the total stored and the one printed.
    QString pesado(const char* balanca) {
        ajuste("Balanca", true);
        parametros({{"BALANCA", balanca}});
        bde::Table* p = f->wwtbl_produto;
        p->Locate("CODIGO", {"001234"});
        p->Edit();
        p->FieldByName("PRECO_VEND").SetAsFloat(32.90);
        p->Post();
        abreCupom();
        item("2001234012509");
        libs->impressora.sincroniza();
        const QString impresso =
            libs->impressora.itens().isEmpty()
                ? QString()
                : rtl::FormatFloat(QStringLiteral("0.00"), libs->impressora.itens().first().bruto.toDouble());
        const QStringList gravados = itensGravados();
        const QString total = gravados.isEmpty() ? QString() : gravados.first().section(' ', 4);
        return rtl::FormatFloat(QStringLiteral("0.00"), rtl::StrToFloat(total)) == impresso
                   ? QStringLiteral("guardado como impresso")
                   : QStringLiteral("guardado %1, impresso %2").arg(total, impresso);
    }
    // 10 x 1,99 at 18 %, 10 % off typed on the closing page: the header as the closing left it.
    QString totaisNoFechamento() {
        abreCupom();
        item("777", "10");
        teclas(tela->Edit_Produto, "{F3}");
        tela->DBEdit_DescPerc->selectAll();
        teclas(tela->DBEdit_DescPerc, "10");
        enterAte(tela->DBEdit_vlrPago);
        teclas(tela->DBEdit_vlrPago, "{Enter}");
        enterAte(tela->BBtn_fechar2);
        teclas(tela->BBtn_fechar2, "{Enter}");
        return QStringLiteral("TOT_NOTA %1 VL_DESC %2 VL_ICM %3")
            .arg(cab("TOT_NOTA").toString(), cab("VL_DESC").toString(), cab("VL_ICM").toString());
    }
    // What the item page offers beside the fields: "&Emitir", the document choice, the logo.
    QString botoes() {
        const auto visivel = [this](const char* nome) {
            auto* w = tela->findChild<QWidget*>(QLatin1String(nome));
            return w && w->isVisible();
        };
        QStringList r;
        for (const char* nome : {"btnota", "CBEscolha", "DBImage1", "Image3"})
            if (visivel(nome)) r << QLatin1String(nome);
        return r.join(' ');
    }
};

class KordBrunalTest : public TelasDaFamiliaTest, public ::testing::WithParamInterface<std::tuple<int, int>> {

public:
    struct Caso {
        const char* nome;
        QString (KordBrunalTest::*observa)();
        const char* esperado[3]; // Brisca, Kord, Brunal
    };
    static const Caso kCasos[];
};

const KordBrunalTest::Caso KordBrunalTest::kCasos[] = {
    // Kord keeps each item's product name in DESPROD; NOME_PRODUTO is the printer's, on all.
    {"DescricaoSemMedidas",
     &KordBrunalTest::semMedidas,
     {"/ARROZ 5KG|/SABAO EM BARRA", "ARROZ 5KG/ARROZ 5KG|SABAO EM BARRA/SABAO EM BARRA",
      "/ARROZ 5KG|/SABAO EM BARRA"}},
    // The measures reach DESPROD whole; the next item gets its own name, not the measures.
    {"DescricaoComMedidas",
     &KordBrunalTest::comMedidas,
     {"30,00 /QUEIJO COLONIAL 2,00M X 1|/ARROZ 5KG",
      "30,00 QUEIJO COLONIAL 2,00M X 1,50M/QUEIJO COLONIAL 2,00M X 1|ARROZ 5KG/ARROZ 5KG",
      "30,00 /QUEIJO COLONIAL 2,00M X 1|/ARROZ 5KG"}},
    // Brunal: nothing before the first sale, the change of the sale just closed until F5, then the new one's.
    {"TrocoAteF5", &KordBrunalTest::trocoAteF5, {"- - -", "- - -", "[] [7,50] []"}},
    {"TrocoDoCupomRetomado", &KordBrunalTest::trocoDoCupomRetomado, {"-", "-", "[7,50]"}},
    {"ConsultaDoCliente",
     &KordBrunalTest::consultaDoCliente,
     {"masterdata::TF_ConsClientes 999999 CLIENTE DE PASSAGEM",
      "masterdata::TF_ConsClientes 999999 CLIENTE DE PASSAGEM",
      "masterdata::TF_ConsClientes3 999999 CLIENTE DE PASSAGEM"}},
    // The family totals again at the closing (the ICMS less the discount's share); Brunal keeps what the
    // items and the discount field left.
    {"TotaisNoFechamento",
     &KordBrunalTest::totaisNoFechamento,
     {"TOT_NOTA 17.91 VL_DESC 1.99 VL_ICM 3.22", "TOT_NOTA 17.91 VL_DESC 1.99 VL_ICM 3.22",
      "TOT_NOTA 17.91 VL_DESC 1.99 VL_ICM 3.58"}},
    {"Botoes", &KordBrunalTest::botoes, {"btnota CBEscolha DBImage1", "btnota CBEscolha DBImage1", "Image3"}},
};

TEST_P(KordBrunalTest, CadaTelaComOSeuComportamento) {
    const auto [caso, t] = GetParam();
    const Caso& c = kCasos[caso];
    abreEdicao(QLatin1String(kTelas[t]));
    EXPECT_EQ((this->*c.observa)(), QString::fromUtf8(c.esperado[t]))
        << dialogs.texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, KordBrunalTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(KordBrunalTest::kCasos))),
                                            ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return std::string(KordBrunalTest::kCasos[std::get<0>(i.param)].nome) +
                                    kSufixos[std::get<1>(i.param)];
                         });

// A shop weighing on a Toledo or a Filizola scale has its printer set to round (Portas.ini): the weighed line
// of 41,125 is stored as the printer printed it on every screen of the family (Brunal's "Toledo" exception
// to the cut would leave it a tenth of a cent off the coupon).
class PesadoTest : public TelasDaFamiliaTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    void SetUp() override {
        testsupport::escrevePortas(QStringLiteral("[COM1]\nArredondamento=Arredonda\n"));
        TelasDaFamiliaTest::SetUp();
    }
};

TEST_P(PesadoTest, LinhaGuardadaComoImpressa) {
    const auto [balanca, t] = GetParam();
    abreEdicao(QLatin1String(kTelas[t]));
    EXPECT_EQ(pesado(balanca), "guardado como impresso");
    EXPECT_EQ(itensGravados(), QStringList{"1 001234 1,25 32,9 41,13"});
}

INSTANTIATE_TEST_SUITE_P(Balancas, PesadoTest,
                         ::testing::Combine(::testing::Values("Toledo", "Filizola"), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& i) {
                             return std::string(std::get<0>(i.param)) + kSufixos[std::get<1>(i.param)];
                         });

} // namespace

} // namespace balcaoedicaotest
