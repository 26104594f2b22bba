// The network's daily files from the main form's commands: the products of the network's supplier and the
// chosen day's orders with their items, byte for byte as the layout gives them; the hour setting on F1;
// the unattended run of the automatic export; a folder that cannot take a file.
#include "IntercambioFixture.h"

#include "exchange/TelaExportaTarvino.h"
#include "platform/bde/Database.h"
#include "platform/bde/Session.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/win/Clock.h"
#include "support/FormDriver.h"
#include "support/Modal.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace tarvinotest {

using namespace intercambiotest;
using exchange::TFExportaTarvino;

const QString kProdutos = QStringLiteral("c:\\Tarvino\\Produtos\\PRD_QUILTA_12345678_20260310.TXT");
const QString kVendas = QStringLiteral("c:\\Tarvino\\Vendas\\VND_QUILTA_12345678_20260310.TXT");
const QString kItens = QStringLiteral("c:\\Tarvino\\Vendas\\DTVND_QUILTA_12345678_20260310.TXT");

QByteArray arquivo(const QString& caminho) {
    QFile f(win::mapPath(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class ExportaTarvinoTest : public IntercambioFixture {
protected:
    void SetUp() override {
        IntercambioFixture::SetUp();
        win::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5)));
        win::Settings::setValue(QStringLiteral("Tarvino/Loja"), QStringLiteral("12345678"));
        grava("ACADFORN", {{"CODIGO", "000010"}, {"NOME", "MADEIREIRA CENTRAL"}});
        grava("ACADFORN", {{"CODIGO", "000011"}, {"NOME", "OUTRO"}});
        grava("ACADPROD", {{"CODIGO", "000002"}, {"NOME", "Tubo (PVC) 1/2;"}, {"FORNECEDOR", "000010"}});
        grava("ACADPROD", {{"CODIGO", "000001"}, {"NOME", "ARGAMASSA*20KG"}, {"FORNECEDOR", "000010"}});
        grava("ACADPROD", {{"CODIGO", "000003"}, {"NOME", "CIMENTO"}, {"FORNECEDOR", "000011"}});
        pedido("000123", QDate(2026, 3, 9), "12.345.678/0001-90", "123", "14:35", "000004", 1234.5);
        pedido("000124", QDate(2026, 3, 9), "", "123.456.789", "", "000005", 10);
        pedido("000125", QDate(2026, 3, 9), "", "#", "08:05", "000004", 99.999);
        pedido("000126", QDate(2026, 3, 9), "", "", "09:00", "000004", 5);
        pedido("000127", QDate(2026, 3, 10), "", "", "10:00", "000004", 7);
        item("000123", 1, "000001", 2, 10.5);
        item("000123", 2, "000002", 0, 3);
        item("000123", 3, "000002", 1.5, 3.333);
        item("000124", 1, "000001", -1, 4);
        item("000127", 1, "000001", 1, 7);
    }
    void TearDown() override {
        win::Clock::resetOffset();
        IntercambioFixture::TearDown();
    }
    static void pedido(const char* codigo, const QDate& data, const char* cgc, const char* ie,
                       const char* fone, const char* vendedor, double total) {
        grava("ACADPEDD", {{"CODIGO", codigo},
                           {"TIPO", "Pedido"},
                           {"DATA", data},
                           {"CGC", cgc},
                           {"IE", ie},
                           {"TELEFONE", fone},
                           {"VENDEDOR", vendedor},
                           {"VLR_TOTAL", total}});
    }
    static void item(const char* pedido, int seq, const char* produto, double qtde, double unitario) {
        grava("PEDDITEM", {{"PEDIDO", pedido},
                           {"SEQ", seq},
                           {"COD_PRODUTO", produto},
                           {"QUANTIDADE", qtde},
                           {"VL_UNITARIO", unitario}});
    }
    // "Exportar" for the day typed, from the first menu item; the screen closes itself.
    void exporta(const QString& dia) {
        testsupport::quandoAbrirModal<TFExportaTarvino>([&](TFExportaTarvino& t) {
            EXPECT_EQ(t.MaskEdit1->Text(), QStringLiteral("10/03/2026"));
            // A picture of the whole screen for a person to look at, when a run asks for it.
            if (const QString fotos = qEnvironmentVariable("VALDORA_TESTE_FOTOS"); !fotos.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(fotos + QStringLiteral("/tarvino.png"));
            t.MaskEdit1->setFocus();
            testsupport::typeKeys(t.MaskEdit1, QStringLiteral("{Home}") + dia + QStringLiteral("{Enter}"));
            QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        });
        ASSERT_TRUE(f->Comando(QStringLiteral("TarvinodaConstruo1Click")));
    }
};

QByteArray linhas(std::initializer_list<const char*> l) {
    QByteArray r;
    for (const char* s : l)
        r += QByteArray(s) + "\r\n";
    return r;
}

// Another day than today: its orders, in files named by today. Order 000123 written 00123; a formatted
// CNPJ as 1 and its digits, a formatted state registration as 2 and its digits, "#" and an empty IE as "#";
// totals with a point and two decimals; the time from TELEFONE, or the clock's; items of quantity 0 or
// less left out and not counted; product names without brackets, slashes, asterisks and semicolons, only
// the network supplier's; the folders made.
TEST_F(ExportaTarvinoTest, TresArquivosComoOLeiaute) {
    exporta(QStringLiteral("09032026"));
    EXPECT_EQ(arquivo(kProdutos),
              linhas({"1:PRD_QUILTA_12345678_20260310.TXT*", "2:000001;ARGAMASSA20KG;MADEIREIRA CENTRAL*",
                      "2:000002;Tubo PVC 12;MADEIREIRA CENTRAL*", "3:2*"}));
    EXPECT_EQ(arquivo(kVendas), linhas({"1:VND_QUILTA_12345678_20260310.TXT*",
                                        "2:00123;112345678000190;#;#;000004;1234.50;#;202603091435*",
                                        "2:00124;2123456789;#;#;000005;10.00;#;202603091430*",
                                        "2:00125;#;#;#;000004;100.00;#;202603090805*",
                                        "2:00126;#;#;#;000004;5.00;#;202603090900*", "3:4*"}));
    // Quantity and unit price as the order total is written.
    EXPECT_EQ(arquivo(kItens), linhas({"1:DTVND_QUILTA_12345678_20260310.TXT*", "2:00123;000001;2.00;10.50*",
                                       "2:00123;000002;1.50;3.33*", "3:2*"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A day without orders: headers and trailers counting 0. A day that is not one writes nothing.
TEST_F(ExportaTarvinoTest, DiaSemPedidosEDiaInvalido) {
    dialogs.answer(QStringLiteral("Data Inválida"), vcl::mrOk);
    testsupport::quandoAbrirModal<TFExportaTarvino>([&](TFExportaTarvino& t) {
        t.MaskEdit1->setFocus();
        testsupport::typeKeys(t.MaskEdit1, QStringLiteral("{Home}32132026"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(t.isVisible());
        EXPECT_FALSE(QFileInfo::exists(win::mapPath(kProdutos)));
        t.MaskEdit1->setFocus();
        testsupport::typeKeys(t.MaskEdit1, QStringLiteral("{Home}01012026"));
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("TarvinodaConstruo2Click")));
    EXPECT_EQ(arquivo(kVendas), linhas({"1:VND_QUILTA_12345678_20260310.TXT*", "3:0*"}));
    EXPECT_EQ(arquivo(kItens), linhas({"1:DTVND_QUILTA_12345678_20260310.TXT*", "3:0*"}));
}

// F1 without c:\Sistema\Exporta.db names the file it looked for; with it, the hour typed is kept, and a
// cancelled box keeps the hour there was.
TEST_F(ExportaTarvinoTest, HoraDaGeracaoAutomaticaNoF1) {
    dialogs.answer(QStringLiteral("Arquivo Não Encontrado!\nc:\\Sistema\\Exporta.db"), vcl::mrOk);
    dialogs.input(QStringLiteral("06:30"), QStringLiteral("Entre com a Hora pra gerar os arquivos:"));
    dialogs.cancelInput();
    testsupport::quandoAbrirModal<TFExportaTarvino>([&](TFExportaTarvino& t) {
        QTest::keyClick(t.MaskEdit1, Qt::Key_F1);
        const bde::TableDef* def = bde::Session::instance().tableDef(QStringLiteral("Exporta"));
        ASSERT_TRUE(def);
        bde::Session::instance().database(QStringLiteral("c:\\Sistema\\")).ensureTable(*def);
        QTest::keyClick(t.MaskEdit1, Qt::Key_F1);
        EXPECT_EQ(f->Exporta->FieldByName(QStringLiteral("HORA")).AsString(), QStringLiteral("06:30"));
        QTest::keyClick(t.MaskEdit1, Qt::Key_F1);
        EXPECT_EQ(f->Exporta->FieldByName(QStringLiteral("HORA")).AsString(), QStringLiteral("06:30"));
        QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
    });
    ASSERT_TRUE(f->Comando(QStringLiteral("TarvinodaConstruo1Click")));
    ASSERT_EQ(dialogs.captions().size(), 3);
    EXPECT_EQ(dialogs.captions().at(1), QStringLiteral("Geração Automática"));
    EXPECT_FALSE(QFileInfo::exists(win::mapPath(kProdutos)));
}

// The main form's automatic export: today's orders written with no one at the screen, the flag cleared.
TEST_F(ExportaTarvinoTest, ExportacaoAutomaticaDeHoje) {
    ASSERT_TRUE(f->Comando(QStringLiteral("Button1Click")));
    EXPECT_FALSE(f->ExportacaoAutomatica);
    EXPECT_EQ(arquivo(kVendas), linhas({"1:VND_QUILTA_12345678_20260310.TXT*",
                                        "2:00127;#;#;#;000004;7.00;#;202603101000*", "3:1*"}));
    EXPECT_EQ(arquivo(kItens),
              linhas({"1:DTVND_QUILTA_12345678_20260310.TXT*", "2:00127;000001;1.00;7.00*", "3:1*"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// A sales file that cannot be written ends the export with the system's message: the products file is
// written, the earlier items file stays as it was.
TEST_F(ExportaTarvinoTest, ArquivoQueNaoPodeSerGravado) {
    QDir().mkpath(win::mapPath(kVendas)); // a folder where the file should go
    QString erro;
    ASSERT_TRUE(win::writeTextFile(win::mapPath(kItens), {QStringLiteral("ANTERIOR")}, &erro));
    dialogs.answer(vcl::mrOk);
    exporta(QStringLiteral("09032026"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.texts().at(0).isEmpty());
    EXPECT_EQ(arquivo(kProdutos).left(36), QByteArray("1:PRD_QUILTA_12345678_20260310.TXT*\r"));
    EXPECT_EQ(arquivo(kItens), QByteArray("ANTERIOR\r\n"));
}

} // namespace tarvinotest
