// "Arquivos SINTEGRA" of the main menu on a shop's month of sales: the file written byte for byte as the
// fixtures beside these tests (written from the record layouts), the period and state typed as the user
// types them.
#include "IntercambioFixture.h"

#include "exchange/Sintegra.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/RichView.h"
#include "platform/win/DurableFile.h"
#include "support/Modal.h"
#include "support/PastaDoFonte.h"

#include "platform/bde/Table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace intercambiotest;

// The bytes one for one as Latin-1 characters, so a difference prints as text.
QString bytes(const QByteArray& b) {
    return QString::fromLatin1(b);
}

QByteArray fixture(const QString& nome) {
    QFile f(testsupport::PastaDoFonte(__FILE__) + QStringLiteral("/data/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the user types on the screen.
struct Digitado {
    QString inicio = QStringLiteral("01032024");
    QString fim = QStringLiteral("31032024");
    QString estado = {};
    bool disquete = false;
};

class SintegraTest : public IntercambioFixture {
protected:
    void SetUp() override {
        IntercambioFixture::SetUp();
        // The firm as the parameters screen keeps it: a name of 40 characters, a district of 20.
        for (const auto& [campo, valor] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"RAZAO_SOCIAL", "ARMAZÉM DE GRÃOS E CEREAIS SÃO JOSÉ LTDA"},
                 {"CGC", "12.345.678/0001-90"},
                 {"INSCRICAO", "123.456.789"},
                 {"CIDADE", "PASSO FUNDO"},
                 {"UF", "RS"},
                 {"FAX", "(54) 3311-2233"},
                 {"BAIRRO", "VILA RODRIGUES NORTE"},
                 {"CEP", "99010-100"},
                 {"FONE", "(54) 3311-2200"}})
            umaLinha(f->wwtbl_parametros, campo, valor);
        // A person by CPF (the CNPJ left as the empty mask), a firm without state registration.
        grava("ACADCLIE", {{"CODIGO", "000001"},
                           {"NOME", "JOAO DA SILVA"},
                           {"UF", "RS"},
                           {"CGC", "  .   .   /    -"},
                           {"CPF", "123.456.789-01"}});
        grava("ACADCLIE", {{"CODIGO", "000002"},
                           {"NOME", "ATACADO SUL"},
                           {"UF", "SC"},
                           {"CGC", "98.765.432/0001-10"},
                           {"INSCRICAO", "096/1234567"}});
        // A cancelled coupon at the end of the month, first by control number.
        documento(100, "000009", "CF", QDate(2024, 3, 31), "000001", "5.102", 5.00, {});
        item(100, 1, "000009", 0, 0, 5.00);
        // A coupon and a nota of one number: each has its own items.
        documento(101, "000010", "CF", QDate(2024, 3, 5), "000001", "5.102", 1.05, 1.05);
        item(101, 1, "000010", 18, 0.19, 1.05);
        documento(102, "000010", "1", QDate(2024, 3, 6), "000002", "5.12", 200.00, 150.00);
        item(102, 1, "000010", 18, 18.00, 100.00);
        item(102, 2, "000010", 0, 0, 50.00);
        item(102, 3, "000010", 7.5, 3.75, 50.00);
        // A customer who is not registered; no items.
        documento(103, "000011", "CF", QDate(2024, 3, 7), "000099", "5.102", 12.34, {});
        // Outside the period.
        documento(99, "000008", "CF", QDate(2024, 2, 29), "000001", "5.102", 7.00, 7.00);
        item(99, 1, "000008", 18, 1.26, 7.00);
    }

    static void documento(int controle, const QString& numero, const QString& serie, const QDate& emissao,
                          const QString& cliente, const QString& cfop, double total, const QVariant& base) {
        grava("VENDDEVO", {{"CONTROLE", controle},
                           {"NRO_NOTA", numero},
                           {"SER_NOTA", serie},
                           {"DT_EMISS", emissao},
                           {"COD_CLIENTE", cliente},
                           {"CFOP", cfop},
                           {"TOT_NOTA", total},
                           {"BASE_ICMS", base}});
    }
    static void item(int controle, int seq, const QString& numero, double aliquota, double icms,
                     double total) {
        grava("VENDITEM", {{"CONTROLE", controle},
                           {"SEQ_PRODUTO", seq},
                           {"NRO_NOTA", numero},
                           {"PERC_ICMS", aliquota},
                           {"VL_ICMS", icms},
                           {"VL_TOTAL", total}});
    }

    // Types into the control that has the focus, as the user does.
    static void digita(const QString& teclas) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        testsupport::typeKeys(w, teclas);
    }

    // The menu's "Arquivos SINTEGRA": the fields filled from the keyboard, Enter on "&Gerar", the message
    // answered, then "&Sair". `naTela` gets what the view shows.
    void gera(const Digitado& d, const QStringList& mensagens, QString* naTela = nullptr) {
        const auto antes = dialogs.texts().size();
        for (const QString& m : mensagens)
            dialogs.answer(m, vcl::mrOk);
        testsupport::quandoAbrirModal<exchange::TGeraSintegra>([&](exchange::TGeraSintegra& t) {
            EXPECT_EQ(testsupport::focusName(), "DataI");
            digita(d.inicio + "{Enter}");
            EXPECT_EQ(testsupport::focusName(), "DataF");
            digita(d.fim + "{Enter}RUA MORON{Enter}1234{Enter}ANA PAULA{Down}" + d.estado + "{Enter}");
            EXPECT_EQ(testsupport::focusName(), "CheckBox1");
            if (d.disquete) digita(" ");
            digita("{Enter}");
            EXPECT_EQ(testsupport::focusName(), "Button1");
            digita("{Enter}");
            if (naTela) *naTela = t.RichEdit1->Text();
            QTest::mouseClick(t.Button2, Qt::LeftButton);
        });
        ASSERT_TRUE(f->Comando(QStringLiteral("ArquivosSINTEGRA1Click")));
        EXPECT_EQ(dialogs.texts().mid(antes), mensagens);
    }

    static QString noSistema(const QString& nome) {
        return win::mapPath(QStringLiteral("c:\\Sistema\\") + nome);
    }
};

// Every document of the month in control order, whatever its series: a CPF customer's digits, "ISENTO",
// the rates 1800 and 0750, CFOP 5.102 written 510 and 5.12 written 512, 1.05 as ...0105, an unregistered
// customer written with empty fields, the firm's name and district cut to their widths in the code page.
TEST_F(SintegraTest, OMesInteiroComoOLeiaute) {
    QString naTela;
    gera({}, {"Arquivo ICMS0324.txt - Gerado com Sucesso"}, &naTela);
    const QByteArray esperado = fixture("ICMS0324.txt");
    EXPECT_EQ(bytes(conteudo(noSistema("ICMS0324.txt"))), bytes(esperado));
    // The view shows the file's lines.
    EXPECT_EQ(naTela + "\n", win::fromWestern(esperado).replace("\r\n", "\n"));
}

// Only the documents of customers of the state typed; the state is the extension.
TEST_F(SintegraTest, SoOsClientesDoEstado) {
    Digitado d;
    d.estado = QStringLiteral("RS");
    gera(d, {"Arquivo ICMS0324.RS - Gerado com Sucesso"});
    EXPECT_EQ(bytes(conteudo(noSistema("ICMS0324.RS"))), bytes(fixture("ICMS0324.RS")));
}

// A month without documents: records 10, 11 and 90, which counts none.
TEST_F(SintegraTest, PeriodoSemDocumentos) {
    Digitado d;
    d.inicio = QStringLiteral("01012024");
    d.fim = QStringLiteral("31012024");
    gera(d, {"Arquivo ICMS0124.txt - Gerado com Sucesso"});
    EXPECT_EQ(bytes(conteudo(noSistema("ICMS0124.txt"))), bytes(fixture("ICMS0124.txt")));
}

// "Salvar no Disquete": the same file on drive A, whose folder needs no preparing.
TEST_F(SintegraTest, NoDisquete) {
    Digitado d;
    d.disquete = true;
    gera(d, {"Arquivo ICMS0324.txt - Gerado com Sucesso"});
    EXPECT_EQ(bytes(conteudo(win::mapPath(QStringLiteral("a:\\ICMS0324.txt")))),
              bytes(fixture("ICMS0324.txt")));
    EXPECT_FALSE(QFileInfo::exists(noSistema("ICMS0324.txt")));
}

// April's documents as the screens keep them: a coupon with an item cancelled (its row kept, marked "C"),
// a coupon cancelled whole, a load nota whose fiscal code is stored without points and whose customer
// holds a line break and a character the code page lacks, a nota never issued (no number) and an empty
// nota left on the nota screen. The cancelled item is out of the sums and the rate, the cancelled coupon
// is told with situation "S" and nothing counted, "5121" gives 512, every record is 126 bytes, and the
// documents the file cannot describe are not written.
TEST_F(SintegraTest, DocumentosComoALojaOsGuarda) {
    grava("ACADCLIE", {{"CODIGO", "000003"},
                       {"NOME", "MERCADO DO PORTO"},
                       {"UF", "SC"},
                       {"CGC", "11.222.333/0001-44"},
                       {"INSCRICAO", QString::fromUtf8("123\r\n456\xF0\x9F\x98\x80")}});
    documento(200, "000020", "CF", QDate(2024, 4, 2), "000001", "5.102", 10.90, 10.90);
    item(200, 1, "000020", 18, 1.96, 10.90);
    // A line typed by hand on the nota screen ("Nao") counts; the item cancelled last counts nowhere, not
    // even in the rate.
    grava("VENDITEM", {{"CONTROLE", 200},
                       {"SEQ_PRODUTO", 2},
                       {"NRO_NOTA", "000020"},
                       {"EDITA", "Nao"},
                       {"PERC_ICMS", 0},
                       {"VL_TOTAL", 0.50}});
    item(200, 3, "000020", 12, 0.30, 2.50);
    documento(201, "000021", "CF", QDate(2024, 4, 3), "000001", "5.102", 7.00, 7.00);
    item(201, 1, "000021", 18, 1.26, 7.00);
    documento(202, "000030", "1", QDate(2024, 4, 4), "000003", "5121", 100.00, 100.00);
    item(202, 1, "000030", 12, 12.00, 100.00);
    documento(203, "", "1", QDate(2024, 4, 5), "000002", "5.102", 40.00, 40.00);
    item(203, 1, "", 18, 7.20, 40.00);
    documento(204, "000031", "1", QDate(2024, 4, 6), "000002", "5.102", 0, {});
    // What the counter leaves of a cancelled item and a cancelled coupon.
    {
        bde::Table itens;
        itens.SetDatabaseName(QStringLiteral("KALMIRO"));
        itens.SetTableName(QStringLiteral("VENDITEM"));
        itens.Open();
        for (const auto& [controle, seq] : {std::pair{200, 3}, std::pair{201, 1}}) {
            ASSERT_TRUE(itens.Locate(QStringLiteral("CONTROLE;SEQ_PRODUTO"), {controle, seq}));
            itens.Edit();
            itens.FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("C"));
            itens.Post();
        }
        bde::Table vendas;
        vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
        vendas.SetTableName(QStringLiteral("VENDDEVO"));
        vendas.Open();
        ASSERT_TRUE(vendas.Locate(QStringLiteral("CONTROLE"), {201}));
        vendas.Edit();
        vendas.FieldByName(QStringLiteral("OBSERV1")).SetAsString(QStringLiteral("Canc."));
        vendas.Post();
    }
    Digitado d;
    d.inicio = QStringLiteral("01042024");
    d.fim = QStringLiteral("30042024");
    gera(d, {"Arquivo ICMS0424.txt - Gerado com Sucesso"});
    const QByteArray arquivo = conteudo(noSistema("ICMS0424.txt"));
    ASSERT_TRUE(arquivo.endsWith("\r\n"));
    const QList<QByteArray> linhas = arquivo.chopped(1).split('\n');
    ASSERT_EQ(linhas.size(), 6);
    for (const QByteArray& l : linhas)
        EXPECT_EQ(l.size(), 127) << l.constData(); // 126 and the CR
    const QByteArray zeros(13, '0');
    EXPECT_EQ(bytes(linhas.at(2)), bytes("5000012345678901ISENTO        20240402RS01CF   000020510"
                                         "0000000001090"
                                         "0000000001090"
                                         "0000000000196"
                                         "0000000000050" +
                                         zeros + "0000N\r"));
    EXPECT_EQ(bytes(linhas.at(3)), bytes("5000012345678901ISENTO        20240403RS01CF   000021510" + zeros +
                                         zeros + zeros + zeros + zeros + "0000S\r"));
    EXPECT_EQ(bytes(linhas.at(4)), bytes("5011222333000144123456?       20240404SC011    000030512"
                                         "0000000010000"
                                         "0000000010000"
                                         "0000000001200" +
                                         zeros + zeros + "1200N\r"));
    EXPECT_EQ(bytes(linhas.at(5)), bytes("90"
                                         "12345678000190"
                                         "123456789     "
                                         "50"
                                         "00000003"
                                         "99"
                                         "00000006" +
                                         QByteArray(75, ' ') + "1\r"));
}

// An amount the record cannot hold (below zero, or wider than its 13 digits) is never written signed or
// cut: no file is written, the file of the last generation stays, and the message names the document.
TEST_F(SintegraTest, ValorQueORegistroNaoComportaNaoGeraOArquivo) {
    struct Caso {
        double total, base, aliquota;
        const char* mensagem;
    };
    const QList<Caso> casos{
        {-0.50, 0, 0,
         "Arquivo não gerado: o documento Série CF Nº 000040 de 10/04/2024 tem Total da Nota negativo "
         "(-0,50)."},
        {10, 100000000000.0, 0,
         "Arquivo não gerado: o documento Série CF Nº 000040 de 10/04/2024 tem Base do ICMS de "
         "100.000.000.000,00, maior que o campo do arquivo."},
        {10, 10, 100,
         "Arquivo não gerado: o documento Série CF Nº 000040 de 10/04/2024 tem alíquota de ICMS de 100,00, "
         "fora do campo do arquivo."},
    };
    QString erro;
    ASSERT_TRUE(win::writeTextFile(noSistema("ICMS0424.txt"), {"ANTERIOR"}, &erro));
    int controle = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        bde::Table vendas;
        vendas.SetDatabaseName(QStringLiteral("KALMIRO"));
        vendas.SetTableName(QStringLiteral("VENDDEVO"));
        vendas.Open();
        if (vendas.Locate(QStringLiteral("NRO_NOTA"), {QStringLiteral("000040")})) vendas.Delete();
        documento(++controle, "000040", "CF", QDate(2024, 4, 10), "000001", "5.102", c.total, c.base);
        item(controle, 1, "000040", c.aliquota, 0, c.total);
        QString naTela = QStringLiteral("?");
        Digitado d;
        d.inicio = QStringLiteral("01042024");
        d.fim = QStringLiteral("30042024");
        gera(d, {QString::fromUtf8(c.mensagem)}, &naTela);
        EXPECT_TRUE(naTela.isEmpty());
        EXPECT_EQ(conteudo(noSistema("ICMS0424.txt")), QByteArray("ANTERIOR\r\n"));
    }
}

// A period that is not one, or a state that would name another folder, writes nothing and keeps the
// screen as it was; the focus goes back where to mend it.
TEST_F(SintegraTest, DatasEEstadoInvalidosNadaGravam) {
    struct Caso {
        QString inicio, fim, estado, mensagem, foco;
    };
    const QList<Caso> casos{
        {"32032024", "31032024", "", "Data Inválida", "DataI"},
        {"01032024", "3103", "", "Data Inválida", "DataF"},
        {"01032024", "29022024", "", "Data Final deve ser Maior que Data Inicial", "DataF"},
        {"01032024", "31032024", "../x", "Estado Inválido", "Estado"},
        {"01032024", "31032024", "R\\S", "Estado Inválido", "Estado"},
    };
    for (const Caso& c : casos)
        dialogs.answer(c.mensagem, vcl::mrOk);
    testsupport::quandoAbrirModal<exchange::TGeraSintegra>([&](exchange::TGeraSintegra& t) {
        for (const Caso& c : casos) {
            t.DataI->setFocus();
            t.DataI->SetText({});
            digita(c.inicio + "{Enter}");
            t.DataF->SetText({});
            digita(c.fim + "{Enter}");
            t.Estado->setText(c.estado);
            QTest::mouseClick(t.Button1, Qt::LeftButton);
            EXPECT_EQ(testsupport::focusName(), c.foco) << c.mensagem.toStdString();
            EXPECT_TRUE(t.RichEdit1->Text().isEmpty());
        }
        QTest::mouseClick(t.Button2, Qt::LeftButton);
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("ArquivosSINTEGRA2Click")));
    QStringList esperadas;
    for (const Caso& c : casos)
        esperadas << c.mensagem;
    EXPECT_EQ(dialogs.texts(), esperadas);
    EXPECT_TRUE(
        QDir(win::mapPath(QStringLiteral("c:\\Sistema"))).entryList({"ICMS*"}, QDir::Files).isEmpty());
}

// A write that fails (a full disk) leaves the file of the last generation whole and says so; the records
// stay on screen, and no success is told.
TEST_F(SintegraTest, FalhaAoGravarMantemOArquivoAnterior) {
    QString erro;
    ASSERT_TRUE(win::writeTextFile(noSistema("ICMS0324.txt"), {"ANTERIOR"}, &erro));
    win::setWriteFault(QStringLiteral("ICMS0324.txt"));
    struct Limpa {
        ~Limpa() { win::setWriteFault({}); }
    } limpa;
    QString naTela;
    testsupport::quandoAbrirModal<exchange::TGeraSintegra>([&](exchange::TGeraSintegra& t) {
        digita("01032024{Enter}31032024{Enter}");
        QTest::mouseClick(t.Button1, Qt::LeftButton);
        naTela = t.RichEdit1->Text();
        QTest::mouseClick(t.Button2, Qt::LeftButton);
    });
    dialogs.answer(vcl::mrOk);
    ASSERT_TRUE(f->Comando(QStringLiteral("ArquivosSINTEGRA1Click")));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith("Não foi possível gravar o arquivo"))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(dialogs.texts().first().contains("ICMS0324.txt"));
    EXPECT_EQ(conteudo(noSistema("ICMS0324.txt")), QByteArray("ANTERIOR\r\n"));
    EXPECT_EQ(naTela.count('\n'), 6);
}

// Down and Enter go on a field, Up back; on the buttons the arrows move too.
TEST_F(SintegraTest, SetasEntreOsCampos) {
    QStringList focos;
    testsupport::quandoAbrirModal<exchange::TGeraSintegra>([&](exchange::TGeraSintegra& t) {
        for (const char* tecla : {"{Down}", "{Down}", "{Up}", "{Enter}", "{Enter}", "{Enter}", "{Enter}",
                                  "{Enter}", "{Enter}", "{Down}", "{Up}", "{Up}"}) {
            digita(QLatin1String(tecla));
            focos << testsupport::focusName();
        }
        QTest::mouseClick(t.Button2, Qt::LeftButton);
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("ArquivosSINTEGRA1Click")));
    EXPECT_EQ(focos, QStringList({"DataF", "Logradouro", "DataF", "Logradouro", "Nro", "Cont", "Estado",
                                  "CheckBox1", "Button1", "Button2", "Button1", "CheckBox1"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
