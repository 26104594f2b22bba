// The day files for the accounting program: the sales record of a credit sale and the coupon lines of a
// closed and of a cancelled coupon, byte for byte; a folder or file that cannot be written keeps the record
// for the next sale; the accounting batch started or reported.
#include "VendaFechadaFixture.h"

#include "counter/ArquivosDia.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Settings.h"
#include "support/CaseName.h"

#include <QFile>
#include <QFileDevice>
#include <QThread>

namespace vendabalcaotest {

namespace {

class ArquivosDiaTest : public VendaFechadaFixture {
protected:
    void SetUp() override {
        VendaFechadaFixture::SetUp();
        ajuste("Estoque", true);
        linha(f->wwtbl_clientes, {{"CODIGO", "000015"}, {"NOME", "JOSE DA SILVA"}, {"CIDADE", "LAGES"}});
        linha(f->wwTbl_vendedor, {{"CODIGO", "000003"}, {"NOME", "MARIA"}});
    }

    // The accounting batch: a script that notes each start in a file of the root.
    QString programaContabil() {
        const QString script = root.path() + "/bin/zga050.sh";
        root.touch("bin/zga050.sh",
                   "#!/bin/sh\necho iniciado >> \"" + root.path().toUtf8() + "/bin/iniciado\"\n");
        QFile::setPermissions(script,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        win::Settings::setValue("Programas/Zga050", script);
        return root.path() + "/bin/iniciado";
    }
    static bool esperaArquivo(const QString& caminho) {
        for (int i = 0; i < 100 && !QFile::exists(caminho); ++i)
            QThread::msleep(50);
        return QFile::exists(caminho);
    }

    // A coupon opened with F5 and one item of `preco` for the registered customer, seller 000003 and the
    // payment form `forma`, as the closing page leaves it.
    void vendaACliente(const QString& preco, const QString& forma) {
        libs->impressora.sincroniza();
        if (libs->impressora.documento() == ecf::Documento::Cupom) {
            fechaNaImpressora(libs->impressora);
            tela->comp_aposfechar2();
        }
        teclas(tela->Bbtn_abrir, "{F5}");
        item("123", "1", preco);
        bde::Table& v = *tela->wwtbl_vendas;
        v.Edit();
        v.FieldByName("COD_CLIENTE").SetAsString("000015");
        v.FieldByName("NOME_CLI").SetAsString("JOSE DA SILVA");
        v.FieldByName("VENDEDOR").SetAsString("000003");
        v.FieldByName("FPAGTO").SetAsString(forma);
        v.Post();
        tela->CodigoCliente = "000015";
    }
};

// The number fields: rounded, digits only, zero-filled to their width.
TEST(NumeroArquivoDia, DigitosSemSeparador) {
    struct Caso {
        double valor;
        int largura, decimais;
        const char* esperado;
    };
    const Caso casos[] = {
        {1234.56, 9, 2, "000123456"},   {411.52, 9, 2, "000041152"},     {1.5, 9, 3, "000001500"},
        {2.345, 12, 3, "000000002345"}, {2.98, 11, 2, "00000000298"},    {0, 11, 2, "00000000000"},
        {0.005, 9, 2, "000000001"},     {9999999.99, 9, 2, "999999999"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(counter::NumeroArquivoDia(c.valor, c.largura, c.decimais), c.esperado) << c.valor;
}

// The sales record keeps its width: a sale without seller has "000" there, and a plan of eight
// installments gives six blocks.
TEST(RegistroVendaDia, LarguraFixa) {
    QList<counter::ParcelaArquivoDia> oito;
    for (int i = 1; i <= 8; ++i)
        oito << counter::ParcelaArquivoDia{"000042/" + QString::number(i), QDate(2024, 3, i), 10};
    const QString r = counter::RegistroVendaDia("000015", "000042", QDate(2024, 3, 1), 80, {}, oito);
    EXPECT_EQ(r.size(), 32 + 6 * 19);
    EXPECT_EQ(r.mid(29, 3), "000");
    EXPECT_EQ(r.mid(32 + 5 * 19, 19), "0606032024000001000");
    EXPECT_EQ(counter::RegistroVendaDia("000015", "000042", QDate(2024, 3, 1), 80, "000012", {}), "000015"
                                                                                                  "000042"
                                                                                                  "01032024"
                                                                                                  "000008000"
                                                                                                  "012");
}

// A credit sale of 1.234,56 in three installments: VENT.TXT holds the record alone, the day sales file
// (0503 in its name) gets it appended, and the accounting batch is started. A second credit sale the same
// day replaces the record in VENT.TXT and is added to the day file.
TEST_F(ArquivosDiaTest, VendaAPrazoComParcelas) {
    win::Clock::setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 5)));
    criaPastaZga();
    const QString iniciado = programaContabil();
    abreTela();
    vendaACliente("1234,56", "000002");
    const int controle = tela->wwtbl_vendas->FieldByName("CONTROLE").AsInteger();
    for (const auto& [doc, venc] :
         {std::pair{"000001/1", QDate(2024, 4, 5)}, std::pair{"000001/2", QDate(2024, 5, 5)},
          std::pair{"000001/3", QDate(2024, 6, 4)}})
        linha(tela->wwtbl_ctasreceber, {{"CONTROLE", controle},
                                        {"NRO_NOTA", "000001"},
                                        {"DOCUMENTO", doc},
                                        {"COD_PARC", 30},
                                        {"VENCTO", venc},
                                        {"VALOR", 411.52}});
    tela->GeraArquivo();

    //                         cliente   cupom     emissão     total       vend
    const QByteArray primeira = "000015"
                                "000001"
                                "05032024"
                                "000123456"
                                "003"
                                // parcela   vencimento  valor
                                "0"
                                "1"
                                "05042024"
                                "000041152"
                                "0"
                                "2"
                                "05052024"
                                "000041152"
                                "0"
                                "3"
                                "04062024"
                                "000041152"
                                "\r\n";
    EXPECT_EQ(arquivoZga("VENT.TXT"), primeira);
    EXPECT_EQ(arquivoZga("VENT0503.TXT"), primeira);
    EXPECT_TRUE(esperaArquivo(iniciado));

    // The second sale: one installment, no seller.
    vendaACliente("10,00", "000002");
    bde::Table& v = *tela->wwtbl_vendas;
    v.Edit();
    v.FieldByName("VENDEDOR").Clear();
    v.Post();
    linha(tela->wwtbl_ctasreceber, {{"CONTROLE", v.FieldByName("CONTROLE").AsInteger()},
                                    {"NRO_NOTA", "000002"},
                                    {"DOCUMENTO", "000002/1"},
                                    {"COD_PARC", 30},
                                    {"VENCTO", QDate(2024, 4, 4)},
                                    {"VALOR", 10.0}});
    tela->GeraArquivo();
    const QByteArray segunda = "000015"
                               "000002"
                               "05032024"
                               "000001000"
                               "000"
                               "0"
                               "1"
                               "04042024"
                               "000001000"
                               "\r\n";
    EXPECT_EQ(arquivoZga("VENT.TXT"), segunda);
    EXPECT_EQ(arquivoZga("VENT0503.TXT"), primeira + segunda);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// A customer who is not registered writes no record and starts nothing.
TEST_F(ArquivosDiaTest, ClienteNaoCadastradoNaoGeraRegistro) {
    criaPastaZga();
    const QString iniciado = programaContabil();
    abreTela();
    vendaACliente("10,00", "000002");
    tela->CodigoCliente = "000099";
    tela->GeraArquivo();
    EXPECT_EQ(arquivoZga("VENT.TXT"), "(não existe)");
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(iniciado));
}

// The customer of one sale is not carried into the next coupon: a sale opened afterwards with no customer
// writes no record under the earlier one.
TEST_F(ArquivosDiaTest, ClienteDaVendaAnteriorNaoPassaAProxima) {
    criaPastaZga();
    programaContabil();
    abreTela();
    vendaACliente("10,00", "000002");
    tela->GeraArquivo();
    const QByteArray primeira = arquivoZga("VENT.TXT");
    ASSERT_EQ(primeira.left(12), "000015000001");
    fechaNaImpressora(libs->impressora);
    tela->comp_aposfechar2();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "1", "20,00");
    bde::Table& v = *tela->wwtbl_vendas;
    v.Edit();
    v.FieldByName("FPAGTO").SetAsString("000002");
    v.Post();
    tela->GeraArquivo();
    EXPECT_EQ(arquivoZga("VENT.TXT"), primeira);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Without the batch program the record is written and the operator told the program is missing.
TEST_F(ArquivosDiaTest, ProgramaContabilAusenteAvisado) {
    criaPastaZga();
    abreTela();
    vendaACliente("10,00", "000002");
    dialogs.answer(vcl::mrOk);
    tela->GeraArquivo();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], "Programa não encontrado: " + win::mapPath("\\zga050.bat"));
    EXPECT_EQ(arquivoZga("VENT.TXT").left(12), "000015000001");
}

// A closed coupon of two items at 14:05, customer 000015, seller 000003: header, two items and trailer;
// a cash sale (payment form "000000") has "000" in the header and "001" in the trailer.
TEST_F(ArquivosDiaTest, CupomFechadoQuatroLinhas) {
    win::Clock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 5)));
    criaPastaZga();
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "2");
    item("777", "1.5");
    bde::Table& v = *tela->wwtbl_vendas;
    v.Edit();
    v.FieldByName("COD_CLIENTE").SetAsString("000015");
    v.FieldByName("VENDEDOR").SetAsString("000003");
    v.FieldByName("FPAGTO").SetAsString("000000");
    v.FieldByName("VLR_PAGO").SetAsFloat(30);
    v.Post();
    tela->SituacaoCupom = "000001N";
    tela->GeraECF();

    const QByteArray comum = "0001"
                             "20240315"
                             "000001";
    const QByteArray esperado =
        //       tipo   hora     "001" vend   cliente     forma  zeros
        comum +
        "0000"
        "140500"
        "001"
        "003"
        "00000015"
        "000"
        "000000"
        "000000000000000000000000"
        "   "
        "000000000000000000000000"
        "\r\n" +
        //       item   produto (20)            quantidade  desconto       unitário        total
        comum +
        "0001"
        "000123              "
        "000002000"
        "00000000000"
        "000000012500"
        "00000002500"
        " "
        "0000000000000000"
        "\r\n" +
        comum +
        "0002"
        "000777              "
        "000001500"
        "00000000000"
        "000000001990"
        "00000000298"
        " "
        "0000000000000000"
        "\r\n" +
        //       tipo   forma desconto       acréscimo      total          pago
        comum +
        "9999"
        "001"
        "00000000000"
        "00000000000"
        "00000002798"
        "00000003000"
        "000000000000000000000000000000000"
        "\r\n";
    EXPECT_EQ(arquivoZga("ECF1503.TXT"), esperado);
    for (const QByteArray& l : arquivoZga("ECF1503.TXT").split('\n'))
        if (!l.isEmpty()) {
            EXPECT_EQ(l.size(), 103) << l.constData(); // 102 and the CR
        }

    // Any other payment form gives "003" in the trailer.
    v.Edit();
    v.FieldByName("FPAGTO").SetAsString("000002");
    v.Post();
    tela->GeraECF();
    const QList<QByteArray> linhas = arquivoZga("ECF1503.TXT").split('\n');
    ASSERT_EQ(linhas.size(), 9);
    EXPECT_EQ(linhas[4].mid(42, 3), "002");
    EXPECT_EQ(linhas[7].mid(18, 7), "9999003");
}

// A coupon cancelled while open, with the day files on: one line, four blanks where the kind goes.
TEST_F(ArquivosDiaTest, CupomCanceladoUmaLinha) {
    criaPastaZga();
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    EXPECT_EQ(arquivoZga("ECF1503.TXT"), QByteArray("0001"
                                                    "20240315"
                                                    "000001"
                                                    "    "
                                                    "00000000000000000000000000000000000000000000000000"
                                                    "000000000000000000000000000000"
                                                    "\r\n"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// The folder missing: the operator is told, the lines wait in the queue and the screen goes on; once the
// folder is there, the next coupon writes the waiting lines first.
TEST_F(ArquivosDiaTest, PastaAusenteGuardaParaDepois) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123");
    dialogs.answer(vcl::mrOk);
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Não foi possível gravar o arquivo \\ZGA\\ECF1503.TXT: a pasta "
                                              "\\ZGA não existe."))
        << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(dialogs.texts()[0].contains("guardado"));
    EXPECT_EQ(counter::PendentesArquivoDia(), 1);
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());

    criaPastaZga();
    teclas(tela->Bbtn_abrir, "{F5}");
    const QByteArray segundo = cab("NRO_NOTA").toString().toLatin1();
    ASSERT_NE(segundo, "000001");
    item("123");
    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    const QList<QByteArray> linhas = arquivoZga("ECF1503.TXT").split('\n');
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith("000120240315000001    "));
    EXPECT_TRUE(linhas[1].startsWith("000120240315" + segundo + "    "));
    EXPECT_EQ(counter::PendentesArquivoDia(), 0);
    EXPECT_EQ(dialogs.texts().size(), 1);
}

// The day sales file cannot be written (something else holds its name): VENT.TXT is written, the day
// file's record waits, the batch is not started; the next sale writes the waiting record before its own.
TEST_F(ArquivosDiaTest, ArquivoBloqueadoGuardaRegistro) {
    criaPastaZga();
    const QString iniciado = programaContabil();
    QDir().mkpath(win::mapPath("\\ZGA") + "/VENT1503.TXT");
    abreTela();
    vendaACliente("10,00", "000002");
    dialogs.answer(vcl::mrOk);
    tela->GeraArquivo();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Não foi possível gravar o arquivo \\ZGA\\VENT1503.TXT"));
    EXPECT_EQ(arquivoZga("VENT.TXT").left(12), "000015000001");
    EXPECT_EQ(counter::PendentesArquivoDia(), 1);
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(iniciado));

    QDir(win::mapPath("\\ZGA") + "/VENT1503.TXT").removeRecursively();
    vendaACliente("20,00", "000002");
    tela->GeraArquivo();
    const QList<QByteArray> dia = arquivoZga("VENT1503.TXT").split('\n');
    ASSERT_EQ(dia.size(), 3);
    EXPECT_TRUE(dia[0].startsWith("000015000001"));
    EXPECT_TRUE(dia[1].startsWith("000015000002"));
    EXPECT_TRUE(arquivoZga("VENT.TXT").startsWith("000015000002"));
    EXPECT_EQ(counter::PendentesArquivoDia(), 0);
    EXPECT_TRUE(esperaArquivo(iniciado));
}

// A sale whose closing is done again (finished at the next start, or pressed again after a restart) finds
// its records already written or still queued: each day file gets them once.
TEST_F(ArquivosDiaTest, RegistrosDaMesmaVendaUmaVez) {
    abreTela();
    vendaACliente("10,00", "000002");
    dialogs.answer(vcl::mrOk); // no folder yet: the record waits in the queue
    tela->GeraArquivo();
    tela->GeraArquivo();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(counter::PendentesArquivoDia(), 2); // VENT.TXT and the day sales file

    criaPastaZga();
    for (int vez = 0; vez < 2; ++vez)
        counter::GeraCupomFechadoDia(*tela->wwtbl_vendas, *tela->wwtbl_venditem);
    tela->GeraArquivo();
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(counter::PendentesArquivoDia(), 0);
    EXPECT_EQ(arquivoZga("VENT1503.TXT").count("\r\n"), 1);
    const QList<QByteArray> cupom = arquivoZga("ECF1503.TXT").split('\n');
    ASSERT_EQ(cupom.size(), 4);
    EXPECT_EQ(cupom[0].mid(18, 4), "0000");
    EXPECT_EQ(cupom[2].mid(18, 4), "9999");
}

// A queue that cannot be read is never taken for an empty one: it is reported and kept, and the new lines
// go at its end instead of the day file, so that nothing jumps ahead of what waits.
TEST_F(ArquivosDiaTest, FilaDanificadaNaoEDescartada) {
    criaPastaZga();
    root.touch("c/Sistema/ZgaPendente.txt", "linha sem forma\r\n");
    const QString erro = counter::GravaCuponsDia({"LINHA NOVA"}, QDate(2024, 3, 15));
    EXPECT_TRUE(erro.contains("danificado")) << erro.toStdString();
    EXPECT_EQ(arquivoZga("ECF1503.TXT"), "(não existe)");
    QFile fila(root.path() + "/c/Sistema/ZgaPendente.txt");
    ASSERT_TRUE(fila.open(QIODevice::ReadOnly));
    EXPECT_EQ(fila.readAll(), "linha sem forma\r\nA|\\ZGA\\ECF1503.TXT|LINHA NOVA\r\n");
}

QByteArray filaZga(const testsupport::TestRoot& root) {
    QFile fila(root.path() + "/c/Sistema/ZgaPendente.txt");
    return fila.open(QIODevice::ReadOnly) ? fila.readAll() : QByteArray("(não existe)");
}

// A queue line naming anything but the day files it writes (a line planted in the queue) is damage: it is
// reported, nothing is written to the file it names, and the queue is kept.
TEST_F(ArquivosDiaTest, FilaSoGravaOsArquivosDoDia) {
    criaPastaZga();
    root.touch("c/Sistema/valdora.ini", "[Dados]\r\nKalmiro=/k.db\r\n");
    root.touch("c/ZGA/VENT.TXT", "ULTIMA\r\n");
    const char* plantadas[] = {
        "S|c:\\Sistema\\valdora.ini|[Dados]",
        "A|\\Sistema\\valdora.ini|x=1",
        "S|\\ZGA\\..\\Sistema\\valdora.ini|x",
        "A|\\ZGA\\VENT.TXT|outra venda", // the last sale's file is replaced, never appended to
        "S|\\ZGA\\ECF1503.TXT|x",        // the coupon file is appended to, never replaced
        "A|\\ZGA\\ECF3213.TXT|x",        // no such day
        "A|\\ZGA\\ECF1503.TXT.bak|x",
        "A|\\zga\\sub\\ECF1503.TXT|x",
    };
    for (const char* plantada : plantadas) {
        SCOPED_TRACE(plantada);
        const QByteArray fila = QByteArray(plantada) + "\r\n";
        root.touch("c/Sistema/ZgaPendente.txt", fila);
        const QString erro = counter::GravaCuponsDia({"LINHA NOVA"}, QDate(2024, 3, 15));
        EXPECT_TRUE(erro.contains("danificado")) << erro.toStdString();
        EXPECT_EQ(filaZga(root), fila + "A|\\ZGA\\ECF1503.TXT|LINHA NOVA\r\n");
        EXPECT_EQ(arquivoZga("ECF1503.TXT"), "(não existe)");
        EXPECT_EQ(arquivoZga("VENT.TXT"), "ULTIMA\r\n");
        QFile ini(root.path() + "/c/Sistema/valdora.ini");
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(), "[Dados]\r\nKalmiro=/k.db\r\n");
    }
}

// A day file the disk cuts or whose sync it refuses: its earlier lines stay whole with no half line after
// them, the record waits in the queue with the reason told, and the next write puts it first.
TEST_F(ArquivosDiaTest, DiscoCheioNoArquivoDoDiaGuardaORegistro) {
    criaPastaZga();
    root.touch("c/ZGA/ECF1503.TXT", "ANTERIOR\r\n");
    root.touch("c/ZGA/VENT.TXT", "ULTIMA\r\n");
    struct Falha {
        const char* arquivo;
        qint64 aceitos;
    };
    for (const Falha& falha : {Falha{"ECF1503.TXT", 5}, Falha{"ECF1503.TXT", -1}, Falha{"VENT.TXT", 0}}) {
        SCOPED_TRACE(std::string(falha.arquivo) + " " + std::to_string(falha.aceitos));
        win::setWriteFault(QString::fromLatin1(falha.arquivo), falha.aceitos);
        const QString erro = QString::fromLatin1(falha.arquivo) == "VENT.TXT"
                                 ? counter::GravaVendaDia("VENDA NOVA", QDate(2024, 3, 15))
                                 : counter::GravaCuponsDia({"LINHA 1", "LINHA 2"}, QDate(2024, 3, 15));
        win::setWriteFault({});
        EXPECT_TRUE(erro.contains(falha.aceitos < 0 ? "erro de leitura ou gravação no disco" : "disco cheio"))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains("será gravado na próxima venda")) << erro.toStdString();
        EXPECT_EQ(arquivoZga("ECF1503.TXT"), "ANTERIOR\r\n");
        EXPECT_EQ(arquivoZga("VENT.TXT"), "ULTIMA\r\n");
        EXPECT_GT(counter::PendentesArquivoDia(), 0);

        EXPECT_EQ(counter::GravaCuponsDia({}, QDate(2024, 3, 15)), QString());
        EXPECT_EQ(counter::PendentesArquivoDia(), 0);
        if (QString::fromLatin1(falha.arquivo) == "VENT.TXT") {
            EXPECT_EQ(arquivoZga("VENT.TXT"), "VENDA NOVA\r\n");
            EXPECT_EQ(arquivoZga("VENT1503.TXT"), "VENDA NOVA\r\n");
        } else {
            EXPECT_EQ(arquivoZga("ECF1503.TXT"), "ANTERIOR\r\nLINHA 1\r\nLINHA 2\r\n");
        }
        root.touch("c/ZGA/ECF1503.TXT", "ANTERIOR\r\n");
        root.touch("c/ZGA/VENT.TXT", "ULTIMA\r\n");
    }
    // The day's first coupon on a full disk: no empty day file is left for the accounting program to read.
    win::setWriteFault(QStringLiteral("ECF1603.TXT"), 0);
    EXPECT_FALSE(counter::GravaCuponsDia({"LINHA 1"}, QDate(2024, 3, 16)).isEmpty());
    win::setWriteFault({});
    EXPECT_FALSE(QFile::exists(win::mapPath(QStringLiteral("\\ZGA\\ECF1603.TXT"))));
    EXPECT_EQ(counter::GravaCuponsDia({}, QDate(2024, 3, 16)), QString());
    EXPECT_EQ(arquivoZga("ECF1603.TXT"), "LINHA 1\r\n");
}

// The queue itself on a full disk: the record that could not be kept is told as such, and the queue keeps
// every record it held, whole.
TEST_F(ArquivosDiaTest, DiscoCheioNaFilaMantemOQueElaGuardava) {
    const QByteArray fila = "A|\\ZGA\\ECF1503.TXT|GUARDADA\r\n";
    root.touch("c/Sistema/ZgaPendente.txt", fila); // the folder \ZGA is missing
    for (const qint64 aceitos : {qint64(0), qint64(20), qint64(-1)}) {
        SCOPED_TRACE(aceitos);
        win::setWriteFault("ZgaPendente.txt", aceitos);
        const QString erro = counter::GravaCuponsDia({"LINHA NOVA"}, QDate(2024, 3, 15));
        win::setWriteFault({});
        EXPECT_TRUE(erro.contains("não pôde ser guardado")) << erro.toStdString();
        EXPECT_EQ(filaZga(root), fila);
    }
}

// The accounting program's register files are neither read nor deleted while there is no import of them.
TEST_F(ArquivosDiaTest, ArquivosDeImportacaoFicam) {
    root.touch("c/Zga/Clit.txt", "000001CLIENTE\r\n");
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    EXPECT_TRUE(QFile::exists(root.path() + "/c/Zga/Clit.txt"));
    EXPECT_TRUE(tela->CupomAberto);
}

} // namespace

} // namespace vendabalcaotest
