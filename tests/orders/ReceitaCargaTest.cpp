// "&Receita" on the load nota screen as the clerk prints it: the notas made by "&Importar", the prescription
// of each printed from its preview and read from the printer's output byte for byte against forms written
// from the layout; the counters across a new ART (CONT starting again at 1) and when the printer fails.
#include "CargaNotasFixture.h"

#include "masterdata/Culturas.h"
#include "notas/ImpressaoPrevia.h"
#include "orders/VendaCargas.h"
#include "platform/win/CodePage.h"
#include "platform/win/Settings.h"
#include "printers/printfast.h"
#include "support/PastaDoFonte.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

namespace receitacargatest {

using testsupport::typeKeys;

namespace {

// A form of the fixtures, as the printer receives it: <ESC> and <BS> stand for their bytes, each line ends
// with CR LF, the text is in the Western code page.
QByteArray formulario(const char* nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/" + nome + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    QString t = QString::fromUtf8(f.readAll());
    t.replace("<ESC>", QString(QChar(0x1b))).replace("<BS>", QString(QChar(0x08))).replace("\n", "\r\n");
    return win::toWestern(t);
}

} // namespace

class ReceitaCargaTest : public cargasnotastest::CargaNotasFixture {
protected:
    void SetUp() override {
        CargaNotasFixture::SetUp();
        if (HasFatalFailure()) return;
        // The printer's output is a file the test reads.
        win::Settings::setValue(QStringLiteral("SaidaLPT1/Tipo"), QStringLiteral("Arquivo"));
        parametro("CIDADE", "PASSO FUNDO");
        parametro("SAIDA_PADRAO", "LPT1");
        parametro("IMPRES_PADRAO", "Epson9pinos");
        parametro("ART", 7);
        parametro("CONT", 25);
        parametro("RECEITA", 41);
        ajuste("TLargura", 132);
        ajuste("QLinhas", 66);
        registro(f->wwTbl_vendedor, {{"CODIGO", "000009"},
                                     {"NOME", "ENG. AGR. CARLOS MOTA"},
                                     {"FAX", "(54)3312-0000"},
                                     {"CPF", "111.222.333-44"},
                                     {"ENDERECO", "RUA DO CAMPO 12"},
                                     {"CIDADE", "CARAZINHO"},
                                     {"UF", "RS"}});
        cliente("000012", "JOAO DA SILVA",
                {{"UF", "RS"}, {"CIDADE", "PASSO FUNDO"}, {"ENDERECO", "RUA DOS PINHEIROS 45"}});
        linha(f->wwTbl_cfop, {{"CODIGO", "5.12.0"},
                              {"DESCRICAO", "VENDA"},
                              {"CALC_ICMS", "Não"},
                              {"CALC_IPI", "Não"},
                              {"CALC_FUNR", "Não"},
                              {"FORA_ESTB", "Não"}});
        linha(f->TPagto, {{"Codigo", 1}, {"Tipo", "DINHEIRO"}, {"Baixa", "Sim"}});
        linha(f->Culturas, {{"Codigo", 1.0}, {"Descricao", "SOJA"}});
        linha(f->Culturas, {{"Codigo", 2.0}, {"Descricao", "TRIGO"}});
        // Each product's prescription, its fields in the order of `campos`.
        const QStringList campos{"COD_PRODUTO", "UN",    "DOSE",     "UNIDADE1",    "DOSAGEM",
                                 "DIAGNOSTICO", "EPOCA", "CARENCIA", "EQUIPAMENTO", "FITOTOXIDADE"};
        const std::pair<const char*, QVariantList> receitas[] = {
            {"HERBICIDA PRE EMERGENTE",
             {"000301", "L", 2, "L/HA", "120 L/HA",
              "CAPIM AMARGOSO E BUVA RESISTENTES AO GLIFOSATO EM AREAS DE PLANTIO DIRETO", "PRE PLANTIO",
              "NAO DETERMINADA", "TRATORIZADO", "NAO"}},
            {"FUNGICIDA TRIAZOL",
             {"000302", "L", 0, "", "", "FERRUGEM ASIATICA", "R1 A R5", "30 DIAS", "AVIAO", "NAO"}},
            {"INSETICIDA PIRETROIDE",
             {"000303", "L", 0.5, "L/HA", "150 L/HA", "PERCEVEJO MARROM", "ENCHIMENTO DE GRAOS", "15 DIAS",
              "TRATORIZADO", "NAO"}},
            {"ADJUVANTE OLEO MINERAL",
             {"000304", "L", 1, "L/HA", "", "ADJUVANTE DE CALDA", "JUNTO AO FUNGICIDA", "SEM", "TRATORIZADO",
              "NAO"}},
            {"ACARICIDA ABAMECTINA",
             {"000305", "L", 0.75, "L/HA", "200 L/HA", "ACARO RAJADO", "INICIO DA INFESTACAO", "14 DIAS",
              "COSTAL", "NAO"}},
            {"HERBICIDA POS EMERGENTE",
             {"000306", "L", 3, "L/HA", "100 L/HA", "PLANTAS DANINHAS DE FOLHA LARGA", "POS EMERGENCIA",
              "60 DIAS", "TRATORIZADO", "LEVE CLOROSE"}},
            {"FORMICIDA GRANULADO",
             {"000307", "KG", 1.5, "KG/HA", "", "FORMIGA CORTADEIRA", "QUALQUER EPOCA", "SEM", "MANUAL",
              "NAO"}},
        };
        for (const auto& [nome, valores] : receitas) {
            produto(valores.value(0).toString(), nome, 10);
            QVariantMap receita;
            for (int c = 0; c < campos.size(); ++c)
                receita[campos[c]] = valores.value(c);
            linha(f->Receita, receita);
        }
        f->Receita->Close();
        produto("000399", "LUVA NITRILICA", 5);
    }

    // Load 3: order 000001 of the seven prescribed products and gloves, order 000002 of the first five.
    void importaCarga() {
        const std::vector<cargasnotastest::ItemDoPedido> itens = {
            {"000301", 40, 10}, {"000302", 6, 10},   {"000399", 2, 10},  {"000303", 3, 10},
            {"000304", 12, 10}, {"000305", 4.5, 10}, {"000306", 10, 10}, {"000307", 5, 10}};
        pedido("000001", 3, itens, {{"TPAGTO", "DINHEIRO"}});
        pedido("000002", 3, {itens[0], itens[1], itens[3], itens[4], itens[5]}, {{"TPAGTO", "DINHEIRO"}});
        importa(3, 2);
    }

    // "&Receita" clicked; the crop and the technician chosen in the dialog once it shows (the printout
    // starts its printer first); what the printer received from the preview comes back.
    QByteArray receita(const QString& art, const QString& cont, const QString& receituario) {
        auto* espera = new QTimer(vc);
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, espera, [=] {
            auto* d = qobject_cast<masterdata::TFSeleciona*>(QApplication::activeModalWidget());
            if (!d) return;
            espera->stop();
            espera->deleteLater();
            EXPECT_TRUE(testsupport::showActive(d));
            EXPECT_EQ(d->parentWidget() ? d->parentWidget()->objectName() : QString(), "Tfvendascargas");
            EXPECT_EQ(d->Art->Text(), art);
            EXPECT_EQ(d->Cont->Text(), cont);
            EXPECT_EQ(d->Receituario->Text(), receituario);
            d->Cultura->setFocus();
            d->Cultura->clear();
            typeKeys(d->Cultura, "2{Tab}");
            d->Responsavel->lineEdit()->selectAll();
            typeKeys(d->Responsavel->lineEdit(), "ENG. AGR. CARLOS MOTA{Tab}");
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        });
        espera->start();
        return notastest::impressoPelaPrevia(
            [this] { return vc->PrintFast1 ? vc->PrintFast1->PreviewAtual() : nullptr; },
            [this] { clica(vc->BitBtn1); }, root.path() + "/saidas/LPT1.prn");
    }
    static QString parametroGravado(const char* campo) {
        bde::Table p;
        p.SetTableName("PARAMETR.DB");
        p.Open();
        return p.FieldByName(campo).AsString();
    }
    static QString receitaDaNota(const char* pedido) {
        return valor("VENDDEVO.DB", "PEDD_IMP", pedido, "RECEITA").toString();
    }
};

// Seven prescribed products and gloves: five blocks, the signature block, the heading again, two blocks,
// eleven fill lines and the closing block; the gloves print nothing, the dose of 0 adds nothing to the
// area (40/2 + 3/0,5 + 12/1 + 4,5/0,75 + 10/3 + 5/1,5 = 50,6666 in ten-thousandths, 50,67), the long
// diagnosis is cut to 48. CONT 25 moves ART 7 to 8 and CONT starts again at 1. Then five products fill one
// page, after which the heading and the closing block still print; CONT goes on to 2. The dialog already
// shows the counters moved: they are taken before the printer prints anything.
TEST_F(ReceitaCargaTest, PrescriptionsPrintedAndNumberedAcrossANewArt) {
    ASSERT_NO_FATAL_FAILURE(importaCarga());
    ASSERT_NO_FATAL_FAILURE(naNota("000001", true));
    QByteArray impresso = receita("8", "1", "42");
    EXPECT_EQ(QString::fromLatin1(impresso).split("\r\n"),
              QString::fromLatin1(formulario("receita-carga-A")).split("\r\n"));
    EXPECT_EQ(impresso, formulario("receita-carga-A"));
    EXPECT_EQ(receitaDaNota("000001"), "41");
    EXPECT_EQ(parametroGravado("ART"), "8");
    EXPECT_EQ(parametroGravado("CONT"), "1");
    EXPECT_EQ(parametroGravado("RECEITA"), "42");
    // The header keeps its number and stays in edit; the next save posts it.
    EXPECT_NE(vc->wwtbl_venddevol->State(), bde::DataSetState::Browse);
    clica(vc->bbtn_grava);

    ASSERT_NO_FATAL_FAILURE(naNota("000002", true));
    impresso = receita("8", "2", "43");
    EXPECT_EQ(QString::fromLatin1(impresso).split("\r\n"),
              QString::fromLatin1(formulario("receita-carga-B")).split("\r\n"));
    EXPECT_EQ(impresso, formulario("receita-carga-B"));
    EXPECT_EQ(receitaDaNota("000002"), "42");
    EXPECT_EQ(parametroGravado("CONT"), "2");
    EXPECT_EQ(parametroGravado("RECEITA"), "43");
    EXPECT_EQ(dialogs.pending(), 0);
}

} // namespace receitacargatest
