// The sale screen's plain printouts, driven by clicks on a new shop's data and read from the printer's
// output: "Pedido" (the nota laid out as an order), "&Receita" (the agronomic prescription, which numbers
// itself) and "&Carnê" (the installment ticket), each compared byte for byte with forms written line by
// line from their layouts. The prescription counters across the change of ART, and two workstations
// numbering prescriptions at once.
#include "VendaDevolFixture.h"

#include "ImpressaoPrevia.h"

#include "core/SharedTables.h"
#include "core/TipoRelPedido.h"
#include "masterdata/Culturas.h"
#include "notas/Receituario.h"
#include "platform/bde/Database.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/RichView.h"
#include "platform/win/CodePage.h"
#include "printers/PFPrev.h"
#include "printers/printfast.h"
#include "support/Child.h"
#include "support/PastaDoFonte.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace notastest {

namespace {

// Takes `n` prescription numbers for the notas from control number `base` on, each stored with its nota,
// as the sale screen takes them.
VALDORA_CHILD(receitas_numeradas) {
    const int n = args.value(0).toInt();
    const int base = args.value(1).toInt();
    core::declareSharedTables();
    bde::Table notas;
    notas.SetDatabaseName(QStringLiteral("KALMIRO"));
    notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    notas.Open();
    // The other workstation starts its own run when it reads this.
    printf("pronto\n");
    fflush(stdout);
    for (int i = 0; i < n; ++i) {
        try {
            if (!notas.Locate(QStringLiteral("CONTROLE"), {base + i})) return 2;
            notas::NumeraReceita(notas, {});
        } catch (const std::exception& e) {
            fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    return 0;
}

// A form of the fixtures: one printed line a line, control bytes written <ESC>, <SI>, <DC2>, a
// backspace <BS>, byte F8 <F8>, and the page header's time HH:MM:SS (the time of the run, taken from
// what was printed); each line goes to the printer with CR LF.
QByteArray formularioImpressao(const char* nome, const QByteArray& impresso = {}) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + "/data/" + nome + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace("<ESC>", QString(QChar(0x1b)))
        .replace("<SI>", QString(QChar(0x0f)))
        .replace("<DC2>", QString(QChar(0x12)))
        .replace("<BS>", QString(QChar(0x08)))
        .replace("<F8>", QString(QChar(0xf8)))
        .replace("\n", "\r\n");
    const QRegularExpressionMatch hora =
        QRegularExpression(QStringLiteral("^.15/03/2024 (\\d\\d:\\d\\d:\\d\\d)"))
            .match(QString::fromLatin1(impresso));
    if (hora.hasMatch()) texto.replace(QStringLiteral("HH:MM:SS"), hora.captured(1));
    return win::toWestern(texto);
}

QStringList linhasDaImpressao(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
}

class ImpressoesDaNotaTest : public VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        parametros({{"SAIDA_PADRAO", "LPT1"},
                    {"IMPRES_PADRAO", "Epson9pinos"},
                    {"CIDADE", "PASSO FUNDO"},
                    {"FONE", "(54)3311-2233"}});
        ajuste("TLargura", 132);
        ajuste("QLinhas", 66);
        registro(f->wwtbl_clientes, {{"CODIGO", "000001"},
                                     {"ENDERECO", "RUA DOS PINHEIROS 45"},
                                     {"CEP", "99010-000"},
                                     {"INSCRICAO", "ISENTO"},
                                     {"CPF", "123.456.789-09"},
                                     {"FONE", "(54)3313-4455"},
                                     {"FAX", "(54)3313-4456"}});
        registro(f->wwtbl_produto, {{"CODIGO", "000123"}, {"REFERENCIA", "ARZ-5KG-TIPO1-LONGO"}});
        linha(f->wwtbl_Fpagto, {{"CODIGO", "000001"}, {"NOME", "ENTRADA + 30/60"}});
        core::TipoRelPedido.clear();
    }
    void TearDown() override {
        core::TipoRelPedido.clear();
        VendaDevolFixture::TearDown();
    }

    static void poeLinha(const QString& tabela, const QVariantMap& campos) {
        bde::Table t;
        t.SetDatabaseName(QStringLiteral("KALMIRO"));
        t.SetTableName(tabela);
        t.Open();
        t.Append();
        for (auto it = campos.begin(); it != campos.end(); ++it)
            t.FieldByName(it.key()).SetValue(it.value());
        t.Post();
    }
    // A recorded nota of the series "1" issued on 15/03/2024.
    static void nota(int controle, const QString& numero, const QString& cliente, const QString& nome,
                     const QVariantMap& mais = {}) {
        QVariantMap c{{"CONTROLE", controle},           {"NRO_NOTA", numero},     {"SER_NOTA", "1"},
                      {"DT_EMISS", QDate(2024, 3, 15)}, {"COD_CLIENTE", cliente}, {"NOME_CLI", nome},
                      {"CLI_FORN", "Cliente"},          {"VENDEDOR", "000001"},   {"CFOP", "5102"}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        poeLinha(QStringLiteral("VENDDEVO.DB"), c);
    }
    static void item(int controle, int seq, const QString& produto, double quantidade,
                     const QVariantMap& mais = {}) {
        QVariantMap c{{"CONTROLE", controle},
                      {"SEQ_PRODUTO", seq},
                      {"SER_NOTA", "1"},
                      {"COD_PRODUTO", produto},
                      {"QUANTIDADE", quantidade}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        poeLinha(QStringLiteral("VENDITEM.DB"), c);
    }
    static void parcela(int controle, int n, const QDate& vencimento, double valor) {
        poeLinha(QStringLiteral("CTARECEB.DB"), {{"CONTROLE", controle},
                                                 {"DOCUMENTO", QStringLiteral("/%1").arg(n)},
                                                 {"COD_CLIENTE", "000001"},
                                                 {"VENCTO", vencimento},
                                                 {"VALOR", valor},
                                                 {"COD_PARC", 30 * n}});
    }

    // The nota of this control number opened from the list on "Principal".
    void abreNota(int controle) {
        if (!tela) abreTela();
        ASSERT_TRUE(tela);
        if (tela->AbaSuperior->ActivePageIndex() != 0) {
            tela->AbaSuperior->SetActivePage(0);
        }
        tela->wwtbl_venddevol->Refresh();
        ASSERT_TRUE(tela->wwtbl_venddevol->Locate(QStringLiteral("CONTROLE"), {controle}));
        QTest::mouseDClick(tela->wwDBGrid1->viewport(), Qt::LeftButton, {},
                           tela->wwDBGrid1->visualRect(tela->wwDBGrid1->currentIndex()).center());
        ASSERT_EQ(tela->AbaSuperior->ActivePageIndex(), 1);
        ASSERT_EQ(tela->wwtbl_venddevol->FieldByName(QStringLiteral("CONTROLE")).AsInteger(), controle);
    }

    static QString saida() { return QStringLiteral("/saidas/LPT1.prn"); }
    QByteArray impressoNaSaida() const {
        QFile arquivo(root.path() + saida());
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }

    // Clicks the button, whose printout ends in the preview; prints the preview with F3 and gives what the
    // printer received.
    QByteArray imprimePelaPrevia(QAbstractButton* botao) {
        return notastest::impressoPelaPrevia(
            [this] { return tela ? tela->PrintFast1->PreviewAtual() : nullptr; }, [&] { clica(botao); },
            root.path() + saida());
    }

    // Drives the prescription dialog once the printout shows it (the printout starts its printer first).
    void quandoMostrarSeleciona(std::function<void(masterdata::TFSeleciona&)> passos) {
        auto* espera = new QTimer(tela);
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, espera, [espera, passos] {
            if (!qobject_cast<masterdata::TFSeleciona*>(QApplication::activeModalWidget())) return;
            espera->stop();
            espera->deleteLater();
            testsupport::quandoAbrirModal<masterdata::TFSeleciona>(passos);
        });
        espera->start();
    }

    void confereFormulario(const QByteArray& impresso, const char* nome) {
        const QByteArray esperado = formularioImpressao(nome, impresso);
        EXPECT_EQ(linhasDaImpressao(impresso), linhasDaImpressao(esperado)) << nome;
        EXPECT_EQ(impresso, esperado) << nome;
    }

    static QVariant parametroGravado(const char* campo) {
        bde::Table p;
        p.SetDatabaseName(QStringLiteral("KALMIRO"));
        p.SetTableName(QStringLiteral("PARAMETR.DB"));
        p.Open();
        return p.FieldByName(QLatin1String(campo)).Value();
    }
    static QString receitaDaNota(int controle) {
        return campo(QStringLiteral("VENDDEVO.DB"), QStringLiteral("CONTROLE"), controle,
                     QStringLiteral("RECEITA"));
    }
};

} // namespace

// The three order-style printouts: an unnumbered nota paid at once (the title's number empty, an item
// without price table printing L, "A VISTA", the customer's signature line only); a numbered one with a
// payment form and no receivables after the order screen printed an order (the form's name alone, both
// signature lines); and one whose customer, seller and product are in no register, with its receivables.
TEST_F(ImpressoesDaNotaTest, PedidoDaNotaComoOFormularioPede) {
    nota(1, "", "000001", "JOAO DA SILVA", {{"TOT_NOTA", 15601.56}});
    item(1, 1, "000123", 1234.5,
         {{"VL_UNITARIO", 12.5},
          {"VL_IPI", 154.31},
          {"VL_TOTAL", 15431.25},
          {"TBL_PRECO", "01"},
          {"TT_PLIQUI", 6172.5},
          {"TT_PBRUTO", 6419.4}});
    item(
        1, 2, "7891234567895", 2,
        {{"VL_UNITARIO", 8.0}, {"VL_IPI", 0.0}, {"VL_TOTAL", 16.0}, {"TT_PLIQUI", 2.0}, {"TT_PBRUTO", 2.08}});
    nota(2, "000045", "000001", "JOAO DA SILVA", {{"TOT_NOTA", 6.0}, {"FPAGTO", "000001"}});
    item(2, 1, "000777", 3,
         {{"VL_UNITARIO", 2.0},
          {"VL_TOTAL", 6.0},
          {"TBL_PRECO", "02"},
          {"TT_PLIQUI", 3.0},
          {"TT_PBRUTO", 3.12}});
    nota(3, "000046", "000099", "CLIENTE DE PASSAGEM",
         {{"TOT_NOTA", 1236068.39}, {"FPAGTO", "000001"}, {"VENDEDOR", "000009"}});
    item(3, 1, "000555", 1, {{"VL_UNITARIO", 1236068.39}, {"VL_TOTAL", 1236068.39}, {"TBL_PRECO", "01"}});
    parcela(3, 1, QDate(2024, 4, 14), 1500.5);
    parcela(3, 2, QDate(2024, 5, 14), 1234567.89);

    abreNota(1);
    confereFormulario(imprimePelaPrevia(tela->Button2), "pedido-A");

    core::TipoRelPedido = QStringLiteral("Pedd");
    abreNota(2);
    confereFormulario(imprimePelaPrevia(tela->Button2), "pedido-B");

    core::TipoRelPedido = QStringLiteral("Orca");
    abreNota(3);
    confereFormulario(imprimePelaPrevia(tela->Button2), "pedido-C");
    // The printout changes no data.
    EXPECT_EQ(linhas(QStringLiteral("VENDDEVO.DB"), {"CONTROLE", "NRO_NOTA", "RECEITA"},
                     QStringLiteral("CONTROLE")),
              QStringList({"1  ", "2 000045 ", "3 000046 "}));
    EXPECT_EQ(dialogs.pending(), 0);
}

// The ticket goes straight to the printer on the 9-pin layout: three installments under a customer name cut
// to 29 and a firm name padded to 24; ten installments (the tenth numbered 010) for a walk-in customer,
// whose address and town print blank, under a firm name cut to 24.
TEST_F(ImpressoesDaNotaTest, CarneDeQuarentaColunas) {
    // The parameters name another printer type: the ticket is the 9-pin's all the same.
    parametros({{"RAZAO_SOCIAL", "AGRO SAFRA"}, {"IMPRES_PADRAO", "Deskjet600"}});
    linha(f->wwtbl_clientes, {{"CODIGO", "000003"},
                              {"NOME", "COOPERATIVA AGRICOLA DOS PRODUTORES"},
                              {"ENDERECO", "AV BRASIL 1500"},
                              {"CIDADE", "CARAZINHO"},
                              {"UF", "RS"}});
    nota(4, "000047", "000003", "COOPERATIVA AGRICOLA DOS PRODUTORES", {{"TOT_NOTA", 300.0}});
    parcela(4, 1, QDate(2024, 4, 14), 100);
    parcela(4, 2, QDate(2024, 5, 14), 100);
    parcela(4, 3, QDate(2024, 6, 13), 100);
    nota(5, "000048", "999999", "ANA", {{"TOT_NOTA", 12345.6}});
    for (int i = 1; i <= 10; ++i)
        parcela(5, i, QDate(2024, 3, 15).addMonths(i), 1234.56);

    abreNota(4);
    QFile::remove(root.path() + saida());
    clica(tela->BitBtn2);
    confereFormulario(impressoNaSaida(), "carne-A");
    EXPECT_EQ(tela->PrintFast1->PreviewAtual(), nullptr);

    parametros({{"RAZAO_SOCIAL", "AGROPECUARIA BOA SAFRA LTDA"}});
    abreNota(5);
    QFile::remove(root.path() + saida());
    // The button takes the focus from the customer's field, whose check warns of the missing customer.
    dialogs.answer(QStringLiteral("Cliente não Cadastrado !!"), vcl::mrOk);
    clica(tela->BitBtn2);
    confereFormulario(impressoNaSaida(), "carne-B");
    EXPECT_EQ(dialogs.pending(), 0);
}

// Prescriptions: seven prescribed items over two pages (an item without prescription printing nothing, a
// DOSE of 0 adding nothing to the area), then exactly five on one page with one footer; the crop and the
// technical responsible chosen in the dialog; CONT 24 goes to 25, and the next prescription raises ART and
// restarts CONT at 0; each nota keeps the number it was given, and RECEITA holds the next.
TEST_F(ImpressoesDaNotaTest, ReceitaAgronomicaNumeradaEImpressa) {
    parametros({{"ART", 7.0}, {"CONT", 24.0}, {"RECEITA", 41.0}});
    linha(f->Culturas, {{"Codigo", 1.0}, {"Descricao", "SOJA"}});
    linha(f->Culturas, {{"Codigo", 2.0}, {"Descricao", "MILHO"}});
    linha(f->wwTbl_vendedor, {{"CODIGO", "000002"},
                              {"NOME", "ENG. ANA LIMA"},
                              {"FAX", "(54)9999-0000"},
                              {"CPF", "987.654.321-00"},
                              {"ENDERECO", "RUA DA SAFRA 7"},
                              {"CIDADE", "PASSO FUNDO"},
                              {"UF", "RS"}});
    struct Prescricao {
        const char* produto;
        const char* nome;
        const char* un;
        double dose;
        const char* unidade1;
        const char* dosagem;
        const char* diagnostico;
        const char* epoca;
        const char* carencia;
        const char* equipamento;
        const char* fito;
    };
    const Prescricao receitas[] = {
        {"000201", "HERBICIDA GLIFOSATO 480 SL", "L", 2.5, "L/HA", "150 L/HA",
         "PLANTAS DANINHAS DE FOLHA LARGA E ESTREITA NA CULTURA DA SOJA EM POS",
         "POS EMERGENCIA DAS PLANTAS DANINHAS ATE QUATRO FOLHAS", "30 DIAS APOS A APLICACAO",
         "PULVERIZADOR COSTAL OU TRATORIZADO DE BARRA", "NAO FITOTOXICO NAS DOSES RECOMENDADAS"},
        {"000202", "INSETICIDA LAGARTEX", "KG", 3, "KG/HA", "200 L/HA", "LAGARTA DA SOJA",
         "INICIO DA INFESTACAO", "14 DIAS", "TRATORIZADO", "NAO"},
        {"000203", "FUNGICIDA FERRUSOL", "L", 0, "", "", "FERRUGEM ASIATICA", "PREVENTIVO", "21 DIAS",
         "AVIAO", "NAO"},
        {"000204", "ADUBO FOLIAR NPK", "L", 2, "L/HA", "100 L/HA", "DEFICIENCIA DE NITROGENIO", "V4 A V6",
         "SEM", "TRATORIZADO", "NAO"},
        {"000205", "ACARICIDA ACAROFIM", "L", 3, "L/HA", "150 L/HA", "ACARO RAJADO", "CONFORME MONITORAMENTO",
         "7 DIAS", "COSTAL", "NAO"},
        {"000206", "NEMATICIDA NEMAFORTE", "KG", 4, "KG/HA", "50 L/HA", "NEMATOIDE DE GALHA", "PLANTIO",
         "60 DIAS", "SULCO", "NAO"},
        {"000207", "FORMICIDA ISCA", "KG", 1.5, "KG/HA", "", "FORMIGA CORTADEIRA", "QUALQUER EPOCA", "SEM",
         "MANUAL", "NAO"},
    };
    for (const Prescricao& r : receitas) {
        produto(QLatin1String(r.produto), QLatin1String(r.nome), 10, 5);
        linha(f->Receita, {{"COD_PRODUTO", r.produto},
                           {"UN", r.un},
                           {"DOSE", r.dose},
                           {"UNIDADE1", r.unidade1},
                           {"DOSAGEM", r.dosagem},
                           {"DIAGNOSTICO", r.diagnostico},
                           {"EPOCA", r.epoca},
                           {"CARENCIA", r.carencia},
                           {"EQUIPAMENTO", r.equipamento},
                           {"FITOTOXIDADE", r.fito}});
    }
    f->Receita->Close();
    // Two pages: 10 / 2,5 + 30 / 3 + 7 / 2 + 1 / 3 + 2 / 4 + 100 / 1,5 = 85,00 in ten-thousandths.
    nota(6, "000050", "000001", "JOAO DA SILVA");
    const std::pair<const char*, double> itensLongos[] = {{"000201", 10}, {"000777", 1},  {"000202", 30},
                                                          {"000203", 5},  {"000204", 7},  {"000205", 1},
                                                          {"000206", 2},  {"000207", 100}};
    int seq = 0;
    for (const auto& [produto, quantidade] : itensLongos)
        item(6, ++seq, QLatin1String(produto), quantidade);
    // One full page: the first five prescribed items of the other.
    nota(7, "000051", "000001", "JOAO DA SILVA");
    seq = 0;
    for (const auto& [produto, quantidade] : itensLongos)
        if (QLatin1String(produto) != QLatin1String("000777") && seq < 5)
            item(7, ++seq, QLatin1String(produto), quantidade);

    abreNota(6);
    quandoMostrarSeleciona([](masterdata::TFSeleciona& d) {
        EXPECT_EQ(d.windowTitle(), "Emissão do Receituário");
        EXPECT_EQ(d.parentWidget() ? d.parentWidget()->objectName() : QString(), "TVenda_devol");
        // The counters as this prescription left them: RECEITA is the next one's.
        EXPECT_EQ(d.Art->Text(), "7");
        EXPECT_EQ(d.Cont->Text(), "25");
        EXPECT_EQ(d.Receituario->Text(), "42");
        d.Cultura->setFocus();
        d.Cultura->clear();
        testsupport::typeKeys(d.Cultura, "2{Tab}");
        EXPECT_EQ(d.DescricaoCultura->text(), "MILHO");
        d.Responsavel->lineEdit()->selectAll();
        testsupport::typeKeys(d.Responsavel->lineEdit(), "ENG. ANA LIMA{Tab}");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    confereFormulario(imprimePelaPrevia(tela->BitBtn1), "receita-A");
    EXPECT_EQ(receitaDaNota(6), "41");
    EXPECT_EQ(parametroGravado("RECEITA").toInt(), 42);
    EXPECT_EQ(parametroGravado("CONT").toInt(), 25);
    EXPECT_EQ(parametroGravado("ART").toInt(), 7);
    // The header was posted with its number, and is being edited again.
    EXPECT_NE(tela->wwtbl_venddevol->State(), bde::DataSetState::Browse);
    tela->wwtbl_venddevol->Post();

    abreNota(7);
    quandoMostrarSeleciona([](masterdata::TFSeleciona& d) {
        EXPECT_EQ(d.Art->Text(), "8");
        EXPECT_EQ(d.Cont->Text(), "0");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    confereFormulario(imprimePelaPrevia(tela->BitBtn1), "receita-B");
    EXPECT_EQ(receitaDaNota(7), "42");
    EXPECT_EQ(parametroGravado("RECEITA").toInt(), 43);
    EXPECT_EQ(parametroGravado("CONT").toInt(), 0);
    EXPECT_EQ(parametroGravado("ART").toInt(), 8);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Two workstations taking prescription numbers at once: every nota gets a number of its own, RECEITA ends
// past all of them, and CONT and ART moved once per prescription (60 from CONT 0: ART 1 + 2, CONT 8).
TEST_F(ImpressoesDaNotaTest, DuasEstacoesNuncaDaoOMesmoNumeroDeReceita) {
    parametros({{"ART", 1.0}, {"CONT", 0.0}, {"RECEITA", 1.0}});
    const int n = 30;
    for (int i = 0; i < n; ++i) {
        nota(100 + i, "", "000001", "JOAO DA SILVA");
        nota(200 + i, "", "000001", "JOAO DA SILVA");
    }
    std::unique_ptr<QProcess> outra(testsupport::startChild(QStringLiteral("receitas_numeradas"),
                                                            {QString::number(n), QStringLiteral("100")}));
    bde::Table notas;
    notas.SetDatabaseName(QStringLiteral("KALMIRO"));
    notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    notas.Open();
    while (!outra->canReadLine() && outra->state() != QProcess::NotRunning)
        outra->waitForReadyRead(1000);
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(notas.Locate(QStringLiteral("CONTROLE"), {200 + i}));
        notas::NumeraReceita(notas, {});
    }
    ASSERT_TRUE(outra->waitForFinished(120000));
    EXPECT_EQ(outra->exitCode(), 0) << outra->readAllStandardError().toStdString();
    QSet<int> numeros;
    for (const QString& r : linhas(QStringLiteral("VENDDEVO.DB"), {"RECEITA"}, QStringLiteral("CONTROLE")))
        if (!r.isEmpty()) numeros.insert(r.toInt());
    EXPECT_EQ(numeros.size(), 2 * n);
    for (int i = 1; i <= 2 * n; ++i)
        EXPECT_TRUE(numeros.contains(i)) << i;
    EXPECT_EQ(parametroGravado("RECEITA").toInt(), 2 * n + 1);
    EXPECT_EQ(parametroGravado("ART").toInt(), 3);
    EXPECT_EQ(parametroGravado("CONT").toInt(), 8);
}

// No crop registered yet, then a technical responsible typed that is no seller: the prescription prints
// those fields blank, never the rows the tables happen to stand on; ten units at the dose 2,5 treat 4,00.
TEST_F(ImpressoesDaNotaTest, ReceitaSemCulturaOuResponsavelCadastrados) {
    produto(QStringLiteral("000201"), QStringLiteral("HERBICIDA GLIFOSATO 480 SL"), 10, 5);
    linha(f->Receita, {{"COD_PRODUTO", "000201"}, {"UN", "L"}, {"DOSE", 2.5}});
    f->Receita->Close();
    parametros({{"ART", 3.0}, {"RECEITA", 9.0}});
    for (int controle : {8, 9}) {
        nota(controle, "", "000001", "JOAO DA SILVA");
        item(controle, 1, "000201", 10);
    }
    const QString vazia(88, ' ');

    abreNota(8);
    // The order printout first: its title is not the prescription's.
    imprimePelaPrevia(tela->Button2);
    EXPECT_EQ(tela->PrintFast1->PreviewAtual()->TituloRelatorio(), "PEDIDO Nº   -  DATA: 15/03/2024");
    quandoMostrarSeleciona([](masterdata::TFSeleciona& d) {
        EXPECT_TRUE(d.Cultura->text().isEmpty());
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    QStringList l = linhasDaImpressao(imprimePelaPrevia(tela->BitBtn1));
    EXPECT_EQ(tela->PrintFast1->PreviewAtual()->TituloRelatorio(), QString());
    ASSERT_EQ(l.size(), 46) << l.join('|').toStdString();
    EXPECT_EQ(l[7], QString(13, ' ') + "000001 JOAO DA SILVA" + QString(82, ' ') + "3");
    EXPECT_EQ(l[9], QString(82, ' ') + "      4,00");
    EXPECT_EQ(l[33], "     PASSO FUNDO, 15/03/2024");
    EXPECT_EQ(l.mid(36, 5), QStringList({vazia + "000001 PEDRO VENDEDOR", vazia, vazia, vazia, vazia + "/"}));
    EXPECT_EQ(receitaDaNota(8), "9");
    tela->wwtbl_venddevol->Post();

    linha(f->Culturas, {{"Codigo", 1.0}, {"Descricao", "SOJA"}});
    abreNota(9);
    quandoMostrarSeleciona([](masterdata::TFSeleciona& d) {
        d.Responsavel->setFocus();
        d.Responsavel->lineEdit()->selectAll();
        testsupport::typeKeys(d.Responsavel->lineEdit(), "NINGUEM");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    l = linhasDaImpressao(imprimePelaPrevia(tela->BitBtn1));
    ASSERT_EQ(l.size(), 46) << l.join('|').toStdString();
    EXPECT_EQ(l[9], QString(13, ' ') + "1 SOJA" + QString(63, ' ') + "      4,00");
    EXPECT_EQ(l.mid(36, 5), QStringList({vazia + " ", vazia, vazia, vazia, vazia + "/"}));
    EXPECT_EQ(receitaDaNota(9), "10");
    EXPECT_EQ(parametroGravado("RECEITA").toInt(), 11);
    EXPECT_EQ(dialogs.pending(), 0);
}

// option asks it; ART moves only after 25.
TEST_F(ImpressoesDaNotaTest, ContadoresDaReceitaPorOpcao) {
    struct Caso {
        double cont;
        int contNovaArt;
        int art, contDepois;
    };
    const Caso casos[] = {{24, 0, 7, 25}, {25, 0, 8, 0}, {25, 1, 8, 1}, {3, 1, 7, 4}};
    int controle = 20;
    for (const Caso& c : casos) {
        parametros({{"ART", 7.0}, {"CONT", c.cont}, {"RECEITA", 100.0}});
        nota(controle, "", "000001", "JOAO DA SILVA");
        bde::Table notas;
        notas.SetDatabaseName(QStringLiteral("KALMIRO"));
        notas.SetTableName(QStringLiteral("VENDDEVO.DB"));
        notas.Open();
        ASSERT_TRUE(notas.Locate(QStringLiteral("CONTROLE"), {controle}));
        notas::OpcoesReceita opcoes;
        opcoes.ContNovaArt = c.contNovaArt;
        EXPECT_EQ(notas::NumeraReceita(notas, opcoes), 100);
        EXPECT_EQ(parametroGravado("ART").toInt(), c.art) << c.cont << " " << c.contNovaArt;
        EXPECT_EQ(parametroGravado("CONT").toInt(), c.contDepois) << c.cont << " " << c.contNovaArt;
        EXPECT_EQ(receitaDaNota(controle), "100");
        ++controle;
    }
}

// Where the place and date lines fall: a last page with one product closes where a full page's footer
// stands (line 33); a full last page has its footer only; with the closing option a full page is followed
// by the heading and the closing block, and a prescription without products still closes.
TEST_F(ImpressoesDaNotaTest, RodapesDaReceitaPorOpcao) {
    struct Caso {
        int blocos;
        bool fechaSempre;
        int linhas;
        QList<int> datas;
    };
    const Caso casos[] = {{0, false, 13, {}},   {0, true, 26, {14}},     {1, false, 45, {33}},
                          {5, false, 52, {33}}, {5, true, 70, {33, 58}}, {6, false, 89, {33, 77}}};
    for (const Caso& c : casos) {
        notas::DadosReceita d;
        d.Cliente = QStringLiteral("000001 JOAO DA SILVA");
        d.LocalData = QStringLiteral("PASSO FUNDO, 15/03/2024");
        d.Responsavel = QStringList{QStringLiteral("000002 ENG. ANA LIMA"), "", "", "", "/"};
        for (int i = 0; i < c.blocos; ++i)
            d.Blocos.push_back({});
        notas::OpcoesReceita opcoes;
        opcoes.FechaSempre = c.fechaSempre;
        QFile::remove(root.path() + saida());
        printers::TPrintFast pf;
        pf.PageHeader = false;
        pf.PrinterPort = QStringLiteral("LPT1");
        ASSERT_TRUE(pf.Inicia());
        notas::ImprimeReceita(pf, d, opcoes);
        const QStringList l = linhasDaImpressao(impressoNaSaida());
        EXPECT_EQ(l.size(), c.linhas) << c.blocos << " " << c.fechaSempre;
        QList<int> datas;
        for (int i = 0; i < l.size(); ++i)
            if (l[i] == QLatin1String("     PASSO FUNDO, 15/03/2024")) datas << i;
        EXPECT_EQ(datas, c.datas) << c.blocos << " " << c.fechaSempre;
        EXPECT_EQ(l.value(0), QStringLiteral("\x1b"
                                             "0"));
        EXPECT_EQ(l.last(), QStringLiteral("\x1b"
                                           "2"));
    }
}

} // namespace notastest
