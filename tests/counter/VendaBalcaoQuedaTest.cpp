// The program killed right after the printer took an item: the item is in the sale's rows and the header
// counts it, because both were committed before the printer was asked. At the next start the coupon the
// printer still has open goes on, and one the printer no longer has is cancelled in the tables too.
#include "VendaBalcaoFixture.h"

#include "support/Child.h"

#include <QFile>
#include <QLabel>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <functional>
#include <utility>

namespace vendabalcaotest {

namespace {

// BEMAFI32 that kills its own process as soon as the printer has accepted an item.
class MorreAposItem : public ecf::EmuladoBemafi32 {
public:
    using ecf::EmuladoBemafi32::EmuladoBemafi32;
    int Bematech_FI_VendeItem(const QByteArray& codigo, const QByteArray& descricao,
                              const QByteArray& aliquota, const QByteArray& tipoQuantidade,
                              const QByteArray& quantidade, int casasDecimais,
                              const QByteArray& valorUnitario, const QByteArray& tipoDesconto,
                              const QByteArray& desconto) override {
        const int r =
            EmuladoBemafi32::Bematech_FI_VendeItem(codigo, descricao, aliquota, tipoQuantidade, quantidade,
                                                   casasDecimais, valorUnitario, tipoDesconto, desconto);
        if (r == 1) std::raise(SIGKILL);
        return r;
    }
};

} // namespace

VALDORA_CHILD(vende_e_morre) {
    (void)args;
    vcl::DialogScript caixas;
    ecf::BibliotecasEmuladas libs(QStringLiteral("COM1"));
    MorreAposItem matador(libs.impressora);
    VendaFilha venda = VendaNoFilho(libs, matador, QStringLiteral("2"));
    return 3; // the printer did not take the item
}

namespace {

class VendaBalcaoQuedaTest : public VendaBalcaoFixture {
protected:
    void vendeEMorre() {
        std::unique_ptr<QProcess> filho(testsupport::startChild("vende_e_morre"));
        ASSERT_TRUE(filho->waitForFinished(120000));
        EXPECT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAllStandardError().toStdString();
    }
};

TEST_F(VendaBalcaoQuedaTest, ItemAceitoPelaImpressoraSobreviveAQueda) {
    vendeEMorre();
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 2 x 12.5"}));
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25"}));
    EXPECT_DOUBLE_EQ(cab("TOT_NOTA").toDouble(), 25.0);
    EXPECT_EQ(cab("MAQUINA").toString(), "Máquina 01");
}

// The screen opened again resumes the coupon: its number shown, F5 off, the next item is the printer's
// item 2, and "Cancela Venda" then cancels it on the printer and in the tables alike.
TEST_F(VendaBalcaoQuedaTest, CupomAbertoContinuaDepoisDaQueda) {
    vendeEMorre();
    libs->impressora.sincroniza();
    const QString coo = QString::number(libs->impressora.cooDocumento()).rightJustified(6, '0');
    // The stop came before the item was noted as printed: the cashier, looking at the coupon, says it was.
    dialogs.answer("O programa parou ao registrar o item 1 (ARROZ 5KG). Ele foi impresso no cupom?",
                   vcl::mrYes);
    abreTela();
    EXPECT_EQ(tela->lbl_cupom->text(), "Cupom " + coo);
    EXPECT_FALSE(tela->Bbtn_abrir->isEnabled());
    EXPECT_EQ(testsupport::focusName(), "Edit_Produto");
    item("777", "3");
    EXPECT_EQ(itensImpressora(), (QStringList{"0000000000123 T03 2 x 12.5", "0000000000777 T01 3 x 1.99"}));
    EXPECT_EQ(itensGravados(), (QStringList{"1 000123 2 12,5 25", "2 000777 3 1,99 5,97"}));
    EXPECT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();

    QTest::mouseClick(tela->Bbtn_cancelacupom, Qt::LeftButton);
    libs->impressora.sincroniza();
    EXPECT_EQ(libs->impressora.documento(), ecf::Documento::Nenhum);
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
    EXPECT_TRUE(tela->bbtn_sair->isEnabled());
}

// A reduction Z after the fall cancelled the open coupon on the printer: the screen says so and the sale
// is cancelled, not left as an open sale nobody can finish.
TEST_F(VendaBalcaoQuedaTest, CupomQueAImpressoraCancelouECanceladoNaVenda) {
    vendeEMorre();
    libs->impressora.sincroniza();
    ASSERT_TRUE(libs->impressora.reducaoZ().ok());
    dialogs.answer(vcl::mrOk);
    // The box comes while the screen is being shown, before it is active.
    tela = new counter::TVenda_balcao(nullptr);
    tela->FormCreate();
    tela->wwtbl_venditem->Open();
    tela->Show();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("a venda foi cancelada")) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(cab("OBSERV1").toString(), "Canc.");
    EXPECT_TRUE(tela->Bbtn_abrir->isEnabled());
    EXPECT_FALSE(tela->CupomAberto);
}

// The mark of the last item the printer took, read at the next start to tell whether an interrupted item
// was printed, follows its file when another program removes it or puts another file in its place during
// the coupon: each item still leaves the coupon and its number there.
TEST_F(VendaBalcaoQuedaTest, MarcaDoItemImpressoSegueOArquivoRemovidoOuTrocado) {
    const QString marca = win::programFolder() + QStringLiteral("/ItemImpresso.txt");
    auto lida = [&marca] {
        QFile arquivo(marca);
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()).simplified()
                                                 : QString();
    };
    const std::pair<const char*, std::function<void()>> casos[] = {
        {"nada", [] {}},
        {"removido", [&marca] { ASSERT_TRUE(QFile::remove(marca)); }},
        {"trocado",
         [&marca] {
             QFile outro(marca + QStringLiteral(".novo"));
             ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
             outro.write("1 99\n");
             outro.close();
             ASSERT_EQ(std::rename(QFile::encodeName(outro.fileName()).constData(),
                                   QFile::encodeName(marca).constData()),
                       0);
         }},
    };
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    const QString controle = cab("CONTROLE").toString();
    int seq = 0;
    for (const auto& [caso, mexe] : casos) {
        SCOPED_TRACE(caso);
        mexe();
        item("777", "1");
        EXPECT_EQ(lida(), controle + QLatin1Char(' ') + QString::number(++seq));
    }
    EXPECT_EQ(itensGravados().size(), 3);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

// Leaving with a coupon open asks first; "Não" keeps the screen and its coupon.
TEST_F(VendaBalcaoQuedaTest, SairComCupomAbertoPergunta) {
    abreTela();
    teclas(tela->Bbtn_abrir, "{F5}");
    item("123", "1");
    dialogs.answer(vcl::mrNo);
    tela->close();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("está aberto")) << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->CupomAberto);
    dialogs.answer(vcl::mrYes);
    tela->close();
    EXPECT_EQ(dialogs.texts().size(), 2);
}

} // namespace

} // namespace vendabalcaotest
